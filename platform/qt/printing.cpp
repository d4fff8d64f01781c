// Printing through Qt's print support: its dialog, and a QPrinter that
// CUPS takes the pages from as vector PDF.
#include "platform/qt/qt_driver.h"
#include "platform/windows/printing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPainterPath RoundedBox(double left, double top, double right, double bottom, double rx, double ry)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), rx, ry, Qt::AbsoluteSize);
    return path;
}

// A figure as a window paints it: the outline in the pen's colour, the
// inside, inset by the pen's width, in the brush's.
void DrawFigure(QPainter& painter, const PictureFigure& f)
{
    const PixelArea& b = f.box;
    const double rx = f.ellipseWidth / 2.0, ry = f.ellipseHeight / 2.0, w = f.penWidth;
    painter.fillPath(RoundedBox(b.left, b.top, b.right, b.bottom, rx, ry), ColourOf(f.pen));
    if (b.right - b.left > 2 * w && b.bottom - b.top > 2 * w)
        painter.fillPath(RoundedBox(b.left + w, b.top + w, b.right - w, b.bottom - w, std::max(rx - w, 0.0),
                                    std::max(ry - w, 0.0)),
                         ColourOf(f.brush));
}

void DrawPage(QPainter& painter, const VectorPicture& picture, const QRectF& area)
{
    const Placement at = PlaceInArea(picture, 0, 0, area.width(), area.height());
    painter.save();
    painter.translate(at.x, at.y);
    painter.scale(at.scale, at.scale);
    painter.fillRect(QRectF(0, 0, picture.width, picture.height), Qt::white);
    for (const PictureFigure& figure : picture.figures)
        DrawFigure(painter, figure);
    painter.restore();
}

}  // namespace

PrintOutcome QtDriver::Print(HWND owner, const std::string& title, const std::vector<VectorPicture>& pages)
{
    if (!WidgetApplicationRunning())
        return PrintOutcome{PrintResult::NoPrinter, {}};
    if (QPrinterInfo::availablePrinters().isEmpty())
        return PrintOutcome{PrintResult::NoPrinter, {}};
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLocal8Bit(title.c_str()));
    QWidget* ownerWidget = WidgetOfWindow(owner);
    QPrintDialog dialog(&printer, ownerWidget ? ownerWidget->window() : nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    PostHelpOnF1(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome{PrintResult::Cancelled, {}};
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome{PrintResult::Failed, "the printer could not be started"};
    // Without a full page, the painter's origin is the corner of what the
    // printer can reach.
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    for (size_t k = 0; k < pages.size(); ++k) {
        if (k > 0 && !printer.newPage())
            break;
        DrawPage(painter, pages[k], area);
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return PrintOutcome{PrintResult::Failed, "the printer did not take the pages"};
    return PrintOutcome{PrintResult::Printed, {}};
}
