#include "context/context.h"
#include "app/startwindow.h"
#include "app/version.h"
#include "core/ui/keyboardrules.h"
#include "editor/editorwindow.h"
#include "platform/fontwarmup.h"
#include "platform/screen.h"
#include "platform/ui/french.h"
#include "platform/ui/qtdialogs.h"
#include "verso/ui/frmverso.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    // Before the font warm-up's thread starts: the environment changes.
    const vopal::ScalingEnvironment session = vopal::keepQtFromScaling();
    vopal::startFontSystemWarmUp();
    QApplication app(argc, argv);
    // Qt has read its settings: the programs Vopal starts get the session's
    // environment back. The warm-up's thread reads the environment while it
    // loads, so it is let finish first.
    vopal::waitForFontSystem();
    session.restore();
    // For the start-up tests: the program ends as soon as its application
    // object is made, before any window or file is touched, and so before
    // Qt takes over the font configuration the warm-up loaded.
    if (qEnvironmentVariableIsSet("VOPAL_EXIT_AFTER_START")) {
        vopal::releaseUnusedFontSystem();
        return 0;
    }
    QApplication::setApplicationName(QStringLiteral("Vopal"));
    QApplication::setApplicationVersion(QStringLiteral(VOPAL_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    vopal::loadFrenchTranslations(app);
    vopal::installQtDialogs();
    vopal::installKeyboardRules();
    vopal::AppContext context;
    vopal::EditorWindow *editor = nullptr;
    const int early = vopal::startProgram(context, &editor);
    // The printers are asked in the background from the start on: a
    // question still under way is stopped and waited for before the end.
    if (early >= 0)
        return context.printerQuestions.end(early);
    const int rc = app.exec();
    vopal::uninstallVersoSide(context);
    delete editor;
    return context.printerQuestions.end(rc);
}
