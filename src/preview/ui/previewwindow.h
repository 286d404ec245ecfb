#pragma once
// The recto preview windows, children of the container window: frmAffiche
// (standard and reduced layouts) and frmafficheGp (large-font layout). Each
// shows the recto of the day over the picture of the form, repaints when the
// day or the print positions change, and offers through its menus the
// printer font, the tuning mock-up, the centring, printing and the way back
// to the editor.
#include "context/context.h"
#include "layouts/editorlayout.h"
#include "preview/rectopreview.h"

#include <QFont>
#include <QHash>
#include <QWidget>

class QAction;
class QPushButton;

namespace vopal {

class RectoPreviewWindow : public QWidget {
    Q_OBJECT
public:
    RectoPreviewWindow(AppContext &ctx, const RectoPreviewLayout &layout, QWidget *parent = nullptr);
    ~RectoPreviewWindow() override;

    const RectoPreviewLayout &layout() const { return m_layout; }
    // The menu entries by name: Police, R_eglage, Centrage_bulletin, Imprimez, Quit.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QList<QAction *> menuActions() const { return m_menu; }
    // The buttons the editor lays on the preview (the large-font one has
    // some), each running the menu command of the same purpose.
    void placeButtons(const std::vector<PreviewButton> &buttons);
    QPushButton *button(const QString &name) const { return m_buttons.value(name); }

    // AfficheRecto (frmAffiche) and AfficheRectoGp (frmafficheGp): the font
    // and the table made ready, then the whole recto drawn again.
    void AfficheRecto();
    // Load and activation step: the preview is open (the context's previews), the
    // container's caption, the font.
    void activation();

    // The menu commands.
    void Police();
    void R_eglage();
    void Centrage_bulletin();
    void Imprimez();
    // Back to the editor: the preview and its container close, and the
    // editor that opened them comes back in front (also from an icon).
    void Quit();
    // Closes the preview where another takes its place: the editor stays
    // where it is.
    void discard();

    // What the window draws with, and how often it painted (tests).
    QFont drawingFont() const { return m_font; }
    int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildMenu();
    void prepare();
    void backToTheEditor();

    AppContext &m_ctx;
    const RectoPreviewLayout &m_layout;
    QFont m_font;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QPushButton *> m_buttons;
    QList<QAction *> m_menu;
    int m_paints = 0;
    bool m_quitting = false;
};

// AffEcran (standard and reduced editors, "Vue BS" and "Aperçu BS") and
// Vue_BS (large-font editor): the container and the preview of the layout
// placed as the editor's layout says (twips of the screen), the preview
// loaded in the container and drawn once, the hourglass on the editor
// meanwhile. An open recto preview is reused.
RectoPreviewWindow *openRectoPreview(AppContext &ctx, LayoutKind kind, const PreviewPlacement &place,
                                     QWidget *editor);

// The recto preview open in the container, if any (never creates one).
RectoPreviewWindow *openedRectoPreview(const AppContext &ctx);

} // namespace vopal
