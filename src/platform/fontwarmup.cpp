#include "fontwarmup.h"

#include <QLibrary>
#include <future>

namespace vopal {

void startFontSystemWarmUp()
{
    static std::future<void> warmUp;
    if (warmUp.valid())
        return;
    warmUp = std::async(std::launch::async, [] {
        // Looked up at run time: the program neither links nor needs it.
        QLibrary fontconfig(QStringLiteral("fontconfig"), 1);
        using Init = int (*)();
        if (auto init = reinterpret_cast<Init>(fontconfig.resolve("FcInit")))
            init();
    });
}

} // namespace vopal
