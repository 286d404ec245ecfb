// The windows on the screen they are made for, with the frame a real window
// manager puts around them (Xvfb and openbox of the test's own): the start
// opens the layout that fits the screen and the editor fits it whole (title
// bar, every menu title, its designed area and its buttons); the windows that
// open over it fit the screen too and stand, from the moment they show, where
// they stay. The program is built once per screen (tests/CMakeLists.txt):
// VOPAL_FIT_SCREEN ("WIDTHxHEIGHTxDEPTH"), VOPAL_FIT_DPI and the editor window
// expected there, VOPAL_FIT_WINDOW.
#include "app/startwindow.h"
#include "automatisms/ui/frmautomatisme.h"
#include "conversion/ui/frmgestiondossier.h"
#include "editor/editorwindow.h"
#include "editor/formsurface.h"
#include "layouts/editorlayout.h"
#include "platform/screen.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xsession.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"
#include "tuning/modaldriver.h"
#include "verso/ui/frmverso.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace vopal;
using namespace vopal::test;

namespace {

QSize screenOfTheBuild()
{
    const QStringList parts = QStringLiteral(VOPAL_FIT_SCREEN).split(u'x');
    return QSize(parts.value(0).toInt(), parts.value(1).toInt());
}

QRect freeArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Waits until the window has the activation for Qt and for the window
// manager, and the window manager has framed it (a window without a frame
// has none to wait for): only then does the window know where its frame
// stands. A busy machine may take far longer than Qt's default five seconds.
bool framedAndActive(QWidget *w)
{
    if (!waitUntilActiveForBoth(w))
        return false;
    if (w->windowFlags() & Qt::FramelessWindowHint)
        return true;
    return QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 30000);
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where each window of the program stood (its frame's corner, as the window
// asked for it) when it was shown, by object name.
class ShownAt : public QObject {
public:
    QHash<QString, QPoint> at;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isWindow() && !at.contains(w->objectName()))
                at.insert(w->objectName(), w->pos());
        }
        return false;
    }
};

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<ScriptedDialogs> dlg;
    EditorWindow *editor = nullptr;
    ShownAt shownAt;

    // The window lies on the screen's free area with its frame, and stands
    // where it stood when it was shown.
    void checkOnScreen(QWidget *w)
    {
        if (!framedAndActive(w))
            QFAIL(qPrintable(whoIsActive(w)));
        const QRect frame = w->frameGeometry();
        QVERIFY2(freeArea().contains(frame),
                 qPrintable(w->objectName() + u' ' + rectText(frame) + QStringLiteral(" on ") + rectText(freeArea())));
        QVERIFY(shownAt.at.contains(w->objectName()));
        QCOMPARE(shownAt.at.value(w->objectName()), frame.topLeft());
    }

    // The window is centred on the free area by its frame (the frame of a
    // window that can be resized has a grip a few pixels high at its foot,
    // which the frame of the fixed editor does not tell).
    void checkCentred(QWidget *w)
    {
        const QPoint off = w->frameGeometry().center() - freeArea().center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 3,
                 qPrintable(w->objectName() + QStringLiteral(" off centre by %1,%2").arg(off.x()).arg(off.y())));
    }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
        QCoreApplication::setApplicationName(QStringLiteral("Vopal"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // The program measures the screen of the build.
        const ScreenMetrics m = LectureEcran();
        QCOMPARE(QSize(m.width, m.height), screenOfTheBuild());
        QCOMPARE(m.dpi, VOPAL_FIT_DPI);
        qApp->installEventFilter(&shownAt);
    }
    void cleanupTestCase()
    {
        qApp->removeEventFilter(&shownAt);
    }

    // The real start, on the real screen.
    void init()
    {
        box = std::make_unique<Sandbox>();
        box->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        shownAt.at.clear();
        editor = nullptr;
        QCOMPARE(startProgram(box->ctx, &editor), -1);
        QVERIFY(editor);
    }
    void cleanup()
    {
        delete editor;
        editor = nullptr;
        uninstallVersoEditor(box->ctx);
        dlg.reset();
        box.reset();
    }

    void editorFitsTheScreen()
    {
        QCOMPARE(editor->objectName(), QStringLiteral(VOPAL_FIT_WINDOW));
        checkOnScreen(editor);
        // Its inside: the menu bar over the designed area, which holds every
        // button of the layout.
        const EditorLayout &L = EditorProbe(*editor).layout();
        const QSize designed(qRound(L.clientSize.width() / double(L.twipsPerPixel)),
                             qRound(L.clientSize.height() / double(L.twipsPerPixel)));
        QCOMPARE(EditorProbe(*editor).surface()->size(), designed);
        for (const ButtonPlace &b : L.buttons) {
            QPushButton *button = EditorProbe(*editor).button(b.name);
            QVERIFY2(button && button->isVisible(), qPrintable(b.name));
            QVERIFY2(EditorProbe(*editor).surface()->rect().contains(button->geometry()), qPrintable(b.name));
        }
        // Every menu title shows in the bar, none behind its overflow arrow.
        QMenuBar *bar = editor->menuBar();
        QStringList titles;
        for (QAction *a : bar->actions()) {
            if (!a->isVisible())
                continue;
            titles << a->text();
            const QRect g = bar->actionGeometry(a);
            QVERIFY2(!g.isEmpty() && bar->rect().contains(g), qPrintable(a->text()));
        }
        QVERIFY(titles.contains(QStringLiteral("Quitter")));
        if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button")))
            QVERIFY(!more->isVisible());
    }

    void folderManagerFitsTheScreen()
    {
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        bool checked = false;
        onModal<FrmGestionDossier>([&](FrmGestionDossier *w) {
            checkOnScreen(w);
            checkCentred(w);
            // Its longest caption reads whole on the screen.
            auto *generic = w->findChild<QPushButton *>(QStringLiteral("cmdChoixDosGenerique"));
            QVERIFY(generic);
            QCOMPARE(generic->text(), QStringLiteral("Choisir ce dossier comme dossier Générique"));
            const QRect onScreen(generic->mapToGlobal(QPoint(0, 0)), generic->size());
            QVERIFY2(freeArea().contains(onScreen), qPrintable(rectText(onScreen)));
            QVERIFY(generic->fontMetrics().horizontalAdvance(generic->text()) < generic->width());
            checked = true;
            w->reject();
        });
        EditorProbe(*editor).action(QStringLiteral("Gestion_Dossiers"))->trigger();
        QVERIFY(checked);
    }

    // Windows that centred themselves once shown stood elsewhere first.
    void windowsStandWhereTheyShow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("automatism") << "A_utomatisme";
        QTest::newRow("recto tuning mock-up") << "ReglaBul";
        QTest::newRow("per-box dialog of the mock-up") << "ReglaBul cmdCadreNom";
    }
    void windowsStandWhereTheyShow()
    {
        QFETCH(QString, command);
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        const QStringList steps = command.split(u' ');
        bool checked = false;
        if (steps.value(0) == u"A_utomatisme") {
            onModal<FrmAutomatisme>([&](FrmAutomatisme *w) {
                checkOnScreen(w);
                checkCentred(w);
                checked = true;
                w->cmdQuitter->click();
            });
        } else if (steps.size() == 1) {
            onModal<TuningMockup>([&](TuningMockup *w) {
                checkOnScreen(w);
                checkCentred(w);
                checked = true;
                forceClose(w);
            });
        } else {
            onModal<TuningMockup>([&](TuningMockup *mockup) {
                onModal<PerBoxDialog>([&](PerBoxDialog *w) {
                    checkOnScreen(w);
                    checkCentred(w);
                    checked = true;
                    forceClose(w);
                });
                mockup->button(steps.value(1))->click();
                forceClose(mockup);
            });
        }
        EditorProbe(*editor).action(steps.value(0))->trigger();
        QVERIFY(checked);
    }

    // From the standard editor to the reduced one and back, the driver having
    // moved the reduced one meanwhile: the standard editor comes back whole
    // on the screen.
    void scaleSwitchKeepsTheEditorOnScreen()
    {
        if (editor->objectName() != u"frmbul")
            QSKIP("the scale switch is the standard editor's");
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        EditorProbe(*editor).action(QStringLiteral("Echelle"))->trigger();
        auto *reduced = static_cast<EditorWindow *>(box->ctx.editors.rectoEditorIfAny());
        QVERIFY(reduced && reduced != editor);
        QCOMPARE(reduced->objectName(), QStringLiteral("frmBul800"));
        checkOnScreen(reduced);
        const QRect area = freeArea();
        reduced->move(area.right() + 1 - reduced->frameGeometry().width(), area.bottom() + 1 - reduced->frameGeometry().height());
        QVERIFY(QTest::qWaitFor([&] { return reduced->frameGeometry().bottomRight() == area.bottomRight(); }, 30000));
        EditorProbe(*reduced).action(QStringLiteral("Echelle"))->trigger();
        auto *standard = static_cast<EditorWindow *>(box->ctx.editors.rectoEditorIfAny());
        QVERIFY(standard && standard->objectName() == u"frmbul");
        if (!framedAndActive(standard))
            QFAIL(qPrintable(whoIsActive(standard)));
        QVERIFY2(area.contains(standard->frameGeometry()), qPrintable(rectText(standard->frameGeometry())));
    }
};

int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    // The screen's dots per inch, as the desktop would set them.
    if (VOPAL_FIT_DPI != 96) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", QByteArray::number(VOPAL_FIT_DPI));
    }
    return runWithXSession(argc, argv, [] { return static_cast<QObject *>(new TestWindowFit); },
                           QStringLiteral(VOPAL_FIT_SCREEN));
}

#include "tst_windowfit.moc"
