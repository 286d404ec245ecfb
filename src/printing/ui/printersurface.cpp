#include "printersurface.h"
#include "printerfont.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vopal {

namespace {
constexpr double kMmPerInch = 25.4;
} // namespace

PrinterSurface::PrinterSurface() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        m_printer->setPrinterName(info.printerName());
    setUpPage();
}

PrinterSurface::PrinterSurface(const QString &pdfFile)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_pdf(true)
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(pdfFile);
    setUpPage();
}

PrinterSurface::~PrinterSurface()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PrinterSurface::setUpPage()
{
    // One A4 sheet in landscape, one copy, no page margins: positions count
    // from the printable area of the sheet, which the driver reports.
    m_printer->setFullPage(true);
    m_printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    m_printer->setCopyCount(1);
    m_dotsPerMm = m_printer->logicalDpiX() / kMmPerInch;
    QPageLayout layout = m_printer->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    m_originX = toDevice(least.left());
    m_originY = toDevice(least.top());
}

bool PrinterSurface::ready() const
{
    return m_pdf || printerInstalled();
}

bool PrinterSurface::begin()
{
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        return false;
    }
    m_dotsPerMm = m_printer->logicalDpiX() / kMmPerInch;
    m_painter->setFont(m_font);
    return true;
}

void PrinterSurface::setFont(const QFont &font)
{
    m_font = font;
    if (m_painter)
        m_painter->setFont(font);
}

void PrinterSurface::drawText(double x, double y, const QString &text)
{
    if (!m_painter || text.isEmpty())
        return;
    // QPainter places text on its baseline: step down by the ascent.
    const QFontMetricsF fm(m_painter->font(), m_printer.get());
    m_painter->drawText(QPointF(m_originX + toDevice(x), m_originY + toDevice(y) + fm.ascent()), text);
}

double PrinterSurface::textWidth(const QString &text) const
{
    return QFontMetricsF(m_font, m_printer.get()).horizontalAdvance(text) / m_dotsPerMm;
}

double PrinterSurface::textHeight(const QString &) const
{
    return QFontMetricsF(m_font, m_printer.get()).height() / m_dotsPerMm;
}

bool PrinterSurface::end()
{
    if (!m_painter)
        return false;
    const bool ok = m_painter->end();
    m_painter.reset();
    return ok;
}

} // namespace vopal
