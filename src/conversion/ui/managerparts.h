#pragma once
// Pieces shared by the folder and file managers and the conversion wizard: their
// buttons, the labels that show a path or a count, and the frames of the
// managers' browsers.
#include "browsers.h"
#include "core/ui/windowkit.h"
#include <QFrame>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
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

// The look of a label that shows a value: sunken, so that an empty value
// still shows its place; a long value never widens the window.
inline QLabel *asValueLabel(QLabel *l, const QString &name)
{
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumHeight(l->fontMetrics().height() + 6);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

// A label that shows a value (a count, a name), which the driver can select.
inline QLabel *valueLabel(QWidget *parent, const QString &name)
{
    QLabel *l = asValueLabel(new QLabel(parent), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A label that shows a path: its end where it is too long, the whole as its tooltip.
inline PathLabel *pathLabel(QWidget *parent, const QString &name)
{
    auto *l = new PathLabel(parent);
    asValueLabel(l, name);
    return l;
}

// One browser: its frame and its lists, each under its label; the drive list
// keeps its height, the other lists share the rest.
inline QGroupBox *browserFrame(QWidget *parent, const QString &name, const QString &caption,
                               const QList<QPair<QString, QWidget *>> &rows)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto *v = new QVBoxLayout(frame);
    for (const auto &[text, widget] : rows) {
        v->addWidget(label(frame, text));
        v->addWidget(widget, qobject_cast<DriveList *>(widget) ? 0 : 1);
    }
    return frame;
}

// The drive chosen in a list, when it is ready; a drive that is not ready
// changes nothing: the list goes back to the drive it showed (`shown`).
inline bool readyDriveChosen(DriveList *list, QString &shown)
{
    const QString root = list->drive();
    if (!driveReady(root)) {
        const QSignalBlocker quiet(list);
        list->setDrive(shown);
        return false;
    }
    shown = root;
    return true;
}

} // namespace vopal::managers
