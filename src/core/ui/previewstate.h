#pragma once
// What the run knows of its previews: the container window that holds them
// (made with the first preview, gone with the last), whether a preview is
// open, the recto or verso preview that is open, and the watch on window
// activations the previews ask where an activation comes from. The run's
// context holds one; the preview windows and the editors reach it through
// the context they are made with.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace vopal {

class ActivationSource;
class PreviewContainer;

class PreviewState : public QObject {
    Q_OBJECT
public:
    PreviewState();
    ~PreviewState() override;

    // Whether a preview is open: set by a preview while it is open and active,
    // cleared around its modal dialogs and when it quits.
    bool open() const { return m_open; }
    void setOpen(bool open) { m_open = open; }

    // The container, created (hidden, empty) when it does not exist yet.
    PreviewContainer *container();
    // True while the container exists and is shown; neither creates nor shows it.
    bool containerShown() const;
    // Closes the container and every preview inside it, if it exists.
    void unloadContainer();

    // The recto and the verso preview last made, while they exist (their own
    // windows know their types).
    QPointer<QWidget> rectoPreview;
    QPointer<QWidget> versoPreview;

    // One for the preview windows (only one of them is open at a time), made
    // by the first that asks, so that it watches from then on.
    ActivationSource &activationSource();

private:
    QPointer<PreviewContainer> m_container;
    bool m_open = false;
    std::unique_ptr<ActivationSource> m_activation;
};

} // namespace vopal
