/*
 * Holds the fixed table of the ten hardware kinds and the lookups on it. typeIcone indexes the
 * table, sNomTypeIcone returns an empty name for numbers outside 0–9, and sEntreeListeM builds
 * list entries from that name.
 */
#include "plans/typeicone.h"

#include <array>

namespace zolta {

namespace {

// A function-local static, built on first use; a row's position is its kind number.
const std::array<TypeIcone, NbTypesIcone>& types() {
    // Kind 2 is spoken of as a micro-computer although its strip reads "Mini".
    static const std::array<TypeIcone, NbTypesIcone> table = {{
        {"ImageMicro", QStringLiteral("Micro-Ordinateur"), QStringLiteral("Micro PC"), false},
        {"ImageTerminal", QStringLiteral("Terminal"), QStringLiteral("Terminal"), true},
        {"ImageMini", QStringLiteral("Micro-Ordinateur"), QStringLiteral("Mini"), false},
        {"ImageServeur", QStringLiteral("Serveur"), QStringLiteral("Serveur"), false},
        {"ImageStation", QStringLiteral("Station travail"), QStringLiteral("Station"), false},
        {"ImageCalculateur", QStringLiteral("Calculateur"), QStringLiteral("Calculateur"), false},
        {"ImageApple", QStringLiteral("Apple"), QStringLiteral("Apple/Mac"), true},
        {"ImageConsole", QStringLiteral("Console"), QStringLiteral("Console"), true},
        {"ImageAutreMicro", QStringLiteral("Autre"), QStringLiteral("Autre Micro"), true},
        {"ImagePrinter", QStringLiteral("Imprimante"), QStringLiteral("Imprimante"), true},
    }};
    return table;
}

} // namespace

const TypeIcone& typeIcone(int type) {
    // std::array::at throws std::out_of_range for a number outside the table, so callers check
    // with bTypeIconeValide first.
    return types().at(static_cast<std::size_t>(type));
}

QString sNomTypeIcone(int type) {
    return bTypeIconeValide(type) ? typeIcone(type).nom : QString();
}

// The name is trimmed first, so a name made only of spaces gives the kind's name alone. A number
// that is not a kind gives an empty kind name, e.g. "PC1 - ".
QString sEntreeListeM(const QString& nom, int type) {
    const QString n = nom.trimmed();
    return n.isEmpty() ? sNomTypeIcone(type) : n + QStringLiteral(" - ") + sNomTypeIcone(type);
}

} // namespace zolta
