// Dialogs laid out from the templates among the resources. Private to the
// framework and its tests: this is where a template meets Qt's widgets.
#pragma once

#include "resources/resource_types.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QFont;
class QRect;
class TWindow;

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

// The widget a dialog of AParent is placed over, or null for none.
QWidget* DialogOwnerWidget(TWindow* AParent);

// A modal dialog with the controls of a template. A push button hands its
// identifier to Command; Esc and the close box count as Cancel. Unless
// OnCommand decides otherwise, any button ends the dialog with its identifier.
class TemplateDialog : public QDialog {
public:
    TemplateDialog(const DialogResource& dialogTemplate, QWidget* owner);

    // The control with that identifier, or null.
    QWidget* Item(int id) const;
    template <class W>
    W* ItemAs(int id) const { return qobject_cast<W*>(Item(id)); }

    void Command(int id);
    std::function<void(int id)> OnCommand;

    // Places the dialog over its owner and runs it; the button's identifier.
    int Run();

    void reject() override;

    const DialogBaseUnits Units;

private:
    void AddControl(const DialogControlResource& control);
    void ConnectLabelsAndTabOrder(const DialogResource& dialogTemplate);

    const DialogResource& template_;
    QWidget* owner_;
    QHash<int, QWidget*> items_;
    QList<QWidget*> controls_;  // in template order
};

// Whether this process can show dialogs (a widget application is running).
bool CanShowDialogs();
