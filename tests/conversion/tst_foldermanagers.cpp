// The folder manager and the day file manager driven as the driver does:
// opened from the editor's menus, browsers on the first drive, folders opened
// by a double click, the buttons, and what the editor shows afterwards.
#include "conversion/ui/browsers.h"
#include "conversion/ui/frmgestiondossier.h"
#include "conversion/ui/frmgestionfichier.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "core/ui/listeditor.h"
#include "core/ui/windowkit.h"
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "support/editorprobe.h"
#include "support/folderbrowsing.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

using namespace vopal;
using namespace vopal::test;

namespace {

// Converts a path to the platform's separators so it compares equal to the text the folder lists
// and labels show.
QString native(const QString &p)
{
    return QDir::toNativeSeparators(p);
}

// Creates any missing parent folders, then writes the bytes, "x" by default; if the file cannot be
// opened, the QVERIFY fails the running test and returns from this helper before writing.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Scripted dialogs that also look at the window when a message shows.
class WatchingDialogs : public ScriptedDialogs {
public:
    // Called with each message's title before the scripted answer is taken, so a test can inspect
    // the window at the moment the message would appear.
    std::function<void(const QString &title)> onMessage;
    // Runs the watcher first and only then hands the call to the scripted behaviour, so the
    // recorded titles and queued answers stay the same as with plain scripted dialogs.
    MsgResult message(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override
    {
        if (onMessage)
            onMessage(title);
        return ScriptedDialogs::message(title, text, icon, buttons, defaultButton);
    }
};

// True when some row's text, ignoring leading and trailing spaces, equals the name exactly; the
// comparison is case-sensitive.
bool lists(FolderList *list, const QString &name)
{
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->text().trimmed() == name)
            return true;
    return false;
}

// Sets the selection of every row, so rows whose untrimmed text is not among the names become
// unselected; this drives the same selection changes the keys or mouse would.
void select(FileList *list, const QStringList &names)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(names.contains(list->item(i)->text()));
}

} // namespace

// Each test slot gets a fresh sandbox, fresh scripted dialogs and a fresh pair of drive folders
// from init, and cleanup discards them, so no test sees another's files or settings.
class TestFolderManagers : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> box;
    // Tests queue answers on it before a click (answerInput, answerMessage) and afterwards read
    // what was shown (shown, messageTitles, lastMessage); clear forgets the record.
    std::unique_ptr<ScriptedDialogs> dlg;
    // A temporary folder holding the subfolders C and D that stand for two drives; deleting it at
    // cleanup removes everything the test created on them.
    std::unique_ptr<QTemporaryDir> drives;
    QString c, d;   // the drives as the folder lists show them

    // Joins a relative path to the first drive; for example, onC("ROUL/R12") gives the C folder
    // followed by ROUL and R12, with native separators and no trailing separator.
    QString onC(const QString &rel) const { return native(QDir(c).filePath(rel)); }
    QString onD(const QString &rel) const { return native(QDir(d).filePath(rel)); }

    // Fixes the screen at 1280 px and 96 dpi before building the window, so the layout does not
    // depend on the machine running the tests. It then clears the dialog record, so messages shown
    // while loading do not enter the tests' message comparisons.
    std::unique_ptr<EditorWindow> editor()
    {
        box->ctx.screen.widthPx = 1280;
        box->ctx.screen.dpi = 96;
        auto e = std::make_unique<EditorWindow>(box->ctx, standardLayout());
        e->load();
        dlg->clear();
        return e;
    }

private slots:
    // The order matters: the sandbox is configured before the drives exist, and HOME must point at
    // C before any manager is built, because the managers open on the home folder.
    void init()
    {
        box = std::make_unique<Sandbox>();
        box->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        drives = std::make_unique<QTemporaryDir>();
        QDir(drives->path()).mkpath("C");
        QDir(drives->path()).mkpath("D");
        c = native(drives->filePath("C"));
        d = native(drives->filePath("D"));
        // The home folder stands for the first drive.
        qputenv("HOME", QFile::encodeName(drives->filePath("C")));
        // Drive roots carry a trailing separator, as the drive lists report them; the browsers'
        // paths (c, d) do not.
        box->seams.drives = QStringList{withTrailingSep(c), withTrailingSep(d)};
    }
    // Tears down in the reverse order of init, so the drive folders are removed last, after the
    // sandbox and the dialogs are gone.
    void cleanup()
    {
        dlg.reset();
        box.reset();
        drives.reset();
    }

    // ------------------------------------------------------------ drive lists

    // A long drive root (a USB key under its label) leaves the drive list at
    // its bounded width, and the list it drops shows the entry whole, as far
    // as the screen is wide, whichever style draws it (one draws its list as
    // wide as the entries, another as wide as the box).
    void driveListsShowLongDrivesWhole_data()
    {
        QTest::addColumn<QString>("style");
        // With 0 the drive root is kLongDriveRoot; otherwise it is a folder under C whose name is
        // that many letters K.
        QTest::addColumn<int>("length");   // 0: the USB key's root
        QTest::newRow("USB key, Fusion") << "Fusion" << 0;
        QTest::newRow("USB key, Windows") << "Windows" << 0;
        // 400 letters is wider than the 1280 px screen, so only the popup's placement on the
        // screen can be checked, not that the entry shows whole.
        QTest::newRow("wider than the screen, Windows") << "Windows" << 400;
    }
    void driveListsShowLongDrivesWhole()
    {
        QFETCH(QString, style);
        QFETCH(int, length);
        // The style is global to the application, so the previous one is restored by a scope guard
        // even when a check fails part way.
        const QString before = QApplication::style()->name();
        QApplication::setStyle(style);
        const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
        // Compared without case, so only the style really switching is checked, not the spelling
        // of its name.
        QCOMPARE(QApplication::style()->name().toLower(), style.toLower());
        // For length 400 this is C's root with its separator, then 400 letters K, then one more
        // separator.
        const QString longRoot = length == 0 ? native(QString::fromUtf16(kLongDriveRoot))
                                             : withTrailingSep(c) + QString(length, u'K') + QDir::separator();
        box->seams.drives = QStringList{withTrailingSep(c), longRoot};

        DriveList list;
        list.setDrive(withTrailingSep(c));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The width the long root needs in the box's font; both size hints must stay under it,
        // which shows the box does not grow to fit its longest entry.
        const int longest = list.fontMetrics().horizontalAdvance(longRoot);
        QVERIFY2(list.sizeHint().width() < longest && list.minimumSizeHint().width() < longest,
                 qPrintable(QStringLiteral("%1 px asked for an entry of %2 px").arg(list.sizeHint().width()).arg(longest)));

        // showPopup returns before the view is necessarily shown, hence the QTRY wait before
        // reading its geometry.
        list.showPopup();
        QAbstractItemView *v = list.view();
        QTRY_VERIFY(v->isVisible());
        const QRect screen = list.screen()->geometry();
        // The popup is the view's top-level window, and the whole of it must lie inside the screen
        // the box is on.
        const QRect popup = v->window()->geometry();
        QVERIFY2(screen.contains(popup), qPrintable(QStringLiteral("list %1 px wide at %2").arg(popup.width()).arg(popup.x())));
        // Only the USB key's root can fit: its row's size hint must be no wider than the viewport,
        // meaning the entry is not cut.
        if (length == 0) {
            const QModelIndex entry = v->model()->index(list.findText(longRoot), 0);
            QVERIFY2(v->sizeHintForIndex(entry).width() <= v->viewport()->width(),
                     qPrintable(QStringLiteral("%1 px for an entry of %2 px")
                                    .arg(v->viewport()->width())
                                    .arg(v->sizeHintForIndex(entry).width())));
        }
        list.hidePopup();
    }

    // Closed, the box shows a long root by its end (the key's label) after
    // "…", never cut in the middle of a letter, and the whole root as its
    // tooltip; a short root shows whole.
    void closedDriveListShowsALongDriveByItsEnd_data()
    {
        // Reuses the same three rows, so each style and root length is checked closed as well as
        // open.
        driveListsShowLongDrivesWhole_data();
    }
    void closedDriveListShowsALongDriveByItsEnd()
    {
        QFETCH(QString, style);
        QFETCH(int, length);
        const QString before = QApplication::style()->name();
        QApplication::setStyle(style);
        const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
        const QString home = withTrailingSep(c);
        const QString longRoot = length == 0 ? native(QString::fromUtf16(kLongDriveRoot))
                                             : home + QString(length, u'K') + QDir::separator();
        // The file-system root is a short entry, used to check that a short root shows whole.
        const QString top = native(QDir::rootPath());
        box->seams.drives = QStringList{top, home, longRoot};

        // Beside a plain box, in one window, to compare what both paint.
        QWidget window;
        // The layout and the window take ownership of both boxes, so they are deleted with the
        // window at the end of the test.
        auto *layout = new QVBoxLayout(&window);
        DriveList &list = *new DriveList(&window);
        auto *plain = new QComboBox(&window);
        layout->addWidget(&list);
        layout->addWidget(plain);
        // With no focus, neither box paints a focus frame, which would otherwise make the two
        // grabs differ.
        list.setFocusPolicy(Qt::NoFocus);
        plain->setFocusPolicy(Qt::NoFocus);
        list.setDrive(top);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(list.shownText(), top);
        QCOMPARE(list.toolTip(), top);

        list.setDrive(longRoot);
        QCOMPARE(list.toolTip(), longRoot);
        const QString shown = list.shownText();
        // The shown text starts with U+2026 and the rest is an exact tail of the root, so the cut
        // falls between whole characters; more than 10 characters must remain.
        QVERIFY2(shown.startsWith(QChar(0x2026)) && longRoot.endsWith(shown.mid(1)) && shown.size() > 10,
                 qPrintable(shown));
        // The text fits the field the style gives it.
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.frame = true;
        // The room is the edit field's width as the style lays it out for this box, less 2 px.
        const int room =
            list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width() - 2;
        QVERIFY2(list.fontMetrics().horizontalAdvance(shown) <= room,
                 qPrintable(QStringLiteral("%1 px in %2").arg(list.fontMetrics().horizontalAdvance(shown)).arg(room)));
        // And that is what the box paints: the same as a box holding only
        // the shortened text.
        plain->addItem(shown);
        // Same size as the long box, waited for with QTRY because resizing may be applied later;
        // the two grabs must then match pixel for pixel.
        plain->setFixedSize(list.size());
        QTRY_COMPARE(plain->size(), list.size());
        QCOMPARE(list.grab().toImage(), plain->grab().toImage());
    }

    // ------------------------------------------------------------ folder manager

    void folderManagerOpensOnTheFirstDrive()
    {
        QDir(c).mkpath("ROUL");
        FrmGestionDossier w(box->ctx);
        // The expected title keeps its trailing space.
        QCOMPARE(w.windowTitle(), "GESTION DES DOSSIERS ");
        QCOMPARE(w.Lecteur1->drive(), withTrailingSep(c));
        QCOMPARE(w.Repertoire1->path(), c);
        QCOMPARE(w.Repertoire2->path(), c);
        // Opening a folder in the first browser moves etiSelection; etiSaves follows the second
        // browser, as the later drive change to D shows.
        QCOMPARE(w.etiSelection->text(), c);
        QCOMPARE(w.etiSaves->text(), c);
        openFolder(w.Repertoire1, "ROUL");
        QCOMPARE(w.etiSelection->text(), onC("ROUL"));
        QCOMPARE(w.etiSaves->text(), c);
    }

    void folderManagerDriveNotReadyKeepsTheLists()
    {
        QDir(c).mkpath("ROUL");
        // E is never created under the drives folder, so this root is listed but cannot be opened.
        const QString gone = withTrailingSep(native(drives->filePath("E")));
        box->seams.drives = QStringList{withTrailingSep(c), withTrailingSep(d), gone};
        FrmGestionDossier w(box->ctx);
        openFolder(w.Repertoire1, "ROUL");
        // Choosing the missing drive puts the list back on C and leaves the first browser where it
        // was, without showing any message.
        w.Lecteur1->setDrive(gone);
        QCOMPARE(w.Lecteur1->drive(), withTrailingSep(c));
        QCOMPARE(w.Repertoire1->path(), onC("ROUL"));
        QVERIFY(dlg->shown.isEmpty());
        // The second browser still follows its own drive list; its folder and etiSaves move to D.
        w.Lecteur2->setDrive(withTrailingSep(d));
        QCOMPARE(w.Repertoire2->path(), d);
        QCOMPARE(w.etiSaves->text(), d);
    }

    void genericChoiceFromTheEditorMenuShowsInTheRosterBox()
    {
        QDir(c).mkpath("ROUL/R12");
        auto ed = editor();
        QAction *a = EditorProbe(*ed).action("Gestion_Dossiers");
        QVERIFY(a && a->isEnabled());
        bool seen = false;
        // Because the action opens the window modally, the checks are queued on a zero timer so
        // they run from within the window's event loop once it is active.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<FrmGestionDossier *>(QApplication::activeModalWidget());
            QVERIFY(w);
            // A failed check must not leave the modal window open.
            const auto closer = qScopeGuard([w] { w->reject(); });
            openFolder(w->Repertoire1, "ROUL");
            openFolder(w->Repertoire1, "R12");
            click(w, "cmdChoixDosGenerique");
            // Both browsers are back on the first drive.
            QCOMPARE(w->Repertoire1->path(), c);
            QCOMPARE(w->etiSelection->text(), c);
            // The editor's roster box receives the chosen folder with a trailing separator while
            // the manager is still open.
            QCOMPARE(ed->rosterText(), withTrailingSep(onC("ROUL/R12")));
            seen = true;
            click(w, "cmdQuitter");
        });
        a->trigger();
        QVERIFY(seen);
        // After the window closes, the choice is held in the settings and is the only line of the
        // roster list, and exactly one message was shown.
        QCOMPARE(box->settings().hdGenerique, withTrailingSep(onC("ROUL/R12")));
        QCOMPARE(readList(box->data(), kListeDossier), QStringList {withTrailingSep(onC("ROUL/R12"))});
        QCOMPARE(dlg->messageTitles(), QStringList{"CHOIX DU DOSSIER GENERIQUE COURANT"});
    }

    void renamingTheRosterInUseFollowsIt()
    {
        QDir(c).mkpath("ROUL/R12");
        auto ed = editor();
        // Makes R12 the generic folder in the settings, in the editor and as the only line of the
        // roster list, so the rename has all three to carry forward.
        box->settings().hdGenerique = withTrailingSep(onC("ROUL/R12"));
        ed->setRosterText(box->settings().hdGenerique);
        box->writeLines("DataBul/ListeDossier.txt", {box->settings().hdGenerique});

        FrmGestionDossier w(box->ctx, ed.get());
        openFolder(w.Repertoire1, "ROUL");
        openFolder(w.Repertoire1, "R12");
        // Queued answer to the prompt for the new name that cmdRename shows.
        dlg->answerInput(QString("R12B"));
        click(&w, "cmdRename");
        // The source list stands on the parent, which shows the new name.
        QCOMPARE(w.Repertoire1->path(), onC("ROUL"));
        QCOMPARE(w.etiSelection->text(), onC("ROUL"));
        QVERIFY(!w.Repertoire1->findItems("R12B", Qt::MatchEndsWith).isEmpty());
        QCOMPARE(ed->rosterText(), withTrailingSep(onC("ROUL/R12B")));
        QCOMPARE(readList(box->data(), kListeDossier), QStringList {withTrailingSep(onC("ROUL/R12B"))});
    }

    void renamingOnAFullDiskKeepsTheFilesAndSaysWhatTheyHold()
    {
        QDir(c).mkpath("ROUL/R12");
        auto ed = editor();
        // Kept with its trailing separator, the form in which the settings, the editor and the
        // list name the folder.
        const QString old = withTrailingSep(onC("ROUL/R12"));
        box->settings().hdGenerique = old;
        QVERIFY(box->settings().configWrite("CheminDossiers", "Hdgenerique", old));
        ed->setRosterText(old);
        box->writeLines("DataBul/ListeDossier.txt", {old});
        // The bytes before the rename, compared afterwards to show that neither file changed.
        const QByteArray list = box->read("DataBul/ListeDossier.txt");
        const QByteArray config = fileBytes(box->settings().configIni());
        // A full disk: an empty file still fits, nothing else does.
        int listWrites = 0;
        // Returning true makes a write fail. Here the first write to the roster list fails and
        // later ones succeed, while every write to Config.ini fails.
        box->seams.writeFailure = [&](const QString &path) {
            if (path.endsWith("ListeDossier.txt"))
                return ++listWrites == 1;
            return path.endsWith("Config.ini");
        };

        FrmGestionDossier w(box->ctx, ed.get());
        openFolder(w.Repertoire1, "ROUL");
        openFolder(w.Repertoire1, "R12");
        dlg->answerInput(QString("R12B"));
        click(&w, "cmdRename");
        // Removed right after the click, so only the rename runs under the failing writes.
        box->seams.writeFailure = nullptr;

        const QString renamed = withTrailingSep(onC("ROUL/R12B"));
        // The folder itself is renamed on disk even though neither file could be updated.
        QVERIFY(QFileInfo(renamed).isDir());
        QCOMPARE(box->read("DataBul/ListeDossier.txt"), list);
        QCOMPARE(fileBytes(box->settings().configIni()), config);
        // The run follows the folder under its new name.
        QCOMPARE(box->settings().hdGenerique, renamed);
        QCOMPARE(ed->rosterText(), renamed);
        QCOMPARE(dlg->messageTitles(), QStringList{"CREATION DU DOSSIER"});
        QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Exclamation);
        const QString text = dlg->lastMessage()->text;
        // The message names the system's reason and the old folder that the list still holds; the
        // lines are joined by CRLF.
        QVERIFY2(text.contains("La liste roulement n'a pas pu être mise à jour : No space left on device\r\n"
                               "Elle n'a pas été modifiée et nomme toujours l'ancien dossier " + old),
                 qPrintable(text));
        // A second part says the new name holds only until the program closes, and that Config.ini
        // still names the old one.
        QVERIFY2(text.contains("Le dossier générique est " + renamed
                               + " jusqu'à la fermeture du logiciel ; le fichier Config.ini nomme toujours " + old),
                 qPrintable(text));
    }

    // Only "Config.ini" refuses: the message says why it still names the old folder.
    void renamingWhereConfigIniCannotFollowSaysWhy()
    {
        QDir(c).mkpath("ROUL/R12");
        auto ed = editor();
        const QString old = withTrailingSep(onC("ROUL/R12"));
        box->settings().hdGenerique = old;
        QVERIFY(box->settings().configWrite("CheminDossiers", "Hdgenerique", old));
        ed->setRosterText(old);
        box->writeLines("DataBul/ListeDossier.txt", {old});
        const QByteArray config = fileBytes(box->settings().configIni());
        // Only Config.ini fails, so the roster list is updated and the message ends with
        // Config.ini's own line giving the reason.
        box->seams.writeFailure = [](const QString &path) { return path.endsWith("Config.ini"); };
        FrmGestionDossier w(box->ctx, ed.get());
        openFolder(w.Repertoire1, "ROUL");
        openFolder(w.Repertoire1, "R12");
        dlg->answerInput(QString("R12B"));
        click(&w, "cmdRename");
        box->seams.writeFailure = nullptr;
        QCOMPARE(fileBytes(box->settings().configIni()), config);
        QCOMPARE(dlg->messageTitles(), QStringList{"CREATION DU DOSSIER"});
        const QString text = dlg->lastMessage()->text;
        QVERIFY2(text.contains("; le fichier Config.ini nomme toujours " + old
                               + "\r\nLe fichier Config.ini n'a pas pu être modifié : No space left on device"),
                 qPrintable(text));
    }

    void creationAddedToTheListClosesTheWindow()
    {
        QDir(c).mkpath("ROUL");
        auto ed = editor();
        FrmGestionDossier w(box->ctx, ed.get());
        w.show();
        openFolder(w.Repertoire1, "ROUL");
        // Three answers in the order asked: the new name, Ok to the creation message, and Yes to
        // adding the folder to the roster list.
        dlg->answerInput(QString("R13"));
        dlg->answerMessage(MsgResult::Ok);
        dlg->answerMessage(MsgResult::Yes);
        click(&w, "cmdCréerDossier");
        QVERIFY(QFileInfo(onC("ROUL/R13")).isDir());
        // Answered Yes, the window closes as accepted.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // Answered No, the creation's question tells how to put the folder on the
    // roster list later: by a button the window has, which does it.
    void creationAnsweredNoNamesAButtonTheWindowHas()
    {
        QDir(c).mkpath("ROUL");
        auto ed = editor();
        FrmGestionDossier w(box->ctx, ed.get());
        w.show();
        openFolder(w.Repertoire1, "ROUL");
        dlg->answerInput(QString("R13"));
        dlg->answerMessage(MsgResult::Ok);
        // No to adding the folder to the list, which leaves the window open.
        dlg->answerMessage(MsgResult::No);
        click(&w, "cmdCréerDossier");
        QVERIFY(w.isVisible());
        QCOMPARE(dlg->messageTitles(), QStringList({"CREATION DU DOSSIER", "Ajouter ce dossier dans la liste roulement "}));
        const QString question = dlg->lastMessage()->text;
        // The control is named between double quotation marks.
        const QStringList parts = question.split(u'"');
        QCOMPARE(parts.size(), 3);
        QPushButton *named = nullptr;
        // The button is found by its caption among every push button of the window; it must be
        // shown and enabled.
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->text() == parts[1])
                named = b;
        QVERIFY2(named, qPrintable("no button \"" + parts[1] + "\" in the window"));
        QVERIFY(named->isVisible() && named->isEnabled());

        // Forgets the creation's messages so that what follows is checked alone.
        dlg->clear();
        // The new folder is opened in the first browser before the named button is clicked, as a
        // user would choose it.
        openFolder(w.Repertoire1, "R13");
        named->click();
        QCOMPARE(readList(box->data(), kListeDossier), QStringList{withTrailingSep(onC("ROUL/R13"))});
        // What else the button does, the question says as well.
        QCOMPARE(box->settings().hdGenerique, withTrailingSep(onC("ROUL/R13")));
        QVERIFY(question.endsWith(", qui en fait aussi le dossier générique courant."));
    }

    void creationShowsTheNewFolderBeforeItsMessage()
    {
        QDir(c).mkpath("ROUL");
        // The plain dialogs are released before the watching ones take their place.
        dlg.reset();
        auto watching = std::make_unique<WatchingDialogs>();
        // A raw pointer to the watcher, because dlg owns it after the move and the callback is set
        // afterwards.
        WatchingDialogs *w2 = watching.get();
        dlg = std::move(watching);
        FrmGestionDossier w(box->ctx);
        openFolder(w.Repertoire1, "ROUL");
        QStringList listedAt;   // the titles of the messages shown while R13 was listed
        // Records a title only when R13 is already a row of the first browser as that message
        // appears.
        w2->onMessage = [&](const QString &title) {
            if (lists(w.Repertoire1, "R13"))
                listedAt << title;
        };
        dlg->answerInput(QString("R13"));
        dlg->answerMessage(MsgResult::Ok);
        dlg->answerMessage(MsgResult::No);
        click(&w, "cmdCréerDossier");
        // Both messages must be recorded, so the new folder is listed before the first message,
        // not after the last.
        QCOMPARE(listedAt, QStringList({"CREATION DU DOSSIER", "Ajouter ce dossier dans la liste roulement "}));
    }

    void aFolderGoneBehindTheProgramIsNotChosen_data()
    {
        QTest::addColumn<QString>("button");
        // Empty when the button asks no name, so no answer is queued.
        QTest::addColumn<QString>("answer");   // the name typed, where one is asked
        QTest::newRow("generic") << "cmdChoixDosGenerique" << "";
        QTest::newRow("archive") << "cmdChoixDosArchive" << "";
        QTest::newRow("copy") << "cmdSauvegarder" << "";
        QTest::newRow("new name") << "cmdRename" << "R14";
        QTest::newRow("creation inside it") << "cmdCréerDossier" << "R15";
    }
    void aFolderGoneBehindTheProgramIsNotChosen()
    {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QDir(c).mkpath("ROUL/R12");
        auto ed = editor();
        // KEEP is never created; it only shows that the generic folder and the editor keep their
        // value when the choice fails.
        box->settings().hdGenerique = withTrailingSep(onC("KEEP"));
        ed->setRosterText(box->settings().hdGenerique);
        FrmGestionDossier w(box->ctx, ed.get());
        openFolder(w.Repertoire1, "ROUL");
        openFolder(w.Repertoire1, "R12");
        // R12 is deleted after the browser opened it, so the window still stands on a folder that
        // no longer exists.
        QVERIFY(QDir(onC("ROUL/R12")).removeRecursively());
        if (!answer.isEmpty())
            dlg->answerInput(answer);
        click(&w, button);
        QCOMPARE(dlg->messageTitles(), QStringList{"Erreur"});
        // The message starts with the missing folder's path, without a trailing separator.
        QVERIFY(dlg->lastMessage()->text.startsWith("Le dossier " + onC("ROUL/R12") + " n'existe plus ! "));
        // The source list stands on a folder that exists, without the one that is gone.
        QCOMPARE(w.Repertoire1->path(), onC("ROUL"));
        QCOMPARE(w.etiSelection->text(), onC("ROUL"));
        QVERIFY(!lists(w.Repertoire1, "R12"));
        QCOMPARE(ed->rosterText(), withTrailingSep(onC("KEEP")));
        QCOMPARE(box->settings().hdGenerique, withTrailingSep(onC("KEEP")));
        // C still holds only ROUL, so no copy, renamed folder or new folder was made anywhere on
        // the first drive.
        QVERIFY(QDir(c).entryList(QDir::Dirs | QDir::NoDotAndDotDot) == QStringList{"ROUL"});
    }

    void choicesOnAReadOnlyDataFolderClaimNoSuccess_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("then");   // the titles of the messages after it
        QTest::newRow("generic") << "cmdChoixDosGenerique" << "CHOIX DU DOSSIER GENERIQUE COURANT" << "générique"
                                 << QStringList{"Erreur !!"};   // nor does the roster list take it
        QTest::newRow("archive") << "cmdChoixDosArchive" << "CHOIX DU DOSSIER ARCHIVE" << "archive" << QStringList{};
    }
    void choicesOnAReadOnlyDataFolderClaimNoSuccess()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(QStringList, then);
        QDir(c).mkpath("ROUL/R12");
        auto ed = editor();
        const QByteArray config = fileBytes(box->settings().configIni());
        // Every write fails, as in a data folder that cannot be written.
        box->seams.writeFailure = [](const QString &) { return true; };
        FrmGestionDossier w(box->ctx, ed.get());
        openFolder(w.Repertoire1, "ROUL");
        openFolder(w.Repertoire1, "R12");
        click(&w, button);
        box->seams.writeFailure = nullptr;
        QCOMPARE(dlg->messageTitles(), QStringList{title} + then);
        QCOMPARE(dlg->shown[0].icon, MsgIcon::Exclamation);
        // The generic choice names the folder with a trailing separator and the archive choice
        // without one.
        const QString folder = button == "cmdChoixDosGenerique" ? withTrailingSep(onC("ROUL/R12")) : onC("ROUL/R12");
        QCOMPARE(dlg->shown[0].text, "Le choix du dossier " + folder
                                         + " n'a pas pu être enregistré dans le fichier Config.ini.\r\n"
                                           "Raison : No space left on device\r\nIl reste le "
                                           "dossier " + kind + " jusqu'à la fermeture du logiciel.");
        // Config.ini must keep its bytes after the failed write.
        QCOMPARE(fileBytes(box->settings().configIni()), config);
    }

    void removalOpensTheListEditorThenResetsTheBrowsers()
    {
        QDir(c).mkpath("ROUL/R12");
        auto ed = editor();
        // One line in the list, so the list editor opens with one row.
        box->writeLines("DataBul/ListeDossier.txt", {withTrailingSep(onC("ROUL/R12"))});
        FrmGestionDossier w(box->ctx, ed.get());
        openFolder(w.Repertoire1, "ROUL");
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *list = qobject_cast<ListEditorWindow *>(QApplication::activeModalWidget());
            QVERIFY(list);
            // The list editor is closed through its own quit handler, even when a check fails.
            const auto closer = qScopeGuard([list] { list->cmdQuitter_Click(); });
            QCOMPARE(list->windowTitle(), "ENLEVER UN DOSSIER SUR LA LISTE DOSSIER ");
            QCOMPARE(list->lstItems->count(), 1);
            QVERIFY(!list->txtItem->isVisible());
            seen = true;
        });
        click(&w, "cmdEnlever");
        QVERIFY(seen);
        // After the list editor closes, the first browser returns to the first drive.
        QCOMPARE(w.Repertoire1->path(), c);

        // An empty list is announced and the list editor not shown.
        box->writeLines("DataBul/ListeDossier.txt", {});
        click(&w, "cmdEnlever");
        QCOMPARE(dlg->messageTitles(), QStringList{"ATTENTION LA LISTE DES DOSSIERS DE L'EDITEUR EST VIDE"});
    }

    void folderCopyBetweenTheBrowsers()
    {
        touch(onC("ROUL/R12/1A.txt"));
        // The target folder on the second drive, opened in the second browser before the copy.
        QDir(d).mkpath("SAUV");
        FrmGestionDossier w(box->ctx);
        openFolder(w.Repertoire1, "ROUL");
        openFolder(w.Repertoire1, "R12");
        w.Lecteur2->setDrive(withTrailingSep(d));
        openFolder(w.Repertoire2, "SAUV");
        click(&w, "cmdSauvegarder");
        // The copy is placed in the target under the prefix Copie followed by the folder's name,
        // with its files, and it appears in the second browser.
        QVERIFY(QFile::exists(onD("SAUV/CopieR12/1A.txt")));
        QVERIFY(!w.Repertoire2->findItems("CopieR12", Qt::MatchEndsWith).isEmpty());
        // The cursor must be back to the arrow once the copy ends.
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(dlg->lastMessage()->text,
                 "LE DOSSIER " + onC("ROUL/R12") + " EST SAUVEGARDER DANS " + onD("SAUV/CopieR12"));
    }

    void folderManagerHelp()
    {
        FrmGestionDossier w(box->ctx);
        click(&w, "btcInfo");
        QCOMPARE(dlg->lastMessage()->title, "Information");
        const QStringList lines = dlg->lastMessage()->text.split("\r\n");
        // The help text has 14 CRLF-separated lines; the eighth, at index 7, explains the Copie
        // prefix.
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines[7], "Le dossier sera sauvegardé avec le préfixe \"Copie\"ajouter au nom du dossier pour éviter "
                           "un doublon sur un même disque et un blocage du système.");
    }

    // ------------------------------------------------------------ day file manager

    void fileManagerListsDayFilesOnly()
    {
        // Only files ending in .txt, in any case, are listed: neither a .doc nor a file named just
        // txt appears.
        for (const char *n : {"1A.txt", "2A.TXT", "notes.doc", "txt"})
            touch(onC(n));
        // Built without the context, it opens on the home folder, which stands for the first
        // drive, in both lists.
        FrmGestionFichier w;
        QCOMPARE(w.windowTitle(), "GESTION DES FICHIERS");
        QCOMPARE(w.Fichier1->names(), QStringList({"1A.txt", "2A.TXT"}));
        QCOMPARE(w.Fichier2->names(), QStringList({"1A.txt", "2A.TXT"}));
        // Counters read "0" before anything is selected; after a selection the count carries a
        // leading space, such as " 2".
        QCOMPARE(w.etiSelection->text(), "0");
        QCOMPARE(w.etiCopies->text(), "0");
        click(&w, "cmdTousFichiers");
        QCOMPARE(w.etiSelection->text(), " 2");
    }

    void fileCopyShowsItsProgressAndStopsAtAnExistingFile()
    {
        // The three source files hold "new"; 2A.txt already exists on D with "old".
        for (const char *n : {"1A.txt", "2A.txt", "3A.txt"})
            touch(onC(QString("SRC/") + n), "new");
        touch(onD("2A.txt"), "old");
        FrmGestionFichier w;
        openFolder(w.Repertoire1, "SRC");
        w.Lecteur2->setDrive(withTrailingSep(d));
        click(&w, "cmdTousFichiers");
        QCOMPARE(w.etiSelection->text(), " 3");
        click(&w, "btcCopy");
        // The copy goes in order and stops at 2A.txt: 1A.txt is copied, 2A.txt is not overwritten,
        // 3A.txt is never reached, and one error is shown.
        QCOMPARE(w.etiCopies->text(), " 1");
        QCOMPARE(w.Fichier2->names(), QStringList({"1A.txt", "2A.txt"}));
        QCOMPARE(dlg->messageTitles(), QStringList{"Erreur"});
        // The file that was there keeps its bytes; the one before it was copied whole.
        QCOMPARE(fileBytes(onD("2A.txt")), QByteArray("old"));
        QCOMPARE(fileBytes(onD("1A.txt")), QByteArray("new"));
    }

    void copyAndDeleteActOnTheFilesSelected()
    {
        for (const char *n : {"1A.txt", "2A.txt", "3A.txt"})
            touch(onC(QString("SRC/") + n));
        QDir(c).mkpath("SRC/EMPTY");
        FrmGestionFichier w;
        openFolder(w.Repertoire1, "SRC");
        w.Lecteur2->setDrive(withTrailingSep(d));
        // Selected by the keys as well as by the mouse.
        select(w.Fichier1, {"1A.txt", "3A.txt"});
        QCOMPARE(w.etiSelection->text(), " 2");

        // Answered No, the deletion keeps the files and leaves the selection and its count as they
        // were.
        dlg->answerMessage(MsgResult::No);
        click(&w, "cmdSupprimer");
        QCOMPARE(dlg->shown[0].text, "Désirez-vous vraiment supprimer les fichiers séléctionnés ?");
        QCOMPARE(w.Fichier1->selectedNames(), QStringList({"1A.txt", "3A.txt"}));
        QCOMPARE(w.etiSelection->text(), " 2");

        click(&w, "btcCopy");
        // Only the two selected files reach D, and after a full copy the copy counter reads "0".
        QCOMPARE(QDir(d).entryList(QDir::Files), QStringList({"1A.txt", "3A.txt"}));
        QCOMPARE(dlg->lastMessage()->text, "Les fichiers ont été correctement copiés !");
        QCOMPARE(w.etiCopies->text(), "0");

        dlg->answerMessage(MsgResult::Yes);
        click(&w, "cmdSupprimer");
        // Answered Yes, the selected files are removed and the count returns to "0".
        QCOMPARE(w.Fichier1->names(), QStringList{"2A.txt"});
        QCOMPARE(w.etiSelection->text(), "0");

        // A new folder has nothing selected: both commands ask for a selection.
        select(w.Fichier1, {"2A.txt"});
        openFolder(w.Repertoire1, "EMPTY");
        QCOMPARE(w.etiSelection->text(), " 0");
        dlg->clear();
        click(&w, "btcCopy");
        click(&w, "cmdSupprimer");
        // With nothing selected, each command shows one prompt to select files and does nothing
        // else.
        QCOMPARE(dlg->shown.size(), 2);
        QCOMPARE(dlg->shown[0].text, "Veuillez sélectionner les  fichiers à copier !");
        QCOMPARE(dlg->shown[1].text, "Veuillez sélectionner les  fichiers à supprimer !");
    }

    void fileManagerFromTheEditorMenu()
    {
        auto ed = editor();
        // The action is looked up under its name as it stands; it must exist and be enabled.
        QAction *a = EditorProbe(*ed).action("G_estionFchiers");
        QVERIFY(a && a->isEnabled());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<FrmGestionFichier *>(QApplication::activeModalWidget());
            QVERIFY(w);
            const auto closer = qScopeGuard([w] { w->reject(); });
            seen = true;
            // Cancel must close the modal window, or trigger would not return and the test would
            // hang.
            click(w, "btcCancel");
        });
        a->trigger();
        QVERIFY(seen);
    }
};

// Builds the application, then runs every private slot as a test, with init before and cleanup
// after each one.
QTEST_MAIN(TestFolderManagers)
#include "tst_foldermanagers.moc"
