#include "versopreview.h"

#include <QFontMetricsF>
#include <QPainter>
#include <mutex>

namespace vopal {

namespace {

// Box D: its columns (entries 75 to 80) and rows on the picture.
constexpr double kDColumns[7] = {55, 69.5, 83, 101, 109.2, 115.8, 130};
constexpr double kDRowTops[13] = {14.5, 18.5, 22.5, 33.5, 37.5, 41.5, 45.5, 53.5, 61.5, 65.5, 76, 80, 84};
constexpr double kDRowHeight = 4;
constexpr int kDFirstColumnCell[13] = {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 61, 68, 74};
// Box E: two columns, eight rows.
constexpr double kEColumns[3] = {2.5, 19.5, 130};
constexpr double kETop = 99.5;
constexpr double kERow = 3.3;
// Box H: the train numbers and the observations, the residence line.
constexpr double kHLeft = 131, kHMiddle = 155.5, kRight = 263;
constexpr double kHLinesTop = 7.5, kHBottom = 111;
// Box L, box I, box J.
constexpr double kLColumns[7] = {131, 155.5, 168.5, 179.5, 193, 203.5, 263};
constexpr double kLRowsTop = 129.3;
constexpr double kLRow = 3.7;
constexpr double kLBottom = 149;
constexpr double kIColumns[5] = {131, 156.5, 187.5, 204, 263};
constexpr double kIRowsTop = 161.5;
constexpr double kIRow = 4;
constexpr double kJTop = 171, kJCellTop = 175.5, kJBottom = 181.2;

PanelText word(const char *t, double x, double y, double w, double h, double pt, bool bold = false,
               int flags = Qt::AlignCenter)
{
    return PanelText{QString::fromUtf8(t), QRectF(x, y, w, h), pt, bold, flags};
}

VersoFormDescription makeForm()
{
    VersoFormDescription f;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int wrap = Qt::AlignCenter | Qt::TextWordWrap;

    // Box D: anomalies.
    f.frames.push_back(QRectF(0.5, 0.5, 129.5, 88.5));
    f.texts.push_back(word("D", 1, 0.8, 4, 5, 10, true, left));
    f.texts.push_back(word("DESIGNATION DE L'ANOMALIE", 5, 0.8, 125, 4.5, 8, true));
    f.texts.push_back(word("N° du train", 55, 8.5, 14.5, 6, 5.5, false, wrap));
    f.texts.push_back(word("N° de l'engin", 69.5, 8.5, 13.5, 6, 5.5, false, wrap));
    f.texts.push_back(word("Désignation du lieu", 83, 8.3, 32.8, 3, 5.5));
    f.texts.push_back(word("Gares encadrantes", 83, 11.2, 18, 3.3, 5));
    f.texts.push_back(word("Pk ou N° signal", 101, 11.2, 8.2, 3.3, 4.5));
    f.texts.push_back(word("Voie", 109.2, 11.2, 6.6, 3.3, 5));
    f.texts.push_back(word("Avis donné à", 115.8, 8.5, 14.2, 6, 5.5, false, wrap));
    f.rules.push_back(QLineF(83, 11.2, 115.8, 11.2));
    for (int c = 0; c < 6; ++c)
        f.rules.push_back(QLineF(kDColumns[c], 8.5, kDColumns[c], 88));
    f.texts.push_back(word("ANOMALIE DE SIGNALISATION", 1, 8.5, 53, 5.5, 5.5, true, left));
    f.texts.push_back(word("ANOMALIE DE REPETITION", 1, 27.5, 53, 5.5, 5.5, true, left));
    f.texts.push_back(word("ANOMALIE DE KVB", 1, 70.3, 53, 5.5, 5.5, true, left));
    const char *captions[13] = {"Signal éteint", "Aspect anormal, position douteuse", "Autres anomalies",
                                "Signal ouvert non répété", "Signal fermé non répété", "Signal ouvert répété fermé",
                                "Signal fermé répété ouvert", "au passage d'un signal pris à revers",
                                "en dehors de tout signal", "Avarie présumée de la répétition", "Panne sol",
                                "Présentation inopinée", "Autres anomalies"};
    for (int r = 0; r < 13; ++r) {
        const double right = r == 10 ? 19 : r == 11 ? 45 : kDColumns[0];
        f.texts.push_back(word(captions[r], 2, kDRowTops[r], right - 2.5, kDRowHeight, 5, false, left));
        f.rules.push_back(QLineF(1, kDRowTops[r] + kDRowHeight, 130, kDRowTops[r] + kDRowHeight));
    }
    f.texts.push_back(word("Déclenchement ouvert ou fermé (1)", 2, 49.5, 52, 4, 5, false, left));
    f.texts.push_back(word("Déclenchement ouvert ou fermé (1)", 2, 57.5, 52, 4, 5, false, left));
    for (double top : {14.5, 33.5, 53.5, 76.0})
        f.rules.push_back(QLineF(1, top, 130, top));
    // The free cells of rows 10 and 11.
    f.rules.push_back(QLineF(19, 76, 19, 80));
    f.rules.push_back(QLineF(45, 80, 45, 84));

    // Box E: observations on the composition bulletin.
    f.frames.push_back(QRectF(0.5, 89, 129.5, 38.5));
    f.texts.push_back(word("E", 1, 89.3, 4, 5, 10, true, left));
    f.texts.push_back(word("OBSERVATIONS RELEVEES SUR LE BULLETIN DE COMPOSITION", 5, 89.3, 125, 4.5, 7, true));
    f.texts.push_back(word("N° du train", kEColumns[0], 94.5, 17, 4.5, 5.5));
    f.texts.push_back(word("Observations", kEColumns[1], 94.5, 110, 4.5, 5.5));
    f.rules.push_back(QLineF(kEColumns[1], 94.5, kEColumns[1], 127));
    for (int n = 0; n <= 8; ++n)
        f.rules.push_back(QLineF(1, kETop + n * kERow, 130, kETop + n * kERow));

    // Box H: the driver's observations train by train, and the residence.
    f.frames.push_back(QRectF(kHLeft, 0, kRight - kHLeft, kHBottom));
    f.texts.push_back(word("H", 131.5, 0.3, 4, 4.5, 10, true, left));
    f.texts.push_back(word("OBSERVATIONS DU MECANICIEN-UP, Résidence :", 137, 0.2, 102.5, 4.3, 6.5, true,
                           Qt::AlignRight | Qt::AlignVCenter));
    f.rules.push_back(QLineF(kHLeft, 4.5, kRight, 4.5));
    f.texts.push_back(word("N° du train", kHLeft, 4.5, kHMiddle - kHLeft, 3, 5));
    f.texts.push_back(word("Observations du mécanicien", kHMiddle, 4.5, kRight - kHMiddle, 3, 5));
    f.rules.push_back(QLineF(kHLeft, kHLinesTop, kRight, kHLinesTop));
    f.rules.push_back(QLineF(kHMiddle, 4.5, kHMiddle, kHBottom));

    // Box L: regularity.
    f.frames.push_back(QRectF(kHLeft, kHBottom, kRight - kHLeft, kLBottom - kHBottom));
    f.texts.push_back(word("L", 131.5, 111.3, 4, 4.5, 10, true, left));
    f.texts.push_back(word("REGULARITE", 136, 111.3, 127, 4.3, 7, true));
    f.texts.push_back(word("N° Circulation", kLColumns[0], 116, 24.5, 13.3, 5.5, false, wrap));
    f.texts.push_back(word("Pk ou Gare", kLColumns[1], 116, 13, 13.3, 5.5, false, wrap));
    f.texts.push_back(word("Signal de sortie", kLColumns[2], 116, 24.5, 5, 5.5));
    f.texts.push_back(word("Annonce", kLColumns[2], 121, 11, 8.3, 5));
    f.texts.push_back(word("Sortie", kLColumns[3], 121, 13.5, 8.3, 5));
    f.texts.push_back(word("Temps perdu", kLColumns[4], 116, 10.5, 13.3, 5, false, wrap));
    f.texts.push_back(word("Motif du retard", kLColumns[5], 116, 59.5, 13.3, 5.5));
    f.rules.push_back(QLineF(kHLeft, 116, kRight, 116));
    f.rules.push_back(QLineF(kLColumns[2], 121, kLColumns[4], 121));
    for (int c = 1; c < 6; ++c)
        f.rules.push_back(QLineF(kLColumns[c], c == 3 ? 121 : 116, kLColumns[c], kLBottom));
    for (int n = 0; n < 5; ++n)
        f.rules.push_back(QLineF(kHLeft, kLRowsTop + n * kLRow, kRight, kLRowsTop + n * kLRow));

    // Box I: other agents on the engine.
    f.frames.push_back(QRectF(kHLeft, 150, kRight - kHLeft, 20.5));
    f.texts.push_back(word("I", 131.5, 150.3, 4, 4.5, 10, true, left));
    f.texts.push_back(word("AUTRES AGENTS SUR L'ENGIN MOTEUR", 136, 150.3, 127, 4.3, 7, true));
    const char *heads[4] = {"N° du train", "Nom", "Fonction", "Parcours"};
    for (int c = 0; c < 4; ++c) {
        f.texts.push_back(word(heads[c], kIColumns[c], 155.5, kIColumns[c + 1] - kIColumns[c], 6, 5.5));
        if (c > 0)
            f.rules.push_back(QLineF(kIColumns[c], 155.5, kIColumns[c], 170.5));
    }
    for (int n = 0; n < 3; ++n)
        f.rules.push_back(QLineF(kHLeft, kIRowsTop + n * kIRow, kRight, kIRowsTop + n * kIRow));

    // Box J: weather conditions.
    f.frames.push_back(QRectF(kHLeft, kJTop, kRight - kHLeft, kJBottom - kJTop));
    f.texts.push_back(word("J", 131.5, 171.2, 4, 4.3, 10, true, left));
    f.texts.push_back(word("CONDITIONS ATMOSPHERIQUES", 136, 171.2, 127, 4.3, 7, true));
    f.texts.push_back(word("Etat du temps :", kHLeft + 1, kJCellTop, 18, kJBottom - kJCellTop, 5.5, false, left));

    // The boxes that receive the texts.
    for (int r = 0; r < 13; ++r) {
        const double top = kDRowTops[r];
        if (r == 10)
            f.cells.push_back({VersoField::D, 60, QRectF(19, top, kDColumns[0] - 19, kDRowHeight)});
        if (r == 11)
            f.cells.push_back({VersoField::D, 67, QRectF(45, top, kDColumns[0] - 45, kDRowHeight)});
        for (int c = 0; c < 6; ++c)
            f.cells.push_back({VersoField::D, kDFirstColumnCell[r] + c,
                               QRectF(kDColumns[c], top, kDColumns[c + 1] - kDColumns[c], kDRowHeight)});
    }
    for (int n = 0; n < 8; ++n)
        for (int c = 0; c < 2; ++c)
            f.cells.push_back({VersoField::E, 2 * n + c,
                               QRectF(kEColumns[c], kETop + n * kERow, kEColumns[c + 1] - kEColumns[c], kERow)});
    f.cells.push_back({VersoField::NumTrainH, -1, QRectF(kHLeft, kHLinesTop, kHMiddle - kHLeft, kHBottom - kHLinesTop)});
    f.cells.push_back({VersoField::ObsMec, -1, QRectF(kHMiddle, kHLinesTop, kRight - kHMiddle, kHBottom - kHLinesTop)});
    f.cells.push_back({VersoField::ObsMecUP, 0, QRectF(240, 0, kRight - 240, 4.5)});
    for (int n = 0; n < 5; ++n)
        for (int c = 0; c < 6; ++c)
            f.cells.push_back({VersoField::L, 6 * n + c,
                               QRectF(kLColumns[c], kLRowsTop + n * kLRow, kLColumns[c + 1] - kLColumns[c], kLRow)});
    for (int n = 0; n < 2; ++n)
        for (int c = 0; c < 4; ++c)
            f.cells.push_back({VersoField::I, 4 * n + c,
                               QRectF(kIColumns[c], kIRowsTop + n * kIRow, kIColumns[c + 1] - kIColumns[c], kIRow)});
    f.cells.push_back({VersoField::J, 0, QRectF(150, kJCellTop, kRight - 150, kJBottom - kJCellTop)});
    f.rules.push_back(QLineF(150, kJCellTop, 150, kJBottom));
    f.rules.push_back(QLineF(kHLeft, kJCellTop, kRight, kJCellTop));
    return f;
}

QImage drawPicture(const VersoPreviewSpec &spec)
{
    QImage img(spec.picturePx, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 248));
    QPainter p(&img);
    const double s = spec.pxPerMm;
    auto r = [s](const QRectF &mm) { return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s); };
    const VersoFormDescription &f = versoPaperForm();
    const QColor ink(40, 60, 120);
    p.setPen(QPen(ink, 1));
    for (const QLineF &l : f.rules)
        p.drawLine(QLineF(l.x1() * s, l.y1() * s, l.x2() * s, l.y2() * s));
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    for (const QRectF &fr : f.frames)
        p.drawRect(r(fr));
    p.setPen(ink);
    for (const PanelText &t : f.texts) {
        const QRectF area = r(t.rect);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(t.bold);
        font.setPixelSize(qMax(6, qRound(t.pointSize * 25.4 / 72 * s)));
        if (!(t.flags & Qt::TextWordWrap)) {
            const double w = QFontMetricsF(font).horizontalAdvance(t.text);
            if (w > area.width() && w > 0)
                font.setPixelSize(qMax(6, int(font.pixelSize() * area.width() / w)));
        }
        p.setFont(font);
        p.drawText(area, t.flags, t.text);
    }
    p.end();
    return img;
}

} // namespace

const VersoPreviewSpec &versoPreviewSpec(VersoPreviewKind kind)
{
    // The pictures are those of a 96 dpi screen (15 twips a pixel) and of a
    // 120 dpi one (12 twips a pixel); the window's millimetre follows its picture.
    static const VersoPreviewSpec standard{QSize(1025, 686), kTwipsPerMm / 15, &versoPreviewPlacement()};
    static const VersoPreviewSpec large{QSize(1248, 862), kTwipsPerMm / 12, &versoPreviewPlacementGp()};
    return kind == VersoPreviewKind::Standard ? standard : large;
}

const VersoFormDescription &versoPaperForm()
{
    static const VersoFormDescription f = makeForm();
    return f;
}

const VersoFormCell *versoFormCell(VersoField field, int index)
{
    const bool column = field == VersoField::NumTrainH || field == VersoField::ObsMec;
    for (const VersoFormCell &c : versoPaperForm().cells)
        if (c.field == field && (column || c.index == index))
            return &c;
    return nullptr;
}

const QImage &versoFormPicture(VersoPreviewKind kind)
{
    static std::once_flag once[2];
    static QImage pictures[2];
    const int k = kind == VersoPreviewKind::Standard ? 0 : 1;
    std::call_once(once[k], [&] { pictures[k] = drawPicture(versoPreviewSpec(kind)); });
    return pictures[k];
}

QList<PreviewText> versoPreviewDisplayList(VersoPreviewKind kind, const VersoTexts &verso,
                                           const QStringList &trainLinesH, const QStringList &obsLinesH,
                                           const PrintPositionTable &table)
{
    const VersoPreviewSpec &spec = versoPreviewSpec(kind);
    const QList<PlannedVersoText> plan = planVerso(verso, trainLinesH, obsLinesH, table, *spec.placement);
    QList<PreviewText> out;
    out.reserve(plan.size());
    for (const PlannedVersoText &t : plan)
        out.append(PreviewText{QPointF(t.x * spec.pxPerMm, t.y * spec.pxPerMm), t.text, t.field, t.index});
    return out;
}

QFont versoPreviewFont(VersoPreviewKind kind, const QFont &printerFont)
{
    QFont f = printerFont;
    const double pt = printerFont.pointSizeF() > 0 ? printerFont.pointSizeF() : 8;
    f.setPixelSize(qMax(1, qRound(pt * 25.4 / 72 * versoPreviewSpec(kind).pxPerMm)));
    return f;
}

void paintVersoPreview(QPainter &p, VersoPreviewKind kind, const QList<PreviewText> &texts, const QFont &font)
{
    p.drawImage(0, 0, versoFormPicture(kind));
    p.setFont(font);
    p.setPen(Qt::black);
    const double ascent = QFontMetricsF(font).ascent();
    for (const PreviewText &t : texts)
        p.drawText(QPointF(t.topLeft.x(), t.topLeft.y() + ascent), t.text);
}

} // namespace vopal
