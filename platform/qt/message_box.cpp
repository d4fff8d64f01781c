// Message boxes: modal, with the buttons and icon the type asks for.
#include "platform/qt/qt_driver.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(UINT type)
{
    // Only the icon bits are compared, so the button choice packed into the same value cannot
    // disturb the match: MB_YESNO | MB_ICONQUESTION is 0x24, which masks to 0x20 and gives
    // Question.
    switch (type & 0x00F0u) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtDriver::MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // A QMessageBox needs a running widget application; without one the caller gets 0, which is
    // none of the button results below.
    if (!WidgetApplicationRunning())
        return 0;
    QWidget* ownerWidget = WidgetOfWindow(owner);
    // The parent is the owner's top-level window, even when the owner is a control inside it; with
    // no owner widget the box has no parent.
    QMessageBox box(ownerWidget ? ownerWidget->window() : nullptr);
    box.setWindowTitle(QString::fromLocal8Bit(caption ? caption : ""));
    // Set so that Qt does not guess the format and render text that looks like markup as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromLocal8Bit(text ? text : ""));
    box.setIcon(IconOf(type));
    switch (type & 0x000Fu) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Some styles put icons on the standard buttons; a box here has none.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // This has to come before exec(), which does not return until the box is closed.
    PostHelpOnF1(&box, owner);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}
