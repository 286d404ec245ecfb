/*
 * Holds the editors that other windows reach: the recto editor set from outside, the verso editor
 * made by its factory on first use and deleted through its widget, and the activation watcher made
 * on first request.
 */
#include "editorviews.h"
#include "activation.h"

#include <QWidget>
#include <QtGlobal>

namespace vopal {

EditorViews::EditorViews() = default;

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
    // Cleared before the widget is deleted, so a versoEditorGone call made during that delete
    // finds nothing left to clear.
    m_verso = nullptr;
    if (verso)
        delete verso->widget();
}

ActivationSource &EditorViews::activationSource()
{
    if (!m_activation)
        m_activation = std::make_unique<ActivationSource>();
    return *m_activation;
}

} // namespace vopal
