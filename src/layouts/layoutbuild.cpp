#include "layoutbuild.h"

#include <Qt>
#include <cmath>
#include <vector>

namespace vopal::layoutbuild {

BoxPlacement toPlacement(const Place &p, int dy)
{
    BoxPlacement b;
    b.kind = p.kind;
    b.left = p.left;
    b.top = p.top + dy;
    b.width = p.width;
    if (p.height >= 0)
        b.height = p.height;
    if (p.maxLen >= 0)
        b.maxLength = p.maxLen;
    return b;
}

namespace {
void pushRect(EditorLayout &l, const Rect4 &r, int dbox, int dy)
{
    l.hitRects.push_back({r.box + dbox, r.x1, r.x2, r.y1 + dy, r.y2 + dy});
}
} // namespace

void addHitTable(EditorLayout &l, std::span<const Rect4> singles, std::span<const Rect4> b2FirstRow,
                 std::span<const Rect4> b3, std::span<const Rect4> firstLine)
{
    for (const Rect4 &r : singles)
        pushRect(l, r, 0, 0);
    // Block B2: groups of three columns, each row by row.
    for (size_t g = 0; g < b2FirstRow.size(); g += 3)
        for (int row = 0; row < 4; ++row)
            for (size_t c = g; c < g + 3 && c < b2FirstRow.size(); ++c)
                pushRect(l, b2FirstRow[c], 3 * row, l.rowStep * row);
    for (const Rect4 &r : b3)
        pushRect(l, r, 0, 0);
    for (int k = 0; k < 6; ++k)
        for (const Rect4 &r : firstLine)
            pushRect(l, r, 36 * k, l.lineStep * k);
}

void addPlacements(EditorLayout &l, std::span<const Place> rows, int dy)
{
    for (const Place &p : rows)
        l.placements[size_t(p.box)] = toPlacement(p, dy);
}

void addLinePlacements(EditorLayout &l, std::span<const Place> firstLine)
{
    for (int k = 0; k < 6; ++k)
        for (const Place &p : firstLine)
            l.placements[size_t(p.box + 36 * k)] = toPlacement(p, l.placementLineStep * k);
}

void addDrawPoints(EditorLayout &l, std::span<const Point3> rows, int dy)
{
    for (const Point3 &p : rows)
        l.drawPoints[size_t(p.box)] = DrawPoint{p.x, p.y + dy};
}

void addLineDrawPoints(EditorLayout &l, std::span<const Point3> firstLine)
{
    for (int k = 0; k < 6; ++k)
        for (const Point3 &p : firstLine)
            l.drawPoints[size_t(p.box + 36 * k)] = DrawPoint{p.x, p.y + l.lineStep * k};
}

// The printed words of the paper form, placed around the click rectangles.
void addFormTexts(EditorLayout &l, const FormDesign &d)
{
    const double s = d.scale;
    auto tw = [s](double twips) { return int(std::lround(twips * s)); };
    auto rectOf = [&](int box) -> QRect {
        for (const BoxHitRect &r : l.hitRects)
            if (r.box == box)
                return QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2));
        return QRect();
    };
    auto add = [&](const QString &text, const QRect &r, int flags, bool bold = false, int px = 0) {
        l.formTexts.push_back({text, r, flags, bold, px > 0 ? px : d.labelPx});
    };
    const int above = Qt::AlignHCenter | Qt::AlignBottom;
    const int left = Qt::AlignRight | Qt::AlignVCenter;
    const int pictureWidth = l.pictureSize.width() * l.twipsPerPixel;
    // The part of each box that the picture shows: the boxes are drawn in
    // the order of the click rectangles, a later one covering what it
    // overlaps of an earlier one in its row.
    auto sameRow = [](const QRect &a, const QRect &b) {
        const int overlap = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
        return overlap * 2 >= qMin(a.height(), b.height());
    };
    // The outline of each train line; where the lines share their rules, a
    // line begins on the rule that ends the line above.
    auto lineFrame = [&](int k) {
        if (!d.linesShareRules || k == 0)
            return d.firstLineFrame.translated(0, l.lineStep * k);
        const int top = d.firstLineFrame.bottom() + l.lineStep * (k - 1);
        return QRect(d.firstLineFrame.left(), top, d.firstLineFrame.width(), l.lineStep);
    };
    std::vector<QRect> blocks = {d.frameA, d.frameB1, d.frameB2, d.frameB3, d.frameB4};
    for (int k = 0; k < 6; ++k)
        blocks.push_back(lineFrame(k));
    auto blockOf = [&](const QRect &r) -> QRect {
        for (const QRect &f : blocks)
            if (f.contains(r.center()))
                return f;
        return QRect();
    };
    std::vector<QRect> shown;
    shown.reserve(l.hitRects.size());
    for (size_t i = 0; i < l.hitRects.size(); ++i) {
        QRect r = l.drawnBox(l.hitRects[i]);
        for (size_t j = i + 1; j < l.hitRects.size(); ++j) {
            const QRect o = l.drawnBox(l.hitRects[j]);
            if (!o.intersects(r) || !sameRow(o, r))
                continue;
            if (o.left() > r.left())
                r.setRight(qMin(r.right(), o.left() - 1));
            else if (o.right() < r.right())
                r.setLeft(qMax(r.left(), o.right() + 1));
        }
        shown.push_back(r);
    }
    auto shownOf = [&](int box) -> QRect {
        for (size_t i = 0; i < l.hitRects.size(); ++i)
            if (l.hitRects[i].box == box)
                return shown[i];
        return QRect();
    };
    // A word above its box, centred on what shows of the box. Where a box
    // above comes into its band, it takes the widest part of the box's width
    // left free, or, with too little left, the room below that box. Beside
    // it, it stops before the next boxes; `reach` is how far past the box's
    // edges it may go (the picture draws the words of two neighbours small
    // enough not to meet).
    auto wordAbove = [&](const QString &text, int box, int height, int reach) {
        const QRect r = shownOf(box);
        const int bottom = r.top() - tw(10);
        int top = bottom - tw(height);
        // Never over the rule that begins the block.
        if (const QRect f = blockOf(r); !f.isNull())
            top = qMax(top, f.top() + tw(10));
        int from = r.left(), to = r.right();
        for (const QRect &o : shown) {
            if (o == r || o.bottom() >= r.top() || o.bottom() < top || o.right() < from || o.left() > to)
                continue;
            const int leftFree = o.left() - from, rightFree = to - o.right();
            if (qMax(leftFree, rightFree) * 3 >= r.width()) {
                if (leftFree >= rightFree)
                    to = o.left() - tw(15);
                else
                    from = o.right() + tw(15);
            } else {
                top = o.bottom() + tw(5);
            }
        }
        const int centre = (from + to) / 2;
        int half = (to - from) / 2 + (from == r.left() && to == r.right() ? qMax(tw(reach), tw(150)) : 0);
        for (const QRect &o : shown) {
            if (o == r || (!sameRow(o, r) && !(o.top() <= bottom && top <= o.bottom())))
                continue;
            if (o.right() < centre)
                half = qMin(half, centre - o.right() - tw(15));
            else if (o.left() > centre)
                half = qMin(half, o.left() - tw(15) - centre);
        }
        half = qMin(half, qMin(centre, pictureWidth - centre));
        // A word that would run over the side of its block moves inside it,
        // as far as the boxes beside it leave room.
        int left = centre - half, right = centre + half;
        for (const QRect &f : blocks) {
            if (!f.contains(r.center()))
                continue;
            const int inLeft = f.left() + tw(30), inRight = f.right() - tw(30);
            if (left < inLeft) {
                right = qMin(right + inLeft - left, inRight);
                left = inLeft;
            } else if (right > inRight) {
                left = qMax(left - (right - inRight), inLeft);
                right = inRight;
            }
            for (const QRect &o : shown) {
                if (o == r || (!sameRow(o, r) && !(o.top() <= bottom && top <= o.bottom())))
                    continue;
                if (o.left() > centre)
                    right = qMin(right, o.left() - tw(15));
                else if (o.right() < centre)
                    left = qMax(left, o.right() + tw(15));
            }
        }
        // Too little room left for the word: none is drawn.
        if (bottom - top < tw(height) / 2)
            return false;
        add(text, QRect(left, top, right - left, bottom - top), above);
        return true;
    };
    auto labelAbove = [&](int box, int height = 195, int reach = 0) {
        return wordAbove(formLabel(box), box, height, reach);
    };
    // A word left of its box keeps clear of the boxes on its left and of the
    // picture's edge; where no room is left it goes above the box.
    auto labelLeft = [&](int box, int width) {
        const QRect r = shownOf(box);
        QRect band(r.left() - tw(width) - tw(30), r.top() - tw(30), tw(width), r.height() + tw(60));
        int from = qMax(0, band.left());
        if (const QRect f = blockOf(r); !f.isNull())
            from = qMax(from, f.left() + tw(30));
        for (const QRect &o : shown) {
            const bool sameBand = o.top() < band.bottom() && band.top() < o.bottom();
            if (o != r && sameBand && o.right() <= r.left() && o.right() + tw(30) > from)
                from = o.right() + tw(30);
        }
        band.setLeft(from);
        if (band.width() >= tw(width) / 2) {
            add(formLabel(box), band, left);
            return;
        }
        labelAbove(box, 190, qMax(0, int((width - r.width() / s) / 2)));
    };

    // Titles of the blocks.
    auto title = [&](const QString &t, QPoint p) {
        add(t, QRect(p, QSize(tw(400), tw(220))), Qt::AlignLeft | Qt::AlignTop, true, d.titlePx);
        l.formTexts.back().breaksOutline = true;
    };
    title(QStringLiteral("A"), d.titleA);
    title(QStringLiteral("B1"), d.titleB1);
    title(QStringLiteral("B2"), d.titleB2);
    title(QStringLiteral("B3"), d.titleB3);
    title(QStringLiteral("B4"), d.titleB4);
    title(QStringLiteral("C"), d.titleC);

    // Block A, the roster folder above its box, the date above the picker.
    {
        const QRect rb = l.rosterBox;
        add(formLabel(0), QRect(rb.left() - tw(105), rb.top() - tw(210), rb.width() + tw(200), tw(200)), above);
    }
    labelLeft(1, 900);
    labelLeft(2, 900);
    for (int b : {3, 4, 5, 7, 8})
        labelAbove(b, 195, 120);
    add(formLabel(6), QRect(l.datePicker.left(), l.datePicker.top() - tw(175), l.datePicker.width(), tw(195)), above);

    // Block B1: the words between the frame and the boxes.
    for (int b : {9, 10, 11, 12}) {
        const QRect r = rectOf(b);
        const int x = d.frameB1.left() + tw(15);
        add(formLabel(b), QRect(x, r.top() - tw(30), r.left() - tw(30) - x, r.height() + tw(60)), left);
    }
    labelAbove(13, 195, 250);

    // Block B2: the column heads above the first row.
    for (int b : {14, 15, 16, 26, 27, 28, 38, 39, 40})
        labelAbove(b, 195, 0);

    // Blocks B3 and B4.
    labelLeft(50, 560);
    add(QStringLiteral("Instructeur :"), d.instructeur, left);
    add(QStringLiteral("CRLEL"), d.crlel, left);
    labelLeft(52, 600);
    add(QStringLiteral("Panier Non utilisé"), d.panier, left | Qt::TextWordWrap, false, d.smallPx);
    labelLeft(54, 900);
    labelLeft(55, 850);
    labelLeft(56, 450);
    add(QStringLiteral("KM"), d.km, left, true);

    // Block C: the words of every train line.
    for (int k = 0; k < 6; ++k) {
        const int base = 36 * k;
        labelLeft(57 + base, 380);
        for (int o = 1; o <= 21; ++o)
            labelAbove(57 + o + base, 190, 0);
        labelLeft(79 + base, 850);
        labelLeft(80 + base, 850);
        labelAbove(81 + base, 180, 60);
        labelAbove(82 + base, 180, 0);
        wordAbove(QStringLiteral("de"), 85 + base, 210, 0);
        wordAbove(QStringLiteral("à"), 86 + base, 210, 0);
        // The observation mark's word goes beside it where it has no room above.
        if (!labelAbove(91 + base, 210, 100))
            labelLeft(91 + base, 300);
        labelLeft(92 + base, 300);
        l.blockFrames.push_back(lineFrame(k));
    }

    // Outlines of the blocks.
    for (const QRect &f : {d.frameA, d.frameB1, d.frameB2, d.frameB3, d.frameB4})
        l.blockFrames.push_back(f);
}

void addButtons(EditorLayout &l, std::span<const Button> buttons)
{
    for (const Button &b : buttons) {
        ButtonPlace p;
        p.name = QString::fromLatin1(b.name);
        p.caption = QString::fromUtf16(b.caption);
        p.rect = QRect(b.left, b.top, b.width, b.height);
        if (b.colour)
            p.colour = bgrColour(b.colour);
        if (b.serif) {
            p.fontFamily = QStringLiteral("MS Serif");
            p.fontPoints = 6.75;
        }
        l.buttons.push_back(p);
    }
}

void setCompactMenus(EditorLayout &l, std::initializer_list<MenuText> ownTexts)
{
    l.menuTexts = {
        {Command::F_chier, QStringLiteral("F_ichier"), QString()},
        {Command::G_estionFchiers, QStringLiteral("G_estionFichiers"), QString()},
        {Command::Charger, QString(), QStringLiteral("Ouvrir")},
        {Command::ModCar, QString(), QStringLiteral("Cartouche A")},
        {Command::Regla, QString(), QStringLiteral("Réglages")},
        {Command::Gestion_Dossiers, QStringLiteral("G_estionDossiers"), QString()},
        {Command::F_OuvrirGene, QStringLiteral("F_OuvirGéNé"), QStringLiteral("Ouvrir fichier générique")},
        {Command::F_OuvrirArchive, QString(), QStringLiteral("Ouvrir fichier archive")},
        {Command::F_SauverGenerique, QString(), QStringLiteral("Sauver fichier générique")},
        {Command::F_SauverArchive, QString(), QStringLiteral("Sauver fichier archive")},
        {Command::F_EditeurVerso, QString(), QStringLiteral("Editeur verso")},
        {Command::F_Quitter, QString(), QStringLiteral("Quitter ")},
    };
    l.menuTexts.insert(l.menuTexts.end(), ownTexts.begin(), ownTexts.end());
    l.menuOrder = {
        {Command::SaveArchi, Command::SaveJourge},
        {Command::Help, Command::V_erso},
    };
    l.narrowMenuBar = true;
}

} // namespace vopal::layoutbuild
