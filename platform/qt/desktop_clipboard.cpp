// The clipboard on Qt's, which is the desktop's (X11's selections, Wayland's
// data devices).
#include "platform/qt/qt_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

BOOL QtDriver::SetClipboard(const Bitmap& picture, const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return FALSE;
    auto* offer = new QMimeData;
    if (!picture.pixels.empty()) {
        QImage image = ImageOfBitmap(picture).copy();  // its own pixels: the bitmap may go first
        image.setDevicePixelRatio(1.0);
        offer->setImageData(image);
    }
    offer->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    clipboard->setMimeData(offer);
    return TRUE;
}

BOOL QtDriver::ClipboardText(std::string* text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* offer = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (offer == nullptr || !offer->hasText())
        return FALSE;
    *text = offer->text().toStdString();
    return TRUE;
}
