#pragma once
// Tells, as one of the program's windows becomes active, which window the
// activation comes from. A window reacts to a switch from another window of
// the program; it does not react when the activation comes back from a
// message box or a common dialog closing (they are no windows of the
// program's own: closing one hands the activation back to the window under
// it), nor when the window that was active already comes back from another
// program. The answer depends only on the window of ours that was active
// before this one, noted at each activation: not on how long ago a dialog
// closed, nor on what was seen since the window's own last activation.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vopal {

class ActivationSource : public QObject {
public:
    ActivationSource();
    ~ActivationSource() override;

    // True when the activation of `window` now under way (asked while its
    // WindowActivate is delivered) comes from another window of the program
    // that is no message box or common dialog.
    bool switchFromAnotherWindow(const QWidget *window) const;

    // Message boxes, input boxes, common dialogs and menus: what their
    // closing gives back is no switch between the program's windows.
    static bool isSystemDialog(const QWidget *window);

    // Makes the window that the window system has given the keyboard the
    // program's active window when none is. The window system can hand the
    // focus to a window while a popup is still open (a file dialog's
    // completion list, closing with the dialog); the toolkit then leaves the
    // program without an active window, the window's controls never get the
    // focus and every key typed into it is lost.
    static void followWindowSystemFocus();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Active {
        QPointer<QWidget> window;   // null once the window is gone
        bool known = false;         // a window of ours was active
        bool systemDialog = false;
    };
    Active m_current;    // the active window of the program, or the last one
    Active m_previous;   // the one active before it (itself after a return from outside)
};

} // namespace vopal
