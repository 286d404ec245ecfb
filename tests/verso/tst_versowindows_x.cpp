// The verso windows on a real X server with a window manager, with the
// program's real message boxes: which window is in front after a question,
// the preview staying open around its dialogs and closing when the driver
// turns to the verso editor, and the return from the preview.
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "layouts/editorlayout.h"
#include "platform/dialogs.h"
#include "platform/ui/qtdialogs.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "support/editorprobe.h"
#include "support/recordingsurface.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/subwindowclose.h"
#include "support/xsession.h"
#include "verso/ui/frmafficheverso.h"
#include "verso/ui/frmverso.h"
#include "verso/ui/versoprint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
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

// Answers the real message boxes once they are active, for the window
// manager too: the button given.
class Answerer : public QObject {
public:
    explicit Answerer(QMessageBox::StandardButton button) : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *m = qobject_cast<QMessageBox *>(activeModalForBoth());
            if (!m)
                return;
            ++answered;
            if (QAbstractButton *b = m->button(m_button))
                b->click();
            else
                m->close();
        });
        m_timer.start(20);
    }
    int answered = 0;

private:
    QMessageBox::StandardButton m_button;
    QTimer m_timer;
};

} // namespace

class TestVersoWindowsX : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> sb;
    std::unique_ptr<EditorWindow> recto;
    RecordingSurface rec;
    FrmVerso *verso = nullptr;

    // Minimised through the window manager, as by the button of its title bar.
    static bool minimiseOnX(QWidget *w)
    {
        if (QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("windowminimize"), QString::number(w->winId())})
            != 0)
            return false;
        return QTest::qWaitFor([w] { return w->isMinimized(); }, 30000);
    }

    // Gives the keyboard to the window (null: the screen's root window, no
    // window of ours) through the X server itself, as a window manager does.
    static bool focusOnX(const QWidget *window)
    {
        QString id;
        if (window) {
            id = QString::number(window->winId());
        } else {
            // Searched to the depth of the root windows only.
            QProcess search;
            search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--maxdepth"),
                                                     QStringLiteral("0"), QString()});
            if (!search.waitForFinished(30000))
                return false;
            id = QString::fromLatin1(search.readAllStandardOutput()).trimmed();
        }
        return !id.isEmpty()
            && QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), id}) == 0;
    }

    // The recto editor of the layout, active, then the verso editor from its menu.
    void openEditors(const EditorLayout &layout, int dpi)
    {
        verso = nullptr;
        recto.reset();
        uninstallVersoEditor(sb->ctx);
        sb->ctx.screen = ScreenState{1280, 1024, dpi, false};
        installVersoEditor(sb->ctx);
        recto = std::make_unique<EditorWindow>(sb->ctx, layout);
        recto->load();
        recto->show();
        recto->activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(recto.get()), recto.get());
        EditorProbe(*recto).cmdVerso();
        verso = static_cast<FrmVerso *>(sb->ctx.editors.versoEditor().widget());
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(verso), verso);
    }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
    }

    void init()
    {
        sb = std::make_unique<Sandbox>();
        sb->configured();
        sb->settings().versoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                                       QStringLiteral("False")};
        rec = RecordingSurface();
        sb->seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false},
                                              [this] { return std::make_unique<BorrowedSurface>(rec); }};
        installQtDialogs();
        openEditors(standardLayout(), 96);
    }
    void cleanup()
    {
        sb->ctx.previews.unloadContainer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sb->ctx.previews.setOpen(false);
        uninstallVersoEditor(sb->ctx);
        recto.reset();
        setDialogs(nullptr);
        sb.reset();
    }

    // The verso editor's question closes onto the verso editor, not onto the
    // recto editor (whose activation would hide the verso editor).
    void questionClosesOntoTheVersoEditor()
    {
        Answerer cancel(QMessageBox::Cancel);
        QTest::mouseClick(verso->button(QStringLiteral("cmdImprimer"), 1), Qt::LeftButton);
        QCOMPARE(cancel.answered, 1);
        VOPAL_VERIFY_ACTIVE(staysActive(verso), verso);
        QCOMPARE(rec.begins, 0);
    }

    // After a question over the verso editor, turning to the recto editor is
    // a switch all the same: the recto editor's activation hides the verso
    // editor and lights the field of its current box again.
    void switchToTheRectoAfterAQuestion_data()
    {
        QTest::addColumn<bool>("largeFonts");
        QTest::addColumn<int>("answer");
        QTest::newRow("standard, OK") << false << int(QMessageBox::Ok);
        QTest::newRow("standard, Annuler") << false << int(QMessageBox::Cancel);
        QTest::newRow("large fonts, OK") << true << int(QMessageBox::Ok);
        QTest::newRow("large fonts, Annuler") << true << int(QMessageBox::Cancel);
    }
    void switchToTheRectoAfterAQuestion()
    {
        QFETCH(bool, largeFonts);
        QFETCH(int, answer);
        if (largeFonts)
            openEditors(largeFontLayout(), 120);
        const QColor yellow(0xFF, 0xFF, 0x00);
        // The recto editor's field is lit only while that editor is active.
        QTRY_VERIFY2_WITH_TIMEOUT(EditorProbe(*recto).textField()->palette().color(QPalette::Base) != yellow,
                                  qPrintable(whoIsActive(verso)), 30000);
        {
            Answerer a{QMessageBox::StandardButton(answer)};
            QTest::mouseClick(verso->button(QStringLiteral("cmdImprimer"), largeFonts ? 0 : 1), Qt::LeftButton);
            QCOMPARE(a.answered, 1);
        }
        QCOMPARE(rec.begins, answer == QMessageBox::Ok ? 1 : 0);
        // The question hands the activation back to the verso editor.
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(verso), verso);
        QVERIFY(verso->isVisible());
        // The driver turns to the recto editor once the program has done
        // what the question's closing left it to do (give the keyboard back
        // to the verso editor): a click cannot come sooner.
        QCoreApplication::sendPostedEvents();
        recto->activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(recto.get()), recto.get());
        QTRY_VERIFY(!verso->isVisible());
        QTRY_COMPARE(EditorProbe(*recto).textField()->palette().color(QPalette::Base), yellow);
        VOPAL_VERIFY_ACTIVE(recto->isActiveWindow(), recto.get());
    }

    void previewStaysOpenAroundItsQuestion()
    {
        QTest::mouseClick(verso->button(QStringLiteral("cmdVueVerso"), 0), Qt::LeftButton);
        QPointer<PreviewContainer> c = sb->ctx.previews.container();
        VOPAL_VERIFY_ACTIVE(staysActive(c), c);
        QVERIFY(sb->ctx.previews.open());
        Answerer ok(QMessageBox::Ok);
        QTest::mouseClick(openVersoPreview(sb->ctx)->button(QStringLiteral("cmdImprimer2")), Qt::LeftButton);
        QCOMPARE(ok.answered, 1);
        QCOMPARE(rec.begins, 1);
        QVERIFY(c);
        VOPAL_VERIFY_ACTIVE(staysActive(c), c);
        QVERIFY(sb->ctx.previews.open());
    }

    // A busy window system takes the keyboard from the verso editor and gives
    // it back after "Vue verso", before the preview's window had it: the
    // driver has not left the preview for the verso editor, and the preview
    // opens all the same. The window manager is held still meanwhile, as a
    // busy machine holds it: the preview's window waits for it to be framed.
    void previewOpensThoughTheVersoEditorIsActivatedAgain()
    {
        QVERIFY(XSession::current().holdWindowManager(true));
        QTest::mouseClick(verso->button(QStringLiteral("cmdVueVerso"), 0), Qt::LeftButton);
        QPointer<PreviewContainer> c = sb->ctx.previews.container();
        const bool away = focusOnX(nullptr) && QTest::qWaitFor([] { return !QApplication::activeWindow(); }, 30000);
        const bool back = focusOnX(verso) && QTest::qWaitFor([this] { return QApplication::activeWindow() == verso; }, 30000);
        QVERIFY(XSession::current().holdWindowManager(false));
        QVERIFY(away);
        QVERIFY(back);
        VOPAL_VERIFY_ACTIVE(staysActive(c), c);
        QVERIFY(sb->ctx.previews.open());
    }

    // Without a printer the wrapping says so before the preview opens; the
    // verso editor taking the activation back from that message does not
    // close the preview that opens next.
    void previewOpensAfterTheNoPrinterMessage()
    {
        rec.isReady = false;
        Answerer ok(QMessageBox::Ok);
        QTest::mouseClick(verso->button(QStringLiteral("cmdVueVerso"), 0), Qt::LeftButton);
        QCOMPARE(ok.answered, 1);
        QPointer<QWidget> c = sb->ctx.previews.container();
        VOPAL_VERIFY_ACTIVE(staysActive(c), c);
        QVERIFY(openVersoPreview(sb->ctx));
    }

    void returnFromThePreview()
    {
        verso->cell(VersoField::I, 3)->setFocus();
        QTest::mouseClick(verso->button(QStringLiteral("cmdVueVerso"), 0), Qt::LeftButton);
        QPointer<PreviewContainer> c = sb->ctx.previews.container();
        VOPAL_VERIFY_ACTIVE(staysActive(c), c);
        QTest::mouseClick(openVersoPreview(sb->ctx)->button(QStringLiteral("cmdExit")), Qt::LeftButton);
        VOPAL_VERIFY_ACTIVE(staysActive(verso), verso);
        QVERIFY(c.isNull());
        QVERIFY(!sb->ctx.previews.open());
        QCOMPARE(QApplication::focusWidget(), verso->cell(VersoField::I, 3));
    }

    void turningToTheVersoEditorClosesThePreview()
    {
        QTest::mouseClick(verso->button(QStringLiteral("cmdVueVerso"), 0), Qt::LeftButton);
        QPointer<PreviewContainer> c = sb->ctx.previews.container();
        VOPAL_VERIFY_ACTIVE(staysActive(c), c);
        verso->activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(verso), verso);
        QTRY_VERIFY(c.isNull());
        QVERIFY(!sb->ctx.previews.open());
        VOPAL_VERIFY_ACTIVE(staysActive(verso), verso);
    }

    // The verso editor minimised by the driver goes out of sight: the recto
    // editor he turns to hides it. The recto editor's verso commands bring it
    // back in front, active.
    void versoCommandsBringBackAMinimisedVersoEditor_data()
    {
        QTest::addColumn<bool>("largeFonts");
        QTest::addColumn<QString>("command");
        QTest::newRow("standard, button") << false << "cmdVerso";
        QTest::newRow("standard, menu") << false << "V_erso";
        QTest::newRow("large fonts, button") << true << "cmdVerso";
        QTest::newRow("large fonts, menu") << true << "V_erso";
    }
    void versoCommandsBringBackAMinimisedVersoEditor()
    {
        QFETCH(bool, largeFonts);
        QFETCH(QString, command);
        if (largeFonts)
            openEditors(largeFontLayout(), 120);
        QVERIFY(minimiseOnX(verso));
        recto->activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(recto.get()), recto.get());
        QTRY_VERIFY(!verso->isVisible());
        if (command.startsWith(u"cmd"))
            QTest::mouseClick(EditorProbe(*recto).button(command), Qt::LeftButton);
        else
            EditorProbe(*recto).action(command)->trigger();
        VOPAL_VERIFY_ACTIVE(staysActive(verso), verso);
        QVERIFY(!verso->isMinimized());
    }

    // The preview's own close box, with the verso editor minimised by the
    // driver: the verso editor comes back in front, active, as with
    // "Retour Editeur Verso", and the preview is gone.
    void previewCloseBoxBringsBackAMinimisedVersoEditor_data()
    {
        QTest::addColumn<bool>("largeFonts");
        QTest::newRow("standard") << false;
        QTest::newRow("large fonts") << true;
    }
    void previewCloseBoxBringsBackAMinimisedVersoEditor()
    {
        QFETCH(bool, largeFonts);
        if (largeFonts)
            openEditors(largeFontLayout(), 120);
        QTest::mouseClick(verso->button(QStringLiteral("cmdVueVerso"), 0), Qt::LeftButton);
        QPointer<PreviewContainer> container = sb->ctx.previews.container();
        VOPAL_VERIFY_ACTIVE(staysActive(container), container);
        QVERIFY(minimiseOnX(verso));
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(container), container);
        auto *sub = qobject_cast<QMdiSubWindow *>(openVersoPreview(sb->ctx)->parentWidget());
        QVERIFY(sub);
        QVERIFY(clickCloseBoxOf(sub, container->mdiArea()));
        QVERIFY2(QTest::qWaitFor([&] { return container.isNull(); }, 30000), "the preview is still open");
        QVERIFY(!sb->ctx.previews.open());
        VOPAL_VERIFY_ACTIVE(staysActive(verso), verso);
        QVERIFY(!verso->isMinimized());
    }

    // With the recto editor minimised, "Retour Editeur Recto" brings it back
    // in front, active: the verso editor hides, and a window is left to work in.
    void returnBringsBackAMinimisedRectoEditor_data()
    {
        QTest::addColumn<bool>("largeFonts");
        QTest::newRow("standard") << false;
        QTest::newRow("large fonts") << true;
    }
    void returnBringsBackAMinimisedRectoEditor()
    {
        QFETCH(bool, largeFonts);
        if (largeFonts)
            openEditors(largeFontLayout(), 120);
        QVERIFY(minimiseOnX(recto.get()));
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(verso), verso);
        // The button of the layout's own set (the full-page layout shows the panel's).
        QTest::mouseClick(verso->button(QStringLiteral("cmdExit"), largeFonts ? 0 : 1), Qt::LeftButton);
        VOPAL_VERIFY_ACTIVE(staysActive(recto.get()), recto.get());
        QVERIFY(!recto->isMinimized());
        QVERIFY(!verso->isVisible());
    }
};

VOPAL_X_TEST_MAIN(TestVersoWindowsX)
#include "tst_versowindows_x.moc"
