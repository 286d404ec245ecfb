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
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A preview that counts its close events.
class FakePreview : public QLabel {
public:
    using QLabel::QLabel;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++closes;
        setPreviewOpen(false);
        QLabel::closeEvent(e);
    }
};

} // namespace

class TestPreviewContainer : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        unloadPreviewContainer();
        flushDeletes();
        setPreviewOpen(false);
    }

    void createdWithItsPreview()
    {
        Sandbox sb;
        QVERIFY(!previewContainerShown());   // asking creates nothing
        PreviewContainer *c = previewContainer();
        QCOMPARE(c->objectName(), QStringLiteral("frmMain"));
        QVERIFY(!previewContainerShown());
        QCOMPARE(c->mdiArea()->background().color(), QColor(0xC0, 0xFF, 0xC0));
        runScreen().dpi = 96;
        c->placeTwips(0, 0, 15000, 9000);
        QCOMPARE(c->size(), QSize(1000, 600));
        c->setWindowTitle(QStringLiteral("VISUALISATION"));
        QPointer<QWidget> preview = new QLabel(QStringLiteral("recto"));
        QMdiSubWindow *sub = c->addPreview(preview);
        PreviewContainer::placeChildTwips(sub, 0, 0, 3000, 1500);
        QCOMPARE(sub->size(), QSize(200, 100));
        QVERIFY(previewContainerShown());
        QCOMPARE(c->mdiArea()->subWindowList().size(), 1);
        unloadPreviewContainer();
        QVERIFY(!previewContainerShown());
        flushDeletes();
        QVERIFY(preview.isNull());   // it never outlives its preview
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

        auto *previewWidget = new FakePreview(QStringLiteral("recto"));
        QPointer<FakePreview> preview = previewWidget;
        QPointer<PreviewContainer> c = previewContainer();
        c->addPreview(previewWidget);
        activate(c);
        setPreviewOpen(flag);

        activate(&editor);
        flushDeletes();
        if (flag) {
            QVERIFY(!previewContainerShown());
            QVERIFY(c.isNull());
            QVERIFY(preview.isNull());
            QVERIFY(!previewOpen());
        } else {
            // The preview cleared the flag around its dialog: it stays.
            QVERIFY(previewContainerShown());
            QCOMPARE(preview->closes, 0);
        }
    }

    void anotherProgramLeavesItOpen()
    {
        Sandbox sb;
        QWidget editor;
        editor.show();
        activate(&editor);
        QPointer<PreviewContainer> c = previewContainer();
        c->addPreview(new QLabel(QStringLiteral("recto")));
        activate(c);
        setPreviewOpen(true);

        // The driver switches to another program: no window of ours is active.
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
        flushDeletes();
        QVERIFY(previewContainerShown());
        QVERIFY(previewOpen());

        // Back onto the container: still open.
        activate(c);
        flushDeletes();
        QVERIFY(previewContainerShown());

        // Back from the other program straight onto the editor: that is a switch
        // between our windows.
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
        activate(&editor);
        flushDeletes();
        QVERIFY(c.isNull());
        QVERIFY(!previewOpen());
    }

    void popupsOfThePreviewChangeNothing()
    {
        Sandbox sb;
        QPointer<PreviewContainer> c = previewContainer();
        auto *preview = new QLabel(QStringLiteral("recto"));
        c->addPreview(preview);
        activate(c);
        setPreviewOpen(true);
        QMenu menu(c);
        menu.addAction(QStringLiteral("Imprimer"));
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.close();
        flushDeletes();
        QVERIFY(previewContainerShown());
    }

    void editorActivationClosesIt()
    {
        Sandbox sb;
        sb.configured();
        ScriptedDialogs dlg;
        EditorWindow editor(sb.ctx, standardLayout());
        QPointer<PreviewContainer> c = previewContainer();
        QPointer<FakePreview> preview = new FakePreview(QStringLiteral("recto"));
        c->addPreview(preview);
        setPreviewOpen(true);
        EditorProbe(editor).activation();
        QVERIFY(!previewContainerShown());
        QCOMPARE(preview->closes, 1);
        QVERIFY(!previewOpen());
        flushDeletes();
        QVERIFY(c.isNull());
        QVERIFY(preview.isNull());
        // Nothing open: nothing happens, and a later preview gets a new container.
        EditorProbe(editor).activation();
        QVERIFY(previewContainer() != nullptr);
        QVERIFY(!previewContainerShown());
    }
};

QTEST_MAIN(TestPreviewContainer)
#include "tst_previewcontainer.moc"
