// The typing limit of the text boxes that the program fills from a file or
// from the day: a value longer than the driver can type shows whole, stays as
// read when the driver changes something else in the same window and
// confirms, and typing still stops at the limit. One table over the windows.
#include "automatisms/store.h"
#include "automatisms/ui/frmautomatisme.h"
#include "context/context.h"
#include "conversion/criteria.h"
#include "conversion/ui/frmreglagepara.h"
#include "core/settings.h"
#include "core/ui/identitydialog.h"
#include "core/ui/optionsdialog.h"
#include "core/ui/windowkit.h"
#include "platform/paths.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"
#include "verso/ui/frmverso.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace vopal;
using namespace vopal::test;

namespace {

bool showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

QLineEdit *named(QWidget *w, const QString &name)
{
    return w->findChild<QLineEdit *>(name);
}

// One window as the test drives it: the value put where the window reads it
// (a file or the day), the window opened, another box changed and the change
// confirmed as the driver does it, and the value as kept.
class Window {
public:
    virtual ~Window() = default;
    virtual void store(const QString &box, const QString &value) = 0;
    virtual QWidget *open() = 0;
    virtual void changeElsewhereAndConfirm() = 0;
    virtual QString kept(const QString &box) = 0;
};

// A train line filed under "4711" in "Automatisme.ini", picked in the list;
// the km changed, then "Enregistrer".
class AutomatismWindow : public Window {
public:
    // Builds a throwaway FrmAutomatisme only to read which object name sits at each box index,
    // then writes a one-train file: index 0 always gets "4711", the index whose box is named `box`
    // gets `value`, and every other key is left empty. For example, "txtDe" at index k gives the
    // line automatismKeys()[k] + "=BORDEAUX".
    void store(const QString &box, const QString &value) override
    {
        // The key of the box, by the window's own names.
        const FrmAutomatisme names(sandbox().ctx.screen, sandbox().data());
        QStringList lines{"[NombreTrain]", "NombreTrain=1", "[Train4711]"};
        for (int i = 0; i < kAutomatismFields; ++i) {
            const bool stored = names.box(i)->objectName() == box;
            lines << automatismKeys()[i] + "=" + (i == 0 ? QStringLiteral("4711") : stored ? value : QString());
        }
        lines << "Fin4711=Fin4711";
        sandbox().writeLines(QStringLiteral("DataBul/Automatisme.ini"), lines);
    }
    QWidget *open() override
    {
        // The list entry is clicked at the centre of its rectangle, as the driver does, so that
        // the window loads train 4711 into its boxes before the test reads them.
        m_w = std::make_unique<FrmAutomatisme>(sandbox().ctx.screen, sandbox().data());
        if (!showActive(m_w.get()))
            return nullptr;
        QListWidgetItem *entry = m_w->lstItems->item(0);
        QTest::mouseClick(m_w->lstItems->viewport(), Qt::LeftButton, {},
                          m_w->lstItems->visualItemRect(entry).center());
        return m_w.get();
    }
    void changeElsewhereAndConfirm() override
    {
        // Typing "99" into the km box is the change elsewhere; "Enregistrer" then writes the whole
        // train back to the file, including the box under test.
        m_w->txtKm->setFocus();
        typeText(m_w->txtKm, QStringLiteral("99"));
        m_w->cmdEnregistrer->click();
    }
    QString kept(const QString &box) override
    {
        // Looks up the index of the box by object name and reads train "4711" back from the file
        // on disk, not from the window. A name matching no box gives "(no such box)", which makes
        // the later comparison fail.
        for (int i = 0; i < kAutomatismFields; ++i)
            if (m_w->box(i)->objectName() == box)
                return readAutomatism(IniDocument::fromFile(automatismFile(sandbox().data())),
                                      QStringLiteral("4711"))[size_t(i)];
        return QStringLiteral("(no such box)");
    }

private:
    std::unique_ptr<FrmAutomatisme> m_w;
};

// The identity block of "Config.ini"; the name changed, then "Ok".
class IdentityWindow : public Window {
public:
    // Any name other than the first two, "txtImmatriculation" included, maps to the registration
    // setting.
    static Setting key(const QString &box)
    {
        if (box == u"txtEtablissement")
            return Setting::IdentityEstablishment;
        if (box == u"txtResidence")
            return Setting::IdentityResidence;
        return Setting::IdentityRegistration;
    }
    void store(const QString &box, const QString &value) override
    {
        // A failed write is recorded as a test failure, but QVERIFY returns only from this helper.
        QVERIFY(sandbox().settings().configWrite(key(box), value));
    }
    QWidget *open() override
    {
        m_w = std::make_unique<IdentityDialog>(sandbox().day(), sandbox().settings());
        return showActive(m_w.get()) ? m_w.get() : nullptr;
    }
    void changeElsewhereAndConfirm() override
    {
        // selectAll before typing makes "martin" replace the name instead of being added to it.
        m_w->txtNom->setFocus();
        m_w->txtNom->selectAll();
        typeText(m_w->txtNom, QStringLiteral("martin"));
        m_w->cmdOk->click();
    }
    QString kept(const QString &box) override { return sandbox().settings().configText(key(box)); }

private:
    std::unique_ptr<IdentityDialog> m_w;
};

// The options of "Config.ini", railcar mode on; a check box changed, then "OK".
class OptionsWindow : public Window {
public:
    // Any name not matched earlier, "txtPrefixTrain" included, maps to the train prefix setting.
    static Setting key(const QString &box)
    {
        if (box == u"txtEmtaut")
            return Setting::OptEmtaut;
        if (box == u"txtIndCompo")
            return Setting::OptIndCompo;
        if (box == u"txtLettreAu")
            return Setting::OptLettreAutom;
        return Setting::OptPrefixTrain;
    }
    void store(const QString &box, const QString &value) override
    {
        QVERIFY(sandbox().settings().configWrite(Setting::OptEnaut, QStringLiteral("1")));
        QVERIFY(sandbox().settings().configWrite(key(box), value));
    }
    QWidget *open() override
    {
        // The dialog is held as a raw pointer and is not deleted by this class. load() runs before
        // it is shown, so the boxes already hold the values from "Config.ini".
        m_w = optionsDialog(sandbox().ctx.windows, sandbox().settings(), sandbox().ctx.screen);
        m_w->load();
        return showActive(m_w) ? m_w : nullptr;
    }
    void changeElsewhereAndConfirm() override
    {
        m_w->checEnaug->setFocus();
        // The click toggles the check box, which is the change elsewhere; "OK" then writes the
        // options.
        m_w->checEnaug->click();
        m_w->cmdOk->click();
    }
    QString kept(const QString &box) override { return sandbox().settings().configText(key(box)); }

private:
    OptionsDialog *m_w = nullptr;
};

// The verso of the day; another cell typed into. The cells write the day as
// they change, and the day is what its file keeps.
class VersoWindow : public Window {
public:
    // Removes the verso editor and runs pending deleteLater deletions now, so the next table row
    // does not start with the previous row's verso widgets still waiting to be deleted.
    ~VersoWindow() override
    {
        uninstallVersoEditor(sandbox().ctx);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // "txtD(6)": the cell and its index.
    static std::pair<VersoField, int> cell(const QString &box)
    {
        // A name starting "txtD" or "txtE" picks that field, and any other name picks I. The index
        // is the text after "(" with its last character dropped: "txtD(6)" gives "6)" and then
        // "6", so the result is {D, 6}.
        const VersoField f = box.startsWith(u"txtD") ? VersoField::D
                           : box.startsWith(u"txtE") ? VersoField::E
                                                     : VersoField::I;
        return {f, box.section(u'(', 1).chopped(1).toInt()};
    }
    void store(const QString &box, const QString &value) override
    {
        const auto [f, i] = cell(box);
        sandbox().day().setVersoText(f, i, value);
    }
    QWidget *open() override
    {
        // Nothing here calls show or activate directly: showVerso() is expected to show the
        // window, and the cast assumes the view's widget is a FrmVerso.
        installVersoEditor(sandbox().ctx);
        VersoEditorView &v = sandbox().ctx.editors.versoEditor();
        v.showVerso();
        m_w = static_cast<FrmVerso *>(v.widget());
        return QTest::qWaitForWindowActive(m_w) ? m_w : nullptr;
    }
    void changeElsewhereAndConfirm() override
    {
        // Cell J 0 is a field none of the table rows use. There is no confirm button: typing in it
        // is the whole change.
        QLineEdit *other = m_w->lineCell(VersoField::J, 0);
        other->setFocus();
        typeText(other, QStringLiteral("ok"));
    }
    QString kept(const QString &box) override
    {
        const auto [f, i] = cell(box);
        return sandbox().day().versoText(f, i);
    }
    // Verso cells are reached through lineCell(), not by object name, so the test uses this lookup
    // instead of named().
    QLineEdit *box(const QString &name) const
    {
        const auto [f, i] = cell(name);
        return m_w->lineCell(f, i);
    }

private:
    FrmVerso *m_w = nullptr;
};

// The criteria of the roster converter, "ParaConvert.ini"; another row
// typed into, then "OK".
class CriteriaWindow : public Window {
public:
    QString iniPath() const { return joinPath(sandbox().data(), kParaConvertIni); }
    // Maps a name prefix to a column: "txtNumTrain" gives 0, "txtCateg" gives 1, "txtIndCompo"
    // gives 2, and anything else gives 3, the agentSeul column.
    static int column(const QString &box)
    {
        return box.startsWith(u"txtNumTrain") ? 0 : box.startsWith(u"txtCateg") ? 1
             : box.startsWith(u"txtIndCompo")  ? 2
                                                : 3;
    }
    // Returns a reference, so the same call serves both to assign a value in store() and to read
    // it in kept().
    static QString &field(CriterionRow &row, int column)
    {
        return column == 0 ? row.numeroTrain : column == 1 ? row.categ : column == 2 ? row.indCompo : row.agentSeul;
    }
    void store(const QString &box, const QString &value) override
    {
        // Every row is default-constructed and only one field is set. The row index is the number
        // after "_": "txtCateg_3" gives rows[3].categ = "MESS". The file is then written with all
        // the other rows empty.
        std::array<CriterionRow, kCriteriaRows> rows;
        field(rows[size_t(box.section(u'_', 1).toInt())], column(box)) = value;
        QVERIFY(bool(writeCriteriaRows(iniPath(), rows)));
    }
    QWidget *open() override
    {
        m_w = reglageParaWindow(sandbox().ctx);
        m_w->load();
        return showActive(m_w) ? m_w : nullptr;
    }
    void changeElsewhereAndConfirm() override
    {
        // Row 14 is outside the rows 2 and 3 that the table uses, so the box under test is not
        // typed into.
        m_w->txtCateg(14)->setFocus();
        typeText(m_w->txtCateg(14), QStringLiteral("ter"));
        m_w->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    }
    QString kept(const QString &box) override
    {
        // Reads the file again after "OK", so what is compared is what the window wrote.
        std::array<CriterionRow, kCriteriaRows> rows = readCriteriaRows(iniPath());
        return field(rows[size_t(box.section(u'_', 1).toInt())], column(box));
    }

private:
    FrmReglagePara *m_w = nullptr;
};

// Any name other than the four matched here gives the criteria window; this is how the "criteria"
// rows reach it.
std::unique_ptr<Window> window(const QString &name)
{
    if (name == u"automatism")
        return std::make_unique<AutomatismWindow>();
    if (name == u"identity")
        return std::make_unique<IdentityWindow>();
    if (name == u"options")
        return std::make_unique<OptionsWindow>();
    if (name == u"verso")
        return std::make_unique<VersoWindow>();
    return std::make_unique<CriteriaWindow>();
}

} // namespace

class TestTypingLimits : public QObject {
    Q_OBJECT
private slots:
    // The limit column is the most characters typing may leave in the box. Every stored value in
    // the table is longer than its limit, for example "BORDEAUX" (8) against 5.
    void longerStoredValueIsKept_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("limit");
        auto row = [](const char *name, const char *window, const char *box, const char *stored, int limit) {
            QTest::newRow(name) << QString::fromLatin1(window) << QString::fromLatin1(box)
                                << QString::fromLatin1(stored) << limit;
        };
        row("automatism window, station of the stop", "automatism", "txtGare", "VILLE", 3);
        row("automatism window, from", "automatism", "txtDe", "BORDEAUX", 5);
        row("automatism window, category", "automatism", "txtCateg", "MESS", 3);
        row("automatism window, second unit EMT", "automatism", "txtEmtUm1", "ABCD", 3);
        row("identity, establishment", "identity", "txtEtablissement", "PARIS", 3);
        row("identity, residence", "identity", "txtResidence", "LYON", 3);
        row("identity, registration", "identity", "txtImmatriculation", "123456789A", 8);
        row("options, railcar EMT", "options", "txtEmtaut", "ABCD", 3);
        row("options, composition index", "options", "txtIndCompo", "ABCDEFG", 5);
        row("options, railcar letter", "options", "txtLettreAu", "ZZ", 1);
        row("options, train prefix", "options", "txtPrefixTrain", "12345678", 7);
        row("verso, train number of D", "verso", "txtD(6)", "1234567890", 7);
        row("verso, train number of E", "verso", "txtE(14)", "1234567890", 7);
        row("verso, train number of I", "verso", "txtI(4)", "1234567890", 7);
        row("converter criteria, train prefix", "criteria", "txtNumTrain_2", "123456789", 7);
        row("converter criteria, category", "criteria", "txtCateg_3", "MESS", 3);
    }
    void longerStoredValueIsKept()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, stored);
        QFETCH(int, limit);
        // Each table row gets its own sandbox, so the files and the day written by one row never
        // reach the next.
        Sandbox sb;
        sb.configured();
        // Set before any window opens, so the verso editor built in open() reads this font.
        sb.settings().versoFont = {QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"), QStringLiteral("False")};
        // Records any dialog the windows show; the check after confirming requires that none
        // appeared and prints their titles if some did.
        ScriptedDialogs dlg;
        // Qualified with "::" because the local QString named window hides the factory function of
        // that name.
        std::unique_ptr<Window> w = ::window(window);
        w->store(box, stored);
        QWidget *shown = w->open();
        QVERIFY(shown);
        // The static_cast is sound because the name "verso" made the factory return a VersoWindow.
        QLineEdit *edit = window == u"verso" ? static_cast<VersoWindow *>(w.get())->box(box) : named(shown, box);
        QVERIFY(edit);
        // The box shows the whole stored value, longer than its limit.
        QCOMPARE(edit->text(), stored);

        // The driver passes through the box, changes another one and confirms.
        edit->setFocus();
        w->changeElsewhereAndConfirm();
        QVERIFY2(dlg.shown.isEmpty(), qPrintable(dlg.messageTitles().join(u',')));
        // The value kept after confirming is the full stored text, not one cut down to the limit.
        QCOMPARE(w->kept(box), stored);

        // Typing never makes the text longer than the limit.
        edit->setText(stored);
        // end(false) puts the cursor after the last character without selecting anything, so "W"
        // would be added, not replace the text. Since the text is already over the limit, the box
        // must refuse it.
        edit->end(false);
        typeText(edit, QStringLiteral("W"));
        QCOMPARE(edit->text(), stored);
        edit->clear();
        typeText(edit, QStringLiteral("WXYZ123456789"));
        // Typing into the empty box stops at the limit: limit 3 gives "WXY", and limit 8 gives
        // "WXYZ1234".
        QCOMPARE(edit->text(), QStringLiteral("WXYZ123456789").left(limit));
    }
};

// Creates the application object the widgets need and runs every slot of the class, once per table
// row for the data-driven test.
QTEST_MAIN(TestTypingLimits)
#include "tst_typinglimits.moc"
