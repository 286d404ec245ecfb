#include "fontwarmup.h"

#include <QtGlobal>
#include <future>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace vopal {

namespace {
std::future<void> &warmUp()
{
    static std::future<void> f;
    return f;
}

// Runs before the application object exists, on a thread of its own: it must
// not touch Qt at all. The first thread that makes a Qt object (QLibrary is
// one) becomes Qt's main thread, and the application object made afterwards
// on the real main thread would then complain and misbehave. So the library
// is looked up with the system's own loader, not with QLibrary.
void loadFontConfiguration()
{
#if defined(Q_OS_UNIX)
    // Looked up at run time: the program neither links nor needs it. Where Qt
    // uses it, it is the same library and already loaded with Qt.
    void *fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!fontconfig)
        return;
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(fontconfig, "FcInit")))
        init();
    // Not closed: the configuration it loaded lives in the library, for Qt.
#endif
}
} // namespace

void releaseUnusedFontSystem()
{
    waitForFontSystem();
#if defined(Q_OS_UNIX)
    // Already loaded by the warm-up: this only takes another handle on it.
    void *fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!fontconfig)
        return;
    using Fini = void (*)();
    if (auto fini = reinterpret_cast<Fini>(dlsym(fontconfig, "FcFini")))
        fini();
    dlclose(fontconfig);
#endif
}

void startFontSystemWarmUp()
{
    if (warmUp().valid())
        return;
    warmUp() = std::async(std::launch::async, loadFontConfiguration);
}

void waitForFontSystem()
{
    if (warmUp().valid())
        warmUp().wait();
}

} // namespace vopal
