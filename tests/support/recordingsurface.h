#pragma once
// A print surface that keeps every call: what was drawn where, in which font,
// how often a page was begun and ended. Measures as a 1200 dpi printer would.
#include "printing/printsurface.h"

#include <QFont>
#include <QList>
#include <QString>

namespace vopal::test {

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
    bool canEnd = true;     // false: the printer refuses the job at its end
    int begins = 0;
    int ends = 0;
    QList<Text> texts;
    QFont font;

    bool ready() const override { return isReady; }
    bool begin() override;
    void setFont(const QFont &f) override { font = f; }
    void drawText(double x, double y, const QString &text) override;
    double textWidth(const QString &text) const override;
    double textHeight(const QString &text) const override;
    bool end() override;
};

// A surface that draws on a recording kept by the test: the program owns
// what a surface factory gives and destroys it after printing.
class BorrowedSurface : public PrintSurface {
public:
    explicit BorrowedSurface(RecordingSurface &s) : m_s(s) {}
    bool ready() const override { return m_s.ready(); }
    bool begin() override { return m_s.begin(); }
    void setFont(const QFont &f) override { m_s.setFont(f); }
    void drawText(double x, double y, const QString &t) override { m_s.drawText(x, y, t); }
    double textWidth(const QString &t) const override { return m_s.textWidth(t); }
    double textHeight(const QString &t) const override { return m_s.textHeight(t); }
    bool end() override { return m_s.end(); }

private:
    RecordingSurface &m_s;
};

} // namespace vopal::test
