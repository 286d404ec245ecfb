// The recto preview on a real X server with a window manager: however the
// driver leaves it ("Retour à l'éditeur", the large-font preview's "Retour
// Editeur" button, the close box of its window or of the preview inside
// it), the editor that opened it is back in front and active, also when the
// driver had minimised it meanwhile.
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "preview/ui/previewwindow.h"
#include "support/editorprobe.h"
#include "support/recordingsurface.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/subwindowclose.h"
#include "support/xsession.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// The four ways the driver leaves the preview; the data rows carry them as int and the test turns
// them back with Way(way).
enum class Way { Menu, Button, WindowCloseBox, PreviewCloseBox };

// Minimised through the window manager, as by the button of its title bar.
bool minimiseOnX(QWidget *w)
{
    // xdotool minimises the window by its X id; a non-zero exit status (tool missing or refused)
    // returns false at once, so the caller's QVERIFY fails before any waiting.
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(w->winId())})
        != 0)
        return false;
    // The window manager minimises asynchronously, so isMinimized is polled for up to 30 seconds
    // instead of read once.
    return QTest::qWaitFor([w] { return w->isMinimized(); }, 30000);
}

} // namespace

class TestPreviewWindowsX : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> sb;
    std::unique_ptr<ScriptedDialogs> dlg;
    std::unique_ptr<EditorWindow> editor;
    // Reassigned in each init; the printer seam's factory builds every BorrowedSurface from it, so
    // it must outlive every preview a row opens.
    RecordingSurface rec;

private slots:
    void initTestCase() { VOPAL_REQUIRE_X_SESSION(true); }

    // Every data row starts from a new sandbox, new scripted dialogs and an empty recording, so
    // nothing carries over from the row before.
    void init()
    {
        sb = std::make_unique<Sandbox>();
        sb->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        rec = RecordingSurface();
        // Every surface the code under test asks the simulated printer for is built on rec,
        // through the captured this.
        sb->seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false},
                                              [this] { return std::make_unique<BorrowedSurface>(rec); }};
        // The same recto font for both layouts, so the rows differ only in layout and screen.
        sb->settings().rectoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                                       QStringLiteral("False")};
    }
    void cleanup()
    {
        // Teardown order matters: the container goes first, then its deferred deletions are
        // flushed, and only then are the editor and the sandbox it was built on destroyed.
        sb->ctx.previews.unloadContainer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sb->ctx.previews.setOpen(false);
        // The editor was built on sb->ctx, so it is destroyed before the sandbox.
        editor.reset();
        dlg.reset();
        sb.reset();
    }

    void leavingThePreviewBringsBackAMinimisedEditor_data()
    {
        QTest::addColumn<bool>("largeFonts");
        QTest::addColumn<int>("way");
        // Seven rows in all: three for the standard layout and four for large fonts, since only
        // the large-font preview gets the "Retour Editeur" row.
        for (bool large : {false, true}) {
            const char *layout = large ? "large fonts" : "standard";
            QTest::addRow("%s, Retour à l'éditeur", layout) << large << int(Way::Menu);
            if (large)
                QTest::addRow("%s, Retour Editeur", layout) << large << int(Way::Button);
            QTest::addRow("%s, close box of the window", layout) << large << int(Way::WindowCloseBox);
            QTest::addRow("%s, close box of the preview", layout) << large << int(Way::PreviewCloseBox);
        }
    }
    void leavingThePreviewBringsBackAMinimisedEditor()
    {
        QFETCH(bool, largeFonts);
        QFETCH(int, way);
        // A 1280×1024 screen at 120 dpi for large fonts, 96 dpi otherwise.
        sb->ctx.screen = ScreenState{1280, 1024, largeFonts ? 120 : 96, false};
        editor = std::make_unique<EditorWindow>(sb->ctx, largeFonts ? largeFontLayout() : standardLayout());
        editor->load();
        editor->show();
        editor->activateWindow();
        // Nothing is triggered until the editor is really active, so a later activation of the
        // editor can only come from leaving the preview.
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(editor.get()), editor.get());

        editor->action(Command::AffEcran)->trigger();
        RectoPreviewWindow *preview = openedRectoPreview(sb->ctx);
        QVERIFY(preview);
        QPointer<PreviewContainer> container = sb->ctx.previews.container();
        // The preview container must take the focus and keep it before the editor is minimised.
        VOPAL_VERIFY_ACTIVE(staysActive(container), container);
        // The driver puts the editor away to its icon; the preview stays.
        QVERIFY(minimiseOnX(editor.get()));
        // With the editor minimised, the container must still be active and the preview still
        // counted as open; otherwise the end checks would prove nothing.
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(container), container);
        QVERIFY(sb->ctx.previews.open());

        switch (Way(way)) {
        case Way::Menu: {
            QAction *quit = preview->action(QStringLiteral("Quit"));
            QCOMPARE(quit->text(), QStringLiteral("&Retour à l'éditeur"));
            QMenuBar *bar = container->menuBar();
            // Clicks the menu bar at the centre of the Quit action, as a driver would, rather than
            // triggering the action directly.
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(quit).center());
            break;
        }
        case Way::Button: {
            QPushButton *back = preview->button(QStringLiteral("cmdExit"));
            QVERIFY(back && back->isVisible());
            QCOMPARE(back->text(), QStringLiteral("Retour Editeur"));
            QTest::mouseClick(back, Qt::LeftButton);
            break;
        }
        case Way::WindowCloseBox:
            // The window manager's close (its key for the close box of the
            // active window).
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")}), 0);
            break;
        case Way::PreviewCloseBox: {
            // The preview sits in an MDI subwindow of the container; it is that subwindow's close
            // box that gets clicked.
            auto *sub = qobject_cast<QMdiSubWindow *>(preview->parentWidget());
            QVERIFY(sub);
            QVERIFY(clickCloseBoxOf(sub, container->mdiArea()));
            break;
        }
        }

        // Every way must end with the container deleted; the QPointer turns null then, waited for
        // up to 30 seconds.
        QVERIFY2(QTest::qWaitFor([&] { return container.isNull(); }, 30000), "the preview is still open");
        QVERIFY(!sb->ctx.previews.open());
        // The editor must be active again and no longer minimised.
        VOPAL_VERIFY_ACTIVE(staysActive(editor.get()), editor.get());
        QVERIFY(!editor->isMinimized());
    }
};

VOPAL_X_TEST_MAIN(TestPreviewWindowsX)
#include "tst_previewwindows_x.moc"
