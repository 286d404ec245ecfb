#include "layoutbuild.h"

#include <Qt>
#include <cmath>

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
    auto labelAbove = [&](int box, int height = 195, int extra = 0) {
        const QRect r = rectOf(box);
        add(formLabel(box), QRect(r.left() - tw(extra), r.top() - tw(height) - tw(10), r.width() + 2 * tw(extra), tw(height)),
            above);
    };
    // A word left of its box keeps clear of the boxes on its left and of the
    // picture's edge; where no room is left it goes above the box.
    const int pictureWidth = l.pictureSize.width() * l.twipsPerPixel;
    auto labelLeft = [&](int box, int width) {
        const QRect r = rectOf(box);
        QRect band(r.left() - tw(width) - tw(30), r.top() - tw(30), tw(width), r.height() + tw(60));
        int from = qMax(0, band.left());
        for (const BoxHitRect &o : l.hitRects) {
            const bool sameBand = o.y1 < r.bottom() && r.top() < o.y2;
            if (o.box != box && sameBand && o.x2 <= r.left() && o.x2 + tw(30) > from)
                from = o.x2 + tw(30);
        }
        band.setLeft(from);
        if (band.width() >= tw(width) / 2) {
            add(formLabel(box), band, left);
            return;
        }
        const int wide = tw(width);
        const int x = qBound(0, r.center().x() - wide / 2, pictureWidth - wide);
        add(formLabel(box), QRect(x, r.top() - tw(190) - tw(10), wide, tw(190)), above);
    };

    // Titles of the blocks.
    auto title = [&](const QString &t, QPoint p) {
        add(t, QRect(p, QSize(tw(400), tw(220))), Qt::AlignLeft | Qt::AlignTop, true, d.titlePx);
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
        {
            const QRect r85 = rectOf(85 + base), r86 = rectOf(86 + base);
            add(QStringLiteral("de"), QRect(r85.left(), r85.top() - tw(220), r85.width(), tw(200)), above);
            add(QStringLiteral("à"), QRect(r86.left(), r86.top() - tw(220), r86.width(), tw(200)), above);
        }
        {
            const QRect r = rectOf(91 + base);
            add(formLabel(91 + base), QRect(r.left() - tw(100), r.top() - tw(220), r.width() + tw(200), tw(200)), above);
        }
        labelLeft(92 + base, 300);
        l.blockFrames.push_back(d.firstLineFrame.translated(0, l.lineStep * k));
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

} // namespace vopal::layoutbuild
