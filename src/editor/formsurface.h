#pragma once
#include "core/daymodel.h"
#include "layouts/editorlayout.h"
#include <QWidget>
#include <functional>
#include <optional>

namespace vopal {

// The drawing surface of an editor: the picture of the paper form with every
// box value drawn over it. Mouse presses and clicks are handed to the window.
class FormSurface : public QWidget {
    Q_OBJECT
public:
    FormSurface(const DayModel &day, const EditorLayout &layout, QWidget *parent = nullptr);

    // Mouse-down (point in twips, button) and click on the bare surface.
    std::function<void(double x, double y, Qt::MouseButton button)> onMouseDown;
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    const DayModel &m_day;
    const EditorLayout &m_layout;
    bool m_pressed = false;
    std::optional<quint64> m_lastLeftPress; // time stamp of the last left press on the surface
};

} // namespace vopal
