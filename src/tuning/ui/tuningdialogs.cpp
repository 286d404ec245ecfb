/*
 * The concrete tuning dialogs and their openers. The per-box dialog finds its entry from its title
 * and writes it only on OK. The single-value dialog stores what is typed through storeSingleValue.
 * The shift and centring dialogs write each slider move into the table at once, keep a snapshot
 * for Annuler, and save and read back the file on either button. The table's positionsChanged
 * follows the writes, so views redraw.
 */
#include "tuningdialogs.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "tuning/titles.h"
#include "platform/ui/qtdialogs.h"
#include "platform/text.h"

#include <QShowEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

namespace vopal {

namespace {

// Tenths of a millimetre, with tick interval: a box 0 to 297.0 mm across and 0 to 210.0 mm down; a
// general shift −190.0 to 190.0 mm across and −5.0 to 190.0 mm down; centring within 5.0 mm either
// way.
constexpr SliderRange kBoxX{0, 2970, 100};
constexpr SliderRange kBoxY{0, 2100, 100};
constexpr SliderRange kShiftX{-1900, 1900, 100};
constexpr SliderRange kShiftY{-50, 1900, 50};
constexpr SliderRange kCentring{-50, 50, 10};

PositionDialogSpec perBoxSpec()
{
    PositionDialogSpec s;
    s.x = kBoxX;
    s.y = kBoxY;
    s.xMarks = {0, 2970};
    s.yMarks = {0, 2100};
    s.label1 = QStringLiteral("De 0  à 2100 MAXI  En HAUTEUR");
    s.label3 = QStringLiteral("De 0  à 2970  MAXI  En LARGEUR");
    s.label4 = QStringLiteral("LES VALEURS NEGATIVES NE SONT PAS AUTORISEES");
    return s;
}

PositionDialogSpec shiftSpec()
{
    PositionDialogSpec s;
    s.x = kShiftX;
    s.y = kShiftY;
    s.xMarks = {-1900, 0, 1900};
    s.yMarks = {-50, 0, 1900};
    s.label1 = QStringLiteral("+ 1900  A  - 50 MAXI  En HAUTEUR");
    s.label3 = QStringLiteral("+ 1900  A  - 1900 MAXI  En LARGEUR");
    s.label4 = shiftNoteText();
    return s;
}

PositionDialogSpec centringSpec(Side side)
{
    PositionDialogSpec s;
    s.x = kCentring;
    s.y = kCentring;
    // Eleven graduations on each slider, every 10 tenths from −50 to 50.
    for (int v = -50; v <= 50; v += 10) {
        s.xMarks << v;
        s.yMarks << v;
    }
    s.label1 = QStringLiteral("+ 50  A  - 50 MAXI  En HAUTEUR");
    s.label3 = QStringLiteral("+ 50  A  - 50 MAXI  En LARGEUR");
    s.label4 = shiftNoteText();
    s.closeBox = true;
    // Both centring dialogs have a close box; only the verso one can be minimised or maximised.
    s.minMaxBoxes = side == Side::Verso;
    s.infoButton = true;
    return s;
}

QString centringInfoText()
{
    const QStringList lines = {
        QStringLiteral("Des défauts de cadrage des bulletins provenant de l'imprimerie "),
        QStringLiteral("occasionnent un décalage horizontal ou vertical du centrage"),
        QStringLiteral("sur l'imprimante."),
        QString(),
        QStringLiteral("Cette fenêtre permet de remedier à ce décalage sans toucher "),
        QStringLiteral("aux reglages généraux du bulletin."),
        QStringLiteral("Entrez la nouvelle position de Y ou de X pour rectifier les "),
        QStringLiteral("erreurs de centrage."),
        QStringLiteral("Les valeurs positives sont utilisées pour abaisser les cadres. "),
        QStringLiteral("Les valeurs négatives sont utilisées pour remonter les cadres. "),
        QString(),
        QStringLiteral("La vue écran du BS ne sera pas modifiée et ces modifications "),
        QStringLiteral("ne seront constatées que sur un bulletin imprimé."),
    };
    // The empty strings become blank lines between the paragraphs.
    return lines.join(kCrLf);
}

} // namespace

// ---------------------------------------------------------------- per box

PerBoxDialog::PerBoxDialog(PrintPositionTable &table, const ScreenState &screen, QWidget *parent)
    : PositionDialog(perBoxSpec(), screen, parent), m_table(table)
{
    setObjectName(QStringLiteral("frmReglageChaqueCadre2"));
    connect(cmdOk, &QPushButton::clicked, this, &PerBoxDialog::cmdOkClick);
    connect(cmdAnnuler, &QPushButton::clicked, this, &PerBoxDialog::cmdAnnulerClick);
    // The "0" text already moves the slider through the coupling. Setting the slider as well
    // matters because OK stores the sliders, not the boxes.
    connect(cmdRazHauteur, &QPushButton::clicked, this, [this] {
        txtY->setText(QStringLiteral("0"));
        Marge_Haut->setValue(0);
    });
    connect(cmdRazLargeur, &QPushButton::clicked, this, [this] {
        txtX->setText(QStringLiteral("0"));
        Marge_Gauche->setValue(0);
    });
}

void PerBoxDialog::cmdOkClick()
{
    // The sliders hold the values, not the text boxes.
    const QString y = entryTextOfTenths(Marge_Haut->value());
    // Slider values become millimetre texts: 635 gives "63.5", −3 gives "-.3". A title that names
    // no entry stores nothing, and the dialog still closes as accepted.
    const QString x = entryTextOfTenths(Marge_Gauche->value());
    if (const std::optional<int> e = entryOfTitle(windowTitle())) {
        m_table.setV(*e, y);
        m_table.setH(*e, x);
        emit m_table.positionsChanged();
    }
    accept();
}

void PerBoxDialog::cmdAnnulerClick()
{
    QDialog::reject();
}

bool openPerBoxDialog(PrintPositionTable &table, const ScreenState &screen, int entry, QWidget *parent, QWidget *busy)
{
    // The hourglass covers building and filling and is reset before exec, so it is gone once the
    // dialog is up.
    std::optional<BusyCursor> hourglass(std::in_place, busy);
    PerBoxDialog d(table, screen, parent);
    const double x = table.h(entry);
    const double y = table.v(entry);
    // The sliders first, then the text boxes.
    d.Marge_Gauche->setValue(sliderValueOfEntry(x, kBoxX.min, kBoxX.max));
    d.Marge_Haut->setValue(sliderValueOfEntry(y, kBoxY.min, kBoxY.max));
    d.txtY->setText(tenthsText(y * 10));
    d.txtX->setText(tenthsText(x * 10));
    hourglass.reset();
    // OK maps this title back to the entry.
    d.setWindowTitle(titleOfEntry(entry));
    DialogParentScope messagesOver(&d);
    return d.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------- single value

SingleValueDialog::SingleValueDialog(PrintPositionTable &table, const ScreenState &screen, QWidget *parent)
    : QDialog(parent), m_table(table)
{
    setObjectName(QStringLiteral("frmReglageChaqueCadre3"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(screen, 8400), twipsToPixels(screen, 2700));
    lblHauteur = new QLabel(QStringLiteral("ENTREZ ICI LA NOUVELLE VALEUR DE L'ESPACE"), this);
    lblHauteur->setObjectName(QStringLiteral("lblHauteur"));
    lblHauteur->setGeometry(twipsRect(screen, 240, 180, 7920, 500));
    lblHauteur->setFont(dialogFont(9.75, true));
    lblHauteur->setWordWrap(true);
    setLabelBackground(lblHauteur, bgrColour(0xFFFF80));
    txtY = new DialogLineEdit(this);
    txtY->setObjectName(QStringLiteral("txtY"));
    txtY->setGeometry(twipsRect(screen, 240, 900, 1500, 500));
    txtY->setFont(dialogFont(18));
    lblMm = new QLabel(QStringLiteral("en millimètre"), this);
    lblMm->setObjectName(QStringLiteral("lblMm"));
    lblMm->setGeometry(twipsRect(screen, 1860, 900, 3000, 500));
    lblMm->setFont(dialogFont(18));
    setLabelBackground(lblMm, bgrColour(0xC0E0FF));
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twipsRect(screen, 6600, 1800, 1560, 600));
    cmdOk->setFont(dialogFont(8));
    setButtonColour(cmdOk, bgrColour(0x80C0FF));
    connect(cmdOk, &QPushButton::clicked, this, &SingleValueDialog::cmdOkClick);
}

void SingleValueDialog::setVisible(bool visible)
{
    if (visible && !isVisible())
        placeOnScreen(this);
    QDialog::setVisible(visible);
}

void SingleValueDialog::showEvent(QShowEvent *e)
{
    // Focused and fully selected at each display, so typing replaces the stored value.
    QDialog::showEvent(e);
    txtY->setFocus();
    txtY->selectAll();
}

void SingleValueDialog::cmdOkClick()
{
    // The text is stored in every outcome, even a line length out of bounds, so the change is
    // announced first. Only Stored closes; the other outcomes leave the dialog up with a warning.
    const SingleValueOutcome r = storeSingleValue(m_table, windowTitle(), txtY->text());
    emit m_table.positionsChanged();
    if (r == SingleValueOutcome::Stored) {
        accept();
        return;
    }
    showMessage(QString(),
                r == SingleValueOutcome::TooLong ? QStringLiteral("VALEUR SUPERIEURE A 110 RECOMMANCEZ SVP")
                                                 : QStringLiteral("VALEUR INFERIEURE A 20 RECOMMANCEZ SVP"),
                MsgIcon::Exclamation);
    // Selected, ready to be typed over.
    txtY->setFocus();
    txtY->selectAll();
}

void openSingleValueDialog(PrintPositionTable &table, const ScreenState &screen, const QString &caption,
                           QWidget *parent)
{
    SingleValueDialog d(table, screen, parent);
    // The box starts with the entry's stored text, empty for a caption that names none. Only the
    // line-length mode states its bounds in the prompt.
    d.txtY->setText(singleValueText(table, caption));
    if (caption == kObsLengthTitle)
        d.lblHauteur->setText(kObsLengthLabel);
    d.setWindowTitle(caption);
    DialogParentScope messagesOver(&d);
    d.exec();
}

// ---------------------------------------------------------------- live entries

LiveEntryDialog::LiveEntryDialog(PrintPositionTable &table, const ScreenState &screen, const QString &dataFolder,
    const PositionDialogSpec &spec, QWidget *parent)
    : PositionDialog(spec, screen, parent), m_table(table), m_dataFolder(dataFolder)
{
    // Each move of a slider lands in the table at once.
    xCoupling()->onValueChanged = [this](int v) {
        // m_entry is empty until setUp finds an entry, so earlier moves, or any move with no
        // entry, write nothing. 12 tenths is stored as "1.2".
        if (m_entry) {
            m_table.setH(*m_entry, entryTextOfTenths(v));
            emit m_table.positionsChanged();
        }
    };
    yCoupling()->onValueChanged = [this](int v) {
        if (m_entry) {
            m_table.setV(*m_entry, entryTextOfTenths(v));
            emit m_table.positionsChanged();
        }
    };
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdAnnuler, &QPushButton::clicked, this, &LiveEntryDialog::cmdAnnulerClick);
    connect(cmdRazHauteur, &QPushButton::clicked, this, &LiveEntryDialog::cmdRazHauteurClick);
    connect(cmdRazLargeur, &QPushButton::clicked, this, &LiveEntryDialog::cmdRazLargeurClick);
}

void LiveEntryDialog::setUp()
{
    m_entry = currentEntry();
    // With no current entry the controls keep what they had and the live writes stay off.
    if (!m_entry)
        return;
    const int e = *m_entry;
    // The entry exactly as it is, before any control touches it: setting the
    // controls below may already write it back rounded to tenths.
    m_snapshot = EntrySnapshot::take(m_table, e);
    const double h = m_table.h(e);
    const double v = m_table.v(e);
    const SliderRange x{Marge_Gauche->minimum(), Marge_Gauche->maximum()};
    const SliderRange y{Marge_Haut->minimum(), Marge_Haut->maximum()};
    // Setting the boxes moves the sliders, and each move writes the entry back rounded to tenths.
    // An H of 62.75 mm puts the slider at 628 (627.5 half to even) and may leave "62.8" in the
    // table. The ranges are read back from the sliders, where the coupling set them.
    txtY->setText(formatNumber(v * 10));
    txtX->setText(formatNumber(h * 10));
    Marge_Gauche->setValue(sliderValueOfEntry(h, x.min, x.max));
    Marge_Haut->setValue(sliderValueOfEntry(v, y.min, y.max));
}

void LiveEntryDialog::showEvent(QShowEvent *e)
{
    PositionDialog::showEvent(e);
    // Every display sets the dialog up again from the table.
    if (!e->spontaneous())
        setUp();
}

void LiveEntryDialog::storeAndReload()
{
    // Kept for saved(); a failed save leaves the table as it is in memory. The change is announced
    // after the reload.
    m_saved = saveAndReloadParams(m_table, m_dataFolder);
    emit m_table.positionsChanged();
}

void LiveEntryDialog::cmdOkClick()
{
    storeAndReload();
    accept();
}

void LiveEntryDialog::cmdAnnulerClick()
{
    // The entry's texts go back as they were before the controls touched them. The file is written
    // even on cancel, so it holds the restored entry too.
    if (m_entry)
        m_snapshot.restore(m_table);
    storeAndReload();
    QDialog::reject();
}

void LiveEntryDialog::cmdRazHauteurClick()
{
    // Zeroed directly; the controls' changes then write "0" again through the live write, the same
    // text.
    if (m_entry)
        m_table.setV(*m_entry, QStringLiteral("0"));
    txtY->setText(QStringLiteral("0"));
    Marge_Haut->setValue(0);
    emit m_table.positionsChanged();
}

void LiveEntryDialog::cmdRazLargeurClick()
{
    if (m_entry)
        m_table.setH(*m_entry, QStringLiteral("0"));
    txtX->setText(QStringLiteral("0"));
    Marge_Gauche->setValue(0);
    emit m_table.positionsChanged();
}

ShiftDialog::ShiftDialog(PrintPositionTable &table, const ScreenState &screen, const QString &dataFolder, QWidget *parent)
    : LiveEntryDialog(table, screen, dataFolder, shiftSpec(), parent)
{
    setObjectName(QStringLiteral("frmReglageChaqueCadre4"));
}

void ShiftDialog::cmdOkClick()
{
    // The sliders' values once more (the live writes normally hold them already).
    if (entry()) {
        m_table.setV(*entry(), entryTextOfTenths(Marge_Haut->value()));
        m_table.setH(*entry(), entryTextOfTenths(Marge_Gauche->value()));
    }
    LiveEntryDialog::cmdOkClick();
}

// Each side has its own centring entry and a fixed title; the opener sets no caption.
CentringDialog::CentringDialog(
    PrintPositionTable &table, const ScreenState &screen, const QString &dataFolder, Side side, QWidget *parent)
    : LiveEntryDialog(table, screen, dataFolder, centringSpec(side), parent),
      m_entryIndex(side == Side::Recto ? kParamRectoCentring : kParamVersoCentring)
{
    setObjectName(side == Side::Recto ? QStringLiteral("frmCentrageBul") : QStringLiteral("frmCentrageBulVerso"));
    setWindowTitle(side == Side::Recto ? QStringLiteral("CENTRAGE DU BULLETIN RECTO")
                                       : QStringLiteral("CENTRAGE DU BULLETIN VERSO"));
    connect(btcInfo, &QPushButton::clicked, this, &CentringDialog::btcInfoClick);
}

void CentringDialog::btcInfoClick()
{
    showMessage(QStringLiteral("Information"), centringInfoText(), MsgIcon::Information);
}

void openShiftDialog(PrintPositionTable &table, const ScreenState &screen, const QString &dataFolder,
    const QString &caption, QWidget *parent)
{
    ShiftDialog d(table, screen, dataFolder, parent);
    // The title is in place before exec, so the first display sets up with it.
    d.setWindowTitle(caption);
    DialogParentScope messagesOver(&d);
    d.exec();
}

// ---------------------------------------------------------------- centring openers

namespace {
} // namespace


void showRectoCentring(AppContext &ctx, QWidget *opener)
{
    // The dialog starts from the stored positions, and its save never writes a table that was not
    // read.
    ensureParamsLoaded(ctx.table, ctx.settings.dataFolder());
    bool saved = false;
    {
        // The hourglass lasts while the dialog is open. The block then destroys the dialog before
        // the reload.
        BusyCursor busy(opener);
        CentringDialog d(ctx.table, ctx.screen, ctx.settings.dataFolder(), Side::Recto, opener);
        DialogParentScope messagesOver(&d);
        d.exec();
        saved = d.saved();
    }
    // Memory as the file holds it. After a failed save the tuning in memory
    // is kept, as the driver was told.
    if (saved)
        ChargeParaImp(ctx.table, ctx.settings.dataFolder());
}

void showVersoCentring(AppContext &ctx, QWidget *parent)
{
    // The verso editor has loaded the table; a table never read must not be
    // written over the file.
    ensureParamsLoaded(ctx.table, ctx.settings.dataFolder());
    // Unlike the recto opener, there is no hourglass and no reload: memory keeps what the dialog
    // left.
    CentringDialog d(ctx.table, ctx.screen, ctx.settings.dataFolder(), Side::Verso, parent);
    DialogParentScope messagesOver(&d);
    d.exec();
}

} // namespace vopal
