// The tuning mock-ups: the buttons generated from their tables, what each
// kind of button opens and hands over, the defaults, the help, and leaving
// through "Quitter" (editor and open preview redrawn, table saved and read
// back, tuning kept on disk); the verso mock-up's line length and defaults
// reaching the verso through the program's wiring: the observation box, the
// observations wrapped again, the verso preview and its print.
#include "app/startwindow.h"
#include "core/ui/previewcontainer.h"
#include "core/ui/windowkit.h"
#include "layouts/editorlayout.h"
#include "platform/helpviewer.h"
#include "preview/ui/previewwindow.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "support/fakeeditor.h"
#include "support/recordingsurface.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xsession.h"
#include "tuning/mockups.h"
#include "tuning/titles.h"
#include "tuning/tuning.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"
#include "verso/boxhwrap.h"
#include "verso/ui/frmafficheverso.h"
#include "verso/ui/frmverso.h"
#include "modaldriver.h"
#include "tablefile.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Runs the recto (verso) mock-up; `act` works on it, then it is left
// through "Quitter" unless `act` left it already.
template <class F>
void withMockup(Sandbox &sb, bool recto, F act)
{
    // The callback is registered before the mock-up opens, since the showing call returns only
    // once it is closed. "Quitter" is clicked afterwards only if the mock-up is still shown and is
    // the active modal widget, so a callback that already quit is not followed by a second click.
    onModal<TuningMockup>([&](TuningMockup *m) {
        act(m);
        if (m->isVisible() && QApplication::activeModalWidget() == m)
            m->button(QStringLiteral("cmdOk"))->click();
    });
    if (recto)
        showRectoTuningMockup(sb.ctx, nullptr);
    else
        showVersoTuningMockup(sb.ctx, nullptr);
}

// A verso editor that counts what it is asked.
class FakeVerso : public VersoEditorView {
public:
    // sizings counts versoDefaultsInstalled calls, the notification this test expects once per
    // line-length change.
    explicit FakeVerso(EditorViews &editors) : m_editors(editors) {}
    // Tells the EditorViews this editor is gone before it is destroyed.
    ~FakeVerso() override { m_editors.versoEditorGone(this); }
    int sizings = 0;
    QWidget *widget() override { return nullptr; }
    void showVerso() override {}
    void hideVerso() override {}
    void versoDefaultsInstalled() override { ++sizings; }

private:
    EditorViews &m_editors;
};

// A paragraph of observations typed without a line break: several lines
// long, cut at other blanks for each line length.
const QString kObservations = QStringLiteral(
    "Arret imprevu en gare de Creil pour panne de signalisation, redemarrage apres accord du "
    "regulateur, controle de la composition effectue en gare d'Amiens avant le depart du train "
    "suivant, retard de douze minutes a l'arrivee a Paris Nord.");

// An installed printer for the wrapping of box H: the verso font on a
// recording surface, which also records what is printed.
class WrappingPrinter {
public:
    RecordingSurface rec;

    // Puts the verso font setting in the sandbox and installs a simulated printer. Each surface it
    // hands out borrows rec, so every print is recorded there.
    explicit WrappingPrinter(Sandbox &sb) : m_font{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                                   QStringLiteral("False")}
    {
        sb.settings().versoFont = m_font;
        sb.seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false},
                                             [this] { return std::make_unique<BorrowedSurface>(rec); }};
    }
    // The observation lines of a text at an observation line length, as the
    // verso font cuts them on this printer.
    QStringList wrapped(const QString &text, double lineLength) const
    {
        // Measures with a separate surface in the same verso font and cuts through wrapBoxH at
        // observationLimit(lineLength). Expected lines are therefore computed, not written out.
        RecordingSurface s;
        s.setFont(printerFont(m_font));
        const MeasureMm measure = [&](const QString &t) { return s.textWidth(t); };
        return wrapBoxH(text, observationLimit(lineLength), measure);
    }

private:
    PrinterFontSettings m_font;
};

// Scripted dialogs that note the day's observation lines whenever a message
// shows (a real message box lets a preview draw meanwhile).
class LinesNoting : public ScriptedDialogs {
public:
    // Before answering as ScriptedDialogs does, each message records the day's observation lines
    // at that moment.
    explicit LinesNoting(const DayModel &day) : m_day(day) {}
    QList<QStringList> linesAtMessages;
    MsgResult message(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override
    {
        linesAtMessages << m_day.obsLinesH();
        return ScriptedDialogs::message(title, text, icon, buttons, defaultButton);
    }

private:
    const DayModel &m_day;
};

// Lines without their final CR, empty ones left out: as a preview or a
// print shows them.
QStringList shown(const QStringList &lines)
{
    // For example {"a\r", "\r", "b"} gives {"a", "b"}.
    QStringList r;
    for (QString l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

// Takes the verso windows down before the sandbox whose day they show goes.
struct VersoWindowsDown {
    // Declared after the Sandbox, so its destructor runs first. It unloads the container, flushes
    // deferred deletes so the preview widgets really go, marks previews closed and uninstalls the
    // verso side.
    AppContext &ctx;
    ~VersoWindowsDown()
    {
        ctx.previews.unloadContainer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ctx.previews.setOpen(false);
        uninstallVersoSide(ctx);
    }
};

QString g_helpPath;
bool recordHelp(const QString &path, int)
{
    // Stands in for the help viewer seam: records the path and reports success without opening
    // anything.
    g_helpPath = path;
    return true;
}

} // namespace

class TestTuningWindows : public QObject {
    Q_OBJECT
private slots:
    // Flushing DeferredDelete removes objects scheduled by deleteLater during the slot before the
    // next slot begins.
    void cleanup()
    {
        // The previews went with the test's sandbox.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void tablesOfTheMockups_data()
    {
        QTest::addColumn<bool>("recto");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<int>("others");
        QList<int> recto, verso;
        // This gives 70 recto and 23 verso per-box entries. Together with 92 and 93, the
        // calibration entries, they are the 95 captioned entries checked in the dialog tests.
        for (int e = 1; e <= 73; ++e)
            if (e < 53 || e > 55)
                recto << e;
        for (int e = 74; e <= 102; ++e)
            if (e != 90 && (e < 92 || e > 96))
                verso << e;
        // 8 recto and 6 verso buttons open something other than a per-box dialog.
        QTest::newRow("recto") << true << recto << 8;
        QTest::newRow("verso") << false << verso << 6;
    }
    void tablesOfTheMockups()
    {
        QFETCH(bool, recto);
        QFETCH(QList<int>, entries);
        QFETCH(int, others);
        const MockupSpec &spec = recto ? rectoMockup() : versoMockup();
        QList<int> seen;
        QSet<QString> names;
        int rest = 0;
        // Button names must be unique, and each button must fit inside the client area.
        for (const MockupButton &b : spec.buttons) {
            QVERIFY2(!names.contains(QLatin1String(b.name)), b.name);
            names.insert(QLatin1String(b.name));
            QVERIFY2(b.left >= 0 && b.top >= 0 && b.left + b.width <= spec.clientWidth
                         && b.top + b.height <= spec.clientHeight,
                     b.name);
            if (b.action == MockupAction::PerBox) {
                seen << b.entry;
                // The dialog stores back into the entry its title names.
                QCOMPARE(entryOfTitle(titleOfEntry(b.entry)), std::optional<int>(b.entry));
            } else {
                ++rest;
            }
        }
        // Sorted so it can be compared with the ascending lists built in the data.
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, entries);
        QCOMPARE(rest, others);
    }

    // A few buttons as the forms give them, written out: the table must say
    // the same (name, caption, place in twips, what it opens and the title).
    void buttonsOfTheMockupsAsTheFormsGiveThem_data()
    {
        QTest::addColumn<bool>("recto");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("entry");      // -1: not a per-box button
        QTest::addColumn<QString>("title");  // handed to the dialog
        QTest::newRow("recto name") << true << "cmdCadreNom" << "Nom" << QRect(1440, 120, 735, 495) << 1
                                    << "REGLAGE PRECIS DU CADRE NOM";
        QTest::newRow("recto metro ticket") << true << "cmdTicketMetro" << "Ticket de  métro"
                                            << QRect(8280, 2640, 855, 495) << 24
                                            << "REGLAGE PRECIS DU CADRE TICKET DE METRO";
        QTest::newRow("recto other driver") << true << "cmdAutreAgent" << "Autre agent" << QRect(6840, 4680, 615, 495)
                                            << 43 << "REGLAGE PRECIS DU AUTRE AGENT";
        QTest::newRow("recto shunting EMT") << true << "cmdEmt" << "Emt" << QRect(6240, 1920, 735, 495) << 60
                                            << "REGLAGE PRECIS DU CADRE EMT DE L'ENGIN DE MANOEUVRE";
        QTest::newRow("recto second unit to") << true << "cmdA33" << "A" << QRect(9600, 5160, 375, 495) << 73
                                              << "REGLAGE PRECIS DU CADRE A ENGIN MOTEUR UM2";
        QTest::newRow("recto train pitch") << true << "cmdPasTrain" << "Espace en hauteur des cadres C (Entre 2 trains)"
                                           << QRect(6600, 5985, 4095, 495) << -1
                                           << "REGLAGE PRECIS DE L'ESPACE EN HAUTEUR DES CADRES C";
        // Quitter has no entry and no title, so only its name, caption and place are checked.
        QTest::newRow("recto quit") << true << "cmdOk" << "Quitter" << QRect(7440, 6840, 2805, 615) << -1 << "";
        QTest::newRow("verso D text") << false << "cmdDtxtPoint" << "Texte (2) et (3)" << QRect(720, 1560, 1695, 495)
                                      << 74 << "REGLAGE PRECIS EN D DU CADRE  TXTE (2)et (3)";
        QTest::newRow("verso residence") << false << "Command1" << "UP.Résidence" << QRect(7830, 3150, 1440, 450) << 91
                                         << "REGLAGE PRECIS EN H DU CADRE UP,RESIDENCE";
        QTest::newRow("verso lost time") << false << "cmdTempsPerdu" << "Temps Perdu" << QRect(5850, 4410, 1155, 495)
                                         << 101 << "REGLAGE PRECIS EN L DU CADRE TEPMS PERDU";
        QTest::newRow("verso line length") << false << "cmdLongTexte"
                                           << "LONGUEUR DU TEXTE  OBSERVATIONS  DU MECANICIEN"
                                           << QRect(1935, 3735, 5535, 495) << -1
                                           << "LONGUEUR DU TEXTE OBSERVATION DU MECANICIEN";
    }
    void buttonsOfTheMockupsAsTheFormsGiveThem()
    {
        QFETCH(bool, recto);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        QFETCH(int, entry);
        QFETCH(QString, title);
        const MockupSpec &spec = recto ? rectoMockup() : versoMockup();
        const MockupButton *found = nullptr;
        // The loop keeps the last match; names are unique, as tablesOfTheMockups checks.
        for (const MockupButton &b : spec.buttons)
            if (QLatin1String(b.name) == name)
                found = &b;
        QVERIFY2(found, qPrintable(name));
        QCOMPARE(QString::fromUtf16(found->caption), caption);
        QCOMPARE(QRect(found->left, found->top, found->width, found->height), place);
        // A per-box button's title comes from titleOfEntry. Any other button carries the caption
        // of the dialog it opens, compared when the row gives one.
        if (entry >= 0) {
            QCOMPARE(found->action, MockupAction::PerBox);
            QCOMPARE(found->entry, entry);
            QCOMPARE(titleOfEntry(entry), title);
        } else if (!title.isEmpty()) {
            QVERIFY(found->dialogCaption);
            QCOMPARE(QString::fromUtf16(found->dialogCaption), title);
        }
    }

    void windowBuiltFromItsTable()
    {
        Sandbox sb;
        ChargeParaImp(sb.table(), sb.data());
        TuningMockup m(sb.ctx, rectoMockup());
        QCOMPARE(m.objectName(), QStringLiteral("frmReglageChaqueCadre1"));
        QCOMPARE(m.windowTitle(), QStringLiteral("REGLAGE PRECIS DE CHAQUE CADRE SUR L'IMPRIMANTE"));
        QCOMPARE(m.size(), QSize(760, 519));
        // Without a close button hint the window offers only its own buttons as a way out.
        QVERIFY(!(m.windowFlags() & Qt::WindowCloseButtonHint));
        QPushButton *ticket = m.button(QStringLiteral("cmdTicketMetro"));
        QVERIFY(ticket);
        // Twips become pixels divided by 15: 8280, 2640, 855 and 495 give 552, 176, 57 and 33.
        QCOMPARE(ticket->geometry(), QRect(552, 176, 57, 33));
        QCOMPARE(ticket->toolTip(), QStringLiteral("Ticket de  métro"));
        QCOMPARE(m.button(QStringLiteral("CmdMv"))->toolTip(), QStringLiteral("Mv "));
        // Quitter, the defaults button and calibration each get their own button colour.
        QCOMPARE(m.button(QStringLiteral("cmdOk"))->palette().color(QPalette::Button), QColor(255, 192, 128));
        QCOMPARE(m.button(QStringLiteral("cmdParaDefaut"))->palette().color(QPalette::Button), QColor(192, 255, 192));
        QCOMPARE(m.button(QStringLiteral("cmdCalibrage"))->palette().color(QPalette::Button), QColor(192, 192, 255));
        const QList<QLabel *> labels = m.findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
            return l->text() == QStringLiteral("CLIQUEZ SUR LE CADRE QUE VOUS                    VOULEZ MODIFIER");
        }));
        for (const char *letter : {"A", "B1", "B2", "B3", "B4", "C"})
            QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == QLatin1String(letter); }));
        // The frame lines are drawn.
        m.show();
        const QImage img = m.grab().toImage();
        // 600 and 3720 twips divided by 15 give pixel 40, 248.
        QCOMPARE(img.pixelColor(40, 248), QColor(Qt::black));   // (600, 3720) on the top of frame C
        QCOMPARE(img.pixelColor(5, 5), QColor(192, 192, 192));
    }

    void perBoxButtonsHandTheirEntry_data()
    {
        QTest::addColumn<bool>("recto");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("v");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("sliderX");
        QTest::addColumn<int>("sliderY");
        QTest::addColumn<QString>("textX");
        QTest::addColumn<QString>("textY");
        QTest::newRow("Coef") << true << "cmdCoef" << 67 << "60" << "140.5" << "REGLAGE PRECIS DU CADRE COEF" << 600
                              << 1405 << " 600" << " 1405";
        // 62.75 is shown with its half as " 627.5" while the slider holds 628.
        QTest::newRow("Autre agent") << true << "cmdAutreAgent" << 43 << "62.75" << "75.4"
                                     << "REGLAGE PRECIS DU AUTRE AGENT" << 628 << 754 << " 627.5" << " 754";
        QTest::newRow("Annonce") << false << "cmdAnnonce" << 99 << "171.5" << "129.7"
                                 << "REGLAGE PRECIS EN L DU CADRE ANNONCE" << 1715 << 1297 << " 1715" << " 1297";
        QTest::newRow("UP.Résidence") << false << "Command1" << 91 << "245" << "0"
                                      << "REGLAGE PRECIS EN H DU CADRE UP,RESIDENCE" << 2450 << 0 << " 2450" << " 0";
        QTest::newRow("Temps Perdu") << false << "cmdTempsPerdu" << 101 << "196" << "129.7"
                                     << "REGLAGE PRECIS EN L DU CADRE TEPMS PERDU" << 1960 << 1297 << " 1960" << " 1297";
    }
    void perBoxButtonsHandTheirEntry()
    {
        QFETCH(bool, recto);
        QFETCH(QString, button);
        QFETCH(int, entry);
        QFETCH(QString, h);
        QFETCH(QString, v);
        QFETCH(QString, title);
        QFETCH(int, sliderX);
        QFETCH(int, sliderY);
        QFETCH(QString, textX);
        QFETCH(QString, textY);
        Sandbox sb;
        ChargeParaImp(sb.table(), sb.data());
        sb.table().setH(entry, h);
        sb.table().setV(entry, v);
        withMockup(sb, recto, [&](TuningMockup *m) {
            onModal<PerBoxDialog>([&](PerBoxDialog *d) {
                QCOMPARE(d->windowTitle(), title);
                QCOMPARE(d->Marge_Gauche->value(), sliderX);
                QCOMPARE(d->Marge_Haut->value(), sliderY);
                QCOMPARE(d->txtX->text(), textX);
                QCOMPARE(d->txtY->text(), textY);
                // 333 tenths is stored as "33.3".
                d->Marge_Haut->setValue(333);
                d->cmdOk->click();
            });
            m->button(button)->click();
            // In memory only until "Quitter".
            QCOMPARE(sb.table().vText(entry), QStringLiteral("33.3"));
            QVERIFY(fileEntry(sb, entry, false) != QStringLiteral("33.3"));
        });
        // The mock-up's Quitter is what writes the file.
        QCOMPARE(fileEntry(sb, entry, false), QStringLiteral("33.3"));
    }

    void openedBeforeTheTableWasRead()
    {
        // The stored positions, not an empty table, are shown and written back.
        Sandbox sb;
        PrintPositionTable stored;
        DefautParaImp(stored);
        DefautParaImpVerso(stored);
        // The shared table stays unloaded. Opening the mock-up must read the file first, or box 28
        // could not show 95 tenths.
        stored.setH(28, QStringLiteral("9.5"));
        SauveParametresImp(stored, sb.data());
        QVERIFY(!sb.table().loaded());
        withMockup(sb, true, [&](TuningMockup *m) {
            onModal<PerBoxDialog>([&](PerBoxDialog *d) {
                QCOMPARE(d->Marge_Gauche->value(), 95);
                d->cmdAnnuler->click();
            });
            m->button(QStringLiteral("cmdNumeroDeTrain"))->click();
        });
        QCOMPARE(fileEntry(sb, 28, true), QStringLiteral("9.5"));
        // Annuler stored nothing, and Quitter wrote the table read from the file, line for line.
        QCOMPARE(sb.readLines(QStringLiteral("DataBul/ParametresImp.txt")), stored.fileLines());
    }

    void pitchButtonsHandTheStoredText()
    {
        Sandbox sb;
        ChargeParaImp(sb.table(), sb.data());
        withMockup(sb, true, [&](TuningMockup *m) {
            onModal<SingleValueDialog>([&](SingleValueDialog *d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("REGLAGE PRECIS DE L'ESPACE EN HAUTEUR DES CADRES C"));
                // The train pitch dialog shows the loaded default text as stored, "25.6".
                QCOMPARE(d->txtY->text(), QStringLiteral("25.6"));
                d->cmdOk->click();
            });
            m->button(QStringLiteral("cmdPasTrain"))->click();
            onModal<ShiftDialog>([&](ShiftDialog *d) {
                // Calibration opens the shift dialog on entry 92. The mock-up shows the wait
                // cursor while that dialog is open and the arrow after it.
                QCOMPARE(d->entry(), std::optional<int>(92));
                QCOMPARE(m->cursor().shape(), Qt::WaitCursor);
                d->cmdAnnuler->click();
            });
            m->button(QStringLiteral("cmdCalibrage"))->click();
            QCOMPARE(m->cursor().shape(), Qt::ArrowCursor);
        });
    }

    void defaultsThenQuit()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        ChargeParaImp(sb.table(), sb.data());
        // Box 28 (recto), entry 84 (verso) and the recto calibration are changed and saved, giving
        // a known file to compare against.
        sb.table().setH(28, QStringLiteral("1"));
        sb.table().setH(84, QStringLiteral("2"));
        sb.table().setH(kParamRectoCalibration, QStringLiteral("3"));
        SauveParametresImp(sb.table(), sb.data());
        const QStringList before = sb.readLines(QStringLiteral("DataBul/ParametresImp.txt"));
        withMockup(sb, true, [&](TuningMockup *m) {
            m->button(QStringLiteral("cmdParaDefaut"))->click();
            QCOMPARE(dlg.lastMessage()->title, QStringLiteral("PARAMETRES IMPRIMANTE RECTO RETABLIS"));
            QCOMPARE(dlg.lastMessage()->text, QStringLiteral("Les paramétres par défaut de l'imprimante côté récto sont rétablis"));
            QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Information);
            // The recto defaults reset box 28 to "8.1" but leave verso entry 84 and the recto
            // calibration, as the file shows after Quitter.
            QCOMPARE(sb.table().hText(28), QStringLiteral("8.1"));
            // Nothing on disk before "Quitter".
            QCOMPARE(sb.readLines(QStringLiteral("DataBul/ParametresImp.txt")), before);
        });
        QCOMPARE(fileEntry(sb, 28, true), QStringLiteral("8.1"));
        QCOMPARE(fileEntry(sb, 84, true), QStringLiteral("2"));
        QCOMPARE(fileEntry(sb, kParamRectoCalibration, true), QStringLiteral("3"));
    }

    void quitRedrawsTheEditorAndAnOpenPreviewOnly()
    {
        Sandbox sb;
        ChargeParaImp(sb.table(), sb.data());
        FakeRectoView editor(sb.ctx.editors);
        // No preview open: none is made to appear.
        withMockup(sb, true, [](TuningMockup *) {});
        // Leaving redraws the recto editor exactly once.
        QCOMPARE(editor.redraws, 1);
        QVERIFY(!openedRectoPreview(sb.ctx));
        QVERIFY(!sb.ctx.previews.containerShown());

        QWidget opener;
        sb.day().setBox(1, QStringLiteral("DUPONT"));
        RectoPreviewWindow *preview = openRectoPreview(
            sb.ctx, LayoutKind::Standard,
            rectoPreviewPlacement(standardLayout(), QSize(19200, 15360), true, 1280), &opener);
        QCoreApplication::processEvents();
        const QImage before = preview->grab().toImage();
        const int paints = preview->paintCount();
        sb.ctx.previews.setOpen(false);   // as the preview's own menu entry does
        QSignalSpy changes(&sb.table(), &PrintPositionTable::positionsChanged);
        withMockup(sb, true, [&](TuningMockup *) {
            // Box 1 moves from its default to 120.
            sb.table().setH(1, QStringLiteral("120"));   // as a dialog would
        });
        // Open previews follow the table: told once more on the way out.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(editor.redraws, 2);
        QCoreApplication::processEvents();
        // The open preview repainted, and its image differs from the one grabbed before box 1
        // moved.
        QVERIFY(preview->paintCount() > paints);
        QVERIFY(preview->grab().toImage() != before);
    }

    void quitWritesEvenWithoutChangeAndReportsAFailure()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        ChargeParaImp(sb.table(), sb.data());
        // The blanks around " 142.9 " show whether saving trims. The file is removed, so Quitter
        // must create it.
        sb.table().setH(5, QStringLiteral(" 142.9 "));
        QFile::remove(sb.path(QStringLiteral("DataBul/ParametresImp.txt")));
        // Quitter in the verso mock-up writes the whole table, recto entry 5 included.
        withMockup(sb, false, [](TuningMockup *) {});
        QCOMPARE(fileEntry(sb, 5, true), QStringLiteral("142.9"));
        // Read back: memory holds the trimmed text.
        QCOMPARE(sb.table().hText(5), QStringLiteral("142.9"));

        // All writes fail from here on. Quitter still closes the mock-up and reports "ATTENTION
        // !!".
        sb.seams.writeFailure = [](const QString &) { return true; };
        sb.table().setH(5, QStringLiteral("1"));
        bool closed = false;
        withMockup(sb, true, [&](TuningMockup *m) {
            // Clicked inside the callback, so withMockup finds the mock-up gone and clicks nothing
            // more.
            m->button(QStringLiteral("cmdOk"))->click();
            closed = !m->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("ATTENTION !!")});
        QCOMPARE(sb.table().hText(5), QStringLiteral("1"));   // the tuning is kept in memory
    }

    void helpOpensAide2()
    {
        Sandbox sb;
        ChargeParaImp(sb.table(), sb.data());
        sb.seams.helpViewer = recordHelp;
        g_helpPath.clear();
        withMockup(sb, true, [&](TuningMockup *m) {
            m->button(QStringLiteral("cmdAide"))->click();   // no help file: nothing, silently
            QCOMPARE(g_helpPath, QString());
            // Once Aide2.html exists under DataBul, the help button hands its path to the
            // helpViewer seam.
            sb.write(QStringLiteral("DataBul/Aide2.html"), "<html></html>");
            m->button(QStringLiteral("cmdAide"))->click();
            QVERIFY(g_helpPath.endsWith(QStringLiteral("Aide2.html")));
        });
    }

    void onlyQuitLeaves()
    {
        Sandbox sb;
        ChargeParaImp(sb.table(), sb.data());
        withMockup(sb, false, [&](TuningMockup *m) {
            // Neither Escape nor close() ends the mock-up; withMockup then leaves it through
            // Quitter.
            QTest::keyClick(m, Qt::Key_Escape);
            QVERIFY(m->isVisible());
            m->close();
            QVERIFY(m->isVisible());
        });
    }

    void versoLineLengthReachesTheVerso()
    {
        Sandbox sb;
        ChargeParaImp(sb.table(), sb.data());
        WrappingPrinter printer(sb);
        installVersoSide(sb.ctx);
        FakeVerso verso(sb.ctx.editors);
        sb.ctx.editors.setVersoEditorFactory([&] { return &verso; });
        // Calling versoEditor builds the FakeVerso through the factory, so it exists before the
        // length changes and can count sizings.
        sb.ctx.editors.versoEditor();   // loaded
        sb.day().setVersoText(VersoField::ObsMec, 0, kObservations);
        // The day holds the observations cut at 110, and the lines at 90 differ, so a rewrap can
        // be detected.
        sb.day().setLinesH({}, printer.wrapped(kObservations, 110));
        const QStringList at90 = printer.wrapped(kObservations, 90);
        QVERIFY(at90 != sb.day().obsLinesH());
        QSignalSpy lengths(&sb.table(), &PrintPositionTable::obsLineLengthChanged);
        withMockup(sb, false, [&](TuningMockup *m) {
            onModal<SingleValueDialog>([&](SingleValueDialog *d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("LONGUEUR DU TEXTE OBSERVATION DU MECANICIEN"));
                QCOMPARE(d->lblHauteur->text(), QStringLiteral(" NOUVELLE LONGUEUR DU TEXTE  MAXI 110 et MINI 20"));
                QCOMPARE(d->txtY->text(), QStringLiteral("110"));
                // OK at 90 emits one obsLineLengthChanged, calls versoDefaultsInstalled once and
                // rewraps the day's lines.
                d->txtY->setText(QStringLiteral("90"));
                d->cmdOk->click();
            });
            m->button(QStringLiteral("cmdLongTexte"))->click();
            QCOMPARE(sb.table().obsLineLength(), 90.0);
            QCOMPARE(verso.sizings, 1);
            QCOMPARE(lengths.size(), 1);
            // The observations are cut again, at 85 mm.
            QCOMPARE(sb.day().obsLinesH(), at90);

            // The spacing changes nothing of the observations.
            onModal<SingleValueDialog>([&](SingleValueDialog *d) {
                // The spacing dialog shows "4". "4,5" is stored as "4.5" with no length signal and
                // no rewrap.
                QCOMPARE(d->txtY->text(), QStringLiteral("4"));
                d->txtY->setText(QStringLiteral("4,5"));
                d->cmdOk->click();
            });
            m->button(QStringLiteral("cmdPasLignes"))->click();
            QCOMPARE(sb.table().vText(kParamVersoSpacing), QStringLiteral("4.5"));
            QCOMPARE(lengths.size(), 1);
            QCOMPARE(sb.day().obsLinesH(), at90);
        });
        // The line length is the horizontal value of kParamVersoSpacing, and the spacing is its
        // vertical value, so the file holds "90" here.
        QCOMPARE(fileEntry(sb, kParamVersoSpacing, true), QStringLiteral("90"));
        QCOMPARE(sb.day().obsLinesH(), at90);
    }

    void versoDefaults()
    {
        Sandbox sb;
        LinesNoting dlg(sb.day());
        ChargeParaImp(sb.table(), sb.data());
        // Line length 60, entry 99, the recto calibration and box 28 are changed and saved. The
        // verso defaults reset only the verso ones.
        sb.table().setH(kParamVersoSpacing, QStringLiteral("60"));
        sb.table().setH(99, QStringLiteral("1"));
        sb.table().setH(kParamRectoCalibration, QStringLiteral("2"));
        sb.table().setH(28, QStringLiteral("3"));
        SauveParametresImp(sb.table(), sb.data());
        WrappingPrinter printer(sb);
        installVersoSide(sb.ctx);
        sb.day().setVersoText(VersoField::ObsMec, 0, kObservations);
        sb.day().setLinesH({}, printer.wrapped(kObservations, 60));
        const QStringList at110 = printer.wrapped(kObservations, 110);
        QVERIFY(at110 != sb.day().obsLinesH());
        // What the day holds whenever an open preview is told to draw again.
        QList<QStringList> linesAtRedraws;
        // Each positionsChanged records the day's lines at that moment. The connection's context
        // is the test object, which outlives this slot, hence the disconnect before the captured
        // locals go.
        const QMetaObject::Connection redraws = connect(
            &sb.table(), &PrintPositionTable::positionsChanged, this,
            [&] { linesAtRedraws << sb.day().obsLinesH(); });
        QSignalSpy lengths(&sb.table(), &PrintPositionTable::obsLineLengthChanged);
        withMockup(sb, false, [&](TuningMockup *m) {
            m->button(QStringLiteral("cmdParaDefaut"))->click();
            QCOMPARE(dlg.lastMessage()->title, QStringLiteral("PARAMETRES IMPRIMANTE VERSO RETABLIS"));
            QCOMPARE(dlg.lastMessage()->text, QStringLiteral("Les paramétres par défaut de l'imprimante côté verso sont rétablis"));
            QCOMPARE(sb.table().obsLineLength(), 110.0);
            QCOMPARE(lengths.size(), 1);
            // Wrapped at 105 mm before anything was drawn or said.
            QCOMPARE(sb.day().obsLinesH(), at110);
            // Both the message and the redraw saw the lines at 110, each exactly once.
            QCOMPARE(dlg.linesAtMessages, QList<QStringList>{at110});
            QCOMPARE(linesAtRedraws, QList<QStringList>{at110});
            // The defaults are in memory only: the file keeps "1" until Quitter.
            QCOMPARE(fileEntry(sb, 99, true), QStringLiteral("1"));
            onModal<ShiftDialog>([&](ShiftDialog *d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("REGLAGE GENERALE DE L'ENSEMBLE DES CADRES VERSO"));
                d->cmdAnnuler->click();
            });
            m->button(QStringLiteral("cmdReglageGene"))->click();
        });
        disconnect(redraws);
        // After Quitter, entry 99 and the line length hold their verso defaults, while the recto
        // calibration and box 28 keep the saved values.
        QCOMPARE(fileEntry(sb, 99, true), QStringLiteral("171.5"));
        QCOMPARE(fileEntry(sb, kParamVersoSpacing, true), QStringLiteral("110"));
        QCOMPARE(fileEntry(sb, kParamRectoCalibration, true), QStringLiteral("2"));
        QCOMPARE(fileEntry(sb, 28, true), QStringLiteral("3"));
        QCOMPARE(sb.day().obsLinesH(), at110);
    }

    // As a driver meets it: observations typed in the verso editor, its
    // preview, the line length tuned from the preview's button; the preview
    // then draws, and its "Imprimer" prints, lines of the new length.
    void thePreviewAndItsPrintFollowTheLineLength()
    {
        Sandbox sb;
        sb.configured();
        ScriptedDialogs dlg;
        WrappingPrinter printer(sb);
        // Screen of 1280 by 1024 at 96 dpi.
        sb.ctx.screen = ScreenState{1280, 1024, 96, false};
        VersoWindowsDown down{sb.ctx};
        installVersoSide(sb.ctx);
        sb.day().setVersoText(VersoField::ObsMec, 0, kObservations);
        sb.ctx.editors.versoEditor().showVerso();
        auto *verso = static_cast<FrmVerso *>(sb.ctx.editors.versoEditor().widget());
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(verso), verso);
        // cmdVueVerso opens the preview container, and openVersoPreview returns the verso preview
        // shown in it.
        verso->cmdVueVerso();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(sb.ctx.previews.container()), sb.ctx.previews.container());
        FrmAfficheVerso *preview = openVersoPreview(sb.ctx);
        QVERIFY(preview);
        // Collects the non-empty observation texts in display-list order, as the preview draws
        // them.
        auto drawnObservations = [&] {
            QStringList r;
            for (const PreviewText &t : preview->displayList())
                if (t.field == VersoField::ObsMec && !t.text.isEmpty())
                    r << t.text;
            return r;
        };
        const QStringList at110 = shown(printer.wrapped(kObservations, 110));
        const QStringList at60 = shown(printer.wrapped(kObservations, 60));
        // More lines at 60 than at 110, so the redraw after tuning can be told apart.
        QVERIFY(at60.size() > at110.size());
        QCOMPARE(drawnObservations(), at110);

        onModal<TuningMockup>([&](TuningMockup *m) {
            onModal<SingleValueDialog>([&](SingleValueDialog *d) {
                d->txtY->setText(QStringLiteral("60"));
                d->cmdOk->click();
            });
            m->button(QStringLiteral("cmdLongTexte"))->click();
            m->button(QStringLiteral("cmdOk"))->click();
        });
        // The preview's cmdReglage opens the verso mock-up, scripted to set 60 and quit.
        preview->button(QStringLiteral("cmdReglage"))->click();
        QCOMPARE(fileEntry(sb, kParamVersoSpacing, true), QStringLiteral("60"));
        // The same preview stays open and now draws the lines cut at 60.
        QCOMPARE(openVersoPreview(sb.ctx), preview);
        QCOMPARE(drawnObservations(), at60);
        // The editor's observation box follows the length as well.
        QCOMPARE(verso->obsFieldWidthMm(), 65.0);

        // The print's message is answered OK. One begin on the recording surface is one print, and
        // its observation texts must be the lines at 60, in order.
        dlg.answerMessage(MsgResult::Ok);
        preview->button(QStringLiteral("cmdImprimer2"))->click();
        QCOMPARE(printer.rec.begins, 1);
        QStringList printed;
        for (const RecordingSurface::Text &t : printer.rec.texts)
            if (at60.contains(t.text) || at110.contains(t.text))
                printed << t.text;
        QCOMPARE(printed, at60);
    }
};

QTEST_MAIN(TestTuningWindows)
#include "tst_tuningwindows.moc"
