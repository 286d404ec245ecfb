// The start: the choice of the layout from the screen and the refusals.
#include "app/startwindow.h"
#include "core/settings.h"
#include "core/layoutchoice.h"
#include "core/ui/aboutbox.h"
#include "core/ui/identitydialog.h"
#include "editor/editorwindow.h"
#include "platform/screen.h"
#include "platform/ui/qtdialogs.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "tuning/modaldriver.h"


#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Whether the start window showed "Mode grandes polices" when it came up.
class LargeFontNotice : public QObject {
public:
    // The filter is installed on the application object, so it sees the start window that
    // startProgram creates itself. The destructor removes it so later tests are not watched.
    LargeFontNotice() { qApp->installEventFilter(this); }
    ~LargeFontNotice() override { qApp->removeEventFilter(this); }
    // This counts each show of a widget named "frmSplash". The tests expect exactly one per start.
    int startWindows = 0;
    // This holds only the state at the latest show, since each show overwrites it.
    bool shown = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The flag is set only if the child label "Label1" exists, holds exactly the large-font
        // text and is not hidden at the moment of the Show event.
        if (e->type() == QEvent::Show && o->objectName() == u"frmSplash") {
            ++startWindows;
            auto *label = o->findChild<QLabel *>(QStringLiteral("Label1"));
            shown = label && label->text() == u"Mode grandes polices" && !label->isHidden();
        }
        // Returning false passes every event on to its target: the filter only watches.
        return false;
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The name and version are set once, before any test, so every start sees the same values.
        QCoreApplication::setApplicationName(QStringLiteral("Vopal"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    }

    void layoutChoice_data()
    {
        // Each row gives the screen, the echelle flag passed in, the expected outcome ("refuse",
        // "standard", "reduced" or "large"), the width the decision stores and the echelle flag it
        // hands back.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("echelle");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("storedWidth");
        QTest::addColumn<bool>("echelleAfter");
        QTest::newRow("640x480 96") << 640 << 480 << 96 << false << "refuse" << 0 << false;
        QTest::newRow("1280x1024 144") << 1280 << 1024 << 144 << false << "refuse" << 0 << false;
        QTest::newRow("1280x1024 96") << 1280 << 1024 << 96 << false << "standard" << 1280 << false;
        // At 1024x768 with echelle set, the reduced layout opens on request and the flag stays
        // true. The flag set row below (800x600) clears it: the standard layout does not fit
        // there.
        QTest::newRow("1024x768 96 reduced scale") << 1024 << 768 << 96 << true << "reduced" << 800 << true;
        QTest::newRow("800x600 96") << 800 << 600 << 96 << false << "reduced" << 800 << false;
        QTest::newRow("800x600 96 flag set") << 800 << 600 << 96 << true << "reduced" << 800 << false;
        // At 1280x1024, 96 to 100 dpi gives the standard layout, while 120 dpi (and, further down,
        // 101) gives the large-font one.
        QTest::newRow("1280x1024 120") << 1280 << 1024 << 120 << false << "large" << 1280 << false;
        // Screens between the rows of the table get the layout that fits them.
        QTest::newRow("1024x768 100") << 1024 << 768 << 100 << false << "standard" << 1024 << false;
        QTest::newRow("1280x1024 100") << 1280 << 1024 << 100 << false << "standard" << 1280 << false;
        QTest::newRow("1280x1024 98 reduced scale") << 1280 << 1024 << 98 << true << "reduced" << 800 << true;
        QTest::newRow("900x600 96") << 900 << 600 << 96 << false << "reduced" << 800 << false;
        QTest::newRow("900x700 96 flag set") << 900 << 700 << 96 << true << "reduced" << 800 << false;
        // At 100 dpi, one pixel short of 1024 in width already drops from standard to reduced.
        QTest::newRow("1023x768 100") << 1023 << 768 << 100 << false << "reduced" << 800 << false;
        // Large fonts need 1024 pixels: below, the driver is told so.
        QTest::newRow("800x600 120") << 800 << 600 << 120 << false << "refuse" << 0 << false;
        QTest::newRow("1000x700 110") << 1000 << 700 << 110 << false << "refuse" << 0 << false;
        QTest::newRow("640x480 120") << 640 << 480 << 120 << false << "refuse" << 0 << false;
        // 799 pixels wide is refused even at 72 dpi, so the reduced layout needs 800 pixels of
        // width at any dpi.
        QTest::newRow("799x600 72") << 799 << 600 << 72 << false << "refuse" << 0 << false;
        // A screen shorter than the window its width and dpi give gets the
        // reduced layout where that window fits, or is refused (with their
        // menu bars and frames, the standard window takes 701 pixels at 96
        // dpi, the reduced one 590, the large-font one about 750 at 120 dpi).
        QTest::newRow("1280x720 96") << 1280 << 720 << 96 << false << "standard" << 1280 << false;
        QTest::newRow("1024x600 96") << 1024 << 600 << 96 << false << "reduced" << 800 << false;
        QTest::newRow("1024x600 96 flag set") << 1024 << 600 << 96 << true << "reduced" << 800 << false;
        QTest::newRow("1366x700 100") << 1366 << 700 << 100 << false << "reduced" << 800 << false;
        // 576 pixels is below the reduced window's 590, so nothing opens.
        QTest::newRow("1024x576 96") << 1024 << 576 << 96 << false << "refuse" << 0 << false;
        QTest::newRow("800x580 96") << 800 << 580 << 96 << false << "refuse" << 0 << false;
        QTest::newRow("1280x720 120") << 1280 << 720 << 120 << false << "refuse" << 0 << false;
        QTest::newRow("1280x768 120") << 1280 << 768 << 120 << false << "large" << 1280 << false;
        // The exact heights where the answer changes, and one pixel below:
        // the standard window at 96 and 100 dpi, the reduced one at 96 and
        // 100, the large-font one at 101 and 120.
        QTest::newRow("1024x701 96") << 1024 << 701 << 96 << false << "standard" << 1024 << false;
        QTest::newRow("1024x700 96") << 1024 << 700 << 96 << false << "reduced" << 800 << false;
        QTest::newRow("1024x703 100") << 1024 << 703 << 100 << false << "standard" << 1024 << false;
        QTest::newRow("1024x702 100") << 1024 << 702 << 100 << false << "reduced" << 800 << false;
        QTest::newRow("800x590 96") << 800 << 590 << 96 << false << "reduced" << 800 << false;
        QTest::newRow("800x589 96") << 800 << 589 << 96 << false << "refuse" << 0 << false;
        QTest::newRow("1024x590 96") << 1024 << 590 << 96 << false << "reduced" << 800 << false;
        QTest::newRow("1024x589 96") << 1024 << 589 << 96 << false << "refuse" << 0 << false;
        QTest::newRow("800x592 100") << 800 << 592 << 100 << false << "reduced" << 800 << false;
        QTest::newRow("800x591 100") << 800 << 591 << 100 << false << "refuse" << 0 << false;
        QTest::newRow("1024x746 101") << 1024 << 746 << 101 << false << "large" << 1024 << false;
        QTest::newRow("1024x745 101") << 1024 << 745 << 101 << false << "refuse" << 0 << false;
        QTest::newRow("1024x753 120") << 1024 << 753 << 120 << false << "large" << 1024 << false;
        QTest::newRow("1024x752 120") << 1024 << 752 << 120 << false << "refuse" << 0 << false;
        // Narrow screens in large fonts, and above 120 dpi.
        QTest::newRow("760x745 120") << 760 << 745 << 120 << false << "refuse" << 0 << false;
        QTest::newRow("760x745 110") << 760 << 745 << 110 << false << "refuse" << 0 << false;
        QTest::newRow("799x600 101") << 799 << 600 << 101 << false << "refuse" << 0 << false;
        // Above 120 dpi the screen is refused whatever its size, and the title names the font
        // setting instead of the resolution.
        QTest::newRow("640x480 144") << 640 << 480 << 144 << false << "refuse" << 0 << false;
        QTest::newRow("1024x700 130") << 1024 << 700 << 130 << false << "refuse" << 0 << false;
    }
    void layoutChoice()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dpi);
        QFETCH(bool, echelle);
        QFETCH(QString, outcome);
        QFETCH(int, storedWidth);
        QFETCH(bool, echelleAfter);
        // chooseLayout opens no window: it maps the screen, the flag and designedHeights() to a
        // StartDecision, which is why this table can be this large.
        const StartDecision d = chooseLayout(ScreenMetrics{width, height, dpi}, echelle, designedHeights());
        if (outcome == u"refuse") {
            QCOMPARE(d.action, StartDecision::Action::Refuse);
            // Every refusal is a refusal of the screen's resolution but that
            // of fonts above 120 dpi.
            QCOMPARE(d.title, dpi > 120 ? QStringLiteral("Vopal ne fonctionne pas sous cette définition de police !!")
                                        : QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!"));
            // A refusal of the resolution names the smallest screen to ask
            // for: at the same dpi, that screen opens an editor.
            const QRegularExpressionMatch minimum =
                QRegularExpression(QStringLiteral("\\(minimum (\\d+)/(\\d+)\\)")).match(d.text);
            QCOMPARE(minimum.hasMatch(), dpi <= 120);
            if (minimum.hasMatch()) {
                // The suggested minimum is fed back at the same dpi and flag and must open an
                // editor. For example, 640x480 at 96 dpi suggests 800/600, which opens the reduced
                // layout.
                const ScreenMetrics asked{minimum.captured(1).toInt(), minimum.captured(2).toInt(), dpi};
                const StartDecision followed = chooseLayout(asked, echelle, designedHeights());
                QVERIFY2(followed.action == StartDecision::Action::Open,
                         qPrintable(QStringLiteral("%1/%2 at %3 dpi is refused: %4")
                                        .arg(asked.width).arg(asked.height).arg(dpi).arg(followed.text)));
            }
            return;
        }
        QCOMPARE(d.action, StartDecision::Action::Open);
        // Any outcome other than "standard" or "reduced" is read as the large-font layout.
        const LayoutKind kind = outcome == u"standard" ? LayoutKind::Standard
                              : outcome == u"reduced" ? LayoutKind::Reduced : LayoutKind::LargeFonts;
        QCOMPARE(d.layout, kind);
        QCOMPARE(d.storedWidth, storedWidth);
        QCOMPARE(d.echelle, echelleAfter);
        // Where the standard layout does not fit, it cannot be asked for.
        QCOMPARE(d.scaleMenuOff, kind == LayoutKind::Reduced && !echelleAfter);
        LayoutKind active;
        // The stored width and dpi alone must lead back to the same layout. For example, a stored
        // width of 800 means reduced even on a 1024-pixel screen.
        QVERIFY(activeLayoutKind(d.storedWidth, d.storedDpi, &active));
        QCOMPARE(active, kind);
    }

    void refusalTexts()
    {
        // The whole text is compared literally, including the two spaces before "640", the CRLF
        // line breaks and the suggested 800/600.
        const StartDecision r = chooseLayout(ScreenMetrics{640, 480, 96}, false, designedHeights());
        QCOMPARE(r.title, QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!"));
        QCOMPARE(r.text, QStringLiteral(
            "Vous êtes en résolution écran  640/480 pixels .\r\n"
            "Vopal ne peux pas fonctionner sous cette résolution d'écran.\r\n"
            "Vous devez augmenter la résolution graphique de votre écran.\r\n"
            "\r\n"
            "Voici comment procéder :\r\n"
            "1_ Cliquez sur une partie libre du bureau avec le bouton droit de la souris.\r\n"
            "2_ Sur la fenêtre qui apparait cliquez sur Propriétés et ensuite sur l'onglet Paramétres.\r\n"
            "3_ Dans le cadre zone d'écran pousser le curseur vers plus (minimum 800/600).\r\n"
            "4_ Cliquez sur le bouton OK.\r\n"
            "\r\n"
            "Un redémarrage de l'ordinateur sera peut-être nécessaire."));
        // At 144 dpi the font refusal names no minimum screen and asks for 120 dpi at most.
        const StartDecision f = chooseLayout(ScreenMetrics{1280, 1024, 144}, false, designedHeights());
        QCOMPARE(f.title, QStringLiteral("Vopal ne fonctionne pas sous cette définition de police !!"));
        QCOMPARE(f.text, QStringLiteral(
            "Vous êtes en résolution écran 1280/1024 et en grande police superieur à 120 dpi.\r\n"
            "Vopal ne peux pas fonctionner sous cette définition de police.\r\n"
            "Vous devez réduire la taille de la police à 120 dpi (taille maxi).\r\n"
            "\r\n"
            "Voici comment proceder :\r\n"
            "1_ Cliquez sur une partie libre du bureau avec le bouton droit de la souris.\r\n"
            "2_ Sur la fenêtre qui apparait cliquez sur Propriétés et ensuite sur l'onglet Paramétres.\r\n"
            "3_ Cliquez sur Avancé et dans le cadre Taille de la police cliquez le triangle noire.\r\n"
            "4_ Selectionnez alors dans la liste déroulante Grandes polices et cliquez OK.\r\n"
            "\r\n"
            "Un redémarrage de l'ordinateur sera peut-être nécessaire."));
    }

    void refusedScreenEndsTheProgramWithItsMessage()
    {
        // ScriptedDialogs records every message the start shows instead of displaying it, so the
        // titles and icon can be checked.
        Sandbox box;
        ScriptedDialogs dlg;
        box.seams.screen = ScreenMetrics{640, 480, 96};
        EditorWindow *editor = nullptr;
        // On a refusal startProgram returns 0 and leaves the editor pointer null. Exactly one
        // critical message is shown.
        QCOMPARE(startProgram(box.ctx, &editor), 0);
        QVERIFY(!editor);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!")});
        QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Critical);
    }

    void largeFontsOnANarrowScreenAreRefusedWithAMessage()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        // A large dpi on a narrow screen is refused as a resolution, with its own text suggesting
        // 1024/768 or a return to 96 dpi.
        box.seams.screen = ScreenMetrics{800, 600, 120};
        EditorWindow *editor = nullptr;
        QCOMPARE(startProgram(box.ctx, &editor), 0);
        QVERIFY(!editor);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!")});
        QCOMPARE(dlg.lastMessage()->text, QStringLiteral(
            "Vous êtes en résolution écran 800/600 et en grande police (120 dpi).\r\n"
            "Vopal ne peux pas fonctionner en grande police sous cette résolution d'écran.\r\n"
            "Vous devez augmenter la résolution graphique de votre écran (minimum 1024/768)\r\n"
            "ou revenir à la taille de police normale (96 dpi).\r\n"
            "\r\n"
            "Un redémarrage de l'ordinateur sera peut-être nécessaire."));
        QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Critical);
    }

    void narrowScreenAtAnotherDpiIsRefusedWithItsMessage()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        box.seams.screen = ScreenMetrics{640, 480, 120};
        EditorWindow *editor = nullptr;
        QCOMPARE(startProgram(box.ctx, &editor), 0);
        QVERIFY(!editor);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!")});
        // This case gets the general resolution text of the 96 dpi refusal, but the suggested
        // screen is 1024/768 instead of 800/600.
        QVERIFY(dlg.lastMessage()->text.startsWith(QStringLiteral("Vous êtes en résolution écran  640/480 pixels .\r\n")));
        // In large fonts only the large-font layout opens: the screen to ask
        // for is its own.
        QVERIFY(dlg.lastMessage()->text.contains(
            QStringLiteral("3_ Dans le cadre zone d'écran pousser le curseur vers plus (minimum 1024/768).\r\n")));
        QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Critical);
    }

    void missingDataFolderIsCreatedAtStart()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        // Removing the data folder first shows that the start makes it again.
        QDir(box.data()).removeRecursively();
        // A screen that opens no editor: the folder is made before the screen is looked at.
        box.seams.screen = ScreenMetrics{640, 480, 96};
        // A null editor pointer is accepted and the return value is not needed here. The folder
        // must exist even though the screen is refused.
        startProgram(box.ctx, nullptr);
        QVERIFY(QFileInfo(box.data()).isDir());
    }

    void standardScreenOpensTheEditor()
    {
        Sandbox box;
        box.configured();
        ScriptedDialogs dlg;
        box.seams.screen = ScreenMetrics{1280, 1024, 96};
        EditorWindow *editor = nullptr;
        // When an editor opens, startProgram returns -1 and hands the window back through the
        // pointer. The test owns it and deletes it at the end.
        QCOMPARE(startProgram(box.ctx, &editor), -1);
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("EDITEUR DE BULLETIN DE SERVICE VO 2004"));
        // The context keeps the chosen width, which here is the screen's own 1280.
        QCOMPARE(box.ctx.screen.widthPx, 1280);
        // The editor starts on box 58, and the sandboxed day is dated today.
        QCOMPARE(EditorProbe(*editor).state().currentBox, 58);
        QCOMPARE(box.day().date(), QDate::currentDate());
        delete editor;
    }

    void variantScreensOpenTheirEditor_data()
    {
        // Each row gives the width, the dpi, the text written to the Echelle key, the expected
        // window objectName, the stored width and the state of the Echelle action (-1 if it is
        // absent, 0 if disabled, 1 if enabled).
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("flag");      // "Echelle" in Config.ini
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("storedWidth");
        QTest::addColumn<int>("scaleItem");     // -1 none, 0 off, 1 on
        QTest::newRow("800 x 600") << 800 << 96 << "0" << "frmBul800" << 800 << 0;
        QTest::newRow("800 x 600, flag set") << 800 << 96 << "1" << "frmBul800" << 800 << 0;
        // At 1024 pixels with the flag "1", the reduced window opens with the Echelle action
        // enabled. At 800 pixels the action exists but is disabled.
        QTest::newRow("1024 x 768 reduced on request") << 1024 << 96 << "1" << "frmBul800" << 800 << 1;
        // The large-font window has no Echelle action at all.
        QTest::newRow("1280 x 1024 at 120 dpi") << 1280 << 120 << "0" << "frmBulgp" << 1280 << -1;
        QTest::newRow("1280 x 1024 at 96 dpi") << 1280 << 96 << "0" << "frmbul" << 1280 << 1;
        // Between the rows of the table: the layout that fits.
        QTest::newRow("900 x 675 at 96 dpi") << 900 << 96 << "0" << "frmBul800" << 800 << 0;
        QTest::newRow("1280 x 960 at 100 dpi") << 1280 << 100 << "0" << "frmbul" << 1280 << 1;
        QTest::newRow("1024 x 768 at 98 dpi, reduced on request") << 1024 << 98 << "1" << "frmBul800" << 800 << 1;
    }
    void variantScreensOpenTheirEditor()
    {
        QFETCH(int, width);
        QFETCH(int, dpi);
        QFETCH(QString, flag);
        QFETCH(QString, window);
        QFETCH(int, storedWidth);
        QFETCH(int, scaleItem);
        Sandbox box;
        box.configured();
        QVERIFY(box.settings().configWrite(QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle"), flag));
        ScriptedDialogs dlg;
        // The height is three quarters of the width, for example 900 gives 675 and 1280 gives 960.
        box.seams.screen = ScreenMetrics{width, width * 3 / 4, dpi};
        EditorWindow *editor = nullptr;
        QCOMPARE(startProgram(box.ctx, &editor), -1);
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), window);
        // The context's recto editor must be the same object as the window startProgram returned.
        QCOMPARE(&box.ctx.editors.rectoEditor(), static_cast<RectoEditorView *>(editor));
        QCOMPARE(box.ctx.screen.widthPx, storedWidth);
        QCOMPARE(EditorProbe(*editor).state().currentBox, 58);
        QAction *scale = EditorProbe(*editor).action(QStringLiteral("Echelle"));
        QCOMPARE(scale ? int(scale->isEnabled()) : -1, scaleItem);
        // The flag in memory; the key keeps what it held.
        QCOMPARE(box.ctx.screen.echelle, window == u"frmBul800" && width >= 1024);
        QCOMPARE(box.settings().configText(QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle")), flag);
        delete editor;
    }

    // The start window tells of large fonts where the large-font editor
    // opens, not at 97 to 100 dpi, where the standard one does.
    void largeFontNoticeOnlyWithLargeFonts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1280 x 1024 at 96 dpi") << 1280 << 96 << false;
        QTest::newRow("1024 x 768 at 97 dpi") << 1024 << 97 << false;
        QTest::newRow("1280 x 960 at 100 dpi") << 1280 << 100 << false;
        QTest::newRow("1024 x 768 at 101 dpi") << 1024 << 101 << true;
        QTest::newRow("1280 x 1024 at 120 dpi") << 1280 << 120 << true;
    }
    void largeFontNoticeOnlyWithLargeFonts()
    {
        QFETCH(int, width);
        QFETCH(int, dpi);
        QFETCH(bool, shown);
        Sandbox box;
        box.configured();
        ScriptedDialogs dlg;
        box.seams.screen = ScreenMetrics{width, width * 3 / 4, dpi};
        LargeFontNotice notice;
        EditorWindow *editor = nullptr;
        QCOMPARE(startProgram(box.ctx, &editor), -1);
        QVERIFY(editor);
        // Below 101 dpi the standard window "frmbul" opens, and from 101 dpi the large-font window
        // "frmBulgp" opens.
        QCOMPARE(editor->objectName(), QString::fromLatin1(shown ? "frmBulgp" : "frmbul"));
        // The start window is shown exactly once per start, and the notice reflects that one show.
        QCOMPARE(notice.startWindows, 1);
        QCOMPARE(notice.shown, shown);
        delete editor;
    }

    // "A propos de Vopal" gives the screen's own resolution, also where the
    // run keeps 800 pixels as its width to pick the reduced editor.
    void aboutBoxGivesTheScreenResolution_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("flag");
        QTest::newRow("900 x 700") << 900 << 700 << "0";
        QTest::newRow("1024 x 768 reduced on request") << 1024 << 768 << "1";
        QTest::newRow("1280 x 1024") << 1280 << 1024 << "0";
    }
    void aboutBoxGivesTheScreenResolution()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, flag);
        Sandbox box;
        box.configured();
        QVERIFY(box.settings().configWrite(QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle"), flag));
        ScriptedDialogs dlg;
        box.seams.screen = ScreenMetrics{width, height, 96};
        EditorWindow *editor = nullptr;
        QCOMPARE(startProgram(box.ctx, &editor), -1);
        QVERIFY(editor);
        QString line;
        // The handler is registered before the menu action is triggered. It reads the version line
        // of the modal about box, then closes it with OK.
        onModal<AboutBox>([&](AboutBox *about) {
            line = about->lblVersion->text();
            about->cmdOK->click();
        });
        EditorProbe(*editor).action(QStringLiteral("A_propos"))->trigger();
        // The line ends with the screen's real size, not the stored width. For example, 1024x768
        // with the flag "1" stores 800 but still shows 1024/768.
        QVERIFY2(line.endsWith(QStringLiteral("       Résolution écran %1/%2  pixels").arg(width).arg(height)),
                 qPrintable(line));
        delete editor;
    }

    // The messages and forms of the start (the printer warning, the identity
    // form of a first start) open over no start window: it hides before each
    // one shows.
    void startMessagesOpenOverNoStartWindow()
    {
        // The sandbox is not configured, so the start also asks for the identity form.
        Sandbox box;   // a first start on a machine without a printer
        ScriptedDialogs scripted;
        // Real Qt dialogs are used so the start window is an actual top-level widget. The scope
        // guard puts the scripted dialogs back when the test leaves, even after a failed check.
        installQtDialogs();
        const auto back = qScopeGuard([&] { setDialogs(&scripted); });
        box.seams.screen = ScreenMetrics{1280, 1024, 96};
        LargeFontNotice notice;
        // At the moment a dialog appears, this looks for any visible StartWindow among the
        // top-level widgets.
        const auto startWindowShown = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<StartWindow *>(w) && w->isVisible())
                    return true;
            return false;
        };
        const auto over = [&] { return startWindowShown() ? QStringLiteral(" over the start window") : QString(); };
        QStringList seen;
        onModal<QMessageBox>([&](QMessageBox *warning) {
            seen << warning->windowTitle() + over();
            // The identity handler is registered only inside the warning's handler, so the form is
            // expected after the warning. Each entry records whether the start window was visible
            // at that moment.
            onModal<IdentityDialog>([&](IdentityDialog *form) {
                seen << QStringLiteral("identity") + over();
                forceClose(form);
            });
            warning->button(QMessageBox::Ok)->click();
        });
        EditorWindow *editor = nullptr;
        QCOMPARE(startProgram(box.ctx, &editor), -1);
        QCOMPARE(notice.startWindows, 1);
        // Two entries are expected, the "Attention" warning and then the identity form, neither
        // with the " over the start window" suffix.
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen[0].startsWith(QStringLiteral("Attention")) && !seen[0].endsWith(u"start window"),
                 qPrintable(seen[0]));
        QCOMPARE(seen[1], QStringLiteral("identity"));
        delete editor;
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
