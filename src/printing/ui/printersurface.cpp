#include "printersurface.h"
#include "printerfont.h"
#include "platform/ui/printerlist.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrintEngine>

namespace vopal {

namespace {
constexpr double kMmPerInch = 25.4;

QMarginsF minimumMarginsMm(const QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

bool sameMargins(const QMarginsF &a, const QMarginsF &b)
{
    // Reported in points and converted: equal to the hundredth of a millimetre.
    constexpr double e = 0.01;
    return qAbs(a.left() - b.left()) < e && qAbs(a.top() - b.top()) < e && qAbs(a.right() - b.right()) < e
        && qAbs(a.bottom() - b.bottom()) < e;
}
// The print system's options of a job, as Qt's print engine for CUPS takes
// them (name, value, name, value, ...): the key its own print dialog uses.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The tray the page is fed from. Qt gives a paper source to Windows only;
// the print system takes the tray by the name its description gives it.
void useInputSlot(QPrinter &printer, const QString &slot)
{
    QPrintEngine *engine = printer.printEngine();
    if (!engine || printer.outputFormat() != QPrinter::NativeFormat)
        return;
    QStringList options = engine->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == QLatin1String("InputSlot")) {
            options.remove(i, 2);
            break;
        }
    options << QStringLiteral("InputSlot") << slot;
    engine->setProperty(kCupsOptions, options);
}
} // namespace

QMarginsF landscapePrintableMargins(const QMarginsF &portrait, const QMarginsF &landscape)
{
    if (!sameMargins(portrait, landscape))
        return landscape;
    return QMarginsF(portrait.bottom(), portrait.left(), portrait.top(), portrait.right());
}

PrinterSurface::PrinterSurface(PrinterQuestions &questions, const std::optional<PrinterChoice> &choice)
    : m_questions(&questions)
{
    // A printer device asks the print system itself, without a bound: where
    // the print system does not answer, none is made and the surface is not
    // ready.
    const PrinterList printers = questions.printerList();
    if (!printers.answered())
        return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_chosen = choice && printers.has(choice->printerName);
    const QString name = m_chosen ? choice->printerName : printers.defaultName;
    if (!name.isEmpty())
        m_printer->setPrinterName(name);
    if (m_chosen) {
        if (choice->paperSource >= 0)
            m_printer->setPaperSource(QPrinter::PaperSource(choice->paperSource));
        if (choice->colorMode >= 0)
            m_printer->setColorMode(QPrinter::ColorMode(choice->colorMode));
        if (!choice->inputSlot.isEmpty())
            useInputSlot(*m_printer, choice->inputSlot);
    }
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
    // One A4 sheet in landscape, one copy. Size, orientation and margins are
    // set one at a time: a whole layout with zero margins is refused by a
    // printer whose printable area is smaller than the sheet, and the sheet
    // would stay in the printer's default size and orientation.
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    const QMarginsF portrait = minimumMarginsMm(*m_printer);
    m_printer->setPageOrientation(QPageLayout::Landscape);
    const QMarginsF landscape = minimumMarginsMm(*m_printer);
    // The painter addresses the whole sheet; positions count from the
    // printable area of the sheet as it is printed, in landscape.
    m_printer->setFullPage(true);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    m_printer->setCopyCount(1);
    const QMarginsF printable = landscapePrintableMargins(portrait, landscape);
    m_origin = QPointF(printable.left(), printable.top()) - m_printer->pageRect(QPrinter::Millimeter).topLeft();
    m_dotsPerMm = m_printer->logicalDpiX() / kMmPerInch;
}

bool PrinterSurface::ready() const
{
    return m_pdf || m_chosen || (m_printer && printerInstalled(*m_questions));
}

bool PrinterSurface::sendsToPrintSystem() const
{
    return !m_pdf && m_printer && m_printer->outputFormat() == QPrinter::NativeFormat && !m_printer->printerName().isEmpty();
}

bool PrinterSurface::begin()
{
    m_refusal.clear();
    if (!m_printer)
        return false;
    // Qt hands the page to the print system without a word on whether it
    // was taken: the jobs of before are noted, to find the page's own after.
    if (sendsToPrintSystem())
        m_jobs = markJobs(m_printer->printerName());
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
    m_painter->drawText(QPointF(toDevice(m_origin.x() + x), toDevice(m_origin.y() + y) + fm.ascent()), text);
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
    if (ok && sendsToPrintSystem()) {
        // Asked at once: the print system keeps the submission's status only
        // until the next request of this thread.
        const Submission sent = lastSubmission(m_printer->printerName(), m_jobs);
        if (sent.taken == PrintAnswer::No) {
            m_refusal = sent.reason;
            return false;
        }
    }
    return ok && m_printer->printerState() != QPrinter::Error;
}

} // namespace vopal
