#pragma once
// Where printing draws: one A4 landscape page addressed in millimetres from
// the top-left corner of the printable area, text placed by its top-left
// corner. The printer and the PDF file share one implementation; tests record.
#include <QFont>
#include <QString>
#include <memory>

class QPrinter;
class QPainter;

namespace vopal {

class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    // Whether the device can be used at all (a printer is installed).
    virtual bool ready() const = 0;
    // Starts the document: one A4 page in landscape. False when it cannot start.
    virtual bool begin() = 0;
    virtual void setFont(const QFont &font) = 0;
    // Draws the text with its top-left corner at (x, y) millimetres.
    virtual void drawText(double x, double y, const QString &text) = 0;
    // Width and height (the height of a line) of a text in the current font, mm.
    virtual double textWidth(const QString &text) const = 0;
    virtual double textHeight(const QString &text) const = 0;
    // Ends the document: the page goes out. False when that failed.
    virtual bool end() = 0;
};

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
