// The reduced and large-font editors: the one editor window on their
// layouts, driven headless; and the switch between the standard and the
// reduced editor.
#include "core/boxmap.h"
#include "core/settings.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/formsurface.h"
#include "editor/surface.h"
#include "layouts/editorlayout.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

void settle()
{
    QTest::qWait(1);
    QCoreApplication::processEvents();
}

// A rectangle given in twips, as the window places it in pixels.
QRect pixels(const EditorLayout &l, int left, int top, int width, int height)
{
    const double k = l.twipsPerPixel;
    return QRect(qRound(left / k), qRound(top / k), qRound(width / k), qRound(height / k));
}

QPointF centreOf(const EditorLayout &l, int box)
{
    for (const BoxHitRect &r : l.hitRects)
        if (r.box == box)
            return QPointF((r.x1 + r.x2) / 2.0, (r.y1 + r.y2) / 2.0);
    return QPointF();
}

void addVariantRows()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("reduced") << int(LayoutKind::Reduced);
    QTest::newRow("large fonts") << int(LayoutKind::LargeFonts);
}

} // namespace

class TestVariants : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<ScriptedDialogs> dlg;
    std::unique_ptr<EditorWindow> w;

    DayModel &day() { return box->day(); }
    int current() const { return w->state().currentBox; }
    const EditorLayout &L() const { return w->layout(); }

    // Opens the editor of a layout the way the start window does.
    void open(LayoutKind kind)
    {
        const EditorLayout &l = editorLayout(kind);
        runScreen().widthPx = kind == LayoutKind::Reduced ? 800 : 1280;
        runScreen().dpi = kind == LayoutKind::LargeFonts ? 120 : 96;
        w = std::make_unique<EditorWindow>(box->ctx, l);
        w->load();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        settle();
    }
    void clickForm(EditorWindow *e, double x, double y)
    {
        const double k = e->layout().twipsPerPixel;
        QTest::mouseClick(e->surface(), Qt::LeftButton, Qt::NoModifier, QPoint(qRound(x / k), qRound(y / k)));
        settle();
    }
    void clickBox(int b) { const QPointF p = centreOf(L(), b); clickForm(w.get(), p.x(), p.y()); }
    QWidget *focused() { return QApplication::focusWidget(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QVERIFY(focused());
        QTest::keyClick(focused(), k, m);
        settle();
    }
    // The field is placed over a box as the key procedures place it.
    void placeOver(int b)
    {
        w->state().currentBox = b;
        w->TabulationSouris();
        settle();
    }

private slots:
    void init()
    {
        box = std::make_unique<Sandbox>();
        box->configured();
        dlg = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        w.reset();
        dlg.reset();
        box.reset();
        setScreenMetricsOverride(std::nullopt);
    }

    void windowOfTheLayout_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("field");   // Text1 over box 58, twips
        QTest::addColumn<QRect>("roster");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("scale");
        QTest::newRow("reduced") << int(LayoutKind::Reduced) << "frmBul800" << QSize(770, 549)
                                 << QRect(460, 2340, 820, 300) << QRect(90, 450, 1290, 315)
                                 << QStringList{"Ver", " N J", "O G", "O A", "B S", "TN", "S G", "S A", "Imp", "Q"}
                                 << "Augmenter l'échelle de l'éditeur";
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts) << "frmBulgp" << QSize(963, 705)
                                     << QRect(430, 2260, 840, 270) << QRect(36, 396, 1320, 288)
                                     << QStringList{"Ver", " N J", "O G", "O A", "B S", "S G", "S A", "TN", "Imp",
                                                    "Q", "Quitter"}
                                     << QString();
    }
    void windowOfTheLayout()
    {
        QFETCH(int, layout);
        QFETCH(QString, name);
        QFETCH(QSize, picture);
        QFETCH(QRect, field);
        QFETCH(QRect, roster);
        QFETCH(QStringList, captions);
        QFETCH(QString, scale);
        open(LayoutKind(layout));
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->windowTitle(), QStringLiteral("EDITEUR DE BULLETIN DE SERVICE VO 2004"));
        QCOMPARE(formPicture(L()).size(), picture);
        // The surface holds the designed area and every button.
        const QSize area = L().surfaceSize();
        QCOMPARE(w->surface()->size(), QSize(qRound(area.width() / double(L().twipsPerPixel)),
                                             qRound(area.height() / double(L().twipsPerPixel))));
        for (const ButtonPlace &b : L().buttons)
            QVERIFY2(w->surface()->rect().contains(w->button(b.name)->geometry()), qPrintable(b.name));
        // Start: box 58 current, the text field over it with 7 characters.
        QCOMPARE(current(), 58);
        QCOMPARE(w->textField()->geometry(), pixels(L(), field.x(), field.y(), field.width(), field.height()));
        QCOMPARE(w->textField()->typingLimit(), 7);
        QCOMPARE(w->rosterBox()->geometry(), pixels(L(), roster.x(), roster.y(), roster.width(), roster.height()));
        QStringList shown;
        for (const ButtonPlace &b : L().buttons)
            shown << w->button(b.name)->text();
        QCOMPARE(shown, captions);
        QAction *echelle = w->action(QStringLiteral("Echelle"));
        QCOMPARE(echelle ? echelle->text() : QString(), scale);
        QCOMPARE(w->tabCaption(), QStringLiteral("TN"));
        QCOMPARE(day().date(), QDate::currentDate());
        QCOMPARE(w->datePicker()->date(), QDate::currentDate());
    }

    void placementOverTheBoxes_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("list");
        QTest::addColumn<QRect>("twips");   // height -1: the one it had
        const int r = int(LayoutKind::Reduced), g = int(LayoutKind::LargeFonts);
        QTest::newRow("reduced roster folder") << r << 0 << true << QRect(90, 440, 1300, -1);
        QTest::newRow("reduced Fac from the train number") << r << 57 << false << QRect(105, 2430, 200, -1);
        QTest::newRow("reduced Fac line 2") << r << 93 << false << QRect(105, 3435, 200, -1);
        QTest::newRow("reduced engine line 6") << r << 262 << true << QRect(8190, 7215, 1550, -1);
        QTest::newRow("reduced km line 6") << r << 272 << false << QRect(10810, 7195, 500, -1);
        QTest::newRow("reduced metro ticket") << r << 54 << false << QRect(10350, 1440, 250, -1);
        QTest::newRow("large train number line 6") << g << 238 << false << QRect(430, 7540, 840, 270);
        QTest::newRow("large km line 6") << g << 272 << false << QRect(10130, 7368, 500, -1);
        QTest::newRow("large first unit line 2") << g << 120 << true << QRect(8170, 3556, 1560, -1);
        QTest::newRow("large Fac from the train number") << g << 57 << false << QRect(170, 2320, 150, -1);
        QTest::newRow("large place of duty start") << g << 9 << true << QRect(650, 760, 730, -1);
    }
    void placementOverTheBoxes()
    {
        QFETCH(int, layout);
        QFETCH(int, box);
        QFETCH(bool, list);
        QFETCH(QRect, twips);
        open(LayoutKind(layout));
        const int heightBefore = w->textField()->height();   // over box 58
        const int limitBefore = w->textField()->typingLimit();
        placeOver(box);
        QWidget *field = list ? static_cast<QWidget *>(w->listField()) : w->textField();
        QWidget *other = list ? static_cast<QWidget *>(w->textField()) : w->listField();
        QVERIFY(field->isVisible());
        QVERIFY(!other->isVisible());
        QCOMPARE(focused(), field);
        const QRect expected = pixels(L(), twips.x(), twips.y(), twips.width(), qMax(0, twips.height()));
        QCOMPARE(field->pos(), expected.topLeft());
        QCOMPARE(field->width(), expected.width());
        if (!list) {
            QCOMPARE(field->height(), twips.height() < 0 ? heightBefore : expected.height());
            QCOMPARE(w->textField()->typingLimit(), L().placements[box]->maxLength.value_or(-1));
        } else {
            QCOMPARE(w->textField()->height(), heightBefore);   // the text field keeps its size
            QCOMPARE(w->textField()->typingLimit(), limitBefore);
        }
        // Placing the same box again changes nothing.
        const QRect once = field->geometry();
        placeOver(box);
        QCOMPARE(field->geometry(), once);
    }

    void boxesWithoutPlacementChangeNothing_data() { addVariantRows(); }
    void boxesWithoutPlacementChangeNothing()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        placeOver(82);
        const QRect list = w->listField()->geometry();
        for (int b : {6, 273, 300, 326}) {
            placeOver(b);
            QVERIFY(w->listField()->isVisible());
            QVERIFY(!w->textField()->isVisible());
            QCOMPARE(w->listField()->geometry(), list);
        }
    }

    void clickDrawsTheDayOnItsPicture_data() { addVariantRows(); }
    void clickDrawsTheDayOnItsPicture()
    {
        // The values typed land in the day in the form the layout's surface
        // draws them, and the day's km total follows.
        QFETCH(int, layout);
        open(LayoutKind(layout));
        clickBox(62);
        QTest::keyClicks(focused(), QStringLiteral("12"));
        settle();
        clickBox(272);
        QTest::keyClicks(focused(), QStringLiteral("30"));
        settle();
        QCOMPARE(day().box(62), QStringLiteral("12"));
        QCOMPARE(day().box(272), QStringLiteral("30"));
        QCOMPARE(day().box(326), QStringLiteral("42"));
        // A long name: the large-font surface keeps 24 characters of it.
        day().setBox(1, QString(30, u'N'));
        w->redraw();
        QCOMPARE(day().box(1).size(), L().kind == LayoutKind::LargeFonts ? 24 : 30);
        // The surface paints (picture and values) without touching the day.
        const BoxValues before = day().boxes();
        QImage shot(w->surface()->size(), QImage::Format_RGB32);
        w->surface()->render(&shot);
        QCOMPARE(day().boxes(), before);
        // The picture of the layout is the surface's ground.
        const QImage &picture = formPicture(L());
        const QRect boxOfName = pixels(L(), L().hitRects[1].x1, L().hitRects[1].y1, 0, 0);
        QCOMPARE(shot.pixelColor(2, 2), picture.pixelColor(2, 2));
        QCOMPARE(shot.pixelColor(boxOfName.topLeft()), picture.pixelColor(boxOfName.topLeft()));
    }

    // ------------------------------------------------------------ switching

    void switchKeepsTheDayWhole()
    {
        open(LayoutKind::Standard);
        runScreen().widthPx = 1280;
        runScreen().heightPx = 1024;
        setScreenMetricsOverride(ScreenMetrics{1280, 1024, 96});
        // A day with a date of its own, verso texts and a mention.
        day().setBox(8, QStringLiteral("12"));
        day().setBox(58, QStringLiteral("123456"));
        day().setBox(272, QStringLiteral("40"));
        const QDate date(2004, 5, 12);
        day().setDate(date);
        day().setVersoText(VersoField::J, 0, QStringLiteral("verso"));
        day().setVersoText(VersoField::D, 3, QStringLiteral("D"));
        day().setMention(QStringLiteral("2bis"));
        clickBox(60);
        QCOMPARE(current(), 60);

        QAction *reduce = w->action(QStringLiteral("Echelle"));
        QVERIFY(reduce && reduce->isEnabled());
        QCOMPARE(reduce->text(), QStringLiteral("Réduire l'échelle de l'éditeur"));
        reduce->trigger();
        settle();
        EditorWindow *reduced = w->editorOfLayout(LayoutKind::Reduced);
        QVERIFY(reduced);
        QVERIFY(QTest::qWaitForWindowExposed(reduced));
        settle();
        QVERIFY(reduced->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(&windows().rectoEditor(), static_cast<RectoEditorView *>(reduced));
        QCOMPARE(runScreen().widthPx, 800);
        QCOMPARE(runScreen().dpi, 96);
        QVERIFY(runScreen().echelle);
        QCOMPARE(configText(QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle")), QStringLiteral("1"));
        // The day is whole; the editing goes on at the box it was on.
        QCOMPARE(day().box(58), QStringLiteral("123456"));
        QCOMPARE(day().date(), date);
        QCOMPARE(reduced->datePicker()->date(), date);
        QCOMPARE(day().versoText(VersoField::J), QStringLiteral("verso"));
        QCOMPARE(day().versoText(VersoField::D, 3), QStringLiteral("D"));
        QCOMPARE(reduced->mentionLabel()->text(), QStringLiteral("2bis"));
        QCOMPARE(reduced->state().currentBox, 60);
        QVERIFY(reduced->listField()->isVisible());
        QCOMPARE(reduced->listField()->pos(), pixels(reduced->layout(), 2150, 2340, 0, 0).topLeft());
        QCOMPARE(reduced->rosterText(), w->rosterText());

        // Typed in the reduced editor, then back to the standard one.
        clickForm(reduced, 4000, 2450);   // EVO DEP of line 1
        QCOMPARE(reduced->state().currentBox, 62);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        settle();
        QAction *enlarge = reduced->action(QStringLiteral("Echelle"));
        QVERIFY(enlarge && enlarge->isEnabled());
        QCOMPARE(enlarge->text(), QStringLiteral("Augmenter l'échelle de l'éditeur"));
        enlarge->trigger();
        settle();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        settle();
        QVERIFY(w->isVisible());
        QVERIFY(!reduced->isVisible());
        QCOMPARE(&windows().rectoEditor(), static_cast<RectoEditorView *>(w.get()));
        QCOMPARE(runScreen().widthPx, 1280);
        QCOMPARE(runScreen().dpi, 96);
        QVERIFY(!runScreen().echelle);
        QCOMPARE(configText(QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle")), QStringLiteral("0"));
        QCOMPARE(day().box(62), QStringLiteral("5"));
        QCOMPARE(day().box(326), QStringLiteral("45"));
        QCOMPARE(day().date(), date);
        QCOMPARE(w->datePicker()->date(), date);
        QCOMPARE(day().versoText(VersoField::J), QStringLiteral("verso"));
        QCOMPARE(current(), 62);

        // Reduced again: the same window, shown as it was left.
        w->action(QStringLiteral("Echelle"))->trigger();
        settle();
        QCOMPARE(w->editorOfLayout(LayoutKind::Reduced), reduced);
        QVERIFY(QTest::qWaitForWindowExposed(reduced));
        QCOMPARE(&windows().rectoEditor(), static_cast<RectoEditorView *>(reduced));
        QCOMPARE(day().date(), date);
        QCOMPARE(day().box(8), QStringLiteral("12"));
    }

    void switchWithoutAWindowManagerStillPlacesTheField()
    {
        // The shown editor takes the field over the current box even when no
        // activation event comes (first and later showings alike).
        open(LayoutKind::Standard);
        setScreenMetricsOverride(ScreenMetrics{1280, 1024, 96});
        clickBox(58);
        EditorWindow *reduced = w->switchLayout(reducedLayout());
        QTRY_VERIFY(reduced->textField()->isVisible());
        QCOMPARE(reduced->textField()->pos(), pixels(reducedLayout(), 460, 2340, 0, 0).topLeft());
        EditorWindow *back = reduced->switchLayout(standardLayout());
        QCOMPARE(back, w.get());
        QTRY_VERIFY(w->textField()->isVisible());
        QCOMPARE(w->textField()->pos(), pixels(standardLayout(), 1030, 2780, 0, 0).topLeft());
    }
};

QTEST_MAIN(TestVariants)
#include "tst_variants.moc"
