// The surface renderer: what it draws where, and what it writes back.
#include "core/boxmap.h"
#include "editor/surface.h"
#include "layouts/editorlayout.h"
#include "support/widestvalues.h"

#include <QProcess>
#include <QPainterPath>
#include <QtTest>

using namespace vopal;
using vopal::test::widestValue;

namespace {
// Run as a child: start drawing every form picture in the background and leave at once,
// as a start-up that ends before the editor has painted does.
int leaveWhileDrawing(int argc, char **argv)
{
    // The application object is built first because the form pictures measure text with the font
    // system it sets up, and it is destroyed on return while those drawings may still be running.
    QApplication app(argc, argv);
    for (LayoutKind k : {LayoutKind::Standard, LayoutKind::Reduced, LayoutKind::LargeFonts})
        prepareFormPicture(editorLayout(k));
    // Returning zero at once is the whole point: the parent test checks that the child still ends
    // normally with exit code 0.
    return 0;
}

// A linear scan that returns the first click rectangle for the box, or nullptr when the layout
// gives that box none; callers must check the result before using it.
const BoxHitRect *hitRectOf(const EditorLayout &l, int box)
{
    for (const BoxHitRect &r : l.hitRects)
        if (r.box == box)
            return &r;
    return nullptr;
}

} // namespace

// Tests of the pure surface functions (normalisation, display list, km total, form picture), plus
// one child-process test run from main. Most cases use the standard layout held in L.
class TestSurface : public QObject {
    Q_OBJECT
    const EditorLayout &L = standardLayout();

private slots:
    void displayListOfAFilledDay_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("roster folder") << 0 << 190 << 600;
        QTest::newRow("name") << 1 << 2850 << 280;
        QTest::newRow("day number") << 8 << 13530 << 530;
        QTest::newRow("end of duty time") << 12 << 990 << 2220;
        QTest::newRow("non-conformity") << 13 << 1895 << 2010;
        QTest::newRow("B2 task row 3") << 23 << 2490 << 2230;
        QTest::newRow("B2 shunting place row 1") << 41 << 9440 << 1630;
        QTest::newRow("B2 EMT row 3") << 49 << 11560 << 2230;
        QTest::newRow("2 BS") << 56 << 14840 << 2060;
        QTest::newRow("Fac line 1") << 57 << 700 << 2730;
        QTest::newRow("train number line 2") << 94 << 1070 << 2840 + 1215;
        QTest::newRow("km line 3") << 164 << 13030 << 2620 + 2 * 1215;
        QTest::newRow("second unit to, line 6") << 270 << 13050 << 3430 + 5 * 1215;
    }
    void displayListOfAFilledDay()
    {
        QFETCH(int, box);
        QFETCH(int, x);
        QFETCH(int, y);
        BoxValues v;
        // Every box from 0 to 272 gets a value, marks an "x" and the others "A", so that the
        // display list holds every box the layout draws.
        for (int b = 0; b <= 272; ++b)
            v[b] = isMarkBox(b) ? QStringLiteral("x") : QStringLiteral("A");
        normaliseBoxes(v, L);
        const auto list = displayList(v, L);
        // Boxes 0 to 272 are 273 values; the date slot is left out and the total is added, so the
        // count stays at 273.
        QCOMPARE(int(list.size()), 272 + 1); // every box but the date slot, and the total
        const auto it = std::find_if(list.begin(), list.end(), [&](const DrawnText &t) { return t.box == box; });
        QVERIFY(it != list.end());
        QCOMPARE(it->x, x);
        QCOMPARE(it->y, y);
        QVERIFY(!it->bold);
        // The total (box 326) always comes last in the list and is the only entry checked to be
        // bold.
        QCOMPARE(list.back().box, 326);
        QVERIFY(list.back().bold);
        QCOMPARE(list.back().x, 12920);
        QCOMPARE(list.back().y, 940);
    }

    void emptyBoxesAndSpareBoxesAreNotDrawn()
    {
        BoxValues v;
        // The spare boxes 273 to 325 and the date slot hold text but must produce no entry, so the
        // single entry left is the total, "0", since no km box is filled.
        for (int b = 273; b <= 325; ++b)
            v[b] = QStringLiteral("spare");
        v[6] = QStringLiteral("date slot");
        normaliseBoxes(v, L);
        const auto list = displayList(v, L);
        QCOMPARE(int(list.size()), 1);
        QCOMPARE(list[0].text, QStringLiteral("0"));
    }

    void normalisation_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        // The expected values show the order of steps: trim, upper-case, then cut. For example, "
        // paris nord" becomes "PARIS" at a limit of five, and " abcd " becomes "ABC" at three.
        QTest::newRow("task cut to 7") << 14 << "ABCDEFGHI" << "ABCDEFG";
        QTest::newRow("task row 3 cut too") << 23 << "ABCDEFGHI" << "ABCDEFG";
        QTest::newRow("shunting place 3") << 38 << "PARIS" << "PAR";
        QTest::newRow("shunting engine 7") << 39 << "B12345678" << "B123456";
        QTest::newRow("from station") << 59 << " paris nord" << "PARIS";
        QTest::newRow("to station short") << 96 << "ly" << "LY";
        QTest::newRow("via") << 61 << " abcd " << "ABC";
        QTest::newRow("intermediate station 5, case kept") << 68 << "abcdefg" << "abcde";
        QTest::newRow("category 3") << 72 << "ABCD" << "ABC";
        QTest::newRow("composition 5") << 73 << "1234567" << "12345";
        QTest::newRow("single driver 2") << 74 << "ABC" << "AB";
        QTest::newRow("roster folder 12") << 0 << QString(30, u'd') << QString(12, u'd');
        // Boxes with no limit on this layout, such as the name and the train number, pass through
        // untouched, blanks included.
        QTest::newRow("name untouched") << 1 << QString(30, u'n') << QString(30, u'n');
        QTest::newRow("train number untouched") << 58 << " 123 " << " 123 ";
    }
    void normalisation()
    {
        QFETCH(int, box);
        QFETCH(QString, stored);
        QFETCH(QString, after);
        BoxValues v;
        v[box] = stored;
        normaliseBoxes(v, L);
        QCOMPARE(v[box], after);
        // Running normalisation twice shows it is idempotent: a value already cut and upper-cased
        // is a fixed point.
        normaliseBoxes(v, L);
        QCOMPARE(v[box], after); // a second redraw changes nothing more
    }

    void kmTotal_data()
    {
        QTest::addColumn<QStringList>("values"); // box=value pairs
        QTest::addColumn<QString>("total");
        QTest::newRow("all empty") << QStringList() << "0";
        // Only the km boxes add up, and each is read as a leading number: 120 + 15 + 35.5 gives
        // 170.5.
        QTest::newRow("mixed lines") << QStringList{"62=120", "92=15", "164=35.5"} << "170.5";
        QTest::newRow("not a number") << QStringList{"92=abc"} << "0";
        QTest::newRow("blank inside") << QStringList{"92=1 200"} << "1200";
        QTest::newRow("unit after") << QStringList{"272=12 km"} << "12";
        // Reading stops at the first character that cannot continue a number, so "12,5" counts 12
        // and "12 km" counts 12, while the blank in "1 200" is skipped to give 1200.
        QTest::newRow("comma stops") << QStringList{"272=12,5"} << "12";
        QTest::newRow("half") << QStringList{"67=.5"} << ".5";
        QTest::newRow("hexadecimal is no number") << QStringList{"92=&H10", "128=&O17"} << "0";
        // The exponent letters end the number: "1e3" reads 1 and "2D2" reads 2, for a total of 3.
        QTest::newRow("exponent stops") << QStringList{"92=1e3", "128=2D2"} << "3";
        // A sign may be separated by blanks and a second dot ends the number: -20 + 50 + 5.5 gives
        // 35.5.
        QTest::newRow("signs and blanks") << QStringList{"62= - 20", "92=+50", "128=5.5.5"} << "35.5";
        // Boxes 63 and 91 lie next to km boxes but are not counted.
        QTest::newRow("other boxes ignored") << QStringList{"63=100", "91=5"} << "0";
    }
    void kmTotal()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, total);
        BoxValues v;
        for (const QString &pair : values) {
            const auto parts = pair.split(u'=');
            v[parts[0].toInt()] = parts[1];
        }
        normaliseBoxes(v, L);
        QCOMPARE(v[326], total);
    }

    void pictureIsDrawnOnce()
    {
        const QImage &a = formPicture(L);
        const QImage &b = formPicture(L);
        // The same address on both calls shows the picture is drawn once for each layout and then
        // kept.
        QCOMPARE(&a, &b);
        QCOMPARE(a.size(), QSize(1009, 664));
        // Light green ground outside the form, white inside a text box.
        QCOMPARE(a.pixelColor(1005, 660), QColor(0xC0, 0xFF, 0xC0));
        // Converts twips to pixels at 15 twips a pixel: (1200, 2900) becomes (80, 193), a point
        // inside a text box.
        QCOMPARE(a.pixelColor(int(1200 / 15.0), int(2900 / 15.0)), QColor(Qt::white));
    }

    void variantNewDayDrawsTheIdentityAndTheTotal_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("reduced") << int(LayoutKind::Reduced) << 9240 << 1710;
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts) << 10880 << 1250;
    }
    void variantNewDayDrawsTheIdentityAndTheTotal()
    {
        QFETCH(int, layout);
        QFETCH(int, x);
        QFETCH(int, y);
        const EditorLayout &l = editorLayout(LayoutKind(layout));
        BoxValues v;
        // Box 0 holds a folder path; these layouts must neither draw it nor cut it.
        v[0] = QStringLiteral("C:\\ROULEMENTS\\R123\\");
        for (int b = 1; b <= 5; ++b)
            v[b] = QStringLiteral("id%1").arg(b);
        normaliseBoxes(v, l);
        const auto list = displayList(v, l);
        // Boxes 1 to 5 plus the total make 6 entries, which confirms box 0 is left out.
        QCOMPARE(int(list.size()), 6);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(list[i].box, i + 1);
            // drawPoints is indexed by box number and may be empty for a box, so the entry's x
            // must match the layout's own point.
            QCOMPARE(list[i].x, l.drawPoints[i + 1]->x);
        }
        QCOMPARE(list.back().text, QStringLiteral("0"));
        QVERIFY(list.back().bold);
        QCOMPARE(list.back().x, x);
        QCOMPARE(list.back().y, y);
        // The roster box shows the folder: it is neither drawn nor cut.
        QCOMPARE(v[0], QStringLiteral("C:\\ROULEMENTS\\R123\\"));
    }

    void variantNormalisation_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        const int r = int(LayoutKind::Reduced), g = int(LayoutKind::LargeFonts);
        QTest::newRow("reduced: from station") << r << 59 << " paris nord" << "PARIS";
        // The cut counts the blanks inside the value: "a b c d e f" keeps five characters, "a b
        // c", which is then upper-cased.
        QTest::newRow("reduced: cut after the trim") << r << 95 << "a b c d e f" << "A B C";
        QTest::newRow("reduced: via") << r << 61 << "abcde" << "ABC";
        QTest::newRow("reduced: station 5") << r << 68 << "abcdefg" << "abcde";
        QTest::newRow("reduced: single driver 2") << r << 74 << "ABC" << "AB";
        QTest::newRow("reduced: name whole") << r << 1 << QString(30, u'n') << QString(30, u'n');
        // Only the large-font layout limits the name, to 24 characters; the reduced layout keeps
        // all 30.
        QTest::newRow("large: name cut to 24") << g << 1 << QString(30, u'n') << QString(24, u'n');
        QTest::newRow("large: name of 24 whole") << g << 1 << QString(24, u'n') << QString(24, u'n');
        QTest::newRow("large: task row 4") << g << 35 << "ABCDEFGHI" << "ABCDEFG";
        QTest::newRow("large: category line 6") << g << 252 << "ABCD" << "ABC";
    }
    void variantNormalisation()
    {
        QFETCH(int, layout);
        QFETCH(int, box);
        QFETCH(QString, stored);
        QFETCH(QString, after);
        const EditorLayout &l = editorLayout(LayoutKind(layout));
        BoxValues v;
        v[box] = stored;
        normaliseBoxes(v, l);
        QCOMPARE(v[box], after);
        normaliseBoxes(v, l);
        QCOMPARE(v[box], after);
    }

    void variantKmTotalCountsLineSix()
    {
        const EditorLayout &l = reducedLayout();
        BoxValues v;
        v[62] = QStringLiteral("3.5");
        v[67] = QStringLiteral("2");
        v[92] = QStringLiteral("km");
        v[272] = QStringLiteral("12,5");
        normaliseBoxes(v, l);
        QCOMPARE(v[326], QStringLiteral("17.5"));
        const auto list = displayList(v, l);
        const auto km6 = std::find_if(list.begin(), list.end(), [](const DrawnText &t) { return t.box == 272; });
        QVERIFY(km6 != list.end());
        QCOMPARE(km6->x, 10850);
        QCOMPARE(km6->y, 7235);
    }

    // The widest value of every box, drawn at its point, ends inside the box
    // drawn on the picture: before its frame, a list box's arrow and the next
    // box on its right. Box 0 lies under the roster list.
    void valuesFitTheirBoxes_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("narrowFace");
        // Each layout gets two rows: one with the narrow face the surface chooses, and one with a
        // common face in its place.
        for (const auto &[name, kind] : {std::pair{"standard", LayoutKind::Standard},
                                         std::pair{"reduced", LayoutKind::Reduced},
                                         std::pair{"large fonts", LayoutKind::LargeFonts}}) {
            QTest::newRow(name) << int(kind) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, no narrow face").arg(QLatin1String(name))))
                << int(kind) << false;
        }
    }
    void valuesFitTheirBoxes()
    {
        QFETCH(int, layout);
        QFETCH(bool, narrowFace);
        const EditorLayout &l = editorLayout(LayoutKind(layout));
        // The face every system has stands for a system without a narrow one.
        const QFont font = narrowFace ? surfaceFont(l) : surfaceFontOf(l, {QStringLiteral("DejaVu Sans")});
        // The narrow face is installed here: the values keep the layout's size.
        if (narrowFace)
            QCOMPARE(font.pixelSize(), l.valuePixelSize);
        const double k = l.twipsPerPixel;
        QStringList faults;
        int measured = 0;
        for (int box = 1; box <= 272; ++box) {
            const BoxHitRect *r = hitRectOf(l, box);
            // Boxes that the layout neither draws nor makes clickable are skipped; for the reduced
            // layouts this includes the date slot.
            if (!l.drawPoints[box] || !r)
                continue;
            const QString value = widestValue(box);
            // The value is the longest the box takes: its field's limit, or
            // the cut of the drawing.
            if (boxField(box) == FieldKind::Text) {
                // For a text box, the widest value's length must equal the placement's maxLength;
                // -1 for a missing limit guarantees a failure.
                QCOMPARE(l.placements[box]->maxLength.value_or(-1), int(value.size()));
            } else if (boxField(box) == FieldKind::List && !isEngineBox(box) && box != 9 && box != 11) {
                BoxValues v;
                v[box] = value + QStringLiteral("MMMM");
                normaliseBoxes(v, l);
                QCOMPARE(v[box].size(), value.size());
            }
            double right = r->x2 / k;
            if (boxField(box) == FieldKind::List)
                right -= qMin(12.0, (r->y2 - r->y1) / k);   // the arrow of the list
            const double x = l.drawPoints[box]->x / k;
            for (const BoxHitRect &o : l.hitRects) {
                // Any other box that overlaps vertically and starts between the draw point and the
                // current limit moves the limit left to its own left edge.
                const bool sameBand = o.y1 < r->y2 && r->y1 < o.y2;
                if (o.box != box && sameBand && o.x1 / k > x && o.x1 / k < right)
                    right = o.x1 / k;
            }
            // The outline of the letters, at the point where they are drawn.
            QPainterPath outline;
            // The text is placed at y 0, since only its horizontal extent is compared.
            outline.addText(x, 0, font, value);
            const QRectF ink = outline.boundingRect();
            ++measured;
            if (ink.right() > right)
                faults << QStringLiteral("box %1 \"%2\": ends at %3 px, room up to %4 px")
                              .arg(box)
                              .arg(value)
                              .arg(ink.right(), 0, 'f', 1)
                              .arg(right, 0, 'f', 1);
        }
        // Boxes 1 to 272 less the date slot gives 271, so every other box was actually measured
        // and none was skipped silently.
        QCOMPARE(measured, 272 - 1);   // every box but the date slot
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // The words printed on the picture of the form read whole (none is cut by
    // its place), never meet one another and never lie on a box; a word left
    // out where it has no room is still printed elsewhere on the form.
    void formWordsReadWholeAndApart_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("standard") << int(LayoutKind::Standard);
        QTest::newRow("reduced") << int(LayoutKind::Reduced);
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts);
    }
    void formWordsReadWholeAndApart()
    {
        QFETCH(int, layout);
        const EditorLayout &l = editorLayout(LayoutKind(layout));
        const std::vector<DrawnFormText> words = formTextsAsDrawn(l);
        // Only a positive-area overlap counts, so words or boxes that merely touch edges do not
        // meet.
        auto meet = [](const QRectF &a, const QRectF &b) {
            const QRectF both = a.intersected(b);
            return both.width() > 0 && both.height() > 0;
        };
        auto where = [](const DrawnFormText &w) {
            return QStringLiteral("\"%1\" at %2,%3").arg(w.text).arg(w.letters.x()).arg(w.letters.y());
        };
        QStringList faults;
        QSet<QString> printed;
        // Each pair of words is checked once, because j starts after i.
        for (size_t i = 0; i < words.size(); ++i) {
            const DrawnFormText &w = words[i];
            printed.insert(w.text);
            // A word counts as cut when its letters are wider or taller than its place.
            if (w.letters.width() > w.place.width() || w.letters.height() > w.place.height())
                faults << QStringLiteral("cut: ") + where(w);
            for (size_t j = i + 1; j < words.size(); ++j)
                if (meet(w.letters, words[j].letters))
                    faults << QStringLiteral("meet: ") + where(w) + QStringLiteral(" and ") + where(words[j]);
            // Box rectangles are given in twips and are converted to pixels before the overlap
            // test.
            for (const BoxHitRect &r : l.hitRects)
                if (meet(w.letters, l.toPixels(QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2)))))
                    faults << QStringLiteral("on box %1: ").arg(r.box) + where(w);
        }
        // Matching is by text, so a form word left out in one place passes as long as the same
        // text is printed somewhere else.
        for (const FormText &t : l.formTexts)
            if (!printed.contains(t.text))
                faults << QStringLiteral("never printed: ") + t.text;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    void variantPicturesHaveTheirSizes_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSize>("size");
        QTest::newRow("reduced") << int(LayoutKind::Reduced) << QSize(770, 549);
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts) << QSize(963, 705);
    }
    void variantPicturesHaveTheirSizes()
    {
        QFETCH(int, layout);
        QFETCH(QSize, size);
        const EditorLayout &l = editorLayout(LayoutKind(layout));
        const QImage &img = formPicture(l);
        QCOMPARE(img.size(), size);
        // Every text box of the table is white inside on the picture.
        for (const BoxHitRect &r : l.hitRects) {
            if (boxField(r.box) != FieldKind::Text)
                continue;
            // The sample point is 2 px inside the box's left edge, at its vertical middle, so the
            // frame line itself is avoided.
            const QPoint inside(int(l.toPixels(r.x1) + 2), int(l.toPixels((r.y1 + r.y2) / 2.0)));
            QVERIFY2(img.pixelColor(inside) == QColor(Qt::white),
                     qPrintable(QString::number(r.box)));
        }
    }

    // The application may end while a picture is still being drawn: the drawing must
    // not outlive the font system it measures with.
    void leavingWhileThePictureIsDrawn()
    {
        for (int run = 0; run < 5; ++run) {
            QProcess child;
            // The test program starts itself again; main sends this flag to leaveWhileDrawing
            // before building any test state.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--leave-while-drawing")});
            QVERIFY(child.waitForFinished(60000));
            // A crash while ending would show here as CrashExit rather than NormalExit.
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        }
    }
};

int main(int argc, char **argv)
{
    // The check comes before the QApplication below, because the child builds its own application
    // object and must not run the tests.
    if (argc > 1 && qstrcmp(argv[1], "--leave-while-drawing") == 0)
        return leaveWhileDrawing(argc, argv);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestSurface t;
    // qExec runs the private slots in order, and each xxx_data slot supplies the rows for its
    // test.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_surface.moc"
