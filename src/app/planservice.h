#pragma once

#include "plans/editionplan.h"
#include "plans/lienicone.h"
#include "plans/saisiemateriel.h"

#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace zolta {

class Application;
class EtatPlans;

// The commands of the Plan menu and of the icon items of the Matériel menu without their
// windows. Each returns what its dialog is to show, or applies what the dialog handed
// back; the plan windows follow the plans' own signals.
//
// Every edit of a plan goes through here, and is recorded here as one edit of the plan's
// history, which Annuler and Rétablir walk through.
class PlanService {
public:
    explicit PlanService(Application& app);

    EtatPlans& plans();

    // Reads a plan's background picture for Plan > Image de fond... and gives the size it
    // takes on a plan, in twips (empty when the file is not a readable picture, with why in
    // `refus` when the reader can tell). The windows read it, since the pixels are theirs,
    // and keep what they read for the plan window that will show it; without a reader
    // every file is refused.
    using LecteurImage = std::function<QSize(const QString& chemin, QString* refus)>;
    void setLecteurImage(LecteurImage lecteur) { lecteurImage_ = std::move(lecteur); }

    // Plan menu.
    // Plan › Nouveau...: a created plan makes the workspace worth saving.
    bool CommandeNouveauPlan();
    bool CommandeRenommerPlan();
    bool CommandeSupprimerPlan();
    // The close box of a plan window: the question (Non by default), then the deletion.
    // True when the window may close.
    bool FermeturePlan(int slot);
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
    // Escape or the close box of the new-hardware dialog. Once its Details button made a
    // sheet, closing would leave that sheet on no plan: the user chooses to place its icon
    // (the dialog's validation), to leave it unplaced, or to go back to the dialog.
    enum class SortieSaisie { Ferme, Place, Reste };
    SortieSaisie QuitteSaisie(SaisieMateriel& saisie);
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

    // The gestures of a plan window that change the plan: a drag, from the press on an
    // icon or a label to the release, is one edit; so is a deletion by the Delete key.
    void PressionIcone(int numero, int x, int y);
    void PressionLabel(int numero, int x, int y);
    std::optional<QString> DeplaceIcone(int numero, int x, int y);
    std::optional<QString> DeplaceLabel(int label, int x, int y);
    void FinDeplacement();
    void SupprimeSelection();
    // The arrow keys on a plan window (EtatPlans::DeplaceIconeClavier): each press is
    // recorded as a drag is, and the presses that follow one another on one icon make one
    // edit, which Annuler puts back whole. The coordinates text of the icon's new place.
    std::optional<QString> DeplaceIconeClavier(int dx, int dy, int pas = 0);

    // Plan > Annuler and Rétablir: the current plan's last edit put back, or done again,
    // exactly; the workspace counts as unchanged again once every edit made since its last
    // save is undone. Right after a plan was deleted, Annuler brings that plan back instead.
    // False when there was nothing to undo or redo.
    bool Annule();
    bool Retablit();

    // Plan > Zoom on the current plan's window, remembered in the user's settings.
    // ZoomAjuste takes the part of the window that shows the plan, in twips (as at 100 %).
    void ZoomAvant();
    void ZoomArriere();
    void ZoomReel();
    void ZoomAjuste(QSize visible);
    // Any plan's window (Ctrl + wheel over it).
    void setZoom(int slot, int pourcent);

    // What the plan windows tell. A plan window became active (minimised or not), or none
    // is: the menus follow.
    void ActivePlan(int slot, bool minimise);
    void AucunPlanActif();
    void ActiveMenusIcone(int mode);

private:
    class Edition;
    void debutEdition(const QString& libelle);
    void finEdition();
    bool retour(bool annule);
    bool supprime(const std::function<bool()>& suppression);
    bool restaurePlan();
    void apresRetour(const EditionPlan& edition, bool avant);

    Application& app_;
    LecteurImage lecteurImage_;
    int etatAvant_ = 0;
    // The run of arrow keys under way: the icon it moves, and the history as the last
    // press left it.
    struct SerieClavier {
        int slot = -1;
        int icone = -1;
        std::size_t generation = 0;
        int etatAvant = 0;
    };
    std::optional<SerieClavier> serie_;

    // The workspace's states around the last deletion of a plan.
    std::pair<int, int> etatsSuppression_;
};

// What Annuler and Rétablir name.
namespace libelle {
inline const QString Deplacement = QStringLiteral("le déplacement de l'icone");
inline const QString Creation = QStringLiteral("la création de l'icone");
inline const QString Ajout = QStringLiteral("l'ajout de l'icone");
inline const QString Liaison = QStringLiteral("la liaison Icone/Feuille");
inline const QString Modification = QStringLiteral("la modification de l'icone");
inline const QString SuppressionIcone = QStringLiteral("la suppression de l'icone");
inline const QString SuppressionLabel = QStringLiteral("la suppression du label");
inline const QString Renommage = QStringLiteral("le renommage du plan");
inline const QString ImageFond = QStringLiteral("le changement d'image de fond");
// The deletion of the plan of that title.
inline QString suppressionPlan(const QString& titre) {
    return QStringLiteral("la suppression du plan « ") + titre + QStringLiteral(" »");
}
} // namespace libelle

} // namespace zolta
