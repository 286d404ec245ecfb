#pragma once
// A recto editor for tests of the windows that act on it (list editor,
// folder manager, ...): it keeps what it is told and sets itself as the
// editor that runs in the editors given.
#include "core/ui/editorviews.h"
#include <QStringList>

namespace vopal::test {

class FakeRectoView : public RectoEditorView {
public:
    explicit FakeRectoView(EditorViews &editors) : m_editors(editors) { m_editors.setRectoEditor(this); }
    ~FakeRectoView() override
    {
        if (m_editors.rectoEditorIfAny() == this)
            m_editors.setRectoEditor(nullptr);
    }

    int redraws = 0;
    int rosterListClears = 0;
    int comboListClears = 0;
    QString rosterValue;
    QStringList log;   // names of the calls, in order

    QWidget *widget() override { return nullptr; }
    void redraw() override { ++redraws; log << "redraw"; }
    QString rosterText() const override { return rosterValue; }
    void setRosterText(const QString &t) override { rosterValue = t; log << "setRosterText"; }
    void clearRosterList() override { ++rosterListClears; log << "clearRosterList"; }
    void clearComboList() override { ++comboListClears; log << "clearComboList"; }
    void showEditor() override { log << "showEditor"; }

private:
    EditorViews &m_editors;
};

} // namespace vopal::test
