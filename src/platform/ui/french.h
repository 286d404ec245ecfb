#pragma once
class QCoreApplication;

namespace vopal {

// The program speaks French whatever the system says: French is the locale
// of every date, number and name Qt shows, and Qt's own buttons and dialogs
// ("Oui", "Non", "Annuler", the file and print dialogs) take Qt's French
// translations, from Qt's translations folder or a "translations" folder
// beside the program. Returns whether the translations were found.
bool loadFrenchTranslations(QCoreApplication &app);

} // namespace vopal
