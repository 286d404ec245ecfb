// The printer fonts chosen in Qt's own font dialog, as the driver meets it:
// the recto's "Police" command of the editor and the verso editor's "Choix
// Police" open the dialog on the stored face (bold and italic as stored, not
// the family's first style), and OK leaves the stored font as it was, or
// changes only what the driver changed.
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "platform/ini.h"
#include "platform/ui/qtdialogs.h"
#include "printing/ui/printerfont.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "verso/ui/frmverso.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

QStringList stored(const PrinterFontSettings &f)
{
    return {f.name, QString::number(f.size), f.bold, f.italic};
}

QStringList written(const Sandbox &sb, FontSide side)
{
    const bool verso = side == FontSide::Verso;
    const QString section = verso ? QStringLiteral("PoliceImprimanteVerso") : QStringLiteral("PoliceImprimante");
    QStringList out;
    for (const char *k : {"PoliceFontName", "PoliceFontSize", "PoliceFontBold", "PoliceFontItalic"})
        out << LectureINI(sb.path(QStringLiteral("DataBul/Config.ini")), section,
                          QLatin1String(k) + (verso ? QStringLiteral("Verso") : QString()))
                   .text;
    return out;
}

// The font dialog as it opens, and what the driver does in it.
struct DialogSeen {
    bool shown = false;
    QFont font;
    bool sizeTyped = false;
    QStringList messages;
};

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
    }

    void opensOnTheStoredFace_data()
    {
        QTest::addColumn<bool>("verso");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("sizeText");   // the size as "Config.ini" holds it
        QTest::addColumn<int>("newSize");        // 0: OK without a change
        for (bool verso : {false, true}) {
            const char *side = verso ? "verso" : "recto";
            for (int face = 0; face < 4; ++face)
                for (int newSize : {0, 9}) {
                    const bool bold = face & 1, italic = face & 2;
                    QTest::addRow("%s, %s%s, %s", side, bold ? "bold" : "regular", italic ? " italic" : "",
                                  newSize ? "size changed" : "OK unchanged")
                        << verso << QStringLiteral("DejaVu Sans") << bold << italic << QStringLiteral("8")
                        << newSize;
                }
            // The fall-back of a first start, which this system lacks: the
            // dialog can only show another family, and OK keeps the stored one.
            QTest::addRow("%s, a family the system lacks, OK unchanged", side)
                << verso << QStringLiteral("MS Sans Serif") << false << false << QStringLiteral("8") << 0;
            // A "Config.ini" brought from another machine: its face is not
            // here, and a size of 10 would stand taller than the boxes in the
            // face shown instead. Confirmed as it is, it is kept as it is.
            QTest::addRow("%s, bold in a family the system lacks, OK unchanged", side)
                << verso << QStringLiteral("Arial") << true << false << QStringLiteral("10") << 0;
            QTest::addRow("%s, bold in a family the system lacks, size changed", side)
                << verso << QStringLiteral("Arial") << true << false << QStringLiteral("10") << 7;
            // A family without an italic face: the dialog opens on its face of
            // the stored weight, and a new size changes nothing else.
            for (int newSize : {0, 7})
                QTest::addRow("%s, italic in a family without one, %s", side, newSize ? "size changed" : "OK unchanged")
                    << verso << QStringLiteral("Noto Sans Mono") << false << true << QStringLiteral("8") << newSize;
        }
        // The verso size written in the regional format of another machine:
        // confirmed as it is, the key keeps its text.
        QTest::addRow("verso, size with a decimal comma, OK unchanged")
            << true << QStringLiteral("DejaVu Sans") << false << false << QStringLiteral("10,5") << 0;
    }
    void opensOnTheStoredFace()
    {
        QFETCH(bool, verso);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, sizeText);
        QFETCH(int, newSize);
        const FontSide side = verso ? FontSide::Verso : FontSide::Recto;
        Sandbox sb;
        sb.seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 10, false, false}};
        const QString v = verso ? QStringLiteral("Verso") : QString();
        const QStringList inFile{family, sizeText, truthText(bold), truthText(italic)};
        sb.writeLines(QStringLiteral("DataBul/Config.ini"),
                      {QStringLiteral("[Cartouche]"), QStringLiteral("condition=1"),
                       verso ? QStringLiteral("[PoliceImprimanteVerso]") : QStringLiteral("[PoliceImprimante]"),
                       QStringLiteral("PoliceFontName") + v + u'=' + inFile[0],
                       QStringLiteral("PoliceFontSize") + v + u'=' + inFile[1],
                       QStringLiteral("PoliceFontBold") + v + u'=' + inFile[2],
                       QStringLiteral("PoliceFontItalic") + v + u'=' + inFile[3]});
        sb.settings().loadFont(side);
        ScriptedDialogs scripted;
        const PrinterFontSettings before = sb.settings().font(side);
        QVERIFY(before.size > 0);
        const bool installed = QFontDatabase::hasFamily(family);

        // The real dialog: it is read as it opens, then confirmed.
        installQtDialogs();
        DialogSeen seen;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // A refusal, and the dialog shown again after it, are noted and
            // closed: the test goes on to say what it saw.
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen.messages << box->windowTitle();
                box->done(QMessageBox::Ok);
                return;
            }
            auto *d = qobject_cast<QFontDialog *>(modal);
            if (!d)
                return;
            if (seen.shown) {
                d->reject();
                return;
            }
            seen.shown = true;
            seen.font = d->currentFont();
            if (newSize)
                for (QLineEdit *e : d->findChildren<QLineEdit *>())
                    if (!e->isReadOnly() && e->text() == QString::number(before.size)) {
                        e->setText(QString::number(newSize));
                        seen.sizeTyped = true;
                    }
            d->accept();
        });
        driver.start(20);
        if (verso) {
            installVersoEditor(sb.ctx);
            sb.ctx.editors.versoEditor().showVerso();
            auto *w = static_cast<FrmVerso *>(sb.ctx.editors.versoEditor().widget());
            QVERIFY(w);
            w->cmdPolice();
        } else {
            EditorWindow editor(sb.ctx, standardLayout());
            QAction *police = EditorProbe(editor).action(QStringLiteral("Police"));
            QVERIFY(police);
            police->trigger();
        }
        driver.stop();
        setDialogs(&scripted);

        QVERIFY(seen.shown);
        // The stored face; where the family lacks it, its face of the stored
        // weight; where the family is missing, the one standing in for it.
        if (installed)
            QCOMPARE(seen.font.family(), before.name);
        QCOMPARE(seen.font.bold(), bold);
        if (QFontDatabase::italic(seen.font.family(), seen.font.styleName()) || !italic)
            QCOMPARE(seen.font.italic(), italic);
        QCOMPARE(seen.sizeTyped, newSize != 0);
        QCOMPARE(seen.messages, QStringList());   // no refusal
        PrinterFontSettings after = before;
        if (newSize)
            after.size = newSize;
        QCOMPARE(stored(sb.settings().font(side)), stored(after));
        // Nothing written unless the driver changed something.
        QCOMPARE(written(sb, side), newSize ? stored(after) : inFile);
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
