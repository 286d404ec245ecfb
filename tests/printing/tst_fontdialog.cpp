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
        QTest::addColumn<int>("newSize");   // 0: OK without a change
        for (bool verso : {false, true}) {
            const char *side = verso ? "verso" : "recto";
            for (int face = 0; face < 4; ++face)
                for (int newSize : {0, 9}) {
                    const bool bold = face & 1, italic = face & 2;
                    QTest::addRow("%s, %s%s, %s", side, bold ? "bold" : "regular", italic ? " italic" : "",
                                  newSize ? "size changed" : "OK unchanged")
                        << verso << QStringLiteral("DejaVu Sans") << bold << italic << newSize;
                }
            // The fall-back of a first start, which this system lacks: the
            // dialog can only show another family, and OK keeps the stored one.
            QTest::addRow("%s, a family the system lacks, OK unchanged", side)
                << verso << QStringLiteral("MS Sans Serif") << false << false << 0;
        }
    }
    void opensOnTheStoredFace()
    {
        QFETCH(bool, verso);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, newSize);
        const FontSide side = verso ? FontSide::Verso : FontSide::Recto;
        Sandbox sb;
        sb.seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 10, false, false}};
        sb.configured();
        ScriptedDialogs scripted;
        const PrinterFontSettings before{family, 8, truthText(bold), truthText(italic)};
        const bool installed = QFontDatabase::hasFamily(family);
        sb.settings().font(side) = before;

        // The real dialog: it is read as it opens, then confirmed.
        installQtDialogs();
        DialogSeen seen;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            driver.stop();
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
        if (installed) {
            QCOMPARE(seen.font.family(), before.name);
            QCOMPARE(seen.font.bold(), bold);
            QCOMPARE(seen.font.italic(), italic);
        }
        QCOMPARE(seen.sizeTyped, newSize != 0);
        PrinterFontSettings after = before;
        if (newSize)
            after.size = newSize;
        QCOMPARE(stored(sb.settings().font(side)), stored(after));
        QCOMPARE(written(sb, side), stored(after));
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
