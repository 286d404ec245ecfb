// Benchmarks of the editor: figures, never pass or fail.
//   redraw: one full surface redraw with every stored box filled, rendered to
//           an offscreen image of the window size;
//   start-up: process start to the editor's first paint, next to the same
//           figure for an empty window of the same size (the floor).
#include "context/context.h"
#include "app/startwindow.h"
#include "app/version.h"
#include "platform/fontwarmup.h"
#include "core/boxmap.h"
#include "core/settings.h"
#include "editor/editorwindow.h"
#include "editor/formsurface.h"
#include "editor/surface.h"
#include "layouts/editorlayout.h"
#include "platform/paths.h"
#include "support/editorprobe.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace vopal;

namespace {

void fillDay(BoxValues &boxes)
{
    for (int b = 0; b <= 272; ++b)
        boxes[b] = isMarkBox(b) ? QStringLiteral("x") : QStringLiteral("W%1").arg(b);
}

void BM_SurfaceRedraw(benchmark::State &state)
{
    const EditorLayout &l = standardLayout();
    formPicture(l); // drawn once, then kept
    QImage img(qRound(l.clientSize.width() / 15.0), qRound(l.clientSize.height() / 15.0), QImage::Format_RGB32);
    BoxValues boxes;
    for (auto _ : state) {
        fillDay(boxes);
        normaliseBoxes(boxes, l);
        QPainter p(&img);
        p.drawImage(0, 0, formPicture(l));
        paintValues(p, boxes, l);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_SurfaceRedraw)->Unit(benchmark::kMillisecond);

// Child processes: print "PAINTED" at the first paint and leave.
class PaintWatcher : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, [] {
                std::printf("PAINTED\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
    bool m_done = false;
};

int childEditor(int argc, char **argv, const char *baseFolder)
{
    vopal::startFontSystemWarmUp();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vopal"));
    QApplication::setApplicationVersion(QStringLiteral(VOPAL_VERSION));
    // No message box may wait for an answer (a machine without a printer warns at start).
    test::ScriptedDialogs dialogs;
    AppContext context;
    context.settings.setBaseFolder(QString::fromLocal8Bit(baseFolder));
    EditorWindow *editor = nullptr;
    if (startProgram(context, &editor) >= 0 || !editor)
        return 2;
    PaintWatcher w;
    EditorProbe(*editor).surface()->installEventFilter(&w);
    const int rc = app.exec();
    delete editor;   // before the day it shows
    return rc;
}

int childEmpty(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setFixedSize(1011, 661 + 22);
    PaintWatcher pw;
    w.installEventFilter(&pw);
    w.show();
    return app.exec();
}

double timeChild(const QString &self, const QStringList &args, int runs)
{
    double best = 1e9, sum = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(self, args);
        p.waitForFinished(30000);
        const double ms = t.nsecsElapsed() / 1e6;
        if (!p.readAllStandardOutput().contains("PAINTED"))
            return -1;
        best = qMin(best, ms);
        sum += ms;
    }
    Q_UNUSED(sum);
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "child-editor")
        return childEditor(1, argv, argv[2]);
    if (argc >= 2 && QByteArray(argv[1]) == "child-empty")
        return childEmpty(1, argv);

    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();

        // Start-up, measured from outside as a person waits for it.
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("DataBul"));
        QFile cfg(dir.path() + QStringLiteral("/DataBul/Config.ini"));
        cfg.open(QIODevice::WriteOnly);
        // A set-up installation: identity given, printer fonts chosen.
        cfg.write("[Cartouche]\r\ncondition=1\r\nNom=DUPONT\r\n"
                  "[PoliceImprimante]\r\nPoliceFontName=DejaVu Sans\r\nPoliceFontSize=8\r\n"
                  "PoliceFontBold=False\r\nPoliceFontItalic=False\r\n"
                  "[PoliceImprimanteVerso]\r\nPoliceFontNameVerso=DejaVu Sans\r\nPoliceFontSizeVerso=8\r\n"
                  "PoliceFontBoldVerso=False\r\nPoliceFontItalicVerso=False\r\n");
        cfg.close();
        const QString self = QCoreApplication::applicationFilePath();
        const double editor = timeChild(self, {QStringLiteral("child-editor"), dir.path()}, 5);
        const double empty = timeChild(self, {QStringLiteral("child-empty")}, 5);
        std::printf("\nStart-up to first paint (best of 5):\n");
        std::printf("  editor        %8.1f ms\n", editor);
        std::printf("  empty window  %8.1f ms\n", empty);
        if (editor > 0 && empty > 0)
            std::printf("  ratio         %8.2f\n", editor / empty);
    }
    return 0;
}
