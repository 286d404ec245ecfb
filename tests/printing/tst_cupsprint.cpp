// Printing through a real print system: a cupsd of the test's own with
// cups-pdf queues. The start-up finds the default queue; the Imprimer command
// prints the recto of a fixture day on it, and the PDF that cups-pdf writes
// is read back: every value stands at its table position, counted from the
// top-left corner of the printable area of the queue printed on. A queue
// that refuses jobs, and a chosen printer taken away, are told to the driver
// whichever way he prints; the set-up dialog offers what printing uses.
#include "core/dayfile.h"
#include "core/ui/previewcontainer.h"
#include "editor/demarrage.h"
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "platform/printsystem.h"
#include "platform/ui/printersetupdialog.h"
#include "platform/ui/qtdialogs.h"
#include "preview/ui/previewwindow.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/printersurface.h"
#include "support/editorprobe.h"
#include "support/frenchsystem.h"
#include "support/localcups.h"
#include "support/pdfwords.h"
#include "support/sandbox.h"
#include "support/testseams.h"
#include "support/scripteddialogs.h"
#include "verso/ui/frmafficheverso.h"
#include "verso/ui/frmverso.h"
#include "verso/ui/versoprint.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSpinBox>
#include <QWaitCondition>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QtTest>
#include <arpa/inet.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vopal;
using namespace vopal::test;

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

// The queues, each from a copy of the cups-pdf description. The printable
// area of A4 is "left bottom right top" in points from the bottom-left corner
// of the portrait sheet (empty: cups-pdf's own, the whole sheet).
struct Queue {
    const char *row;
    const char *name;
    const char *area;
    bool fixedSizesOnly;
};
const Queue kQueues[] = {
    {"whole sheet printable", "VopalPDF", "", false},
    {"four different margins", "VopalMargins", "10 40 575 812", false},
    {"wide bottom margin, three alike", "VopalBottomMargin", "10 40 585 832", false},
    {"four different margins, no custom page sizes", "VopalFixedSizes", "10 40 575 812", true},
};

// The paper trays of a printer's description, as the print system reads them.
const QString kTrays = QStringLiteral("VopalTrays");
const QByteArray kTraysPpd = "*OpenUI *InputSlot/Alimentation: PickOne\n"
                             "*OrderDependency: 20 AnySetup *InputSlot\n"
                             "*DefaultInputSlot: Tray1\n"
                             "*InputSlot Tray1/Bac 1: \"\"\n"
                             "*InputSlot Tray2/Bac 2: \"\"\n"
                             "*InputSlot Manual/Manuel: \"\"\n"
                             "*CloseUI: *InputSlot\n";

// The landscape page comes out turned a quarter counter-clockwise onto the
// portrait sheet: the start of a line of text is the bottom end of its box.
struct Landed {
    double x, y;
};
Landed onLandscapePage(const PdfWord &w, const QSizeF &sheet)
{
    return Landed{sheet.height() - w.yMax, w.xMin};
}

struct Expected {
    const char *what;
    QString text;
    double x, y;   // table position, mm
};

// A handful of values of the fixture day "small_day.txt" (identity from the
// settings), at the positions of the form as delivered, spread over the page.
QList<Expected> expectedValues()
{
    constexpr double pitch = 4.3, linePitch = 25.6;
    return {
        {"name", QStringLiteral("DUPONT"), 60, 6.5},
        {"date, first square", QStringLiteral("1"), 186.1 + pitch, 9.7},
        {"date, last square", QStringLiteral("4"), 186.1 + 6 * pitch, 9.7},
        {"roster, first square", QStringLiteral("1"), 219.6 + pitch, 9.7},
        {"place of start, first square", QStringLiteral("P"), 15.2 + pitch, 29.5},
        {"metro ticket", QStringLiteral("A"), 260.4, 38.1},
        {"mark before the train number, line 1", QStringLiteral("x"), 4.8, 63},
        {"train number, line 1, first square", QStringLiteral("1"), 8.1 + pitch, 63},
        {"train number, line 1, last square", QStringLiteral("5"), 8.1 + 5 * pitch, 63},
        {"traction unit letter, line 1", QStringLiteral("B"), 194.6, 63},
        {"train number, line 2, first square", QStringLiteral("5"), 8.1 + pitch, 63 + linePitch},
    };
}

// Along the line the print system keeps the position exactly; across it the
// box of a word in the PDF is the font's, not the text's own.
constexpr double kAlongTolerance = 0.15;
constexpr double kAcrossTolerance = 2.0;

// A sandbox whose printers are those of the test's own print system.
struct CupsSandbox : Sandbox {
    CupsSandbox() { seams.ownPrintSystem = true; }
};

void writeSettings(const Sandbox &box)
{
    box.writeLines(QStringLiteral("DataBul/Config.ini"),
                   {QStringLiteral("[Cartouche]"), QStringLiteral("condition=1"), QStringLiteral("Nom=DUPONT"),
                    QStringLiteral("Prenom=JEAN"), QStringLiteral("[PoliceImprimante]"),
                    QStringLiteral("PoliceFontName=DejaVu Sans"), QStringLiteral("PoliceFontSize=8"),
                    QStringLiteral("PoliceFontBold=False"), QStringLiteral("PoliceFontItalic=False"),
                    QStringLiteral("[PoliceImprimanteVerso]"), QStringLiteral("PoliceFontNameVerso=DejaVu Sans"),
                    QStringLiteral("PoliceFontSizeVerso=8"), QStringLiteral("PoliceFontBoldVerso=False"),
                    QStringLiteral("PoliceFontItalicVerso=False")});
}

// Reads the PDF that cups-pdf wrote: a portrait A4 sheet with the landscape
// page turned onto it, every expected value at its table position counted
// from the corner (left, top) of the printable area, mm.
void checkPositions(const QString &pdf, double left, double top, const QList<Expected> &values = expectedValues())
{
    const PdfText read = readPdfWords(pdf);
    QVERIFY2(read.ok, qPrintable(read.error));
    // A portrait A4 sheet, the landscape page turned onto it.
    QVERIFY(qAbs(read.pageSize.width() - 595 * kMmPerPoint) < 0.5);
    QVERIFY(qAbs(read.pageSize.height() - 842 * kMmPerPoint) < 0.5);
    QString faults;
    for (const Expected &e : values) {
        const double x = e.x + left, y = e.y + top;
        bool found = false;
        double nearest = -1;
        Landed closest{0, 0};
        for (const PdfWord &w : read.words) {
            if (w.text != e.text)
                continue;
            const Landed at = onLandscapePage(w, read.pageSize);
            found = found || (qAbs(at.x - x) <= kAlongTolerance && qAbs(at.y - y) <= kAcrossTolerance);
            const double d = std::hypot(at.x - x, at.y - y);
            if (nearest < 0 || d < nearest) {
                nearest = d;
                closest = at;
            }
        }
        if (!found)
            faults += QStringLiteral("\n%1 \"%2\" not at (%3, %4); the nearest is at %5")
                          .arg(QLatin1String(e.what), e.text)
                          .arg(x, 0, 'f', 2)
                          .arg(y, 0, 'f', 2)
                          .arg(nearest < 0 ? QStringLiteral("none")
                                           : QStringLiteral("(%1, %2)").arg(closest.x, 0, 'f', 2).arg(closest.y, 0, 'f', 2));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

const QString kRefusing = QStringLiteral("VopalRefusing");

// The four ways a bulletin is printed: the recto from the editor and from
// its preview, the verso from the verso editor and from its preview.
enum class PrintWay { Editor, RectoPreview, VersoEditor, VersoPreview };

void printThrough(PrintWay way, Sandbox &box, EditorWindow &editor)
{
    switch (way) {
    case PrintWay::Editor:
        EditorProbe(editor).cmdPrint();
        return;
    case PrintWay::RectoPreview: {
        EditorProbe(editor).action(QStringLiteral("AffEcran"))->trigger();
        RectoPreviewWindow *p = openedRectoPreview(box.ctx);
        QVERIFY(p);
        p->Imprimez();
        return;
    }
    case PrintWay::VersoEditor:
    case PrintWay::VersoPreview: {
        installVersoEditor(box.ctx);
        box.ctx.editors.versoEditor().showVerso();
        auto *verso = static_cast<FrmVerso *>(box.ctx.editors.versoEditor().widget());
        QVERIFY(verso);
        if (way == PrintWay::VersoEditor) {
            verso->cmdImprimer();
            return;
        }
        verso->cmdVueVerso();
        FrmAfficheVerso *p = openVersoPreview(box.ctx);
        QVERIFY(p);
        p->menuAction(QStringLiteral("Imprimez"))->trigger();
        return;
    }
    }
}

void addPrintWays()
{
    QTest::addColumn<PrintWay>("way");
    QTest::newRow("editor") << PrintWay::Editor;
    QTest::newRow("recto preview") << PrintWay::RectoPreview;
    QTest::newRow("verso editor") << PrintWay::VersoEditor;
    QTest::newRow("verso preview") << PrintWay::VersoPreview;
}

// A day to print, on a sandbox with the fonts and the editor started.
void prepareDay(Sandbox &box, EditorWindow &editor)
{
    EditorProbe(editor).start();
    box.settings().loadFont(FontSide::Verso);
    const QString day = box.path(QStringLiteral("12.txt"));
    QVERIFY(QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/dayfile/small_day.txt"), day));
    QVERIFY(OuvreFichier(box.day(), box.settings(), day, box.files().loadError));
    box.day().setVersoText(VersoField::ObsMec, 0, QStringLiteral("RAS"));
}

} // namespace

// Where the print system's silence is met, and the server it is asked on.
enum class Asked { StartUp, Print, SetUp };
// The driver's tasks that ask the print system for its printers.
enum class Task {
    StartUp, PrintFromEditor, PrintFromRectoPreview, PrintFromVersoEditor, OpenVersoPreview,
    PrintFromVersoPreview, PrinterSetUp, RectoFont, RectoPreviewFont, VersoFont, ObsLineLength
};
enum class Server {
    Stopped,       // the test's own, stopped: its socket is gone
    SocketLeft,    // a socket file that no server listens on
    HostRefuses,   // "host:port" where nothing takes connections
    HostSilent     // "host:port" that never answers (its queue of connections full)
};

Q_DECLARE_METATYPE(PrintWay)
Q_DECLARE_METATYPE(Asked)
Q_DECLARE_METATYPE(Task)
Q_DECLARE_METATYPE(Server)

namespace {

// The warnings a driver reads where no printer is found, word for word, each
// ending with what he cannot do without one.
const QString kSilentTitle = QStringLiteral("Attention le système d'impression ne répond pas !!");
const QString kMissingTitle = QStringLiteral("Attention aucun système d'impression n'est installé !!");

QString silentText(const QString &reason, const QString &last)
{
    return QStringLiteral("\r\nLe système d'impression ne répond pas : la liste des imprimantes ne peut pas être "
                          "lue.\r\nRaison : ")
         + reason + QStringLiteral("\r\n\r\nVérifiez que le service d'impression est démarré.\r\n") + last;
}

QString missingText(const QString &last)
{
    return QStringLiteral("\r\nAucun système d'impression n'est installé sur cet ordinateur : il n'y a donc aucune "
                          "imprimante.\r\n\r\nPour imprimer, installez le système d'impression CUPS, puis ajoutez une "
                          "imprimante dans les paramètres d'impression du système.\r\n")
         + last;
}

const QString kStartLast = QStringLiteral("Sinon vous ne pourrez pas imprimer vos bulletins.");
const QString kPrintLast = QStringLiteral("Vopal ne peut donc pas imprimer vos bulletins.");
const QString kChoiceLast = QStringLiteral("Il n'y a donc aucune imprimante à choisir.");
const QString kWrapLast = QStringLiteral("Vous ne pourrez pas voir les inscriptions sur le bulletin côté verso.");

// Meets the missing printer where the row says, through the editor: at the
// start, printing one way or another (" IMPRIMER ?" answered), or opening the
// printer set-up. What each place says last, in the order met.
QStringList lastLinesMet(Asked asked, PrintWay way)
{
    switch (asked) {
    case Asked::StartUp:
        return {kStartLast};
    case Asked::SetUp:
        return {kChoiceLast};
    case Asked::Print:
        // The verso preview wraps box H to the printer before it opens.
        return way == PrintWay::VersoPreview ? QStringList{kWrapLast, kPrintLast} : QStringList{kPrintLast};
    }
    return {};
}

void meetNoPrinter(Asked asked, PrintWay way, CupsSandbox &box, EditorWindow &editor, ScriptedDialogs &dlg)
{
    if (asked == Asked::StartUp) {
        EditorProbe(editor).start();
        return;
    }
    prepareDay(box, editor);
    dlg.clear();
    if (asked == Asked::SetUp) {
        EditorProbe(editor).cmdPrinterSetup();
        return;
    }
    dlg.answerMessage(MsgResult::Ok);   // " IMPRIMER ?"
    printThrough(way, box, editor);
}

// The warnings shown, " IMPRIMER ?" left out: title and text.
QList<QPair<QString, QString>> warningsShown(const ScriptedDialogs &dlg)
{
    QList<QPair<QString, QString>> warnings;
    for (const Shown &m : dlg.shown) {
        if (m.kind != Shown::Message || m.title == applicationTitle())
            continue;
        if (m.icon != MsgIcon::Exclamation)
            warnings.append({QStringLiteral("not a warning: ") + m.title, m.text});
        else
            warnings.append({m.title, m.text});
    }
    return warnings;
}

// How the name of a print server named by host name is looked up: found
// (on this machine's loopback), or never answering.
enum class Lookup { Found, NeverAnswers };

} // namespace

Q_DECLARE_METATYPE(Lookup)
Q_DECLARE_METATYPE(vopal::PrintAnswer)

class TestCupsPrint : public QObject {
    Q_OBJECT

    LocalCups m_cups;

private slots:
    void initTestCase()
    {
        if (!m_cups.start())
            QSKIP(qPrintable(QStringLiteral("the test's print system cannot be started: ") + m_cups.whyNot()));
        for (const Queue &q : kQueues)
            QVERIFY2(m_cups.addQueue(QString::fromLatin1(q.name), QString::fromLatin1(q.area), q.fixedSizesOnly),
                     qPrintable(m_cups.whyNot()));
        // A queue whose description offers paper trays.
        QVERIFY2(m_cups.addQueue(kTrays, QString(), false, kTraysPpd), qPrintable(m_cups.whyNot()));
        // A queue that refuses every job (cupsreject).
        QVERIFY2(m_cups.addQueue(kRefusing) && m_cups.setAccepting(kRefusing, false), qPrintable(m_cups.whyNot()));
    }
    void cleanupTestCase() { m_cups.stop(); }

    // The print server of the test keeps its list of queues for the
    // programs that read a printcap file in its own folder: run as root, it
    // would otherwise write the test's queues into the machine's own.
    void printcapStaysInTheTestsFolder()
    {
        const QString printcap = m_cups.printcap();
        QVERIFY2(printcap.startsWith(QFileInfo(m_cups.socket()).path() + u'/'), qPrintable(printcap));
        QString listed;
        const bool written = QTest::qWaitFor([&] {
            QFile f(printcap);
            listed = f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
            return listed.contains(QString::fromLatin1(kQueues[0].name)) && listed.contains(kRefusing);
        }, 60000);
        QVERIFY2(written, qPrintable(printcap + QStringLiteral(": ") + listed + m_cups.logTail()));
    }
    void cleanup()
    {
        // The previews went with the test's sandbox.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void rectoOnTheDefaultPrinter_data()
    {
        QTest::addColumn<QString>("queue");
        // Where the printable area of the landscape page starts on the paper,
        // mm: its left edge is the sheet's bottom edge, its top edge the
        // sheet's left edge.
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        for (const Queue &q : kQueues) {
            const QStringList area = QString::fromLatin1(q.area).split(u' ', Qt::SkipEmptyParts);
            const double left = area.isEmpty() ? 0 : area[1].toDouble() * kMmPerPoint;
            const double top = area.isEmpty() ? 0 : area[0].toDouble() * kMmPerPoint;
            QTest::newRow(q.row) << QString::fromLatin1(q.name) << left << top;
        }
    }
    void rectoOnTheDefaultPrinter()
    {
        QFETCH(QString, queue);
        QFETCH(double, left);
        QFETCH(double, top);
        QVERIFY2(m_cups.setDefault(queue), qPrintable(m_cups.whyNot()));

        CupsSandbox box;
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        // The start-up finds the default printer: no warning.
        EditorProbe(editor).start();
        QCOMPARE(dlg.messageTitles(), QStringList());
        QVERIFY(printerInstalled(box.ctx.printerQuestions));
        QCOMPARE(QPrinterInfo::defaultPrinterName(), queue);

        const QString day = box.path(QStringLiteral("12.txt"));
        QVERIFY(QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/dayfile/small_day.txt"), day));
        QVERIFY(OuvreFichier(box.day(), box.settings(), day, box.files().loadError));

        const QStringList before = m_cups.outputs();
        dlg.answerMessage(MsgResult::Ok);
        EditorProbe(editor).cmdPrint();
        QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});   // " IMPRIMER ?" only
        const QString pdf = m_cups.waitForNewOutput(before, 90000);
        QVERIFY2(!pdf.isEmpty(), qPrintable(m_cups.whyNot()));

        checkPositions(pdf, left, top);
    }

    // "Configuration de l'impression": the printer chosen in the real printer
    // dialog is the one the bulletin goes to, for the rest of the run; the
    // default printer stays the system's.
    void printerChosenInTheSetUpIsUsed()
    {
        QVERIFY2(m_cups.setDefault(QStringLiteral("VopalPDF")), qPrintable(m_cups.whyNot()));
        const QString chosen = QStringLiteral("VopalMargins");
        CupsSandbox box;
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        EditorProbe(editor).start();
        const QString day = box.path(QStringLiteral("12.txt"));
        QVERIFY(QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/dayfile/small_day.txt"), day));
        QVERIFY(OuvreFichier(box.day(), box.settings(), day, box.files().loadError));

        // The real dialog: the driver picks the second queue and says OK.
        installQtDialogs();
        QString shownAtFirst, otherDialog;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            driver.stop();
            auto *d = qobject_cast<PrinterSetupDialog *>(modal);
            if (!d) {
                otherDialog = QString::fromLatin1(modal->metaObject()->className());
                if (auto *other = qobject_cast<QDialog *>(modal))
                    other->reject();
                return;
            }
            auto *printers = d->findChild<QComboBox *>(QStringLiteral("cboImprimante"));
            shownAtFirst = printers->currentText();
            printers->setCurrentIndex(printers->findText(chosen));
            d->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        });
        driver.start(20);
        EditorProbe(editor).cmdPrinterSetup();
        driver.stop();
        setDialogs(&dlg);
        QCOMPARE(otherDialog, QString());
        QCOMPARE(shownAtFirst, QStringLiteral("VopalPDF"));
        QVERIFY(box.settings().printerChoice);
        QCOMPARE(box.settings().printerChoice->printerName, chosen);
        QCOMPARE(QPrinterInfo::defaultPrinterName(), QStringLiteral("VopalPDF"));

        // Shown again, the dialog starts from that choice; cancelled, it stays.
        dlg.answerPrinterSetup(std::nullopt);
        EditorProbe(editor).cmdPrinterSetup();
        QCOMPARE(dlg.printerSetupShown, box.settings().printerChoice);
        QCOMPARE(box.settings().printerChoice->printerName, chosen);

        const QStringList before = m_cups.outputs();
        dlg.answerMessage(MsgResult::Ok);
        EditorProbe(editor).cmdPrint();
        QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});   // " IMPRIMER ?" only
        const QString pdf = m_cups.waitForNewOutput(before, 90000);
        QVERIFY2(!pdf.isEmpty(), qPrintable(m_cups.whyNot()));
        QCOMPARE(m_cups.lastCompletedQueue(), chosen);
        // On the paper of that printer: its printable area, its own margins.
        checkPositions(pdf, 40 * kMmPerPoint, 10 * kMmPerPoint);
    }

    // "Alimentation papier" offers the trays the print system lists for the
    // printer chosen; the page goes to the printer with the tray chosen.
    void trayChosenInTheSetUpReachesTheJob()
    {
        QVERIFY2(m_cups.setDefault(QStringLiteral("VopalPDF")), qPrintable(m_cups.whyNot()));
        QCOMPARE(inputSlots(kTrays), (QList<InputSlot>{{QStringLiteral("Tray1"), QStringLiteral("Bac 1")},
                                                      {QStringLiteral("Tray2"), QStringLiteral("Bac 2")},
                                                      {QStringLiteral("Manual"), QStringLiteral("Manuel")}}));
        CupsSandbox box;
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        prepareDay(box, editor);

        // The real dialog: the driver picks the printer with trays, then its
        // manual feed, and says OK.
        installQtDialogs();
        QStringList offered;
        bool sourceEnabled = false, sourceEnabledWithoutTrays = true;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            auto *d = qobject_cast<PrinterSetupDialog *>(QApplication::activeModalWidget());
            if (!d) {
                if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    other->reject();
                return;
            }
            driver.stop();
            auto *printers = d->findChild<QComboBox *>(QStringLiteral("cboImprimante"));
            auto *source = d->findChild<QComboBox *>(QStringLiteral("cboAlimentation"));
            sourceEnabledWithoutTrays = source->isEnabled();
            printers->setCurrentIndex(printers->findText(kTrays));
            sourceEnabled = source->isEnabled();
            for (int i = 0; i < source->count(); ++i)
                offered << source->itemText(i);
            source->setCurrentIndex(source->findText(QStringLiteral("Manuel")));
            d->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        });
        driver.start(20);
        EditorProbe(editor).cmdPrinterSetup();
        driver.stop();
        setDialogs(&dlg);
        QVERIFY(!sourceEnabledWithoutTrays);   // cups-pdf's own description lists none
        QVERIFY(sourceEnabled);
        QCOMPARE(offered, (QStringList{"Selon l'imprimante", "Bac 1", "Bac 2", "Manuel"}));
        QVERIFY(box.settings().printerChoice);
        QCOMPARE(box.settings().printerChoice->printerName, kTrays);
        QCOMPARE(box.settings().printerChoice->inputSlot, QStringLiteral("Manual"));

        // Shown again, the dialog starts on that tray.
        PrinterSetupDialog again(box.settings().printerChoice, box.ctx.printerQuestions.printerList());
        QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("cboAlimentation"))->currentText(),
                 QStringLiteral("Manuel"));
        QCOMPARE(again.choice(), *box.settings().printerChoice);

        const QStringList before = m_cups.outputs();
        dlg.answerMessage(MsgResult::Ok);   // " IMPRIMER ?"
        EditorProbe(editor).cmdPrint();
        QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});
        const QString pdf = m_cups.waitForNewOutput(before, 90000);
        QVERIFY2(!pdf.isEmpty(), qPrintable(m_cups.whyNot()));
        QCOMPARE(m_cups.lastCompletedQueue(), kTrays);
        QCOMPARE(m_cups.lastJobOption(kTrays, QStringLiteral("InputSlot")), QStringLiteral("Manual"));
    }

    // The paper source and colour mode chosen go to the printer; the page
    // stays the program's: A4, landscape, no margins.
    void choiceSettingsReachThePrinter()
    {
        CupsSandbox box;
        const PrinterChoice choice{QStringLiteral("VopalMargins"), int(QPrinter::Manual), int(QPrinter::GrayScale), {}};
        PrinterSurface s(box.ctx.printerQuestions, choice);
        QCOMPARE(s.printer().printerName(), choice.printerName);
        QCOMPARE(int(s.printer().paperSource()), choice.paperSource);
        QCOMPARE(int(s.printer().colorMode()), choice.colorMode);
        QCOMPARE(s.printer().pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(s.printer().pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(s.printer().pageLayout().margins(QPageLayout::Millimeter), QMarginsF());
        // A printer that is gone since: the default one.
        PrinterSurface gone(box.ctx.printerQuestions, PrinterChoice{QStringLiteral("NoSuchQueue"), -1, -1, {}});
        QCOMPARE(gone.printer().printerName(), QPrinterInfo::defaultPrinterName());
    }

    // The verso of a day, wrapped on the default printer's metrics and
    // printed on it by the verso editor's print command.
    void versoOnTheDefaultPrinter_data() { rectoOnTheDefaultPrinter_data(); }
    void versoOnTheDefaultPrinter()
    {
        QFETCH(QString, queue);
        QFETCH(double, left);
        QFETCH(double, top);
        QVERIFY2(m_cups.setDefault(queue), qPrintable(m_cups.whyNot()));

        CupsSandbox box;
        writeSettings(box);
        box.settings().loadFont(FontSide::Verso);
        ScriptedDialogs dlg;
        ensureParamsLoaded(box.table(), box.data());
        box.table().setObsLineLength(box.table().h(90));
        DayModel &day = box.day();
        day.setVersoText(VersoField::D, 0, QStringLiteral("123456"));
        day.setVersoText(VersoField::E, 15, QStringLiteral("Composition"));
        day.setVersoText(VersoField::NumTrainH, 0, QStringLiteral("847512\r\n6543"));
        day.setVersoText(VersoField::ObsMec, 0, QStringLiteral("RAS"));
        day.setVersoText(VersoField::I, 4, QStringLiteral("MARTIN"));
        day.setVersoText(VersoField::L, 29, QStringLiteral("Correspondance"));

        const QStringList before = m_cups.outputs();
        dlg.answerMessage(MsgResult::Ok);
        QCOMPARE(versoPrintCommand(box.ctx.printerQuestions, day, box.settings(), box.table()),
                 VersoPrintOutcome::Printed);
        QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});   // " IMPRIMER ?" only
        QCOMPARE(day.trainLinesH(), (QStringList{"847512\r", "6543\r"}));
        const QString pdf = m_cups.waitForNewOutput(before, 90000);
        QVERIFY2(!pdf.isEmpty(), qPrintable(m_cups.whyNot()));
        // The verso defaults, the page unshifted.
        checkPositions(pdf, left, top,
                       {
                           {"box D, first train number", QStringLiteral("123456"), 65.1, 20.5},
                           {"box E, last observation", QStringLiteral("Composition"), 24.5, 144.6},
                           {"box H, train number line 1", QStringLiteral("847512"), 151.6, 12.2},
                           {"box H, train number line 2", QStringLiteral("6543"), 151.6, 12.2 + 3.72},
                           {"box H, observation line 1", QStringLiteral("RAS"), 179.0, 12.2},
                           {"box I, second row", QStringLiteral("MARTIN"), 156.0, 193.2},
                           {"box L, last cause of delay", QStringLiteral("Correspondance"), 231.0, 169.7},
                       });
    }

    // A queue that refuses jobs: the page handed to it is dropped by the
    // print system, and the driver is told the bulletin was not printed,
    // whichever way he printed it.
    void refusedJobIsReported_data() { addPrintWays(); }
    void refusedJobIsReported()
    {
        QFETCH(PrintWay, way);
        QVERIFY2(m_cups.setDefault(kRefusing), qPrintable(m_cups.whyNot()));
        CupsSandbox box;
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        prepareDay(box, editor);
        QCOMPARE(dlg.messageTitles(), QStringList());
        QVERIFY2(printSystemCanBeAsked(), "the program was built without the CUPS headers (libcups2-dev): it cannot "
                                          "ask the print system whether it took a page");
        QCOMPARE(queueAcceptsJobs(kRefusing), PrintAnswer::No);

        dlg.answerMessage(MsgResult::Ok);   // " IMPRIMER ?"
        printThrough(way, box, editor);
        QCOMPARE(dlg.messageTitles(), (QStringList{applicationTitle(), QStringLiteral("ECHEC DE L'IMPRESSION !!")}));
        const Shown *m = dlg.lastMessage();
        QVERIFY(m->text.startsWith(QStringLiteral("LE BULLETIN N'A PAS ETE IMPRIME !!")));
        QVERIFY2(m->text.contains(QStringLiteral("L'imprimante « VopalRefusing » refuse les travaux d'impression.")),
                 qPrintable(m->text));
        QCOMPARE(m->icon, MsgIcon::Exclamation);
        QCOMPARE(m_cups.jobCount(kRefusing), 0);
    }

    // The printer chosen in the set-up is gone: the driver is told before
    // anything is printed, and asked about the default printer by its name.
    // No prints nothing; Yes prints on the default printer.
    void goneChosenPrinterIsSaid_data()
    {
        QTest::addColumn<PrintWay>("way");
        QTest::addColumn<bool>("yes");
        QTest::newRow("editor, No") << PrintWay::Editor << false;
        QTest::newRow("editor, Yes") << PrintWay::Editor << true;
        QTest::newRow("recto preview, No") << PrintWay::RectoPreview << false;
        QTest::newRow("verso editor, No") << PrintWay::VersoEditor << false;
        QTest::newRow("verso editor, Yes") << PrintWay::VersoEditor << true;
        QTest::newRow("verso preview, No") << PrintWay::VersoPreview << false;
    }
    void goneChosenPrinterIsSaid()
    {
        QFETCH(PrintWay, way);
        QFETCH(bool, yes);
        const QString gone = QStringLiteral("VopalGone");
        QVERIFY2(m_cups.setDefault(QStringLiteral("VopalPDF")), qPrintable(m_cups.whyNot()));
        QVERIFY2(m_cups.addQueue(gone), qPrintable(m_cups.whyNot()));
        CupsSandbox box;
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        prepareDay(box, editor);
        box.settings().printerChoice = PrinterChoice{gone, -1, -1, {}};
        QVERIFY2(m_cups.removeQueue(gone), qPrintable(m_cups.whyNot()));

        const int jobsBefore = m_cups.jobCount(QStringLiteral("VopalPDF"));
        const QStringList before = m_cups.outputs();
        dlg.answerMessage(MsgResult::Ok);   // " IMPRIMER ?"
        dlg.answerMessage(yes ? MsgResult::Yes : MsgResult::No);
        printThrough(way, box, editor);
        QCOMPARE(dlg.messageTitles(), (QStringList{applicationTitle(), QStringLiteral("ATTENTION !!")}));
        const Shown &q = dlg.shown[1];
        QCOMPARE(q.text, QStringLiteral("L'imprimante « VopalGone » choisie dans « Configuration de l'impression » "
                                        "n'est plus disponible.\r\n\r\n"
                                        "Imprimer le bulletin sur l'imprimante par défaut « VopalPDF » ?"));
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        if (!yes) {
            QCOMPARE(m_cups.jobCount(QStringLiteral("VopalPDF")), jobsBefore);
            return;
        }
        const QString pdf = m_cups.waitForNewOutput(before, 90000);
        QVERIFY2(!pdf.isEmpty(), qPrintable(m_cups.whyNot()));
        QCOMPARE(m_cups.lastCompletedQueue(), QStringLiteral("VopalPDF"));
    }

    // The printer chosen in the set-up is gone and it was the default one:
    // other printers are there, so the driver is not told that none is
    // installed. He is told which one is gone and offered the set-up dialog;
    // the printer he picks there prints the bulletin and stays his choice.
    void goneChosenPrinterWithoutDefault_data()
    {
        QTest::addColumn<PrintWay>("way");
        QTest::addColumn<bool>("pick");   // false: No to the offer of the set-up dialog
        QTest::newRow("editor, printer picked") << PrintWay::Editor << true;
        QTest::newRow("editor, No") << PrintWay::Editor << false;
        QTest::newRow("verso editor, printer picked") << PrintWay::VersoEditor << true;
    }
    void goneChosenPrinterWithoutDefault()
    {
        QFETCH(PrintWay, way);
        QFETCH(bool, pick);
        const QString gone = QStringLiteral("VopalGoneDefault");
        const QString other = QStringLiteral("VopalMargins");
        QVERIFY2(m_cups.addQueue(gone) && m_cups.setDefault(gone), qPrintable(m_cups.whyNot()));
        CupsSandbox box;
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        prepareDay(box, editor);
        box.settings().printerChoice = PrinterChoice{gone, -1, -1, {}};
        QVERIFY2(m_cups.removeQueue(gone), qPrintable(m_cups.whyNot()));
        QCOMPARE(QPrinterInfo::defaultPrinterName(), QString());
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(other));

        const int jobsBefore = m_cups.jobCount(other);
        const QStringList before = m_cups.outputs();
        dlg.answerMessage(MsgResult::Ok);   // " IMPRIMER ?"
        dlg.answerMessage(pick ? MsgResult::Yes : MsgResult::No);
        dlg.answerPrinterSetup(PrinterChoice{other, -1, -1, {}});
        printThrough(way, box, editor);
        QCOMPARE(dlg.messageTitles(), (QStringList{applicationTitle(), QStringLiteral("ATTENTION !!")}));
        const Shown &q = dlg.shown[1];
        QVERIFY2(q.text.contains(QStringLiteral("« VopalGoneDefault »")), qPrintable(q.text));
        QVERIFY2(q.text.contains(QStringLiteral("aucune imprimante n'est définie par défaut")), qPrintable(q.text));
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        if (!pick) {
            QCOMPARE(dlg.shown.size(), 2);   // no set-up dialog
            QCOMPARE(m_cups.jobCount(other), jobsBefore);
            QCOMPARE(box.settings().printerChoice->printerName, gone);
            return;
        }
        QCOMPARE(dlg.shown.size(), 3);
        QCOMPARE(dlg.shown[2].kind, Shown::PrinterSetup);
        QCOMPARE(dlg.printerSetupShown, (PrinterChoice{gone, -1, -1, {}}));
        QCOMPARE(box.settings().printerChoice, (PrinterChoice{other, -1, -1, {}}));
        const QString pdf = m_cups.waitForNewOutput(before, 90000);
        QVERIFY2(!pdf.isEmpty(), qPrintable(m_cups.whyNot()));
        QCOMPARE(m_cups.lastCompletedQueue(), other);
    }

    // Printers are installed, none of them the default one: the printer the
    // driver chose in "Configuration de l'impression" is a printer. The font
    // chosen after is measured on it and stored, and the bulletin prints on
    // it without a word about a missing printer.
    void chosenPrinterWithoutDefault_data()
    {
        QTest::addColumn<PrintWay>("way");
        QTest::newRow("recto, editor") << PrintWay::Editor;
        QTest::newRow("verso, verso editor") << PrintWay::VersoEditor;
    }
    void chosenPrinterWithoutDefault()
    {
        QFETCH(PrintWay, way);
        const QString once = QStringLiteral("VopalOnceDefault");
        const QString chosen = QStringLiteral("VopalMargins");
        QVERIFY2(m_cups.addQueue(once) && m_cups.setDefault(once) && m_cups.removeQueue(once),
                 qPrintable(m_cups.whyNot()));
        QCOMPARE(QPrinterInfo::defaultPrinterName(), QString());
        CupsSandbox box;
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        prepareDay(box, editor);
        dlg.clear();
        dlg.answerPrinterSetup(PrinterChoice{chosen, -1, -1, {}});
        EditorProbe(editor).cmdPrinterSetup();
        QVERIFY(box.settings().printerChoice);
        QCOMPARE(box.settings().printerChoice->printerName, chosen);

        dlg.answerFont(FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false});
        const bool recto = way == PrintWay::Editor;
        if (recto) {
            EditorProbe(editor).action(QStringLiteral("Police"))->trigger();
        } else {
            installVersoEditor(box.ctx);
            box.ctx.editors.versoEditor().showVerso();
            auto *verso = static_cast<FrmVerso *>(box.ctx.editors.versoEditor().widget());
            QVERIFY(verso);
            verso->cmdPolice();
        }
        QCOMPARE(dlg.messageTitles(), QStringList());
        const QString section = recto ? QStringLiteral("PoliceImprimante") : QStringLiteral("PoliceImprimanteVerso");
        const QString suffix = recto ? QString() : QStringLiteral("Verso");
        QCOMPARE(box.settings().configText(section, QStringLiteral("PoliceFontSize") + suffix), QStringLiteral("9"));

        const QStringList before = m_cups.outputs();
        dlg.clear();
        dlg.answerMessage(MsgResult::Ok);   // " IMPRIMER ?"
        printThrough(way, box, editor);
        QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});
        const QString pdf = m_cups.waitForNewOutput(before, 90000);
        QVERIFY2(!pdf.isEmpty(), qPrintable(m_cups.whyNot()));
        QCOMPARE(m_cups.lastCompletedQueue(), chosen);
    }

    // The set-up dialog offers what printing uses, with an OK button.
    void setUpDialogOffersWhatIsUsed()
    {
        QVERIFY2(m_cups.setDefault(QStringLiteral("VopalPDF")), qPrintable(m_cups.whyNot()));
        PrinterSetupDialog d(PrinterChoice{QStringLiteral("NoSuchQueue"), -1, -1, {}},
                             PrinterQuestions().printerList());
        QCOMPARE(d.windowTitle(), QStringLiteral("Configuration de l'impression"));
        QStringList buttons;
        for (QPushButton *b : d.findChildren<QPushButton *>())
            buttons << b->text();
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Annuler", "OK"}));
        QVERIFY(d.findChildren<QSpinBox *>().isEmpty());   // no copies, no pages
        QStringList combos;
        for (QComboBox *c : d.findChildren<QComboBox *>())
            combos << c->objectName();
        combos.sort();
        QCOMPARE(combos, (QStringList{"cboAlimentation", "cboCouleur", "cboImprimante"}));
        // A printer chosen before that is gone: said, the default one shown.
        auto *gone = d.findChild<QLabel *>(QStringLiteral("lblImprimanteAbsente"));
        QVERIFY(gone && !gone->isHidden());
        QVERIFY(gone->text().contains(QStringLiteral("NoSuchQueue")));
        QCOMPARE(d.choice(), (PrinterChoice{QStringLiteral("VopalPDF"), -1, -1, {}}));
        // A colour mode of the printer is what comes back.
        auto *colour = d.findChild<QComboBox *>(QStringLiteral("cboCouleur"));
        const int grey = colour->findData(int(QPrinter::GrayScale));
        if (grey >= 0) {
            colour->setCurrentIndex(grey);
            QCOMPARE(d.choice().colorMode, int(QPrinter::GrayScale));
        }
    }

    // Each task of the driver asks the print system for its printers once,
    // whatever it shows and prints on the way, where the print system answers
    // and where it does not (then each question costs him the check's wait).
    void eachTaskAsksOnce_data()
    {
        QTest::addColumn<Task>("task");
        QTest::addColumn<bool>("answers");
        const std::pair<const char *, Task> tasks[] = {
            {"start", Task::StartUp},
            {"print from the editor", Task::PrintFromEditor},
            {"print from the recto preview", Task::PrintFromRectoPreview},
            {"print from the verso editor", Task::PrintFromVersoEditor},
            {"open the verso preview", Task::OpenVersoPreview},
            {"print from the verso preview", Task::PrintFromVersoPreview},
            {"printer set-up", Task::PrinterSetUp},
            {"recto font", Task::RectoFont},
            {"recto font from its preview, repaired first", Task::RectoPreviewFont},
            {"verso font", Task::VersoFont},
            {"observations line length tuned", Task::ObsLineLength},
        };
        for (const auto &[name, task] : tasks) {
            QTest::addRow("%s; answers", name) << task << true;
            QTest::addRow("%s; stopped", name) << task << false;
        }
    }
    void eachTaskAsksOnce()
    {
        QFETCH(Task, task);
        QFETCH(bool, answers);
        QVERIFY2(m_cups.setDefault(QStringLiteral("VopalPDF")), qPrintable(m_cups.whyNot()));
        LocalCups::pointAt(m_cups.socket());
        CupsSandbox box;
        writeSettings(box);
        QTemporaryDir nowhere(QStringLiteral("/tmp/vopal-sock-XXXXXX"));
        if (!answers)
            box.seams.printServer =
                PrintServerPlace{QFile::encodeName(nowhere.filePath(QStringLiteral("cups.sock"))), 631, false, true};
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        FrmVerso *verso = nullptr;
        RectoPreviewWindow *rectoPreview = nullptr;
        FrmAfficheVerso *versoPreview = nullptr;
        // The windows the task is asked from are opened first.
        if (task != Task::StartUp) {
            prepareDay(box, editor);
            if (task == Task::PrintFromRectoPreview || task == Task::RectoPreviewFont) {
                EditorProbe(editor).action(QStringLiteral("AffEcran"))->trigger();
                rectoPreview = openedRectoPreview(box.ctx);
                QVERIFY(rectoPreview);
            }
            // A recto font setting lost since: the preview's font choice
            // completes it from the printer first.
            if (task == Task::RectoPreviewFont)
                box.settings().rectoFont = PrinterFontSettings{};
            installVersoEditor(box.ctx);
            box.ctx.editors.versoEditor().showVerso();
            verso = static_cast<FrmVerso *>(box.ctx.editors.versoEditor().widget());
            QVERIFY(verso);
            if (task == Task::PrintFromVersoPreview) {
                verso->cmdVueVerso();
                versoPreview = openVersoPreview(box.ctx);
                QVERIFY(versoPreview);
            }
        }
        // A font other than the one in force, so that it is measured.
        dlg.answerFont(FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false});
        box.seams.printServerAsked = 0;
        switch (task) {
        case Task::StartUp:
            EditorProbe(editor).start();
            break;
        case Task::PrintFromEditor:
            EditorProbe(editor).cmdPrint();
            break;
        case Task::PrintFromRectoPreview:
            rectoPreview->Imprimez();
            break;
        case Task::PrintFromVersoEditor:
            verso->cmdImprimer();
            break;
        case Task::OpenVersoPreview:
            verso->cmdVueVerso();
            break;
        case Task::PrintFromVersoPreview:
            versoPreview->menuAction(QStringLiteral("Imprimez"))->trigger();
            break;
        case Task::PrinterSetUp:
            EditorProbe(editor).cmdPrinterSetup();
            break;
        case Task::RectoFont:
            EditorProbe(editor).action(QStringLiteral("Police"))->trigger();
            break;
        case Task::RectoPreviewFont:
            rectoPreview->Police();
            break;
        case Task::VersoFont:
            verso->cmdPolice();
            break;
        case Task::ObsLineLength:
            followObsLineLength(box.ctx);
            break;
        }
        QCOMPARE(box.seams.printServerAsked, 1);
    }

    // The print system stopped (the cupsd of this test, for good: this test
    // comes last), or its server out of reach. It lists no printer, which is
    // not "no printer installed": the start-up, printing, whichever way, and
    // the printer set-up say that the print system does not answer, with the
    // reason its connection failed, in French. A server that never answers
    // holds no window longer than the check: Qt's own questions to it would
    // wait half a minute each, the start through several of them.
    void stoppedPrintSystemIsSaid_data()
    {
        QTest::addColumn<Asked>("asked");
        QTest::addColumn<PrintWay>("way");
        QTest::addColumn<Server>("server");
        QTest::addColumn<QString>("reason");
        const QString noSocket = QStringLiteral("Aucun fichier ou dossier de ce type");
        const QString refused = QStringLiteral("Connexion refusée");
        QTest::newRow("print, editor; print system stopped")
            << Asked::Print << PrintWay::Editor << Server::Stopped << noSocket;
        QTest::newRow("print, recto preview; socket left, no server")
            << Asked::Print << PrintWay::RectoPreview << Server::SocketLeft << refused;
        QTest::newRow("print, verso editor; server host refuses")
            << Asked::Print << PrintWay::VersoEditor << Server::HostRefuses << refused;
        QTest::newRow("verso preview and its printing; print system stopped")
            << Asked::Print << PrintWay::VersoPreview << Server::Stopped << noSocket;
        const QString noAnswer = QStringLiteral("Connexion terminée par expiration du délai d'attente");
        QTest::newRow("start-up; server host silent")
            << Asked::StartUp << PrintWay::Editor << Server::HostSilent << noAnswer;
        QTest::newRow("verso preview and its printing; server host silent")
            << Asked::Print << PrintWay::VersoPreview << Server::HostSilent << noAnswer;
        QTest::newRow("print, recto preview; server host silent")
            << Asked::Print << PrintWay::RectoPreview << Server::HostSilent << noAnswer;
        QTest::newRow("printer set-up; server host silent")
            << Asked::SetUp << PrintWay::Editor << Server::HostSilent << noAnswer;
        QTest::newRow("printer set-up; print system stopped")
            << Asked::SetUp << PrintWay::Editor << Server::Stopped << noSocket;
        QTest::newRow("start-up; print system stopped")
            << Asked::StartUp << PrintWay::Editor << Server::Stopped << noSocket;
        QTest::newRow("start-up; server host refuses")
            << Asked::StartUp << PrintWay::Editor << Server::HostRefuses << refused;
    }
    void stoppedPrintSystemIsSaid()
    {
        QFETCH(Asked, asked);
        QFETCH(PrintWay, way);
        QFETCH(Server, server);
        QFETCH(QString, reason);
        if (const QString noFrench = useFrenchSystem(); !noFrench.isEmpty())
            QSKIP(qPrintable(noFrench));
        m_cups.stop();
        // Stands in for the print server: a socket file nobody listens on, or
        // a port of this machine bound but not listening.
        const bool onHost = server == Server::HostRefuses || server == Server::HostSilent;
        const int standIn = ::socket(onHost ? AF_INET : AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(standIn >= 0);
        QList<int> waiting;   // connections that fill the silent host's queue
        const auto closeStandIn = qScopeGuard([standIn, &waiting] {
            for (int fd : std::as_const(waiting))
                ::close(fd);
            ::close(standIn);
        });
        QTemporaryDir socketFolder(QStringLiteral("/tmp/vopal-sock-XXXXXX"));
        switch (server) {
        case Server::Stopped:
            QVERIFY2(!QFileInfo::exists(m_cups.socket()), "the stopped print system left its socket");
            LocalCups::pointAt(m_cups.socket());
            break;
        case Server::SocketLeft: {
            sockaddr_un local{};
            local.sun_family = AF_LOCAL;
            const QByteArray path = QFile::encodeName(socketFolder.filePath(QStringLiteral("cups.sock")));
            std::memcpy(local.sun_path, path.constData(), size_t(path.size()));
            QVERIFY(::bind(standIn, reinterpret_cast<const sockaddr *>(&local), sizeof local) == 0);
            LocalCups::pointAt(QFile::decodeName(path));
            break;
        }
        case Server::HostRefuses:
        case Server::HostSilent: {
            sockaddr_in host{};
            host.sin_family = AF_INET;
            host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof host;
            QVERIFY(::bind(standIn, reinterpret_cast<const sockaddr *>(&host), size) == 0);
            QVERIFY(::getsockname(standIn, reinterpret_cast<sockaddr *>(&host), &size) == 0);
            if (server == Server::HostSilent) {
                // Never accepted: once its queue is full, the host lets
                // further connections wait without an answer.
                QVERIFY(::listen(standIn, 0) == 0);
                for (int i = 0; i < 3; ++i) {
                    waiting.append(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
                    QVERIFY(waiting.last() >= 0);
                    ::connect(waiting.last(), reinterpret_cast<const sockaddr *>(&host), size);
                }
            }
            LocalCups::pointAt(QStringLiteral("127.0.0.1:%1").arg(ntohs(host.sin_port)));
            break;
        }
        }
        QString why;
        QElapsedTimer asking;
        asking.start();
        QCOMPARE(printSystemAnswers(&why), PrintAnswer::No);
        QCOMPARE(why, reason);
        // The window waits meanwhile: a server that does not answer is not
        // waited for long.
        QVERIFY2(asking.elapsed() < 3000, qPrintable(QString::number(asking.elapsed())));

        CupsSandbox box;
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        asking.restart();
        meetNoPrinter(asked, way, box, editor, dlg);
        // Each task (the start, the preview, a print, the set-up) asks the
        // print system once, for a little more than a second at most; four
        // seconds each leave room for a busy machine. A print comes after a
        // start.
        const QStringList met = lastLinesMet(asked, way);
        const qint64 tasks = met.size() + (asked == Asked::Print ? 1 : 0);
        QVERIFY2(asking.elapsed() < 4000 * tasks, qPrintable(QString::number(asking.elapsed())));
        QList<QPair<QString, QString>> expected;
        for (const QString &last : met)
            expected.append({kSilentTitle, silentText(reason, last)});
        QCOMPARE(warningsShown(dlg), expected);
        QVERIFY(std::none_of(dlg.shown.cbegin(), dlg.shown.cend(),
                             [](const Shown &m) { return m.kind == Shown::PrinterSetup; }));
    }

    // A machine without a print system (CUPS not installed: no server of its
    // own, none named): every place says so and what to install, not that a
    // service should be started.
    void missingPrintSystemIsSaid_data()
    {
        QTest::addColumn<Asked>("asked");
        QTest::addColumn<PrintWay>("way");
        QTest::newRow("start-up") << Asked::StartUp << PrintWay::Editor;
        QTest::newRow("print, editor") << Asked::Print << PrintWay::Editor;
        QTest::newRow("print, recto preview") << Asked::Print << PrintWay::RectoPreview;
        QTest::newRow("print, verso editor") << Asked::Print << PrintWay::VersoEditor;
        QTest::newRow("verso preview and its printing") << Asked::Print << PrintWay::VersoPreview;
        QTest::newRow("printer set-up") << Asked::SetUp << PrintWay::Editor;
    }
    void missingPrintSystemIsSaid()
    {
        QFETCH(Asked, asked);
        QFETCH(PrintWay, way);
        m_cups.stop();
        QTemporaryDir nowhere;
        const QString socket = nowhere.filePath(QStringLiteral("cups.sock"));
        // The print system's default: its own socket, which is not there.
        LocalCups::pointAt(socket);
        CupsSandbox box;
        box.seams.printServer = PrintServerPlace{QFile::encodeName(socket), 631, false, false};
        writeSettings(box);
        ScriptedDialogs dlg;
        EditorWindow editor(box.ctx, standardLayout());
        meetNoPrinter(asked, way, box, editor, dlg);
        QList<QPair<QString, QString>> expected;
        for (const QString &last : lastLinesMet(asked, way))
            expected.append({kMissingTitle, missingText(last)});
        QCOMPARE(warningsShown(dlg), expected);
    }

    // A print server named by host name: its name is looked up first, and a
    // name server that never answers holds the window no longer than the
    // check's second.
    void printServerNamedByHostName_data()
    {
        QTest::addColumn<Lookup>("lookup");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<PrintAnswer>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("found, answers") << Lookup::Found << true << PrintAnswer::Yes << QString();
        QTest::newRow("found, refuses")
            << Lookup::Found << false << PrintAnswer::No << QStringLiteral("Connexion refusée");
        QTest::newRow("lookup never answers")
            << Lookup::NeverAnswers << true << PrintAnswer::No
            << QStringLiteral("Le nom du serveur d'impression « imprimantes.depot.example » n'a pas pu être "
                              "trouvé à temps (les serveurs de noms ne répondent pas)");
    }
    void printServerNamedByHostName()
    {
        QFETCH(Lookup, lookup);
        QFETCH(bool, listening);
        QFETCH(PrintAnswer, answer);
        QFETCH(QString, reason);
        if (const QString noFrench = useFrenchSystem(); !noFrench.isEmpty())
            QSKIP(qPrintable(noFrench));
        // The server: a port of the loopback, taking connections or not.
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(server >= 0);
        const auto closeServer = qScopeGuard([server] { ::close(server); });
        sockaddr_in host{};
        host.sin_family = AF_INET;
        host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof host;
        QVERIFY(::bind(server, reinterpret_cast<const sockaddr *>(&host), size) == 0);
        QVERIFY(::getsockname(server, reinterpret_cast<sockaddr *>(&host), &size) == 0);
        if (listening)
            QVERIFY(::listen(server, 4) == 0);

        // The name servers: none is asked, the lookup answers from here. One
        // that never answers is let go when the test is over.
        struct Hold {
            QMutex lock;
            QWaitCondition over;
            bool released = false;
            QStringList asked;
        };
        auto hold = std::make_shared<Hold>();
        const auto release = qScopeGuard([hold] {
            const QMutexLocker locked(&hold->lock);
            hold->released = true;
            hold->over.wakeAll();
        });
        TestSeams seams;
        seams.printServer = PrintServerPlace{"imprimantes.depot.example", ntohs(host.sin_port), true, false};
        const QByteArray address(reinterpret_cast<const char *>(&host), sizeof host);
        seams.lookup = [hold, lookup, address](const QByteArray &name, int port) {
            QMutexLocker locked(&hold->lock);
            hold->asked.append(QStringLiteral("%1:%2").arg(QString::fromLatin1(name)).arg(port));
            if (lookup == Lookup::NeverAnswers) {
                // Not for ever: a check that waits for it fails, not hangs.
                QDeadlineTimer givingUp(5000);
                while (!hold->released && !givingUp.hasExpired())
                    hold->over.wait(&hold->lock, givingUp);
                return HostAddresses{{}, QStringLiteral("no answer")};
            }
            return HostAddresses{{address}, QString()};
        };
        setPlatformSeams(&seams);
        const auto giveBack = qScopeGuard([] { setPlatformSeams(nullptr); });

        QString why;
        QElapsedTimer asking;
        asking.start();
        QCOMPARE(printSystemAnswers(&why), answer);
        QVERIFY2(asking.elapsed() < 2000, qPrintable(QString::number(asking.elapsed())));
        QCOMPARE(why, reason);
        const QMutexLocker locked(&hold->lock);
        QCOMPARE(hold->asked, QStringList{QStringLiteral("imprimantes.depot.example:%1").arg(ntohs(host.sin_port))});
    }

    // A local print server whose queue of connections is full refuses the
    // next with EAGAIN: it is there and busy, not silent.
    void busyPrintServerIsNotSilent()
    {
        QTemporaryDir folder(QStringLiteral("/tmp/vopal-sock-XXXXXX"));
        const int server = ::socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(server >= 0);
        QList<int> waiting;
        const auto closeAll = qScopeGuard([server, &waiting] {
            for (int fd : std::as_const(waiting))
                ::close(fd);
            ::close(server);
        });
        sockaddr_un local{};
        local.sun_family = AF_LOCAL;
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("cups.sock")));
        std::memcpy(local.sun_path, path.constData(), size_t(path.size()));
        QVERIFY(::bind(server, reinterpret_cast<const sockaddr *>(&local), sizeof local) == 0);
        QVERIFY(::listen(server, 0) == 0);
        // Never accepted: connections wait until the queue is full.
        for (int i = 0; i < 64; ++i) {
            const int fd = ::socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            QVERIFY(fd >= 0);
            waiting.append(fd);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0) {
                QCOMPARE(errno, EAGAIN);
                break;
            }
        }
        TestSeams seams;
        seams.printServer = PrintServerPlace{path, 631, false, true};
        setPlatformSeams(&seams);
        const auto giveBack = qScopeGuard([] { setPlatformSeams(nullptr); });
        QString why;
        QCOMPARE(printSystemAnswers(&why), PrintAnswer::Unknown);
        QCOMPARE(printSystemStatus().state, PrintSystemState::Answers);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
