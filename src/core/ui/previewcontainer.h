#pragma once
// The container window of the previews: a multi-document window that exists
// only to hold a preview as its child. It is created with its first child and
// destroyed with it. While a preview is open (PreviewState::open()), it closes
// itself, and the preview with it, as soon as it loses the activation to
// another window of the program; a switch to another program leaves it open.
#include "core/ui/previewstate.h"
#include <QMainWindow>
#include <QMargins>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;

namespace vopal {

struct ScreenState;

class PreviewContainer : public QMainWindow {
    Q_OBJECT
public:
    // The run's previews, of which this is the container.
    explicit PreviewContainer(PreviewState &previews, QWidget *parent = nullptr);
    ~PreviewContainer() override;

    // Puts a preview window inside the container (the container takes it
    // over) and shows it there; the container itself is shown with it.
    QMdiSubWindow *addPreview(QWidget *preview);

    // Size and place of the container and of a child, in twips of the screen
    // (left and top of a child are relative to the container's inner area).
    // The container's are those of its frame: the window with its title bar
    // and borders covers the rectangle given.
    void placeTwips(const ScreenState &screen, int left, int top, int width, int height);
    static void placeChildTwips(const ScreenState &screen, QMdiSubWindow *child, int left, int top, int width,
                                int height);

    QMdiArea *mdiArea() const { return m_area; }

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Sizes the inside so that the frame covers m_outer, with the frame known.
    void fitFrame();

    PreviewState &m_previews;
    QMdiArea *m_area = nullptr;
    // Where the window with its frame stands, in pixels, and the frame its
    // inside was sized for (a guess until the window manager has framed it).
    QRect m_outer;
    QMargins m_frameUsed;
    bool m_framed = false;   // the window manager's frame has been seen
    // The container has been the active window since it was last shown: only
    // then can it lose the activation to another window.
    bool m_hadActivation = false;
};

} // namespace vopal
