#pragma once
// The editors that other windows act upon, and the small owner through which
// they reach them: the recto editor that runs (one layout at a time; a layout
// switch puts another in its place) and the verso editor (made on first use,
// then hidden rather than closed). The run's context holds one owner; the
// start window fills it in, and the windows that call an editor back get it
// with the context they are made with. The owner also keeps what outlives an
// editor window: where the verso focus goes back to, and the watch on the
// editors' activations.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QWidget;

namespace vopal {

class ActivationSource;

// The box and the tab position of the verso cell that last took the focus,
// where the focus goes back to after a scroll or an activation. They outlive
// the verso editor.
struct VersoFocusState {
    QString boxCode;
    int focusIndex = 0;
};

// What other windows may ask of the recto editor.
class RectoEditorView {
public:
    virtual ~RectoEditorView() = default;
    virtual QWidget *widget() = 0;
    // The layout's renderer: the boxes in their final form, then repainted.
    virtual void redraw() = 0;
    // The roster-folder box: its text, and its list reloaded at its next drop-down.
    virtual QString rosterText() const = 0;
    virtual void setRosterText(const QString &text) = 0;
    virtual void clearRosterList() = 0;
    // The list field reloads its reference list at its next drop-down.
    virtual void clearComboList() = 0;
    // Shows the editor and gives it the focus (back from another window).
    virtual void showEditor() = 0;
};

// What other windows may ask of the verso editor.
class VersoEditorView {
public:
    virtual ~VersoEditorView() = default;
    virtual QWidget *widget() = 0;
    virtual void showVerso() = 0;
    virtual void hideVerso() = 0;
    // The verso editor sizes its observation field from the line length of
    // the print table when the verso defaults are installed.
    virtual void versoDefaultsInstalled() = 0;
};

// The run's editors. A QObject so that what follows the run's print table on
// the editors' behalf (the verso side's wiring) ends with it. Asking for an
// editor that was never set is a programming error. The owner destroys the
// verso editor it made when it goes.
class EditorViews : public QObject {
    Q_OBJECT
public:
    EditorViews();
    ~EditorViews() override;

    // The recto editor that runs.
    void setRectoEditor(RectoEditorView *editor) { m_recto = editor; }
    RectoEditorView &rectoEditor() const;
    RectoEditorView *rectoEditorIfAny() const { return m_recto; }

    // The verso editor, made by its factory on first use.
    void setVersoEditorFactory(std::function<VersoEditorView *()> factory);
    bool versoEditorRegistered() const { return bool(m_versoFactory); }
    VersoEditorView &versoEditor();
    // The verso editor when it is loaded, nullptr otherwise.
    VersoEditorView *loadedVersoEditor() const { return m_verso; }
    // Called by the verso editor when it is destroyed.
    void versoEditorGone(VersoEditorView *editor);
    // Destroys the verso editor when it is loaded (a new day, an opening): its
    // next use makes a new one. Never called from the verso editor's own handlers.
    void unloadVersoEditor();

    // Verso defaults installed while no verso editor is loaded: the next one
    // made sizes its observation field for them. Taking it clears it.
    void setVersoDefaultsPending() { m_versoDefaultsPending = true; }
    bool takeVersoDefaultsPending() { return std::exchange(m_versoDefaultsPending, false); }

    // Where the focus goes back to in the verso editor.
    VersoFocusState &versoFocus() { return m_versoFocus; }

    // One for every recto editor window (only one of them is shown at a
    // time), made by the first that asks, so that it watches from then on.
    ActivationSource &activationSource();

private:
    RectoEditorView *m_recto = nullptr;
    VersoEditorView *m_verso = nullptr;
    bool m_versoDefaultsPending = false;
    std::function<VersoEditorView *()> m_versoFactory;
    VersoFocusState m_versoFocus;
    std::unique_ptr<ActivationSource> m_activation;
};

} // namespace vopal
