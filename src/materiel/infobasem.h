#pragma once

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
};

} // namespace zolta
