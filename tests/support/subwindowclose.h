#pragma once
// Clicks the close box in the title bar of a sub-window of an MDI area, as
// the driver does: the area scrolled to the right end of the title bar first
// (a preview may be wider than its window), the pointer over the box, then
// the click. False when the close box cannot be brought into sight.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

namespace vopal::test {

// The middle of the close box in a sub-window's title bar.
inline QPoint closeButtonOf(QMdiSubWindow *sub)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub).center();
}

inline bool clickCloseBoxOf(QMdiSubWindow *sub, QMdiArea *area)
{
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
    const QPoint closeBox = closeButtonOf(sub);
    if (!area->viewport()->rect().contains(sub->mapTo(area->viewport(), closeBox)))
        return false;
    // The pointer over the button first: the sub-window lights the control
    // under the pointer, and a press acts on that one. (The move is told to
    // the sub-window itself: a large-font preview may reach beyond the test's
    // screen, where the pointer cannot go.)
    QMouseEvent move(QEvent::MouseMove, QPointF(closeBox), QPointF(sub->mapToGlobal(closeBox)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(sub, &move);
    QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, closeBox);
    return true;
}

} // namespace vopal::test
