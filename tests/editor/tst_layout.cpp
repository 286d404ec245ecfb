// The standard layout's tables: click rectangles, placements, drawing points.
#include "core/boxmap.h"
#include "layouts/editorlayout.h"

#include <QtTest>

using namespace vopal;

class TestLayout : public QObject {
    Q_OBJECT
    const EditorLayout &L = standardLayout();

    QRect rectOf(int box)
    {
        for (const BoxHitRect &r : L.hitRects)
            if (r.box == box)
                return QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2));
        return QRect();
    }

private slots:
    void everyBoxHasOneRectangleInsideThePicture()
    {
        QCOMPARE(int(L.hitRects.size()), 272);
        QSet<int> seen;
        for (const BoxHitRect &r : L.hitRects) {
            QVERIFY2(!seen.contains(r.box), qPrintable(QString::number(r.box)));
            seen.insert(r.box);
            QVERIFY(r.x1 < r.x2 && r.y1 < r.y2);
            QVERIFY(r.x1 >= 0 && r.y1 >= 0);
            QVERIFY2(r.x2 <= L.pictureSize.width() * L.twipsPerPixel
                         && r.y2 <= L.pictureSize.height() * L.twipsPerPixel,
                     qPrintable(QString::number(r.box)));
        }
        for (int b = 0; b <= 272; ++b)
            QCOMPARE(seen.contains(b), b != 6);
    }

    void rectanglesDoNotOverlap()
    {
        const auto &h = L.hitRects;
        for (size_t i = 0; i < h.size(); ++i)
            for (size_t j = i + 1; j < h.size(); ++j) {
                const bool overlap = h[i].x1 < h[j].x2 && h[j].x1 < h[i].x2 && h[i].y1 < h[j].y2 && h[j].y1 < h[i].y2;
                QVERIFY2(!overlap, qPrintable(QStringLiteral("%1 and %2").arg(h[i].box).arg(h[j].box)));
            }
    }

    void hitTest_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("box");
        QTest::newRow("to station, line 1") << 3000.0 << 2900.0 << 60;
        QTest::newRow("to station, line 4") << 3000.0 << 6545.0 << 168;
        QTest::newRow("between two B2 rows") << 3000.0 << 1560.0 << -1;
        QTest::newRow("on the left edge of box 60") << 2990.0 << 2900.0 << -1;
        QTest::newRow("before any mouse-down") << 0.0 << 0.0 << -1;
        QTest::newRow("generic opening point") << 12000.0 << 3000.0 << 82;
        QTest::newRow("B2 row 3, engine") << 10300.0 << 2250.0 << 48;
        QTest::newRow("Fac mark line 2") << 700.0 << 2745.0 + 1215 + 50 << 93;
        QTest::newRow("km of line 6") << 13300.0 << 2700.0 + 5 * 1215 << 272;
    }
    void hitTest()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, box);
        QCOMPARE(L.hitTest(x, y), box);
    }

    void placements_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");   // -1: unchanged
        QTest::addColumn<int>("maxLength"); // -1: none
        const int T = int(FieldKind::Text), Lst = int(FieldKind::List);
        QTest::newRow("roster folder") << 0 << Lst << 165 << 540 << 1600 << -1 << -1;
        QTest::newRow("name") << 1 << T << 2800 << 225 << 3610 << 160 << 24;
        QTest::newRow("B1 place") << 11 << Lst << 830 << 1755 << 850 << -1 << -1;
        QTest::newRow("B2 task row 3") << 23 << Lst << 2450 << 2190 << 1220 << -1 << -1;
        QTest::newRow("B2 end time row 2") << 34 << T << 8460 << 1890 << 740 << 310 << 4;
        QTest::newRow("B3 mark") << 53 << T << 14780 << 1390 << 200 << -1 << 1;
        QTest::newRow("train number line 1") << 58 << T << 1030 << 2780 << 1080 << 300 << 7;
        QTest::newRow("via sits higher") << 61 << Lst << 3780 << 2775 << 850 << -1 << -1;
        QTest::newRow("to of first unit, line 3") << 158 << T << 13030 << 5510 << 590 << 310 << 5;
        QTest::newRow("Fac mark line 6") << 237 << T << 630 << 8775 << 200 << -1 << 1;
        QTest::newRow("km line 6") << 272 << T << 12970 << 2560 + 5 * 1215 << 600 << -1 << 4;
    }
    void placements()
    {
        QFETCH(int, box);
        QFETCH(int, kind);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, maxLength);
        const auto &p = L.placements[box];
        QVERIFY(p.has_value());
        QCOMPARE(int(p->kind), kind);
        QCOMPARE(p->left, left);
        QCOMPARE(p->top, top);
        QCOMPARE(p->width, width);
        QCOMPARE(p->height.value_or(-1), height);
        QCOMPARE(p->maxLength.value_or(-1), maxLength);
    }

    void placementsFollowTheBoxMap()
    {
        for (int b = 0; b < kBoxCount; ++b) {
            const auto &p = L.placements[b];
            const FieldKind f = boxField(b);
            if (f == FieldKind::None) {
                QVERIFY2(!p, qPrintable(QString::number(b)));
                continue;
            }
            QVERIFY2(p.has_value(), qPrintable(QString::number(b)));
            QCOMPARE(p->kind, f == FieldKind::List ? FieldKind::List : FieldKind::Text);
            if (f == FieldKind::Mark)
                QCOMPARE(p->maxLength.value_or(-1), 1);
        }
    }

    void drawingPointsLieInTheirDrawnBox()
    {
        // A value's text line (its top-left point and the line below it) must
        // fall on its box; the marks' "x" starts a little above the small square.
        const int margin = 2 * L.twipsPerPixel;
        const int lineHeight = 13 * L.twipsPerPixel;
        for (int b = 0; b <= 272; ++b) {
            const auto &pt = L.drawPoints[b];
            if (b == 6) {
                QVERIFY(!pt);
                continue;
            }
            QVERIFY2(pt.has_value(), qPrintable(QString::number(b)));
            const QRect r = rectOf(b);
            const bool across = pt->x >= r.left() - margin && pt->x < r.right();
            const bool down = pt->y < r.bottom() && pt->y + lineHeight > r.top() + margin;
            QVERIFY2(across && down, qPrintable(QStringLiteral("box %1 at %2,%3").arg(b).arg(pt->x).arg(pt->y)));
        }
    }
};

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
