#pragma once

#include <QString>

namespace zolta {

// Files that runs of the program leave behind when they end abruptly (a crash, a kill,
// a power cut). Only files of the user running the program are ever removed.

// The text store's files "~ZOLTA" + three digits + ".tmp" in folder that no running
// program holds: a live store keeps a lock (flock) on its file for the whole run.
// Returns how many were removed.
int removeAbandonedTextStores(const QString& folder);

// The text store's lock on its open file, which tells the cleaning above to leave it.
void lockTextStore(int fd);

// What an interrupted atomic save leaves beside its target: target + "." + six random
// letters (the temporary file the save writes before renaming it over the target),
// written after the target's last save and not in the last minute. Removed before the
// next save of that target; returns how many were.
int removeAbandonedSaveFiles(const QString& target);

} // namespace zolta
