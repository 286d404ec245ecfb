#include "layoutchoice.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <QSize>
#include <QStringList>

namespace vopal {

namespace {

// The smallest screen a layout opens on at this dpi (at most 120): the width
// of the reduced layout in normal fonts, of the large-font one in large fonts,
// at least three quarters of it high, and high enough for that window.
QSize minimumScreen(int dpi, const DesignedHeights &designed)
{
    const bool large = isLargeFont(dpi);
    const int width = large ? kStandardScreenWidth : kReducedScreenWidth;
    const int window = editorWindowHeight(large ? designed.largeFonts : designed.reduced, dpi);
    return QSize(width, qMax(width * 3 / 4, window));
}

QString minimumText(const QSize &minimum)
{
    return QStringLiteral("(minimum ") + QString::number(minimum.width()) + u'/' + QString::number(minimum.height())
         + u')';
}

// The resolution refusal: the screen is narrower or shorter than any layout
// wants at its dpi. It names the smallest screen that opens at that dpi, so
// that following it gets an editor.
void refuseResolution(StartDecision &d, const ScreenMetrics &s, const DesignedHeights &designed)
{
    d.action = StartDecision::Action::Refuse;
    d.title = QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!");
    d.text = QStringList{
        QStringLiteral("Vous êtes en résolution écran ") + formatNumberSigned(s.width) + u'/'
            + QString::number(s.height) + QStringLiteral(" pixels ."),
        QStringLiteral("Vopal ne peux pas fonctionner sous cette résolution d'écran."),
        QStringLiteral("Vous devez augmenter la résolution graphique de votre écran."),
        QString(),
        QStringLiteral("Voici comment procéder :"),
        QStringLiteral("1_ Cliquez sur une partie libre du bureau avec le bouton droit de la souris."),
        QStringLiteral("2_ Sur la fenêtre qui apparait cliquez sur Propriétés et ensuite sur l'onglet Paramétres."),
        QStringLiteral("3_ Dans le cadre zone d'écran pousser le curseur vers plus ")
            + minimumText(minimumScreen(s.dpi, designed)) + u'.',
        QStringLiteral("4_ Cliquez sur le bouton OK."),
        QString(),
        QStringLiteral("Un redémarrage de l'ordinateur sera peut-être nécessaire."),
    }.join(kCrLf);
}

// The font refusal: above 120 dpi the large-font layout no longer fits.
void refuseFont(StartDecision &d, const ScreenMetrics &s)
{
    d.action = StartDecision::Action::Refuse;
    d.title = QStringLiteral("Vopal ne fonctionne pas sous cette définition de police !!");
    d.text = QStringList{
        QStringLiteral("Vous êtes en résolution écran ") + QString::number(s.width) + u'/'
            + QString::number(s.height) + QStringLiteral(" et en grande police superieur à 120 dpi."),
        QStringLiteral("Vopal ne peux pas fonctionner sous cette définition de police."),
        QStringLiteral("Vous devez réduire la taille de la police à 120 dpi (taille maxi)."),
        QString(),
        QStringLiteral("Voici comment proceder :"),
        QStringLiteral("1_ Cliquez sur une partie libre du bureau avec le bouton droit de la souris."),
        QStringLiteral("2_ Sur la fenêtre qui apparait cliquez sur Propriétés et ensuite sur l'onglet Paramétres."),
        QStringLiteral("3_ Cliquez sur Avancé et dans le cadre Taille de la police cliquez le triangle noire."),
        QStringLiteral("4_ Selectionnez alors dans la liste déroulante Grandes polices et cliquez OK."),
        QString(),
        QStringLiteral("Un redémarrage de l'ordinateur sera peut-être nécessaire."),
    }.join(kCrLf);
}

// Large fonts on a screen narrower than 1024 pixels, or shorter than the
// large-font window: the windows of the reduced layout, sized for 96 dpi,
// would not hold their larger texts.
void refuseLargeFontsOnNarrowScreen(StartDecision &d, const ScreenMetrics &s, const DesignedHeights &designed)
{
    d.action = StartDecision::Action::Refuse;
    d.title = QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!");
    d.text = QStringList{
        QStringLiteral("Vous êtes en résolution écran ") + QString::number(s.width) + u'/'
            + QString::number(s.height) + QStringLiteral(" et en grande police (") + QString::number(s.dpi)
            + QStringLiteral(" dpi)."),
        QStringLiteral("Vopal ne peux pas fonctionner en grande police sous cette résolution d'écran."),
        QStringLiteral("Vous devez augmenter la résolution graphique de votre écran ")
            + minimumText(minimumScreen(s.dpi, designed)),
        QStringLiteral("ou revenir à la taille de police normale (96 dpi)."),
        QString(),
        QStringLiteral("Un redémarrage de l'ordinateur sera peut-être nécessaire."),
    }.join(kCrLf);
}

} // namespace

int editorWindowHeight(int designedHeight, int dpi)
{
    // The menu bar and a window manager's title bar and border take about
    // 40 pixels at 96 dpi, and grow with the fonts.
    return designedHeight + (40 * dpi + 95) / 96;
}

StartDecision chooseLayout(const ScreenMetrics &s, bool echelle, const DesignedHeights &designed)
{
    StartDecision d;
    if (s.width < kReducedScreenWidth && s.dpi == 96) {
        refuseResolution(d, s, designed);
        return d;
    }
    // Above 120 dpi no screen is large enough, however wide: the fonts must
    // come down first, and that is what the driver is told.
    if (s.dpi > kLargeFontMaxDpi) {
        refuseFont(d, s);
        return d;
    }
    // Below 800 pixels no layout fits, whatever the dpi: the driver is told
    // so rather than left without a window.
    if (s.width < kReducedScreenWidth) {
        refuseResolution(d, s, designed);
        return d;
    }
    if (isLargeFont(s.dpi)) {
        // Large fonts need 1024 pixels and the height of the large-font
        // window: the windows of the reduced layout, sized for 96 dpi, would
        // not hold their larger texts.
        if (s.width < kStandardScreenWidth || s.height < editorWindowHeight(designed.largeFonts, s.dpi)) {
            refuseLargeFontsOnNarrowScreen(d, s, designed);
            return d;
        }
        d.action = StartDecision::Action::Open;
        d.storedWidth = s.width;
        d.storedDpi = s.dpi;
        d.layout = LayoutKind::LargeFonts;
        d.echelle = false;
        return d;
    }
    // Normal fonts: the reduced window at least must fit the screen's height.
    if (s.height < editorWindowHeight(designed.reduced, s.dpi)) {
        refuseResolution(d, s, designed);
        return d;
    }
    d.action = StartDecision::Action::Open;
    d.storedWidth = s.width;
    d.storedDpi = s.dpi;
    if (isStandardScreen(s.width, s.dpi) && s.height >= editorWindowHeight(designed.standard, s.dpi)) {
        // Up to 100 dpi the standard layout (at 97 to 100 dpi too: its form
        // is drawn in pixels and fits), or the reduced one on request.
        if (!echelle) {
            d.layout = LayoutKind::Standard;
            d.echelle = false;
            return d;
        }
        d.layout = LayoutKind::Reduced;
        d.echelle = true;
        d.storedWidth = kReducedScreenWidth;
        d.storedDpi = qMax(96, s.dpi);
        return d;
    }
    // 800 to 1023 pixels up to 100 dpi, or a wider screen too short for the
    // standard window: only the reduced layout fits. The stored width says
    // "reduced" to every window that asks; the standard layout cannot be
    // chosen from it, so its menu entry is off.
    d.layout = LayoutKind::Reduced;
    d.echelle = false;
    d.scaleMenuOff = true;
    d.storedWidth = kReducedScreenWidth;
    return d;
}

bool activeLayoutKind(int width, int dpi, LayoutKind *kind)
{
    if (isLargeFontScreen(width, dpi) && dpi <= kLargeFontMaxDpi) {
        *kind = LayoutKind::LargeFonts;
        return true;
    }
    if (isStandardScreen(width, dpi)) {
        *kind = LayoutKind::Standard;
        return true;
    }
    if (isReducedScreen(width) && !isLargeFont(dpi)) {
        *kind = LayoutKind::Reduced;
        return true;
    }
    return false;
}

} // namespace vopal
