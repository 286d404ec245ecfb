// The verso previews, driven headless: the preview command of the verso
// editor (box H wrapped again, the window that suits the screen, placed in
// the container), the drawing in pixels, the menus and buttons with the
// preview-open flag around their dialogs, the return to the verso editor,
// and the container closing when the driver turns to another window.
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "core/ui/windowkit.h"
#include "platform/ui/qtdialogs.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "support/recordingsurface.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xsession.h"
#include "tuning/modaldriver.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"
#include "verso/ui/frmafficheverso.h"
#include "verso/ui/frmverso.h"
#include "verso/ui/versoprint.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

void settle()
{
    QTest::qWait(1);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Scripted dialogs that also note which window a message box is modal to.
class ParentNoting : public ScriptedDialogs {
public:
    QList<QWidget *> parents;
    MsgResult message(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override
    {
        parents << dialogParent();
        return ScriptedDialogs::message(title, text, icon, buttons, defaultButton);
    }
};

// Counts the paintings of a widget.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

int twips(double value)
{
    return twipsToPixels(sandbox().ctx.screen, qRound(value));
}

} // namespace

class TestFrmAfficheVerso : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> sb;
    std::unique_ptr<ParentNoting> dlg;
    RecordingSurface rec;
    FrmVerso *verso = nullptr;

    // The verso editor of the day, shown and active on the given screen.
    bool openVerso(int width, int dpi, bool echelle)
    {
        sb->ctx.screen = ScreenState{width, 1024, dpi, echelle};
        installVersoEditor(sb->ctx);
        sb->ctx.editors.versoEditor().showVerso();
        verso = static_cast<FrmVerso *>(sb->ctx.editors.versoEditor().widget());
        return QTest::qWaitForWindowActive(verso);
    }
    FrmAfficheVerso *openPreview(int width = 1280, int dpi = 96, bool echelle = false)
    {
        if (!openVerso(width, dpi, echelle))
            return nullptr;
        verso->cmdVueVerso();
        if (!QTest::qWaitForWindowActive(sb->ctx.previews.container()))
            return nullptr;
        settle();
        return openVersoPreview(sb->ctx);
    }

private slots:
    void init()
    {
        sb = std::make_unique<Sandbox>();
        sb->configured();
        dlg = std::make_unique<ParentNoting>();
        sb->settings().versoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                                       QStringLiteral("False")};
        rec = RecordingSurface();
        sb->seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false},
                                              [this] { return std::make_unique<BorrowedSurface>(rec); }};
    }
    void cleanup()
    {
        sb->ctx.previews.unloadContainer();
        settle();
        sb->ctx.previews.setOpen(false);
        uninstallVersoEditor(sb->ctx);
        setDialogParent(nullptr);
        verso = nullptr;
        dlg.reset();
        sb.reset();
    }

    void previewThatSuitsTheScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("echelle");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("container");   // twips, from the screen's size W, H in twips
        QTest::addColumn<QRect>("child");       // the same, W and H as 0 (added to them)
        // Geometry rows hold the offsets from W and H; see the test.
        QTest::newRow("800 pixels") << 800 << 96 << false << "frmAfficheVerso" << QRect(0, 0, -600, -600)
                                    << QRect(0, 0, 3300, 1300);
        QTest::newRow("large fonts") << 1280 << 120 << false << "frmAfficheVersogp" << QRect(0, 0, 0, -400)
                                     << QRect(0, 0, 2650, 1150);
        QTest::newRow("1024 pixels") << 1024 << 96 << false << "frmAfficheVerso" << QRect(0, 0, -400, -600)
                                     << QRect(0, 0, 0, -1200);
        QTest::newRow("reduced scale on a large screen") << 800 << 96 << true << "frmAfficheVerso"
                                                         << QRect(0, 0, -400, -600) << QRect(0, 0, 0, -1200);
        QTest::newRow("wider than 1024") << 1280 << 96 << false << "frmAfficheVerso" << QRect(1000, 500, -1400, -1000)
                                         << QRect(0, 0, 0, 0);
    }
    void previewThatSuitsTheScreen()
    {
        QFETCH(int, width);
        QFETCH(int, dpi);
        QFETCH(bool, echelle);
        QFETCH(QString, window);
        QFETCH(QRect, container);
        QFETCH(QRect, child);
        FrmAfficheVerso *w = openPreview(width, dpi, echelle);
        QVERIFY(w);
        QCOMPARE(w->objectName(), window);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const double tpp = 1440.0 / dpi;
        const int W = qRound(screen.width() * tpp), H = qRound(screen.height() * tpp);
        PreviewContainer *c = sb->ctx.previews.container();
        QCOMPARE(c->pos(), QPoint(twips(container.x()), twips(container.y())));
        // The size given is the window's with its frame.
        QCOMPARE(c->frameGeometry().size(), QSize(twips(W + container.width()), twips(H + container.height())));
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->size(), QSize(twips(W + child.width()), twips(H + child.height())));
        // Only that window opens; it is the active child and the preview is open.
        QCOMPARE(c->mdiArea()->subWindowList().size(), 1);
        QVERIFY(sb->ctx.previews.open());
        QCOMPARE(c->windowTitle(), QStringLiteral("VISUALISATION DU BS VERSO AVANT D'IMPRIMER"));
        if (window == u"frmAfficheVersogp") {
            QCOMPARE(w->windowTitle(), QStringLiteral("VUE REELLE DU BULLETIN VERSO"));
            const double s = 56.7 / 12;
            QCOMPARE(w->button(QStringLiteral("cmdReglage"))->pos(), QPoint(qRound(10 * s), qRound(165 * s)));
            QCOMPARE(w->button(QStringLiteral("cmdCentrageBulVerso"))->pos(), QPoint(qRound(40 * s), qRound(165 * s)));
            QCOMPARE(w->button(QStringLiteral("cmdImprimer2"))->pos(), QPoint(qRound(70 * s), qRound(165 * s)));
            QCOMPARE(w->button(QStringLiteral("cmdExit"))->pos(), QPoint(qRound(90 * s), qRound(165 * s)));
        } else {
            QCOMPARE(w->windowTitle(), QStringLiteral("AFFICHAGE VERSO DU BULLETIN"));
            const double s = 56.7 / 15;
            QCOMPARE(w->button(QStringLiteral("cmdExit"))->geometry(),
                     QRect(qRound(11.6 * s), qRound(161.4 * s), qRound(14.0 * s), qRound(13.0 * s)));
        }
        // The menus, in the container's menu bar.
        QStringList captions;
        for (QAction *a : c->menuBar()->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"&Centrage bulletin", "R&eglage Bulletin ", "&Imprimer",
                                        "&Retour à l'éditeur verso"}));
    }

    void commandWrapsBoxHAgainAndDraws()
    {
        sb->day().setVersoText(VersoField::NumTrainH, 0, QStringLiteral("847512\r\n6543"));
        sb->day().setVersoText(VersoField::D, 0, QStringLiteral("123456"));
        sb->day().setLinesH({QStringLiteral("old\r")}, {});
        FrmAfficheVerso *w = openPreview();
        QVERIFY(w);
        QCOMPARE(sb->day().trainLinesH(), (QStringList{"847512\r", "6543\r"}));
        // The drawing, in the window's pixels: the plan with the standard
        // placement on the defaults, 56.7 / 15 pixels a millimetre.
        const double s = 56.7 / 15;
        QList<PreviewText> list = w->displayList();
        auto at = [&](const QString &text) -> QPointF {
            for (const PreviewText &t : list)
                if (t.text == text)
                    return t.topLeft;
            return QPointF(-1, -1);
        };
        QCOMPARE(at(QStringLiteral("123456")), QPointF(57.6 * s, 15 * s));
        QCOMPARE(at(QStringLiteral("847512")), QPointF(135.6 * s, 8 * s));
        QCOMPARE(at(QStringLiteral("6543")), QPointF(135.6 * s, (8 + 4 - 0.78) * s));
        // The drawn window shows the texts over the picture: ink in the box of D 0.
        const QImage img = w->grab().toImage();
        bool ink = false;
        for (int x = qRound(57.6 * s); x < qRound(69 * s) && !ink; ++x)
            for (int y = qRound(15 * s); y < qRound(18 * s) && !ink; ++y)
                ink = img.pixelColor(x, y).lightness() < 100;
        QVERIFY(ink);
        // A change of the day shows at the next drawing; the table too.
        sb->day().setVersoText(VersoField::J, 0, QStringLiteral("Pluie"));
        sb->table().setV(94, QStringLiteral("2.5"));
        list = w->displayList();
        QCOMPARE(at(QStringLiteral("Pluie")), QPointF(155 * s, 178.5 * s));
    }

    void largeFontDrawing()
    {
        sb->day().setVersoText(VersoField::D, 0, QStringLiteral("123456"));
        FrmAfficheVerso *w = openPreview(1280, 120, false);
        QVERIFY(w);
        const double s = 56.7 / 12;
        int drawn = 0;
        for (const PreviewText &t : w->displayList())
            if (t.text == u"123456") {
                QCOMPARE(t.topLeft, QPointF(56.6 * s, 15.7 * s));
                ++drawn;
            }
        QCOMPARE(drawn, 1);
        QCOMPARE(versoPreviewFont(VersoPreviewKind::LargeFonts, printerFont(sb->settings().versoFont)).pixelSize(),
                 qRound(8 * 25.4 / 72 * s));
    }

    void centringAndTuningKeepThePreviewOpen()
    {
        FrmAfficheVerso *w = openPreview();
        QVERIFY(w);
        QPointer<PreviewContainer> c = sb->ctx.previews.container();
        QStringList calls;
        // The dialogs: while one is up the flag is clear, and the verso editor
        // taking the activation meanwhile leaves the preview open. Each is
        // left at once; the centring is then moved in memory, not in the file.
        auto whileUp = [&](const char *what, QWidget *d) {
            calls << QString::fromLatin1(what);
            QCOMPARE(d->parentWidget(), static_cast<QWidget *>(w));
            QVERIFY(!sb->ctx.previews.open());
            QVERIFY(sb->table().loaded());
            verso->activateWindow();
            VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(verso), verso);
            QVERIFY(c);
        };
        auto centring = [&](const char *what) {
            onModal<CentringDialog>([&, what](CentringDialog *d) {
                whileUp(what, d);
                d->cmdAnnuler->click();
                sb->table().setH(96, QStringLiteral("4"));
            });
        };
        auto tuning = [&] {
            onModal<TuningMockup>([&](TuningMockup *m) {
                whileUp("tuning", m);
                m->button(QStringLiteral("cmdOk"))->click();
                sb->table().setH(96, QStringLiteral("4"));
            });
        };
        QVERIFY(w->menuAction(QStringLiteral("Centrage_bulletin"))->isEnabled());
        QVERIFY(w->button(QStringLiteral("cmdReglage"))->isEnabled());

        // Menu: the table is read back from its file afterwards.
        sb->table().clear();
        centring("centring");
        w->menuAction(QStringLiteral("Centrage_bulletin"))->trigger();
        QVERIFY(sb->ctx.previews.open());
        QCOMPARE(sb->table().hText(96), QStringLiteral("0"));
        // The button of the standard window: not read back.
        centring("quick centring");
        QTest::mouseClick(w->button(QStringLiteral("cmdCentrageBulVerso")), Qt::LeftButton);
        QVERIFY(sb->ctx.previews.open());
        QCOMPARE(sb->table().hText(96), QStringLiteral("4"));
        // Tuning by the button draws the window again, by the menu it does not have to.
        PaintCount count;
        w->installEventFilter(&count);
        tuning();
        QTest::mouseClick(w->button(QStringLiteral("cmdReglage")), Qt::LeftButton);
        settle();
        QVERIFY(count.paints > 0);
        tuning();
        w->menuAction(QStringLiteral("R_eglage"))->trigger();
        QVERIFY(sb->ctx.previews.open());
        QCOMPARE(calls, (QStringList{"centring", "quick centring", "tuning", "tuning"}));
        QVERIFY(c);
    }

    void printFromThePreview()
    {
        sb->day().setVersoText(VersoField::J, 0, QStringLiteral("Pluie"));
        FrmAfficheVerso *w = openPreview();
        QVERIFY(w);
        QCOMPARE(rec.begins, 0);
        // Typed after the preview was opened: the print does not wrap again.
        sb->day().setVersoText(VersoField::NumTrainH, 0, QStringLiteral("999999"));
        dlg->answerMessage(MsgResult::Cancel);
        QTest::mouseClick(w->button(QStringLiteral("cmdImprimer2")), Qt::LeftButton);
        QCOMPARE(dlg->lastMessage()->text, QStringLiteral(" IMPRIMER ?"));
        QCOMPARE(dlg->lastMessage()->title, applicationTitle());
        QCOMPARE(dlg->lastMessage()->buttons, MsgButtons::OkCancel);
        QCOMPARE(rec.begins, 0);
        QVERIFY(sb->ctx.previews.open());
        dlg->answerMessage(MsgResult::Ok);
        w->menuAction(QStringLiteral("Imprimez"))->trigger();
        QCOMPARE(rec.begins, 1);
        QVERIFY(!rec.texts.isEmpty());
        for (const RecordingSurface::Text &t : rec.texts)
            QVERIFY(t.text != u"999999");
        QVERIFY(sb->ctx.previews.open());
        // The question was modal to the preview's container, not to another window.
        QCOMPARE(dlg->parents.last(), static_cast<QWidget *>(sb->ctx.previews.container()));
    }

    void returnToTheVersoEditor()
    {
        FrmAfficheVerso *w = openPreview(800, 96, false);
        QVERIFY(w);
        // The verso editor was scrolled, with a cell current.
        QPointer<PreviewContainer> c = sb->ctx.previews.container();
        sb->ctx.previews.unloadContainer();
        settle();
        verso->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(verso), verso);
        verso->cell(VersoField::L, 5)->setFocus();
        verso->cell(VersoField::E, 9)->setFocus();
        verso->cmdHD();
        verso->cmdVueVerso();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(sb->ctx.previews.container()), sb->ctx.previews.container());
        w = openVersoPreview(sb->ctx);
        c = sb->ctx.previews.container();
        QTest::mouseClick(w->button(QStringLiteral("cmdExit")), Qt::LeftButton);
        settle();
        QVERIFY(!sb->ctx.previews.open());
        QVERIFY(c.isNull());
        QVERIFY(!openVersoPreview(sb->ctx));
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(verso), verso);
        QCOMPARE(verso->scrollH(), 1);
        QCOMPARE(QApplication::focusWidget(), verso->cell(VersoField::E, 9));
    }

    void turningToTheVersoEditorClosesIt()
    {
        FrmAfficheVerso *w = openPreview();
        QVERIFY(w);
        QPointer<PreviewContainer> c = sb->ctx.previews.container();
        QPointer<FrmAfficheVerso> preview = w;
        verso->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(verso), verso);
        settle();
        QVERIFY(c.isNull());
        QVERIFY(preview.isNull());
        QVERIFY(!sb->ctx.previews.open());
    }

    void tuningRedrawNeverOpensAPreview()
    {
        QVERIFY(openVerso(1280, 96, false));
        redrawVersoPreview(sb->ctx);
        QVERIFY(!openVersoPreview(sb->ctx));
        QVERIFY(!sb->ctx.previews.containerShown());
        verso->cmdVueVerso();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(sb->ctx.previews.container()), sb->ctx.previews.container());
        settle();
        PaintCount count;
        openVersoPreview(sb->ctx)->installEventFilter(&count);
        redrawVersoPreview(sb->ctx);
        settle();
        QVERIFY(count.paints > 0);
    }

    void missingFontSettingRepairedBeforeDrawing()
    {
        FrmAfficheVerso *w = openPreview();
        QVERIFY(w);
        sb->settings().versoFont.italic.clear();
        w->grab();
        QCOMPARE(sb->settings().versoFont.italic, QStringLiteral("False"));
        QCOMPARE(
            sb->settings().configText(QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontItalicVerso")),
            QStringLiteral("False"));
    }

    void noPrinterStillOpensThePreview()
    {
        rec.isReady = false;
        sb->day().setLinesH({QStringLiteral("kept\r")}, {});
        FrmAfficheVerso *w = openPreview();
        QVERIFY(w);
        QCOMPARE(dlg->messageTitles(), QStringList{"Attention n'y a acune imprimante installée !!"});
        // Modal to the verso editor, which the message hands the activation back to.
        QCOMPARE(dlg->parents, QList<QWidget *>{verso});
        QCOMPARE(sb->day().trainLinesH(), QStringList{"kept\r"});
    }

    void versoCommandsAskOverTheVersoEditor()
    {
        QVERIFY(openVerso(1280, 96, false));
        QWidget recto;
        setDialogParent(&recto);
        dlg->answerMessage(MsgResult::Cancel);
        QTest::mouseClick(verso->button(QStringLiteral("cmdImprimer"), 1), Qt::LeftButton);
        QCOMPARE(dlg->parents, QList<QWidget *>{verso});
        // Afterwards the recto editor's dialogs are its own again.
        QCOMPARE(dialogParent(), &recto);
    }
};

QTEST_MAIN(TestFrmAfficheVerso)
#include "tst_frmafficheverso.moc"
