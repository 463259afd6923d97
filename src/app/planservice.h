#pragma once

#include "plans/lienicone.h"
#include "plans/saisiemateriel.h"

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace zolta {

class Application;
class EtatPlans;

// The commands of the Plan menu and of the icon items of the Matériel menu without their
// windows. Each returns what its dialog is to show, or applies what the dialog handed
// back; the plan windows follow the plans' own signals.
class PlanService {
public:
    explicit PlanService(Application& app);

    EtatPlans& plans();

    // Reads a plan's background picture for Plan > Image de fond... and gives the size it
    // takes on a plan, in twips (empty when the file is not a readable picture). The
    // windows read it, since the pixels are theirs, and keep what they read for the plan
    // window that will show it; without a reader every file is refused.
    using LecteurImage = std::function<QSize(const QString& chemin)>;
    void setLecteurImage(LecteurImage lecteur) { lecteurImage_ = std::move(lecteur); }

    // Plan menu.
    // Plan › Nouveau...: a created plan makes the workspace worth saving.
    bool CommandeNouveauPlan();
    bool CommandeRenommerPlan();
    bool CommandeSupprimerPlan();
    // Plan › Image de fond...: the file dialog, then the picture of the current plan. An
    // unreadable file is reported and changes nothing; neither does a path the workspace
    // cannot hold. True when the plan took the picture.
    bool CommandeImageFond();
    // Plan › Dimensionner le Plan sur l'image, with the size of the picture the plan
    // window shows; the item's check mark follows.
    void CommandeFondAuto(QSize tailleImage);

    // Matériel menu, icon items.
    // Nouvelle › Icone...: the new-hardware dialog's state, nothing without a current plan.
    std::optional<SaisieMateriel> OuvreNouvelleIcone();
    // Modifier › Icone...: the dialog's state for the chosen icon, nothing when it is gone;
    // ModifieIcone applies what the dialog validated.
    std::optional<SaisieMateriel> OuvreModificationIcone();
    void ModifieIcone(const SaisieMateriel& saisie);
    // The dialog's Valider: true when it closes (new icon created) or hides for
    // ModifieIcone; a description that fails its checks is reported and kept.
    bool ValideSaisie(SaisieMateriel& saisie);
    // Supprimer › Icone...: the chosen icon or label, after the question.
    void CommandeSupprimerIcone();
    // Consulter › Icone...: what the information window shows (line feeds only), nothing
    // without a chosen icon.
    std::optional<InfosIcone> CommandeConsulterIcone();
    // Ajouter › Icone... (lier false) and Lier › Icone... (true): the link dialog's state,
    // nothing without a current plan or, to link, without a chosen icon.
    std::optional<SaisieLienIcone> OuvreLienIcone(bool lier);
    // The link dialog's Valider on the sheet chosen in its grid: true when it closes.
    bool ValideLienIcone(const SaisieLienIcone& saisie, int numeroFeuille);

    // What the plan windows tell. A plan window became active (minimised or not), or none
    // is: the menus follow.
    void ActivePlan(int slot, bool minimise);
    void AucunPlanActif();
    void ActiveMenusIcone(int mode);

private:
    Application& app_;
    LecteurImage lecteurImage_;
};

} // namespace zolta
