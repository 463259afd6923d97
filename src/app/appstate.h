#pragma once

#include "app/environment.h"
#include "app/plansdimensionnes.h"
#include "app/preferences.h"
#include "app/recentfiles.h"
#include "app/zoomsplans.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "plans/etatplans.h"

#include <QString>

namespace zolta {

// The open workspace and what it links to.
struct EspaceTravail {
    QString sNomBaseZolta;   // the workspace file, empty when none is open
    QString sNomBaseM;       // the linked base, only ever a base actually loaded or created
    QString sDernierFichier; // the last workspace, from "defaut" of the settings
    int iNbreFeuille = 0;
    // The base path the workspace records while that base could not be loaded: written
    // back as "DataPlan" so that an unmounted share does not lose the link.
    QString sBaseNonChargee;
    // Unsaved changes of the workspace itself; the base keeps its own in its descriptor.
    bool bModifie = false;
    // Which content the workspace holds: every change gives it a new state, and an undo or
    // a redo takes it back to a state already seen when nothing else changed in between,
    // so that undoing every edit made since the last save clears the flag again.
    int iEtat = 0;
    int iEtatEnregistre = 0;
    int iDernierEtat = 0;
    void noteModification() {
        bModifie = true;
        iEtat = ++iDernierEtat;
    }
    void noteEnregistre() {
        bModifie = false;
        iEtatEnregistre = iEtat;
    }
    void retourneA(int etat) {
        iEtat = etat;
        bModifie = etat != iEtatEnregistre;
    }
    // The file is to be written from scratch at its next save (a new workspace, or one
    // saved under the name of a file the user agreed to replace).
    bool bFichierNeuf = false;
    bool ouvert() const { return !sNomBaseZolta.isEmpty(); }
};

// The application-wide state, owned by the application object and made of its parts:
// the environment, the workspace, the hardware base and its notes, the plans, the
// preferences and the window placement, and the recent files.
struct AppState {
    AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Environnement env;
    EspaceTravail travail;
    TextStore textes;
    BaseM base{textes};
    EtatPlans plans;
    Preferences prefs;
    Placement placement;
    FichiersRecents recents;
    ZoomsPlans zooms;
    PlansDimensionnes dimensionnes;

    bool bChargement = true;
    int iCommandeFeuille = -1;
    int iFeuilleChoisie = 0;
    int iDomaine = 2;

    // The one unsaved-changes flag the user sees: the workspace's or the base's.
    int iModifie() const { return travail.bModifie || base.info.iModifie != 0 ? 1 : 0; }
    void ClearModifie();
};

} // namespace zolta
