/*
 * Builds and runs the editor options dialog, a frameless fixed-size window whose labels, check
 * boxes and entry boxes are placed in twips and coloured from BGR values. load reads the options
 * through Settings and fills the controls. Some option values are written as soon as the driver
 * acts: the calendar box when it changes, and three of the entry boxes when they lose the focus.
 * cmdOk_Click takes the rest from the controls, writes every key and hides the dialog.
 * showOptionsDialog loads the dialog only at its first showing, so later showings find the
 * controls as OK left them.
 */
#include "optionsdialog.h"
#include "core/reflists.h"
#include "windowkit.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <climits>

namespace vopal {

namespace {

// Inner size of the window in twips.
constexpr int kWidthTwips = 6165;
constexpr int kHeightTwips = 7800;

// Only exactly 1 gives "1"; any other value, such as 2 or -1, is written as "0".
QString onOff(int value)
{
    return value == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

// A check box whose caption wraps inside the box, as the long caption of the
// "EV en LOC" option needs (its blanks push the part in brackets to the
// second line).
class WrappedCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // The whole widget counts as a hit, so a click on any line of the wrapped caption toggles the
    // box, not just a click near the indicator.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    // The style draws only the indicator; the text is cleared first so that it does not also draw
    // a one-line caption. The caption is then drawn word-wrapped from 4 pixels right of the
    // indicator to the right edge, centred vertically, and the focus rectangle frames that text
    // area.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
        opt.rect = indicator;
        p.drawPrimitive(QStyle::PE_IndicatorCheckBox, opt);
        const int textLeft = indicator.right() + 4;
        const QRect textRect(textLeft, 0, width() - textLeft, height());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
        if (hasFocus()) {
            QStyleOptionFocusRect fr;
            fr.initFrom(this);
            fr.rect = textRect;
            p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
        }
    }
};

// Takes top before left, unlike setGeometry, and converts every value from twips. For example,
// Label1's call below with 105, 135 puts its top at 105 twips and its left at 135 twips.
void place(const ScreenState &s, QWidget *w, int top, int left, int width, int height)
{
    w->setGeometry(twipsToPixels(s, left), twipsToPixels(s, top), twipsToPixels(s, width), twipsToPixels(s, height));
}

// Sets both the Window and Button roles and turns on background filling. A check box also gets a
// style sheet background of the same colour.
void colour(QWidget *w, unsigned int bbggrr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, bgrColour(bbggrr));
    p.setColor(QPalette::Button, bgrColour(bbggrr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    if (qobject_cast<QCheckBox *>(w))
        w->setStyleSheet(QStringLiteral("QCheckBox { background: %1; }").arg(bgrColour(bbggrr).name()));
}

} // namespace

OptionsDialog::OptionsDialog(Settings &settings, const ScreenState &screen, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_settings(settings)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("OPTIONS DE L'EDITEUR"));
    setModal(true);
    colour(this, 0xC0C0C0);
    // The captions have the width they take in "MS Sans Serif".
    setFont(narrowDialogFont(8, false));
    setFixedSize(twipsToPixels(screen, kWidthTwips), twipsToPixels(screen, kHeightTwips));

    // These helpers parent each control to the dialog and give it the object name used to find it.
    auto label = [this](const char *name, const QString &caption, unsigned int bg) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        setLabelBackground(l, bgrColour(bg));
        return l;
    };
    auto check = [this](const char *name, const QString &caption, unsigned int bg) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        colour(c, bg);
        return c;
    };
    // Each entry box limits typing to the given number of characters (for example 7 for the train
    // prefix, 1 for the railcar letter) and turns input into upper case.
    auto box = [this](const char *name, int limit) {
        auto *e = new DialogLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setTypingLimit(limit);
        e->setUpperCase(true);
        return e;
    };

    Label1 = label("Label1", QStringLiteral(" CLIQUER OU MODIFIER L'OPTION DE VOTRE CHOIX"), 0xC0E0FF);
    Label1->setFont(dialogFont(9.75, true));
    place(screen, Label1, 105, 135, 5895, 300);
    Label2 = label("Label2", QStringLiteral("Faire précéder les numeros de train du nombre"), 0xFFFFC0);
    place(screen, Label2, 540, 840, 3420, 255);
    txtPrefixTrain = box("txtPrefixTrain", 7);
    place(screen, txtPrefixTrain, 525, 4320, 780, 252);

    checCalendrier = check("checCalendrier",
                           QStringLiteral("  Calendrier au chargement d'une journée générique"), 0xC0FFC0);
    place(screen, checCalendrier, 945, 855, 4155, 432);
    checEnaug = check("checEnaug", QStringLiteral("  Entrée automatique des gares"), 0xC0FFFF);
    place(screen, checEnaug, 1485, 855, 4110, 432);
    checEneg = check("checEneg", QStringLiteral("  Entrée automatique des engins"), 0xFFC0FF);
    place(screen, checEneg, 2025, 825, 4110, 432);
    checPasB1 = check("checPasB1", QStringLiteral("  Ne pas imprimer le cadre B1"), 0xC0E0FF);
    place(screen, checPasB1, 2610, 810, 4110, 432);
    checPasB2 = check("checPasB2", QStringLiteral("  Ne pas imprimer le cadre B2"), 0xFFC0C0);
    place(screen, checPasB2, 3195, 810, 4110, 432);
    checEnaut = check("checEnaut", QStringLiteral("  Editeur en mode automotrice (ou autorail)"), 0xC0C0FF);
    place(screen, checEnaut, 3930, 825, 4155, 432);

    lblaut = label("lblaut", QStringLiteral(" Inscrire l'Emt des automotrices"), 0x8080FF);
    place(screen, lblaut, 4560, 825, 2220, 255);
    txtEmtaut = box("txtEmtaut", 3);
    place(screen, txtEmtaut, 4560, 3105, 612, 252);
    lblaut2 = label("lblaut2", QStringLiteral(" Inscrire le nombre de véhicule  par automotrice"), 0x8080FF);
    place(screen, lblaut2, 4980, 825, 3390, 255);
    txtNbvhe = box("txtNbvhe", 2);
    place(screen, txtNbvhe, 4980, 4275, 612, 252);
    lblIndCompo = label("lblIndCompo", QStringLiteral(" Inscrire l'indice de composition"), 0x8080FF);
    place(screen, lblIndCompo, 5370, 810, 3225, 255);
    txtIndCompo = box("txtIndCompo", 5);
    place(screen, txtIndCompo, 5370, 4095, 795, 252);
    lblLettreAu = label("lblLettreAu", QStringLiteral(" Inscrire la letrre ( ou chiffre ) des automotrices"),
                        0x8080FF);
    place(screen, lblLettreAu, 5790, 795, 3390, 255);
    txtLettreAu = box("txtLettreAu", 1);
    place(screen, txtLettreAu, 5790, 4245, 612, 252);

    // Built directly rather than through check(), so its colour is set separately below. Its
    // height is 600 twips rather than 432, to make room for the wrapped caption.
    checkLOC = new WrappedCheckBox(QStringLiteral(" Tous les parcours EV transformés en LOC") + QString(25, u' ')
                                       + QStringLiteral("(Si  prévu par des accords locaux )") + QString(30, u' '),
                                   this);
    checkLOC->setObjectName(QStringLiteral("checkLOC"));
    colour(checkLOC, 0xFFC0FF);
    place(screen, checkLOC, 6390, 765, 4095, 600);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // With both defaults off and Enter swallowed in keyPressEvent, no key press on another control
    // reaches OK.
    cmdOk->setAutoDefault(false);
    cmdOk->setDefault(false);
    setButtonColour(cmdOk, bgrColour(0x80FF80));
    place(screen, cmdOk, 7245, 1530, 2445, 372);

    // The railcar rows show only in railcar mode.
    for (QWidget *w : {static_cast<QWidget *>(txtEmtaut), static_cast<QWidget *>(lblaut),
                       static_cast<QWidget *>(lblaut2), static_cast<QWidget *>(txtNbvhe),
                       static_cast<QWidget *>(lblLettreAu), static_cast<QWidget *>(txtLettreAu),
                       static_cast<QWidget *>(lblIndCompo), static_cast<QWidget *>(txtIndCompo)})
        w->hide();

    // Tab order follows this list, not the screen layout: OK comes fifth, between the railcar
    // number box and the vehicles box. Hidden railcar rows are skipped when tabbing.
    const QList<QWidget *> order = {checEnaug, checEneg, checEnaut, txtEmtaut, cmdOk, txtNbvhe, txtLettreAu,
                                    checCalendrier, txtPrefixTrain, checkLOC, txtIndCompo, checPasB1, checPasB2};
    // Links each pair of neighbours, so the 13 widgets give 12 setTabOrder calls.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // stateChanged also fires on the setChecked calls in load, which is how loading shows the
    // railcar rows and sets the calendar option. A call that leaves the state unchanged does not
    // fire it.
    connect(checEnaut, &QCheckBox::stateChanged, this, [this] { checEnaut_Change(); });
    connect(checCalendrier, &QCheckBox::stateChanged, this, [this] { checCalendrier_Change(); });
    // These three option values change as soon as their box loses the focus, not only on OK. The
    // railcar letter box has no such handler and is read only by OK.
    txtPrefixTrain->lostFocus = [this] { m_settings.options.prefixTrain = txtPrefixTrain->text(); };
    txtEmtaut->lostFocus = [this] { m_settings.options.emtaut = txtEmtaut->text(); };
    txtIndCompo->lostFocus = [this] { m_settings.options.indCompo = txtIndCompo->text(); };
    txtNbvhe->lostFocus = [this] { txtNbvhe_LostFocus(); };
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

void OptionsDialog::load()
{
    // Set before anything else, so showOptionsDialog never calls load a second time in the run.
    m_loaded = true;
    // Centred on the screen.
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        // For example, on a 1920-pixel-wide screen a 411-pixel-wide dialog gets left = (1920 -
        // 411) / 2 = 754.
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
    // The options, in the order of the file.
    Options &o = m_settings.options;
    // The composition index of the file goes to its box only: the option
    // keeps its value until the box is left or OK is pressed.
    const QString indCompo = o.indCompo;
    m_settings.loadOptions();
    txtIndCompo->setText(o.indCompo);
    o.indCompo = indCompo;
    // Only the exact text "1" checks the box; any other value leaves it unchecked.
    checkLOC->setChecked(m_settings.configText(Setting::EvToLoc) == QStringLiteral("1"));
    m_settings.chooseEngineListFile();
    // Checking the calendar box makes the option the number 1 through its handler.
    if (o.calendarOn())
        checCalendrier->setChecked(true);
    // Checking the railcar box shows the railcar rows through its handler.
    txtPrefixTrain->setText(o.prefixTrain);
    // Each box is checked only when its option equals exactly 1.
    checEnaug->setChecked(o.enaug == 1);
    checEneg->setChecked(o.eneng == 1);
    checEnaut->setChecked(o.enaut == 1);
    checPasB1->setChecked(o.pasImpB1 == 1);
    checPasB2->setChecked(o.pasImpB2 == 1);
    txtEmtaut->setText(o.emtaut);
    txtNbvhe->setText(formatNumber(o.nbvhe));
    txtLettreAu->setText(o.lettreAutom);
    // The first widget of the tab order receives the focus.
    checEnaug->setFocus(Qt::OtherFocusReason);
}

// Shows or hides the same eight railcar widgets that the constructor hid.
void OptionsDialog::checEnaut_Change()
{
    const bool on = checEnaut->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(txtEmtaut), static_cast<QWidget *>(lblaut),
                       static_cast<QWidget *>(lblaut2), static_cast<QWidget *>(txtNbvhe),
                       static_cast<QWidget *>(lblLettreAu), static_cast<QWidget *>(txtLettreAu),
                       static_cast<QWidget *>(lblIndCompo), static_cast<QWidget *>(txtIndCompo)})
        w->setVisible(on);
}

void OptionsDialog::checCalendrier_Change()
{
    // Unlike the other on/off options, this one is kept as text; OK writes that text unchanged.
    m_settings.options.calendrier = checCalendrier->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void OptionsDialog::txtNbvhe_LostFocus()
{
    // The flag is recomputed each time the box is left. The flag blocks OK only until the next
    // time the box is left with acceptable text.
    m_nbvheRefused = false;
    const QString t = txtNbvhe->text();
    // A box of zeros is the number 0 and is accepted like the "0" that an
    // empty box becomes.
    const bool zeros = !t.isEmpty() && t.count(u'0') == t.size();
    // Refused: non-empty text that valNumber reads as 0 and that is not made only of '0'
    // characters. Worked example: the click on OK takes the focus, the check refuses the text, and
    // the flag makes that click do nothing. The box is now empty, so at the next exit it becomes
    // "0" and a second click on OK succeeds.
    if (!t.isEmpty() && valNumber(t) == 0 && !zeros) {
        m_nbvheRefused = true;
        showMessage(QStringLiteral("Erreur dans le nombre de vehicules!!"),
                    QStringLiteral("Veuillez entrez des chiffres et pas de lettres s.v.p."),
                    MsgIcon::Exclamation);
        txtNbvhe->clear();
        // The focus goes back once the move that took it away has finished.
        QTimer::singleShot(0, txtNbvhe, [this] { txtNbvhe->setFocus(Qt::OtherFocusReason); });
        return;
    }
    if (t.isEmpty())
        txtNbvhe->setText(QStringLiteral("0"));
}

void OptionsDialog::cmdOk_Click()
{
    // Nothing is written while the last vehicles entry stands refused.
    if (m_nbvheRefused)
        return;
    // The option values.
    Options &o = m_settings.options;
    o.enaug = checEnaug->isChecked() ? 1 : 0;
    o.eneng = checEneg->isChecked() ? 1 : 0;
    o.pasImpB1 = checPasB1->isChecked() ? 1 : 0;
    o.pasImpB2 = checPasB2->isChecked() ? 1 : 0;
    o.enaut = checEnaut->isChecked() ? 1 : 0;
    o.emtaut = txtEmtaut->text();
    // The option keeps the parsed number, but the key below receives the box text as typed.
    o.nbvhe = valNumber(txtNbvhe->text());
    o.lettreAutom = txtLettreAu->text();

    // Every key, changed or not, in this order.
    const QList<std::pair<Setting, QString>> keys = {
        {Setting::OptEnaug, onOff(o.enaug)},
        {Setting::OptEneng, onOff(o.eneng)},
        {Setting::OptPasImpB1, onOff(o.pasImpB1)},
        {Setting::OptPasImpB2, onOff(o.pasImpB2)},
        {Setting::OptEnaut, onOff(o.enaut)},
        {Setting::OptEmtaut, o.emtaut},
        {Setting::OptNbvhe, txtNbvhe->text()},
        {Setting::OptIndCompo, txtIndCompo->text()},
        {Setting::OptNbUm, QString()},
        {Setting::OptLettreAutom, txtLettreAu->text()},
        {Setting::OptCalendrier, o.calendrier},
        {Setting::OptPrefixTrain, o.prefixTrain},
    };
    // Every key is tried; the first refusal says why.
    WriteResult saved{true, {}};
    // Every key is still written after a failure. Only the first failing result is kept, and later
    // failures do not replace it.
    const auto write = [&](Setting key, const QString &value) {
        const WriteResult w = m_settings.configWrite(key, value);
        if (saved && !w)
            saved = w;
    };
    for (const auto &[key, value] : keys)
        write(key, value);
    // Written last, after the twelve option keys.
    write(Setting::EvToLoc, checkLOC->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // A single report covers the whole batch, whichever key failed.
    if (!saved)
        reportSettingsNotSaved(saved.error);

    // The engine list in use (the editor's list field reloads it once
    // the dialog is closed).
    m_settings.chooseEngineListFile();
    // Hiding the dialog ends the exec call in showOptionsDialog. The dialog is not destroyed, so
    // its controls keep their state.
    hide();
}

void OptionsDialog::keyPressEvent(QKeyEvent *e)
{
    // No navigation keys of its own, no cancel: Esc and Enter do nothing.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting the key stops it from reaching QDialog, whose handling would otherwise close
        // the dialog or press a default button.
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void OptionsDialog::paintEvent(QPaintEvent *e)
{
    // The raised frame is painted after the base paint, so it lies on top of the filled background
    // of this frameless window.
    QDialog::paintEvent(e);
    QPainter p(this);
    paintRaisedFrame(p, *this);
}

OptionsDialog *optionsDialog(SingleWindows &windows, Settings &settings, const ScreenState &screen)
{
    // The factory runs only when the run has no options dialog yet. The dialog is created without
    // a parent.
    return windows.get<OptionsDialog>([&] { return new OptionsDialog(settings, screen); });
}

void deleteOptionsDialog(SingleWindows &windows)
{
    windows.destroy<OptionsDialog>();
}

void showOptionsDialog(SingleWindows &windows, Settings &settings, const ScreenState &screen)
{
    OptionsDialog *d = optionsDialog(windows, settings, screen);
    // Later showings skip load, so the file is not read again and the controls stay as OK left
    // them.
    if (!d->loaded())
        d->load();
    d->exec();
}

} // namespace vopal
