#pragma once

#include <QStringConverter>
#include <optional>

namespace zolta {

// The character encoding of a base file. Bases are Windows-1252; a copy made on a
// system working in Unicode is read in its own encoding and written back in it.
enum class CodageBase { Windows1252, Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// The encoding a byte-order mark announces.
CodageBase codageDeMarque(QStringConverter::Encoding marque);
// The Unicode encoding whose mark a base of that encoding starts with; none for a base
// without a mark.
std::optional<QStringConverter::Encoding> encodageMarque(CodageBase codage);

} // namespace zolta
