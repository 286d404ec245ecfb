#pragma once

namespace vopal {

// Starts loading the system's font configuration on a worker thread, before
// the application object exists: on systems that use fontconfig this is the
// slowest part of the first text drawn, and nothing else waits for it while
// the application starts. Elsewhere it does nothing. Call it once, first
// thing. The worker touches nothing of Qt (see the source).
void startFontSystemWarmUp();
// Waits until that load is done. Call it before the first text is measured
// or drawn: two loads running at once would each do the whole work.
void waitForFontSystem();
// Waits for that load and gives back what it loaded, for a run that ends
// before Qt has drawn any text: Qt frees the configuration with its font
// database, which such a run never makes. Never call it once text has been
// drawn (Qt's font database still holds the configuration then).
void releaseUnusedFontSystem();

} // namespace vopal
