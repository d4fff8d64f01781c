// The widgets of a dialog box made from a template: controls laid out in
// dialog units of the template's font, access letters, the template's tab
// order, placement over the owner. Private to the driver and its tests.
#pragma once

#include "platform/dialogs.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>

#include <utility>

class QLabel;

class QFont;
class QRect;

// The base units of a dialog font: the average width of its letters and its
// height, in pixels. One dialog unit across is a quarter of the first, one
// down an eighth of the second.
struct DialogBaseUnits {
    int x;
    int y;
};

DialogBaseUnits DialogBaseUnitsOf(const QFont& font);

// A rectangle in dialog units as pixels, rounded to the nearest pixel.
QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);

// The font a template names; "Helv" stands for the sans-serif UI font.
QFont DialogFontOf(const DialogResource& dialogTemplate);

// Bytes as a person can read them, on one line: the system's encoding where
// they are valid in it, a replacement mark for each byte that is not, and
// visible marks for control characters.
QString ReadableText(const QByteArray& bytes);

// A modal dialog with the controls of a template. Every command (a button's
// click, Esc and the close box as IDCANCEL, a control's notification) goes to
// the procedure; a click it does not handle ends the dialog with the
// button's identifier.
class TemplateDialog : public QDialog {
public:
    TemplateDialog(const DialogResource& dialogTemplate, QWidget* owner, HWND handle, DLGPROC procedure);

    // The control with that identifier, or null.
    QWidget* Item(int id) const;
    template <class W>
    W* ItemAs(int id) const { return qobject_cast<W*>(Item(id)); }

    HWND Handle() const { return handle_; }

    // Sends WM_COMMAND to the procedure.
    void Command(int id, WORD notification);

    // Places the dialog over its owner, sends WM_INITDIALOG and runs it;
    // the result given to EndDialog.
    int Run();

    void reject() override;
    // Also before the dialog runs: it then never comes up.
    void done(int result) override;

    // The dialog's description after a value a static text shows changed.
    void DescribeShownValues();

    const DialogBaseUnits Units;

private:
    void AddControl(const DialogControlResource& control);
    void ConnectLabelsAndTabOrder(const DialogResource& dialogTemplate);
    void FocusFirstTabStop();

    const DialogResource& template_;
    QWidget* owner_;
    HWND handle_;
    DLGPROC procedure_;
    bool ended_ = false;
    QHash<int, QWidget*> items_;
    QList<QWidget*> controls_;  // in template order
    QList<std::pair<QLabel*, QLabel*>> shownValues_;  // a label and the value it names
};

// Makes the edit fields of template dialogs read by LineEditAccessible.
void UseDialogLineEditAccessible();

// The dialog behind a handle DialogBoxIndirect made, or null.
TemplateDialog* DialogOfHandle(HWND dialog);
