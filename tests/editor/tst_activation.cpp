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
#include "support/xsession.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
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

// A key typed on the X server's keyboard (xdotool key names: F1, Prior, Up).
bool typeOnX(const QString &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys.split(u' ')) == 0;
}

} // namespace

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
        QVERIFY(waitUntilActiveForBoth(&splash));
        EditorWindow fresh(box->ctx, standardLayout());
        fresh.load();
        fresh.show();
        // The first activation of the editor runs before the window manager
        // hands it the activation.
        QTest::qWait(50);
        splash.close();
        fresh.activateWindow();
        QVERIFY(waitUntilActiveForBoth(&fresh));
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
        QVERIFY(editorActive());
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
        QVERIFY(waitUntilActiveForBoth(&other));
        w->activateWindow();
        QVERIFY(editorActive());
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
        QVERIFY(editorActive());
        QTest::qWait(200);
        QCOMPARE(current(), 59);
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
};

VOPAL_X_TEST_MAIN(TestActivation)
#include "tst_activation.moc"
