/*
 * Holds the data of the two tuning mock-ups, recto and verso, as constant tables in twips: frame
 * lines as x1, y1, x2, y2, frame letters, and buttons. rectoMockup and versoMockup each wrap their
 * tables in a function-local static MockupSpec whose spans point at the file-scope arrays, so the
 * returned references and spans stay valid for the whole run. Per-box buttons name a print
 * position table entry. The other buttons carry an action and, for dialogs, the caption that
 * shiftEntryOf and singleValueModeOf in tuning.cpp match character for character.
 * mockupButtonColour maps each action to its button colour.
 */
#include "mockups.h"
#include "tuning.h"

namespace vopal {

namespace {

using A = MockupAction;

// Builds a PerBox button. dialogCaption stays null because the position dialog gets the entry's
// title instead. The arguments follow the struct's order, so box(..., 1, 1440, 120, 735, 495)
// spans x 1440 to 2175 and y 120 to 615 twips.
constexpr MockupButton box(const char *name, const char16_t *caption, int entry, int l, int t, int w, int h)
{
    return {name, caption, l, t, w, h, A::PerBox, entry, nullptr};
}

// ------------------------------------------------------------------ recto

const MockupLine kRectoLines[] = {
    {120, 3720, 11280, 3720}, {120, 5760, 11280, 5760},   // top and bottom of frame C
    {120, 840, 120, 5760},                                // left edge
    {120, 840, 960, 840},     {960, 840, 960, 3720},      // frame B1
    {1320, 0, 1320, 1200},    {8160, 0, 8160, 1200},      {960, 1200, 7800, 1200},   // frame A
    {960, 2520, 7560, 2520},                              // bottom of frame B2
    {7560, 1200, 7560, 3720}, {7560, 1200, 9840, 1200},   {9840, 1200, 9840, 3720},  // frame B3
    {9840, 2760, 11280, 2760}, {11280, 2760, 11280, 5760},                           // B4, right edge of C
};

// Each letter sits inside the frame its lines draw. B1 at 360, 960 with size 375 covers x 360 to
// 735 and y 960 to 1335, within the B1 lines at x 120 to 960 and y 840 to 3720. C at top 3840 lies
// between frame C's lines at y 3720 and 5760. A is the only letter 255 wide; the others, C
// included, are 375.
const MockupLetter kRectoLetters[] = {
    {u"A", 4560, 0, 255, 375},     {u"B1", 360, 960, 375, 375},   {u"B2", 3600, 2040, 375, 375},
    {u"B3", 8400, 1320, 375, 375}, {u"B4", 10320, 2880, 375, 375}, {u"C", 4680, 3840, 375, 375},
};

// Seventy PerBox buttons cover entries 1 to 52 and 56 to 73, so entries 53 to 55 get no button;
// eight other buttons follow. Captions repeat, such as Nat for 44, 45 and 68 and Heure déb for 15
// and 18, so a button is told apart by its entry. The train rows sit at tops 4200, 4680 and 5160.
// The eight others start at top 5985 or lower, below frame C's bottom line at 5760, and the lowest
// end at 7635, inside the 7785-twip client height.
const MockupButton kRectoButtons[] = {
    box("cmdCadreNom", u"Nom", 1, 1440, 120, 735, 495),
    box("cmdCadrePrenom", u"Prénom", 2, 1440, 600, 735, 495),
    box("cmdEtablissement", u"Etablissement", 3, 2160, 360, 1215, 495),
    box("cmdResidence", u"Résidence", 4, 3360, 360, 975, 495),
    box("cmdImmatriculatio", u"Immatriculation", 5, 4320, 360, 1215, 495),
    box("CmdDatePS", u"Date PS", 6, 5520, 360, 735, 495),
    box("cmdRoulement", u"Roulement", 7, 6240, 360, 975, 495),
    box("cmdJournee", u"Journée", 8, 7200, 360, 735, 495),
    box("cmdLieuPs", u"Lieu PS", 9, 240, 1320, 615, 495),
    box("cmdHeurePS", u"Heure PS", 10, 240, 1800, 615, 615),
    box("cmdLieuFS", u"Lieu FS", 11, 240, 2280, 615, 495),
    box("cmdHeureFS", u"Heure FS", 12, 240, 2760, 615, 615),
    box("cmdNonConforme", u"Non conforme", 13, 1080, 1440, 855, 495),
    box("cmdTache", u"Tâche", 14, 1920, 1440, 735, 495),
    box("cmdHeuredéb1", u"Heure déb", 15, 2640, 1440, 735, 495),
    box("cmdHeureDeFin1", u"Heure Fin", 16, 3360, 1440, 735, 495),
    box("cmdTacheManoeuvre", u"Tâche manoeu", 17, 4080, 1440, 735, 495),
    box("cmdHeureDéb2", u"Heure déb", 18, 4800, 1440, 735, 495),
    box("cmdHeureFin2", u"Heure Fin", 19, 5520, 1440, 735, 495),
    box("cmdCrl", u"Instructeur:CRLEL", 20, 7680, 1680, 1455, 495),
    box("cmdCRMP", u"CRMP", 21, 9120, 1680, 615, 495),
    box("cmd30SC", u"30SC", 22, 7680, 2160, 1095, 495),
    box("cmdPanierNonUtilise", u"Panier non utilisé", 23, 8760, 2160, 975, 495),
    box("cmdTicketMetro", u"Ticket de  métro", 24, 8280, 2640, 855, 495),
    box("cmdUnitesTelephonique", u"Unites tel", 25, 8280, 3120, 855, 495),
    box("cmd2BS", u"2 BS", 26, 10200, 3240, 615, 375),
    box("cmdFac", u"Fac", 27, 240, 4200, 495, 375),
    box("cmdNumeroDeTrain", u"Numéro de train", 28, 840, 4200, 1215, 495),
    box("cmdDe1", u"De", 29, 2040, 4200, 375, 495),
    box("cmdA1", u"A", 30, 2400, 4200, 375, 495),
    box("cmdVia", u"Via", 31, 2760, 4200, 375, 495),
    box("cmdEvoDep", u"Evo dép", 32, 3120, 4200, 615, 495),
    box("cmdMvDep", u"Mv dép", 33, 3720, 4200, 615, 495),
    box("cmdHeureDep", u"Heure dép", 34, 4320, 4200, 615, 495),
    box("cmdHeureArr", u"Heure arr", 35, 4920, 4200, 615, 495),
    box("CmdMvArr", u"Mv arr", 36, 5520, 4200, 615, 495),
    box("cmdEvoarr", u"Evo arr", 37, 6120, 4200, 615, 495),
    box("cmdCateg", u"Catég", 38, 2520, 4680, 615, 495),
    box("cmdIndCompo", u"Ind Compo", 39, 3120, 4680, 615, 495),
    box("cmdAgSeul", u"Ag seul", 40, 3720, 4680, 615, 495),
    box("cmdNbVeh", u"Nb véh", 41, 4320, 4680, 615, 495),
    box("cmdAgentEnSecond", u"Agent en 2nd", 42, 6840, 4200, 615, 495),
    box("cmdAutreAgent", u"Autre agent", 43, 6840, 4680, 615, 495),
    box("cmdNat1", u"Nat", 44, 7440, 4200, 375, 495),
    box("cmdNat2", u"Nat", 45, 7440, 4680, 375, 495),
    box("CmdEngin1", u"Engin moteur", 46, 8160, 4200, 735, 495),
    box("cmdEngin2", u"Engin moteur", 47, 8160, 4680, 735, 495),
    box("cmdEmt1", u"Emt", 48, 8880, 4200, 375, 495),
    box("cmdEmt2", u"Emt", 49, 8880, 4680, 375, 495),
    box("cmdDe22", u"De", 50, 9240, 4680, 375, 495),
    box("cmdA22", u"A", 51, 9600, 4680, 375, 495),
    box("cmdObservation", u"Observations", 52, 10080, 4440, 1095, 495),
    box("cmdZ1", u"Let", 56, 7800, 4200, 375, 495),
    box("cmdZ2", u"Let", 57, 7800, 4695, 375, 495),
    box("cmdLieuMv", u"LieuMv", 58, 4800, 1920, 735, 495),
    box("cmdEnginMa", u"EnginMa", 59, 5520, 1920, 735, 495),
    box("cmdEmt", u"Emt", 60, 6240, 1920, 735, 495),
    box("cmdGare", u"Gare", 61, 240, 4680, 615, 495),
    box("cmdHeureArr2", u"Heure arr", 62, 840, 4680, 615, 495),
    box("CmdMv", u"Mv ", 63, 1440, 4680, 495, 495),
    box("cmdHeureDep2", u"Heure dép", 64, 1920, 4680, 615, 495),
    box("cmdLongueur", u"Long", 65, 4920, 4680, 615, 495),
    box("cmdMasse", u"Masse", 66, 5520, 4680, 615, 495),
    box("cmdCoef", u"Coef", 67, 6120, 4680, 615, 495),
    box("cmdNat3", u"Nat", 68, 7440, 5160, 375, 495),
    box("cmdZ3", u"Let", 69, 7800, 5160, 375, 495),
    box("cmdEngin3", u"Engin moteur", 70, 8160, 5160, 735, 495),
    box("cmdEmt3", u"Emt", 71, 8880, 5160, 375, 495),
    box("cmdDe33", u"De", 72, 9240, 5160, 375, 495),
    box("cmdA33", u"A", 73, 9600, 5160, 375, 495),
    // Below frame C.
    {"cmdPasCaracteres", u"Espace entre les caractères", 120, 5985, 2535, 495, A::SingleValue, kParamCharPitch,
     u"REGLAGE PRECIS DE L'ESPACE ENTRE CARACTERES"},
    {"cmdPasCadreTache", u"Espace  en hauteur des cadres B2 (Entre 2 Tâche)", 2760, 5985, 3735, 495, A::SingleValue,
     kParamB2RowPitch, u"REGLAGE PRECIS DE L'ESPACE EN HAUTEUR DES CADRES B2"},
    {"cmdPasTrain", u"Espace en hauteur des cadres C (Entre 2 trains)", 6600, 5985, 4095, 495, A::SingleValue,
     kParamLinePitch, u"REGLAGE PRECIS DE L'ESPACE EN HAUTEUR DES CADRES C"},
    {"cmdReglageGene", u"Déplacement général de tous les cadres en hauteur et largeur", 2760, 6585, 3735, 495,
     A::Shift, kParamRectoShift, u"REGLAGE GENERALE DE L'ENSEMBLE DES CADRES"},
    {"cmdCalibrage", u"Calibrage Ecran-Imprimante", 2745, 7140, 3735, 495, A::Shift, kParamRectoCalibration,
     u"CALIBRAGE ECRAN-IMPRIMANTE"},
    {"cmdParaDefaut", u"Paramétres par défaut", 210, 6630, 1860, 495, A::Defaults},
    {"cmdAide", u"Aide", 150, 7200, 1905, 435, A::Help},
    {"cmdOk", u"Quitter", 7440, 6840, 2805, 615, A::Quit},
};

// ------------------------------------------------------------------ verso

const MockupLine kVersoLines[] = {
    {135, 1395, 9570, 1395},  {135, 1395, 135, 6345},   {9585, 1395, 9585, 6345},   // top, left, right
    {135, 6345, 9585, 6345},  {585, 1395, 585, 6345},                                // bottom, letters' column
    {120, 2220, 9585, 2205},  {120, 3060, 9585, 3060},                               // D|E, E|H
    {135, 4320, 9585, 4320},  {90, 4950, 9570, 4950},   {135, 5625, 9585, 5625},    // H|L, L|I, I|J
};

// All six letters stand in the column between the lines at x 135 and 585: left 225 and width 255
// give x 225 to 480. Each letter's top lies between the lines that bound its band. For example, D
// at 1620 sits between 1395 and 2220, and J at 5760 sits between 5625 and 6345.
const MockupLetter kVersoLetters[] = {
    {u"D", 225, 1620, 255, 375}, {u"E", 225, 2460, 255, 375}, {u"H", 225, 3465, 255, 375},
    {u"L", 225, 4455, 255, 375}, {u"I", 225, 5085, 255, 375}, {u"J", 225, 5760, 255, 375},
};

// Twenty-three PerBox buttons cover entries 74 to 89, 91 and 97 to 102, followed by six others;
// the verso has no help button. cmdLongTexte and cmdPasLignes both act on kParamVersoSpacing. In
// tuning.cpp, their dialog captions select the horizontal value for the observation line length
// and the vertical value for the line spacing.
const MockupButton kVersoButtons[] = {
    box("cmdDtxtPoint", u"Texte (2) et (3)", 74, 720, 1560, 1695, 495),
    box("cmdDnumTrain", u"N° du train", 75, 2400, 1560, 975, 495),
    box("cmdDnumEngin", u"N° de l'engin", 76, 3300, 1560, 1215, 495),
    box("cmdDgares", u"Gares ou gares encadrantes", 77, 4500, 1560, 2235, 495),
    box("cmdDpk", u"Pk ou n° signal", 78, 6720, 1560, 855, 495),
    box("cmdDvoie", u"Voie", 79, 7560, 1560, 735, 495),
    box("cmdDavis", u"Avis donné à", 80, 8280, 1560, 1095, 495),
    box("cmdEnumTrain", u"N° du train", 81, 900, 2400, 975, 495),
    box("cmdEobs", u"OBSERVATIONS RELEVEES SUR LE BULLETIN DE COMPOSITION", 82, 1920, 2400, 6135, 495),
    box("cmdHnumTrain", u"N° du train", 83, 720, 3150, 975, 495),
    box("cmdHobs", u"OBSERVATIONS  DU MECANICIEN", 84, 1935, 3150, 5535, 495),
    box("cmdInumTrain", u"N° du train", 85, 960, 5040, 975, 495),
    box("cmdInom", u"nom", 86, 1920, 5040, 915, 495),
    box("cmdIfonction", u"fonction", 87, 2820, 5040, 855, 495),
    box("cmdIparcours", u"parcours", 88, 3660, 5040, 735, 495),
    box("cmdJcondAts", u"CONDITIONS ATMOSPHERIQUES", 89, 900, 5715, 3675, 495),
    box("Command1", u"UP.Résidence", 91, 7830, 3150, 1440, 450),
    box("cmdNcircule", u"N°Circulation", 97, 810, 4410, 1155, 495),
    box("cmdPkGare", u"PK ou Gare", 98, 2070, 4410, 1155, 495),
    box("cmdAnnonce", u"Annonce", 99, 3330, 4410, 1155, 495),
    box("cmdSortie", u"Sortie", 100, 4590, 4410, 1155, 495),
    box("cmdTempsPerdu", u"Temps Perdu", 101, 5850, 4410, 1155, 495),
    box("cmdRetard", u"Motif du retard", 102, 7110, 4410, 2055, 495),
    {"cmdLongTexte", u"LONGUEUR DU TEXTE  OBSERVATIONS  DU MECANICIEN", 1935, 3735, 5535, 495, A::LineLength,
     kParamVersoSpacing, u"LONGUEUR DU TEXTE OBSERVATION DU MECANICIEN"},
    {"cmdPasLignes", u"Espace entre les lignes", 3330, 6450, 3195, 495, A::SingleValue, kParamVersoSpacing,
     u"REGLAGE PRECIS DE L'ESPACE ENTRE LES LIGNES"},
    {"cmdReglageGene", u"Déplacement général de tous les cadres en hauteur et largeur", 3345, 7050, 3210, 495,
     A::Shift, kParamVersoShift, u"REGLAGE GENERALE DE L'ENSEMBLE DES CADRES VERSO"},
    {"cmdCalibrage", u"Calibrage Ecran-Imprimante", 3330, 7680, 3240, 450, A::Shift, kParamVersoCalibration,
     u"CALIBRAGE ECRAN-IMPRIMANTE VERSO"},
    {"cmdParaDefaut", u"Paramétres par défaut", 300, 6990, 1860, 495, A::Defaults},
    {"cmdOk", u"Quitter", 7230, 6900, 2235, 615, A::Quit},
};

} // namespace

const MockupSpec &rectoMockup()
{
    // Aggregate initialisation follows MockupSpec's field order: window name, caption, and a
    // client area of 11400 by 7785 twips. Next come a grey background with an invalid letter
    // colour (transparent letters), the lines and letters, and the instruction rectangle at 1080,
    // 2640 sized 6375 by 975. The buttons and the defaults message's title and text close the
    // list. As a local static, it is built on the first call only.
    static const MockupSpec s{
        "frmReglageChaqueCadre1",
        u"REGLAGE PRECIS DE CHAQUE CADRE SUR L'IMPRIMANTE",
        11400,
        7785,
        QColor(192, 192, 192),
        QColor(),
        kRectoLines,
        kRectoLetters,
        1080,
        2640,
        6375,
        975,
        kRectoButtons,
        QStringLiteral("PARAMETRES IMPRIMANTE RECTO RETABLIS"),
        QStringLiteral("Les paramétres par défaut de l'imprimante côté récto sont rétablis"),
    };
    return s;
}

const MockupSpec &versoMockup()
{
    // The field order is the same as the recto's. Here the background is invalid, so the window
    // takes the system's button face, and the letters get the grey. The instruction at top 240,
    // 915 high, ends at 1155, above the frame's top line at y 1395.
    static const MockupSpec s{
        "frmReglageChaqueCadre5",
        u"REGLAGE PRECIS DE CHAQUE CADRE  VERSO DU BULLETIN SUR L'IMPRIMANTE",
        9840,
        8220,
        QColor(),
        QColor(192, 192, 192),
        kVersoLines,
        kVersoLetters,
        1380,
        240,
        6375,
        915,
        kVersoButtons,
        QStringLiteral("PARAMETRES IMPRIMANTE VERSO RETABLIS"),
        QStringLiteral("Les paramétres par défaut de l'imprimante côté verso sont rétablis"),
    };
    return s;
}

QString mockupInstruction()
{
    // The result is one string of 64 characters: 29, then twenty blanks, then 15.
    return QStringLiteral("CLIQUEZ SUR LE CADRE QUE VOUS") + QString(20, u' ') + QStringLiteral("VOULEZ MODIFIER");
}

QColor mockupButtonColour(MockupAction action)
{
    // Defaults gets the green tint, and Help and Quit share the leave colour. Every other action
    // (PerBox, SingleValue, LineLength and Shift) falls to the default case and gets the box
    // colour.
    switch (action) {
    case MockupAction::Defaults:
        return kMockupDefaultsColour;
    case MockupAction::Help:
    case MockupAction::Quit:
        return kMockupLeaveColour;
    default:
        return kMockupBoxColour;
    }
}

} // namespace vopal
