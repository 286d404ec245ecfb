#include "surface.h"
#include "platform/fontwarmup.h"
#include "platform/narrowface.h"
#include "core/boxmap.h"
#include "platform/text.h"
#include "platform/numbers.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <future>
#include <map>
#include <mutex>

namespace vopal {

void normaliseBoxes(BoxValues &v, const EditorLayout &layout)
{
    if (layout.box0Cut && v[0].size() > *layout.box0Cut)
        v[0] = v[0].left(*layout.box0Cut);
    if (layout.box1Cut && v[1].size() > *layout.box1Cut)
        v[1] = v[1].left(*layout.box1Cut);
    for (int r = 0; r < 4; ++r) {
        v[14 + 3 * r] = v[14 + 3 * r].left(7);
        v[26 + 3 * r] = v[26 + 3 * r].left(7);
        v[38 + 3 * r] = v[38 + 3 * r].left(3);
        v[39 + 3 * r] = v[39 + 3 * r].left(7);
        v[40 + 3 * r] = v[40 + 3 * r].left(3);
    }
    namespace F = TrainField;
    for (int k = 0; k < 6; ++k) {
        auto at = [&](int field) -> QString & { return v[size_t(lineBox(k, field))]; };
        at(F::De) = trimBlanks(at(F::De).toUpper()).left(5);
        at(F::A) = trimBlanks(at(F::A).toUpper()).left(5);
        at(F::Via) = trimBlanks(at(F::Via).toUpper()).left(3);
        at(F::Gare) = at(F::Gare).left(5);
        at(F::Categ) = at(F::Categ).left(3);
        at(F::IndCompo) = at(F::IndCompo).left(5);
        at(F::AgSeul) = at(F::AgSeul).left(2);
    }
    v[326] = dayKmTotal(v);
}

QString dayKmTotal(const BoxValues &v)
{
    double total = 0;
    for (int k = 0; k < 6; ++k)
        for (int field : {TrainField::EvoDep, TrainField::EvoArr, TrainField::Km})
            total += decimalNumberAtStart(v[size_t(lineBox(k, field))]);
    return formatNumber(total);
}

std::vector<DrawnText> displayList(const BoxValues &v, const EditorLayout &layout)
{
    std::vector<DrawnText> out;
    auto add = [&](int box) {
        const auto &pt = layout.drawPoints[box];
        if (pt && !v[box].isEmpty())
            out.push_back({box, v[box], pt->x, pt->y, false});
    };
    for (int b : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13})
        add(b);
    for (int col : {14, 15, 16, 26, 27, 28, 38, 39, 40})
        for (int r = 0; r < 4; ++r)
            add(col + 3 * r);
    for (int b = 50; b <= 56; ++b)
        add(b);
    for (int b = 57; b <= 272; ++b)
        add(b);
    out.push_back({326, v[326], layout.kmTotalPoint.x, layout.kmTotalPoint.y, true});
    return out;
}

namespace {

// A station, a time and a mark, and how many ems they take in the narrow
// sans face (with a little to spare for hinting).
const QString kReferenceValue = QStringLiteral("MACON 0000 x");
constexpr double kReferenceEms = 5.8;
constexpr int kSmallestPixelSize = 7;

} // namespace

QFont surfaceFontOf(const EditorLayout &layout, const QStringList &families)
{
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(layout.valuePixelSize);
    // A system without these faces draws with its own sans face, which is
    // wider: made smaller until it takes no more room than the narrow face.
    const double room = kReferenceEms * layout.valuePixelSize;
    for (int px = layout.valuePixelSize; px > kSmallestPixelSize; --px) {
        if (QFontMetricsF(f).horizontalAdvance(kReferenceValue) <= room)
            break;
        f.setPixelSize(px - 1);
    }
    return f;
}

QFont surfaceFont(const EditorLayout &layout)
{
    return surfaceFontOf(layout, narrowSansFamilies());
}

void paintValues(QPainter &p, const BoxValues &v, const EditorLayout &layout)
{
    QFont regular = surfaceFont(layout);
    QFont bold = regular;
    bold.setBold(true);
    const double k = layout.twipsPerPixel;
    const double ascentRegular = QFontMetricsF(regular).ascent();
    const double ascentBold = QFontMetricsF(bold).ascent();
    p.setPen(Qt::black);
    p.setFont(regular);
    bool isBold = false;
    for (const DrawnText &t : displayList(v, layout)) {
        if (t.bold != isBold) {
            p.setFont(t.bold ? bold : regular);
            isBold = t.bold;
        }
        // Text is placed by its top-left corner: QPainter draws at the baseline.
        p.drawText(QPointF(t.x / k, t.y / k + (t.bold ? ascentBold : ascentRegular)), t.text);
    }
}

namespace {

QImage drawPicture(const EditorLayout &l)
{
    QImage img(l.pictureSize, QImage::Format_RGB32);
    const QColor ground(0xC0, 0xFF, 0xC0);   // light green (&H00C0FFC0)
    img.fill(ground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Outlines of the blocks.
    p.setPen(QPen(QColor(0, 110, 0), 1));
    p.setBrush(Qt::NoBrush);
    for (const QRect &r : l.blockFrames)
        p.drawRect(l.toPixels(r));

    // The box of every click rectangle: white frame for a text box, white
    // frame with a drop-down arrow for a list box, small square for a mark.
    for (const BoxHitRect &h : l.hitRects) {
        const QRectF r = l.toPixels(QRect(QPoint(h.x1, h.y1), QPoint(h.x2, h.y2)));
        const FieldKind kind = boxField(h.box);
        if (kind == FieldKind::Mark) {
            const double side = qMin(r.width(), r.height());
            const QRectF sq(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(sq);
            continue;
        }
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(r);
        if (kind == FieldKind::List) {
            const double w = qMin(12.0, r.height());
            const QRectF a(r.right() - w, r.top(), w, r.height());
            p.setBrush(QColor(0xD4, 0xD0, 0xC8));
            p.drawRect(a);
            p.setBrush(Qt::black);
            p.setPen(Qt::NoPen);
            const QPointF c = a.center();
            const double s = qMax(2.0, w / 4);
            const QPointF tri[3] = {QPointF(c.x() - s, c.y() - s / 2), QPointF(c.x() + s, c.y() - s / 2),
                                    QPointF(c.x(), c.y() + s / 2 + 1)};
            p.drawPolygon(tri, 3);
        }
    }

    // The printed words of the form. A word too wide for its place is drawn
    // smaller, down to a readable size (one measure per word: the width of a
    // text grows with the size of its font).
    p.setPen(QColor(0, 70, 0));
    QHash<int, QFont> fonts;
    std::map<int, QFontMetricsF> metrics;
    auto fontFor = [&](int px, bool bold) -> const QFont & {
        const int key = px * 2 + (bold ? 1 : 0);
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setBold(bold);
            f.setPixelSize(px);
            it = fonts.insert(key, f);
            metrics.emplace(key, QFontMetricsF(f));
        }
        return *it;
    };
    for (const FormText &t : l.formTexts) {
        const QRectF r = l.toPixels(t.rect);
        int px = t.pixelSize;
        fontFor(px, t.bold);
        if (!(t.flags & Qt::TextWordWrap)) {
            const double w = metrics.at(px * 2 + (t.bold ? 1 : 0)).horizontalAdvance(t.text);
            if (w > r.width() && w > 0)
                px = qMax(6, int(px * r.width() / w));
        }
        p.setFont(fontFor(px, t.bold));
        p.drawText(r, t.flags, t.text);
    }
    p.end();
    return img;
}

} // namespace

namespace {
std::mutex s_pictureLock;
std::map<const EditorLayout *, std::shared_future<QImage>> s_pictures;

std::shared_future<QImage> pictureFuture(const EditorLayout &layout, std::launch how)
{
    std::lock_guard<std::mutex> lock(s_pictureLock);
    auto it = s_pictures.find(&layout);
    if (it == s_pictures.end())
        it = s_pictures.emplace(&layout, std::async(how, [&layout] {
                       // One load of the font configuration at a time.
                       waitForFontSystem();
                       return drawPicture(layout);
                   }).share()).first;
    return it->second;
}
} // namespace

void prepareFormPicture(const EditorLayout &layout)
{
    pictureFuture(layout, std::launch::async);
}

const QImage &formPicture(const EditorLayout &layout)
{
    return pictureFuture(layout, std::launch::deferred).get();
}

} // namespace vopal
