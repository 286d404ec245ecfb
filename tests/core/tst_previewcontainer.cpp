// The container window of the previews: created with its preview, closed
// with it when the driver turns to another window of the program while a
// preview is open, left alone by a switch to another program.
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xsession.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

void activate(QWidget *w)
{
    w->activateWindow();
    VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(w), w);
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A preview that counts its close events.
class FakePreview : public QLabel {
public:
    FakePreview(PreviewState &previews, const QString &text) : QLabel(text), m_previews(previews) {}
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++closes;
        m_previews.setOpen(false);
        QLabel::closeEvent(e);
    }

private:
    PreviewState &m_previews;
};

} // namespace

class TestPreviewContainer : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The container went with the test's sandbox.
        flushDeletes();
    }

    void createdWithItsPreview()
    {
        Sandbox sb;
        QVERIFY(!sb.ctx.previews.containerShown());   // asking creates nothing
        PreviewContainer *c = sb.ctx.previews.container();
        QCOMPARE(c->objectName(), QStringLiteral("frmMain"));
        QVERIFY(!sb.ctx.previews.containerShown());
        QCOMPARE(c->mdiArea()->background().color(), QColor(0xC0, 0xFF, 0xC0));
        sb.ctx.screen.dpi = 96;
        c->placeTwips(sb.ctx.screen, 0, 0, 15000, 9000);
        c->setWindowTitle(QStringLiteral("VISUALISATION"));
        QPointer<QWidget> preview = new QLabel(QStringLiteral("recto"));
        QMdiSubWindow *sub = c->addPreview(preview);
        // The size given is the window's with its frame.
        QCOMPARE(c->frameGeometry(), QRect(0, 0, 1000, 600));
        PreviewContainer::placeChildTwips(sb.ctx.screen, sub, 0, 0, 3000, 1500);
        QCOMPARE(sub->size(), QSize(200, 100));
        QVERIFY(sb.ctx.previews.containerShown());
        QCOMPARE(c->mdiArea()->subWindowList().size(), 1);
        sb.ctx.previews.unloadContainer();
        QVERIFY(!sb.ctx.previews.containerShown());
        flushDeletes();
        QVERIFY(preview.isNull());   // it never outlives its preview
    }

    // The container and its previews show one run's day: they go with that
    // run, and another run knows nothing of them.
    void belongsToItsRun()
    {
        QPointer<PreviewContainer> c;
        QPointer<QWidget> preview;
        {
            Sandbox sb;
            c = sb.ctx.previews.container();
            preview = new QLabel(QStringLiteral("recto"));
            c->addPreview(preview);
            sb.ctx.previews.setOpen(true);
            AppContext other;
            QVERIFY(!other.previews.open());
            QVERIFY(!other.previews.containerShown());
            QVERIFY(other.previews.container() != c);
        }
        QVERIFY(c.isNull());
        QVERIFY(preview.isNull());
    }

    void anotherWindowOfOursClosesIt_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("preview open") << true;
        QTest::newRow("dialog of the preview up") << false;
    }

    void anotherWindowOfOursClosesIt()
    {
        QFETCH(bool, flag);
        Sandbox sb;
        QWidget editor;
        editor.setWindowTitle(QStringLiteral("editor"));
        editor.show();
        activate(&editor);

        auto *previewWidget = new FakePreview(sb.ctx.previews, QStringLiteral("recto"));
        QPointer<FakePreview> preview = previewWidget;
        QPointer<PreviewContainer> c = sb.ctx.previews.container();
        c->addPreview(previewWidget);
        activate(c);
        sb.ctx.previews.setOpen(flag);

        activate(&editor);
        flushDeletes();
        if (flag) {
            QVERIFY(!sb.ctx.previews.containerShown());
            QVERIFY(c.isNull());
            QVERIFY(preview.isNull());
            QVERIFY(!sb.ctx.previews.open());
        } else {
            // The preview cleared the flag around its dialog: it stays.
            QVERIFY(sb.ctx.previews.containerShown());
            QCOMPARE(preview->closes, 0);
        }
    }

    void anotherProgramLeavesItOpen()
    {
        Sandbox sb;
        QWidget editor;
        editor.show();
        activate(&editor);
        QPointer<PreviewContainer> c = sb.ctx.previews.container();
        c->addPreview(new QLabel(QStringLiteral("recto")));
        activate(c);
        sb.ctx.previews.setOpen(true);

        // The driver switches to another program: no window of ours is active.
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
        flushDeletes();
        QVERIFY(sb.ctx.previews.containerShown());
        QVERIFY(sb.ctx.previews.open());

        // Back onto the container: still open.
        activate(c);
        flushDeletes();
        QVERIFY(sb.ctx.previews.containerShown());

        // Back from the other program straight onto the editor: that is a switch
        // between our windows.
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
        activate(&editor);
        flushDeletes();
        QVERIFY(c.isNull());
        QVERIFY(!sb.ctx.previews.open());
    }

    // A busy window system hands the editor the activation it asked for
    // before the preview showed only after the preview is up, before the
    // container's own: the driver never left the preview, which stays.
    void aLateActivationOfTheEditorLeavesANewPreviewOpen()
    {
        Sandbox sb;
        QWidget editor;
        editor.show();
        activate(&editor);
        QPointer<PreviewContainer> c = sb.ctx.previews.container();
        c->addPreview(new QLabel(QStringLiteral("recto")));
        sb.ctx.previews.setOpen(true);
        QVERIFY(!c->isActiveWindow());
        // The toolkit's own activation, as the window system's focus events
        // give it: away from the editor, then back to it.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&editor);
        QT_WARNING_POP
        flushDeletes();
        QVERIFY(c);
        QVERIFY(sb.ctx.previews.containerShown());
        QVERIFY(sb.ctx.previews.open());
        // Once the container had the activation, leaving it for the editor
        // closes it.
        activate(c);
        activate(&editor);
        flushDeletes();
        QVERIFY(c.isNull());
        QVERIFY(!sb.ctx.previews.open());
    }

    void popupsOfThePreviewChangeNothing()
    {
        Sandbox sb;
        QPointer<PreviewContainer> c = sb.ctx.previews.container();
        auto *preview = new QLabel(QStringLiteral("recto"));
        c->addPreview(preview);
        activate(c);
        sb.ctx.previews.setOpen(true);
        QMenu menu(c);
        menu.addAction(QStringLiteral("Imprimer"));
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        flushDeletes();
        QVERIFY(sb.ctx.previews.containerShown());
    }

    void editorActivationClosesIt()
    {
        Sandbox sb;
        sb.configured();
        ScriptedDialogs dlg;
        EditorWindow editor(sb.ctx, standardLayout());
        QPointer<PreviewContainer> c = sb.ctx.previews.container();
        QPointer<FakePreview> preview = new FakePreview(sb.ctx.previews, QStringLiteral("recto"));
        c->addPreview(preview);
        sb.ctx.previews.setOpen(true);
        EditorProbe(editor).activation();
        QVERIFY(!sb.ctx.previews.containerShown());
        QCOMPARE(preview->closes, 1);
        QVERIFY(!sb.ctx.previews.open());
        flushDeletes();
        QVERIFY(c.isNull());
        QVERIFY(preview.isNull());
        // Nothing open: nothing happens, and a later preview gets a new container.
        EditorProbe(editor).activation();
        QVERIFY(sb.ctx.previews.container() != nullptr);
        QVERIFY(!sb.ctx.previews.containerShown());
    }
};

QTEST_MAIN(TestPreviewContainer)
#include "tst_previewcontainer.moc"
