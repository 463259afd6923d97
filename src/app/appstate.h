#pragma once

#include "materiel/infobasem.h"

#include <QString>

namespace zolta {

// The application-wide state, owned by the application object. First skeleton: the
// workspace, the base descriptor and the counts; the plans, the preferences and the
// recent files join it as their modules land.
struct AppState {
    QString sFichierIni;
    QString sRepertoireTemp;
    QString sFichierTemp;
    QString sProgInfoSysteme;

    QString sNomBaseZolta;
    QString sNomBaseM;
    QString sDernierFichier;
    int iNbreFeuille = 0;
    int iNbrePlan = 0;
    int iNbreIcones = 0;
    InfoBaseM infoBaseM;
    bool bChargement = true;

    int iCommandeFeuille = -1;
    int iFeuilleChoisie = 0;
    int iDomaine = 2;
};

} // namespace zolta
