#pragma once
// The verso preview windows, children of the container frmMain: the verso
// of the day drawn over a picture of the back of the form at the print
// positions (frmAfficheVerso on standard and reduced screens,
// frmAfficheVersogp on large-font screens), with their menus and buttons to
// centre, tune, print and go back to the verso editor. Every command that
// shows a modal dialog clears the preview-open flag around it, so that the dialog
// taking the activation does not close the preview.
#include "context/context.h"
#include "verso/versopreview.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QAction;

namespace vopal {

class FrmAfficheVerso : public QWidget {
    Q_OBJECT
public:
    FrmAfficheVerso(AppContext &context, VersoPreviewKind kind, QWidget *parent = nullptr);

    VersoPreviewKind kind() const { return m_kind; }
    // Menu entries by name: "Centrage_bulletin", "R_eglage", "Imprimez", "Quit".
    QAction *menuAction(const QString &name) const { return m_actions.value(name); }
    QList<QAction *> menuActions() const { return m_menu; }
    // "cmdExit", "cmdCentrageBulVerso", "cmdReglage", "cmdImprimer2".
    QAbstractButton *button(const QString &name) const { return m_buttons.value(name); }
    // Places a button, in the window's millimetres.
    void placeButton(const QString &name, double left, double top);

    // What the window draws now (SortieEcranVerso, SortieEcranVersoGP).
    QList<PreviewText> displayList();

    // The commands.
    void centring();        // menu: the centring dialog, then the table read back
    void quickCentring();   // button of the standard window: the dialog alone
    void tuningWithRedraw();
    void tuning();
    void print();
    void quit();
    // The window became the active child of the container.
    void activation();

protected:
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenu();
    void buildButtons();

    AppContext &m_ctx;
    VersoPreviewKind m_kind;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_menu;
    QHash<QString, QAbstractButton *> m_buttons;
    bool m_quitting = false;
};

// The preview command of the verso editor: box H wrapped again, the preview
// that suits the screen opened in the container, sized and placed, drawn.
FrmAfficheVerso *showVersoPreview(AppContext &context);

// The verso preview that is open, or nullptr.
FrmAfficheVerso *openVersoPreview(const AppContext &context);

// Draws an open verso preview again (after a tuning); never opens one.
void redrawVersoPreview(const AppContext &context);

// After a new observation line length or the verso defaults: the
// observations of box H wrapped again at the table's length (silently left
// as they were without a printer), then an open preview drawn again, so that
// the preview and every print from it show lines of the new length.
void followObsLineLength(AppContext &context);

} // namespace vopal
