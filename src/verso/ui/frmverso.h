#pragma once
// The verso editor (frmVerso): the panel PicVerso with the paper verso drawn
// on it and the cells of boxes D, E, H, I, J and L standing on it, the
// command buttons and the four arrows that scroll the panel on small
// screens. The window shows and edits the verso of the day model: it holds no
// copy of the texts, so hiding or destroying it loses nothing. It is hidden
// rather than closed; a new day or an opening destroys it (unloadVersoEditor
// of the context's editors) and the next use makes a new one.
#include "context/context.h"
#include "verso/versocells.h"

#include <QHash>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace vopal {

class VersoPanel;

class FrmVerso : public QWidget, public VersoEditorView {
    Q_OBJECT
public:
    explicit FrmVerso(AppContext &context, QWidget *parent = nullptr);
    ~FrmVerso() override;

    // --- VersoEditorView ---
    QWidget *widget() override { return this; }
    // Shown (centred on the screen the first time) and made active.
    void showVerso() override;
    void hideVerso() override;
    // The observation field follows the line length: its length plus 5 mm.
    void versoDefaultsInstalled() override;

    // --- the cells ---
    QWidget *cell(VersoField field, int index = 0) const;
    QLineEdit *lineCell(VersoField field, int index = 0) const;
    QPlainTextEdit *txtNumTrainH() const { return m_trainH; }
    QPlainTextEdit *txtObsMec() const { return m_obs; }
    QWidget *PicVerso() const;
    // The cell that the keyboard works in, as the window sees it.
    QWidget *currentCell() const;

    // A command button by name and index ("cmdImprimer", 0), or an arrow ("cmdHD", 0).
    QAbstractButton *button(const QString &name, int index = 0) const;

    // --- the panel in millimetres ---
    QRectF panelRectMm() const { return m_panelMm; }
    double obsFieldWidthMm() const { return m_obsWidthMm; }
    void setObsFieldWidthMm(double mm);
    bool fullPage() const { return m_fullPage; }
    // Where the panel is scrolled on a small screen: 1 to its right (lower)
    // part, 0 to its left (upper) one.
    int scrollH() const { return m_scrollH; }
    int scrollV() const { return m_scrollV; }
    // 1 while the next of the first cells of D and I or a cell of box H to
    // take the focus scrolls the panel to it; that cell sets it back to 0.
    int scrollPending() const { return m_scrollPending; }

    // --- the scroll operations (also run by the cells) ---
    void cmdHD();
    void cmdHG();
    void cmdVB();
    void cmdVH();
    // The focus back to the cell that had it last (versoFocus() of the editors).
    void focusReturn();
    // The window became the active window.
    void activation();

    // --- the commands of the buttons ---
    void cmdImprimer();
    void cmdVueVerso();
    void cmdReglage();
    void cmdPolice();
    void cmdCentrageBulVerso();
    void cmdExit();

    void setBusy(bool busy);

    // Gives the observation field the verso printer font, repairing missing
    // settings first.
    void applyObsFont();

    // The cell handlers, as the cells call them.
    void cellGotFocus(int cell);
    void cellLostFocus(int cell);
    // A key pressed in a cell; it keeps its editing effect there.
    void cellKeyDown(int cell, int key);
    void cellClicked(int cell);

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildPanel();
    void buildButtons();
    void chooseLayout();
    void placePanel();
    void loadCells();
    void storeCell(int cell);
    int px(double mm) const;
    int cellIndex(VersoField field, int index) const;
    // A focus move asked by a key handler, made once the handler is over.
    enum class Caret { Keep, End, SelectToEnd };
    void moveFocusLater(VersoField field, int index, Caret caret);
    bool smallScreen() const;
    bool scrollMoves() const;

    AppContext &m_ctx;
    VersoPanel *m_panel = nullptr;
    std::vector<QWidget *> m_cells;          // in the order of versoCells()
    QPlainTextEdit *m_trainH = nullptr;
    QPlainTextEdit *m_obs = nullptr;
    QHash<QString, QAbstractButton *> m_buttons;
    QRectF m_panelMm;
    double m_obsWidthMm = 116;
    bool m_fullPage = false;
    bool m_shownOnce = false;
    bool m_loading = false;
    int m_scrollH = 0;
    int m_scrollV = 0;
    int m_scrollPending = 1;
    int m_focusedCell = -1;                  // the cell whose got-focus handling ran last
};

// Sets the verso editor in the context's editors (made on first use from the
// context) and makes the verso defaults of the print table size its
// observation field: at once when it is loaded, otherwise when the next one
// is made.
void installVersoEditor(AppContext &context);
// Destroys the verso editor and takes both back.
void uninstallVersoEditor(AppContext &context);

} // namespace vopal
