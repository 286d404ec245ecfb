#include "rectopreview.h"
#include "previewcorrection.h"
#include "core/boxmap.h"

#include <QFontMetricsF>
#include <QMutex>
#include <QPainter>
#include <map>
#include <memory>
#include <optional>

namespace vopal {

const RectoPreviewLayout &standardRectoPreview()
{
    static const RectoPreviewLayout l{
        QStringLiteral("frmAffiche"),
        QStringLiteral("PREVISUALISATION AVANT D'IMPRIMER"),
        QSize(1010, 727),
        15,
        QColor(0xC0, 0xFF, 0xC0),   // &H00C0FFC0
        PreviewFontRule::FromPrinter,
        &standardPreviewCorrection(),
    };
    return l;
}

const RectoPreviewLayout &largeFontRectoPreview()
{
    static const RectoPreviewLayout l{
        QStringLiteral("frmafficheGp"),
        QStringLiteral("Form1"),
        QSize(1265, 909),
        12,
        QColor(),                   // the window colour
        PreviewFontRule::FixedDefaults,
        &largeFontPreviewCorrection(),
    };
    return l;
}

const RectoPreviewLayout &rectoPreviewFor(LayoutKind kind)
{
    return kind == LayoutKind::LargeFonts ? largeFontRectoPreview() : standardRectoPreview();
}

QList<PlannedText> rectoPreviewPlan(const BoxValues &boxes, const QDate &day, const Options &options,
                                    const PrintPositionTable &table, const RectoPreviewLayout &layout)
{
    return planRecto(boxes, day, options, table, *layout.correction);
}

QFont rectoPreviewFont(const PrinterFontSettings &settings, const RectoPreviewLayout &layout)
{
    PrinterFontSettings s = settings;
    if (!fontComplete(s)) {
        s = PrinterFontSettings();
        fillFixedFontDefaults(s);
    }
    QFont f(s.name);
    // Points on the layout's screen: 1440 twips per inch, 72 points per inch.
    const double dpi = 1440.0 / layout.twipsPerPixel;
    f.setPixelSize(qMax(1, qRound(s.size * dpi / 72.0)));
    f.setBold(readTruth(s.bold));
    f.setItalic(readTruth(s.italic));
    return f;
}

QList<PreviewGlyphRun> rectoPreviewRuns(const QList<PlannedText> &plan, const RectoPreviewLayout &layout,
                                        const QFont &font)
{
    const double ascent = QFontMetricsF(font).ascent();
    const double k = layout.pixelsPerMm();
    QList<PreviewGlyphRun> runs;
    runs.reserve(plan.size());
    for (const PlannedText &t : plan)
        runs.append({QPointF(t.x * k, t.y * k + ascent), t.text});
    return runs;
}

// ------------------------------------------------------------------ the picture

namespace {

// How the paper form shows an item: the number of squares of a comb (as many
// as the characters its box takes, so that a comb ends before the next one
// begins), or the width in mm of a box written whole (0: a small square for
// a cross).
struct FormBox {
    int cells;       // comb squares
    double width;    // mm, for a box written whole
    const char *label;
    const char *shortLabel = nullptr;   // where the label has no room
};

// Indexed by item (row 0 unused). Train-line items are those of line 1.
constexpr FormBox kFormBoxes[kRectoItemCount + 1] = {
    {0, 0, ""},
    {6, 0, "Date PS"}, {0, 62, "Nom"}, {0, 62, "Prénom"}, {3, 0, "Etab."}, {3, 0, "Résid."},
    {4, 0, "Journée"}, {8, 0, "Immatriculation"}, {4, 0, "Roulement"},
    {3, 0, "Lieu PS"}, {4, 0, "Heure PS"}, {3, 0, "Lieu FS"}, {4, 0, "Heure FS"},
    {0, 0, "Non conforme", "Non conf."},
    {7, 0, "Tâche"}, {7, 0, "Tâche / manoeuvre"}, {4, 0, "Déb."}, {4, 0, "Déb."}, {4, 0, "Fin"},
    {4, 0, "Fin"}, {4, 0, "Lieu mv"}, {7, 0, "Engin de manoeuvre"}, {4, 0, "Emt"},
    {0, 0, "30SC"}, {0, 0, "CRLEL"}, {0, 0, "CRMP"}, {0, 0, "Panier"}, {0, 0, "Ticket métro"},
    {2, 0, "Unités tél."}, {0, 0, "2 BS"},
    {0, 0, "Fac"}, {7, 0, "N° de train"}, {6, 0, "De"}, {6, 0, "A"}, {3, 0, "Via"}, {2, 0, "Evo"},
    {3, 0, "Mv"}, {4, 0, "Dép."}, {4, 0, "Arr."}, {3, 0, "Mv"}, {2, 0, "Evo"},
    {6, 0, "Gare"}, {4, 0, "Arr."}, {4, 0, "Mv"}, {4, 0, "Dép."}, {3, 0, "Catég"}, {5, 0, "Ind compo"},
    {3, 0, "Ag seul"}, {2, 0, "Véh."}, {4, 0, "Long"}, {4, 0, "Masse"}, {3, 0, "Coef"},
    {1, 0, "Let"}, {6, 0, "Engin moteur"}, {3, 0, "Emt"}, {2, 0, "Nat"},
    {1, 0, "Let"}, {6, 0, ""}, {3, 0, ""}, {2, 0, ""}, {6, 0, "De"}, {6, 0, "A"},
    {1, 0, "Let"}, {6, 0, ""}, {3, 0, ""}, {2, 0, ""}, {6, 0, "De"}, {6, 0, "A"},
    {0, 0, "2nd"}, {0, 0, "Autre"}, {0, 0, "Obs"},
};

// Block of an item on the form.
int blockOf(int item)
{
    if (item <= 8)
        return 0;   // A
    if (item <= 12)
        return 1;   // B1
    if (item <= 22)
        return 2;   // B2
    if (item <= 28)
        return 3;   // B3
    if (item == 29)
        return 4;   // B4
    return 5;       // C
}
const char *const kBlockLetters[] = {"A", "B1", "B2", "B3", "B4", "C"};

// A day that fills every square of the form once, so that its plan gives the
// place of every square.
BoxValues specimenDay()
{
    BoxValues b;
    auto fill = [&](int box, int item) {
        const FormBox &f = kFormBoxes[item];
        b[box] = f.cells > 0 ? QString(f.cells, QLatin1Char('0')) : QStringLiteral("x");
    };
    const int header[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {8, 6}, {5, 7}, {7, 8}, {9, 9}, {10, 10}, {11, 11},
                             {12, 12}, {13, 13}, {50, 23}, {51, 24}, {52, 25}, {53, 26}, {54, 27}, {55, 28}, {56, 29}};
    for (const auto &h : header)
        fill(h[0], h[1]);
    const int b2[][2] = {{14, 14}, {26, 15}, {15, 16}, {27, 17}, {16, 18}, {28, 19}, {38, 20}, {39, 21}, {40, 22}};
    for (const auto &c : b2)
        for (int r = 0; r < 4; ++r)
            fill(c[0] + 3 * r, c[1]);
    namespace F = TrainField;
    const int line[][2] = {{F::Fac, 30},       {F::Numero, 31},    {F::De, 32},       {F::A, 33},
                           {F::Via, 34},       {F::EvoDep, 35},    {F::MvDep, 36},    {F::HeureDep, 37},
                           {F::HeureArr, 38},  {F::MvArr, 39},     {F::EvoArr, 40},   {F::Gare, 41},
                           {F::HeureArr2, 42}, {F::Mv, 43},        {F::HeureDep2, 44}, {F::Categ, 45},
                           {F::IndCompo, 46},  {F::AgSeul, 47},    {F::Nbveh, 48},    {F::Long, 49},
                           {F::Masse, 50},     {F::Coef, 51},      {F::Nat1, 55},     {F::Nat2, 59},
                           {F::De2Um1, 60},    {F::A2Um1, 61},     {F::Nat3, 65},     {F::De2Um2, 66},
                           {F::A2Um2, 67},     {F::Agent2nd, 68},  {F::AutreAgent, 69}, {F::Obs, 70}};
    for (int k = 0; k < 6; ++k) {
        for (const auto &l : line)
            fill(lineBox(k, l[0]), l[1]);
        // Letter, six-figure number, three-letter EMT.
        for (int f : {F::EnginTitu, F::EnginUm1, F::EnginUm2})
            b[lineBox(k, f)] = QStringLiteral("B 123456 ABC");
    }
    return b;
}

QFont labelFontFor(const RectoPreviewLayout &l)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qMax(6, qRound(1.9 * l.pixelsPerMm())));
    return f;
}

QFont letterFontFor(const RectoPreviewLayout &l)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qRound(3.2 * l.pixelsPerMm()));
    return f;
}

bool meet(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0 && both.height() > 0;
}

} // namespace

RectoPreviewForm rectoPreviewForm(const RectoPreviewLayout &l)
{
    RectoPreviewForm form;
    form.letterFont = letterFontFor(l);
    form.labelFont = labelFontFor(l);
    PrintPositionTable table;
    DefautParaImp(table);
    const QList<PlannedText> plan = planRecto(specimenDay(), QDate(2000, 1, 1), Options(), table, *l.correction);
    const double k = l.pixelsPerMm();
    const double step = table.v(kParamCharPitch);
    auto px = [&](double x, double y, double w, double h) { return QRectF(x * k, y * k, w * k, h * k); };
    // A cell is centred on the widest letter of the preview's own font
    // written at its place.
    PrinterFontSettings defaults;
    fillFixedFontDefaults(defaults);
    const double widest = QFontMetricsF(rectoPreviewFont(defaults, l)).horizontalAdvance(QLatin1Char('M')) / k;

    // Squares and boxes.
    QRectF blocks[6];
    std::vector<int> blockOfSquare;
    for (const PlannedText &t : plan) {
        const FormBox &f = kFormBoxes[t.item];
        const double c = l.correction->items[t.item].c;
        QRectF r;
        if (f.cells > 0)
            r = px(t.x + widest / 2 - (step - c) / 2, t.y - 0.6, step - c, 4.4);
        else if (f.width > 0)
            r = px(t.x - 1.2, t.y - 0.6, f.width, 4.4);
        else
            r = px(t.x - 0.7, t.y - 0.2, 3.4, 3.4);
        form.squares.push_back(r);
        form.items.push_back(t.item);
        blockOfSquare.push_back(blockOf(t.item));
    }
    // A box written whole ends before the squares that follow it on its row.
    for (size_t i = 0; i < form.squares.size(); ++i) {
        if (kFormBoxes[form.items[i]].width <= 0)
            continue;
        QRectF &r = form.squares[i];
        for (size_t j = 0; j < form.squares.size(); ++j) {
            const QRectF &o = form.squares[j];
            if (j != i && o.left() > r.left() && o.top() < r.bottom() && r.top() < o.bottom())
                r.setRight(qMin(r.right(), o.left() - 1 * k));
        }
    }
    for (size_t i = 0; i < form.squares.size(); ++i) {
        QRectF &b = blocks[blockOfSquare[i]];
        b = b.isNull() ? form.squares[i] : b.united(form.squares[i]);
    }
    auto onASquare = [&](const QRectF &r) {
        for (const QRectF &sq : form.squares)
            if (meet(r, sq))
                return true;
        return false;
    };
    const QRectF picture(QPointF(0, 0), QSizeF(l.pictureSize));

    // Each label by the first square of its item (the plan gives line 1 and
    // the first B2 row first): above it, from its left or up to its right,
    // or else left of it, wherever it lies on no square and meets no other
    // label. A label with no such place is left out where the same word
    // stands already, and put above its square otherwise.
    const QFontMetricsF labelMetrics(form.labelFont);
    std::vector<int> labelBlock;
    bool labelled[kRectoItemCount + 1] = {};
    for (size_t i = 0; i < form.squares.size(); ++i) {
        const int item = form.items[i];
        const FormBox &f = kFormBoxes[item];
        if (labelled[item] || !*f.label)
            continue;
        labelled[item] = true;
        const QRectF &r = form.squares[i];
        // The room of the other blocks, their outlines included.
        auto inAnotherBlock = [&](const QRectF &c) {
            for (int b = 0; b < 6; ++b)
                if (b != blockOf(item) && !blocks[b].isNull() && meet(c, blocks[b].adjusted(-2 * k, -2 * k, 2 * k, 2 * k)))
                    return true;
            return false;
        };
        auto clear = [&](const QRectF &c) {
            if (!picture.contains(c) || onASquare(c.adjusted(-0.3 * k, -0.3 * k, 0.3 * k, 0.3 * k)) || inAnotherBlock(c))
                return false;
            for (const auto &other : form.labels)
                if (meet(c.adjusted(-0.5 * k, 0, 0.5 * k, 0), other.first))
                    return false;
            return true;
        };
        // The first clear place of a text, with the text as it is drawn there.
        auto placeOf = [&](const QString &text) -> std::optional<std::pair<QRectF, QString>> {
            QString twoLines = text;
            if (const qsizetype space = text.indexOf(QLatin1Char(' ')); space > 0)
                twoLines[space] = QLatin1Char('\n');
            const double top = r.top() - 2.3 * k, height = 2.2 * k;
            const std::pair<QRectF, QString> candidates[] = {
                {labelMetrics.boundingRect(QRectF(r.left(), top, 24 * k, height), Qt::AlignLeft | Qt::AlignBottom, text), text},
                {labelMetrics.boundingRect(QRectF(r.right() - 24 * k, top, 24 * k, height), Qt::AlignRight | Qt::AlignBottom,
                                           text),
                 text},
                {labelMetrics.boundingRect(QRectF(r.left() - 24.5 * k, r.top(), 24 * k, r.height()),
                                           Qt::AlignRight | Qt::AlignVCenter, text),
                 text},
                // On two lines, above or below the square.
                {labelMetrics.boundingRect(QRectF(r.center().x() - 12 * k, r.top() - 5 * k, 24 * k, 4.7 * k),
                                           Qt::AlignHCenter | Qt::AlignBottom, twoLines),
                 twoLines},
                {labelMetrics.boundingRect(QRectF(r.center().x() - 12 * k, r.bottom() + 0.3 * k, 24 * k, 4.7 * k),
                                           Qt::AlignHCenter | Qt::AlignTop, twoLines),
                 twoLines},
            };
            for (const auto &c : candidates)
                if (clear(c.first))
                    return c;
            return std::nullopt;
        };
        const QString text = QString::fromUtf8(f.label);
        std::optional<std::pair<QRectF, QString>> place = placeOf(text);
        if (!place && f.shortLabel)
            place = placeOf(QString::fromUtf8(f.shortLabel));
        if (!place) {
            bool shown = false;
            for (const auto &other : form.labels)
                shown = shown || other.second == text;
            if (shown)
                continue;
            place = std::pair{labelMetrics.boundingRect(QRectF(r.left(), r.top() - 2.3 * k, 24 * k, 2.2 * k),
                                                        Qt::AlignLeft | Qt::AlignBottom, text),
                              text};
        }
        form.labels.push_back(*place);
        labelBlock.push_back(blockOf(item));
    }

    // The outline of each block around its squares and labels; the room
    // above shrinks where a square of another block is in the way (the small
    // frame B4 lies just below the marks of B3).
    for (int i = 0; i < 6; ++i) {
        if (blocks[i].isNull())
            continue;
        QRectF frame = blocks[i].adjusted(-1.5 * k, -1 * k, 1.5 * k, 1.5 * k);
        for (size_t j = 0; j < form.labels.size(); ++j)
            if (labelBlock[j] == i)
                frame = frame.united(form.labels[j].first.adjusted(-0.8 * k, -0.5 * k, 0.8 * k, 0.5 * k));
        frame = frame.intersected(picture.adjusted(1, 1, -1, -1));
        for (size_t j = 0; j < form.squares.size(); ++j) {
            const QRectF &sq = form.squares[j];
            if (blockOfSquare[j] != i && sq.bottom() <= blocks[i].top() && sq.right() > frame.left()
                && sq.left() < frame.right() && sq.bottom() > frame.top())
                frame.setTop(sq.bottom() + 0.5 * k);
        }
        form.frames.push_back(frame);
    }

    // The letter of each block above the top-left corner of its outline, or,
    // where a square is there or the picture ends, left of that corner.
    const QFontMetricsF letterMetrics(form.letterFont);
    int frameIndex = 0;
    for (int i = 0; i < 6; ++i) {
        if (blocks[i].isNull())
            continue;
        const QRectF &frame = form.frames[size_t(frameIndex++)];
        const QString letter = QString::fromLatin1(kBlockLetters[i]);
        const QRectF above = letterMetrics.boundingRect(
            QRectF(frame.left() - 0.2 * k, frame.top() - 4.2 * k, 12 * k, 4 * k), Qt::AlignLeft | Qt::AlignBottom, letter);
        const QRectF beside = letterMetrics.boundingRect(QRectF(frame.left() - 12.5 * k, frame.top(), 12 * k, 4 * k),
                                                         Qt::AlignRight | Qt::AlignTop, letter);
        form.letters.emplace_back(onASquare(above) || !picture.contains(above) ? beside : above, letter);
    }
    return form;
}

namespace {

QImage drawPreviewPicture(const RectoPreviewLayout &l, bool words = true)
{
    QImage img(l.pictureSize, QImage::Format_RGB32);
    const QColor paper(0xFB, 0xFB, 0xF4);
    img.fill(paper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const RectoPreviewForm form = rectoPreviewForm(l);

    p.setPen(QPen(QColor(0, 110, 0), 1));
    p.setBrush(Qt::white);
    for (const QRectF &r : form.squares)
        p.drawRect(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 90, 0), 2));
    for (const QRectF &r : form.frames)
        p.drawRect(r);
    if (words) {
        p.setFont(form.letterFont);
        for (const auto &[r, text] : form.letters)
            p.drawText(r, Qt::AlignLeft | Qt::AlignBottom, text);
        p.setPen(QColor(0, 70, 0));
        p.setFont(form.labelFont);
        for (const auto &[r, text] : form.labels)
            p.drawText(r, Qt::AlignLeft | Qt::AlignBottom, text);
    }
    p.end();
    return img;
}

} // namespace

const QImage &rectoPreviewPicture(const RectoPreviewLayout &layout)
{
    static QMutex lock;
    static std::map<const RectoPreviewLayout *, std::unique_ptr<QImage>> pictures;
    QMutexLocker locker(&lock);
    std::unique_ptr<QImage> &img = pictures[&layout];
    if (!img)
        img = std::make_unique<QImage>(drawPreviewPicture(layout));
    return *img;
}

QImage rectoPreviewPictureWithoutWords(const RectoPreviewLayout &layout)
{
    return drawPreviewPicture(layout, false);
}

void paintRectoPreview(QPainter &p, const RectoPreviewLayout &layout, const QList<PlannedText> &plan,
                       const QFont &font)
{
    p.drawImage(0, 0, rectoPreviewPicture(layout));
    p.setFont(font);
    p.setPen(Qt::black);
    for (const PreviewGlyphRun &r : rectoPreviewRuns(plan, layout, font))
        p.drawText(r.baseline, r.text);
}

} // namespace vopal
