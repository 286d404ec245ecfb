#pragma once
// The real dialogs of the program: Qt's message boxes, input boxes and common
// dialogs, modal to the window set as their parent.
#include "platform/dialogs.h"

class QWidget;

namespace vopal {

// Makes the Qt dialogs the ones in use.
void installQtDialogs();
// Window the dialogs are modal to.
void setDialogParent(QWidget *parent);
QWidget *dialogParent();

} // namespace vopal
