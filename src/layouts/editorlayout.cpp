#include "editorlayout.h"

namespace vopal {

int EditorLayout::hitTest(double x, double y) const
{
    int box = -1;
    for (const BoxHitRect &r : hitRects)
        if (r.contains(x, y))
            box = r.box;
    return box;
}

QPointF EditorLayout::centreOf(int box) const
{
    for (const BoxHitRect &r : hitRects)
        if (r.box == box)
            return QPointF((r.x1 + r.x2) / 2.0, (r.y1 + r.y2) / 2.0);
    return QPointF();
}

QRect EditorLayout::drawnBox(const BoxHitRect &h) const
{
    const QRect hit(QPoint(h.x1, h.y1), QPoint(h.x2, h.y2));
    const std::optional<DrawPoint> &at = drawPoints[size_t(h.box)];
    if (!at)
        return hit;
    // The letters of the narrow face at the value size: capitals and figures
    // from a third of the size below the text's top down to its baseline, a
    // tenth more than the size below the top; the "x" of a mark about half
    // the size wide. Two pixels of ground around them.
    const double em = valuePixelSize * twipsPerPixel;
    const int margin = 2 * twipsPerPixel;
    const int right = isMarkBox(h.box) ? at->x + int(0.55 * em) + margin : at->x;
    const QRect value(QPoint(at->x - margin, at->y + int(0.3 * em) - margin),
                      QPoint(right, at->y + int(1.1 * em) + margin));
    return hit.united(value);
}

QRectF EditorLayout::toPixels(const QRect &t) const
{
    const double k = twipsPerPixel;
    return QRectF(t.x() / k, t.y() / k, t.width() / k, t.height() / k);
}

QSize EditorLayout::surfaceSize() const
{
    return clientSize;
}

PreviewPlacement rectoPreviewPlacement(const EditorLayout &l, QSize screen, bool scaleSwitchOn, int storedWidthPx)
{
    PreviewSizing s = l.previewSizing;
    if (!scaleSwitchOn && l.fixedScaleSizing)
        s = *l.fixedScaleSizing;
    PreviewPlacement p;
    p.window = l.previewWindow;
    p.child = QSize(screen.width() + s.childDw, screen.height() + s.childDh);
    p.childAtOrigin = s.childAtOrigin;
    p.container = QRect(0, 0, screen.width() + s.containerDw, screen.height() + s.containerDh);
    // A wide screen gives the container a size of its own, once the preview is sized.
    if (l.wideScreenFrom && storedWidthPx > *l.wideScreenFrom)
        p.container = QRect(0, 0, screen.width() + l.wideScreenSizing.containerDw,
                            screen.height() + l.wideScreenSizing.containerDh);
    p.buttons = l.previewButtons;
    return p;
}

const EditorLayout &editorLayout(LayoutKind kind)
{
    switch (kind) {
    case LayoutKind::Reduced: return reducedLayout();
    case LayoutKind::LargeFonts: return largeFontLayout();
    case LayoutKind::Standard: break;
    }
    return standardLayout();
}

DesignedHeights designedHeights()
{
    const auto height = [](const EditorLayout &l) { return qRound(l.clientSize.height() / double(l.twipsPerPixel)); };
    return DesignedHeights{height(standardLayout()), height(reducedLayout()), height(largeFontLayout())};
}

} // namespace vopal
