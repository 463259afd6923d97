#pragma once

#include "core/files.h"
#include "materiel/basem.h"

#include <QString>

class QIODevice;

namespace zolta {

// A base file's first line that is not blank is "BASE_M", in Windows-1252 or in a
// Unicode encoding announced by a byte-order mark; an empty file may become a base. Any
// other file is not a base, and is neither loaded nor written as one.
FileKind baseFileKind(const QString& path);

// Reads the hardware base file at path into the tables of base, which should hold no
// sheet. False without a message when there is no file at path; false with a report
// when it cannot be opened or read, the tables and the descriptor then being as they
// were before the call. The wait notice started here is left for the caller to end.
bool ChargeBaseM(BaseM& base, const QString& path);

// The same from an open device; path names the base in the descriptor and the reports.
bool ChargeBaseM(BaseM& base, QIODevice& device, const QString& path);

// What a load the user may stop came to.
enum class Chargement { Fait, Echec, Arrete };
// The same, with the progress window's Annuler: Arrete when the user stopped the load,
// nothing reported and the tables, the notes and the descriptor as they were before.
Chargement ChargeBaseMInterruptible(BaseM& base, const QString& path);
Chargement ChargeBaseMInterruptible(BaseM& base, QIODevice& device, const QString& path);

} // namespace zolta
