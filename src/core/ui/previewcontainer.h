#pragma once
// The container window of the previews: a multi-document window that exists
// only to hold a preview as its child. It is created with its first child and
// destroyed with it. While a preview is open (PreviewState::open()), it closes itself, and the
// preview with it, as soon as another window of the program becomes active; a
// switch to another program leaves it open.
#include "core/ui/previewstate.h"
#include <QMainWindow>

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
    void placeTwips(const ScreenState &screen, int left, int top, int width, int height);
    static void placeChildTwips(const ScreenState &screen, QMdiSubWindow *child, int left, int top, int width,
                                int height);

    QMdiArea *mdiArea() const { return m_area; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    PreviewState &m_previews;
    QMdiArea *m_area = nullptr;
};

} // namespace vopal
