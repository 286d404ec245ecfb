/*
 * Keeps one registry for the whole run, reached through a function-local static. The recto editor
 * is held as a raw pointer set from outside, and the verso editor is made by its factory on first
 * use. A lookup with nothing registered ends the program through qFatal.
 */
#include "windowregistry.h"

#include <QWidget>
#include <QtGlobal>

namespace vopal {

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::setRectoEditor(RectoEditorView *editor)
{
    m_recto = editor;
}

RectoEditorView &WindowRegistry::rectoEditor() const
{
    if (!m_recto)
        qFatal("no recto editor registered");
    return *m_recto;
}

void WindowRegistry::setVersoEditorFactory(std::function<VersoEditorView *()> factory)
{
    m_versoFactory = std::move(factory);
}

VersoEditorView &WindowRegistry::versoEditor()
{
    if (!m_verso) {
        if (!m_versoFactory)
            qFatal("no verso editor registered");
        m_verso = m_versoFactory();
    }
    return *m_verso;
}

void WindowRegistry::versoEditorGone(VersoEditorView *editor)
{
    if (m_verso == editor)
        m_verso = nullptr;
}

void WindowRegistry::unloadVersoEditor()
{
    // The pointer is cleared before the widget is deleted, so anything the deletion calls back
    // sees no loaded verso editor.
    VersoEditorView *verso = m_verso;
    m_verso = nullptr;
    if (verso)
        delete verso->widget();
}

void WindowRegistry::clear()
{
    m_recto = nullptr;
    m_verso = nullptr;
    m_versoFactory = nullptr;
}

} // namespace vopal
