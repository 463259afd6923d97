#pragma once

#include "materiel/codagebase.h"

#include <QString>

namespace zolta {

// The descriptor of the linked hardware base.
struct InfoBaseM {
    QString sFichierPlan;   // the workspace path recorded in the base file
    QString sChemin;        // full path of the base file
    int iModifie = 0;       // 1 when the workspace or the base has unsaved changes
    QString sNomCourt;      // file-name part of sChemin, upper case
    int iNbFeuille = 0;     // number of sheets
    int iDernierNumero = 0; // highest sheet number in use
    // Decided once when the file is read, kept while the base is open: every save writes
    // it so, and the next opening reads back the same text.
    CodageBase codage = CodageBase::Windows1252;
};

} // namespace zolta
