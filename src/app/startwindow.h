#pragma once
#include "context/context.h"
#include <QWidget>

class QFrame;
class QLabel;

namespace vopal {

class EditorWindow;

// The start window: shows the screen size and the version while the editor
// loads, then closes. It hides as soon as a message or a form of the start
// opens (the printer warning, the identity form), which would otherwise show
// over it with the start window's edge around them.
class StartWindow : public QWidget {
    Q_OBJECT
public:
    StartWindow();
    ~StartWindow() override;
    QLabel *lblResolution = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Frame1 = nullptr;
    // What the start waits for, while it waits for another start's turn.
    QLabel *lblWaiting = nullptr;

    // Shows the window as the start's, saying that it waits for another
    // start of the program to take the data folder.
    void showWaiting();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The whole start of the program, from the load of the start window to the
// editor shown. Returns the exit code when the program must end at once, or -1
// when the event loop is to run. The editor shown is returned through editor.
int startProgram(AppContext &context, EditorWindow **editor);

// The verso side of the run, wired to the context: the verso editor made on
// first use, an open verso preview following the print table, and the
// observations wrapped again after a new observation line length. A second
// call wires it anew; uninstallVersoSide takes it all back (the context's end
// takes it too).
void installVersoSide(AppContext &context);
void uninstallVersoSide(AppContext &context);

} // namespace vopal
