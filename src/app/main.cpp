#include "app/startwindow.h"
#include "core/previewcontainer.h"
#include "editor/editorwindow.h"
#include "printing/positiontable.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vopal"));
    QApplication::setApplicationVersion(QStringLiteral(VOPAL_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    vopal::installPrintingServices();
    vopal::registerPreviewContainerServices();
    vopal::EditorWindow *editor = nullptr;
    const int early = vopal::startProgram(&editor);
    if (early >= 0)
        return early;
    const int rc = app.exec();
    delete editor;
    return rc;
}
