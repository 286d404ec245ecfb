#pragma once
// The real dialogs of the program: Qt's message boxes, input boxes and common
// dialogs, modal to the window set as their parent.
#include "platform/dialogs.h"
#include <QPointer>
#include <QWidget>

namespace vopal {

// Makes the Qt dialogs the ones in use.
void installQtDialogs();
// Window the dialogs are modal to.
void setDialogParent(QWidget *parent);
QWidget *dialogParent();

// While it lives, the dialogs are modal to the window given (the window that
// asks): closing one then hands the activation back to that window, not to
// the editor behind it. The window of before comes back afterwards.
class DialogParentScope {
public:
    explicit DialogParentScope(QWidget *window);
    ~DialogParentScope();
    DialogParentScope(const DialogParentScope &) = delete;
    DialogParentScope &operator=(const DialogParentScope &) = delete;

private:
    QPointer<QWidget> m_before;
};

} // namespace vopal
