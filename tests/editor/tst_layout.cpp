// The layouts' tables: click rectangles, placements, drawing points, for the
// standard, reduced and large-font layouts.
#include "core/boxmap.h"
#include "layouts/editorlayout.h"

#include <QtTest>

using namespace vopal;

namespace {

// Maps "reduced" and "large" to their layouts and every other name to the standard one, so a data
// row with a misspelled layout name would quietly test the standard layout instead of failing.
const EditorLayout &layoutNamed(const QString &name)
{
    if (name == u"reduced")
        return reducedLayout();
    if (name == u"large")
        return largeFontLayout();
    return standardLayout();
}

// Builds a QRect from the first hit rectangle listed for the box. QRect(QPoint, QPoint) keeps x2
// and y2 as right() and bottom(), so the rectangle spans x1 to x2 inclusive. A box with no
// rectangle gives a null QRect.
QRect rectOf(const EditorLayout &l, int box)
{
    for (const BoxHitRect &r : l.hitRects)
        if (r.box == box)
            return QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2));
    return QRect();
}

// Shared data function for the tests that run once per layout: each row only names the layout, and
// the test reads it back with QFETCH(QString, layout).
void addLayoutRows()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("standard") << "standard";
    QTest::newRow("reduced") << "reduced";
    QTest::newRow("large") << "large";
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void everyBoxHasOneRectangleInsideThePicture_data() { addLayoutRows(); }
    void everyBoxHasOneRectangleInsideThePicture()
    {
        QFETCH(QString, layout);
        const EditorLayout &L = layoutNamed(layout);
        // 272 rectangles: the 273 numbers from 0 to 272, less box 6. With the duplicate check
        // above and the final loop, each of those boxes has exactly one rectangle.
        QCOMPARE(int(L.hitRects.size()), 272);
        QSet<int> seen;
        for (const BoxHitRect &r : L.hitRects) {
            QVERIFY2(!seen.contains(r.box), qPrintable(QString::number(r.box)));
            seen.insert(r.box);
            // Strict comparisons reject empty and inverted rectangles.
            QVERIFY(r.x1 < r.x2 && r.y1 < r.y2);
            QVERIFY(r.x1 >= 0 && r.y1 >= 0);
            // The corners are in twips while pictureSize is in pixels, hence the product with
            // twipsPerPixel: 963 × 12 = 11556 twips across the large-font picture.
            QVERIFY2(r.x2 <= L.pictureSize.width() * L.twipsPerPixel
                         && r.y2 <= L.pictureSize.height() * L.twipsPerPixel,
                     qPrintable(QString::number(r.box)));
        }
        for (int b = 0; b <= 272; ++b)
            QCOMPARE(seen.contains(b), b != 6);
    }

    void hitOrderIsHeaderBlocksThenLines_data() { addLayoutRows(); }
    void hitOrderIsHeaderBlocksThenLines()
    {
        // Where rectangles overlap the later one wins: the order is part of the table.
        QFETCH(QString, layout);
        const auto &h = layoutNamed(layout).hitRects;
        QList<int> order;
        for (const BoxHitRect &r : h)
            order << r.box;
        // The first thirteen entries are boxes 0 to 13 without 6. From there on, the entry at
        // index i is box i + 1: the spans check this at indexes 13, 25 and 49, and the loop checks
        // it from 56 to 271. Indexes 19 to 24 and 28 to 48 are not pinned.
        QCOMPARE(order.mid(0, 13), (QList<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}));
        QCOMPARE(order.mid(13, 6), (QList<int>{14, 15, 16, 17, 18, 19}));
        QCOMPARE(order.mid(25, 3), (QList<int>{26, 27, 28}));
        QCOMPARE(order.mid(49, 7), (QList<int>{50, 51, 52, 53, 54, 55, 56}));
        for (int i = 56; i < 272; ++i)
            QCOMPARE(order[i], i + 1);
    }

    void onlyTheKnownRectanglesOverlap_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<int>>("pairs");   // first boxes of the overlapping pairs of line 1
        QTest::newRow("standard") << "standard" << QList<int>{};
        QTest::newRow("reduced") << "reduced" << QList<int>{59, 60, 60, 61};
        QTest::newRow("large") << "large" << QList<int>{70, 71, 70, 72};
    }
    void onlyTheKnownRectanglesOverlap()
    {
        QFETCH(QString, layout);
        QFETCH(QList<int>, pairs);
        const auto &h = layoutNamed(layout).hitRects;
        QSet<QPair<int, int>> expected;
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i + 1 < pairs.size(); i += 2)
                expected.insert({pairs[i] + 36 * k, pairs[i + 1] + 36 * k});
        QSet<QPair<int, int>> found;
        // Every unordered pair of the 272 rectangles is tested, 36856 pairs in all. Because i < j,
        // each found pair names the earlier-listed box first, which is why the expected pairs put
        // the lower box first.
        for (size_t i = 0; i < h.size(); ++i)
            for (size_t j = i + 1; j < h.size(); ++j) {
                // Strict comparisons on the raw twip corners: two rectangles that only share an
                // edge, where one's x2 equals the other's x1, do not count as overlapping.
                const bool overlap = h[i].x1 < h[j].x2 && h[j].x1 < h[i].x2 && h[i].y1 < h[j].y2 && h[j].y1 < h[i].y2;
                if (overlap)
                    found.insert({h[i].box, h[j].box});
            }
        // QSet equality fails both on an unexpected overlap and on an expected overlap that has
        // gone.
        QCOMPARE(found, expected);
    }

    void hitTest_data()
    {
        // x and y are in twips, and a box of -1 means that no box is hit.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("box");
        QTest::newRow("to station, line 1") << "standard" << 3000.0 << 2900.0 << 60;
        QTest::newRow("to station, line 4") << "standard" << 3000.0 << 6545.0 << 168;
        QTest::newRow("between two B2 rows") << "standard" << 3000.0 << 1560.0 << -1;
        // Boundary row: at y 2900, x 3000 hits box 60 while x 2990, named as its left edge, hits
        // nothing, since a point on an edge lies outside.
        QTest::newRow("on the left edge of box 60") << "standard" << 2990.0 << 2900.0 << -1;
        QTest::newRow("before any mouse-down") << "standard" << 0.0 << 0.0 << -1;
        QTest::newRow("generic opening point") << "standard" << 12000.0 << 3000.0 << 82;
        QTest::newRow("B2 row 3, engine") << "standard" << 10300.0 << 2250.0 << 48;
        QTest::newRow("Fac mark line 2") << "standard" << 700.0 << 2745.0 + 1215 + 50 << 93;
        QTest::newRow("km of line 6") << "standard" << 13300.0 << 2700.0 + 5 * 1215 << 272;

        // The later rectangle wins where two overlap; an edge lies outside.
        QTest::newRow("reduced: edge of 60 is 59") << "reduced" << 2160.0 << 2400.0 << 59;
        // Point 2500 lies in both 59 and 60, and hitTest answers 60, the one listed later.
        // Likewise 3300 goes to 61, while 3000 still goes to 60 because it is not inside 61.
        QTest::newRow("reduced: 59 and 60 give 60") << "reduced" << 2500.0 << 2400.0 << 60;
        QTest::newRow("reduced: 60 and 61 give 61") << "reduced" << 3300.0 << 2400.0 << 61;
        QTest::newRow("reduced: 61 starts after 3000") << "reduced" << 3000.0 << 2400.0 << 60;
        QTest::newRow("large: inside 71") << "large" << 2000.0 << 2900.0 << 71;
        // Box 70 overlaps both 71 and 72 in the large layout. A hit on 70 at x 2350 therefore
        // means that point lies in 70 but in neither of the later-listed 71 and 72.
        QTest::newRow("large: 70 between 71 and 72") << "large" << 2350.0 << 2900.0 << 70;
        QTest::newRow("large: 72") << "large" << 2600.0 << 2900.0 << 72;
        // Train number of line 6.
        QTest::newRow("reduced: train 6") << "reduced" << 481.0 << 7381.0 << 238;
        QTest::newRow("reduced: train 6, left edge") << "reduced" << 480.0 << 7400.0 << -1;
        QTest::newRow("reduced: train 6, top edge") << "reduced" << 800.0 << 7380.0 << -1;
        QTest::newRow("reduced: train 6, bottom") << "reduced" << 1289.0 << 7634.0 << 238;
        QTest::newRow("large: train 6") << "large" << 445.0 << 7544.0 << 238;
        QTest::newRow("large: train 6, bottom") << "large" << 1259.0 << 7782.0 << 238;
        QTest::newRow("large: train 6, below") << "large" << 800.0 << 7783.0 << -1;
        // Block B2, row 4 of the first group.
        QTest::newRow("reduced: task row 4") << "reduced" << 1846.0 << 1876.0 << 23;
        QTest::newRow("reduced: task row 4, bottom") << "reduced" << 2714.0 << 2099.0 << 23;
        QTest::newRow("reduced: task row 4, edge") << "reduced" << 1846.0 << 1875.0 << -1;
        // The point a generic opening clicks: the main engine of line 1.
        QTest::newRow("reduced: opening point") << "reduced" << 9600.0 << 2400.0 << 82;
        QTest::newRow("large: opening point") << "large" << 9600.0 << 2400.0 << 82;
        QTest::newRow("reduced: roster folder") << "reduced" << 100.0 << 500.0 << 0;
        QTest::newRow("large: mark 2 BS") << "large" << 11300.0 << 1800.0 << 56;
        QTest::newRow("large: km line 4") << "large" << 10300.0 << 2200.0 + 3 * 1055 << 200;
    }
    void hitTest()
    {
        QFETCH(QString, layout);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, box);
        QCOMPARE(layoutNamed(layout).hitTest(x, y), box);
    }

    void placements_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");   // -1: unchanged
        QTest::addColumn<int>("maxLength"); // -1: none
        // FieldKind goes into the table as int because the columns are declared int. placements()
        // casts the placement's kind to int the same way before comparing.
        const int T = int(FieldKind::Text), Lst = int(FieldKind::List);
        QTest::newRow("roster folder") << "standard" << 0 << Lst << 165 << 540 << 1600 << -1 << -1;
        QTest::newRow("name") << "standard" << 1 << T << 2800 << 225 << 3610 << 160 << 24;
        QTest::newRow("B1 place") << "standard" << 11 << Lst << 830 << 1755 << 850 << -1 << -1;
        QTest::newRow("B2 task row 3") << "standard" << 23 << Lst << 2450 << 2190 << 1220 << -1 << -1;
        QTest::newRow("B2 end time row 2") << "standard" << 34 << T << 8460 << 1890 << 740 << 310 << 4;
        QTest::newRow("B3 mark") << "standard" << 53 << T << 14780 << 1390 << 200 << -1 << 1;
        QTest::newRow("train number line 1") << "standard" << 58 << T << 1030 << 2780 << 1080 << 300 << 7;
        QTest::newRow("via sits higher") << "standard" << 61 << Lst << 3780 << 2775 << 850 << -1 << -1;
        QTest::newRow("to of first unit, line 3") << "standard" << 158 << T << 13030 << 5510 << 590 << 310 << 5;
        QTest::newRow("Fac mark line 6") << "standard" << 237 << T << 630 << 8775 << 200 << -1 << 1;
        QTest::newRow("km line 6") << "standard" << 272 << T << 12970 << 2560 + 5 * 1215 << 600 << -1 << 4;

        QTest::newRow("reduced roster folder") << "reduced" << 0 << Lst << 90 << 440 << 1300 << -1 << -1;
        QTest::newRow("reduced Fac line 1") << "reduced" << 57 << T << 105 << 2430 << 200 << -1 << 1;
        // The two reduced Fac rows are one placement line step apart: 3435 − 2430 = 1005.
        QTest::newRow("reduced Fac line 2") << "reduced" << 93 << T << 105 << 3435 << 200 << -1 << 1;
        QTest::newRow("reduced engine line 6") << "reduced" << 262 << Lst << 8190 << 7215 << 1550 << -1 << -1;
        QTest::newRow("reduced km line 6") << "reduced" << 272 << T << 10810 << 7195 << 500 << -1 << 4;
        QTest::newRow("reduced metro ticket") << "reduced" << 54 << T << 10350 << 1440 << 250 << -1 << 1;
        QTest::newRow("reduced B2 row 2, own height") << "reduced" << 19 << T << 3510 << 1260 << 620 << 180 << 4;
        QTest::newRow("reduced train number line 4") << "reduced" << 166 << T << 460 << 5355 << 820 << 300 << 7;

        QTest::newRow("large train number line 1") << "large" << 58 << T << 430 << 2260 << 840 << 270 << 7;
        QTest::newRow("large train number line 6") << "large" << 238 << T << 430 << 7540 << 840 << 270 << 7;
        QTest::newRow("large km line 6") << "large" << 272 << T << 10130 << 7368 << 500 << -1 << 4;
        QTest::newRow("large first unit line 2") << "large" << 120 << Lst << 8170 << 3556 << 1560 << -1 << -1;
        QTest::newRow("large Fac line 1") << "large" << 57 << T << 170 << 2320 << 150 << -1 << 1;
        QTest::newRow("large place of duty start") << "large" << 9 << Lst << 650 << 760 << 730 << -1 << -1;
        QTest::newRow("large roster folder over its box") << "large" << 0 << Lst << 36 << 396 << 1320 << -1 << -1;
        QTest::newRow("large shunting engine row 4") << "large" << 48 << Lst << 7560 << 1740 << 1330 << -1 << -1;
        QTest::newRow("large deepest: line 6 UM2 to") << "large" << 270 << T << 10430 << 8080 << 590 << 310 << 5;
    }
    void placements()
    {
        QFETCH(QString, layout);
        QFETCH(int, box);
        QFETCH(int, kind);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, maxLength);
        // placements is indexed by box number and holds no value for boxes without a field, so
        // has_value is checked before any dereference. An unset height or maxLength compares as
        // -1, matching the table's -1.
        const auto &p = layoutNamed(layout).placements[box];
        QVERIFY(p.has_value());
        QCOMPARE(int(p->kind), kind);
        QCOMPARE(p->left, left);
        QCOMPARE(p->top, top);
        QCOMPARE(p->width, width);
        QCOMPARE(p->height.value_or(-1), height);
        QCOMPARE(p->maxLength.value_or(-1), maxLength);
    }

    void placementsFollowTheBoxMap_data() { addLayoutRows(); }
    void placementsFollowTheBoxMap()
    {
        // Every layout places the same kind of field with the same maximum
        // length over a box, and leaves the height alone on the same boxes.
        QFETCH(QString, layout);
        const EditorLayout &L = layoutNamed(layout);
        const EditorLayout &S = standardLayout();
        for (int b = 0; b < kBoxCount; ++b) {
            const auto &p = L.placements[b];
            const FieldKind f = boxField(b);
            if (f == FieldKind::None) {
                QVERIFY2(!p, qPrintable(QString::number(b)));
                continue;
            }
            QVERIFY2(p.has_value(), qPrintable(QString::number(b)));
            // Only List keeps its kind: a Mark, like any kind other than List, is placed as a Text
            // field, and a Mark's field takes a single character.
            QCOMPARE(p->kind, f == FieldKind::List ? FieldKind::List : FieldKind::Text);
            if (f == FieldKind::Mark)
                QCOMPARE(p->maxLength.value_or(-1), 1);
            const auto &s = S.placements[b];
            // Compared with the standard layout's placement of the same box. Dereferencing s
            // relies on the standard layout having a placement wherever the box map names a field,
            // which this test's standard row checks.
            QVERIFY2(p->maxLength == s->maxLength, qPrintable(QString::number(b)));
            QVERIFY2(p->height.has_value() == s->height.has_value(), qPrintable(QString::number(b)));
            // An unset height counts as 0 here, so for those fields only the top is held inside
            // the surface.
            QVERIFY(p->top + p->height.value_or(0) <= L.surfaceSize().height());
        }
    }

    void startAndTabPlacementsAreTheTableEntries_data() { addLayoutRows(); }
    void startAndTabPlacementsAreTheTableEntries()
    {
        QFETCH(QString, layout);
        const EditorLayout &L = layoutNamed(layout);
        // List fields are matched on kind and position alone; height and maxLength are compared
        // only for text fields.
        auto same = [](const BoxPlacement &a, const BoxPlacement &b) {
            return a.kind == b.kind && a.left == b.left && a.top == b.top && a.width == b.width
                && (a.kind == FieldKind::List || (a.height == b.height && a.maxLength == b.maxLength));
        };
        // Starting, Tab on a normal box and Tab on an engine box reuse exactly the placements of
        // box 58, box 58 and box 82.
        QVERIFY(same(L.startPlacement, *L.placements[58]));
        QVERIFY(same(L.tabNormalPlacement, *L.placements[58]));
        QVERIFY(same(L.tabEnginePlacement, *L.placements[82]));
        const BoxPlacement &j = L.rosterJumpPlacement;
        // The roster jump field shares box 1's corner and its 24-character limit; its width is not
        // compared.
        QCOMPARE(j.maxLength, std::optional<int>(24));
        QCOMPARE(j.left, L.placements[1]->left);
        QCOMPARE(j.top, L.placements[1]->top);
        // The point clicked to reopen must hit box 82, the same box that the engine Tab placement
        // covers.
        QCOMPARE(L.hitTest(L.reopenClickPoint.x(), L.reopenClickPoint.y()), 82);
    }

    void drawingPointsLieInTheirDrawnBox_data() { addLayoutRows(); }
    void drawingPointsLieInTheirDrawnBox()
    {
        // A value's text line (its top-left point and the line below it) must
        // fall on its box; the marks' "x" starts a little above the small square.
        QFETCH(QString, layout);
        const EditorLayout &L = layoutNamed(layout);
        // Two pixels and thirteen pixels converted to twips: at 12 twips a pixel in the large
        // layout, that is 24 and 156 twips.
        const int margin = 2 * L.twipsPerPixel;
        const int lineHeight = 13 * L.twipsPerPixel;
        for (int b = 0; b <= 272; ++b) {
            const auto &pt = L.drawPoints[b];
            // Box 6 has no rectangle and never a point. Box 0 has a point only in the standard
            // layout.
            if (b == 6 || (b == 0 && L.kind != LayoutKind::Standard)) {
                QVERIFY(!pt);
                continue;
            }
            QVERIFY2(pt.has_value(), qPrintable(QString::number(b)));
            const QRect r = rectOf(L, b);
            // Across: the point may start up to margin to the left of the box, and must start
            // before its right edge, which is x2 as rectOf builds it.
            const bool across = pt->x >= r.left() - margin && pt->x < r.right();
            // Down: the text line [y, y + lineHeight) must begin above the bottom and reach below
            // top + margin. This lets a mark's "x" start above its square.
            const bool down = pt->y < r.bottom() && pt->y + lineHeight > r.top() + margin;
            QVERIFY2(across && down, qPrintable(QStringLiteral("box %1 at %2,%3").arg(b).arg(pt->x).arg(pt->y)));
        }
        // The km total lies on the picture, in no box.
        QCOMPARE(L.hitTest(L.kmTotalPoint.x + 30, L.kmTotalPoint.y + 30), -1);
    }

    void drawingPoints_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("reduced train number line 6") << "reduced" << 238 << 510 << 7405;
        QTest::newRow("reduced km line 6") << "reduced" << 272 << 10850 << 7235;
        QTest::newRow("reduced UM2 to line 6") << "reduced" << 270 << 10480 << 7865;
        QTest::newRow("reduced B2 end time, row 3") << "reduced" << 34 << 5960 << 1590;
        QTest::newRow("reduced B2 end time, row 2") << "reduced" << 19 << 3550 << 1290;
        QTest::newRow("large train number line 4") << "large" << 166 << 470 << 5465;
        QTest::newRow("large km line 6") << "large" << 272 << 10150 << 7405;
        QTest::newRow("large UM2 to line 6") << "large" << 270 << 10460 << 8105;
        QTest::newRow("large name") << "large" << 1 << 1950 << 90;
    }
    void drawingPoints()
    {
        QFETCH(QString, layout);
        QFETCH(int, box);
        QFETCH(int, x);
        QFETCH(int, y);
        const auto &pt = layoutNamed(layout).drawPoints[box];
        QVERIFY(pt.has_value());
        QCOMPARE(pt->x, x);
        QCOMPARE(pt->y, y);
    }

    void lineSteps()
    {
        QCOMPARE(standardLayout().lineStep, 1215);
        QCOMPARE(reducedLayout().lineStep, 1005);
        QCOMPARE(reducedLayout().placementLineStep, 1005);
        // The large-font placements step one twip more than its rectangles.
        QCOMPARE(largeFontLayout().lineStep, 1055);
        QCOMPARE(largeFontLayout().placementLineStep, 1056);
        QCOMPARE(largeFontLayout().twipsPerPixel, 12);
        // Picture sizes are in pixels: the large one is 963 × 12 = 11556 by 705 × 12 = 8460 twips.
        QCOMPARE(reducedLayout().pictureSize, QSize(770, 549));
        QCOMPARE(largeFontLayout().pictureSize, QSize(963, 705));
    }

    void controlsLieOnTheSurface_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QSize>("designedArea");   // twips, as the forms give it
        QTest::addColumn<QSize>("screen");         // pixels: the screen the layout is made for
        QTest::newRow("standard") << "standard" << QSize(15165, 9915) << QSize(1024, 768);
        QTest::newRow("reduced") << "reduced" << QSize(11520, 8250) << QSize(800, 600);
        QTest::newRow("large") << "large" << QSize(11580, 8430) << QSize(1024, 768);
    }
    void controlsLieOnTheSurface()
    {
        QFETCH(QString, layout);
        QFETCH(QSize, designedArea);
        QFETCH(QSize, screen);
        const EditorLayout &L = layoutNamed(layout);
        // The surface is the designed area and no more: the window adds its
        // menu bar and its frame, and must fit the screen of its layout (a
        // title bar, a narrow menu bar and borders take up to 50 pixels of
        // height and 10 of width; tst_windowfit measures the real ones).
        QCOMPARE(L.surfaceSize(), designedArea);
        // Converts the designed area to pixels and adds 10 and 50 pixels for frame and menu. The
        // large layout gives 11580 / 12 = 965 by 8430 / 12 = 702.5 pixels, so 975 ≤ 1024 and 752.5
        // ≤ 768.
        const QSizeF px(designedArea.width() / double(L.twipsPerPixel), designedArea.height() / double(L.twipsPerPixel));
        QVERIFY2(px.width() + 10 <= screen.width() && px.height() + 50 <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(px.width()).arg(px.height())));
        // QRect::contains with a rectangle argument needs that rectangle wholly inside the area,
        // which starts at 0, 0 and has the designed size.
        const QRect area(QPoint(0, 0), designedArea);
        for (const ButtonPlace &b : L.buttons)
            QVERIFY2(area.contains(b.rect), qPrintable(b.name));
        QVERIFY(area.contains(L.rosterBox));
        QVERIFY(area.contains(L.datePicker));
        QVERIFY(area.contains(L.mentionLabel));
        // Box 0 lies under the roster box.
        QVERIFY(L.rosterBox.intersects(rectOf(L, 0)));
    }

    // A control over a box, or just beside it, takes the clicks meant for the
    // box: a quit button under a mark ends the program where the driver
    // ticks, and a click a pixel or two off the mark lands on it. Every
    // control keeps 5 pixels of the layout clear around each box, its click
    // rectangle and what the picture draws of it. Only the roster box stands
    // over a box: it shows box 0.
    void noControlComesNearABox_data() { addLayoutRows(); }
    void noControlComesNearABox()
    {
        QFETCH(QString, layout);
        const EditorLayout &L = layoutNamed(layout);
        QList<QPair<QString, QRect>> controls;
        for (const ButtonPlace &b : L.buttons)
            controls.append({b.name, b.rect});
        controls.append({QStringLiteral("DTPicker1"), L.datePicker});
        controls.append({QStringLiteral("Labelbis"), L.mentionLabel});
        controls.append({QStringLiteral("cmbRlt"), L.rosterBox});
        // A control covers the twips [left, left + width); a box is the
        // inside of its click rectangle, or what the picture draws of it.
        // The gap is the room left between them on the side where they part.
        const int clear = 5 * L.twipsPerPixel;
        // The clearance is five pixels in twips, 60 in the large layout. Each term is the
        // separation on one side and is positive when the control lies wholly to that side. The
        // largest term is the side where they part; it is zero or negative when the two overlap on
        // both axes. For example, a box whose right() is 1000 and a control at left 1060 give 60,
        // just clear at 12 twips a pixel.
        const auto gap = [](const QRect &c, const QRect &box) {
            return qMax(qMax(c.left() - box.right(), box.left() - (c.left() + c.width())),
                        qMax(c.top() - box.bottom(), box.top() - (c.top() + c.height())));
        };
        QStringList faults;
        for (const BoxHitRect &h : L.hitRects) {
            const QRect hit(QPoint(h.x1, h.y1), QPoint(h.x2, h.y2));
            const QRect drawn = L.drawnBox(h);
            for (const auto &[name, rect] : controls) {
                // The roster box is allowed over box 0, and over no other box.
                if (name == u"cmbRlt" && h.box == 0)
                    continue;
                // The nearer of the click rectangle and the drawn box decides, so a control must
                // keep clear of both.
                const int g = qMin(gap(rect, hit), gap(rect, drawn));
                if (g < clear)
                    faults << QStringLiteral("%1 %2 px from box %3").arg(name).arg(g / double(L.twipsPerPixel)).arg(h.box);
            }
        }
        // Every fault is logged before the single verification, so one run lists all of them.
        for (const QString &f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void previewPlacement_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("scaleSwitchOn");
        QTest::addColumn<int>("storedWidth");
        QTest::addColumn<QRect>("container");
        QTest::addColumn<QSize>("child");
        QTest::addColumn<bool>("atOrigin");
        // An 800 x 600 screen: 12000 x 9000 twips.
        QTest::newRow("reduced, 800-pixel screen") << "reduced" << false << 800 << QRect(0, 0, 11400, 8400)
                                                   << QSize(15100, 10900) << true;
        QTest::newRow("reduced on request") << "reduced" << true << 800 << QRect(0, 0, 11800, 8600)
                                            << QSize(11800, 8350) << false;
        QTest::newRow("large fonts") << "large" << false << 1280 << QRect(0, 0, 12000, 8600) << QSize(14900, 10560)
                                     << true;
        QTest::newRow("standard, wide screen") << "standard" << true << 1280 << QRect(0, 0, 10500, 8100)
                                               << QSize(11800, 8350) << false;
        QTest::newRow("standard, 1024") << "standard" << true << 1024 << QRect(0, 0, 11800, 8600)
                                        << QSize(11800, 8350) << false;
    }
    void previewPlacement()
    {
        QFETCH(QString, layout);
        QFETCH(bool, scaleSwitchOn);
        QFETCH(int, storedWidth);
        QFETCH(QRect, container);
        QFETCH(QSize, child);
        QFETCH(bool, atOrigin);
        const EditorLayout &L = layoutNamed(layout);
        // The screen passed is the same 12000 by 9000 twips in every row, 800 by 600 pixels at 15
        // twips a pixel. Only the layout, the switch and the stored width vary.
        const PreviewPlacement p = rectoPreviewPlacement(L, QSize(12000, 9000), scaleSwitchOn, storedWidth);
        QCOMPARE(p.container, container);
        QCOMPARE(p.child, child);
        QCOMPARE(p.childAtOrigin, atOrigin);
        // Only the large layout uses the other preview window and gets five buttons; the third and
        // fifth are checked by caption and position.
        QCOMPARE(p.window, QString(layout == u"large" ? "frmafficheGp" : "frmAffiche"));
        QCOMPARE(int(p.buttons.size()), layout == u"large" ? 5 : 0);
        if (layout == u"large") {
            QCOMPARE(p.buttons[2].caption, QStringLiteral("Choix Police"));
            QCOMPARE(p.buttons[2].top, 108.5);
            QCOMPARE(p.buttons[4].caption, QStringLiteral("Retour Editeur"));
            QCOMPARE(p.buttons[4].left, 243.0);
        }
    }
};

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
