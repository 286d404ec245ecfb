#pragma once
// Tells a switch between the program's own windows from a return from another
// program, and from the end of a message box or a common dialog (which are no
// windows of the program's own: closing one does not activate the window
// under it). A window that reacts to its activation keeps one and asks it at
// each activation.
#include <QObject>

namespace vopal {

class ActivationSource : public QObject {
public:
    ActivationSource();
    ~ActivationSource() override;

    // True when the activation now under way is a switch from another window
    // of the program; what was seen since the last question is forgotten.
    bool takeSwitchBetweenOurWindows();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_outside = false;
    bool m_fromSystemDialog = false;
};

} // namespace vopal
