#include "surface.h"
#include "platform/fontwarmup.h"
#include "platform/narrowface.h"
#include "core/boxmap.h"
#include "platform/cp1252.h"
#include "platform/text.h"
#include "platform/numbers.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <future>
#include <map>
#include <mutex>
#include <utility>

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
        at(F::De) = trimBlanks(upperCp1252(at(F::De))).left(5);
        at(F::A) = trimBlanks(upperCp1252(at(F::A))).left(5);
        at(F::Via) = trimBlanks(upperCp1252(at(F::Via))).left(3);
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
    for (int b = kLineFirstBox; b <= kLastLineBox; ++b)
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

std::vector<DrawnFormText> formTextsAsDrawn(const EditorLayout &l)
{
    // A word too wide or too high for its place is drawn smaller, in the
    // narrow face where that helps, down to a readable size; one that does
    // not read whole even so is left out rather than cut.
    constexpr int kSmallest = 6;
    std::map<int, std::pair<QFont, QFontMetricsF>> fonts;
    auto fontFor = [&](int px, bool bold, bool narrow) -> const std::pair<QFont, QFontMetricsF> & {
        const int key = px * 4 + (bold ? 1 : 0) + (narrow ? 2 : 0);
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            QFont f;
            f.setFamilies(narrow ? narrowSansFamilies() : QStringList{QStringLiteral("DejaVu Sans")});
            f.setStyleHint(QFont::SansSerif);
            f.setBold(bold);
            f.setPixelSize(px);
            it = fonts.emplace(key, std::pair{f, QFontMetricsF(f)}).first;
        }
        return it->second;
    };
    struct Word {
        DrawnFormText drawn;
        int px;
        bool narrow;
        bool bold;
    };
    auto fitted = [&](Word &w, int px, bool narrow) {
        const auto &[font, metrics] = fontFor(px, w.bold, narrow);
        w.px = px;
        w.narrow = narrow;
        w.drawn.font = font;
        w.drawn.letters = metrics.boundingRect(w.drawn.place, w.drawn.flags, w.drawn.text);
        return w.drawn.letters.width() <= w.drawn.place.width() && w.drawn.letters.height() <= w.drawn.place.height();
    };
    // The largest size, from `px` down, at which the word reads whole in its
    // place: the regular face first, the narrow one where it is too wide (the
    // regular face is the lower of the two).
    auto fitAtMost = [&](Word &w, int px) {
        for (; px >= kSmallest; --px)
            if (fitted(w, px, false) || fitted(w, px, true))
                return true;
        return false;
    };
    std::vector<Word> words;
    for (const FormText &t : l.formTexts) {
        Word w{{t.text, l.toPixels(t.rect), t.flags, QFont(), QRectF(), t.breaksOutline}, t.pixelSize, false, t.bold};
        if (fitAtMost(w, t.pixelSize))
            words.push_back(std::move(w));
    }
    // A word above a box may take the room beside it that its neighbour's
    // word leaves free: two words that still meet are made smaller in turn.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size(); ++j) {
                if (!words[i].drawn.letters.intersects(words[j].drawn.letters))
                    continue;
                Word &w = words[i].px >= words[j].px ? words[i] : words[j];
                const Word before = w;
                if (w.px > kSmallest && fitAtMost(w, w.px - 1))
                    again = true;
                else
                    w = before;
            }
    }
    std::vector<DrawnFormText> out;
    out.reserve(words.size());
    for (Word &w : words)
        out.push_back(std::move(w.drawn));
    return out;
}

namespace {

// The box of every click rectangle: white frame for a text box, white frame
// with a drop-down arrow for a list box, small square for a mark. Drawn
// without smoothing, every pixel drawn is opaque: laid over the picture, the
// layer gives the same pixels as drawing the boxes on it. It needs no font,
// so it is drawn while the font configuration still loads.
QImage drawBoxes(const EditorLayout &l)
{
    QImage layer(l.pictureSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const BoxHitRect &h : l.hitRects) {
        const QRectF r = l.toPixels(l.drawnBox(h));
        const FieldKind kind = boxField(h.box);
        if (kind == FieldKind::Mark) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(r);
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
    p.end();
    return layer;
}

const QColor kGround(0xC0, 0xFF, 0xC0);   // light green (&H00C0FFC0)

// The ground and the outlines of the blocks: no font either.
QImage drawGround(const EditorLayout &l)
{
    QImage img(l.pictureSize, QImage::Format_RGB32);
    img.fill(kGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 110, 0), 1));
    p.setBrush(Qt::NoBrush);
    for (const QRect &r : l.blockFrames)
        p.drawRect(l.toPixels(r));
    p.end();
    return img;
}

// The words of the form on the ground, then the boxes over them.
QImage drawPicture(const EditorLayout &l, QImage img, const QImage &boxes, bool words = true)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // The printed words of the form. A block's title breaks the outline it
    // lies on, as a caption on a frame does; every other word keeps clear of
    // the rules, and the boxes, laid on next, are never under a word.
    p.setPen(QColor(0, 70, 0));
    for (const DrawnFormText &t : formTextsAsDrawn(l)) {
        if (t.breaksOutline)
            p.fillRect(t.letters, kGround);
        if (!words)
            continue;
        p.setFont(t.font);
        p.drawText(t.place, t.flags, t.text);
    }

    // The boxes, over the words' ground.
    p.drawImage(0, 0, boxes);

    p.end();
    return img;
}

} // namespace

namespace {
std::mutex s_pictureLock;
std::map<const EditorLayout *, std::shared_future<QImage>> s_pictures;

// A picture still being drawn when the application ends would go on measuring texts
// with a font system that is gone: the application waits for it on its way out.
void finishPictures()
{
    std::lock_guard<std::mutex> lock(s_pictureLock);
    for (auto &[layout, picture] : s_pictures)
        if (picture.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
            picture.wait();
}

std::shared_future<QImage> pictureFuture(const EditorLayout &layout, std::launch how)
{
    std::lock_guard<std::mutex> lock(s_pictureLock);
    if (how == std::launch::async && QCoreApplication::instance()) {
        static const bool registered = (qAddPostRoutine(finishPictures), true);
        Q_UNUSED(registered);
    }
    auto it = s_pictures.find(&layout);
    if (it == s_pictures.end())
        it = s_pictures.emplace(&layout, std::async(how, [&layout] {
                       // What needs no font is drawn while the font configuration loads.
                       QImage ground = drawGround(layout);
                       const QImage boxes = drawBoxes(layout);
                       // One load of the font configuration at a time.
                       waitForFontSystem();
                       return drawPicture(layout, std::move(ground), boxes);
                   }).share()).first;
    return it->second;
}
} // namespace

QImage formPictureWithoutWords(const EditorLayout &layout)
{
    return drawPicture(layout, drawGround(layout), drawBoxes(layout), false);
}

void prepareFormPicture(const EditorLayout &layout)
{
    pictureFuture(layout, std::launch::async);
}

const QImage &formPicture(const EditorLayout &layout)
{
    return pictureFuture(layout, std::launch::deferred).get();
}

} // namespace vopal
