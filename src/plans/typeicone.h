#pragma once

#include <QString>

namespace zolta {

// The ten kinds of hardware icon. A kind fixes the picture family of the plan window,
// the name the program speaks of and the caption of its panel in the kind strips.
constexpr int NbTypesIcone = 10;

struct TypeIcone {
    const char* image;  // objectName of the picture family on the plan window
    QString nom;        // the name used in messages, list entries and printouts
    QString legende;    // caption of the strip panel
    bool choixImmediat; // a press selects at once (the other kinds select on the click)
};

inline bool bTypeIconeValide(int type) {
    return type >= 0 && type < NbTypesIcone;
}

// The kind's data; type must be valid.
const TypeIcone& typeIcone(int type);
// The kind's name, empty for a number that is not a kind.
QString sNomTypeIcone(int type);
// An icon's entry in its plan's list of hardware: the hardware's name and its kind's
// name ("COMPTA-1 - Micro-Ordinateur"), the kind's name alone for an icon without a name.
QString sEntreeListeM(const QString& nom, int type);

} // namespace zolta
