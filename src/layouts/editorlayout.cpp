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

} // namespace vopal
