#pragma once
// The program's windows that other windows act upon: the recto editor that
// runs (one layout at a time), the verso editor (created on first use, then
// hidden rather than closed) and the container of the previews. The program
// registers them at start; asking for one that was never registered is a
// programming error.
#include <QString>
#include <functional>

class QWidget;

namespace vopal {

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

class WindowRegistry {
public:
    static WindowRegistry &instance();

    // The recto editor that runs.
    void setRectoEditor(RectoEditorView *editor);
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

    // Forgets every window (tests).
    void clear();

private:
    RectoEditorView *m_recto = nullptr;
    VersoEditorView *m_verso = nullptr;
    std::function<VersoEditorView *()> m_versoFactory;
};

inline WindowRegistry &windows() { return WindowRegistry::instance(); }

} // namespace vopal
