// Switching the recto editor between its layouts, and the opening of a
// generic day by its typed number. The day lives in the application context:
// a switch shows it in another window and loses nothing of it.
#include "editorwindow.h"
#include "fields.h"
#include "core/daycommands.h"
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "core/ui/windowkit.h"
#include "platform/screen.h"
#include "platform/ui/qtdialogs.h"

#include <QAction>

namespace vopal {

void EditorWindow::Echelle()
{
    if (!m_layout.scaleSwitchTo)
        return;
    const LayoutKind to = *m_layout.scaleSwitchTo;
    ScreenState &screen = m_ctx.screen;
    if (to == LayoutKind::Reduced) {
        // Every later choice of the active editor picks the reduced one.
        screen.widthPx = kReducedScreenWidth;
        screen.dpi = 96;
        screen.echelle = true;
    } else {
        const ScreenMetrics m = LectureEcran();
        screen.heightPx = m.height;
        screen.widthPx = m.width;
        screen.dpi = m.dpi;
        screen.echelle = false;
    }
    // Only the next start reads the flag back; a failed write is not told.
    static_cast<void>(
        m_ctx.settings.configWrite(Setting::EditorScale, screen.echelle ? QStringLiteral("1") : QStringLiteral("0")));
    switchLayout(editorLayout(to));
}

EditorWindow *EditorWindow::editorOfLayout(LayoutKind kind)
{
    EditorWindow *home = m_home ? m_home : this;
    if (home->m_layout.kind == kind)
        return home;
    for (const auto &e : home->m_switched)
        if (e->m_layout.kind == kind)
            return e.get();
    return nullptr;
}

EditorWindow *EditorWindow::switchLayout(const EditorLayout &to)
{
    if (to.kind == m_layout.kind)
        return this;
    EditorWindow *home = m_home ? m_home : this;
    EditorWindow *target = editorOfLayout(to.kind);
    if (!target) {
        auto made = std::make_unique<EditorWindow>(m_ctx, to);
        made->m_home = home;
        target = made.get();
        home->m_switched.push_back(std::move(made));
    }
    target->takeOverFrom(*this);

    // The verso editor goes (its next use makes one laid out for the screen
    // as it is now); its texts stay in the day.
    m_ctx.editors.unloadVersoEditor();
    m_ctx.editors.setRectoEditor(target);
    setDialogParent(target);
    target->m_activatedOnce = false;   // its showing activates it
    // Centred by its frame like at the start: a larger window kept at the
    // corner of a smaller one would leave the screen.
    placeOnScreen(target);
    showInFront(target);

    // This window goes without ending the program; it is kept, hidden.
    m_switchingLayout = true;
    close();
    m_switchingLayout = false;
    return target;
}

void EditorWindow::takeOverFrom(EditorWindow &from)
{
    // The editing goes on where it was: the current box, the copied train
    // line, the engines as the day file gave them and the kept roster and day
    // numbers travel with it. The window's erase copies are its own.
    m_edit.currentBox = from.m_edit.currentBox;
    m_edit.tabMode = from.m_edit.tabMode;
    m_edit.lineBuffer = from.m_edit.lineBuffer;
    m_edit.enginesAsRead = from.m_edit.enginesAsRead;
    m_copies.savedRoulement = from.m_copies.savedRoulement;
    m_copies.savedJournee = from.m_copies.savedJournee;
    // No mouse-down here yet: the activation places the field over the
    // current box rather than over a box clicked long ago.
    m_clickX = -1;
    m_clickY = -1;
    setRosterText(from.rosterText());
    if (m_text1->isHidden() && m_combo1->isHidden()) {
        const BoxPlacement &p = m_layout.startPlacement;
        setText1MaxLength(p.maxLength.value_or(7));
        setText1Geometry(p.left, p.top, p.width, p.height);
    }
    redraw();
}

PreviewPlacement EditorWindow::previewPlacement() const
{
    // The screen in twips as the windows are sized in (1440 twips an inch).
    const ScreenMetrics m = LectureEcran();
    const int dpi = m.dpi > 0 ? m.dpi : 96;
    const QSize screen(m.width * 1440 / dpi, m.height * 1440 / dpi);
    const QAction *scale = action(Command::Echelle);
    return rectoPreviewPlacement(m_layout, screen, scale && scale->isEnabled(), m_ctx.screen.widthPx);
}

void EditorWindow::openTypedDayNumber()
{
    DayNumberOpening o;
    {
        const BusyCursor busy(this);
        o = openGenericByDayNumber(day(), settings(), m_ctx.files, m_text1->text());
        if (o.opened)
            noteEnginesAsRead();
        if (o.opened && settings().options.calendarOn()) {
            showCalendar();
            m_ctx.previews.setOpen(false);
        }
    }
    if (o.redraw)
        redraw();
}

} // namespace vopal
