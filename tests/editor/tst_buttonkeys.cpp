// Enter on the focused push button presses it in every window of the
// program whose push buttons take the focus (those of the editor and of the
// preview never do), each opened as the driver opens it: the windows of the
// editor's menus, the second step of the conversion wizard, its criteria and
// the verso editor. The walk takes each button's own handlers off first, so
// that it counts presses and runs no command. Return in a list of these
// windows makes the list's own choice and presses no button.
#include "conversion/ui/browsers.h"
#include "conversion/ui/frmreglagepara.h"
#include "conversion/ui/wizard.h"
#include "editor/formsurface.h"
#include "support/editorfixture.h"
#include "tuning/modaldriver.h"
#include "verso/ui/frmverso.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Enter on each push button of the window that the driver can reach (shown,
// enabled, taking the focus, opening no menu); the buttons it did not press
// once, by name and caption.
QStringList notPressedByEnter(QWidget *window)
{
    QStringList missed;
    int tried = 0;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (!b->isVisible() || !b->isEnabled() || b->menu() || b->focusPolicy() == Qt::NoFocus)
            continue;
        ++tried;
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        int presses = 0;
        QObject::connect(b, &QAbstractButton::clicked, b, [&presses] { ++presses; });
        QTest::keyClick(b, Qt::Key_Return);
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        if (presses != 1)
            missed << b->objectName() + QStringLiteral(" \"") + b->text() + u'"';
    }
    if (tried == 0)
        missed << QStringLiteral("(no button to press in %1)").arg(window->objectName());
    return missed;
}

// Stands for the accessibility bridge with a listener on the bus: it takes
// the keys the window system hands to a window and gives them back to that
// window later, posted, without their scan code and time.
class LateKeys : public QObject {
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWindowType() || !e->spontaneous()
            || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease))
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        QCoreApplication::postEvent(o, new QKeyEvent(k->type(), k->key(), k->modifiers(), k->text(),
                                                     k->isAutoRepeat(), ushort(k->count())));
        return true;
    }
};

// A roster export of one period: a click on it asks nothing.
const QByteArray kOnePeriodExport = "[RLT]\r\nROUL=R12\r\nLIEU=PARIS NORD\r\nDDA1=20040101\r\nDFA1=20040630\r\n"
                                    "[JOS]\r\nNUJS=101A\r\nHDJS=0530\r\nHFJS=1345\r\n";

// The shown top-level window of that name.
QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

} // namespace

class TestButtonKeys : public QObject, public EditorFixture {
    Q_OBJECT

private slots:
    void init()
    {
        openSandbox();
        installVersoEditor(box->ctx);
        openEditor();
    }
    void cleanup()
    {
        uninstallVersoEditor(box->ctx);
        closeEditor();
    }

    // Opens the window of a row (an editor menu entry, or the window itself)
    // and acts on it once it is the modal window in front.
    void onWindowOf(const QString &command, const std::function<void(QDialog *)> &act)
    {
        bool walked = false;
        onModal<QDialog>([&](QDialog *d) {
            act(d);
            walked = true;
            if (d->isVisible())
                forceClose(d);
        });
        if (command == u"frmCheminDossier")
            cheminDossierWindow(box->ctx)->exec();
        else if (command == u"frmReglagePara")
            showReglagePara(box->ctx);
        else
            EditorProbe(*w).action(command)->trigger();
        QVERIFY(walked);
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("command");   // the editor's menu entry, or the window opened straight
        QTest::addColumn<QString>("window");    // a window that stays open beside the editor
        QTest::newRow("identity block") << "ModCar" << QString();
        QTest::newRow("options") << "O_ptions" << QString();
        QTest::newRow("about") << "A_propos" << QString();
        QTest::newRow("list editor") << "G_ares" << QString();
        QTest::newRow("automatism") << "A_utomatisme" << QString();
        QTest::newRow("conversion wizard") << "ConvertVoltane" << QString();
        QTest::newRow("conversion wizard, second step") << "frmCheminDossier" << QString();
        QTest::newRow("conversion criteria") << "frmReglagePara" << QString();
        QTest::newRow("file manager") << "G_estionFchiers" << QString();
        QTest::newRow("folder manager") << "Gestion_Dossiers" << QString();
        QTest::newRow("table import") << "ImportPara" << QString();
        QTest::newRow("table export") << "ExportPara" << QString();
        QTest::newRow("tuning mock-up") << "ReglaBul" << QString();
        QTest::newRow("centring") << "Centrage_bulletin" << QString();
        QTest::newRow("verso editor") << "V_erso" << "frmVerso";
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QStringList missed;
        if (window.isEmpty()) {
            onWindowOf(command, [&](QDialog *d) { missed = notPressedByEnter(d); });
            if (QTest::currentTestFailed())
                return;
        } else {
            EditorProbe(*w).action(command)->trigger();
            QWidget *opened = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (opened = shownWindow(window)) != nullptr; }, 30000));
            missed = notPressedByEnter(opened);
            opened->close();
        }
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not pressed by Enter: ") + missed.join(u", ")));
    }

    // Enter on a button of the About box: Return or the keypad's Enter
    // presses the focused "Infos système..." once and not the box's default
    // "OK"; a key held down, repeating, presses it once, and so does Space.
    // The X server sends a held key's repeats as a release and a press of one
    // instant, which Qt marks as repeats only when both reach it at once: the
    // key comes here as Qt hands it over from the server, to the window, with
    // its scan code and the server's time, its repeats marked or not, and
    // handed back late or not by the accessibility bridge.
    void keysOnAButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("repeats");   // presses the held key repeats
        QTest::addColumn<bool>("marked");   // Qt marks them as repeats
        QTest::addColumn<bool>("late");     // the accessibility bridge hands them back
        const int none = int(Qt::NoModifier);
        const int keypad = int(Qt::KeypadModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << none << 0 << true << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 0 << true << false;
        QTest::newRow("Space") << int(Qt::Key_Space) << none << 0 << true << false;
        QTest::newRow("Return held") << int(Qt::Key_Return) << none << 5 << true << false;
        QTest::newRow("Return held, repeats unmarked") << int(Qt::Key_Return) << none << 5 << false << false;
        QTest::newRow("keypad Enter held") << int(Qt::Key_Enter) << keypad << 5 << true << false;
        QTest::newRow("keypad Enter held, repeats unmarked") << int(Qt::Key_Enter) << keypad << 5 << false << false;
        QTest::newRow("Space held") << int(Qt::Key_Space) << none << 5 << true << false;
        QTest::newRow("Space held, repeats unmarked") << int(Qt::Key_Space) << none << 5 << false << false;
        QTest::newRow("Return held, repeats unmarked, handed back late")
            << int(Qt::Key_Return) << none << 5 << false << true;
    }
    void keysOnAButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, repeats);
        QFETCH(bool, marked);
        QFETCH(bool, late);
        QStringList pressed;
        LateKeys bridge;
        if (late)
            qApp->installEventFilter(&bridge);
        onWindowOf(QStringLiteral("A_propos"), [&](QDialog *d) {
            for (QPushButton *b : d->findChildren<QPushButton *>()) {
                QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
                connect(b, &QAbstractButton::clicked, b, [&pressed, b] { pressed << b->objectName(); });
            }
            auto *sysInfo = d->findChild<QPushButton *>(QStringLiteral("cmdSysInfo"));
            QVERIFY(sysInfo);
            sysInfo->setFocus(Qt::TabFocusReason);
            QVERIFY(QTest::qWaitFor([sysInfo] { return sysInfo->hasFocus(); }));
            // The keyboard's rules put themselves back before the bridge as
            // the window gets the keyboard, once that event is over: done
            // before the first key, as a driver's key comes after the window
            // has the keyboard.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            const auto mods = Qt::KeyboardModifiers(modifiers);
            const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
            // The key's scan code, and the server's time in milliseconds:
            // a first repeat after 660 ms, then one every 40 ms.
            const quint32 scanCode = key == Qt::Key_Enter ? 104 : key == Qt::Key_Space ? 65 : 36;
            ulong time = 1000;
            const auto send = [&](QEvent::Type type, bool repeat) {
                QKeyEvent e(type, key, mods, scanCode, 0, 0, text, repeat && marked);
                e.setTimestamp(time);
                QSpontaneKeyEvent::setSpontaneous(&e);
                QApplication::instance()->notify(d->windowHandle(), &e);
                // What was handed back is delivered before the next key comes.
                QCoreApplication::sendPostedEvents();
            };
            send(QEvent::KeyPress, false);
            time += 660;
            for (int i = 0; i < repeats; ++i, time += 40) {
                send(QEvent::KeyRelease, true);
                send(QEvent::KeyPress, true);
            }
            send(QEvent::KeyRelease, false);
        });
        qApp->removeEventFilter(&bridge);
        QCOMPARE(pressed, QStringList{QStringLiteral("cmdSysInfo")});
    }

    // Tab into a list, Return: the list makes its choice (a file framed is
    // taken as a click takes it, a folder framed opens: the first folder
    // inside the one open, framed by the arrow down), and nothing else
    // happens: no button of the window runs (none is a hidden default), no
    // message or window opens, the window stays, the print table in use
    // stays. The list editor's default button "Ajouter" waits for a text.
    void returnInAListMakesOnlyItsChoice_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("list");
        const auto rows = [](const char *window, const char *command, std::initializer_list<const char *> lists) {
            for (const char *list : lists)
                QTest::addRow("%s, %s", window, list) << QString::fromLatin1(command) << QString::fromUtf8(list);
        };
        rows("table import", "ImportPara", {"Fichier", "Répertoire", "Unité"});
        rows("table export", "ExportPara", {"Fichier", "Répertoire", "Unité"});
        rows("conversion wizard", "ConvertVoltane", {"Fichier", "Répertoire", "Unité"});
        rows("conversion wizard, second step", "frmCheminDossier", {"Répertoire", "Unité"});
        rows("file manager", "G_estionFchiers",
             {"Fichier1", "Repertoire1", "Lecteur1", "Fichier2", "Repertoire2", "Lecteur2"});
        rows("folder manager", "Gestion_Dossiers", {"Repertoire1", "Lecteur1", "Repertoire2", "Lecteur2"});
        rows("list editor", "G_ares", {"lstItems"});
        rows("automatism", "A_utomatisme", {"lstItems"});
    }
    void returnInAListMakesOnlyItsChoice()
    {
        QFETCH(QString, command);
        QFETCH(QString, list);
        // What the lists show on opening: the home folder, with an export
        // of one period first, a print table, and a folder.
        const QDir home = QDir::home();
        QFile a(home.filePath(QStringLiteral("a.txt")));
        QVERIFY(a.open(QIODevice::WriteOnly) && a.write(kOnePeriodExport) == kOnePeriodExport.size());
        a.close();
        // A print table that differs from the one in use by its first value.
        QFile defaults(QStringLiteral(VOPAL_TEST_DATA "/printing/ParametresImp.defaults.txt"));
        QVERIFY(defaults.open(QIODevice::ReadOnly));
        QByteArray other = defaults.readAll();
        QVERIFY(other.startsWith("0\r\n"));
        other.replace(0, 1, "1.5");
        QFile p(home.filePath(QStringLiteral("ParametresImp.txt")));
        QVERIFY(p.open(QIODevice::WriteOnly) && p.write(other) == other.size());
        p.close();
        QVERIFY(home.mkpath(QStringLiteral("exports")));
        const auto removeHomeFiles = qScopeGuard([home] {
            QFile::remove(home.filePath(QStringLiteral("a.txt")));
            QFile::remove(home.filePath(QStringLiteral("ParametresImp.txt")));
            QDir(home.filePath(QStringLiteral("exports"))).removeRecursively();
        });
        const QByteArray tableFile = box->read(QStringLiteral("DataBul/ParametresImp.txt"));
        const PrintPositionTable table = box->table();
        dlg->clear();

        QStringList ran, opened;
        QString taken, framed, folderOpened, notReached;
        bool stayed = false, reached = false;
        onWindowOf(command, [&](QDialog *d) {
            // Active for the window system too: a modal window counts as
            // active as soon as the window it stands over has the focus.
            VOPAL_VERIFY_ACTIVE(QTest::qWaitFor([d] {
                return QApplication::activeWindow() == d && QGuiApplication::focusWindow() == d->windowHandle();
            }), d);
            auto *target = d->findChild<QWidget *>(list);
            QVERIFY2(target, qPrintable(list));
            for (QPushButton *b : d->findChildren<QPushButton *>())
                connect(b, &QAbstractButton::clicked, b, [&ran, b] { ran << b->objectName(); });
            if (auto *files = qobject_cast<FileList *>(target))
                connect(files, &FileList::fileClicked, files, [&taken](const QString &name) { taken = name; });
            // Any window the key would open is noted and closed.
            QTimer watch;
            connect(&watch, &QTimer::timeout, [&] {
                QWidget *m = QApplication::activeModalWidget();
                if (m && m != d) {
                    opened << (m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className())
                                                         : m->objectName());
                    forceClose(m);
                }
            });
            watch.start(5);
            for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Tab);
            reached = QApplication::focusWidget() == target;
            if (!reached) {
                const QWidget *f = QApplication::focusWidget();
                notReached = QStringLiteral("%1 not reached by Tab (the focus is on %2)")
                                 .arg(list, f ? f->objectName() + u' ' + QLatin1String(f->metaObject()->className())
                                              : QStringLiteral("nothing"));
                return;
            }
            // In a folder list, the first folder inside the one open.
            auto *folders = qobject_cast<FolderList *>(target);
            if (folders)
                QTest::keyClick(target, Qt::Key_Down);
            if (auto *view = qobject_cast<QAbstractItemView *>(target); view && view->currentIndex().isValid())
                framed = view->currentIndex().data(folders ? Qt::UserRole : Qt::DisplayRole).toString();
            const QString before = folders ? folders->path() : QString();
            QTest::keyClick(target, Qt::Key_Return);
            // What the key has posted runs too.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            watch.stop();
            stayed = d->isVisible();
            if (folders) {
                QVERIFY2(framed != before, qPrintable(QStringLiteral("no folder inside %1").arg(before)));
                folderOpened = folders->path();
            }
        });
        QVERIFY2(reached, qPrintable(notReached));
        QVERIFY2(ran.isEmpty(), qPrintable(QStringLiteral("buttons run: ") + ran.join(u", ")));
        QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("windows opened: ") + opened.join(u", ")));
        QVERIFY2(dlg->shown.isEmpty(), qPrintable(QStringLiteral("shown: ") + dlg->shown.value(0).title + u' '
                                                  + dlg->shown.value(0).text));
        QVERIFY(stayed);
        QCOMPARE(box->read(QStringLiteral("DataBul/ParametresImp.txt")), tableFile);
        QCOMPARE(box->table().horizontal(), table.horizontal());
        QCOMPARE(box->table().vertical(), table.vertical());
        if (list.startsWith(QStringLiteral("Fichier")))
            QCOMPARE(taken, framed);
        if (!folderOpened.isNull())
            QCOMPARE(folderOpened, framed);
    }
};

QTEST_MAIN(TestButtonKeys)
#include "tst_buttonkeys.moc"
