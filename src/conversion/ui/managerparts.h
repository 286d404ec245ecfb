#pragma once
// Pieces shared by the folder and file managers: their buttons, the labels
// that show a path or a count, and the frames of their browsers.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace vopal::managers {

inline QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

inline QLabel *label(QWidget *parent, const QString &text, const QString &name = QString())
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A label that shows a value: sunken, so that an empty value still shows its
// place; a long path never widens the window.
inline QLabel *valueLabel(QWidget *parent, const QString &name)
{
    QLabel *l = label(parent, QString(), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(l->fontMetrics().height() + 6);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

// The pointer is the hourglass over the window while the object lives.
class WaitCursor {
public:
    explicit WaitCursor(QWidget *w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { m_w->unsetCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    QWidget *m_w;
};

} // namespace vopal::managers
