#include "fontwarmup.h"

#include <QLibrary>
#include <future>

namespace vopal {

namespace {
std::future<void> &warmUp()
{
    static std::future<void> f;
    return f;
}
} // namespace

void startFontSystemWarmUp()
{
    if (warmUp().valid())
        return;
    warmUp() = std::async(std::launch::async, [] {
        // Looked up at run time: the program neither links nor needs it.
        QLibrary fontconfig(QStringLiteral("fontconfig"), 1);
        using Init = int (*)();
        if (auto init = reinterpret_cast<Init>(fontconfig.resolve("FcInit")))
            init();
    });
}

void waitForFontSystem()
{
    if (warmUp().valid())
        warmUp().wait();
}

} // namespace vopal
