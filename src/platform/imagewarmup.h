#pragma once

namespace vopal {

// Loads the image reader plugins on a worker thread while the program starts.
// The first picture the program reads (the menu bar's own arrow, made with
// the editor) would otherwise load every one of them on the main thread,
// and the editor would show that much later. Call it once the application
// object exists; the application waits for the worker on its way out.
void startImageReaderWarmUp();

} // namespace vopal
