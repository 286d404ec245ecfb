#include "demarrage.h"
#include "core/editorhost.h"
#include "core/optionsdialog.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "printing/printerfont.h"
#include "core/identitydialog.h"

#include <QStringList>

namespace vopal {

namespace {

QString noPrinterText()
{
    return QStringList{
        QString(),
        QStringLiteral("Pour que le programme fonctionne normalement "),
        QStringLiteral("il faut qu'une imprimante soit installée par défaut."),
        QString(),
        QStringLiteral("Sinon vous ne pourrez pas imprimer vos bulletins."),
    }.join(QStringLiteral("\r\n"));
}

bool endsWithSep(const QString &s)
{
    return s.endsWith(sep());
}

} // namespace

void Demarr_age(EditorHost &editor, const BoxPlacement &box58)
{
    // 1. A default printer is expected; without one the start goes on.
    if (!printerInstalled())
        showMessage(QStringLiteral("Attention n'y a acune imprimante installée !!"), noPrinterText(),
                    MsgIcon::Exclamation);
    // 2, 3.
    g_TabMode = 0;
    editor.setDayDate(QDate::currentDate());
    // 4, 5.
    ensureBaseFolder();
    const QString cd = QStringLiteral("CheminDossiers");
    configWrite(cd, QStringLiteral("OuestVopal"), g_BaseFolder);
    // 6.
    g_CartoucheCondition = int(configNumber(QStringLiteral("Cartouche"), QStringLiteral("condition")));
    // 7, 8. The printer fonts, repaired from the printer where a setting is missing.
    const QString pr = QStringLiteral("PoliceImprimante");
    g_PoliceFontName = configText(pr, QStringLiteral("PoliceFontName"));
    g_PoliceFontSize = int(roundHalfEven(configNumber(pr, QStringLiteral("PoliceFontSize"))));
    g_PoliceFontBold = configText(pr, QStringLiteral("PoliceFontBold"));
    g_PoliceFontItalic = configText(pr, QStringLiteral("PoliceFontItalic"));
    ErreurPolice_Recto();
    const QString pv = QStringLiteral("PoliceImprimanteVerso");
    g_PoliceFontNameVerso = configText(pv, QStringLiteral("PoliceFontNameVerso"));
    g_PoliceFontSizeVerso = int(roundHalfEven(configNumber(pv, QStringLiteral("PoliceFontSizeVerso"))));
    g_PoliceFontBoldVerso = configText(pv, QStringLiteral("PoliceFontBoldVerso"));
    g_PoliceFontItalicVerso = configText(pv, QStringLiteral("PoliceFontItalicVerso"));
    ErreurPolice_Verso();
    // 9. The very first start asks for the identity block.
    if (g_CartoucheCondition == 0)
        showIdentityDialog(true);
    // 10.
    const QString ca = QStringLiteral("Cartouche");
    const char *keys[5] = {"Nom", "Prenom", "Etablissement", "Residence", "Immatriculation"};
    for (int i = 0; i < 5; ++i)
        g_BoxValues[1 + i] = configText(ca, QString::fromLatin1(keys[i]));
    // 11. The application folder read back is used only when its data folder
    // exists (a settings file copied from another machine must not move every
    // data path to a folder that is not there).
    const QString ouest = configText(cd, QStringLiteral("OuestVopal"));
    if (!ouest.isEmpty() && folderExists(joinPath(ouest, QStringLiteral("DataBul"))))
        g_BaseFolder = withTrailingSep(ouest);
    g_Hdgenerique = configText(cd, QStringLiteral("Hdgenerique"));
    if (!endsWithSep(g_Hdgenerique))
        g_Hdgenerique += sep();
    g_HdArchive = configText(cd, QStringLiteral("HdArchive"));
    // 12.
    VerificationDosDem();
    // 13. Only now does a missing folder become the default root.
    if (g_Hdgenerique.isEmpty() || g_Hdgenerique == sep())
        g_Hdgenerique = defaultRoot();
    if (g_HdArchive.isEmpty() || g_HdArchive == sep())
        g_HdArchive = defaultRoot();
    // 14.
    const QString op = QStringLiteral("Options");
    g_OptEnaug = int(configNumber(op, QStringLiteral("Enaug")));
    g_OptEneng = int(configNumber(op, QStringLiteral("Eneng")));
    g_OptPasImpB1 = int(configNumber(op, QStringLiteral("PasImpB1")));
    g_OptPasImpB2 = int(configNumber(op, QStringLiteral("PasImpB2")));
    g_OptEnaut = int(configNumber(op, QStringLiteral("Enaut")));
    g_OptEmtaut = configText(op, QStringLiteral("Emtaut"));
    g_OptNbvhe = configNumber(op, QStringLiteral("Nbvhe"));
    configNumber(op, QStringLiteral("NbUm"));
    g_OptIndCompo = configText(op, QStringLiteral("IndCompo"));
    g_OptLettreAutom = configText(op, QStringLiteral("LettreAutom"));
    g_OptCalendrier = configText(op, QStringLiteral("Calendrier"));
    configText(op, QStringLiteral("PrefixEngin"));
    g_OptPrefixTrain = configText(op, QStringLiteral("PrefixTrain"));
    // 15.
    chooseEngineListFile();
    // 16. The train number of line 1.
    g_CurrentBoxNumber = 58;
    editor.setText1MaxLength(box58.maxLength.value_or(7));
    editor.setText1Geometry(box58.left, box58.top, box58.width, box58.height);
    // 17, 18.
    editor.setRosterText(g_Hdgenerique);
    editor.redraw();
}

} // namespace vopal
