#include "formsurface.h"
#include "surface.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

namespace vopal {

FormSurface::FormSurface(const DayModel &day, const EditorLayout &layout, QWidget *parent)
    : QWidget(parent), m_day(day), m_layout(layout)
{
    const QSize area = layout.surfaceSize();
    setFixedSize(qRound(area.width() / double(layout.twipsPerPixel)), qRound(area.height() / double(layout.twipsPerPixel)));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void FormSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_layout.background.value_or(palette().color(QPalette::Window)));
    p.drawImage(0, 0, formPicture(m_layout));
    paintValues(p, m_day.boxes(), m_layout);
}

void FormSurface::mousePressEvent(QMouseEvent *e)
{
    const QPointF pt = e->position() * m_layout.twipsPerPixel;
    m_pressed = e->button() == Qt::LeftButton;
    if (m_pressed)
        m_lastLeftPress = e->timestamp();
    if (onMouseDown)
        onMouseDown(pt.x(), pt.y(), e->button());
}

void FormSurface::mouseReleaseEvent(QMouseEvent *e)
{
    // A click: a left press and release on the surface.
    if (e->button() == Qt::LeftButton && m_pressed && rect().contains(e->position().toPoint())) {
        m_pressed = false;
        if (onClick)
            onClick();
    }
    m_pressed = false;
}

void FormSurface::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt pairs two quick presses into a double click whatever they fell on.
    // When the first went to a field (a click on the field, then one just
    // beside it), this press is the surface's first: a click of its own.
    const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool firstWasHere = e->button() == Qt::LeftButton && m_lastLeftPress
                              && e->timestamp() - *m_lastLeftPress < interval;
    if (!firstWasHere) {
        mousePressEvent(e);
        return;
    }
    // The second press of a double click stores the point but is no new click.
    const QPointF pt = e->position() * m_layout.twipsPerPixel;
    m_pressed = false;
    if (onMouseDown)
        onMouseDown(pt.x(), pt.y(), e->button());
}

} // namespace vopal
