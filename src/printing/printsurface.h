#pragma once
// Where printing draws: one A4 landscape page addressed in millimetres from
// the top-left corner of the printable area, text placed by its top-left
// corner. The printer and the PDF file share one implementation; tests record.
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPointF>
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
    QPointF m_origin;   // corner of the printable area from the painter's origin, mm
    QFont m_font;
};

// Keeps every call, for tests and for measuring nothing in particular.
class RecordingSurface : public PrintSurface {
public:
    struct Text {
        double x;
        double y;
        QString text;
        QFont font;
    };

    bool isReady = true;
    bool canBegin = true;
    int begins = 0;
    int ends = 0;
    QList<Text> texts;
    QFont font;

    bool ready() const override { return isReady; }
    bool begin() override;
    void setFont(const QFont &f) override { font = f; }
    void drawText(double x, double y, const QString &text) override;
    // Measured as on a 1200 dpi printer.
    double textWidth(const QString &text) const override;
    double textHeight(const QString &text) const override;
    bool end() override;
};

} // namespace vopal
