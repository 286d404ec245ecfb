// The reduced and large-font editors: the one editor window on their
// layouts, driven headless; and the switch between the standard and the
// reduced editor.
#include "automatisms/store.h"
#include "core/boxmap.h"
#include "core/dayfile.h"
#include "core/settings.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/formsurface.h"
#include "editor/surface.h"
#include "layouts/editorlayout.h"
#include "core/ui/previewcontainer.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "support/editorfixture.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/versotexts.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace vopal;
using namespace vopal::test;

namespace {

// A rectangle given in twips, as the window places it in pixels.
QRect pixels(const EditorLayout &l, int left, int top, int width, int height)
{
    const double k = l.twipsPerPixel;
    return QRect(qRound(left / k), qRound(top / k), qRound(width / k), qRound(height / k));
}

void addVariantRows()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("reduced") << int(LayoutKind::Reduced);
    QTest::newRow("large fonts") << int(LayoutKind::LargeFonts);
}


// What takes a traction unit for one; the visits of a shunting engine's box.
enum BlankUnitUse { ReturnRunF2, CarryOverF3, CopyAboveF6, StationCopies, RailcarCount };
enum ShuntingVisit { ClickOnTheEngine, EnterThroughTheRow, RailcarClick, RailcarEnterThroughTheRow };

} // namespace

class TestVariants : public QObject, public EditorFixture {
    Q_OBJECT

    const EditorLayout &L() const { return probe().layout(); }

    // Opens the editor of a layout the way the start window does.
    void open(LayoutKind kind)
    {
        openEditor(kind);
        dlg->clear();   // what the start showed (no printer here)
    }
    // The field is placed over a box as the key procedures place it.
    void placeOver(int b)
    {
        probe().state().currentBox = b;
        probe().TabulationSouris();
        settle();
    }

    // A roster folder holding the generic days 1 and 12, in use in the settings.
    QString rosterWithDays()
    {
        QDir(box->base()).mkpath(QStringLiteral("roul"));
        const QString roul = withTrailingSep(box->path(QStringLiteral("roul")));
        QFile src(QStringLiteral(VOPAL_TEST_DATA "/dayfile/small_day.txt"));
        if (!src.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray day12 = src.readAll();
        QByteArray day1 = day12;
        day1.replace("\r\n12\r\nPARIS\r\n", "\r\n1\r\nNANCY\r\n");
        box->write(QStringLiteral("roul/12.txt"), day12);
        box->write(QStringLiteral("roul/1.txt"), day1);
        if (!box->settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), roul))
            return QString();
        box->settings().hdGenerique = roul;
        return roul;
    }
    // Closes the modal windows that open while `run` runs; returns their class names.
    QStringList closingModals(const std::function<void()> &run)
    {
        QStringList seen;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&seen] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                seen << QString::fromLatin1(m->metaObject()->className());
                m->close();
            }
        });
        closer.start(10);
        run();
        closer.stop();
        return seen;
    }

private slots:
    void init() { openSandbox(); }
    void cleanup()
    {
        closeEditor();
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
        QTest::addColumn<QSize>("surface");   // pixels: the designed area (twips) at the layout's twips a pixel
        QTest::newRow("reduced") << int(LayoutKind::Reduced) << "frmBul800" << QSize(770, 549)
                                 << QRect(460, 2340, 820, 300) << QRect(90, 450, 1290, 315)
                                 << QStringList{"Ver", " N J", "O G", "O A", "B S", "TN", "S G", "S A", "Imp", "Q"}
                                 << "Augmenter l'échelle de l'éditeur" << QSize(768, 550);
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts) << "frmBulgp" << QSize(963, 705)
                                     << QRect(430, 2260, 840, 270) << QRect(36, 396, 1320, 288)
                                     << QStringList{"Ver", " N J", "O G", "O A", "B S", "S G", "S A", "TN", "Imp",
                                                    "Q", "Quitter"}
                                     << QString() << QSize(965, 703);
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
        QFETCH(QSize, surface);
        open(LayoutKind(layout));
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->windowTitle(), QStringLiteral("EDITEUR DE BULLETIN DE SERVICE VO 2004"));
        QCOMPARE(formPicture(L()).size(), picture);
        // The surface is the designed area, which holds every button; the
        // window adds only its menu bar.
        QCOMPARE(probe().surface()->size(), surface);
        QCOMPARE(w->size(), QSize(surface.width(), surface.height() + w->menuBar()->height()));
        for (const ButtonPlace &b : L().buttons)
            QVERIFY2(probe().surface()->rect().contains(probe().button(b.name)->geometry()), qPrintable(b.name));
        // Start: box 58 current, the text field over it with 7 characters.
        QCOMPARE(current(), 58);
        QCOMPARE(probe().textField()->geometry(), pixels(L(), field.x(), field.y(), field.width(), field.height()));
        QCOMPARE(probe().textField()->typingLimit(), 7);
        QCOMPARE(probe().rosterBox()->geometry(), pixels(L(), roster.x(), roster.y(), roster.width(), roster.height()));
        QStringList shown;
        for (const ButtonPlace &b : L().buttons)
            shown << probe().button(b.name)->text();
        QCOMPARE(shown, captions);
        QAction *echelle = probe().action(QStringLiteral("Echelle"));
        QCOMPARE(echelle ? echelle->text() : QString(), scale);
        QCOMPARE(probe().tabCaption(), QStringLiteral("TN"));
        QCOMPARE(day().date(), QDate::currentDate());
        QCOMPARE(probe().datePicker()->date(), QDate::currentDate());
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
        const int heightBefore = probe().textField()->height();   // over box 58
        const int limitBefore = probe().textField()->typingLimit();
        placeOver(box);
        QWidget *field = list ? static_cast<QWidget *>(probe().listField()) : probe().textField();
        QWidget *other = list ? static_cast<QWidget *>(probe().textField()) : probe().listField();
        QVERIFY(field->isVisible());
        QVERIFY(!other->isVisible());
        QCOMPARE(focused(), field);
        const QRect expected = pixels(L(), twips.x(), twips.y(), twips.width(), qMax(0, twips.height()));
        QCOMPARE(field->pos(), expected.topLeft());
        QCOMPARE(field->width(), expected.width());
        if (!list) {
            QCOMPARE(field->height(), twips.height() < 0 ? heightBefore : expected.height());
            QCOMPARE(probe().textField()->typingLimit(), L().placements[box]->maxLength.value_or(-1));
        } else {
            QCOMPARE(probe().textField()->height(), heightBefore);   // the text field keeps its size
            QCOMPARE(probe().textField()->typingLimit(), limitBefore);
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
        const QRect list = probe().listField()->geometry();
        for (int b : {6, 273, 300, 326}) {
            placeOver(b);
            QVERIFY(probe().listField()->isVisible());
            QVERIFY(!probe().textField()->isVisible());
            QCOMPARE(probe().listField()->geometry(), list);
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
        QImage shot(probe().surface()->size(), QImage::Format_RGB32);
        probe().surface()->render(&shot);
        QCOMPARE(day().boxes(), before);
        // The picture of the layout is the surface's ground.
        const QImage &picture = formPicture(L());
        const QRect boxOfName = pixels(L(), L().hitRects[1].x1, L().hitRects[1].y1, 0, 0);
        QCOMPARE(shot.pixelColor(2, 2), picture.pixelColor(2, 2));
        QCOMPARE(shot.pixelColor(boxOfName.topLeft()), picture.pixelColor(boxOfName.topLeft()));
    }

    // ------------------------------------------------------------ field events

    void typedDayNumberOpensThatGenericDay_data() { addVariantRows(); }
    void typedDayNumberOpensThatGenericDay()
    {
        QFETCH(int, layout);
        rosterWithDays();
        open(LayoutKind(layout));
        day().setBox(60, QStringLiteral("KEPT"));
        clickBox(8);
        type(QStringLiteral("1"));
        QCOMPARE(day().box(9), QStringLiteral("NANCY"));
        QCOMPARE(day().box(60), QStringLiteral("LYON"));   // the day was replaced
        type(QStringLiteral("2"));
        QCOMPARE(day().box(8), QStringLiteral("12"));
        QCOMPARE(day().box(9), QStringLiteral("PARIS"));
        QCOMPARE(day().box(7), QStringLiteral("105"));
        QCOMPARE(day().date(), QDate(2004, 5, 12));
        // A number without a file opens nothing and keeps what is typed.
        day().setBox(60, QStringLiteral("KEPT"));
        type(QStringLiteral("5"));
        QCOMPARE(day().box(8), QStringLiteral("125"));
        QCOMPARE(day().box(60), QStringLiteral("KEPT"));
    }

    // The designation a day file gives is kept as read when the driver moves
    // onto the engine and off it again.
    void dayOpenedByItsNumberKeepsItsEngines_data() { addVariantRows(); }
    void dayOpenedByItsNumberKeepsItsEngines()
    {
        QFETCH(int, layout);
        const QString roul = rosterWithDays();
        QVERIFY(!roul.isEmpty());
        DayModel written;
        written.setBox(7, QStringLiteral("105"));
        written.setBox(8, QStringLiteral("7"));
        written.setBox(82, QStringLiteral("B 67400/1"));
        written.setBox(84, QStringLiteral("BB67400/1"));
        written.setDate(QDate(2004, 5, 12));
        QVERIFY(SauveFichier(written, roul + QStringLiteral("7.txt")).ok);
        open(LayoutKind(layout));
        clickBox(8);
        type(QStringLiteral("7"));
        QCOMPARE(day().box(82), QStringLiteral("B 67400/1"));
        clickBox(82);
        clickBox(84);
        clickBox(58);
        QCOMPARE(day().box(82), QStringLiteral("B 67400/1"));
        QCOMPARE(day().box(84), QStringLiteral("BB67400/1"));
        // The same in the editor of another layout, the day still as read.
        if (L().kind != LayoutKind::Reduced)
            return;
        box->seams.screen = ScreenMetrics{1280, 1024, 96};
        EditorWindow *standard = probe().switchLayout(standardLayout());
        QTRY_VERIFY(EditorProbe(*standard).textField()->isVisible() || EditorProbe(*standard).listField()->isVisible());
        clickForm(standard, standardLayout().centreOf(82).x(), standardLayout().centreOf(82).y());
        clickForm(standard, standardLayout().centreOf(58).x(), standardLayout().centreOf(58).y());
        QCOMPARE(EditorProbe(*standard).state().currentBox, 58);
        QCOMPARE(day().box(82), QStringLiteral("B 67400/1"));
    }

    // A day opened by its number holds what its file holds and no more: a
    // converted day gives no verso, and the one of the day shown before must
    // not come back with it when it is saved.
    void dayOpenedByItsNumberTakesNoVersoFromTheDayBefore_data() { addVariantRows(); }
    void dayOpenedByItsNumberTakesNoVersoFromTheDayBefore()
    {
        QFETCH(int, layout);
        const QString roul = rosterWithDays();
        QVERIFY(!roul.isEmpty());
        DayModel before;
        before.setBox(7, QStringLiteral("R12"));
        before.setBox(8, QStringLiteral("17"));
        VersoTexts verso = fullVerso();
        verso.textL[0] = QStringLiteral("17453");
        verso.textL[4] = QStringLiteral("Attente correspondance");
        verso.txtNumTrainH = QStringLiteral("17453");
        verso.txtObsMec = QStringLiteral("Freins");
        before.setVerso(verso);
        QVERIFY(SauveFichier(before, roul + QStringLiteral("17.txt")).ok);
        QFile converted(QStringLiteral(VOPAL_TEST_DATA "/dayfile/converted_day.txt"));
        QVERIFY(converted.open(QIODevice::ReadOnly));
        QByteArray day70 = converted.readAll();
        QVERIFY(day70.contains("\r\nR12\r\n105\r\n"));
        day70.replace("\r\nR12\r\n105\r\n", "\r\nR12\r\n70\r\n");
        box->write(QStringLiteral("roul/70.txt"), day70);

        open(LayoutKind(layout));
        clickBox(8);
        type(QStringLiteral("17"));
        QCOMPARE(day().versoText(VersoField::L, 4), QStringLiteral("Attente correspondance"));
        // Back onto the day number, whole and selected, and another typed over it.
        clickBox(7);
        clickBox(8);
        type(QStringLiteral("70"));
        QCOMPARE(day().box(8), QStringLiteral("70"));
        QCOMPARE(day().box(14), QStringLiteral("DISPO"));   // the converted day is open

        // Saved again under its own name, the file keeps no verso of day 17.
        dlg->answerInput(QStringLiteral("70"));
        probe().button(QStringLiteral("cmdSauverG"))->click();
        settle();
        QVERIFY(dlg->messageTitles().contains(QStringLiteral("SAUVEGARDE REUSSIE")));
        QFile saved(roul + QStringLiteral("70.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(!bytes.contains("17453"));
        QVERIFY(!bytes.contains("Attente correspondance"));
        DayModel reread;
        QVERIFY(readDayBytes(bytes, false, reread));
        QCOMPARE(reread.box(8), QStringLiteral("70"));
        QCOMPARE(reread.verso(), VersoTexts());
        QCOMPARE(day().verso(), VersoTexts());
        QVERIFY(day().trainLinesH().isEmpty());
    }

    void dayNumberLoadedByTheProgramOpensNothing_data() { addVariantRows(); }
    void dayNumberLoadedByTheProgramOpensNothing()
    {
        // Entering box 8 loads its value into the field: that is no typing,
        // and the entries not yet saved stay.
        QFETCH(int, layout);
        rosterWithDays();
        open(LayoutKind(layout));
        day().setBox(8, QStringLiteral("12"));
        day().setBox(60, QStringLiteral("KEPT"));
        clickBox(8);
        QCOMPARE(probe().text1(), QStringLiteral("12"));
        QCOMPARE(day().box(60), QStringLiteral("KEPT"));
        clickBox(7);
        key(Qt::Key_Return);   // from box 7 to box 8 by the keyboard
        QCOMPARE(current(), 8);
        QCOMPARE(day().box(60), QStringLiteral("KEPT"));
        // Typing it again opens it.
        key(Qt::Key_Backspace);
        QCOMPARE(day().box(60), QStringLiteral("KEPT"));   // "1" would open day 1 here
    }

    void standardEditorNeverOpensByTheDayNumber()
    {
        rosterWithDays();
        open(LayoutKind::Standard);
        day().setBox(60, QStringLiteral("KEPT"));
        clickBox(8);
        type(QStringLiteral("12"));
        QCOMPARE(day().box(8), QStringLiteral("12"));
        QCOMPARE(day().box(60), QStringLiteral("KEPT"));
    }

    void dayNumberOpeningOffersTheCalendar()
    {
        rosterWithDays();
        open(LayoutKind::Reduced);
        box->settings().options.calendrier = QStringLiteral("1");
        clickBox(8);
        box->ctx.previews.setOpen(true);
        const QStringList modals = closingModals([this] {
            type(QStringLiteral("1"));
            w->activateWindow();   // the window manager's part, once the calendar is gone
            VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(w.get()), w.get());
            QTRY_COMPARE(focused(), probe().textField());
            // The activation selected the day number again: typing goes after it.
            QTest::qWait(20);
            key(Qt::Key_End);
            type(QStringLiteral("2"));
        });
        // Day 1 and day 12 opened, each followed by the calendar.
        QCOMPARE(modals, (QStringList{"vopal::CalendarWindow", "vopal::CalendarWindow"}));
        QVERIFY(!box->ctx.previews.open());
        QCOMPARE(day().box(9), QStringLiteral("PARIS"));
    }

    void dayNumberWithoutRosterFolderOpensNothing()
    {
        rosterWithDays();
        QVERIFY(
            box->settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), QString()));
        open(LayoutKind::LargeFonts);
        day().setBox(60, QStringLiteral("KEPT"));
        clickBox(8);
        type(QStringLiteral("12"));
        QCOMPARE(day().box(60), QStringLiteral("KEPT"));
        QCOMPARE(box->settings().hdGenerique, defaultRoot());
        QVERIFY(dlg->shown.isEmpty());
    }

    void dayNumberOfABadFileLeavesNoErrorPending()
    {
        // A file that is no day file is reported; the next opening of a good
        // day through the menu then succeeds and shows its roster folder.
        const QString roul = rosterWithDays();
        box->write(QStringLiteral("roul/3.txt"), QByteArray("not a day\r\n"));
        open(LayoutKind::Reduced);
        clickBox(8);
        type(QStringLiteral("3"));
        QCOMPARE(dlg->messageTitles(), QStringList{QStringLiteral("Erreur !!")});
        QDir(box->base()).mkpath(QStringLiteral("other"));
        const QString other = withTrailingSep(box->path(QStringLiteral("other")));
        QFile::copy(joinPath(roul, QStringLiteral("12.txt")), joinPath(other, QStringLiteral("12.txt")));
        dlg->answerFile(joinPath(other, QStringLiteral("12.txt")));
        probe().action(QStringLiteral("CharGene"))->trigger();
        settle();
        QCOMPARE(box->files().loadError, false);
        QCOMPARE(day().box(9), QStringLiteral("PARIS"));
        QCOMPARE(box->settings().hdGenerique, other);
        // After a generic opening the roster box shows the folder now in use.
        QCOMPARE(w->rosterText(), other);
        // The opening point is the main engine of line 1, engine tab mode.
        QCOMPARE(current(), 82);
        QCOMPARE(probe().tabCaption(), QStringLiteral("TE"));
        QVERIFY(probe().listField()->isVisible());
    }

    void ctrlF9SavesTheLine_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("asks");
        QTest::newRow("standard") << int(LayoutKind::Standard) << false;
        QTest::newRow("reduced") << int(LayoutKind::Reduced) << true;
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts) << true;
    }
    void ctrlF9SavesTheLine()
    {
        QFETCH(int, layout);
        QFETCH(bool, asks);
        open(LayoutKind(layout));
        clickBox(58);
        type(QStringLiteral("1234"));
        dlg->answerMessage(MsgResult::No);
        key(Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(dlg->messageTitles(),
                 asks ? QStringList{QStringLiteral("ENREGISTRER CETTE LIGNE DE TRAIN COMME UN AUTOMATISME ?")}
                      : QStringList());
    }

    void shuntingEngineTyping_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("stored");
        QTest::newRow("standard") << int(LayoutKind::Standard) << "BB6700";
        QTest::newRow("reduced") << int(LayoutKind::Reduced) << "BB6700";
        QTest::newRow("large fonts: no key rule") << int(LayoutKind::LargeFonts) << "BB67001";
    }
    void shuntingEngineTyping()
    {
        QFETCH(int, layout);
        QFETCH(QString, stored);
        open(LayoutKind(layout));
        clickBox(39);
        type(QStringLiteral("bb67001"));
        // Typed lower case, stored upper case on every layout.
        QCOMPARE(probe().comboText(), stored);
    }

    void rosterBoxTakesEnterOnly_data() { addVariantRows(); }
    void rosterBoxTakesEnterOnly()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        probe().rosterBox()->setFocus();
        settle();
        const QString before = w->rosterText();
        QTest::keyClick(probe().rosterBox()->lineEdit(), Qt::Key_A);
        settle();
        QCOMPARE(w->rosterText(), before);
        QCOMPARE(current(), 58);
        QCOMPARE(focused(), static_cast<QWidget *>(probe().rosterBox()));
        QTest::keyClick(probe().rosterBox()->lineEdit(), Qt::Key_Return);
        settle();
        QCOMPARE(current(), 1);
        QCOMPARE(focused(), probe().textField());
        QCOMPARE(probe().textField()->typingLimit(), 24);
        const BoxPlacement &p = L().rosterJumpPlacement;
        const QRect place = pixels(L(), p.left, p.top, p.width, *p.height);
        QCOMPARE(probe().textField()->pos(), place.topLeft());
        QCOMPARE(probe().textField()->width(), place.width());
        // The name's place is lower than a line of text: the field shows whole letters.
        QCOMPARE(probe().textField()->height(), qMax(place.height(), probe().textField()->fontMetrics().height() + 4));
        QVERIFY(probe().textField()->height() > place.height());
    }

    // ------------------------------------------------------------ clicks

    void clickHandling_data() { addVariantRows(); }
    void clickHandling()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        // The main engine of line 1: engine tab mode, the list field.
        clickForm(w.get(), 9600, 2400);
        QCOMPARE(current(), 82);
        QCOMPARE(probe().tabCaption(), QStringLiteral("TE"));
        QCOMPARE(probe().state().tabMode, TabMode::Engine);
        QVERIFY(probe().listField()->isVisible());
        // A shunting engine of block B2 is no train-line engine.
        clickBox(39);
        QCOMPARE(probe().tabCaption(), QStringLiteral("TN"));
        QCOMPARE(probe().state().tabMode, TabMode::Normal);
        // A mark toggles once per click.
        clickBox(93);
        QCOMPARE(day().box(93), QStringLiteral("x"));
        QCOMPARE(probe().text1(), QStringLiteral("x"));
        clickBox(93);
        QCOMPARE(day().box(93), QString());
        // Where no rectangle lies the box stays, and the later steps run for it.
        clickBox(58);
        clickForm(w.get(), 20, 20);
        QCOMPARE(current(), 58);
        QVERIFY(probe().textField()->isVisible());
        // Overlapping rectangles: the later one wins.
        if (L().kind == LayoutKind::Reduced) {
            clickForm(w.get(), 2500, 2450);
            QCOMPARE(current(), 60);
        } else {
            clickForm(w.get(), 2350, 2900);
            QCOMPARE(current(), 70);
        }
    }

    // The "Obs" mark of every line, clicked as the driver clicks: through the
    // window, which hands the click to whatever lies at that point. Each one
    // is ticked, and no button takes the click (on the large-font layout the
    // marks stand beside the button column, where "Quitter" once covered
    // line 6's and ended the program at the click).
    void obsMarksTakeTheirClicks_data() { addVariantRows(); }
    void obsMarksTakeTheirClicks()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        QWidget *surface = probe().surface();
        const double k = L().twipsPerPixel;
        for (int line = 0; line < 6; ++line) {
            const int obs = 91 + 36 * line;
            QVERIFY(isMarkBox(obs));
            const QPointF centre = L().centreOf(obs);
            const QPoint inWindow = surface->mapTo(w.get(), QPoint(qRound(centre.x() / k), qRound(centre.y() / k)));
            QWidget *under = w->childAt(inWindow);
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
            settle();
            QVERIFY2(day().box(obs) == QStringLiteral("x"),
                     qPrintable(QStringLiteral("box %1 clicked, %2 took the click")
                                    .arg(obs)
                                    .arg(under ? under->objectName() : QStringLiteral("nothing"))));
            QCOMPARE(current(), obs);
            QCOMPARE(under, surface);
        }
    }

    // A click just beside a box, a pixel to three off its square, as a
    // driver's hand misses it: through the window, it must reach no control
    // that stands near the box (a quit button there ended the program with
    // the day unsaved). Every box within reach of a control, all around it,
    // on every layout.
    void nearMissesBesideABoxReachNoControl_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("standard") << int(LayoutKind::Standard);
        QTest::newRow("reduced") << int(LayoutKind::Reduced);
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts);
    }
    void nearMissesBesideABoxReachNoControl()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        // The mention label shows, as after opening a second bulletin.
        day().setMention(QStringLiteral("BIS"));
        settle();
        QVERIFY(probe().mentionLabel()->isVisible());
        QWidget *surface = probe().surface();
        QList<QWidget *> controls;
        for (const ButtonPlace &b : L().buttons)
            controls << probe().button(b.name);
        controls << probe().datePicker() << probe().mentionLabel() << probe().rosterBox();
        QList<QSignalSpy *> pressed;
        for (const ButtonPlace &b : L().buttons)
            pressed << new QSignalSpy(probe().button(b.name), &QPushButton::pressed);
        const auto freeSpies = qScopeGuard([&] { qDeleteAll(pressed); });
        QSignalSpy quit(probe().action(QStringLiteral("Quitter")), &QAction::triggered);
        // The floating fields go where the clicks put them; they are no
        // neighbour of a box but its own field.
        const auto isField = [this](QWidget *c) {
            for (QWidget *f : {static_cast<QWidget *>(probe().textField()), static_cast<QWidget *>(probe().listField())})
                if (c == f || f->isAncestorOf(c))
                    return true;
            return false;
        };
        int clicks = 0;
        for (const BoxHitRect &h : L().hitRects) {
            // The box in pixels of the surface: its click rectangle with what
            // the picture draws of it.
            const QRectF square = L().toPixels(L().drawnBox(h));
            for (QWidget *c : std::as_const(controls)) {
                if (h.box == 0 && c == probe().rosterBox())
                    continue;   // the roster box shows box 0
                const QRectF near = QRectF(c->geometry()).adjusted(-10, -10, 10, 10);
                if (!near.intersects(square))
                    continue;
                for (int d = 1; d <= 3; ++d) {
                    // The ring d pixels outside the square, each pixel of it
                    // that lies near the control.
                    const int x1 = qFloor(square.left()) - d, x2 = qCeil(square.right()) + d;
                    const int y1 = qFloor(square.top()) - d, y2 = qCeil(square.bottom()) + d;
                    QList<QPoint> ring;
                    for (int x = x1; x <= x2; ++x)
                        ring << QPoint(x, y1) << QPoint(x, y2);
                    for (int y = y1 + 1; y < y2; ++y)
                        ring << QPoint(x1, y) << QPoint(x2, y);
                    // Every pixel of the ring near the control lies on the
                    // surface; the one nearest the control is clicked.
                    QPoint nearest(-1, -1);
                    double nearestDistance = 1e9;
                    const QRectF c0 = c->geometry();
                    for (const QPoint &at : std::as_const(ring)) {
                        if (!near.contains(at) || !surface->rect().contains(at))
                            continue;
                        QWidget *under = w->childAt(surface->mapTo(w.get(), at));
                        QVERIFY2(under == surface || isField(under),
                                 qPrintable(QStringLiteral("%1 px off box %2 at %3,%4: %5")
                                                .arg(d)
                                                .arg(h.box)
                                                .arg(at.x())
                                                .arg(at.y())
                                                .arg(under ? under->objectName() : QStringLiteral("nothing"))));
                        const double dx = qMax(0.0, qMax(c0.left() - at.x(), at.x() - c0.right()));
                        const double dy = qMax(0.0, qMax(c0.top() - at.y(), at.y() - c0.bottom()));
                        if (under == surface && dx * dx + dy * dy < nearestDistance) {
                            nearestDistance = dx * dx + dy * dy;
                            nearest = at;
                        }
                    }
                    if (nearest.x() < 0)
                        continue;
                    // Through the window, which hands the click to what lies there.
                    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                      surface->mapTo(w.get(), nearest));
                    ++clicks;
                    settle();
                    const QString where =
                        QStringLiteral("%1 px off box %2, beside %3").arg(d).arg(h.box).arg(c->objectName());
                    for (QSignalSpy *spy : std::as_const(pressed))
                        QVERIFY2(spy->isEmpty(), qPrintable(where));
                    QVERIFY2(quit.isEmpty(), qPrintable(where));
                    QVERIFY(w->isVisible());
                }
            }
        }
        // The Obs marks of the lines and the day number stand beside controls.
        QVERIFY(clicks > 20);
        QVERIFY(dlg->shown.isEmpty());
    }

    void unreadableListFileCountsAsEmpty_data() { addVariantRows(); }
    void unreadableListFileCountsAsEmpty()
    {
        QFETCH(int, layout);
        // The station list is a folder: it can be neither read nor appended to.
        QDir(box->data()).mkpath(QStringLiteral("ListeGares.txt"));
        open(LayoutKind(layout));
        box->settings().options.enaug = 1;
        clickBox(59);
        probe().listField()->showPopup();
        settle();
        QCOMPARE(probe().listField()->count(), 0);
        probe().listField()->hidePopup();
        type(QStringLiteral("nice"));
        clickBox(58);
        QCOMPARE(current(), 58);
        QCOMPARE(day().box(59), QStringLiteral("NICE"));
        QVERIFY(dlg->shown.isEmpty());
        QVERIFY(w->isVisible());
    }

    void activationClosesThePreview_data() { addVariantRows(); }
    void activationClosesThePreview()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        box->ctx.previews.container()->show();
        box->ctx.previews.setOpen(true);
        probe().activation();
        settle();
        QVERIFY(!box->ctx.previews.open());
        QVERIFY(!box->ctx.previews.containerShown());
    }

    // ------------------------------------------------------------ menus and buttons

    void menusOfTheLayout_data() { addVariantRows(); }
    void menusOfTheLayout()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        const bool large = L().kind == LayoutKind::LargeFonts;
        auto named = [this](const QString &name) { return w->findChild<QObject *>(name); };
        for (const char *name : {"F_ichier", "G_estionFichiers", "Charger", "G_estionDossiers", "F_OuvirGéNé"})
            QVERIFY2(named(QString::fromUtf8(name)), name);
        QCOMPARE(bool(named(QStringLiteral("Vue_BS"))), large);
        QCOMPARE(bool(named(QStringLiteral("AffEcran"))), !large);
        QCOMPARE(bool(probe().action(QStringLiteral("Echelle"))), !large);
        auto text = [this](const QString &action) { return probe().action(action)->text(); };
        QCOMPARE(text(QStringLiteral("ModCar")), QStringLiteral("Cartouche A"));
        QCOMPARE(text(QStringLiteral("EffaceB1")),
                 large ? QStringLiteral("Effacer le cadre B 1") : QStringLiteral("Effacer le cadre B1 "));
        QCOMPARE(text(QStringLiteral("F_OuvrirGéné")), QStringLiteral("Ouvrir fichier générique"));
        QCOMPARE(text(QStringLiteral("F_EditeurVerso")), QStringLiteral("Editeur verso"));
        QCOMPARE(text(QStringLiteral("F_Quitter")), QStringLiteral("Quitter "));
        QCOMPARE(w->menuBar()->findChild<QMenu *>(QStringLiteral("Regla"))->title(), QStringLiteral("Réglages"));
        // The archive day comes first in the save menu; the help before the verso.
        QMenu *saveMenu = qobject_cast<QMenu *>(probe().action(QStringLiteral("SaveArchi"))->parent());
        QVERIFY(saveMenu);
        QCOMPARE(saveMenu->actions().first(), probe().action(QStringLiteral("SaveArchi")));
        const QList<QAction *> bar = w->menuBar()->actions();
        QVERIFY(bar.indexOf(probe().action(QStringLiteral("Help")))
            < bar.indexOf(probe().action(QStringLiteral("V_erso"))));
        // The standard editor keeps its own.
        EditorWindow standard(box->ctx, standardLayout());
        QCOMPARE(
            EditorProbe(standard).action(QStringLiteral("ModCar"))->text(), QStringLiteral("Modifier le cartouche A"));
        QMenu *stdSave = qobject_cast<QMenu *>(EditorProbe(standard).action(QStringLiteral("SaveArchi"))->parent());
        QCOMPARE(stdSave->actions().first(), EditorProbe(standard).action(QStringLiteral("SaveJourgé")));
    }

    void tabButtonAndNewDay_data() { addVariantRows(); }
    void tabButtonAndNewDay()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        QPushButton *tab = probe().button(QStringLiteral("cmdTab"));
        tab->click();
        settle();
        QCOMPARE(tab->text(), QStringLiteral("TE"));
        QCOMPARE(current(), 82);
        const BoxPlacement &e = L().tabEnginePlacement;
        QCOMPARE(probe().listField()->pos(), pixels(L(), e.left, e.top, 0, 0).topLeft());
        tab->click();
        settle();
        QCOMPARE(tab->text(), QStringLiteral("TN"));
        QCOMPARE(current(), 58);
        QVERIFY(probe().textField()->isVisible());

        // New day from its button: the field over box 58, the identity stays.
        day().setBox(1, QStringLiteral("DUPONT"));
        day().setBox(60, QStringLiteral("LYON"));
        day().setDate(QDate(2004, 5, 12));
        day().setVersoText(VersoField::J, 0, QStringLiteral("verso"));
        clickBox(272);
        dlg->answerMessage(MsgResult::Ok);
        probe().button(QStringLiteral("cmdNewJ"))->click();
        settle();
        QCOMPARE(dlg->lastMessage()->text, QStringLiteral(" NOUVELLE JOURNEE ?"));
        QCOMPARE(current(), 58);
        const BoxPlacement &s = L().startPlacement;
        QCOMPARE(probe().textField()->geometry(), pixels(L(), s.left, s.top, s.width, *s.height));
        QCOMPARE(probe().textField()->typingLimit(), 7);
        QCOMPARE(day().box(1), QStringLiteral("DUPONT"));
        QCOMPARE(day().box(60), QString());
        QCOMPARE(day().date(), QDate::currentDate());
        QCOMPARE(day().versoText(VersoField::J), QString());
    }

    void buttonsRunTheirCommands_data() { addVariantRows(); }
    void buttonsRunTheirCommands()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        const QList<QPair<QString, QString>> pairs = {
            {"cmdOuvrirG", "CharGene"}, {"cmdOuvrirA", "ChargeAr"}, {"cmdSauverG", "SaveJourgé"},
            {"cmdSauverA", "SaveArchi"}, {"cmdImprimer", "Imprimer"}};
        for (const auto &[button, command] : pairs) {
            QSignalSpy ran(probe().action(command), &QAction::triggered);
            dlg->answerMessage(MsgResult::Cancel);
            probe().button(button)->click();
            settle();
            QVERIFY2(ran.size() == 1, qPrintable(button));
        }
    }

    void previewPlacementFollowsTheScreen()
    {
        // On a genuine 800-pixel screen the reduced editor cannot leave its
        // layout, and its preview is larger than the screen.
        box->seams.screen = ScreenMetrics{800, 600, 96};
        open(LayoutKind::Reduced);
        probe().action(QStringLiteral("Echelle"))->setEnabled(false);
        PreviewPlacement p = probe().previewPlacement();
        QCOMPARE(p.window, QStringLiteral("frmAffiche"));
        QCOMPARE(p.container, QRect(0, 0, 12000 - 600, 9000 - 600));
        QCOMPARE(p.child, QSize(12000 + 3100, 9000 + 1900));
        QVERIFY(p.childAtOrigin);
        // Reduced on request on a larger screen: the standard sizes.
        box->seams.screen = ScreenMetrics{1280, 1024, 96};
        probe().action(QStringLiteral("Echelle"))->setEnabled(true);
        p = probe().previewPlacement();
        QCOMPARE(p.container, QRect(0, 0, 19200 - 200, 15360 - 400));
        QCOMPARE(p.child, QSize(19200 - 200, 15360 - 650));
        QVERIFY(!p.childAtOrigin);
        // Large fonts: 12 twips a pixel, its own preview and buttons.
        w.reset();
        box->seams.screen = ScreenMetrics{1280, 1024, 120};
        open(LayoutKind::LargeFonts);
        p = probe().previewPlacement();
        QCOMPARE(p.window, QStringLiteral("frmafficheGp"));
        QCOMPARE(p.container, QRect(0, 0, 15360, 12288 - 400));
        QCOMPARE(p.child, QSize(15360 + 2900, 12288 + 1560));
        QCOMPARE(int(p.buttons.size()), 5);
        QCOMPARE(p.buttons.front().name, QStringLiteral("cmdReglage"));
        // Every command of the preview reaches the one preview action.
        QCOMPARE(probe().action(QStringLiteral("Vue_BS")), probe().action(QStringLiteral("AffEcran")));
    }

    void folderAndFileManagersOpen_data() { addVariantRows(); }
    void folderAndFileManagersOpen()
    {
        // "Gestion des fichiers" works on both windows (the large-font one too).
        QFETCH(int, layout);
        open(LayoutKind(layout));
        QAction *files = probe().action(QStringLiteral("G_estionFichiers"));
        QVERIFY(files && files->isEnabled());
        QCOMPARE(files, probe().action(QStringLiteral("G_estionFchiers")));
        QCOMPARE(closingModals([files] { files->trigger(); }), QStringList{"vopal::FrmGestionFichier"});
        // After the folder manager the field is back over the current box, at
        // the layout's place.
        clickBox(272);
        QAction *folders = probe().action(QStringLiteral("G_estionDossiers"));
        QVERIFY(folders && folders->isEnabled());
        QCOMPARE(closingModals([folders] { folders->trigger(); }), QStringList{"vopal::FrmGestionDossier"});
        settle();
        const BoxPlacement &p = *L().placements[272];
        QCOMPARE(probe().textField()->pos(), pixels(L(), p.left, p.top, 0, 0).topLeft());
        QVERIFY(probe().textField()->isVisible());
    }

    // ------------------------------------------------------------ switching

    void switchKeepsTheDayWhole()
    {
        open(LayoutKind::Standard);
        box->ctx.screen.widthPx = 1280;
        box->ctx.screen.heightPx = 1024;
        box->seams.screen = ScreenMetrics{1280, 1024, 96};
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

        QAction *reduce = probe().action(QStringLiteral("Echelle"));
        QVERIFY(reduce && reduce->isEnabled());
        QCOMPARE(reduce->text(), QStringLiteral("Réduire l'échelle de l'éditeur"));
        reduce->trigger();
        settle();
        EditorWindow *reduced = probe().editorOfLayout(LayoutKind::Reduced);
        QVERIFY(reduced);
        QVERIFY(QTest::qWaitForWindowExposed(reduced));
        settle();
        QVERIFY(reduced->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(&box->ctx.editors.rectoEditor(), static_cast<RectoEditorView *>(reduced));
        QCOMPARE(box->ctx.screen.widthPx, 800);
        QCOMPARE(box->ctx.screen.dpi, 96);
        QVERIFY(box->ctx.screen.echelle);
        QCOMPARE(box->settings().configText(QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle")),
            QStringLiteral("1"));
        // The day is whole; the editing goes on at the box it was on.
        QCOMPARE(day().box(58), QStringLiteral("123456"));
        QCOMPARE(day().date(), date);
        QCOMPARE(EditorProbe(*reduced).datePicker()->date(), date);
        QCOMPARE(day().versoText(VersoField::J), QStringLiteral("verso"));
        QCOMPARE(day().versoText(VersoField::D, 3), QStringLiteral("D"));
        QCOMPARE(EditorProbe(*reduced).mentionLabel()->text(), QStringLiteral("2bis"));
        QCOMPARE(EditorProbe(*reduced).state().currentBox, 60);
        QVERIFY(EditorProbe(*reduced).listField()->isVisible());
        QCOMPARE(EditorProbe(*reduced).listField()->pos(),
            pixels(EditorProbe(*reduced).layout(), 2150, 2340, 0, 0).topLeft());
        QCOMPARE(reduced->rosterText(), w->rosterText());

        // Typed in the reduced editor, then back to the standard one.
        clickForm(reduced, 4000, 2450);   // EVO DEP of line 1
        QCOMPARE(EditorProbe(*reduced).state().currentBox, 62);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        settle();
        QAction *enlarge = EditorProbe(*reduced).action(QStringLiteral("Echelle"));
        QVERIFY(enlarge && enlarge->isEnabled());
        QCOMPARE(enlarge->text(), QStringLiteral("Augmenter l'échelle de l'éditeur"));
        enlarge->trigger();
        settle();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        settle();
        QVERIFY(w->isVisible());
        QVERIFY(!reduced->isVisible());
        QCOMPARE(&box->ctx.editors.rectoEditor(), static_cast<RectoEditorView *>(w.get()));
        QCOMPARE(box->ctx.screen.widthPx, 1280);
        QCOMPARE(box->ctx.screen.dpi, 96);
        QVERIFY(!box->ctx.screen.echelle);
        QCOMPARE(box->settings().configText(QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle")),
            QStringLiteral("0"));
        QCOMPARE(day().box(62), QStringLiteral("5"));
        QCOMPARE(day().box(326), QStringLiteral("45"));
        QCOMPARE(day().date(), date);
        QCOMPARE(probe().datePicker()->date(), date);
        QCOMPARE(day().versoText(VersoField::J), QStringLiteral("verso"));
        QCOMPARE(current(), 62);

        // Reduced again: the same window, shown as it was left.
        probe().action(QStringLiteral("Echelle"))->trigger();
        settle();
        QCOMPARE(probe().editorOfLayout(LayoutKind::Reduced), reduced);
        QVERIFY(QTest::qWaitForWindowExposed(reduced));
        QCOMPARE(&box->ctx.editors.rectoEditor(), static_cast<RectoEditorView *>(reduced));
        QCOMPARE(day().date(), date);
        QCOMPARE(day().box(8), QStringLiteral("12"));
    }

    void switchWithoutAWindowManagerStillPlacesTheField()
    {
        // The shown editor takes the field over the current box even when no
        // activation event comes (first and later showings alike).
        open(LayoutKind::Standard);
        box->seams.screen = ScreenMetrics{1280, 1024, 96};
        clickBox(58);
        EditorWindow *reduced = probe().switchLayout(reducedLayout());
        QTRY_VERIFY(EditorProbe(*reduced).textField()->isVisible());
        QCOMPARE(EditorProbe(*reduced).textField()->pos(), pixels(reducedLayout(), 460, 2340, 0, 0).topLeft());
        EditorWindow *back = EditorProbe(*reduced).switchLayout(standardLayout());
        QCOMPARE(back, w.get());
        QTRY_VERIFY(probe().textField()->isVisible());
        QCOMPARE(probe().textField()->pos(), pixels(standardLayout(), 1030, 2780, 0, 0).topLeft());
    }

    // ------------------------------------------------------------ traction units

    // A train whose automatism has two units: its lookup leaves two blanks in
    // the second multiple unit's box. No key and no rule of the editor takes
    // them for a unit.
    void blankUnitBoxIsNoUnit_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("use");
        QTest::addColumn<QStringList>("expected");   // "box=value" afterwards
        const std::pair<LayoutKind, const char *> layouts[] = {
            {LayoutKind::Standard, "standard"}, {LayoutKind::Reduced, "reduced"}, {LayoutKind::LargeFonts, "large fonts"}};
        for (const auto &[kind, name] : layouts) {
            QTest::addRow("%s: F2 return run", name)
                << int(kind) << int(ReturnRunF2)
                << QStringList{"95=DIJON", "96=PARIS", "117=T", "118=B 15002 ABC", "119=UM", "120=B 15001 ABC",
                               "121=DIJON", "122=PARIS", "123=", "124=", "125=", "126="};
            QTest::addRow("%s: F3 carry-over", name)
                << int(kind) << int(CarryOverF3)
                << QStringList{"117=T", "118=B 15002 ABC", "119=UM", "120=B 15001 ABC", "123=", "124="};
            QTest::addRow("%s: F6 copy of the units above", name)
                << int(kind) << int(CopyAboveF6)
                << QStringList{"117=T", "118=B 15001 ABC", "119=UM", "120=B 15002 ABC", "123=", "124="};
            QTest::addRow("%s: stations typed", name)
                << int(kind) << int(StationCopies)
                << QStringList{"59=LYON", "60=NICE", "85=LYON", "86=NICE", "89=", "90="};
            QTest::addRow("%s: railcar vehicle count", name)
                << int(kind) << int(RailcarCount) << QStringList{"73=AB", "75=4", "81=T", "82=B 15001 ABC"};
        }
    }
    void blankUnitBoxIsNoUnit()
    {
        QFETCH(int, layout);
        QFETCH(int, use);
        QFETCH(QStringList, expected);
        AutomatismValues a;
        a[AF_NumeroTrain] = "891207";
        a[AF_De] = "PARIS";
        a[AF_A] = "DIJON";
        a[AF_Nat1] = "T";
        a[AF_Let1] = "B";
        a[AF_EnginTitu] = "15001";
        a[AF_EmtTitu] = "ABC";
        a[AF_Let2] = "B";
        a[AF_EnginUm1] = "15002";
        a[AF_EmtUm1] = "ABC";
        QVERIFY(saveAutomatism(box->data(), a).write);
        open(LayoutKind(layout));
        if (use == RailcarCount) {
            Options &opt = box->settings().options;
            opt.enaut = 1;
            opt.nbvhe = 2;
            opt.indCompo = QStringLiteral("AB");
            opt.lettreAutom = QStringLiteral("B");
            opt.emtaut = QStringLiteral("ABC");
        }
        clickBox(58);
        type(QStringLiteral("891207"));
        QCOMPARE(day().box(84), QStringLiteral("B 15002 ABC"));
        QCOMPARE(day().box(88), QStringLiteral("  "));
        auto retype = [this](int b, const QString &text) {
            clickBox(b);
            probe().listField()->lineEdit()->selectAll();
            type(text);
        };
        switch (BlankUnitUse(use)) {
        case ReturnRunF2:
            clickBox(94);
            key(Qt::Key_F2);
            QCOMPARE(current(), 94);
            break;
        case CarryOverF3:
            clickBox(118);
            key(Qt::Key_F3);
            break;
        case CopyAboveF6:
            clickBox(118);
            key(Qt::Key_F6);
            QCOMPARE(probe().comboText(), QStringLiteral("B 15001 ABC"));
            break;
        case StationCopies:
            retype(59, QStringLiteral("lyon"));
            retype(60, QStringLiteral("nice"));
            break;
        case RailcarCount:
            retype(82, QStringLiteral("b15001abc"));
            break;
        }
        for (const QString &c : expected) {
            const qsizetype eq = c.indexOf(u'=');
            QCOMPARE(day().box(c.left(eq).toInt()), c.mid(eq + 1));
        }
    }

    // A shunting engine's EMT, in its own box, stays when the engine box is
    // visited: by a click, or by the keys through the row.
    void shuntingEngineKeepsItsEmt_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("visit");
        const std::pair<LayoutKind, const char *> layouts[] = {
            {LayoutKind::Standard, "standard"}, {LayoutKind::Reduced, "reduced"}, {LayoutKind::LargeFonts, "large fonts"}};
        for (const auto &[kind, name] : layouts) {
            QTest::addRow("%s: click", name) << int(kind) << int(ClickOnTheEngine);
            QTest::addRow("%s: Enter through the row", name) << int(kind) << int(EnterThroughTheRow);
            QTest::addRow("%s: railcar mode, click", name) << int(kind) << int(RailcarClick);
            QTest::addRow("%s: railcar mode, Enter through the row", name) << int(kind) << int(RailcarEnterThroughTheRow);
        }
    }
    void shuntingEngineKeepsItsEmt()
    {
        QFETCH(int, layout);
        QFETCH(int, visit);
        open(LayoutKind(layout));
        if (visit == RailcarClick || visit == RailcarEnterThroughTheRow) {
            Options &opt = box->settings().options;
            opt.enaut = 1;
            opt.lettreAutom = QStringLiteral("Z");
            opt.emtaut = QStringLiteral("XYZ");
        }
        day().setBox(38, QStringLiteral("MAC"));
        day().setBox(39, QStringLiteral("Y8412"));
        day().setBox(40, QStringLiteral("PDV"));
        if (visit == ClickOnTheEngine || visit == RailcarClick) {
            clickBox(39);
            QCOMPARE(probe().comboText(), QStringLiteral("Y8412"));
            clickBox(38);
        } else {
            clickBox(38);
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            key(Qt::Key_Return);
            QCOMPARE(current(), 41);
        }
        QCOMPARE(day().box(39), QStringLiteral("Y8412"));
        QCOMPARE(day().box(40), QStringLiteral("PDV"));
    }

    // Last: a quit leaves the application ending, whatever runs after it.
    void quitButtonsQuit_data() { addVariantRows(); }
    void quitButtonsQuit()
    {
        QFETCH(int, layout);
        open(LayoutKind(layout));
        QSignalSpy quit(probe().action(QStringLiteral("Quitter")), &QAction::triggered);
        QStringList buttons{QStringLiteral("cmdExit")};
        if (L().kind == LayoutKind::LargeFonts)
            buttons << QStringLiteral("cmdQuit");
        for (const QString &b : buttons)
            probe().button(b)->click();
        QCOMPARE(quit.size(), buttons.size());
    }
};

QTEST_MAIN(TestVariants)
#include "tst_variants.moc"
