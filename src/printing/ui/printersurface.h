#pragma once
// The print surface on a QPrinter: the default printer, or a PDF file with
// the same page set-up and drawing as on paper.
#include "platform/dialogs.h"
#include "platform/printsystem.h"
#include "printing/printsurface.h"
#include <memory>
#include <optional>

class QPrinter;
class QPainter;

#include <QMarginsF>
#include <QPointF>

namespace vopal {

class PrinterQuestions;

// The printable margins of the sheet in landscape (mm), from the margins the
// device reports with the sheet in portrait and in landscape. A device that
// reports the same margins for both has not turned them (Qt's CUPS device
// ignores the orientation); they are then turned the way the print system
// turns a landscape page onto the sheet: a quarter turn counter-clockwise,
// which puts the page's left edge on the sheet's bottom edge and its top
// edge on the sheet's left edge.
QMarginsF landscapePrintableMargins(const QMarginsF &portrait, const QMarginsF &landscape);

// A QPrinter: the default printer, or a PDF file.
class PrinterSurface : public PrintSurface {
public:
    // The printer chosen in the printer set-up (its paper source and colour
    // mode too), or the default printer of the system when there is no
    // choice or the chosen printer is gone, as the run's questions list the
    // printers. Where the print system does not answer there is no printer:
    // the surface is not ready.
    explicit PrinterSurface(PrinterQuestions &questions, const std::optional<PrinterChoice> &choice = std::nullopt);
    // A PDF file (same page set-up and drawing as on paper).
    explicit PrinterSurface(const QString &pdfFile);
    ~PrinterSurface() override;

    bool ready() const override;
    bool begin() override;
    void setFont(const QFont &font) override;
    void drawText(double x, double y, const QString &text) override;
    double textWidth(const QString &text) const override;
    double textHeight(const QString &text) const override;
    bool end() override;
    QString refusal() const override { return m_refusal; }

    // The printer device; a surface that is not ready may have none.
    QPrinter &printer() { return *m_printer; }

private:
    double toDevice(double mm) const { return mm * m_dotsPerMm; }
    void setUpPage();
    // A page for a print queue (not a PDF file).
    bool sendsToPrintSystem() const;

    PrinterQuestions *m_questions = nullptr;   // none for a PDF file
    std::unique_ptr<QPrinter> m_printer;   // none where the print system does not answer
    std::unique_ptr<QPainter> m_painter;
    bool m_pdf = false;
    bool m_chosen = false;   // the printer chosen in the set-up is there
    JobMark m_jobs;          // the queue's jobs before this page
    QString m_refusal;
    double m_dotsPerMm = 1;
    QPointF m_origin;   // corner of the printable area from the painter's origin, mm
    QFont m_font;
};

} // namespace vopal
