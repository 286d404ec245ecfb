/*
 * Builds the modal dialog that edits the five identity fields: a heading, one label and line edit
 * for each kFields row, and an OK button. The boxes load from the configuration, and Enter cycles
 * the focus round them. Esc and any Enter that reaches the dialog are swallowed. On OK,
 * cmdOk_Click writes the program folder, the done flag and each field to the settings, copies each
 * field into its recto box, reports the first failed write and accepts. showIdentityDialog tells
 * whether the dialog ended with OK.
 */
#include "identitydialog.h"
#include "core/settings.h"
#include "windowkit.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vopal {

namespace {

// One row of the dialog: the setting it reads and writes, its label text, the object names, its
// typing limit, whether it is upper-cased, and the recto box it fills.
struct IdentityField {
    Setting key;
    const char *label;
    const char *labelName;
    const char *fieldName;
    int limit;        // 0: no limit
    bool upper;
    int box;
};

// Array order fixes the row order, the Tab and Enter order, and the index into m_ring. For
// example, the establishment row is limited to 3 characters, upper-cased, and written to box 3.
const IdentityField kFields[5] = {
    {Setting::IdentityName, "NOM", "lblNom", "txtNom", 0, false, 1},
    {Setting::IdentityFirstName, "PRENOM", "lblPrenom", "txtPrenom", 0, false, 2},
    {Setting::IdentityEstablishment, "ETABLISSEMENT", "lblEtablissement", "txtEtablissement", 3, true, 3},
    {Setting::IdentityResidence, "RESIDENCE", "Label2", "txtResidence", 3, true, 4},
    {Setting::IdentityRegistration, "IMMATRICULATION", "lblImmatriculation", "txtImmatriculation", 8, true, 5},
};

} // namespace

IdentityDialog::IdentityDialog(DayModel &day, Settings &settings, QWidget *parent)
    : QDialog(parent), m_day(day), m_settings(settings)
{
    setObjectName(QStringLiteral("frmCartoucheA"));
    setWindowTitle(QStringLiteral("MODIFICATION DU CARTOUCHE A"));
    setModal(true);

    lblPrincipal = new QLabel(
        QStringLiteral("APRES AVOIR EFFECTUE LES MODIFICATIONS APPUYEZ SUR LE BOUTON OK"), this);
    lblPrincipal->setObjectName(QStringLiteral("lblPrincipal"));
    lblPrincipal->setFont(dialogFont(12, true));
    lblPrincipal->setWordWrap(true);
    lblPrincipal->setAlignment(Qt::AlignCenter);
    setLabelBackground(lblPrincipal, bgrColour(0x00C0E0FF));

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblPrincipal, 0, 0, 1, 2);
    std::array<QLabel *, 5> labels{};
    for (int i = 0; i < 5; ++i) {
        const IdentityField &f = kFields[i];
        labels[i] = new QLabel(QString::fromLatin1(f.label), this);
        labels[i]->setObjectName(QString::fromLatin1(f.labelName));
        setLabelBackground(labels[i], bgrColour(0x00C0C0C0));
        auto *edit = new DialogLineEdit(this);
        edit->setObjectName(QString::fromLatin1(f.fieldName));
        edit->setTypingLimit(f.limit);
        edit->setUpperCase(f.upper);
        // The whole text is selected on entering a box, so typing replaces the loaded value.
        edit->setSelectAllOnFocus(true);
        m_ring[i] = edit;
        // Enter goes round the five boxes and never reaches OK.
        edit->keyDown = [this, i](QKeyEvent *e) {
            if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // The modulo wraps the last box to the first: i = 4, the registration box, gives
                // (4 + 1) % 5 = 0, the name box.
                m_ring[(i + 1) % 5]->setFocus(Qt::OtherFocusReason);
                return true;
            }
            return false;
        };
        grid->addWidget(labels[i], i + 1, 0);
        grid->addWidget(edit, i + 1, 1);
    }
    lblNom = labels[0];
    lblPrenom = labels[1];
    lblEtablissement = labels[2];
    Label2 = labels[3];
    lblImmatriculation = labels[4];
    txtNom = m_ring[0];
    txtPrenom = m_ring[1];
    txtEtablissement = m_ring[2];
    txtResidence = m_ring[3];
    txtImmatriculation = m_ring[4];

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Neither auto-default nor default: Enter never clicks OK, even when OK has the focus; the key
    // is ignored by the button and swallowed by keyPressEvent. A click or Space presses it.
    cmdOk->setAutoDefault(false);
    cmdOk->setDefault(false);
    setButtonColour(cmdOk, bgrColour(0x0000C000));
    grid->addWidget(cmdOk, 6, 0, 1, 2, Qt::AlignHCenter);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });

    // Tab follows the rows from top to bottom and ends on OK.
    for (int i = 0; i < 4; ++i)
        setTabOrder(m_ring[i], m_ring[i + 1]);
    setTabOrder(m_ring[4], cmdOk);
    resize(520, 300);

    // Load: the boxes show what "Config.ini" holds, not recto boxes 1 to 5.
    for (int i = 0; i < 5; ++i)
        m_ring[i]->setText(m_settings.configText(kFields[i].key));
    txtNom->setFocus(Qt::OtherFocusReason);
}

void IdentityDialog::setFirstStart()
{
    // Changes only the title and the heading, so it must be called before exec to be seen.
    setWindowTitle(QStringLiteral("PREMIER DEMARRAGE DU LOGICIEL"));
    lblPrincipal->setText(QStringLiteral("BONJOUR,C'EST VOTRE PREMIER DEMARRAGE DU LOGICIEL ")
                          + QStringLiteral("VEUILLEZ REMPLIR LE CARTOUCHE A "));
}

void IdentityDialog::cmdOk_Click()
{
    // Every key is tried; the first refusal says why.
    WriteResult saved{true, {}};
    const auto write = [&](Setting key, const QString &value) {
        const WriteResult w = m_settings.configWrite(key, value);
        if (saved && !w)
            saved = w;
    };
    // The program folder is written first on every OK, so its failure is the one reported even
    // when the field writes fail too.
    write(Setting::ProgramFolder, m_settings.baseFolder());
    // The done flag is written only when cartoucheCondition is 0; any other value leaves it
    // untouched.
    if (m_settings.cartoucheCondition == 0)
        write(Setting::IdentityDone, QStringLiteral("1"));
    for (int i = 0; i < 5; ++i) {
        // Stored exactly as typed: no trimming, no change of case.
        const QString text = m_ring[i]->text();
        write(kFields[i].key, text);
        // The recto box is updated even when the settings write for that field failed.
        m_day.setBox(kFields[i].box, text);
    }
    if (!saved)
        reportSettingsNotSaved(saved.error);
    // Accepted whatever the writes gave, so showIdentityDialog returns true after OK even when
    // nothing was saved.
    accept();
}

void IdentityDialog::keyPressEvent(QKeyEvent *e)
{
    // No cancel button and no default button: Esc, and Enter that no box and
    // no focused button took, do nothing here.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepting the event keeps QDialog::keyPressEvent from handling it: that handler would
        // reject the dialog on Esc and would pass Enter on to a default button.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool showIdentityDialog(DayModel &day, Settings &settings, bool firstStart, QWidget *parent)
{
    IdentityDialog dlg(day, settings, parent);
    if (firstStart)
        dlg.setFirstStart();
    // Closing the window rejects the dialog, so only OK gives true.
    return dlg.exec() == QDialog::Accepted;
}

} // namespace vopal
