// Windows without an owner on a real X server with a window manager: the
// conversion wizard's two steps, its criteria window and the list editor
// ask their questions in the program's real message boxes, which must open
// over the window that asks (parented to it), with that window still above
// the editor behind; a box parented to the editor raises the editor over it.
#include "conversion/ui/browsers.h"
#include "conversion/ui/frmreglagepara.h"
#include "conversion/ui/wizard.h"
#include "core/reflists.h"
#include "core/ui/listeditor.h"
#include "core/ui/windowkit.h"
#include "platform/paths.h"
#include "platform/ui/qtdialogs.h"
#include "support/folderbrowsing.h"
#include "support/sandbox.h"
#include "support/xsession.h"
#include "tuning/modaldriver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// What was seen of one message box while it was the active window.
struct Seen {
    QString text;
    QString owner;              // the window it is modal to
    QString asker;              // the window that asked
    bool overAsker = false;     // the box is the topmost window at its centre
    bool askerOverEditor = false;   // the asking window is the topmost at its four corners
    QString above;              // the topmost windows at the box's centre and the asker's corners, and where both lie
};

// Answers the real dialogs once they are active, for the window manager too
// (a dialog closed before the window manager has taken note of its focus can
// leave the focus nowhere): the period question with "1", a message box with
// its first button once it stands over the window that asked, or after five
// seconds without that.
class Watch : public QObject {
public:
    QPointer<QWidget> asker;
    QList<Seen> seen;

    Watch()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(20);
    }

private:
    void look()
    {
        QWidget *m = activeModalForBoth();
        if (!m)
            return;
        if (auto *in = qobject_cast<QInputDialog *>(m)) {
            in->setTextValue(QStringLiteral("1"));
            in->accept();
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(m);
        if (!box)
            return;
        if (box != m_box) {
            m_box = box;
            m_since.start();
        }
        Seen s;
        s.text = box->text();
        s.owner = box->parentWidget() ? box->parentWidget()->window()->objectName() : QString();
        // The window system's own stacking, read where each window lies.
        const auto topmost = [&s](const QPoint &global) {
            QWidget *w = QApplication::topLevelAt(global);
            s.above += u' '
                + (!w ? QStringLiteral("-")
                      : w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
            return w;
        };
        s.above = QStringLiteral("topmost at the box and the asker's corners:");
        s.overAsker = topmost(box->mapToGlobal(box->rect().center())) == box;
        const auto place = [](const QWidget *w) {
            const QRect r = w->frameGeometry();
            return QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        if (asker) {
            s.asker = asker->objectName();
            const QRect r = asker->rect().adjusted(4, 4, -4, -4);
            s.askerOverEditor = true;
            for (const QPoint &p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                s.askerOverEditor = topmost(asker->mapToGlobal(p)) == asker && s.askerOverEditor;
            s.above += QStringLiteral("; asker") + place(asker);
        }
        s.above += QStringLiteral("; box") + place(box);
        if ((!s.overAsker || !s.askerOverEditor) && m_since.elapsed() < 5000)
            return;
        seen << s;
        box->buttons().first()->click();
    }

    QTimer m_timer;
    QPointer<QMessageBox> m_box;
    QElapsedTimer m_since;
};

} // namespace

class TestOwnerlessWindowsX : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<QTemporaryDir> drives;
    std::unique_ptr<QWidget> editor;
    QString c, d;

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
    }

    void init()
    {
        box = std::make_unique<Sandbox>();
        box->configured();
        drives = std::make_unique<QTemporaryDir>();
        QDir(drives->path()).mkpath("C/exports");
        QDir(drives->path()).mkpath("D/OLD");
        c = withTrailingSep(QDir::toNativeSeparators(drives->filePath("C")));
        d = withTrailingSep(QDir::toNativeSeparators(drives->filePath("D")));
        QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"), QDir(c).filePath("exports/week.txt"));
        qputenv("HOME", QFile::encodeName(drives->filePath("C")));
        box->seams.drives = QStringList{c, d};
        installQtDialogs();
        // The editor, over the whole screen, behind every window it opens;
        // the program's dialogs are modal to it unless a window says otherwise.
        editor = std::make_unique<QWidget>();
        editor->setWindowTitle(QStringLiteral("VOPAL"));
        editor->setObjectName(QStringLiteral("editor"));
        editor->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        editor->show();
        editor->activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(editor.get()), editor.get());
        setDialogParent(editor.get());
    }
    void cleanup()
    {
        setDialogParent(nullptr);
        setDialogs(nullptr);
        deleteCheminDossierWindow(box->ctx);
        deleteReglageParaWindow(box->ctx);
        deleteListEditorWindow(box->ctx.windows);
        editor.reset();
        drives.reset();
        box.reset();
    }

    void messagesOpenOverTheWindowThatAsks_data()
    {
        QTest::addColumn<QString>("asker");
        QTest::addColumn<QString>("name");      // typed in the second step
        QTest::addColumn<QString>("message");   // the start of the message
        QTest::newRow("first step without a file") << "frmChoixFichier" << "" << "Veuillez selectionner un fichier";
        QTest::newRow("second step without a name") << "frmCheminDossier" << "" << "Veuillez inscrire le nom du dossier";
        QTest::newRow("second step on an existing folder") << "frmCheminDossier" << "OLD" << "Un dossier avec ce nom existe";
        QTest::newRow("second step done") << "frmCheminDossier" << "R12" << "C'est fait";
        QTest::newRow("criteria: Info") << "frmReglagePara" << "" << "Les fichiers voltanes";
        QTest::newRow("list editor: a name already there") << "frmGestListe" << "" << "Ce nom existe déjà";
    }
    void messagesOpenOverTheWindowThatAsks()
    {
        QFETCH(QString, asker);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Watch watch;
        bool reached = false;
        if (asker == u"frmGestListe") {
            box->writeLines(QStringLiteral("DataBul/") + kListeGares, {QStringLiteral("PARIS")});
            onModal<ListEditorWindow>([&](ListEditorWindow *l) {
                watch.asker = l;
                reached = true;
                l->txtItem->setText(QStringLiteral("PARIS"));
                l->cmdAjouter_Click();
                l->cmdQuitter_Click();
            });
            Liste_Gares(box->ctx.windows, box->ctx.settings, box->ctx.editors);
        } else {
            onModal<FrmChoixFichier>([&](FrmChoixFichier *first) {
                if (asker == u"frmChoixFichier") {
                    watch.asker = first;
                    reached = true;
                    click(first, "cmdSuite");
                } else if (asker == u"frmReglagePara") {
                    onModal<FrmReglagePara>([&](FrmReglagePara *criteria) {
                        watch.asker = criteria;
                        reached = true;
                        click(criteria, "cmdInfo");
                        criteria->close();
                    });
                    click(first, "cmdReglagePara");
                } else {
                    openFolder(first->Repertoire, QStringLiteral("exports"));
                    first->Fichier->clickFile(QStringLiteral("week.txt"));
                    onModal<FrmCheminDossier>([&](FrmCheminDossier *second) {
                        watch.asker = second;
                        reached = true;
                        second->Unite->setDrive(d);
                        second->txtNomrlt->setText(name);
                        click(second, "cmdConvertir");
                        if (second->isVisible())
                            click(second, "cmdAnnuler");
                    });
                    click(first, "cmdSuite");
                }
                click(first, "cmdExit");
            });
            showConversionWizard(box->ctx, editor.get());
        }
        QVERIFY(reached);
        QCOMPARE(watch.seen.size(), 1);
        const Seen &s = watch.seen.first();
        QVERIFY2(s.text.startsWith(message), qPrintable(s.text));
        QCOMPARE(s.asker, asker);
        QVERIFY2(s.overAsker, qPrintable(s.above));
        QVERIFY2(s.askerOverEditor, qPrintable(s.above));
        QCOMPARE(s.owner, asker);
    }
};

VOPAL_X_TEST_MAIN(TestOwnerlessWindowsX)
#include "tst_ownerlesswindows_x.moc"
