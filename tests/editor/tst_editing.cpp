// The real editor window, driven headless: clicks on the form, keys in the
// floating fields, typing rules.
#include "automatisms/store.h"
#include "core/boxmap.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "editor/calendarwindow.h"
#include "platform/helpviewer.h"
#include "platform/paths.h"
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/formsurface.h"
#include "layouts/editorlayout.h"
#include "support/editorfixture.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"

#include <QLabel>
#include <QPushButton>
#include <QStyleHints>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {
QString g_helpPath;
int g_helpContext = -1;
bool recordHelp(const QString &path, int context)
{
    g_helpPath = path;
    g_helpContext = context;
    return true;
}

// The ways onto a train-number box, and onto the boxes of the list field.
enum Arrival { ByClick, ByEnter, ByTab, ByDown, ByRight, ByUpFromTheList, ByPageDownWrapping,
               ByActivation, ByPrintCancelled, ByRestoringBlockC, ByPasteF8, ByTyping };
enum ListArrival { ClickMainEngine, ClickFirstUnit, ClickSecondUnit, ClickFrom, ClickTo,
                   EnterOntoMainEngine, TabButton, TypedMainEngine };

} // namespace

class TestEditing : public QObject, public EditorFixture {
    Q_OBJECT

    Settings &settings() { return box->settings(); }

    // A click on the form at a point given in twips.
    void clickForm(int x, int y) { EditorFixture::clickForm(w.get(), x, y); }
    // The boxes of train line k, joined, for comparing whole lines.
    QString lineText(int k)
    {
        QStringList parts;
        for (int o = 0; o < kLineBoxes; ++o)
            parts << day().box(lineBox(k, o));
        return parts.join(u'|');
    }
    // Sets the given boxes of train line k.
    void setLine(int k, std::initializer_list<std::pair<int, const char *>> values)
    {
        for (const auto &[o, text] : values)
            day().setBox(lineBox(k, o), QString::fromUtf8(text));
    }

    // Saves the day as an archive day, starts a new day and opens the saved
    // one again, through the menus.
    void saveAndReopenArchive()
    {
        QDir(box->base()).mkpath(QStringLiteral("archives"));
        settings().hdArchive = withTrailingSep(box->path(QStringLiteral("archives")));
        QVERIFY(settings().configWrite(
            QStringLiteral("CheminDossiers"), QStringLiteral("HdArchive"), settings().hdArchive));
        probe().action(QStringLiteral("SaveArchi"))->trigger();
        settle();
        QCOMPARE(dlg->lastMessage()->title, QStringLiteral("SAUVEGARDE REUSSIE"));
        const QStringList saved = QDir(settings().hdArchive).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        dlg->answerMessage(MsgResult::Ok);
        probe().action(QStringLiteral("Creer"))->trigger();
        settle();
        for (int b = 7; b <= kLastLineBox; ++b)
            QCOMPARE(day().box(b), QString());
        dlg->answerFile(joinPath(settings().hdArchive, saved.first()));
        probe().action(QStringLiteral("ChargeAr"))->trigger();
        settle();
    }

    // Makes a box current the way a click does.
    void goTo(int b)
    {
        if (isMarkBox(b) || b == 6) {
            probe().state().currentBox = b;
            probe().TabulationSouris();
            probe().setText1(day().box(b));
            settle();
            return;
        }
        clickBox(b);
    }

private slots:
    void init()
    {
        openSandbox();
        openEditor();
    }
    void cleanup() { closeEditor(); }

    void startsOnTheTrainNumberOfLine1()
    {
        QCOMPARE(current(), 58);
        QVERIFY(probe().textField()->isVisible());
        QCOMPARE(probe().textField()->geometry(), QRect(qRound(1030 / 15.0), qRound(2780 / 15.0), 72, 20));
        QCOMPARE(focused(), probe().textField());
    }

    void clickPlacesTheRightField()
    {
        clickForm(3000, 2900);
        QCOMPARE(current(), 60);
        QVERIFY(probe().listField()->isVisible());
        QVERIFY(!probe().textField()->isVisible());
        QCOMPARE(probe().listField()->pos(), QPoint(qRound(2950 / 15.0), qRound(2780 / 15.0)));
        clickForm(3000, 6545);
        QCOMPARE(current(), 168);
        clickBox(77);
        QVERIFY(probe().textField()->isVisible());
        QCOMPARE(probe().textField()->typingLimit(), 4);
        QCOMPARE(probe().helpContext(), 0);
        clickBox(166);
        QCOMPARE(probe().helpContext(), 16);
    }

    void clickBetweenBoxesKeepsTheBox()
    {
        clickBox(12);
        clickForm(3000, 1560);
        QCOMPARE(current(), 12);
    }

    void markToggledOncePerClick()
    {
        clickBox(93);
        QCOMPARE(day().box(93), QStringLiteral("x"));
        clickBox(93);
        QCOMPARE(day().box(93), QString());
        // A click between boxes runs on the current box: a mark toggles again.
        clickForm(3000, 1560);
        QCOMPARE(day().box(93), QStringLiteral("x"));
        // A command that runs the handling again never toggles.
        probe().replayClick();
        QCOMPARE(day().box(93), QStringLiteral("x"));
        // A click on the field over the mark toggles; a double click toggles twice.
        QTest::mouseClick(probe().textField(), Qt::LeftButton);
        settle();
        QCOMPARE(day().box(93), QString());
        // A real double click is a click followed by the double-click event.
        QTest::mouseClick(probe().textField(), Qt::LeftButton);
        QTest::mouseDClick(probe().textField(), Qt::LeftButton);
        settle();
        QCOMPARE(day().box(93), QString());
    }

    // Qt makes one double click of two quick presses wherever they fall: a
    // click on the field over a mark and, at once, one just beside the field
    // on the bare form are two clicks all the same. The second runs the click
    // handling on the current box: the mark toggles back.
    void clickBesideTheFieldRightAfterAClickOnIt()
    {
        clickBox(93);
        QCOMPARE(day().box(93), QStringLiteral("x"));
        FloatingTextField *field = probe().textField();
        FormSurface *surface = probe().surface();
        const double k = probe().layout().twipsPerPixel;
        // A point of the field at its edge, and one on the form two pixels
        // out from it, on no box: well within the double-click distance.
        const QRect r = field->geometry();
        QPoint inside, beside;
        for (const auto &[in, out] : {std::pair{QPoint(r.right(), r.center().y()), QPoint(r.right() + 2, r.center().y())},
                                      std::pair{QPoint(r.left(), r.center().y()), QPoint(r.left() - 2, r.center().y())},
                                      std::pair{QPoint(r.center().x(), r.bottom()), QPoint(r.center().x(), r.bottom() + 2)},
                                      std::pair{QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.top() - 2)}}) {
            if (surface->childAt(out) == nullptr && probe().layout().hitTest(out.x() * k, out.y() * k) < 0) {
                inside = in;
                beside = out;
                break;
            }
        }
        QVERIFY2(!beside.isNull(), "no bare form beside the field");
        QWindow *window = w->windowHandle();
        auto send = [&](QPoint onSurface, QEvent::Type type, int at) {
            const QPoint local = surface->mapTo(w.get(), onSurface);
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            qt_handleMouseEvent(window, local, window->mapToGlobal(local), held, Qt::LeftButton, type, Qt::NoModifier, at);
        };
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const int t = QTest::lastMouseTimestamp + interval + 1;
        send(inside, QEvent::MouseButtonPress, t);
        send(inside, QEvent::MouseButtonRelease, t + 10);
        settle();
        QCOMPARE(day().box(93), QString());
        send(beside, QEvent::MouseButtonPress, t + 60);
        send(beside, QEvent::MouseButtonRelease, t + 70);
        QTest::lastMouseTimestamp = t + 70 + interval + 1;
        settle();
        QCOMPARE(current(), 93);
        QCOMPARE(day().box(93), QStringLiteral("x"));
    }

    void engineTabModeFollowsTheClick()
    {
        clickBox(190);
        QCOMPARE(probe().tabCaption(), QStringLiteral("Tab E"));
        QCOMPARE(probe().state().tabMode, TabMode::Engine);
        clickBox(42);
        QCOMPARE(probe().tabCaption(), QStringLiteral("Tab N"));
        QCOMPARE(probe().state().tabMode, TabMode::Normal);
    }

    void navigation_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        const int next = Qt::Key_Return, tab = Qt::Key_Tab, up = Qt::Key_Up, pgup = Qt::Key_PageUp;
        QTest::newRow("5 next") << 5 << next << 7;
        QTest::newRow("7 previous") << 7 << up << 5;
        QTest::newRow("12 tab") << 12 << tab << 14;
        QTest::newRow("14 up (list)") << 14 << up << 12;
        QTest::newRow("49 next (list)") << 49 << next << 54;
        QTest::newRow("54 up") << 54 << up << 49;
        QTest::newRow("55 next") << 55 << int(Qt::Key_PageDown) << 58;
        QTest::newRow("58 page up") << 58 << pgup << 55;
        QTest::newRow("78 next") << 78 << int(Qt::Key_Right) << 81;
        QTest::newRow("90 next") << 90 << int(Qt::Key_Down) << 92;
        QTest::newRow("92 next") << 92 << next << 94;
        QTest::newRow("272 wraps") << 272 << next << 58;
        QTest::newRow("272 previous") << 272 << up << 270;
        QTest::newRow("161 right") << 161 << int(Qt::Key_Right) << 162;
        QTest::newRow("162 right") << 162 << int(Qt::Key_Right) << 164;
        QTest::newRow("1 page up") << 1 << pgup << 0;
        QTest::newRow("left moves nothing") << 65 << int(Qt::Key_Left) << 65;
        QTest::newRow("from a mark") << 57 << next << 58;
        QTest::newRow("shift tab is forward") << 20 << int(Qt::Key_Backtab) << 21;
    }
    void navigation()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        goTo(from);
        QCOMPARE(current(), from);
        this->key(Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(current(), to);
    }

    void pageUpOnBox0Stays()
    {
        goTo(1);
        key(Qt::Key_PageUp);
        QCOMPARE(current(), 0);
        key(Qt::Key_PageUp);
        QCOMPARE(current(), 0);
    }

    void engineRing()
    {
        clickBox(268);
        key(Qt::Key_Return);
        QCOMPARE(current(), 82);
        key(Qt::Key_Up);
        QCOMPARE(current(), 268);
        clickBox(264);
        key(Qt::Key_Up);
        QCOMPARE(current(), 262);
        // A list box outside the ring stays where it is in engine tab mode.
        probe().state().tabMode = TabMode::Engine;
        goTo(59);
        probe().state().tabMode = TabMode::Engine;
        key(Qt::Key_Return);
        QCOMPARE(current(), 59);
    }

    void typingRules_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("establishment upper") << 3 << "abc" << "ABC";
        QTest::newRow("first name as typed") << 2 << "abc" << "abc";
        QTest::newRow("non-conformity any key") << 13 << "a" << "x";
        QTest::newRow("meal basket any key") << 53 << "q" << "x";
        QTest::newRow("2 BS lower x") << 56 << "x" << "x";
        QTest::newRow("2 BS upper X stays a mark") << 56 << "X" << "x";
        QTest::newRow("line mark other letter") << 57 << "a" << "x";
        QTest::newRow("mark limited to one") << 91 << "xy" << "x";
        QTest::newRow("time limited to 4") << 64 << "081512" << "0815";
        QTest::newRow("station list upper trimmed") << 59 << " lyon" << "LYON";
    }
    void typingRules()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        goTo(box);
        type(typed);
        QCOMPARE(day().box(box), stored);
    }

    // In the boxes where every key is the mark, Backspace is a key like the
    // others: it puts the mark, it never takes it away. Other marks delete.
    void backspaceInMarkBoxes_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        for (int b : {13, 50, 51, 52, 53}) {
            QTest::addRow("box %d marked", b) << b << "x" << "x";
            QTest::addRow("box %d empty", b) << b << "" << "x";
        }
        QTest::newRow("2 BS mark deletes") << 56 << "x" << "";
        QTest::newRow("line mark deletes") << 57 << "x" << "";
    }
    void backspaceInMarkBoxes()
    {
        QFETCH(int, box);
        QFETCH(QString, before);
        QFETCH(QString, after);
        day().setBox(box, before);
        goTo(box);
        key(Qt::Key_End);
        key(Qt::Key_Backspace);
        QCOMPARE(day().box(box), after);
        QCOMPARE(probe().text1(), after);
    }

    void trainNumberPrefix()
    {
        settings().options.prefixTrain = QStringLiteral("7");
        goTo(94);
        type(QStringLiteral("1"));
        QCOMPARE(day().box(94), QStringLiteral("71"));
        type(QStringLiteral("2"));
        QCOMPARE(day().box(94), QStringLiteral("712"));
        // Reached again: the caret goes after the number and typing appends.
        goTo(93);
        key(Qt::Key_Return);
        QCOMPARE(current(), 94);
        type(QStringLiteral("5"));
        QCOMPARE(day().box(94), QStringLiteral("7125"));
        // Whole number selected: a new number with the prefix.
        probe().textField()->selectAll();
        type(QStringLiteral("5"));
        QCOMPARE(day().box(94), QStringLiteral("75"));
    }

    void withoutPrefixTheFirstKeyReplacesTheValue()
    {
        day().setBox(58, QStringLiteral("123"));
        goTo(57);
        key(Qt::Key_Return);
        type(QStringLiteral("5"));
        QCOMPARE(day().box(58), QStringLiteral("5"));
    }

    void listFieldDoesNotCarryTextIntoTheNextBox()
    {
        day().setBox(59, QStringLiteral("PARIS"));
        day().setBox(60, QStringLiteral("LYON"));
        day().setBox(72, QStringLiteral("ZZZ"));
        clickBox(72);                 // the list field shows ZZZ
        clickBox(58);                 // text field
        key(Qt::Key_Return);          // to the list box 59
        QCOMPARE(current(), 59);
        QCOMPARE(day().box(59), QStringLiteral("PARIS"));
        key(Qt::Key_Return);          // list to list
        QCOMPARE(current(), 60);
        QCOMPARE(day().box(60), QStringLiteral("LYON"));
        QCOMPARE(day().box(59), QStringLiteral("PARIS"));
        QCOMPARE(probe().listField()->currentText(), QStringLiteral("LYON"));
    }

    void mentionLabelGoesAtTheFirstKeyInTheDayNumber()
    {
        day().setMention(QStringLiteral("2bis"));
        QCOMPARE(probe().mentionLabel()->text(), QStringLiteral("2bis"));
        QVERIFY(probe().mentionLabel()->isVisible());
        goTo(8);
        key(Qt::Key_Return);
        QVERIFY(day().mention().isEmpty());
        QVERIFY(probe().mentionLabel()->text().isEmpty());
        QVERIFY(!probe().mentionLabel()->isVisible());
    }

    void engineEntryCompletesTheLine()
    {
        day().setBox(59, QStringLiteral("PARIS"));
        day().setBox(60, QStringLiteral("LYON"));
        clickBox(84);
        type(QStringLiteral("b12345abc"));
        QCOMPARE(day().box(84), QStringLiteral("B 12345 ABC"));
        QCOMPARE(day().box(83), QStringLiteral("UM"));
        QCOMPARE(day().box(85), QStringLiteral("PARIS"));
        QCOMPARE(day().box(86), QStringLiteral("LYON"));
        // A new from station is copied to the unit's from box.
        clickBox(59);
        probe().listField()->lineEdit()->selectAll();
        type(QStringLiteral("ORL"));
        QCOMPARE(day().box(85), QStringLiteral("ORL"));
        // Emptying the unit empties its boxes.
        clickBox(84);
        probe().listField()->lineEdit()->selectAll();
        key(Qt::Key_Backspace);
        QCOMPARE(day().box(84), QString());
        QCOMPARE(day().box(83), QString());
        QCOMPARE(day().box(85), QString());
    }

    void typingASavedTrainNumberFillsItsLine()
    {
        QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/automatisms/Automatisme.ini"),
                    box->path(QStringLiteral("DataBul/Automatisme.ini")));
        day().setBox(238 - 1, QStringLiteral("x"));   // Fac mark of line 6
        clickBox(238);
        type(QStringLiteral("12"));
        QCOMPARE(day().box(239), QString());       // "12" is no saved number
        type(QStringLiteral("3"));
        QCOMPARE(day().box(238), QStringLiteral("123"));
        QCOMPARE(day().box(239), QStringLiteral("PARIS"));
        QCOMPARE(day().box(240), QStringLiteral("LYON"));
        QCOMPARE(day().box(272), QStringLiteral("465"));
        QCOMPARE(day().box(237), QStringLiteral("x"));
    }

    // Every way the editor puts a train number's own value into the field:
    // the line keeps what the driver recorded, though an automatism of that
    // number holds other values. Only typing the number fills the line.
    void ownTrainNumberLeavesTheLineAlone_data()
    {
        QTest::addColumn<int>("arrival");
        QTest::addColumn<int>("line");   // the line whose train number is reached
        QTest::newRow("click") << int(ByClick) << 0;
        QTest::newRow("Enter") << int(ByEnter) << 0;
        QTest::newRow("Tab") << int(ByTab) << 0;
        QTest::newRow("down arrow") << int(ByDown) << 0;
        QTest::newRow("right arrow") << int(ByRight) << 0;
        QTest::newRow("up arrow from the list field") << int(ByUpFromTheList) << 0;
        QTest::newRow("Page Down wrapping from box 272") << int(ByPageDownWrapping) << 0;
        QTest::newRow("activation after a dialog") << int(ByActivation) << 0;
        QTest::newRow("print question cancelled") << int(ByPrintCancelled) << 0;
        QTest::newRow("Rétablir le cadre C") << int(ByRestoringBlockC) << 0;
        QTest::newRow("F8 pastes the line") << int(ByPasteF8) << 1;
        QTest::newRow("typed by the driver") << int(ByTyping) << 0;
    }
    void ownTrainNumberLeavesTheLineAlone()
    {
        QFETCH(int, arrival);
        QFETCH(int, line);
        // The saved line of train 891207: other times and mass, two units.
        AutomatismValues a;
        a[AF_NumeroTrain] = "891207";
        a[AF_De] = "DIJON";
        a[AF_A] = "MACON";
        a[AF_HeureDep] = "0610";
        a[AF_HeureArr] = "0715";
        a[AF_Masse] = "200";
        a[AF_Nat1] = "T";
        a[AF_Let1] = "B";
        a[AF_EnginTitu] = "15001";
        a[AF_Let2] = "B";
        a[AF_EnginUm1] = "15002";
        a[AF_Km] = "31";
        QVERIFY(saveAutomatism(box->data(), a).write);
        // The day: train 891207 on line 1 as the driver recorded it, three units.
        namespace F = TrainField;
        setLine(0, {{F::Numero, "891207"}, {F::De, "DIJON"}, {F::A, "MACON"}, {F::HeureDep, "0545"},
                    {F::HeureArr, "0712"}, {F::Masse, "292"}, {F::Nat1, "T"}, {F::EnginTitu, "B 15001"},
                    {F::Nat2, "UM"}, {F::EnginUm1, "B 15002"}, {F::De2Um1, "DIJON"}, {F::A2Um1, "MACON"},
                    {F::Nat3, "UM"}, {F::EnginUm2, "B 15003"}, {F::De2Um2, "DIJON"}, {F::A2Um2, "MACON"},
                    {F::Km, "31"}});
        const QString recorded = lineText(0);
        // Before each arrival the text field shows another box's value.
        switch (Arrival(arrival)) {
        case ByClick:
            clickBox(64);
            clickBox(58);
            break;
        case ByEnter:
        case ByTab:
        case ByDown:
        case ByRight: {
            const Qt::Key k[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Right};
            goTo(55);
            key(k[arrival - ByEnter]);
            break;
        }
        case ByUpFromTheList:
            clickBox(64);
            clickBox(59);
            key(Qt::Key_Up);
            break;
        case ByPageDownWrapping:
            goTo(272);
            key(Qt::Key_PageDown);
            break;
        case ByActivation:
        case ByPrintCancelled:
            clickBox(58);
            while (current() != 62)
                key(Qt::Key_Return);   // on to "Evo dép", an empty text box
            QCOMPARE(probe().text1(), QString());
            if (arrival == ByActivation) {
                probe().activation();
            } else {
                dlg->answerMessage(MsgResult::Cancel);
                probe().action(QStringLiteral("Imprimer"))->trigger();
            }
            settle();
            break;
        case ByRestoringBlockC:
            clickBox(58);
            probe().action(QStringLiteral("EffaceC"))->trigger();
            settle();
            QCOMPARE(day().box(58), QString());
            probe().action(QStringLiteral("RétablitC"))->trigger();
            settle();
            break;
        case ByPasteF8:
            clickBox(58);
            key(Qt::Key_F5);
            clickBox(94);
            key(Qt::Key_F8);
            break;
        case ByTyping:
            clickBox(58);
            probe().textField()->selectAll();
            type(QStringLiteral("891207"));
            break;
        }
        QCOMPARE(current(), lineBox(line, F::Numero));
        QCOMPARE(probe().text1(), QStringLiteral("891207"));
        if (arrival == ByTyping) {
            // The line is the automatism's; the unit it lacks is left as two blanks.
            QCOMPARE(day().box(64), QStringLiteral("0610"));
            QCOMPARE(day().box(77), QStringLiteral("200"));
            QCOMPARE(day().box(88), QStringLiteral("  "));
        } else {
            QCOMPARE(lineText(line), recorded);
        }
    }

    // In railcar mode the list field's rules complete a line for a unit the
    // driver enters; showing the boxes' own values changes nothing.
    void listFieldCompletesOnlyWhatIsEntered_data()
    {
        QTest::addColumn<int>("arrival");
        QTest::addColumn<QStringList>("changes");   // "box=value" on line 1
        QTest::newRow("click on the main engine") << int(ClickMainEngine) << QStringList{};
        QTest::newRow("click on the first unit") << int(ClickFirstUnit) << QStringList{};
        QTest::newRow("click on the second unit") << int(ClickSecondUnit) << QStringList{};
        QTest::newRow("click on the from station") << int(ClickFrom) << QStringList{};
        QTest::newRow("click on the to station") << int(ClickTo) << QStringList{};
        QTest::newRow("Enter onto the main engine") << int(EnterOntoMainEngine) << QStringList{};
        QTest::newRow("Tab button") << int(TabButton) << QStringList{};
        QTest::newRow("main engine typed") << int(TypedMainEngine) << QStringList{"73=AB", "75=6"};
    }
    void listFieldCompletesOnlyWhatIsEntered()
    {
        QFETCH(int, arrival);
        QFETCH(QStringList, changes);
        Options &opt = settings().options;
        opt.enaut = 1;
        opt.nbvhe = 2;
        opt.indCompo = QStringLiteral("AB");
        opt.lettreAutom = QStringLiteral("Z");
        opt.emtaut = QStringLiteral("XYZ");
        namespace F = TrainField;
        setLine(0, {{F::Numero, "4711"}, {F::De, "PARIS"}, {F::A, "DIJON"}, {F::IndCompo, "RRM3"},
                    {F::Nbveh, "5"}, {F::Nat1, "T"}, {F::EnginTitu, "B 15001 RRM"},
                    {F::Nat2, "UM"}, {F::EnginUm1, "B 15002 RRM"}, {F::De2Um1, "LYON"}, {F::A2Um1, "MACON"},
                    {F::Nat3, "UM"}, {F::EnginUm2, "B 15003 RRM"}, {F::De2Um2, "LYON"}, {F::A2Um2, "MACON"}});
        QStringList expected;
        for (int o = 0; o < kLineBoxes; ++o)
            expected << day().box(lineBox(0, o));
        for (const QString &c : changes) {
            const qsizetype eq = c.indexOf(u'=');
            expected[lineOffset(c.left(eq).toInt())] = c.mid(eq + 1);
        }
        switch (ListArrival(arrival)) {
        case ClickMainEngine: clickBox(82); break;
        case ClickFirstUnit: clickBox(84); break;
        case ClickSecondUnit: clickBox(88); break;
        case ClickFrom: clickBox(59); break;
        case ClickTo: clickBox(60); break;
        case EnterOntoMainEngine:
            goTo(81);
            key(Qt::Key_Return);
            QCOMPARE(current(), 82);
            break;
        case TabButton:
            QTest::mouseClick(probe().button(QStringLiteral("cmdTab")), Qt::LeftButton);
            settle();
            QCOMPARE(current(), 82);
            break;
        case TypedMainEngine:
            clickBox(82);
            probe().listField()->lineEdit()->selectAll();
            type(QStringLiteral("b15001rrm"));
            break;
        }
        QVERIFY(probe().listField()->isVisible());
        if (arrival != TypedMainEngine)
            QCOMPARE(probe().comboText(), day().box(current()));
        QCOMPARE(lineText(0), expected.join(u'|'));
    }

    // "Gare" takes five letters; they come back whole when the day is opened.
    // A mark box holds the mark or nothing, whatever key or text the driver
    // puts into it: what the form shows is what the day file keeps, so the
    // day reopened shows the same marks.
    void marksComeBackFromTheDayFile_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("2 BS typed") << 56 << false;
        QTest::newRow("Fac typed") << 57 << false;
        QTest::newRow("Agent en 2nd typed") << 79 + 36 << false;
        QTest::newRow("Autre agent typed") << 80 + 72 << false;
        QTest::newRow("Obs typed") << 91 + 180 << false;
        QTest::newRow("meal basket typed") << 53 << false;
        QTest::newRow("2 BS pasted") << 56 << true;
        QTest::newRow("Obs pasted") << 91 << true;
    }
    void marksComeBackFromTheDayFile()
    {
        QFETCH(int, box);
        QFETCH(bool, pasted);
        day().setBox(7, QStringLiteral("R1"));
        day().setBox(8, QStringLiteral("12"));
        goTo(box);
        if (pasted) {
            QGuiApplication::clipboard()->setText(QStringLiteral("v"));
            key(Qt::Key_V, Qt::ControlModifier);
        } else {
            type(QStringLiteral("v"));
        }
        QCOMPARE(probe().text1(), QStringLiteral("x"));
        QCOMPARE(day().box(box), QStringLiteral("x"));

        saveAndReopenArchive();
        QCOMPARE(day().box(box), QStringLiteral("x"));
    }

    // A character that the day file cannot hold (outside Windows-1252) is
    // refused as it is typed or pasted, in the text field and in the list
    // field; upper-casing never makes one ("µ" stays). What the form shows
    // comes back from the day file the same.
    void charactersTheDayFileCannotHoldAreRefused_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        QTest::newRow("task typed") << 14 << false << "ăœ€" << "Œ€";
        QTest::newRow("task pasted") << 14 << true << "aă" << "";
        QTest::newRow("station typed") << 59 << false << "µa" << "µA";
        QTest::newRow("establishment typed") << 3 << false << "ăœ€" << "Œ€";
        QTest::newRow("establishment pasted") << 3 << true << "aă" << "";
        QTest::newRow("train number typed") << 58 << false << "1ă2" << "12";
    }
    void charactersTheDayFileCannotHoldAreRefused()
    {
        QFETCH(int, box);
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        day().setBox(7, QStringLiteral("R1"));
        day().setBox(8, QStringLiteral("12"));
        goTo(box);
        if (pasted) {
            QGuiApplication::clipboard()->setText(input);
            key(Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(focused(), input);
            settle();
        }
        QCOMPARE(day().box(box), stored);
        if (box == 3)
            return;   // the identity block is not a box of the day file
        saveAndReopenArchive();
        QCOMPARE(day().box(box), stored);
    }

    void intermediateStationComesBackWhole()
    {
        QDir(box->base()).mkpath(QStringLiteral("roul"));
        QDir(box->base()).mkpath(QStringLiteral("archives"));
        const QString dayFile = joinPath(withTrailingSep(box->path(QStringLiteral("roul"))), QStringLiteral("12.txt"));
        QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/dayfile/small_day.txt"), dayFile);
        dlg->answerFile(dayFile);
        probe().action(QStringLiteral("CharGene"))->trigger();
        settle();
        clickBox(68);
        probe().listField()->lineEdit()->selectAll();
        type(QStringLiteral("beaune"));
        QCOMPARE(day().box(68), QStringLiteral("BEAUN"));
        saveAndReopenArchive();
        QCOMPARE(day().box(68), QStringLiteral("BEAUN"));
    }

    // A box of the day longer than its field takes by typing (a day file
    // written elsewhere) shows whole in the field and stays whole when the
    // driver moves on; typing still stops at the field's length.
    void longerBoxValueStaysWhole_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("limit");
        QTest::newRow("train number") << 58 << "12345678" << 7;
        QTest::newRow("km of line 1") << 92 << "123456" << 4;
        QTest::newRow("roster time") << 7 << "R1234" << 4;
    }
    void longerBoxValueStaysWhole()
    {
        QFETCH(int, box);
        QFETCH(QString, stored);
        QFETCH(int, limit);
        day().setBox(box, stored);
        goTo(box);
        QCOMPARE(probe().text1(), stored);
        QCOMPARE(probe().textField()->typingLimit(), limit);
        goTo(box == 58 ? 92 : 58);
        QCOMPARE(day().box(box), stored);
        goTo(box);
        key(Qt::Key_End);
        type(QStringLiteral("9"));
        QCOMPARE(probe().text1(), stored);
        QCOMPARE(day().box(box), stored);
    }

    void shuntingEngineTakesSixCharactersByTyping()
    {
        clickBox(39);
        type(QStringLiteral("1234567"));
        QCOMPARE(day().box(39), QStringLiteral("123456"));
    }

    void tabButtonSwitchesMode()
    {
        QTest::mouseClick(probe().button(QStringLiteral("cmdTab")), Qt::LeftButton);
        settle();
        QCOMPARE(probe().state().tabMode, TabMode::Engine);
        QCOMPARE(current(), 82);
        QVERIFY(probe().listField()->isVisible());
        QCOMPARE(probe().tabCaption(), QStringLiteral("Tab E"));
        QTest::mouseClick(probe().button(QStringLiteral("cmdTab")), Qt::LeftButton);
        settle();
        QCOMPARE(probe().state().tabMode, TabMode::Normal);
        QCOMPARE(current(), 58);
        QVERIFY(probe().textField()->isVisible());
    }

    void f1OpensTheHelpAtTheBoxContext()
    {
        box->seams.helpViewer = recordHelp;
        g_helpContext = -1;
        clickBox(95);
        key(Qt::Key_F1);
        QCOMPARE(g_helpContext, -1); // no help file in the data folder: nothing opens
        box->write(QStringLiteral("DataBul/AideVopal1.html"), "<html></html>");
        key(Qt::Key_F1);
        QCOMPARE(g_helpContext, 13);
        QVERIFY(g_helpPath.endsWith(QStringLiteral("AideVopal1.html")));
        box->seams.helpViewer = nullptr;
    }

    void newStationIsAddedWhenTheBoxIsLeft()
    {
        settings().options.enaug = 1;
        box->writeLines(QStringLiteral("DataBul/ListeGares.txt"), {QStringLiteral("LYON")});
        clickBox(59);
        type(QStringLiteral("montpellier"));
        clickBox(58);
        QCOMPARE(box->readLines(QStringLiteral("DataBul/ListeGares.txt")), (QStringList{"LYON", "MONTP"}));
        // Already listed: nothing more; option off: nothing either.
        clickBox(60);
        type(QStringLiteral("lyon"));
        key(Qt::Key_Return);
        settings().options.enaug = 0;
        type(QStringLiteral("nice"));
        clickBox(58);
        QCOMPARE(box->readLines(QStringLiteral("DataBul/ListeGares.txt")), (QStringList{"LYON", "MONTP"}));
    }

    void newEngineIsAddedWhenTheBoxIsLeft()
    {
        settings().options.eneng = 1;
        settings().enginListFile = kListeEngins;
        clickBox(82);
        type(QStringLiteral("b12345"));
        clickBox(58);
        QCOMPARE(box->readLines(QStringLiteral("DataBul/ListeEngins.txt")), QStringList{QStringLiteral("B 12345")});
    }

    void listOpensWithItsFile()
    {
        box->writeLines(QStringLiteral("DataBul/ListeTaches.txt"), {QString(), QStringLiteral("LOC"), QStringLiteral("EV, MANOEUVRE")});
        box->writeLines(QStringLiteral("DataBul/ListeGares.txt"), {QString(), QStringLiteral("PARIS")});
        clickBox(14);
        probe().listField()->showPopup();
        QCOMPARE(probe().listField()->count(), 3); // an empty first task stays
        QCOMPARE(probe().listField()->itemText(2), QStringLiteral("EV, MANOEUVRE"));
        probe().listField()->hidePopup();
        clickBox(59);
        probe().listField()->showPopup();
        QCOMPARE(probe().listField()->count(), 1); // an empty first station goes
        probe().listField()->hidePopup();
    }

    void calendarSetsTheDate()
    {
        CalendarWindow cal(day(), w.get());
        QCOMPARE(cal.windowTitle(), QStringLiteral("CHOIX DE LA DATE"));
        const QDate d(2004, 5, 12);
        emit cal.MonthView1->clicked(d);
        QCOMPARE(day().date(), d);
        QCOMPARE(probe().datePicker()->date(), d);
        QCOMPARE(probe().datePicker()->displayFormat(), QStringLiteral("dd/MM/yy"));
        QCOMPARE(probe().datePicker()->text(), QStringLiteral("12/05/04"));
        QCOMPARE(cal.MonthView1->selectedDate(), QDate::currentDate());
    }

    void rosterListIsReadOnceAndChoiceRecorded()
    {
        QDir(box->base()).mkpath(QStringLiteral("r1"));
        const QString r1 = withTrailingSep(box->path(QStringLiteral("r1")));
        box->writeLines(QStringLiteral("DataBul/ListeDossier.txt"), {r1, QString()});
        probe().rosterBox()->showPopup();
        QCOMPARE(probe().rosterBox()->count(), 1);
        box->writeLines(QStringLiteral("DataBul/ListeDossier.txt"), {r1, r1 + QStringLiteral("x")});
        probe().rosterBox()->hidePopup();
        probe().rosterBox()->showPopup();
        QCOMPARE(probe().rosterBox()->count(), 1); // filled once, until something empties it
        probe().rosterBox()->hidePopup();
        probe().rosterBox()->setCurrentIndex(0);
        emit probe().rosterBox()->activated(0);
        QCOMPARE(settings().hdGenerique, r1);
        QCOMPARE(box->files().folderText, r1);
    }

    void dayOpenedAndSavedThroughTheMenus()
    {
        QDir(box->base()).mkpath(QStringLiteral("roul"));
        QDir(box->base()).mkpath(QStringLiteral("archives"));
        const QString roul = withTrailingSep(box->path(QStringLiteral("roul")));
        const QString dayFile = joinPath(roul, QStringLiteral("12.txt"));
        QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/dayfile/small_day.txt"), dayFile);
        dlg->answerFile(dayFile);
        probe().action(QStringLiteral("CharGene"))->trigger();
        settle();
        QVERIFY2(!box->files().loadError, qPrintable(dlg->messageTitles().join(u'|')));
        QVERIFY(!day().box(8).isEmpty());
        QCOMPARE(current(), 82);
        QCOMPARE(probe().tabCaption(), QStringLiteral("Tab E"));
        QVERIFY(probe().listField()->isVisible());
        QCOMPARE(settings().hdGenerique.isEmpty(), false);
        // Saved as an archive day, then read back the same.
        const BoxValues before = day().boxes();
        settings().hdArchive = withTrailingSep(box->path(QStringLiteral("archives")));
        QVERIFY(settings().configWrite(
            QStringLiteral("CheminDossiers"), QStringLiteral("HdArchive"), settings().hdArchive));
        probe().action(QStringLiteral("SaveArchi"))->trigger();
        settle();
        QCOMPARE(dlg->lastMessage()->title, QStringLiteral("SAUVEGARDE REUSSIE"));
        const QStringList saved = QDir(settings().hdArchive).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        dlg->answerFile(joinPath(settings().hdArchive, saved.first()));
        probe().action(QStringLiteral("ChargeAr"))->trigger();
        settle();
        for (int b = 7; b <= 272; ++b)
            QCOMPARE(day().box(b), before[b]);
    }

    void activationReselectsTheBoxLastClicked()
    {
        day().setBox(57, QStringLiteral("x"));
        clickBox(58);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(current(), 60);
        probe().activation();
        QCOMPARE(current(), 58);
        QVERIFY(probe().textField()->isVisible());
        // A mark that is both current and last clicked keeps its value.
        clickBox(57);
        QCOMPARE(day().box(57), QString());
        probe().activation();
        QCOMPARE(current(), 57);
        QCOMPARE(day().box(57), QString());
    }

    // Closing the editor ends the program (as it runs: the last window
    // closed does not end it by itself), also with the reduced-scale flag
    // left on by the settings while the standard editor shows.
    void closingTheEditorEndsTheProgram_data()
    {
        QTest::addColumn<bool>("echelle");
        QTest::newRow("scale flag off") << false;
        QTest::newRow("scale flag on") << true;
    }
    void closingTheEditorEndsTheProgram()
    {
        QFETCH(bool, echelle);
        box->ctx.screen.echelle = echelle;
        const bool quitOnLast = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        QTimer::singleShot(0, w.get(), [this] { w->close(); });
        QTimer leftRunning;   // a program that goes on without a window
        leftRunning.setSingleShot(true);
        connect(&leftRunning, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        leftRunning.start(3000);
        const int rc = QCoreApplication::exec();
        QApplication::setQuitOnLastWindowClosed(quitOnLast);
        QCOMPARE(rc, 0);
        QVERIFY(!w->isVisible());
    }

    void printCancelledRunsTheClickHandlingAgain()
    {
        clickBox(58);
        key(Qt::Key_Return);
        dlg->answerMessage(MsgResult::Cancel);
        probe().action(QStringLiteral("Imprimer"))->trigger();
        settle();
        QCOMPARE(dlg->lastMessage()->text, QStringLiteral(" IMPRIMER ?"));
        QCOMPARE(dlg->lastMessage()->buttons, MsgButtons::OkCancel);
        QCOMPARE(current(), 58);
    }

    // The field over box 0 lies where the roster box is: it is shown above
    // it, so that what is typed there is seen.
    void fieldOverTheRosterBoxIsOnTop()
    {
        clickBox(1);
        key(Qt::Key_PageUp);
        QCOMPARE(current(), 0);
        QWidget *field = probe().comboIsVisible() ? static_cast<QWidget *>(probe().listField()) : probe().textField();
        QVERIFY(field->isVisible());
        QVERIFY(field->geometry().intersects(probe().rosterBox()->geometry()));
        const QPoint centre = field->geometry().center();
        QWidget *top = probe().surface()->childAt(centre);
        QVERIFY2(top == field || field->isAncestorOf(top),
                 qPrintable(QStringLiteral("under the point: ") + (top ? top->objectName() : QStringLiteral("nothing"))));
        type(QStringLiteral("R12"));
        QCOMPARE(day().box(0), QStringLiteral("R12"));
        // Back on box 1 and up again: still on top.
        clickBox(1);
        key(Qt::Key_PageUp);
        top = probe().surface()->childAt(centre);
        QVERIFY(top == field || field->isAncestorOf(top));
    }

    void rosterBoxKeyMovesToTheName()
    {
        probe().rosterBox()->setFocus();
        settle();
        const QString before = w->rosterText();
        QTest::keyClick(probe().rosterBox()->lineEdit(), Qt::Key_A);
        settle();
        QCOMPARE(w->rosterText(), before);
        QCOMPARE(current(), 1);
        QCOMPARE(focused(), probe().textField());
        QCOMPARE(probe().textField()->typingLimit(), 24);
    }
};

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
