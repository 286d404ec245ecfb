// The recto preview windows: opened from the editor inside the container,
// sized from the screen for each layout, drawing the day and following its
// changes and the table's, their menus (printing with its confirmation, the
// font loop, the centring, the tuning mock-up, the way back) and the
// preview-open flag's choreography around their dialogs and activations.
#include "core/ui/previewcontainer.h"
#include "core/ui/windowkit.h"
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "platform/ini.h"
#include "preview/ui/previewwindow.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "support/editorprobe.h"
#include "support/recordingsurface.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xsession.h"
#include "tuning/tuning.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"
#include "../tuning/modaldriver.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Runs pending events, then forces deferred deletions through, then runs events again so that
// anything posted while deleting is also handled. Windows closed with deleteLater are therefore
// gone before the next check, for instance when openedRectoPreview must return null.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Reads the key from the PoliceImprimante section of the sandbox's DataBul/Config.ini and returns
// only its text. After the first step of fontChoice, configKey(*sb, "PoliceFontSize") gives "10".
QString configKey(const Sandbox &sb, const char *key)
{
    return LectureINI(sb.path(QStringLiteral("DataBul/Config.ini")), QStringLiteral("PoliceImprimante"),
                      QLatin1String(key))
        .text;
}

// Whether something dark is drawn inside the rectangle of the image.
bool inked(const QImage &img, const QRect &r)
{
    // Both bounds are inclusive, so right() and bottom() are scanned too. The scan stops at the
    // first pixel whose grey level is below 100. An empty rectangle scans nothing and yields
    // false.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                return true;
    return false;
}

// The printer: installed, its font DejaVu Sans 10, pages recorded.
struct FakePrinter {
    // Counts the print surfaces ended, one per printed page.
    int pages = 0;
    // Installs a simulated printer in the sandbox's seams. It is installed, its font is 10-point
    // DejaVu Sans, neither bold nor italic, and its factory makes a CountingSurface tied to this
    // object. fontChoice relies on that size 10 when the stored size is missing. The lambda
    // captures this, so the printer must outlive every surface it hands out.
    explicit FakePrinter(Sandbox &sb) : m_sb(sb)
    {
        sb.seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 10, false, false}, [this] {
            auto s = std::make_unique<CountingSurface>();
            s->owner = this;
            return std::unique_ptr<PrintSurface>(std::move(s));
        }};
    }
    // Clears the seam so the sandbox keeps no factory pointing at a destroyed printer. cleanup
    // therefore resets the printer before the sandbox, since m_sb must still refer to a live
    // sandbox here.
    ~FakePrinter() { m_sb.seams.printer = std::nullopt; }
    // A recording surface that adds one to its owner's page count on each end, then returns the
    // base class's result unchanged.
    struct CountingSurface : RecordingSurface {
        FakePrinter *owner = nullptr;
        bool end() override
        {
            ++owner->pages;
            return RecordingSurface::end();
        }
    };

private:
    // A reference, not a copy: the sandbox must outlive the printer.
    Sandbox &m_sb;
};

} // namespace

// init and cleanup run around each test slot, so every test gets a fresh sandbox, scripted
// dialogs, printer and, if the test opens one, editor.
class TestPreviewWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> sb;
    // Queues the answers given to message and font dialogs and records what was shown.
    std::unique_ptr<ScriptedDialogs> dlg;
    std::unique_ptr<FakePrinter> printer;
    std::unique_ptr<EditorWindow> editor;

    // Builds the editor on the sandbox's context with the standard layout, loads it, shows it and
    // waits until it is really active. The editor's activation takes part in the preview's
    // open-flag handling, so the tests need a known starting activation.
    void openEditor()
    {
        editor = std::make_unique<EditorWindow>(sb->ctx, standardLayout());
        editor->load();
        editor->show();
        editor->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(editor.get()), editor.get());
        settle();
    }
    // Opens the preview through the editor's AffEcran action. It returns the preview that is now
    // open, or null if none opened.
    RectoPreviewWindow *openFromEditor()
    {
        EditorProbe(*editor).action(QStringLiteral("AffEcran"))->trigger();
        settle();
        return openedRectoPreview(sb->ctx);
    }

private slots:
    // The sandbox must exist and be configured before FakePrinter writes into its seams. The
    // screen is 1280×1024 at 96 dpi, and the recto font is 8-point DejaVu Sans with the bold and
    // italic settings stored as the strings "False".
    void init()
    {
        sb = std::make_unique<Sandbox>();
        sb->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        printer = std::make_unique<FakePrinter>(*sb);
        sb->ctx.screen = ScreenState{1280, 1024, 96, false};
        sb->settings().rectoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                                       QStringLiteral("False")};
    }
    // Unloads the container and settles first, so its deferred deletions run while the context
    // still exists. Next it clears the flag so the following test starts closed. Then it releases
    // the editor, printer and dialogs before the sandbox they all refer to.
    void cleanup()
    {
        sb->ctx.previews.unloadContainer();
        settle();
        sb->ctx.previews.setOpen(false);
        editor.reset();
        printer.reset();
        dlg.reset();
        sb.reset();
    }

    // Opens and closes the preview three times. cmdVueBS is a button and is clicked; the two
    // others are actions and are triggered.
    void openedFromTheEditor()
    {
        openEditor();
        // The three ways in.
        for (const QString &way : {QStringLiteral("AffEcran"), QStringLiteral("cmdVueBS"), QStringLiteral("F_AperçuBS")}) {
            if (way == u"cmdVueBS") {
                QVERIFY(EditorProbe(*editor).button(way)->isEnabled());
                EditorProbe(*editor).button(way)->click();
            } else {
                QVERIFY(EditorProbe(*editor).action(way)->isEnabled());
                EditorProbe(*editor).action(way)->trigger();
            }
            settle();
            RectoPreviewWindow *p = openedRectoPreview(sb->ctx);
            QVERIFY2(p, qPrintable(way));
            QCOMPARE(p->objectName(), QStringLiteral("frmAffiche"));
            QCOMPARE(p->windowTitle(), QStringLiteral("PREVISUALISATION AVANT D'IMPRIMER"));
            QVERIFY(sb->ctx.previews.containerShown());
            QVERIFY(sb->ctx.previews.open());
            QCOMPARE(p->window()->windowTitle(), QStringLiteral("VISUALISATION DU BS RECTO AVANT D'IMPRIMER"));
            // Opening must leave no wait cursor on the editor.
            QCOMPARE(editor->cursor().shape(), Qt::ArrowCursor);
            // One preview at a time.
            QCOMPARE(sb->ctx.previews.container()->mdiArea()->subWindowList().size(), 1);
            // The editor's activation closes it.
            EditorProbe(*editor).activation();
            // The activation's effect is queued, so settling is needed before the container shows
            // as hidden.
            settle();
            QVERIFY(!sb->ctx.previews.containerShown());
            QVERIFY(!openedRectoPreview(sb->ctx));
            QVERIFY(!sb->ctx.previews.open());
        }
    }

    void menusInTheContainersBar()
    {
        openEditor();
        RectoPreviewWindow *p = openFromEditor();
        QVERIFY(p);
        const QList<QAction *> bar = sb->ctx.previews.container()->menuBar()->actions();
        QStringList names, captions;
        for (QAction *a : bar) {
            names << a->objectName();
            captions << a->text();
        }
        // Compared as ordered lists, so the menus' order in the bar is checked as well as their
        // names.
        QCOMPARE(names, (QStringList{"Police", "R_eglage", "Centrage_bulletin", "Imprimez", "Quit"}));
        QCOMPARE(captions, (QStringList{"&Choix Police", "R&eglage Bulletin ", "Centrage bulletin", "&Imprimer",
                                        "&Retour à l'éditeur"}));
    }

    // container is the container's size including its frame; preview is the size of the MDI
    // subwindow holding the preview. Each row pairs a layout kind and a screen with the scale
    // switch.
    void sizedFromTheScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("scaleSwitch");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("container");
        QTest::addColumn<QSize>("preview");
        QTest::newRow("standard, 1280") << int(LayoutKind::Standard) << 1280 << 1024 << 96 << true << "frmAffiche"
                                        << QSize(1180, 964) << QSize(1267, 981);
        QTest::newRow("standard, 1024") << int(LayoutKind::Standard) << 1024 << 768 << 96 << true << "frmAffiche"
                                        << QSize(1011, 741) << QSize(1011, 725);
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts) << 1280 << 1024 << 120 << false << "frmafficheGp"
                                     << QSize(1280, 991) << QSize(1522, 1154);
        QTest::newRow("reduced, 800 screen") << int(LayoutKind::Reduced) << 800 << 600 << 96 << false << "frmAffiche"
                                             << QSize(760, 560) << QSize(1007, 727);
        QTest::newRow("reduced on request") << int(LayoutKind::Reduced) << 800 << 600 << 96 << true << "frmAffiche"
                                            << QSize(787, 573) << QSize(787, 557);
    }
    void sizedFromTheScreen()
    {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dpi);
        QFETCH(bool, scaleSwitch);
        QFETCH(QString, name);
        QFETCH(QSize, container);
        QFETCH(QSize, preview);
        sb->ctx.screen = ScreenState{width, height, dpi, false};
        // The screen is given in twips, pixels × 1440 / dpi with integer division: 1280 at 96 dpi
        // gives 19200, and at 120 dpi gives 15360. The width in pixels is passed as well.
        const PreviewPlacement place = rectoPreviewPlacement(
            editorLayout(LayoutKind(kind)), QSize(width * 1440 / dpi, height * 1440 / dpi), scaleSwitch, width);
        // A plain local widget serves as the opener. It lives until the end of the test.
        QWidget opener;
        RectoPreviewWindow *p = openRectoPreview(sb->ctx, LayoutKind(kind), place, &opener);
        settle();
        QCOMPARE(p->objectName(), name);
        // The size given is the window's with its frame.
        QCOMPARE(sb->ctx.previews.container()->frameGeometry().size(), container);
        QCOMPARE(sb->ctx.previews.container()->pos(), QPoint(0, 0));
        // The preview sits inside a QMdiSubWindow of the container's MDI area, so its size is read
        // from that parent.
        auto *sub = qobject_cast<QMdiSubWindow *>(p->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->size(), preview);
        // The position is checked only when the placement puts the child at the origin.
        if (place.childAtOrigin)
            QCOMPARE(sub->pos(), QPoint(0, 0));
        QCOMPARE(p->windowTitle(), name == u"frmAffiche" ? QStringLiteral("PREVISUALISATION AVANT D'IMPRIMER")
                                                         : QStringLiteral("Form1"));
        // The large-font preview carries the buttons its editor lays on it.
        QCOMPARE(int(place.buttons.size()), kind == int(LayoutKind::LargeFonts) ? 5 : 0);
        // Button positions are given in millimetres and converted at 120 dpi: left 25.4 mm gives
        // 120 px.
        for (const PreviewButton &b : place.buttons) {
            QPushButton *btn = p->button(b.name);
            QVERIFY2(btn && btn->isEnabled(), qPrintable(b.name));
            QCOMPARE(btn->pos(), QPoint(qRound(b.left * 120 / 25.4), qRound(b.top * 120 / 25.4)));
        }
        // button returns null when the preview has no cmdExit, and the check is then skipped. When
        // present, clicking it must hide the container and clear the flag, as Quit does.
        if (QPushButton *exit = p->button(QStringLiteral("cmdExit"))) {
            exit->click();
            settle();
            QVERIFY(!sb->ctx.previews.containerShown());
            QVERIFY(!sb->ctx.previews.open());
        }
    }

    // Box 1 is filled before opening, so the first paint already draws it.
    void drawsTheDayAndFollowsIt()
    {
        openEditor();
        sb->day().setBox(1, QStringLiteral("DUPONT"));
        RectoPreviewWindow *p = openFromEditor();
        QVERIFY(p);
        // Pixels per millimetre at 96 dpi, about 3.78. The name's box starts at qRound(200.3) =
        // 200 px across and qRound(17.8) = 18 px down; the first name's box starts at 40 px down.
        const double k = 96 / 25.4;
        // The name at (53, 4.7) mm with the default positions.
        const QRect name(qRound(53 * k), qRound(4.7 * k), 60, 12);
        const QRect firstName(qRound(53 * k), qRound(10.7 * k), 60, 12);
        QVERIFY(inked(p->grab().toImage(), name));
        // The first-name rectangle is narrowed by two pixels at its top and left for this blank
        // check.
        QVERIFY(!inked(p->grab().toImage(), firstName.adjusted(2, 2, 0, 0)));

        // A change of the day repaints it at once.
        int paints = p->paintCount();
        // Box 2 fills the first-name area. The repaint is queued, so settle comes before counting
        // paints.
        sb->day().setBox(2, QStringLiteral("JEAN"));
        settle();
        QVERIFY(p->paintCount() > paints);
        QVERIFY(inked(p->grab().toImage(), firstName));

        // So does a change of its table, not of another one.
        paints = p->paintCount();
        // A separate table emitting its signal must cause no repaint: the preview listens only to
        // the sandbox's table.
        PrintPositionTable other;
        emit other.positionsChanged();
        settle();
        QCOMPARE(p->paintCount(), paints);
        // Setting box 1's horizontal value to 160 moves the name to about (160 − 7) mm, as
        // tuningFromThePreview checks, so the old rectangle at 53 mm is left blank.
        sb->table().setH(1, QStringLiteral("160"));
        emit sb->table().positionsChanged();
        settle();
        QVERIFY(p->paintCount() > paints);
        QVERIFY(!inked(p->grab().toImage(), name));
    }

    void printing_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    // The table is emptied first, so loaded() afterwards shows that printing reloaded it. The
    // message text keeps its leading space. With OK one page is ended and the flag stays set; with
    // Cancel nothing prints and the flag is clear.
    void printing()
    {
        QFETCH(bool, confirm);
        openEditor();
        RectoPreviewWindow *p = openFromEditor();
        QVERIFY(p);
        sb->table().clear();
        dlg->answerMessage(confirm ? MsgResult::Ok : MsgResult::Cancel);
        p->action(QStringLiteral("Imprimez"))->trigger();
        const Shown *m = dlg->lastMessage();
        QVERIFY(m);
        QCOMPARE(m->text, QStringLiteral(" IMPRIMER ?"));
        QCOMPARE(m->icon, MsgIcon::None);
        QCOMPARE(m->buttons, MsgButtons::OkCancel);
        QVERIFY(sb->table().loaded());
        QCOMPARE(printer->pages, confirm ? 1 : 0);
        QCOMPARE(sb->ctx.previews.open(), confirm);
        // With the flag clear, the editor's activation leaves the preview alone.
        EditorProbe(*editor).activation();
        settle();
        // On OK the flag is set, so the activation hides the container. On Cancel the flag is
        // clear, so the container stays shown.
        QCOMPARE(sb->ctx.previews.containerShown(), !confirm);
    }

    // Calling Imprimez directly with a cancelled confirmation clears the flag. The tests below
    // then show which activations set it again.
    void activationOnlyFromOurWindows()
    {
        openEditor();
        RectoPreviewWindow *p = openFromEditor();
        QVERIFY(p);
        QWidget *c = p->window();
        c->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(c), c);
        dlg->answerMessage(MsgResult::Cancel);
        p->Imprimez();
        QVERIFY(!sb->ctx.previews.open());
        // A message box of the program that closes hands the activation back:
        // no switch between our windows, the flag stays clear.
        {
            // The box is destroyed at the end of this block, so activation returns to the
            // container before it is activated again.
            QMessageBox box(c);
            box.show();
            box.activateWindow();
            VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&box), &box);
            box.close();
        }
        c->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(c), c);
        settle();
        QVERIFY(!sb->ctx.previews.open());
        // Coming from the editor is one: the preview is open again.
        editor->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(editor.get()), editor.get());
        settle();
        QVERIFY(sb->ctx.previews.containerShown());
        c->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(c), c);
        settle();
        QVERIFY(sb->ctx.previews.open());
        // ... and the editor's activation now closes it.
        editor->activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(editor.get()), editor.get());
        settle();
        QVERIFY(!sb->ctx.previews.containerShown());
    }

    // Defaults for recto and verso are saved with the recto centring's vertical value at "2". The
    // table in memory is then cleared, so the dialog's values come from the saved file.
    void centringFromThePreview()
    {
        openEditor();
        PrintPositionTable stored;
        DefautParaImp(stored);
        DefautParaImpVerso(stored);
        stored.setV(kParamRectoCentring, QStringLiteral("2"));
        SauveParametresImp(stored, sb->data());
        RectoPreviewWindow *p = openFromEditor();
        QVERIFY(p);
        sb->table().clear();
        // Starts true so the check below also fails if the handler never ran.
        bool flagDuring = true;
        // The handler runs while the dialog is modal. The dialog shows values ten times the stored
        // ones: "2" appears as 20, and the −5 entered here is stored as "-.5". While the dialog is
        // open, the flag is clear and the preview shows a wait cursor.
        onModal<CentringDialog>([&](CentringDialog *d) {
            flagDuring = sb->ctx.previews.open();
            QCOMPARE(d->Marge_Haut->value(), 20);
            QCOMPARE(p->cursor().shape(), Qt::WaitCursor);
            d->Marge_Gauche->setValue(-5);
            d->cmdOk->click();
        });
        p->action(QStringLiteral("Centrage_bulletin"))->trigger();
        QVERIFY(!flagDuring);
        QVERIFY(sb->ctx.previews.open());
        QCOMPARE(p->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(sb->table().hText(kParamRectoCentring), QStringLiteral("-.5"));
        QVERIFY(sb->ctx.previews.containerShown());
    }

    void tuningFromThePreview()
    {
        openEditor();
        sb->day().setBox(1, QStringLiteral("DUPONT"));
        RectoPreviewWindow *p = openFromEditor();
        QVERIFY(p);
        bool flagDuring = true;
        // Nested handlers: clicking cmdCadreNom in the mock-up opens the per-box dialog. There,
        // 1600 entered becomes "160", written as the second line of ParametresImp.txt and drawn at
        // about 153 mm.
        onModal<TuningMockup>([&](TuningMockup *m) {
            flagDuring = sb->ctx.previews.open();
            onModal<PerBoxDialog>([&](PerBoxDialog *d) {
                d->Marge_Gauche->setValue(1600);
                d->cmdOk->click();
            });
            m->button(QStringLiteral("cmdCadreNom"))->click();
            m->button(QStringLiteral("cmdOk"))->click();
        });
        p->action(QStringLiteral("R_eglage"))->trigger();
        settle();
        QVERIFY(!flagDuring);
        QVERIFY(sb->ctx.previews.open());
        QVERIFY(sb->ctx.previews.containerShown());
        const double k = 96 / 25.4;
        QVERIFY(inked(p->grab().toImage(), QRect(qRound((160 - 7) * k), qRound(4.7 * k), 60, 12)));
        QCOMPARE(sb->readLines(QStringLiteral("DataBul/ParametresImp.txt")).value(1), QStringLiteral("160"));
    }

    void fontChoice()
    {
        openEditor();
        RectoPreviewWindow *p = openFromEditor();
        QVERIFY(p);
        // A size missing: the printer's is stored and written before the dialog.
        sb->settings().rectoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 0, QStringLiteral("False"),
                                                       QStringLiteral("False")};
        dlg->answerFont(std::nullopt);
        p->action(QStringLiteral("Police"))->trigger();
        QCOMPARE(sb->settings().rectoFont.size, 10);
        QCOMPARE(configKey(*sb, "PoliceFontSize"), QStringLiteral("10"));
        QVERIFY(sb->ctx.previews.open());

        // Too tall: refused with the message, the dialog again preset with it;
        // Cancel then keeps the font of before, in memory and in the file.
        const QByteArray config = sb->read(QStringLiteral("DataBul/Config.ini"));
        // Two answers are queued: 14-point bold is refused, then the repeated dialog is cancelled.
        // The three font dialogs counted are the first step's one and these two.
        dlg->answerFont(FontChoice{QStringLiteral("DejaVu Sans"), 14, true, false});
        dlg->answerFont(std::nullopt);
        p->action(QStringLiteral("Police"))->trigger();
        QCOMPARE(dlg->messageTitles().last(),
                 QStringLiteral("ERREUR : TAILLE DES POLICES SUPERIEURES AU MAXIMUM DES BOITES DE TEXTE "));
        int fonts = 0;
        for (const Shown &s : dlg->shown)
            if (s.kind == Shown::Font)
                ++fonts;
        QCOMPARE(fonts, 3);
        QCOMPARE(sb->settings().rectoFont.size, 10);
        QCOMPARE(sb->settings().rectoFont.bold, QStringLiteral("False"));
        QCOMPARE(sb->read(QStringLiteral("DataBul/Config.ini")), config);

        // Accepted: saved and drawn with.
        dlg->answerFont(FontChoice{QStringLiteral("DejaVu Sans"), 9, true, false});
        p->action(QStringLiteral("Police"))->trigger();
        QCOMPARE(configKey(*sb, "PoliceFontSize"), QStringLiteral("9"));
        QCOMPARE(configKey(*sb, "PoliceFontBold"), QStringLiteral("True"));
        QVERIFY(p->drawingFont().bold());
        QCOMPARE(p->drawingFont().pixelSize(), 12);
        QVERIFY(sb->ctx.previews.open());
    }

    void backToTheEditor()
    {
        openEditor();
        RectoPreviewWindow *p = openFromEditor();
        QVERIFY(p);
        // Quit must hide the container, clear the flag and leave no preview open.
        p->action(QStringLiteral("Quit"))->trigger();
        settle();
        QVERIFY(!sb->ctx.previews.containerShown());
        QVERIFY(!sb->ctx.previews.open());
        QVERIFY(!openedRectoPreview(sb->ctx));

        // The container's own close box does the same.
        p = openFromEditor();
        QVERIFY(p);
        sb->ctx.previews.container()->close();
        settle();
        QVERIFY(!sb->ctx.previews.open());
        QVERIFY(!openedRectoPreview(sb->ctx));
        QVERIFY(!sb->ctx.previews.containerShown());
    }
};

// Creates the application object and runs every slot, with init and cleanup around each test.
QTEST_MAIN(TestPreviewWindows)
#include "tst_previewwindows.moc"
