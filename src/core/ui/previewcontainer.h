#pragma once
// The container window of the previews: a multi-document window that exists
// only to hold a preview as its child. It is created with its first child and
// destroyed with it. While a preview is open (previewOpen()), it closes itself, and the
// preview with it, as soon as another window of the program becomes active; a
// switch to another program leaves it open.
#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace vopal {

class PreviewContainer : public QMainWindow {
    Q_OBJECT
public:
    explicit PreviewContainer(QWidget *parent = nullptr);
    ~PreviewContainer() override;

    // Puts a preview window inside the container (the container takes it
    // over) and shows it there; the container itself is shown with it.
    QMdiSubWindow *addPreview(QWidget *preview);

    // Size and place of the container and of a child, in twips of the screen
    // (left and top of a child are relative to the container's inner area).
    void placeTwips(int left, int top, int width, int height);
    static void placeChildTwips(QMdiSubWindow *child, int left, int top, int width, int height);

    QMdiArea *mdiArea() const { return m_area; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QMdiArea *m_area = nullptr;
};

// Whether a preview is open: set by a preview while it is open and active,
// cleared around its modal dialogs and when it quits.
bool previewOpen();
void setPreviewOpen(bool open);

// The container, created (hidden, empty) when it does not exist yet.
PreviewContainer *previewContainer();

// True while the container exists and is shown; neither creates nor shows it.
bool previewContainerShown();

// Closes the container and every preview inside it, if it exists.
void unloadPreviewContainer();

} // namespace vopal
