/*
 * Manages the 21 plan slots. tSlotPlan_ marks a taken slot with its own index and a free one with
 * -1, plans_ owns each Plan and historiques_ holds its undo history; creation, deletion,
 * restoration and renaming change these arrays together and keep iNbrePlan_ and iNbreIcones_ in
 * step, then emit signals so the windows and menus follow. Titles go through sValeurIni before
 * being compared or stored. The current plan is iIdPlan_, and changePlanCourant clears the
 * selection whenever it moves. Creating, deleting, restoring or renaming a plan and setting its
 * picture call modifications.plan() to flag the workspace as changed.
 */
#include "plans/etatplans.h"

#include "core/encoding.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/strings.h"
#include "materiel/basem.h"

#include <algorithm>

namespace zolta {

namespace {

// A title must read back as typed from the workspace file.
bool bTitreEnregistrable(const QString& saisi) {
    // The length limit applies to the trimmed title, so surrounding spaces never count against
    // IniMaxValue.
    const QString titre = sTrim(saisi);
    if (titre.size() > IniMaxValue) {
        MsgInfo(
            QStringLiteral("Le titre d'un plan ne peut dépasser %1 caractères.").arg(IniMaxValue));
        return false;
    }
    // Gives back the characters of the title that the workspace encoding cannot hold; empty means
    // all can.
    const QString refuses = unrepresentableCharacters(titre);
    if (refuses.isEmpty())
        return true;
    MsgInfo(QStringLiteral("Les caractères « %1 » ne peuvent pas être enregistrés dans la Base "
                           "Zolta : choisissez un autre titre.")
                .arg(refuses));
    return false;
}

} // namespace

EtatPlans::EtatPlans(QObject* parent) : QObject(parent) {
    // Every slot starts free.
    tSlotPlan_.fill(-1);
}

EtatPlans::~EtatPlans() = default;

Plan* EtatPlans::plan(int slot) const {
    if (slot < 0 || slot >= NbSlots)
        return nullptr;
    return plans_[static_cast<std::size_t>(slot)].get();
}

int EtatPlans::curLabelImage() const {
    const Plan* p = planCourant();
    return p ? p->curLabelImage() : -1;
}

void EtatPlans::setPositionSuivante(int x, int y) {
    fPosX_ = x;
    fPosY_ = y;
    // The position is tied to the plan current now, so PlaceDansLaVue can tell a position left
    // over from another plan. positionPressee_ is cleared, so a position set here never counts as
    // a press.
    slotPosition_ = iIdPlan_;
    positionPressee_ = false;
}

void EtatPlans::PlaceDansLaVue(const QRect& vue) {
    const QRect icone(fPosX_, fPosY_, Plan::LargeurIcone, Plan::HauteurIcone);
    // The position is kept when it was set on the current plan and either came from a press or an
    // icon placed there lies wholly inside vue. Otherwise an icon is centred in vue, clamped at 0:
    // for vue x=200 and width 1000, x = 200 + (1000 - LargeurIcone) / 2.
    if (!planCourant() || (slotPosition_ == iIdPlan_ && (positionPressee_ || vue.contains(icone))))
        return;
    setPositionSuivante(std::max(0, vue.x() + (vue.width() - Plan::LargeurIcone) / 2),
                        std::max(0, vue.y() + (vue.height() - Plan::HauteurIcone) / 2));
}

int EtatPlans::slotDuTitre(const QString& titre) const {
    const QString cherche = sValeurIni(titre);
    // Empty slots give a null plan(s) and are skipped.
    for (int s = 0; s < NbSlots; ++s)
        if (const Plan* p = plan(s); p && p->titre() == cherche)
            return s;
    return -1;
}

QString EtatPlans::sTitreLibre(const QString& titre) const {
    const QString t = sValeurIni(titre);
    // Distinct n give distinct candidates and at most 21 titles are held, so the loop ends by n =
    // 23.
    for (int n = 2;; ++n) {
        const QString suffixe = QStringLiteral(" (%1)").arg(n);
        // The base is cut so title plus suffix stays within IniMaxValue, then normalised again,
        // since the cut can change how it reads back.
        const QString candidat =
            sValeurIni(t.left(IniMaxValue - static_cast<int>(suffixe.size())) + suffixe);
        if (slotDuTitre(candidat) < 0)
            return candidat;
    }
}

bool EtatPlans::bNouveauPlan(const QString& titre) {
    // A title is kept in the form the workspace file gives back, so that it neither
    // changes nor meets another plan's title at the next opening.
    const QString t = sValeurIni(titre);
    MsgAttente();
    if (slotDuTitre(t) >= 0) {
        MsgInfo(MsgTitreExistant);
        FinAttente();
        return false;
    }
    int s = 0;
    // The lowest free slot is taken.
    while (s < NbSlots && tSlotPlan_[static_cast<std::size_t>(s)] >= 0)
        ++s;
    if (s == NbSlots) {
        MsgInfo(MsgPlansComplets);
        FinAttente();
        return false;
    }
    // The slot may be the one a deleted plan would come back to.
    oubliePlanSupprime();
    tSlotPlan_[static_cast<std::size_t>(s)] = s;
    modifications.plan();
    ++iNbrePlan_;
    auto p = std::make_unique<Plan>(s);
    p->setTitre(t);
    historiques_[static_cast<std::size_t>(s)].vide();
    if (mesureLabel_)
        p->setMesureLabel(mesureLabel_);
    plans_[static_cast<std::size_t>(s)] = std::move(p);
    // The new plan is made current before planCree, so the window built for it finds it current.
    changePlanCourant(s);

    // The window made for the plan ignores its own resizing until it is built.
    bCreationPlan_ = true;
    emit planCree(s);
    bCreationPlan_ = false;
    emit compteursChanges();
    FinAttente();
    return true;
}

bool EtatPlans::bSupprimePlan(int slot, bool demande) {
    const Plan* p = plan(slot);
    if (!p) {
        FinAttente();
        return false;
    }
    // bFermeturePlan passes demande false because it has already asked its own question.
    if (demande && MsgQuestion(QStringLiteral("Confirmez-vous la suppression du Plan") + " : " +
                               p->titre() + " ?") != IDYES) {
        FinAttente();
        return false;
    }
    MsgAttente();
    retirePlan(slot, true);
    FinAttente();
    // A deletion by the user is lost at Quitter unless it counts as a change.
    modifications.plan();
    return true;
}

void EtatPlans::DetruitPlan(int slot) {
    oubliePlanSupprime();
    retirePlan(slot, false);
}

void EtatPlans::oubliePlanSupprime() {
    if (!supprime_)
        return;
    supprime_.reset();
    emit historiqueChange();
}

void EtatPlans::retirePlan(int slot, bool garde) {
    Plan* p = plan(slot);
    if (!p)
        return;
    // The selection and the icon count are updated while the plan still exists, since its icon
    // count is read here.
    DeselectionneTout();
    setNbreIcones(iNbreIcones_ - p->nombreIcones());
    // An edit being recorded on this plan is closed before the plan goes.
    if (slotJournal_ == slot)
        fermeJournal();
    auto& historique = historiques_[static_cast<std::size_t>(slot)];
    emit planDetruit(slot);
    auto& place = plans_[static_cast<std::size_t>(slot)];
    if (garde)
        supprime_.emplace(PlanSupprime{slot, std::move(place), std::move(historique)});
    place.reset();
    historique.vide();
    tSlotPlan_[static_cast<std::size_t>(slot)] = -1;
    --iNbrePlan_;
    iIconeChoisie_ = -1;
    iTypeIconeChoisie_ = -1;
    // The current plan is cleared whichever slot was removed.
    if (iIdPlan_ != -1) {
        iIdPlan_ = -1;
        emit planCourantChange(-1);
    }
    if (iNbrePlan_ == 0) {
        emit activeMenusPlan(false);
        emit activeMenusIcone(0);
    }
    emit compteursChanges();
    emit historiqueChange();
}

bool EtatPlans::bRestaurePlanSupprime() {
    // Fails when nothing is kept or its slot has been taken since.
    if (!supprime_ || tSlotPlan_[static_cast<std::size_t>(supprime_->slot)] >= 0)
        return false;
    MsgAttente();
    PlanSupprime revient = std::move(*supprime_);
    supprime_.reset();
    const int s = revient.slot;
    const auto i = static_cast<std::size_t>(s);
    tSlotPlan_[i] = s;
    ++iNbrePlan_;
    historiques_[i] = std::move(revient.historique);
    plans_[i] = std::move(revient.plan);
    // The label measure is applied again, since it may have changed while the plan was kept.
    if (mesureLabel_)
        plans_[i]->setMesureLabel(mesureLabel_);
    // The plan's icons are added back to the total that retirePlan took them from.
    setNbreIcones(iNbreIcones_ + plans_[i]->nombreIcones());
    changePlanCourant(s);
    bCreationPlan_ = true;
    emit planCree(s);
    bCreationPlan_ = false;
    emit compteursChanges();
    emit historiqueChange();
    modifications.plan();
    FinAttente();
    return true;
}

bool EtatPlans::bRenommePlan(int slot, const QString& titre) {
    Plan* p = plan(slot);
    const QString t = sValeurIni(titre);
    // bTitreEnregistrable trims the raw title itself; a blank title is refused without a message.
    if (!p || t.isEmpty() || !bTitreEnregistrable(titre))
        return false;
    const int autre = slotDuTitre(t);
    // The plan's own title is allowed, so only a change of case or spacing can reach the equality
    // test below.
    if (autre >= 0 && autre != slot) {
        MsgInfo(MsgTitreExistant);
        return false;
    }
    if (t == p->titre())
        return true;
    p->setTitre(t);
    modifications.plan();
    return true;
}

bool EtatPlans::CommandeNouveauPlan() {
    // A full workspace is reported before the prompt, so the user never types a name that cannot
    // be used.
    if (iNbrePlan_ >= NbSlots) {
        MsgInfo(MsgPlansComplets);
        return false;
    }
    MsgAttente();
    QString reponse;
    if (!bSaisieTexte(QStringLiteral("Entrez le nom du nouveau plan"), reponse) ||
        sValeurIni(reponse).isEmpty() || !bTitreEnregistrable(reponse)) {
        FinAttente();
        return false;
    }
    MsgAttente();
    const bool cree = bNouveauPlan(reponse);
    if (!cree)
        MsgInfo(QStringLiteral("Création de plan stoppée."));
    FinAttente();
    return cree;
}

bool EtatPlans::CommandeRenommerPlan() {
    const Plan* p = planCourant();
    if (!p)
        return false;
    QString reponse = p->titre();
    if (!bSaisieTexte(QStringLiteral("Entrez le nouveau nom du plan"), reponse))
        return false;
    return bRenommePlan(iIdPlan_, reponse);
}

bool EtatPlans::CommandeSupprimerPlan() {
    return bSupprimePlan(iIdPlan_, true);
}

bool EtatPlans::bFermeturePlan(int slot) {
    const Plan* p = plan(slot);
    if (!p)
        return true;
    if (MsgQuestion(QStringLiteral("Confirmez-vous la suppression du plan") + " : " + sCRLF +
                        p->titre(),
                    IDNO) != IDYES)
        return false;
    return bSupprimePlan(slot, false);
}

void EtatPlans::ActivePlan(int slot) {
    Plan* p = plan(slot);
    if (!p)
        return;
    changePlanCourant(slot);
    // A plan not sized to its picture comes back to the default surface, still holding
    // every icon and label placed on it.
    if (!bMarqueFondAuto())
        p->setFondAuto(false);
    p->majSurface();
}

void EtatPlans::PlanRedimensionne(int slot) {
    // Ignored while planCree builds a window, whose resizing would otherwise change the current
    // plan.
    if (bCreationPlan_ || !plan(slot))
        return;
    changePlanCourant(slot);
}

bool EtatPlans::bMarqueFondAuto() const {
    const Plan* p = planCourant();
    return p && p->fondAuto() && !sTrim(p->sFondPlan()).isEmpty();
}

bool EtatPlans::CommandeImageFond(const QString& chemin, QSize tailleImage) {
    Plan* p = planCourant();
    if (!p || chemin.isEmpty())
        return false;
    // The path is written to the workspace in Windows-1252: a name it cannot hold would
    // come back as another file, or none.
    if (const QString refuses = unrepresentableCharacters(chemin); !refuses.isEmpty()) {
        MsgInfo(QStringLiteral("Le chemin de l'image contient les caractères « %1 » que la "
                               "Base Zolta ne peut pas enregistrer : renommez le fichier ou "
                               "choisissez-en un autre.")
                    .arg(refuses));
        return false;
    }
    p->setFondPlan(chemin);
    p->setTailleImage(tailleImage);
    modifications.plan();
    return true;
}

void EtatPlans::CommandeFondAuto(QSize tailleImage) {
    Plan* p = planCourant();
    if (!p)
        return;
    if (p->fondAuto()) {
        p->setFondAuto(false);
        return;
    }
    // A plan whose picture could not be read has nothing to be sized to.
    if (sTrim(p->sFondPlan()).isEmpty() || tailleImage.isEmpty()) {
        MsgInfo(QStringLiteral(
            "Aucune image n'est insérer en fond sur le Plan, dimensionnement impossible."));
        return;
    }
    p->setTailleImage(tailleImage);
    p->setFondAuto(true);
}

bool EtatPlans::bDimensionnePlan(int slot) {
    Plan* p = plan(slot);
    // Uses the size stored with the picture, not a fresh reading.
    if (!p || sTrim(p->sFondPlan()).isEmpty() || p->tailleImage().isEmpty())
        return false;
    p->setFondAuto(true);
    return true;
}

void EtatPlans::setMesureLabel(Plan::MesureLabel mesure) {
    // Kept so that plans created or restored later receive it too.
    mesureLabel_ = std::move(mesure);
    for (auto& p : plans_)
        if (p)
            p->setMesureLabel(mesureLabel_);
}

void EtatPlans::changePlanCourant(int slot) {
    // Staying on the same plan keeps the selection.
    if (slot == iIdPlan_)
        return;
    // The selection belongs to the plan it was made on: the icon commands must never
    // act on another plan's icon of the same number.
    DeselectionneTout();
    iIconeChoisie_ = -1;
    iIdPlan_ = slot;
    emit planCourantChange(slot);
}

void EtatPlans::setSelection(Selection selection) {
    // Signals go out only on a real change.
    if (selection == iSelection_)
        return;
    iSelection_ = selection;
    emit selectionChangee();
}

void EtatPlans::setNbreIcones(int n) {
    if (n == iNbreIcones_)
        return;
    iNbreIcones_ = n;
    emit compteursChanges();
}

bool EtatPlans::baseLiee() const {
    return base_ && !base_->info.sChemin.isEmpty();
}

} // namespace zolta
