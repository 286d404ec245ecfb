/*
 * Declares each editor command as a row that places it in the menu tree: a menu, an entry with its
 * handler, or a pop-up entry that repeats another command. A second table ties the window's
 * buttons to commands. Handlers are captureless lambdas taking the EditorWindow, so each row stays
 * a plain constant in a static array. commandRow finds a row by its command through an index built
 * from that array on first use, and aborts on a command that has no row.
 */
#include "commandtable.h"
#include "editorwindow.h"
#include "automatisms/ui/frmautomatisme.h"
#include "conversion/ui/frmgestiondossier.h"
#include "conversion/ui/frmgestionfichier.h"
#include "conversion/ui/wizard.h"
#include "core/blockcommands.h"
#include "core/ui/aboutbox.h"
#include "core/ui/identitydialog.h"
#include "core/ui/listeditor.h"
#include "core/ui/optionsdialog.h"
#include "core/ui/windowkit.h"
#include "printing/ui/paramtransfer.h"
#include "printing/ui/printerfont.h"
#include "preview/ui/previewwindow.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"

#include <QtGlobal>
#include <array>

namespace vopal {

namespace {

using Run = void (*)(EditorWindow &);
// The empty parent: a row given kBar as its `in` belongs to no menu row, as the top-level menus
// and commands do.
constexpr std::optional<Command> kBar = std::nullopt;

// A menu row only groups other rows: it has no handler and repeats nothing, and `in` is its own
// parent menu or kBar.
CommandRow menu(Command command, std::optional<Command> in, const char16_t *name, const char16_t *caption)
{
    return CommandRow{command, CommandRow::Kind::Menu, in, name, caption, nullptr, std::nullopt};
}

// An entry carries its handler; its caption may be null, as Echelle's row shows.
CommandRow entry(Command command, std::optional<Command> in, const char16_t *name, const char16_t *caption, Run run)
{
    return CommandRow{command, CommandRow::Kind::Entry, in, name, caption, run, std::nullopt};
}

// A pop-up entry has no parent and no handler of its own: `repeats` names the command whose row it
// stands for, as F_Aide repeats Help.
CommandRow popup(Command command, const char16_t *name, const char16_t *caption, Command repeats)
{
    return CommandRow{command, CommandRow::Kind::PopupEntry, std::nullopt, name, caption, nullptr, repeats};
}

// The list editor, on one of the run's lists.
void openList(AppContext &ctx, void (*open)(SingleWindows &, Settings &, EditorViews &))
{
    // Each list entry passes only its opener; the windows, settings and editor views always come
    // from the same context.
    open(ctx.windows, ctx.settings, ctx.editors);
}

} // namespace

// The handlers reach into the window (it is a friend of the window): what a
// command does afterwards to the window is the window's own business.
std::span<const CommandRow> commandTable()
{
    using C = Command;
    // Built once, on the first call, and never changed: the span returned and the row pointers
    // commandRow keeps all point into this array for the rest of the run. Each menu row here comes
    // before the rows that name it as their parent.
    static const CommandRow rows[] = {
        menu(C::F_chier, kBar, u"F_chier", u"Fichier"),
        entry(C::G_estionFchiers, C::F_chier, u"G_estionFchiers", u"Gestion des fichiers",
              [](EditorWindow &w) { showGestionFichier(&w); }),
        menu(C::Charger, C::F_chier, u"Charger", u"&Ouvrir"),
        entry(C::CharGene, C::Charger, u"CharGene", u"Journée Génerique", [](EditorWindow &w) { w.CharGene(); }),
        entry(C::ChargeAr, C::Charger, u"ChargeAr", u"Journée Archive", [](EditorWindow &w) { w.ChargeAr(); }),
        menu(C::Sauvegarde, C::F_chier, u"Sauvegarde", u"Sauvegarder "),
        entry(C::SaveJourge, C::Sauvegarde, u"SaveJourgé", u"Journée Génerique", [](EditorWindow &w) { w.SaveJourge(); }),
        entry(C::SaveArchi, C::Sauvegarde, u"SaveArchi", u"Journée Archive", [](EditorWindow &w) { w.SaveArchi(); }),
        entry(C::Creer, C::F_chier, u"Creer", u"Nouvelle Journée", [](EditorWindow &w) { w.Creer(); }),
        entry(C::ConvertVoltane, C::F_chier, u"ConvertVoltane", u"Convertisseur Voltane",
              [](EditorWindow &w) {
                  // The hourglass stays on the editor for the whole call to showConversionWizard
                  // and goes when busy is destroyed at the end of the handler.
                  const BusyCursor busy(&w);
                  showConversionWizard(w.m_ctx, &w);
              }),
        entry(C::A_propos, C::F_chier, u"A_propos", u"A propos de Vopal",
              [](EditorWindow &) { showAboutBox(); }),

        entry(C::AffEcran, kBar, u"AffEcran", u"Vue BS",
              [](EditorWindow &w) { openRectoPreview(w.m_ctx, w.m_layout.kind, w.previewPlacement(), &w); }),
        entry(C::Imprimer, kBar, u"Imprimer", u"Imprimer", [](EditorWindow &w) { w.cmdPrint(); }),
        entry(C::ModCar, kBar, u"ModCar", u"Modifier le cartouche A",
              [](EditorWindow &w) {
                  showIdentityDialog(w.day(), w.settings(), false, &w);
                  // Redrawn only after the dialog returns, so what it changed in the day shows in
                  // the boxes.
                  w.redraw();
              }),

        menu(C::Regla, kBar, u"Regla", u"Reglages"),
        // The scale switch: on the layouts that have one, with their caption.
        entry(C::Echelle, C::Regla, u"Echelle", nullptr, [](EditorWindow &w) { w.Echelle(); }),
        entry(C::Police, C::Regla, u"Police", u"&Choix Police",
              [](EditorWindow &w) { Police_Recto(w.m_ctx.printerQuestions, w.settings()); }),
        entry(C::Centrage_bulletin, C::Regla, u"Centrage_bulletin", u"Centrage du bulletin",
              [](EditorWindow &w) { showRectoCentring(w.m_ctx, &w); }),
        entry(C::ReglaBul, C::Regla, u"ReglaBul", u"Du bulletin sur l'imprimante",
              [](EditorWindow &w) { showRectoTuningMockup(w.m_ctx, &w); }),
        entry(C::ConfgImp, C::Regla, u"ConfgImp", u"Configuration de l'impression",
              [](EditorWindow &w) { w.cmdPrinterSetup(); }),
        entry(C::ImportPara, C::Regla, u"ImportPara", u"Importer les paramètres d'imprimante",
              [](EditorWindow &w) { showImportDialog(w.m_ctx.table, w.settings().dataFolder(), &w); }),
        entry(C::ExportPara, C::Regla, u"ExportPara", u"Sauver les paramètres d'imprimante",
              [](EditorWindow &w) { showExportDialog(w.settings().dataFolder(), &w); }),
        entry(C::O_ptions, C::Regla, u"O_ptions", u"Options",
              [](EditorWindow &w) {
                  showOptionsDialog(w.m_ctx.windows, w.m_ctx.settings, w.m_ctx.screen);
                  // The engine list may have changed: the list field reloads at its next opening.
                  w.clearComboList();
              }),

        menu(C::L_istes, kBar, u"L_istes", u"GestionListes"),
        entry(C::A_utomatisme, C::L_istes, u"A_utomatisme", u"Automatisme",
              [](EditorWindow &w) { showAutomatismWindow(w.m_ctx.screen, w.settings().dataFolder()); }),
        entry(C::E_ngins, C::L_istes, u"E_ngins", u"Engins", [](EditorWindow &w) { openList(w.m_ctx, Liste_Engins); }),
        entry(C::G_ares, C::L_istes, u"G_ares", u"Gares", [](EditorWindow &w) { openList(w.m_ctx, Liste_Gares); }),
        entry(C::T_ache, C::L_istes, u"T_ache", u"Tâches", [](EditorWindow &w) { openList(w.m_ctx, Liste_Taches); }),
        entry(C::C_ategorie, C::L_istes, u"C_ategorie", u"Catégories",
              [](EditorWindow &w) { openList(w.m_ctx, Liste_Categories); }),
        entry(C::I_ndCompo, C::L_istes, u"I_ndCompo", u"IndiceCompo",
              [](EditorWindow &w) { openList(w.m_ctx, Liste_IndCompo); }),
        entry(C::A_gentSeul, C::L_istes, u"A_gentSeul", u"AgentSeul",
              [](EditorWindow &w) { openList(w.m_ctx, Liste_Agentseul); }),

        entry(C::Gestion_Dossiers, kBar, u"Gestion_Dossiers", u"GestionDossiers",
              [](EditorWindow &w) {
                  showGestionDossier(w.m_ctx, &w);
                  // The floating field goes back over the current box.
                  w.TabulationSouris();
              }),

        // Erasing and restoring a block: the command works on the day, then
        // the field over a box of the block shows what that box now holds.
        menu(C::Effacer, kBar, u"Effacer", u"Effacer"),
        entry(C::EffaceA, C::Effacer, u"EffaceA", u"Effacer le cadre A",
              [](EditorWindow &w) { EffaceA(w.day(), w.m_copies); w.blockChanged(1, 8); }),
        entry(C::EffaceB1, C::Effacer, u"EffaceB1", u"Effacer le cadre B 1",
              [](EditorWindow &w) { EffaceB1(w.day(), w.m_copies); w.blockChanged(kBlockB1.first, kBlockB1.last); }),
        entry(C::EffaceB2, C::Effacer, u"EffaceB2", u"Effacer le cadre B 2",
              [](EditorWindow &w) { EffaceB2(w.day(), w.m_copies); w.blockChanged(kBlockB2.first, kBlockB2.last); }),
        entry(C::EffaceB3, C::Effacer, u"EffaceB3", u"Effacer le cadre B 3",
              [](EditorWindow &w) {
                  // Block B3 stops at the layout's b3EraseLast rather than at kBlockB3.last, and
                  // that same end bounds both the erase and the range handed to blockChanged.
                  EffaceB3(w.day(), w.m_copies, w.m_layout.b3EraseLast);
                  w.blockChanged(kBlockB3.first, w.m_layout.b3EraseLast, false);
              }),
        entry(C::EffaceC, C::Effacer, u"EffaceC", u"Effacer le cadre C",
              [](EditorWindow &w) { EffaceC(w.day(), w.m_copies); w.blockChanged(kBlockC.first, kBlockC.last); }),
        menu(C::Retablit, kBar, u"Rétablit", u"Rétablir"),
        entry(C::RetablitA, C::Retablit, u"RetablitA", u"Rétablir le cadre A",
              [](EditorWindow &w) { Retablit_A(w.day(), w.settings(), w.m_copies); w.blockChanged(1, 8); }),
        entry(C::RetablitB1, C::Retablit, u"RétablitB1", u"Rétablir le cadre B1",
              [](EditorWindow &w) { RetablitB1(w.day(), w.m_copies); w.blockChanged(kBlockB1.first, kBlockB1.last); }),
        entry(C::RetablitB2, C::Retablit, u"RétablitB2", u"Rétablir le cadre B2",
              [](EditorWindow &w) { RetablitB2(w.day(), w.m_copies); w.blockChanged(kBlockB2.first, kBlockB2.last); }),
        entry(C::RetablitB3, C::Retablit, u"RétablitB3", u"Rétablir le cadre B3",
              [](EditorWindow &w) {
                  // RetablitB3 takes no end, yet the range refreshed still stops at b3EraseLast,
                  // as it does for the erase.
                  RetablitB3(w.day(), w.m_copies);
                  w.blockChanged(kBlockB3.first, w.m_layout.b3EraseLast, false);
              }),
        entry(C::RetablitC, C::Retablit, u"RétablitC", u"Rétablir le cadre C",
              [](EditorWindow &w) { RetablitC(w.day(), w.m_copies); w.blockChanged(kBlockC.first, kBlockC.last); }),

        // Works only where the run installed a verso editor.
        entry(C::V_erso, kBar, u"V_erso", u"Verso", [](EditorWindow &w) { w.cmdVerso(); }),
        entry(C::Help, kBar, u"Help", u"Aide", [](EditorWindow &w) { w.cmdHelp(); }),
        entry(C::Quitter, kBar, u"Quitter", u"Quitter", [](EditorWindow &w) { w.cmdQuitter(); }),

        // The pop-up menu of a right click: the same commands.
        popup(C::F_Aide, u"F_Aide", u"Aide", C::Help),
        popup(C::F_NewJournee, u"F_NewJournee", u"Nouvelle Journée", C::Creer),
        popup(C::F_OuvrirGene, u"F_OuvrirGéné", u"Ouvrir Fichier Générique", C::CharGene),
        popup(C::F_OuvrirArchive, u"F_OuvrirArchive", u"Ouvrir Fichier Archive", C::ChargeAr),
        popup(C::F_SauverGenerique, u"F_SauverGenerique", u"Sauver Fichier Générique", C::SaveJourge),
        popup(C::F_SauverArchive, u"F_SauverArchive", u"Sauver Fichier Archive", C::SaveArchi),
        popup(C::F_ApercuBS, u"F_AperçuBS", u"Aperçu BS", C::AffEcran),
        popup(C::F_Imprimer, u"F_Imprimer", u"Imprimer", C::Imprimer),
        popup(C::F_EditeurVerso, u"F_EditeurVerso", u"EditeurVerso", C::V_erso),
        popup(C::F_Quitter, u"F_Quitter", u"Quitter le progamme", C::Quitter),
    };
    // The array converts to a span of its full length, so a row added above needs no count changed
    // here.
    return rows;
}

const CommandRow &commandRow(Command command)
{
    // One slot per Command value below kCommandCount, filled from the table on the first call
    // only; `rows{}` starts every slot null, so a command without a row keeps a null slot.
    static const std::array<const CommandRow *, kCommandCount> index = [] {
        std::array<const CommandRow *, kCommandCount> rows{};
        // A command listed twice keeps its last row, since the later write takes the slot.
        for (const CommandRow &r : commandTable())
            rows[size_t(r.command)] = &r;
        return rows;
    }();
    // Command values index the array directly: Help's row sits in slot size_t(Command::Help).
    const CommandRow *row = index[size_t(command)];
    // A null slot means the command has no row in the table; qFatal ends the program rather than
    // return a row that does not exist.
    if (!row)
        qFatal("editor command %d has no row in the command table", int(command));
    return *row;
}

std::span<const ButtonRow> buttonTable()
{
    // Each row ties a button's object name to the command it runs; cmdExit and cmdQuit both run
    // Quitter. The third value is given only on cmdSauverG and cmdNewJ and is left at its default
    // on the other rows.
    static const ButtonRow rows[] = {
        {u"cmdVueBS", Command::AffEcran},
        {u"cmdVerso", Command::V_erso},
        {u"cmdOuvrirG", Command::CharGene},
        {u"cmdOuvrirA", Command::ChargeAr},
        {u"cmdSauverG", Command::SaveJourge, true},
        {u"cmdSauverA", Command::SaveArchi},
        {u"cmdImprimer", Command::Imprimer},
        {u"cmdNewJ", Command::Creer, true},
        {u"cmdExit", Command::Quitter},
        {u"cmdQuit", Command::Quitter},
    };
    // Static like the command table, so the span stays valid after the call.
    return rows;
}

} // namespace vopal
