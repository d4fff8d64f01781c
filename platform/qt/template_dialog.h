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
class QLineEdit;

class QFont;
class QListWidget;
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
// the window system, which decides what it does.
class TemplateDialog : public QDialog {
public:
    TemplateDialog(const DialogResource& dialogTemplate, QWidget* owner, HWND handle);

    // The control with that identifier, or null.
    QWidget* Item(int id) const;
    template <class W>
    W* ItemAs(int id) const { return qobject_cast<W*>(Item(id)); }

    HWND Handle() const { return handle_; }

    // Widens `list`, and the dialog with it, to show its widest entry whole,
    // as far as the screen allows; the controls right of it move along, and
    // the dialog stays on the screen.
    void WidenToShowEntries(QListWidget* list);

    // Tells the window system of a control's command.
    void Command(int id, WORD notification);

    // Places the dialog over its owner, where the template says.
    void PlaceOverOwner();
    // Runs the dialog until it is done, the focus on the first tab stop if
    // `focusFirst`.
    void Run(bool focusFirst);

    void reject() override;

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
    QHash<int, QWidget*> items_;
    QList<QWidget*> controls_;  // in template order
    QList<std::pair<QLabel*, QLabel*>> shownValues_;  // a label and the value it names
};

// An edit's text as bytes: those it was given while it shows them unchanged
// (they need not survive the round trip through the screen), else what it
// shows in the system's encoding.
QByteArray EditBytes(const QLineEdit* edit);
// Shows `bytes` in `edit`, kept for EditBytes.
void ShowEditBytes(QLineEdit* edit, const QByteArray& bytes);

// Makes the edit fields of template dialogs read by LineEditAccessible.
void UseDialogLineEditAccessible();

// The dialog behind a handle DialogBoxIndirect made, or null.
TemplateDialog* DialogOfHandle(HWND dialog);
