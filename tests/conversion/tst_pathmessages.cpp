// Paths in the program's messages and input boxes, on a key and in a roster
// folder whose names hold blanks: the box, as the driver reads it on the
// smallest screen the program opens on, goes on to the next line only
// between the folders of a path, never inside a folder's name nor after the
// path's root; the box still says its text as written, and a message copies
// it so (Ctrl+C, its text's menu), a path selected in it too. The folder's path
// shown whole as a tooltip wraps the same way. The screen is the only one
// of the offscreen platform (the main below describes it).
#include "conversion/folders.h"
#include "core/daycommands.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/ui/qtdialogs.h"
#include "support/linebreaks.h"
#include "support/offscreenscreen.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

const QString kKey = QStringLiteral("CLE USB DU CONDUCTEUR DE RESERVE 32 GO - BULLETINS 2026");
const QString kRoster = QStringLiteral("ROULEMENT 105 SEMAINE PAIRE HIVER 2026-2027");

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Where a label's text, laid out as the label lays it out at any width from
// half its own to its own, begins a line inside one of the paths: anywhere
// in them but just after a separator that is not the path's root ("/" at
// its start), or reads a mark alone. Empty when it never does.
QString lineBreakInsidePaths(const QLabel *label, const QStringList &paths)
{
    const QString read = withoutBreakMarks(label->text());
    QList<bool> mayBegin(read.size(), true);
    for (const QString &path : paths) {
        for (qsizetype at = read.indexOf(path); at >= 0; at = read.indexOf(path, at + 1)) {
            qsizetype root = at;
            while (root < at + path.size() && isSeparator(read[root]))
                ++root;
            for (qsizetype k = at + 1; k <= at + path.size() && k < read.size(); ++k)
                mayBegin[k] = k > root && isSeparator(read[k - 1]);
        }
    }
    return lineBreakFault(label, mayBegin);
}

// Selects a part of a label's text, given as the label reads it (without
// the marks that only tell where a line may end), as the driver selects it
// with the mouse; false where the label does not read it.
bool selectReadPart(QLabel *label, const QString &part)
{
    const QString shown = label->text();
    // Where each character read stands in the label: its position there,
    // a line's end ("\r\n") being one position for the label.
    QList<int> positionOf;
    int position = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!isBreakMark(shown[i]))
            positionOf << position;
        if (!(shown[i] == u'\r' && i + 1 < shown.size() && shown[i + 1] == u'\n'))
            ++position;
    }
    const qsizetype at = withoutBreakMarks(shown).indexOf(part);
    if (at < 0 || part.isEmpty())
        return false;
    const int from = positionOf[at];
    label->setSelection(from, positionOf[at + part.size() - 1] + 1 - from);
    return label->hasSelectedText();
}

// Ctrl+C on a widget of a box, as the keyboard gives it; what it copied.
QString copiedBy(QWidget *widget)
{
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

// What a box showed, as it was checked.
struct Seen {
    QString title;
    QString text;    // the text the box gives
    QString fault;   // empty when it reads well
    QString copied;  // what Ctrl+C copied from a message
    // Each path its text names, and what Ctrl+C copied of the part of the
    // text that shows it, selected with the mouse.
    QStringList paths, pathsCopied;
};

// Looks at every message and input box the program opens, while it lives:
// the label that shows the text, and the text the box gives; then answers
// it (Non, OK, or the name given for an input box; an input box without
// one is cancelled).
class BoxReader : public QObject {
public:
    BoxReader(QStringList paths, QString inputAnswer) : m_paths(std::move(paths)), m_answer(std::move(inputAnswer))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(5);
    }
    QList<Seen> seen;

private:
    void look()
    {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_last)
            return;
        m_last = box;
        Seen s;
        s.title = box->windowTitle();
        auto *message = qobject_cast<QMessageBox *>(box);
        auto *input = qobject_cast<QInputDialog *>(box);
        s.text = message ? message->text() : input ? input->labelText() : QString();
        // The label that shows the text, laid out.
        QLabel *shows = nullptr;
        for (QLabel *l : box->findChildren<QLabel *>())
            if (l->isVisible() && withoutBreakMarks(l->text()) == s.text)
                shows = l;
        if (s.text.contains(QChar(0xFDD0)) || s.text.contains(QChar(0xFDD1)))
            s.fault = QStringLiteral("the box gives its text with the marks of its paths");
        else if (!shows)
            s.fault = QStringLiteral("no label shows the text");
        else
            s.fault = lineBreakInsidePaths(shows, m_paths);
        if (message) {
            // With the keyboard on its default button; then a part of the
            // text selected with the mouse, which gives the text the
            // keyboard, and the keyboard on the button again.
            QWidget *button = message->focusWidget() ? message->focusWidget() : message;
            s.copied = copiedBy(button);
            for (const QString &path : m_paths) {
                if (!shows || !s.text.contains(path))
                    continue;
                s.paths << path << path;
                shows->setFocus(Qt::MouseFocusReason);
                if (selectReadPart(shows, path))
                    s.pathsCopied << copiedBy(shows) << copiedBy(button);
                else
                    s.pathsCopied << QStringLiteral("(not selected)");
            }
        }
        seen << s;
        if (input) {
            if (m_answer.isEmpty()) {
                input->reject();
            } else {
                input->setTextValue(m_answer);
                input->accept();
            }
        } else if (message) {
            QAbstractButton *no = message->button(QMessageBox::No);
            (no ? no : message->button(QMessageBox::Ok))->click();
        }
    }

    const QStringList m_paths;
    const QString m_answer;
    QPointer<QDialog> m_last;
    QTimer m_timer;
};

enum class Command { GenericSave, ArchiveSave, ArchiveChoice, GenericChoice, FolderCreation, FolderBackUp, FailedSave };

} // namespace

Q_DECLARE_METATYPE(Command)

class TestPathMessages : public QObject {
    Q_OBJECT

    // Gives the command on the roster folder of the key; `seen` says what
    // each box it opened showed.
    static void giveCommand(Command command, QList<Seen> &seen)
    {
        Sandbox box;
        box.configured();
        const QString key = box.path(kKey);
        const QString roster = joinPath(key, kRoster);
        const QString saves = box.path(QStringLiteral("SAUVEGARDES DES ROULEMENTS DU DEPOT"));
        QVERIFY(QDir().mkpath(roster) && QDir().mkpath(saves));
        Settings &settings = box.settings();
        settings.hdGenerique = withTrailingSep(roster);
        settings.hdArchive = withTrailingSep(roster);
        box.day().setBox(7, QStringLiteral("105"));
        box.day().setBox(8, QStringLiteral("1050"));
        // Every path the messages may name: the roster folder, its back-up,
        // and the day file.
        const QStringList paths{roster, saves + QStringLiteral("/Copie") + kRoster, joinPath(roster, "1050.txt")};
        BoxReader reader(paths, command == Command::FolderCreation ? QStringLiteral("SEMAINE IMPAIRE") : QString());
        switch (command) {
        case Command::GenericSave:
            QVERIFY(Sauve_Jourgene(box.day(), settings, box.files()));
            QVERIFY(!Sauve_Jourgene(box.day(), settings, box.files()));
            break;
        case Command::ArchiveSave:
            QVERIFY(Sauve_Archive(box.day(), settings, box.files()));
            QVERIFY(!Sauve_Archive(box.day(), settings, box.files()));
            break;
        case Command::ArchiveChoice:
            QVERIFY(chooseArchiveFolder(settings, roster, {}).done);
            break;
        case Command::GenericChoice:
            QVERIFY(chooseGenericFolder(settings, roster, {}).done);
            break;
        case Command::FolderCreation:
            QVERIFY(createRosterFolder(settings, roster).done);
            break;
        case Command::FolderBackUp:
            QVERIFY(saveFolderCopy(roster, saves, {}).done);
            break;
        case Command::FailedSave:
            box.seams.writeFailure = [](const QString &) { return true; };
            QVERIFY(!Sauve_Jourgene(box.day(), settings, box.files()));
            break;
        }
        seen = reader.seen;
    }

private slots:
    void initTestCase()
    {
        // The smallest screen the program opens on.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
        installQtDialogs();
    }

    // Each command as the driver gives it, on the roster folder of the key;
    // the rows name the boxes that name a folder of it.
    void pathsGoOnOnlyBetweenFolders_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("generic day saved, then saved again")
            << Command::GenericSave << QStringList{"SAUVEGARDE REUSSIE", "ATTENTION !!! "};
        QTest::newRow("archive day saved, then saved again")
            << Command::ArchiveSave << QStringList{"SAUVEGARDE REUSSIE", "ATTENTION !!"};
        QTest::newRow("archive folder chosen") << Command::ArchiveChoice << QStringList{"CHOIX DU DOSSIER ARCHIVE"};
        QTest::newRow("generic folder chosen")
            << Command::GenericChoice << QStringList{"CHOIX DU DOSSIER GENERIQUE COURANT"};
        QTest::newRow("roster folder created")
            << Command::FolderCreation << QStringList{"Création d'un dossier roulement", "CREATION DU DOSSIER"};
        // A box without a title of its own bears the program's name.
        QTest::newRow("roster folder backed up") << Command::FolderBackUp << QStringList{applicationTitle()};
        QTest::newRow("day not saved") << Command::FailedSave << QStringList{"ECHEC DE LA SAUVEGARDE !!"};
    }
    void pathsGoOnOnlyBetweenFolders()
    {
        QFETCH(Command, command);
        QFETCH(QStringList, titles);
        QList<Seen> seen;
        giveCommand(command, seen);
        if (QTest::currentTestFailed())
            return;
        QStringList shownTitles;
        for (const Seen &s : std::as_const(seen)) {
            QVERIFY2(s.fault.isEmpty(), qPrintable(s.title + QStringLiteral(": ") + s.fault + u'\n' + s.text));
            if (s.text.contains(kKey) && s.text.contains(kRoster))
                shownTitles << s.title;
        }
        QCOMPARE(shownTitles, titles);
    }

    // The same messages: Ctrl+C copies a message's text as the box says it,
    // without the marks that lay out its paths; a path selected with the
    // mouse where the box shows it copies as the path it is.
    void messagesCopyAsTheySay_data() { pathsGoOnOnlyBetweenFolders_data(); }
    void messagesCopyAsTheySay()
    {
        QFETCH(Command, command);
        QList<Seen> seen;
        giveCommand(command, seen);
        if (QTest::currentTestFailed())
            return;
        int messages = 0, paths = 0;
        for (const Seen &s : std::as_const(seen)) {
            if (s.copied.isNull() && s.paths.isEmpty())
                continue;   // an input box
            ++messages;
            QCOMPARE(s.copied, s.text);
            QCOMPARE(s.pathsCopied, s.paths);
            paths += int(s.paths.size());
        }
        QVERIFY(messages > 0);
        QVERIFY(paths > 0);
    }

    // A message's own menu on its text: "Tout sélectionner", then "Copier",
    // copies the text as the box says it.
    void messageMenuCopiesAsItSays()
    {
        Sandbox box;
        const QString roster = joinPath(box.path(kKey), kRoster);
        const QString text = QStringLiteral("Le dossier ") + pathInMessage(roster) + QStringLiteral(" n'existe plus ! ")
                             + kCrLf + QStringLiteral("Il est retiré de la liste.");
        QString copied;
        // Opens the menu of the label that shows the text and chooses its
        // entry `entry` (0: copy, 1: select all); false when no menu opened.
        const auto choose = [](QLabel *label, int entry) {
            QTimer pick;
            QObject::connect(&pick, &QTimer::timeout, [&] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                pick.stop();
                const QList<QAction *> entries = menu->actions();
                if (entry < entries.size())
                    entries[entry]->trigger();
                menu->close();
            });
            pick.start(5);
            const QPoint at = label->rect().center();
            QContextMenuEvent e(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
            QApplication::sendEvent(label, &e);
            return QTest::qWaitFor([&pick] { return !pick.isActive(); }, 30000);
        };
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            auto *message = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!message || !message->isVisible())
                return;
            reader.stop();
            for (QLabel *l : message->findChildren<QLabel *>()) {
                if (l->isVisible() && withoutBreakMarks(l->text()) == message->text()) {
                    QGuiApplication::clipboard()->clear();
                    copied = choose(l, 1) && choose(l, 0) ? QGuiApplication::clipboard()->text()
                                                          : QStringLiteral("(no menu)");
                }
            }
            message->accept();
        });
        reader.start(5);
        showMessage(QStringLiteral("Dossier"), text, MsgIcon::Exclamation);
        QCOMPARE(copied, withoutPathMarks(text));
    }

    // The roster box's tooltip on the folder of the key: wider than the
    // screen, it wraps, and only between folders; it reads as the path.
    void tooltipGoesOnOnlyBetweenFolders()
    {
        Sandbox box;
        const QString roster = QDir::toNativeSeparators(joinPath(box.path(kKey), kRoster));
        PathLineEdit line;
        line.setText(roster);
        line.resize(200, line.sizeHint().height());
        line.show();
        QVERIFY(QTest::qWaitForWindowExposed(&line));
        const QPoint at(line.width() / 2, line.height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, line.mapToGlobal(at));
        QApplication::sendEvent(&line, &help);
        QLabel *tip = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *l = qobject_cast<QLabel *>(w); l && l->objectName() == u"qtooltip_label" && l->isVisible())
                    tip = l;
            return tip != nullptr;
        }, 30000));
        QCOMPARE(withoutBreakMarks(QToolTip::text()), roster);
        QVERIFY2(tip->wordWrap(), "the tooltip is no wider than the screen: nothing to check");
        const QString split = lineBreakInsidePaths(tip, {roster});
        QToolTip::hideText();
        QVERIFY2(split.isEmpty(), qPrintable(split));
    }
};

int main(int argc, char *argv[])
{
    // The offscreen platform with the smallest screen the program opens on.
    QTemporaryDir dir;
    if (!vopal::test::useOneOffscreenScreen(dir, 800, 600, 96))
        return 1;
    const ScalingEnvironment outside = keepQtFromScaling();
    QApplication app(argc, argv);
    outside.restore();
    TestPathMessages test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pathmessages.moc"
