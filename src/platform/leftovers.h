#pragma once
#include <QString>
#include <functional>

namespace vopal {

// Told as a cleaning goes: how many entries it has removed so far, each file
// inside a leftover folder counted, and the folder itself once emptied.
using CleaningProgress = std::function<void(int removed)>;

// Removes from `folder` (not from its sub-folders) what writes and new
// folders cut short by a killed program left there: the files and the
// hidden folders whose names temporaryNameFor makes, and only those the
// rule of writerlock.h gives to the cleaning: those whose writer's lock it
// can take itself, holding it while it removes them, so that what a live
// writer, of this run or of another copy of the program, is writing stays;
// where the file system offers no lock, those last written long ago.
// Temporaries of earlier versions, which hold no lock, go. Nothing else goes
// (a link of that name, an entry of another user's are left too). Returns
// how many entries of the folder went; `progress`, when given, is told of
// every entry removed, each file inside the leftover folders too (a folder
// cut short in a copy or a conversion may hold thousands).
int removeLeftovers(const QString &folder, const CleaningProgress &progress = {});

} // namespace vopal
