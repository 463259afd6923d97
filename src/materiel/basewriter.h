#pragma once

#include "materiel/basem.h"

#include <QString>
#include <memory>

class QIODevice;

namespace zolta {

class SafeFile;

struct BaseSaveOptions {
    // The "bak_file" preference: the file is first copied to its ".bak" backup.
    bool backup = false;
    // The workspace saved with the base. When the base's backup would carry the same name
    // as the workspace's (B.zlt and B.mkb both give B.bak), the base's copy is skipped:
    // the workspace's backup is kept, and B_mkb.old already holds the base.
    QString workspacePath;
};

// Writes the whole base to path, replacing the file only once the new one is complete:
// a failed save leaves the previous file as it was, reports in French and returns false.
bool SauveBaseM(BaseM& base, const QString& path, const BaseSaveOptions& options = {});
// The same in two steps, so that a base is replaced together with another file or not at
// all: the new file written whole beside path (after the backup), not yet in place; nullptr
// after a reported failure. Then ValideBaseM puts it in place and the base takes its name;
// false, reported, when it could not (the previous file then stays).
std::unique_ptr<SafeFile> EcritBaseM(const BaseM& base, const QString& path,
                                     const BaseSaveOptions& options = {});
bool ValideBaseM(BaseM& base, SafeFile& file);

// The text of the base file, written to device. Warns (MsgInfo) about the characters that
// Windows-1252 cannot hold and the values that will not read back as they are stored;
// path names the base in those warnings. False when the device refuses the bytes.
bool SauveBaseM(const BaseM& base, QIODevice& device, const QString& path);

} // namespace zolta
