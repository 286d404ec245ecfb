/*
 * Builds the window and controls shared by the two-slider position dialogs, and leaves what
 * happens to the values to subclasses. The constructor lays out a fixed-size window from twips: a
 * vertical slider for Y with its box and labels, a horizontal one for X, two reset buttons,
 * Annuler, OK and an optional Info button. The spec supplies the ranges, graduations, label texts
 * and window boxes. Subclasses connect the public controls. Each slider is coupled with its box
 * once both exist, and graduations are placed last, from the sliders' geometry.
 */
#include "positiondialog.h"
#include "core/ui/windowkit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace vopal {

namespace {

// Client area and places, in twips.
constexpr int kClientWidth = 8970;
constexpr int kClientHeight = 7860;


// A bgr of zero sets no background, so the label keeps the dialog's own. Wrapping is on unless the
// caller passes false, as the one-line labels beside the boxes do.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &r, unsigned bgr, double points,
              bool bold, bool wrap = true)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    l->setFont(dialogFont(points, bold));
    l->setWordWrap(wrap);
    if (bgr)
        setLabelBackground(l, bgrColour(bgr));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &r, unsigned bgr)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    // A caption wider than its button is drawn smaller.
    QFont f = dialogFont(8);
    // Steps down by half a point from 8 while the caption is wider than the button less 8 pixels,
    // and stops at 5.5: a caption still too wide at 5.5 is drawn at that size.
    while (f.pointSizeF() > 5.5 && QFontMetrics(f).horizontalAdvance(caption) > r.width() - 8)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    b->setFont(f);
    // An auto-default button becomes the dialog's default when it takes focus; these never do.
    b->setAutoDefault(false);
    setButtonColour(b, bgrColour(bgr));
    return b;
}

DialogLineEdit *textBox(QWidget *parent, const char *name, const QRect &r)
{
    auto *t = new DialogLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(r);
    t->setFont(dialogFont(18));
    t->setSelectAllOnFocus(true);
    return t;
}

// Graduation labels beside a slider: each value at its place along it.
void marks(QWidget *parent, const QSlider *s, const SliderRange &range, const QList<int> &values)
{
    const QRect g = s->geometry();
    const QFont f = dialogFont(7);
    for (int v : values) {
        // The fraction of the range where the value lies: 0 at range.min, 1 at range.max. The
        // label is centred on that point, inset 8 pixels at each end. For the shift X range −1900
        // to 1900, the 0 mark gets 0.5 and sits mid-slider. The minimum lands at the top of a
        // vertical slider, as the coupling's inverted appearance draws it.
        const double at = double(v - range.min) / double(range.max - range.min);
        auto *l = new QLabel(QString::number(v), parent);
        l->setFont(f);
        l->adjustSize();
        if (s->orientation() == Qt::Vertical)
            l->move(g.right() + 2, g.top() + 8 + int(at * (g.height() - 16)) - l->height() / 2);
        else
            l->move(g.left() + 8 + int(at * (g.width() - 16)) - l->width() / 2, g.bottom() + 1);
    }
}

} // namespace

QString shiftNoteText()
{
    return QStringLiteral("Les valeurs positives sont utilisées pour abaisser les cadres (Ex 1 baissera les cadres de "
                          "1/10 mm).\nLes valeurs négativesves sont utilisées pour remonter les cadres (Ex -1 "
                          "remontera les cadres de 1/10 mm ).");
}

PositionDialog::PositionDialog(const PositionDialogSpec &spec, const ScreenState &screen, QWidget *parent)
    : QDialog(parent)
{
    // The title hint alone leaves out the close and min/max boxes; the spec adds them back. The
    // size is fixed, so the twips layout always fits.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (spec.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    if (spec.minMaxBoxes)
        flags |= Qt::WindowMinMaxButtonsHint;
    setWindowFlags(flags);
    setFixedSize(twipsToPixels(screen, kClientWidth), twipsToPixels(screen, kClientHeight));

    Marge_Haut = new QSlider(Qt::Vertical, this);
    Marge_Haut->setObjectName(QStringLiteral("Marge_Haut"));
    Marge_Haut->setGeometry(twipsRect(screen, 120, 120, 500, 6500));
    Marge_Gauche = new QSlider(Qt::Horizontal, this);
    Marge_Gauche->setObjectName(QStringLiteral("Marge_Gauche"));
    Marge_Gauche->setGeometry(twipsRect(screen, 1100, 6900, 7700, 500));

    const QString mm = QStringLiteral("en  dixiéme de millimètre");
    lblHauteur = label(this, "lblHauteur",
                       QStringLiteral("ENTREZ ICI LA NOUVELLE POSITION Y A PARTIR DU HAUT DU BULLETIN OU DEPLACEZ LE "
                                      "CURSEUR VERTICAL"),
                       twipsRect(screen, 1200, 90, 7600, 500), 0xFFFF80, 8, true);
    txtY = textBox(this, "txtY", twipsRect(screen, 1800, 660, 1215, 465));
    txtY->setTypingLimit(6);
    lblMm = label(this, "lblMm", mm, twipsRect(screen, 3120, 660, 5700, 465), 0xC0E0FF, 18, false, false);
    Label1 = label(this, "Label1", spec.label1, twipsRect(screen, 1800, 1200, 7000, 380), 0x8080FF, 12, true, false);
    lblLargeur = label(this, "lblLargeur",
                       QStringLiteral("ENTREZ ICI LA NOUVELLE POSITION X A PARTIR DU COTE GAUCHE DU BULLETIN OU "
                                      "DEPLACEZ LE CURSEUR HORIZONTAL"),
                       twipsRect(screen, 1200, 2160, 7600, 560), 0xFFFF80, 8, true);
    txtX = textBox(this, "txtX", twipsRect(screen, 1830, 2790, 1215, 465));
    Label2 = label(this, "Label2", mm, twipsRect(screen, 3150, 2790, 5700, 465), 0xC0E0FF, 18, false, false);
    Label3 = label(this, "Label3", spec.label3, twipsRect(screen, 1830, 3330, 7000, 380), 0x8080FF, 12, true, false);
    Label4 = label(this, "Label4", spec.label4, twipsRect(screen, 1200, 3800, 7600, 1000), 0, 8, false);

    cmdRazHauteur = button(this, "cmdRazHauteur", QStringLiteral("Remise à zéro en hauteur"),
                           twipsRect(screen, 3360, 4890, 1980, 345), 0x80FF80);
    cmdRazLargeur = button(this, "cmdRazLargeur", QStringLiteral("Remise à zéro en largeur"),
                           twipsRect(screen, 3360, 5430, 1980, 345), 0x80FF80);
    cmdAnnuler =
        button(this, "cmdAnnuler", QStringLiteral("Annuler"), twipsRect(screen, 1200, 5580, 1215, 495), 0x80C0FF);
    cmdOk = button(this, "cmdOk", QStringLiteral("&OK"), twipsRect(screen, 6540, 5580, 1215, 495), 0x80C0FF);
    // btcInfo stays null unless the spec asks for it; of the specs shown, only the centring one
    // does.
    if (spec.infoButton)
        btcInfo = button(this, "btcInfo", QStringLiteral("&Info"), twipsRect(screen, 3930, 6060, 945, 435), 0xFFFFC0);

    // The couplings give each slider its range from the spec before the graduations read the same
    // ranges.
    m_y = new CoupledSlider(Marge_Haut, txtY, spec.y, this);
    m_x = new CoupledSlider(Marge_Gauche, txtX, spec.x, this);
    marks(this, Marge_Haut, spec.y, spec.yMarks);
    marks(this, Marge_Gauche, spec.x, spec.xMarks);
}

void PositionDialog::setVisible(bool visible)
{
    // Only on the change from hidden to shown, so a shown dialog is not moved again.
    if (visible && !isVisible())
        placeOnScreen(this);
    QDialog::setVisible(visible);
}

} // namespace vopal
