// The editor's command table and the layouts that refer to it: every entry has
// one row and does something, and every entry, reordering and button a
// layout names is one the editor of that layout has.
#include "editor/commandtable.h"
#include "layouts/editorlayout.h"

#include <QSet>
#include <QtTest>
#include <algorithm>

using namespace vopal;

namespace {

using Kind = CommandRow::Kind;

QString nameOf(Command c)
{
    return QString::fromUtf16(commandRow(c).name);
}

// The editor of the layout shows the entry (the scale switch only where the
// layout has a caption for it).
bool onLayout(const EditorLayout &l, Command c)
{
    return commandRow(c).caption || !l.scaleCaption.isEmpty();
}

} // namespace

class TestCommandTable : public QObject {
    Q_OBJECT

private slots:
    void everyEntryHasOneRowAndDoesSomething()
    {
        QList<int> rowsOf(kCommandCount, 0);
        QSet<QString> names;
        QSet<int> seenMenus;
        QHash<int, int> entriesOf;
        for (const CommandRow &r : commandTable()) {
            const QString name = QString::fromUtf16(r.name);
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(int(r.command))));
            ++rowsOf[int(r.command)];
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // A menu comes before what it holds.
            if (r.menu) {
                QVERIFY2(seenMenus.contains(int(*r.menu)), qPrintable(name));
                ++entriesOf[int(*r.menu)];
            }
            switch (r.kind) {
            case Kind::Menu:
                QVERIFY2(!r.run && !r.repeats, qPrintable(name));
                seenMenus.insert(int(r.command));
                break;
            case Kind::Entry:
                QVERIFY2(r.run, qPrintable(name));
                QVERIFY2(!r.repeats, qPrintable(name));
                break;
            case Kind::PopupEntry:
                QVERIFY2(!r.run && !r.menu && r.repeats, qPrintable(name));
                QVERIFY2(commandRow(*r.repeats).kind == Kind::Entry, qPrintable(name));
                QVERIFY2(commandRow(*r.repeats).caption, qPrintable(name));   // on every layout
                break;
            }
        }
        for (int c = 0; c < kCommandCount; ++c)
            QVERIFY2(rowsOf[c] == 1, qPrintable(QString::number(c)));
        for (int m : std::as_const(seenMenus))
            QVERIFY2(entriesOf.value(m) > 0, qPrintable(nameOf(Command(m))));
    }

    void layoutsNameEntriesTheirEditorHas_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("standard") << int(LayoutKind::Standard);
        QTest::newRow("reduced") << int(LayoutKind::Reduced);
        QTest::newRow("large fonts") << int(LayoutKind::LargeFonts);
    }
    void layoutsNameEntriesTheirEditorHas()
    {
        QFETCH(int, layout);
        const EditorLayout &l = editorLayout(LayoutKind(layout));
        for (const MenuText &t : l.menuTexts)
            QVERIFY2(onLayout(l, t.command), qPrintable(nameOf(t.command)));
        // An entry moves within its own menu.
        for (const MenuOrder &o : l.menuOrder) {
            QVERIFY2(onLayout(l, o.command) && onLayout(l, o.before), qPrintable(nameOf(o.command)));
            const CommandRow &moved = commandRow(o.command);
            const CommandRow &before = commandRow(o.before);
            QVERIFY2(moved.kind == before.kind && moved.menu == before.menu, qPrintable(nameOf(o.command)));
        }
        // Every button runs an entry of the menus this editor has (the tab
        // button runs the tab-mode switch).
        for (const ButtonPlace &b : l.buttons) {
            if (b.name == u"cmdTab")
                continue;
            const auto rows = buttonTable();
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [&](const ButtonRow &r) { return b.name == QStringView(r.button); });
            QVERIFY2(row != rows.end(), qPrintable(b.name));
            QVERIFY2(commandRow(row->runs).kind == Kind::Entry && onLayout(l, row->runs), qPrintable(b.name));
        }
    }
};

QTEST_APPLESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
