#include "framework/tdialog.h"

TDialog::TDialog(TWindow* AParent, int AResourceId) : Parent(AParent), ResourceId(AResourceId) {}

TDialog::~TDialog() = default;
