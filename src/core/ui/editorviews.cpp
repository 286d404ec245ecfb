#include "editorviews.h"

#include <QWidget>
#include <QtGlobal>

namespace vopal {

EditorViews::~EditorViews()
{
    unloadVersoEditor();
}

RectoEditorView &EditorViews::rectoEditor() const
{
    if (!m_recto)
        qFatal("no recto editor set");
    return *m_recto;
}

void EditorViews::setVersoEditorFactory(std::function<VersoEditorView *()> factory)
{
    m_versoFactory = std::move(factory);
}

VersoEditorView &EditorViews::versoEditor()
{
    if (!m_verso) {
        if (!m_versoFactory)
            qFatal("no verso editor set");
        m_verso = m_versoFactory();
    }
    return *m_verso;
}

void EditorViews::versoEditorGone(VersoEditorView *editor)
{
    if (m_verso == editor)
        m_verso = nullptr;
}

void EditorViews::unloadVersoEditor()
{
    VersoEditorView *verso = m_verso;
    m_verso = nullptr;
    if (verso)
        delete verso->widget();
}

} // namespace vopal
