/*
 * Maps between the base encodings that start with a byte-order mark and Qt's converter encodings,
 * through one table scanned in both directions. Windows1252 and Utf8 have no entry, so
 * encodageMarque gives none for them. A Qt encoding missing from the table falls back to Utf8Bom.
 */
#include "materiel/codagebase.h"

#include <utility>

namespace zolta {

namespace {

constexpr std::pair<CodageBase, QStringConverter::Encoding> kMarques[] = {
    {CodageBase::Utf8Bom, QStringConverter::Utf8},
    {CodageBase::Utf16LE, QStringConverter::Utf16LE},
    {CodageBase::Utf16BE, QStringConverter::Utf16BE},
    {CodageBase::Utf32LE, QStringConverter::Utf32LE},
    {CodageBase::Utf32BE, QStringConverter::Utf32BE},
};

} // namespace

CodageBase codageDeMarque(QStringConverter::Encoding marque) {
    for (const auto& [codage, encodage] : kMarques)
        if (encodage == marque)
            return codage;
    return CodageBase::Utf8Bom;
}

std::optional<QStringConverter::Encoding> encodageMarque(CodageBase codage) {
    for (const auto& [c, encodage] : kMarques)
        if (c == codage)
            return encodage;
    return std::nullopt;
}

} // namespace zolta
