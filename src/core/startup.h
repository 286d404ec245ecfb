#pragma once
// The start window's own texts: the program's version, and the catch-all
// message of a failed start.
#include <QString>

namespace vopal {

// "Version 1.0.0": the program's version for the start window and the About box.
QString versionText();

// The catch-all message of a failed start.
QString saturatedTitle();
QString saturatedText();

// Shows the catch-all message (critical icon, OK); does not end the program.
void MessageRessourcesSaturees();

} // namespace vopal
