#pragma once

#include "plans/descriptionmateriel.h"
#include "plans/historiqueplan.h"
#include "plans/lienicone.h"
#include "plans/modificationsink.h"
#include "plans/plan.h"
#include "plans/saisiemateriel.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace zolta {

class BaseM;

// The plans of the workspace: the 21 slots and their plans, the counts shown by the
// information window, the selection and the place of the next icon, and the operations
// of the Plan and Matériel menus on them. The current plan is the slot iIdPlan.
class EtatPlans : public QObject {
    Q_OBJECT
public:
    static constexpr int NbSlots = 21;

    enum class Selection { Rien, Icone, Label };

    explicit EtatPlans(QObject* parent = nullptr);
    ~EtatPlans() override;

    // Wiring by the application.
    ModificationSink modifications;
    // The linked base, whose Grille_M the icon commands read and write. A base counts as
    // linked when its descriptor names a file (info.sChemin not empty).
    void setBaseM(BaseM* base) { base_ = base; }
    BaseM* baseM() const { return base_; }

    // State.
    const std::array<int, NbSlots>& tSlotPlan() const { return tSlotPlan_; }
    Plan* plan(int slot) const;
    Plan* planCourant() const { return plan(iIdPlan_); }
    int iIdPlan() const { return iIdPlan_; }
    int iNbrePlan() const { return iNbrePlan_; }
    int iNbreIcones() const { return iNbreIcones_; }
    bool bCreationPlan() const { return bCreationPlan_; }
    Selection iSelection() const { return iSelection_; }
    int iIconeChoisie() const { return iIconeChoisie_; }
    int iTypeIconeChoisie() const { return iTypeIconeChoisie_; }
    int curLabelImage() const;
    int fPosX() const { return fPosX_; }
    int fPosY() const { return fPosY_; }
    void setPositionSuivante(int x, int y);
    // The slot whose plan has this title, compared in the form the workspace file gives
    // back (sValeurIni); -1 when none.
    int slotDuTitre(const QString& titre) const;
    // The title followed by " (2)", " (3)"... that no plan holds yet.
    QString sTitreLibre(const QString& titre) const;

    // Plans.
    bool bNouveauPlan(const QString& titre);
    bool bSupprimePlan(int slot, bool demande);
    void DetruitPlan(int slot);
    // Renames a plan (trimmed): a blank title changes nothing, a title held by another
    // plan is refused with the creation message.
    bool bRenommePlan(int slot, const QString& titre);
    // The Plan menu commands: they ask through the prompt and the questions.
    bool CommandeNouveauPlan();
    bool CommandeRenommerPlan();
    bool CommandeSupprimerPlan();
    // The close box of a plan window: true when the window may close (plan deleted). Non
    // is the question's default answer.
    bool bFermeturePlan(int slot);
    // The plan the user deleted last, kept whole (icons, labels, links, picture, place and
    // history) for Annuler, until another plan is created or edited or the workspace
    // closes; null when there is none.
    const Plan* planSupprime() const { return supprime_ ? supprime_->plan.get() : nullptr; }
    // Annuler right after a deletion: the plan back in its slot, current, its window made
    // again by planCree. False when there is none.
    bool bRestaurePlanSupprime();
    // The plan window became active, or was resized: it becomes the current plan; moving
    // to another plan clears the selection.
    void ActivePlan(int slot);
    void PlanRedimensionne(int slot);
    // The check mark of Dimensionner le Plan sur l'image for the current plan.
    bool bMarqueFondAuto() const;

    // Background picture of the current plan. The picture was read by the caller, who
    // reports an unreadable file (MsgFichier(path, -45)) without calling this. False when
    // nothing changed (a path the workspace file cannot hold is refused with a message).
    bool CommandeImageFond(const QString& chemin, QSize tailleImage);
    // tailleImage: the size of the picture shown now.
    void CommandeFondAuto(QSize tailleImage);
    // Sizes a plan to its picture as the user last left it (the sizing is no part of the
    // workspace file); false when the plan has no picture that could be read.
    bool bDimensionnePlan(int slot);
    // How the windows measure a label's caption, for every plan (the surface holds the
    // labels shown).
    void setMesureLabel(Plan::MesureLabel mesure);

    // Selection on the current plan.
    void SelectionneIcone(int numero, int type, bool rafraichit);
    void DeselectionneTout();
    void DeselectionneIcone();
    void DeselectionneLabel();
    bool bTrouveIcone(int type, int slot, int numero) const;
    void SelectionneLabel(int numero);
    void ChoisitEntreeListeM(int index);
    // Tab: the next icon in table order, wrapping.
    void SelectionneIconeSuivante();
    // Double click on a label: selects the label's icon, for ModifieIcone.
    bool bSelectionneIconeDuLabel(int label);

    // Mouse on the current plan. A press on the surface places the next icon; a press
    // inside an icon or a label only takes the grab point of a drag.
    void PressionSurface(int x, int y);
    void PressionIcone(int numero, int x, int y);
    void PressionLabel(int numero, int x, int y);
    // One step of a drag, x and y inside the icon (or label): the coordinates text, nothing
    // when there is no icon to move.
    std::optional<QString> DeplaceIcone(int numero, int x, int y);
    std::optional<QString> DeplaceLabel(int label, int x, int y);
    // The release that ends a drag: a drag that moved an icon is an unsaved change.
    void FinDeplacement();
    // The arrow keys: the icon they move is the selected icon, or the icon of the selected
    // label (-1 when none). It moves one step in the direction (dx, dy), each -1, 0 or 1,
    // as iPositionClavier says (a step of the grid, or pas twips), never past the surface's
    // top or left edge; its label follows. The coordinates text of its new place; nothing
    // when there is no icon to move.
    int iIconeClavier() const;
    std::optional<QString> DeplaceIconeClavier(int dx, int dy, int pas = 0);
    // Where the next icon goes: where the user last pressed on the current plan's surface;
    // otherwise beside the icon made just before on it, when that place is in view;
    // otherwise the middle of vue, the part of the plan its window shows (twips).
    void PlaceDansLaVue(const QRect& vue);

    // Icons and labels of the current plan.
    int CreateImage(const DescriptionMateriel& description, int type, bool rafraichit);
    bool bNouvelleIcone(int type, int row);
    int iNouveauLabel(const QString& caption);
    SaisieMateriel OuvreSaisieNouveau() const;
    // False when the chosen icon no longer exists on the current plan.
    bool OuvreSaisieModification(SaisieMateriel& saisie);
    // Valider: true when the dialog closes (new mode, icon created) or hides for
    // ModifieIcone (modify mode).
    bool ValideSaisie(SaisieMateriel& saisie);
    void ModifieIcone(const SaisieMateriel& saisie);
    void SupprimeSelection();
    bool bSupprimeIcone();
    void SupprimeLabel();
    // A deleted sheet: every icon of every plan holding its number is unlinked.
    int DelieFeuille(int numero);

    // The link dialog: add mode, or link mode for the chosen icon (nothing when it no
    // longer exists on the current plan).
    std::optional<SaisieLienIcone> OuvreLienIcone(bool lier) const;
    // Valider, with the number of the sheet chosen in the sheet grid (its label lines are
    // read from the linked base); true when the dialog closes. No number (0) does nothing.
    bool ValideLienIcone(const SaisieLienIcone& saisie, int numeroFeuille);
    // The label of an icon of any plan made to read its sheet's lines again (name, serial
    // number, network address, central unit); false when the icon, its label or its sheet
    // is gone.
    bool RafraichitLabel(int slot, int icone);
    // The information window for iIconeChoisie; texteFeuille gives sGetTexteFeuilleM.
    std::optional<InfosIcone>
    RemplitInfosIcone(const std::function<QString(int numero, int partie)>& texteFeuille) const;

    // Undo and redo, plan by plan. An edit of the current plan runs between debutEdition
    // and finEdition: what it changed becomes the last edit of the plan's history. An edit
    // begun while another is under way ends that one first.
    void debutEdition(const QString& libelle);
    // The edit just recorded; null when it changed nothing or none was under way.
    EditionPlan* finEdition();
    bool editionEnCours() const { return journal_ != nullptr; }
    const HistoriquePlan& historique(int slot) const;
    // Annuler and Rétablir on the current plan: the edit put back or done again, null when
    // there is none. The selection is cleared. The unsaved-changes flag is the caller's
    // (it knows whether the workspace comes back to the state it was saved in); a sheet's
    // icon kind put back is reported as a change of the base.
    const EditionPlan* Annule();
    const EditionPlan* Retablit();
    // The last two edits of a plan become one (HistoriquePlan::fusionneDernieres); false
    // when none is left of them.
    bool fusionneEditions(int slot);

signals:
    void planCree(int slot);
    // Sent before the plan object goes.
    void planDetruit(int slot);
    void planCourantChange(int slot);
    void compteursChanges();
    void selectionChangee();
    // The menu refreshes the rules ask for (ActiveMenusIcone, ActiveMenusPlan).
    void activeMenusIcone(int mode);
    void activeMenusPlan(bool actif);
    // What Annuler and Rétablir can do on a plan changed.
    void historiqueChange();

private:
    void changePlanCourant(int slot);
    void setSelection(Selection selection);
    void setNbreIcones(int n);
    bool baseLiee() const;
    void appliqueModification(Plan& p, const Plan::Icone& icone, const SaisieMateriel& saisie);
    void appliqueCaption(Plan& p, int icone, const DescriptionMateriel& description);
    bool appliqueLignesFeuille(Plan& p, int icone, int numeroFeuille);
    // Annuler (annule) or Rétablir on the current plan.
    const EditionPlan* retour(bool annule);
    void appliqueEdition(Plan& p, const EditionPlan& edition, bool avant);
    // A sheet no edit may link an icon to again.
    void oublieFeuille(int numero);
    void fermeJournal();
    // Takes a plan out of its slot; `garde` keeps it for bRestaurePlanSupprime.
    void retirePlan(int slot, bool garde);
    void oubliePlanSupprime();

    std::array<int, NbSlots> tSlotPlan_;
    std::array<std::unique_ptr<Plan>, NbSlots> plans_;
    int iIdPlan_ = -1;
    int iNbrePlan_ = 0;
    int iNbreIcones_ = 0;
    bool bCreationPlan_ = false;
    Selection iSelection_ = Selection::Rien;
    int iIconeChoisie_ = -1;
    int iTypeIconeChoisie_ = -1;
    int fPosX_ = 0;
    int fPosY_ = 0;
    int slotPosition_ = -1;        // the plan on which fPosX, fPosY were set
    bool positionPressee_ = false; // by a press on its surface
    int grabX_ = 0;
    int grabY_ = 0;
    bool deplacementFait_ = false;
    BaseM* base_ = nullptr;
    std::array<HistoriquePlan, NbSlots> historiques_;
    std::unique_ptr<JournalPlan> journal_;
    int slotJournal_ = -1;
    Plan::MesureLabel mesureLabel_;
    struct PlanSupprime {
        int slot = -1;
        std::unique_ptr<Plan> plan;
        HistoriquePlan historique;
    };
    std::optional<PlanSupprime> supprime_;
};

// Texts of the plan window.
inline const QString MsgTitreExistant =
    QStringLiteral("Titre de plan dèjà existant, création impossible.");
inline const QString MsgPlansComplets =
    QStringLiteral("Nombre maximum de plans atteint (21), création d'un nouveau plan impossible.");
// The coordinates panel: "x,y " in twips, empty for a negative coordinate.
QString AfficheCoordonnees(int x, int y);
// InfoPlan over the surface: the picture's file name.
QString sInfoPlanSurface(const Plan& plan);
// InfoPlan over an icon: its hardware name, empty without label, nothing to change when
// the label holds a single line.
std::optional<QString> sInfoPlanIcone(const Plan& plan, int icone);

} // namespace zolta
