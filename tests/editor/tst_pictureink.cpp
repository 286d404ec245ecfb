// The pictures of the form with a day at its widest drawn over them, as the
// editors and the previews show them: no text, neither a value of the day
// nor a word of the form, lies across a rule of its picture, and no word of
// the form meets another text.
#include "core/boxmap.h"
#include "core/trainline.h"
#include "editor/surface.h"
#include "layouts/editorlayout.h"
#include "preview/rectopreview.h"
#include "printing/positiontable.h"
#include "support/widestvalues.h"
#include "verso/versocells.h"
#include "verso/versoplan.h"
#include "verso/versopreview.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>
#include <functional>

using namespace vopal;

namespace {

struct Ink {
    QString what;
    QRect box;           // pixels the text inks
    bool word = false;   // a word of the form (not a value of the day)
};

// The ink box of a text: the text drawn alone, as the picture draws it, into
// an image around the place it takes; every pixel it touches counts.
QRect inkOf(const QRectF &around, const std::function<void(QPainter &)> &draw)
{
    const QRect area = around.toAlignedRect().adjusted(-6, -6, 6, 6);
    QImage img(area.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(-area.topLeft());
    draw(p);
    p.end();
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                ink |= QRect(x + area.left(), y + area.top(), 1, 1);
    return ink;
}

// A text drawn with its top-left corner at a point.
Ink textAt(const QString &what, const QString &text, const QFont &font, QPointF topLeft)
{
    const QFontMetricsF m(font);
    const QPointF baseline(topLeft.x(), topLeft.y() + m.ascent());
    const QRectF around = m.boundingRect(text).translated(baseline);
    return {what, inkOf(around, [&](QPainter &p) {
                p.setFont(font);
                p.drawText(baseline, text);
            })};
}

// A word fitted into a place.
Ink wordIn(const QString &text, const QFont &font, const QRectF &place, int flags)
{
    const QRectF around = QFontMetricsF(font).boundingRect(place, flags, text);
    return {QStringLiteral("word \"%1\"").arg(text), inkOf(around.united(place), [&](QPainter &p) {
                p.setFont(font);
                p.drawText(place, flags, text);
            }), true};
}

// The pixels of the rules: the dark ones of the picture drawn without its words.
bool onRule(const QImage &rules, int x, int y)
{
    return rules.rect().contains(x, y) && qGray(rules.pixel(x, y)) < 160;
}

QStringList faultsOf(const QImage &rules, const std::vector<Ink> &texts)
{
    QStringList faults;
    for (const Ink &t : texts) {
        if (t.box.isEmpty())
            continue;
        bool crossed = false;
        for (int y = t.box.top(); y <= t.box.bottom() && !crossed; ++y)
            for (int x = t.box.left(); x <= t.box.right() && !crossed; ++x)
                if (onRule(rules, x, y)) {
                    faults << QStringLiteral("%1 crosses a rule at %2,%3").arg(t.what).arg(x).arg(y);
                    crossed = true;
                }
    }
    // Where two values of the day meet, their places are those the print
    // positions give; a word of the form keeps clear of every text.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if ((texts[i].word || texts[j].word) && texts[i].box.intersects(texts[j].box))
                faults << texts[i].what + QStringLiteral(" meets ") + texts[j].what;
    return faults;
}

// The widest day, with the km and the evolutions that make the widest total.
BoxValues widestDayWithTotal()
{
    BoxValues v = test::widestDay();
    for (int k = 0; k < 6; ++k) {
        v[size_t(lineBox(k, TrainField::EvoDep))] = QStringLiteral("99");
        v[size_t(lineBox(k, TrainField::EvoArr))] = QStringLiteral("99");
        v[size_t(lineBox(k, TrainField::Km))] = QStringLiteral("9999");
    }
    return v;
}

std::vector<Ink> editorTexts(const EditorLayout &l)
{
    std::vector<Ink> texts;
    for (const DrawnFormText &w : formTextsAsDrawn(l))
        texts.push_back(wordIn(w.text, w.font, w.place, w.flags));
    BoxValues v = widestDayWithTotal();
    normaliseBoxes(v, l);
    const QFont regular = surfaceFont(l);
    QFont bold = regular;
    bold.setBold(true);
    const double k = l.twipsPerPixel;
    for (const DrawnText &t : displayList(v, l))
        texts.push_back(textAt(QStringLiteral("box %1 \"%2\"").arg(t.box).arg(t.text), t.text,
                               t.bold ? bold : regular, QPointF(t.x / k, t.y / k)));
    return texts;
}

std::vector<Ink> rectoPreviewTexts(const RectoPreviewLayout &l)
{
    std::vector<Ink> texts;
    const RectoPreviewForm form = rectoPreviewForm(l);
    for (const auto &[r, text] : form.letters)
        texts.push_back(wordIn(text, form.letterFont, r, Qt::AlignLeft | Qt::AlignBottom));
    for (const auto &[r, text] : form.labels)
        texts.push_back(wordIn(text, form.labelFont, r, Qt::AlignLeft | Qt::AlignBottom));
    PrintPositionTable table;
    DefautParaImp(table);
    PrinterFontSettings settings;
    fillFixedFontDefaults(settings);
    const QFont font = rectoPreviewFont(settings, l);
    // The names, written whole, as long as their boxes hold.
    BoxValues day = widestDayWithTotal();
    const QFontMetricsF m(font);
    for (size_t i = 0; i < form.squares.size(); ++i) {
        const int item = form.items[i], box = item - 1;   // items 2 and 3: boxes 1 and 2
        if (item != 2 && item != 3)
            continue;
        BoxValues one;
        one[size_t(box)] = QStringLiteral("M");
        const QList<PlannedText> at = rectoPreviewPlan(one, QDate(2004, 7, 5), Options(), table, l);
        double x = 0;
        for (const PlannedText &t : at)
            if (t.item == item)
                x = t.x * l.pixelsPerMm();
        QString name;
        while (name.size() < 24 && x + m.horizontalAdvance(name + QStringLiteral("M")) < form.squares[i].right() - 2)
            name += QStringLiteral("M");
        day[size_t(box)] = name;
    }
    const QList<PlannedText> plan = rectoPreviewPlan(day, QDate(2004, 7, 5), Options(), table, l);
    const double ascent = QFontMetricsF(font).ascent();
    for (const PreviewGlyphRun &r : rectoPreviewRuns(plan, l, font))
        texts.push_back(textAt(QStringLiteral("\"%1\" at %2,%3").arg(r.text).arg(r.baseline.x()).arg(r.baseline.y()),
                               r.text, font, QPointF(r.baseline.x(), r.baseline.y() - ascent)));
    return texts;
}

// The verso at its widest: a train number of seven figures where a cell takes
// seven characters, elsewhere as many capitals M as the box of the form holds
// from where the text starts; the 31 lines of each column of box H that the
// form holds.
std::vector<Ink> versoPreviewTexts(VersoPreviewKind kind, QStringList &faults)
{
    std::vector<Ink> texts;
    for (const VersoFormWord &w : versoFormWords(kind))
        texts.push_back(wordIn(w.text, w.font, w.place, w.flags));
    PrintPositionTable table;
    DefautParaImp(table);
    DefautParaImpVerso(table);
    const VersoTexts verso = everyVersoCellHolding(QStringLiteral("x"));
    const QStringList lines(kPrintedLinesH, QStringLiteral("x\r"));
    const QList<PreviewText> list = versoPreviewDisplayList(kind, verso, lines, lines, table);
    QFont printer(QStringLiteral("MS Sans Serif"));
    printer.setPointSize(8);
    const QFont font = versoPreviewFont(kind, printer);
    const QFontMetricsF m(font);
    const double s = versoPreviewSpec(kind).pxPerMm;
    for (const PreviewText &t : list) {
        const bool cell = t.field == VersoField::D || t.field == VersoField::E || t.field == VersoField::I;
        QString text;
        if ((cell && versoCell(t.field, t.index).maxLength == 7) || t.field == VersoField::NumTrainH) {
            text = QStringLiteral("0000000");
        } else {
            const VersoFormCell *box = versoFormCell(kind, t.field, t.index);
            if (!box) {
                faults << QStringLiteral("verso %1.%2 has no box").arg(int(t.field)).arg(t.index);
                continue;
            }
            const double room = box->rect.right() * s - t.topLeft.x();
            while (m.horizontalAdvance(text + QStringLiteral("M")) < room - 2)
                text += QStringLiteral("M");
        }
        texts.push_back(textAt(QStringLiteral("verso %1.%2 \"%3\"").arg(int(t.field)).arg(t.index).arg(text), text,
                               font, t.topLeft));
    }
    return texts;
}

} // namespace

class TestPictureInk : public QObject {
    Q_OBJECT
private slots:
    void noTextCrossesARule_data()
    {
        QTest::addColumn<QString>("picture");
        for (const char *name : {"editor, standard", "editor, reduced", "editor, large fonts", "recto preview",
                                 "recto preview, large fonts", "verso preview", "verso preview, large fonts"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void noTextCrossesARule()
    {
        QFETCH(QString, picture);
        QImage rules;
        std::vector<Ink> texts;
        QStringList faults;
        if (picture.startsWith(QLatin1String("editor"))) {
            const LayoutKind kind = picture.endsWith(QLatin1String("standard")) ? LayoutKind::Standard
                                    : picture.endsWith(QLatin1String("reduced")) ? LayoutKind::Reduced
                                                                                  : LayoutKind::LargeFonts;
            rules = formPictureWithoutWords(editorLayout(kind));
            texts = editorTexts(editorLayout(kind));
        } else if (picture.startsWith(QLatin1String("recto"))) {
            const RectoPreviewLayout &l = picture.endsWith(QLatin1String("fonts")) ? largeFontRectoPreview()
                                                                                   : standardRectoPreview();
            rules = rectoPreviewPictureWithoutWords(l);
            texts = rectoPreviewTexts(l);
        } else {
            const VersoPreviewKind kind =
                picture.endsWith(QLatin1String("fonts")) ? VersoPreviewKind::LargeFonts : VersoPreviewKind::Standard;
            rules = versoFormPictureWithoutWords(kind);
            texts = versoPreviewTexts(kind, faults);
        }
        QVERIFY(texts.size() > 100);
        faults << faultsOf(rules, texts);
        // One line each: a long message would be cut.
        for (const QString &f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }
};

QTEST_MAIN(TestPictureInk)
#include "tst_pictureink.moc"
