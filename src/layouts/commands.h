#pragma once
// Every entry of the recto editor's menus: the menus of its bar and their
// entries, and the entries of the pop-up menu of a right click. The editor's
// command table gives each one its object name, its caption and what it runs;
// the layouts, the buttons and the other windows refer to an entry by this
// name only. Each one is named after the object name the editor gives it
// (without its accents).

namespace vopal {

enum class Command {
    // "Fichier"
    F_chier,
    G_estionFchiers,
    Charger,
    CharGene,
    ChargeAr,
    Sauvegarde,
    SaveJourge,
    SaveArchi,
    Creer,
    ConvertVoltane,
    A_propos,
    // Entries of the bar itself.
    AffEcran,
    Imprimer,
    ModCar,
    // "Reglages"
    Regla,
    Echelle,
    Police,
    Centrage_bulletin,
    ReglaBul,
    ConfgImp,
    ImportPara,
    ExportPara,
    O_ptions,
    // "GestionListes"
    L_istes,
    A_utomatisme,
    E_ngins,
    G_ares,
    T_ache,
    C_ategorie,
    I_ndCompo,
    A_gentSeul,
    Gestion_Dossiers,
    // "Effacer" and "Rétablir"
    Effacer,
    EffaceA,
    EffaceB1,
    EffaceB2,
    EffaceB3,
    EffaceC,
    Retablit,
    RetablitA,
    RetablitB1,
    RetablitB2,
    RetablitB3,
    RetablitC,
    V_erso,
    Help,
    Quitter,
    // The pop-up menu: each entry repeats one of the entries above.
    F_Aide,
    F_NewJournee,
    F_OuvrirGene,
    F_OuvrirArchive,
    F_SauverGenerique,
    F_SauverArchive,
    F_ApercuBS,
    F_Imprimer,
    F_EditeurVerso,
    F_Quitter,
};

inline constexpr int kCommandCount = int(Command::F_Quitter) + 1;

} // namespace vopal
