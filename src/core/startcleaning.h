#pragma once
// What a start cleans before the run writes.
#include "platform/leftovers.h"

namespace vopal {

struct Settings;

// Takes away what a program killed while writing left in the folders this
// one writes into: the data folder, the roster folder in use and the archive
// folder, each without its sub-folders (see removeLeftovers: what a live run
// is writing stays). Other roster folders are cleaned when they are in use at
// a start. `progress`, when given, is told how many entries have gone so far
// in all of them, as they go.
void removeLeftoversAtStart(const Settings &settings, const CleaningProgress &progress = {});

} // namespace vopal
