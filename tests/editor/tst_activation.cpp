// The editor on a real X server with a window manager: window activation and
// keyboard focus as a driver meets them. Keys are typed through the X server
// (xdotool), so that they reach whatever control has the focus.
#include "core/boxmap.h"
#include "core/settings.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/formsurface.h"
#include "layouts/editorlayout.h"
#include "platform/dialogs.h"
#include "platform/helpviewer.h"
#include "platform/ui/qtdialogs.h"
#include "support/editorfixture.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xinput.h"
#include "support/xsession.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QProcess>
#include <QStyleHints>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

QStringList g_helpOpened;   // "path context" of every help the editor opened
bool recordHelp(const QString &path, int context)
{
    g_helpOpened << path + u' ' + QString::number(context);
    return true;
}

// How many of the changes a spy on DayModel::boxChanged saw were of `box`.
int changesOf(const QSignalSpy &changes, int box)
{
    return int(std::count_if(changes.cbegin(), changes.cend(), [box](const QList<QVariant> &a) { return a.at(0).toInt() == box; }));
}

// A key typed on the X server's keyboard (xdotool key names: F1, Prior, Up).
bool typeOnX(const QString &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys.split(u' ')) == 0;
}

} // namespace

// The mouse presses, releases, double clicks and key presses the widgets of
// the program get, in order: what a failed click test shows of where the
// clicks and keys went.
class InputLog : public QObject {
public:
    InputLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    void note(const QString &line) { m_lines << line; }
    QString text() const { return m_lines.join(QStringLiteral("; ")); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const char *what = e->type() == QEvent::MouseButtonPress     ? "press"
                           : e->type() == QEvent::MouseButtonRelease ? "release"
                           : e->type() == QEvent::MouseButtonDblClick ? "double"
                                                                      : nullptr;
        if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
            const auto *k = static_cast<QKeyEvent *>(e);
            m_lines << QStringLiteral("key \"%1\" to %2 at %3").arg(k->text(), name(o)).arg(k->timestamp());
        } else if (e->type() == QEvent::FocusIn && o->isWidgetType()) {
            m_lines << QStringLiteral("focus to %1").arg(name(o));
        } else if (what && o->isWidgetType()) {
            const auto *m = static_cast<QMouseEvent *>(e);
            const QString who = name(o);
            m_lines << QStringLiteral("%1 %2 at %3 (%4,%5)")
                           .arg(QLatin1String(what), who)
                           .arg(m->timestamp())
                           .arg(m->position().x())
                           .arg(m->position().y());
        }
        return false;
    }

private:
    static QString name(const QObject *o)
    {
        return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    }
    QStringList m_lines;
};

class TestActivation : public QObject, public EditorFixture {
    Q_OBJECT

    void settle() override
    {
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }
    // Gives the control the keyboard focus the way a click does, and waits
    // until the window system agrees.
    bool focus(QWidget *control)
    {
        control->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([&] {
            QWidget *f = QApplication::focusWidget();
            return f && (f == control || control->isAncestorOf(f) || f->focusProxy() == control);
        });
    }
    // The middle of a box of the form on the screen, where a driver clicks.
    QPoint at(int box)
    {
        const QPointF p = probe().layout().centreOf(box);
        const double k = probe().layout().twipsPerPixel;
        return onXScreen(probe().surface(), QPoint(qRound(p.x() / k), qRound(p.y() / k)));
    }
    // Active for the window manager too.
    bool editorActive() override { return waitUntilActiveForBoth(w.get()); }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
    }

    void init()
    {
        openSandbox();
        openEditor();
        g_helpOpened.clear();
        box->seams.helpViewer = recordHelp;
        box->write(QStringLiteral("DataBul/AideVopal1.html"), "<html></html>");
    }
    void cleanup()
    {
        setDialogs(nullptr);
        closeEditor();
    }

    // The editor shows its field over the train number of line 1 focused:
    // light up in yellow, even though the window was not active yet when the
    // start placed it there (the window manager activates it afterwards).
    void fieldPlacedBeforeTheWindowIsActiveLightsUp()
    {
        w.reset();
        // The start's warning that no printer is installed, active while the
        // editor loads; its closing hands the activation to the editor.
        QMessageBox splash(QMessageBox::Warning, QStringLiteral("Attention"), QStringLiteral("Pas d'imprimante"));
        splash.show();
        splash.activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&splash), &splash);
        EditorWindow fresh(box->ctx, standardLayout());
        fresh.load();
        fresh.show();
        // The first activation of the editor runs before the window manager
        // hands it the activation.
        QTest::qWait(50);
        splash.close();
        fresh.activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&fresh), &fresh);
        QTRY_COMPARE(EditorProbe(fresh).textField()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(EditorProbe(fresh).state().currentBox, 58);
    }

    // "Nouvelle journée" from its button: hiding the fields hands the focus to
    // the roster box for a moment, and the question box makes the editor
    // inactive; once answered, the roster box has lost the focus (white) and
    // the field over the train number of line 1 has it (yellow).
    void newDayButtonLeavesOneFocusedControl()
    {
        clickBox(59);
        installQtDialogs();   // the real question, answered once it is active
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (QWidget *m = activeModalForBoth())
                QTest::keyClick(m, Qt::Key_Return);
        });
        answer.start(20);
        probe().button(QStringLiteral("cmdNewJ"))->click();
        answer.stop();
        setDialogs(dlg.get());
        VOPAL_VERIFY_ACTIVE(editorActive(), w.get());
        QTRY_COMPARE(probe().textField()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
        QTRY_COMPARE(probe().rosterBox()->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(current(), 58);
    }

    // Coming back from another window of the program runs the activation:
    // the box last clicked is current again.
    void comingBackFromAnotherWindowOfTheProgram()
    {
        clickBox(58);
        QVERIFY(typeOnX(QStringLiteral("Return")));
        QTRY_COMPARE(current(), 59);
        QWidget other;   // stands for the verso editor or a preview
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&other), &other);
        w->activateWindow();
        VOPAL_VERIFY_ACTIVE(editorActive(), w.get());
        QTRY_COMPARE(current(), 58);
    }

    // A message box, an input box or a file dialog closing gives the
    // activation back to the editor, which is no switch between the
    // program's windows: the editing stays where it is.
    void dialogsClosingDoNotActivateTheEditor_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("message box") << 0;
        QTest::newRow("input box") << 1;
        QTest::newRow("file dialog") << 2;
    }
    void dialogsClosingDoNotActivateTheEditor()
    {
        QFETCH(int, kind);
        clickBox(58);
        QVERIFY(typeOnX(QStringLiteral("Return")));
        QTRY_COMPARE(current(), 59);
        // The real dialogs, closed once they are active, for the window
        // manager too: closed the moment the program sees its activation, a
        // dialog can go before the window manager has taken note of it, and
        // the focus then goes to no window at all.
        installQtDialogs();
        bool seen = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *m = activeModalForBoth()) {
                seen = true;
                m->close();
            }
        });
        closer.start(20);
        if (kind == 0)
            showMessage(QString(), QStringLiteral("Copie"), MsgIcon::Information);
        else if (kind == 1)
            dialogs().inputBox(QStringLiteral("ATTENTION !!! "), QStringLiteral("Mention"), QString());
        else
            dialogs().openFile({QStringLiteral("SELECTION ET OUVERTURE D'UNE JOURNEE ARCHIVE"), box->base(),
                                QStringLiteral("*.txt")});
        closer.stop();
        setDialogs(dlg.get());
        QVERIFY(seen);
        VOPAL_VERIFY_ACTIVE(editorActive(), w.get());
        QTest::qWait(200);
        QCOMPARE(current(), 59);
    }

    // The window system gives the editor the keyboard while a popup of the
    // window closing over it is still open: a file dialog's completion list
    // closing with the dialog, as happens on a desktop with the accessibility
    // bus, which hands keys over late. Once the popup is gone the editor is
    // the active window, its field lights up, and the mark clicked twice and
    // the letter typed after it give the mark "x"; nothing of the editing
    // moves, as after any dialog.
    void focusGivenUnderAPopupReachesTheField()
    {
        const int fac = lineBox(0, TrainField::Fac);
        const int train = lineBox(0, TrainField::Numero);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        FloatingTextField *field = probe().textField();
        for (int i = 0; i < 5; ++i) {
            day().setBox(fac, QString());
            clickBox(train);
            QWidget dialog;   // stands for the file dialog
            dialog.resize(300, 200);
            dialog.show();
            dialog.activateWindow();
            VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&dialog), &dialog);
            QMenu completion(&dialog);
            completion.addAction(QStringLiteral("105 15 12 2026 .txt"));
            completion.popup(dialog.mapToGlobal(QPoint(20, 20)));
            QTRY_VERIFY(QApplication::activePopupWidget() == &completion);
            dialog.hide();
            w->windowHandle()->requestActivate();
            QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == w->windowHandle(), 30000);
            completion.hide();
            QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == w.get(), qPrintable(whoIsActive(w.get())), 30000);
            QTRY_COMPARE(field->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
            QCOMPARE(current(), train);
            // Looked at once the mark has changed three times (x, empty,
            // then x for the key): on a busy machine the clicks and the key
            // reach the program over some time.
            QSignalSpy changes(&day(), &DayModel::boxChanged);
            InputLog input;
            QVERIFY(XInput().click(at(train)).clickTwice(at(fac), interval + 300).key(QStringLiteral("v")).send());
            QTRY_VERIFY2_WITH_TIMEOUT(changesOf(changes, fac) >= 3,
                                      qPrintable(QStringLiteral("run %1: %2 changes of the mark, now \"%3\"; input: %4")
                                                     .arg(i)
                                                     .arg(changesOf(changes, fac))
                                                     .arg(day().box(fac), input.text())),
                                      30000);
            QCoreApplication::processEvents();
            QCOMPARE(changesOf(changes, fac), 3);
            QCOMPARE(day().box(fac), QStringLiteral("x"));
            QCOMPARE(focused(), static_cast<QWidget *>(field));
        }
    }

    // A window manager slow to answer (held still here while the driver
    // clicks and types) holds none of it back: the train number clicked, the
    // "Fac" mark clicked twice (x, then empty) and "v" typed reach the
    // program in that order, each where it was made, and the mark holds "x".
    void aBusyWindowManagerHoldsNoClickBack()
    {
        const int fac = lineBox(0, TrainField::Fac);
        const int train = lineBox(0, TrainField::Numero);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        day().setBox(fac, QString());
        QSignalSpy changes(&day(), &DayModel::boxChanged);
        InputLog input;
        QVERIFY(XSession::current().holdWindowManager(true));
        const bool sent = XInput().click(at(train)).clickTwice(at(fac), interval + 300).key(QStringLiteral("v")).send();
        const bool arrived = QTest::qWaitFor([&] { return changesOf(changes, fac) >= 3; }, 15000);
        QVERIFY(XSession::current().holdWindowManager(false));
        QVERIFY(sent);
        QVERIFY2(arrived, qPrintable(QStringLiteral("%1 changes of the mark, now \"%2\"; input: %3")
                                         .arg(changesOf(changes, fac))
                                         .arg(day().box(fac), input.text())));
        QCoreApplication::processEvents();
        QCOMPARE(changesOf(changes, fac), 3);
        QCOMPARE(day().box(fac), QStringLiteral("x"));
        QCOMPARE(current(), fac);
        QCOMPARE(focused(), static_cast<QWidget *>(probe().textField()));
    }

    // F1 opens the help at the window's context from every control that
    // can have the focus, and moves nothing.
    void f1AnywhereOpensTheHelp_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("text field") << "Text1";
        QTest::newRow("list field") << "Combo1";
        QTest::newRow("date picker") << "DTPicker1";
        QTest::newRow("roster box") << "cmbRlt";
    }
    void f1AnywhereOpensTheHelp()
    {
        QFETCH(QString, control);
        clickBox(control == u"Combo1" ? 95 : 64);
        const int box = current();
        QWidget *target = control == u"Text1"    ? static_cast<QWidget *>(probe().textField())
                        : control == u"Combo1"   ? static_cast<QWidget *>(probe().listField())
                        : control == u"DTPicker1" ? static_cast<QWidget *>(probe().datePicker())
                                                  : static_cast<QWidget *>(probe().rosterBox());
        QVERIFY(focus(target));
        const int context = probe().helpContext();
        g_helpOpened.clear();
        QVERIFY(typeOnX(QStringLiteral("F1")));
        QTRY_COMPARE(g_helpOpened.size(), 1);
        QVERIFY(g_helpOpened[0].endsWith(QStringLiteral("AideVopal1.html ") + QString::number(context)));
        QTest::qWait(100);
        QCOMPARE(g_helpOpened.size(), 1);
        QCOMPARE(current(), box);
        if (control != u"Text1" && control != u"Combo1")
            QVERIFY(focus(target));   // still there: nothing moved the editing
    }

    // The picker shows "dd/MM/yy"; a date of another century than the
    // present one stays the day's date when the driver goes through it.
    void datePickerKeepsTheCentury()
    {
        day().setDate(QDate(1999, 5, 12));
        QCOMPARE(probe().datePicker()->text(), QStringLiteral("12/05/99"));
        QVERIFY(focus(probe().datePicker()));
        probe().datePicker()->setCurrentSection(QDateTimeEdit::DaySection);
        QVERIFY(typeOnX(QStringLiteral("Up")));
        QTRY_COMPARE(day().date(), QDate(1999, 5, 13));
        clickBox(58);
        QVERIFY(probe().textField()->hasFocus());
        QTest::qWait(50);
        QCOMPARE(day().date(), QDate(1999, 5, 13));
        QCOMPARE(probe().datePicker()->date(), QDate(1999, 5, 13));
    }

    // A click on a part of the date (day, month or year) and the digits
    // typed after it give that part its new value.
    void dateTypedAfterAClickOnAPart_data()
    {
        QTest::addColumn<int>("part");      // index of its first character in "dd/MM/yy"
        QTest::addColumn<QString>("keys");  // as typed on the X keyboard
        QTest::addColumn<QDate>("date");
        QTest::newRow("day") << 0 << "1 5" << QDate(2004, 5, 15);
        QTest::newRow("month") << 3 << "0 9" << QDate(2004, 9, 12);
        QTest::newRow("year") << 6 << "0 6" << QDate(2006, 5, 12);
    }
    void dateTypedAfterAClickOnAPart()
    {
        QFETCH(int, part);
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        day().setDate(QDate(2004, 5, 12));
        QDateEdit *picker = probe().datePicker();
        QCOMPARE(picker->text(), QStringLiteral("12/05/04"));
        auto *edit = picker->findChild<QLineEdit *>();
        QVERIFY(edit);
        // The middle of the part's first digit, where a driver clicks.
        const QFontMetrics fm(edit->font());
        const int x = edit->textMargins().left() + fm.horizontalAdvance(picker->text().left(part))
                      + fm.horizontalAdvance(picker->text().at(part)) / 2 + 2;
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, edit->height() / 2));
        QTRY_VERIFY(picker->hasFocus());
        QVERIFY(typeOnX(keys));
        QTRY_COMPARE(day().date(), date);
        QCOMPARE(picker->date(), date);
    }
    // Clicks and the keys after them, handed over at once as a busy machine
    // does: the focus handling of a field runs before the next click or key,
    // on the box it was given for. With the list field over the main engine
    // of line 1 (as after opening a day), the driver clicks the train number,
    // clicks the "Fac" mark twice (x, then empty) and types: the key reaches
    // the mark, the field stays there with the focus (yellow), and neither
    // the mark nor the train number gets the engine of the list. A double
    // click on the mark holding the field then toggles it twice and leaves
    // the field there with the focus. Again and again, in every layout.
    void clicksOnAMarkKeepTheKeyboard_data()
    {
        QTest::addColumn<LayoutKind>("kind");
        QTest::addColumn<bool>("quick");   // the two clicks on the mark make a double click
        QTest::newRow("standard, two clicks") << LayoutKind::Standard << false;
        QTest::newRow("standard, double click") << LayoutKind::Standard << true;
        QTest::newRow("reduced, two clicks") << LayoutKind::Reduced << false;
        QTest::newRow("reduced, double click") << LayoutKind::Reduced << true;
        QTest::newRow("large fonts, two clicks") << LayoutKind::LargeFonts << false;
        QTest::newRow("large fonts, double click") << LayoutKind::LargeFonts << true;
    }
    void clicksOnAMarkKeepTheKeyboard()
    {
        QFETCH(LayoutKind, kind);
        QFETCH(bool, quick);
        if (kind != LayoutKind::Standard) {
            closeEditor();
            openSandbox();
            openEditor(kind);
        }
        const int fac = lineBox(0, TrainField::Fac);
        const int train = lineBox(0, TrainField::Numero);
        const int engine = kFirstMainEngineBox;
        day().setBox(train, QStringLiteral("12345"));
        day().setBox(engine, QStringLiteral("BB 15001"));
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const int apart = quick ? qMin(50, interval / 4) : interval + 300;
        const QColor yellow(0xFF, 0xFF, 0x00);
        FloatingTextField *field = probe().textField();
        auto settled = [&](const QString &mark) {
            return current() == fac && day().box(fac) == mark && focused() == field
                   && field->palette().color(QPalette::Base) == yellow;
        };
        for (int i = 0; i < 20; ++i) {
            day().setBox(fac, QString());
            // The clicks and the key reach the program over some time on a
            // busy machine: the mark is looked at once it has changed three
            // times (x, empty, then x for the key).
            int marks = 0;
            InputLog input;
            const QMetaObject::Connection marking = connect(&day(), &DayModel::boxChanged, this, [&](int b) {
                if (b == fac) {
                    ++marks;
                    input.note(QStringLiteral("mark \"%1\"").arg(day().box(fac)));
                }
            });
            auto state = [&] {
                return QStringLiteral("run %1: mark \"%2\", box %3, focus %4; input: %5; %6")
                    .arg(i)
                    .arg(day().box(fac))
                    .arg(current())
                    .arg(focused() ? focused()->objectName() : QStringLiteral("none"))
                    .arg(input.text(), whoIsActive(w.get()));
            };
            QVERIFY(XInput().click(at(engine)).click(at(train)).clickTwice(at(fac), apart).key(QStringLiteral("v")).send());
            QTRY_VERIFY2_WITH_TIMEOUT(marks >= 3 && settled(QStringLiteral("x")), qPrintable(state()), 30000);
            QCoreApplication::processEvents();
            disconnect(marking);
            QVERIFY2(marks == 3 && settled(QStringLiteral("x")), qPrintable(state()));
            QCOMPARE(field->text(), QStringLiteral("x"));
            QCOMPARE(day().box(train), QStringLiteral("12345"));

            // Two quick clicks on the mark that holds the field: a double
            // click, which toggles it twice.
            int toggles = 0;
            InputLog log;
            const QMetaObject::Connection counting = connect(&day(), &DayModel::boxChanged, this, [&](int b) {
                if (b == fac) {
                    ++toggles;
                    log.note(QStringLiteral("mark \"%1\"").arg(day().box(fac)));
                }
            });
            QVERIFY(XInput().clickTwice(at(fac), qMin(50, interval / 4)).send());
            QTRY_VERIFY2_WITH_TIMEOUT(
                toggles == 2,
                qPrintable(QStringLiteral("run %1: %2 toggles, mouse: %3").arg(i).arg(toggles).arg(log.text())), 30000);
            disconnect(counting);
            QCOMPARE(day().box(fac), QStringLiteral("x"));
            QCOMPARE(field->text(), QStringLiteral("x"));
            QCoreApplication::processEvents();
            QVERIFY2(settled(QStringLiteral("x")), qPrintable(QStringLiteral("run %1").arg(i)));
        }
    }
};

VOPAL_X_TEST_MAIN(TestActivation)
#include "tst_activation.moc"
