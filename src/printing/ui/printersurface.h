#pragma once
// The print surface on a QPrinter: the default printer, or a PDF file with
// the same page set-up and drawing as on paper.
#include "printing/printsurface.h"
#include <memory>

class QPrinter;
class QPainter;

namespace vopal {

// A QPrinter: the default printer, or a PDF file.
class PrinterSurface : public PrintSurface {
public:
    // The default printer of the system.
    PrinterSurface();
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

    QPrinter &printer() { return *m_printer; }

private:
    double toDevice(double mm) const { return mm * m_dotsPerMm; }
    void setUpPage();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_pdf = false;
    double m_dotsPerMm = 1;
    double m_originX = 0;   // printable area from the paper's corner, device units
    double m_originY = 0;
    QFont m_font;
};

} // namespace vopal
