/*
 * Creates, edits, links and deletes the icons and labels of the current plan. CreateImage takes a
 * free material row, writes its kind column and its sheet column, places the icon and then adds a
 * label and a sorted list entry. bSupprimeIcone and SupprimeLabel write -1 back into those same
 * columns. The material dialog is validated in two steps. ValideSaisie checks the input, creates a
 * new material and may change the linked sheet's kind in Grille_M. ModifieIcone then rewrites the
 * icon, or replaces it by a new one.
 */
#include "core/messages.h"
#include "core/strings.h"
#include "materiel/basem.h"
#include "materiel/colonnes.h"
#include "plans/etatplans.h"

#include <algorithm>

namespace zolta {

namespace {

// A sheet number below 0 would make the icon's row read free and be handed out again.
QString sNumeroFeuille(int numero) {
    // For example, -1 becomes "0", which is read elsewhere as no linked sheet. DelieFeuille writes
    // the same "0".
    return QString::number(std::max(0, numero));
}

QString sErreurCreation(int type) {
    return QStringLiteral("Erreur de création de l'icone") + " : " + QString::number(type);
}

} // namespace

int EtatPlans::CreateImage(const DescriptionMateriel& d, int type, bool rafraichit) {
    Plan* p = planCourant();
    if (!p) {
        MsgErreur(sErreurCreation(type));
        return -1;
    }
    // The selection is cleared before the kind is checked, so even a rejected kind leaves nothing
    // selected.
    DeselectionneTout();
    if (!bTypeIconeValide(type)) {
        MsgErreur(QStringLiteral("CreateImage() : Création d'un nouveau matériel impossible, "
                                 "référence icone non connue."));
        return -1;
    }
    try {
        // ligneLibreMateriel reuses the highest free row or appends one, and the row comes back
        // filled with "-1".
        const int row = p->ligneLibreMateriel();
        bNouvelleIcone(type, row);
        // The kind column holds the row number, which makes typeLigne see the row as used by that
        // kind. Writing 0 or more into the sheet column keeps the row out of the free set.
        p->ecritMateriel(row, type, QString::number(row));
        p->ecritMateriel(row, Plan::ColonneFeuille, sNumeroFeuille(d.iNumFeuille));

        Plan::Icone& icone = p->objetIcone(row);
        // A negative next position falls back to 10, 10.
        icone.left = fPosX_ < 0 ? 10 : fPosX_;
        icone.top = fPosY_ < 0 ? 10 : fPosY_;
        icone.visible = true;
        emit p->iconeAjoutee(row);
        SelectionneIcone(row, type, rafraichit);

        // Without a label the entry has an empty name. Once the label exists, the entry is rebuilt
        // with the material name.
        QString entree = sEntreeListeM(QString(), type);
        // The next position is one pixel right of this icon, so the label iNouveauLabel places at
        // fPosX_, fPosY_ sits beside it, just as deplaceIcone puts it at LargeurIcone + 1.
        setPositionSuivante(icone.left + Plan::LargeurIcone + 1, icone.top);
        const int numeroLabel = iNouveauLabel(sLabelDescription(d));
        if (numeroLabel >= 0) {
            // State "2" overwrites the "1" that iNouveauLabel wrote, as ModifieIcone does when it
            // attaches a label. SupprimeLabel writes "-1".
            p->ecritLabel(numeroLabel, Plan::ColonneLabelEtat, QStringLiteral("2"));
            Plan::Label& label = p->objetLabel(numeroLabel);
            label.visible = d.bInfos;
            label.icone = row;
            label.type = type;
            // The icon and its label now point at each other. bSupprimeIcone and SupprimeLabel
            // clear both sides.
            p->objetIcone(row).label = numeroLabel;
            DeselectionneLabel();
            emit p->labelModifie(numeroLabel);
            entree = sEntreeListeM(d.sNomMateriel, type);
        }
        setSelection(Selection::Rien);
        setNbreIcones(iNbreIcones_ + 1);
        p->ajouteEntree(entree, row);
        // etendSurface only grows the surface, here to cover the new icon and, when it is shown,
        // its label. majSurface is what recomputes the surface from scratch.
        p->etendSurface(p->rectIcone(row));
        if (numeroLabel >= 0 && d.bInfos)
            p->etendSurface(p->rectLabel(numeroLabel));
        return row;
    } catch (const std::exception& e) {
        // Any std::exception from the grid or plan calls ends in an error message naming the kind,
        // and -1 is returned.
        MsgErreur(sErreurCreation(type), e);
        return -1;
    }
}

// The object is reset to defaults before it is filled, so nothing from an icon that used the same
// row before remains. The new icon also becomes the chosen one.
bool EtatPlans::bNouvelleIcone(int type, int row) {
    Plan* p = planCourant();
    if (!p || !bTypeIconeValide(type) || row < 0)
        return false;
    Plan::Icone& icone = p->objetIcone(row);
    icone = Plan::Icone{};
    icone.numero = row;
    icone.type = type;
    icone.existe = true;
    iIconeChoisie_ = row;
    return true;
}

// Takes a free label row, writes state "1" and the row's own number, and resets the label object
// at the next position. The new label becomes the current one and the selection is Label. It
// returns -1 only when there is no current plan.
int EtatPlans::iNouveauLabel(const QString& caption) {
    Plan* p = planCourant();
    if (!p)
        return -1;
    DeselectionneTout();
    const int row = p->ligneLibreLabel();
    p->ecritLabel(row, Plan::ColonneLabelEtat, QStringLiteral("1"));
    p->ecritLabel(row, Plan::ColonneLabelNumero, QString::number(row));
    Plan::Label& label = p->objetLabel(row);
    label = Plan::Label{};
    label.numero = row;
    label.caption = caption;
    label.left = fPosX_;
    label.top = fPosY_;
    p->setCurLabelImage(row);
    emit p->labelAjoute(row);
    setSelection(Selection::Label);
    return row;
}

SaisieMateriel EtatPlans::OuvreSaisieNouveau() const {
    // A new base has no sheet yet: Details makes its first one.
    return SaisieMateriel::nouveau(baseLiee());
}

// Fills the dialog from the chosen icon: its kind, its label caption split back into the
// description, and its linked sheet. Without an existing chosen icon it returns false and leaves
// saisie untouched.
bool EtatPlans::OuvreSaisieModification(SaisieMateriel& saisie) {
    Plan* p = planCourant();
    const Plan::Icone* icone = p ? p->icone(iIconeChoisie_) : nullptr;
    if (!icone || !icone->existe)
        return false;
    MsgAttente();
    saisie = SaisieMateriel::modification(baseLiee());
    saisie.icone = icone->numero;
    saisie.ChoisitType(icone->type);
    if (const Plan::Label* label = p->label(icone->label)) {
        RemplitDescriptionDepuisLabel(saisie.description, label->caption);
        saisie.description.bInfos = label->visible;
    }
    const int row = icone->numero;
    // A negative sheet cell counts as 0, meaning no link.
    int numero = std::max(0, iValeur(p->GrilleMateriel().cell(row, Plan::ColonneFeuille)));
    // The sheet was deleted since: the icon loses its link.
    if (numero != 0 && baseLiee() &&
        iGetLigneFeuille(base_->grilles.Grille_M, ColM::Numero, numero) < 0) {
        // oublieFeuille also clears the sheet from every plan's history and from the deleted
        // plan's, so Annuler cannot link an icon to it again.
        oublieFeuille(numero);
        numero = 0;
        p->ecritMateriel(row, Plan::ColonneFeuille, QStringLiteral("0"));
        emit p->iconeModifiee(row);
    }
    saisie.description.iNumFeuille = numero;
    saisie.AfficheFeuilleLiee();
    // ValideSaisie compares the kind against this value to see whether the user changed it.
    saisie.typeOuverture = icone->type;
    FinAttente();
    return true;
}

// The first step of validation. A new material is created here at once. For a modification, only
// the linked sheet's kind in Grille_M changes here, and ModifieIcone, which requires
// saisie.valide, then updates the icon.
bool EtatPlans::ValideSaisie(SaisieMateriel& saisie) {
    MsgAttente();
    if (!saisie.bControle()) {
        FinAttente();
        return false;
    }
    saisie.valide = true;
    const int type = saisie.bande.tag;
    if (saisie.mode == SaisieMateriel::Mode::Nouveau) {
        modifications.plan();
        CreateImage(saisie.descriptionPourLabel(), type, true);
        FinAttente();
        return true;
    }
    const int numero = saisie.description.iNumFeuille;
    // Only a change of kind on a linked sheet touches the base. For example, an icon opened as
    // kind 3 and saved as kind 5 writes "5" into its sheet's Icone cell.
    if (numero > 0 && type != saisie.typeOuverture && base_) {
        GridTable& grilleM = base_->grilles.Grille_M;
        const int row = iGetLigneFeuille(grilleM, ColM::Numero, numero);
        if (row >= 0) {
            // The old kind is noted before it is overwritten, so Annuler can write it back.
            // appliqueEdition does that only while the cell still holds the new kind.
            if (journal_)
                journal_->noteTypeFeuille(numero, grilleM.cell(row, ColM::Icone));
            grilleM.setCell(row, ColM::Icone, QString::number(type));
            modifications.base();
            base_->annonceFeuille(numero);
        }
    }
    FinAttente();
    return true;
}

// The second step of validation. With the same kind, the icon stays and its sheet link and label
// are rewritten, and a label is created when it is missing. With a new kind, the icon is deleted
// and one of that kind is created at the same place.
void EtatPlans::ModifieIcone(const SaisieMateriel& saisie) {
    if (!saisie.valide)
        return;
    Plan* p = planCourant();
    const Plan::Icone* icone = p ? p->icone(saisie.icone) : nullptr;
    if (!icone || !icone->existe) {
        MsgErreur(QStringLiteral("Erreur lors de la modification de l'icone"));
        return;
    }
    modifications.plan();
    const DescriptionMateriel d = saisie.descriptionPourLabel();
    const int type = saisie.bande.tag;
    const int numero = icone->numero;
    if (type == icone->type) {
        p->ecritMateriel(numero, Plan::ColonneFeuille, sNumeroFeuille(d.iNumFeuille));
        if (!p->label(icone->label)) {
            setPositionSuivante(icone->left + Plan::LargeurIcone + 1, icone->top);
            if (iNouveauLabel(QString()) < 0) {
                MsgErreur(QStringLiteral("Création d'un nouveau Label impossible"));
                return;
            }
            // iNouveauLabel made the new label current, so curLabelImage is its row.
            p->ecritLabel(p->curLabelImage(), Plan::ColonneLabelEtat, QStringLiteral("2"));
            p->objetIcone(numero).label = p->curLabelImage();
        }
        appliqueCaption(*p, numero, d);
        emit p->iconeModifiee(numero);
        p->majSurface();
        return;
    }
    // The position is copied first because bSupprimeIcone marks the object gone and CreateImage
    // may reuse and reset the same row. Growing icones_ can also move the object that icone points
    // to.
    const int left = icone->left;
    const int top = icone->top;
    // deplaceIcone below still puts the new icon here when CreateImage fell back to 10, 10 for a
    // negative position.
    setPositionSuivante(left, top);
    // The icon may have been chosen without being selected (the one just created).
    if (iTypeIconeChoisie_ != icone->type || iIconeChoisie_ != numero)
        SelectionneIcone(numero, icone->type, false);
    if (!bSupprimeIcone()) {
        MsgErreur(QStringLiteral("Modification du Matériel courant impossible, erreur inonnue"));
        return;
    }
    const int nouvelle = CreateImage(d, type, true);
    if (nouvelle >= 0)
        p->deplaceIcone(nouvelle, left, top);
    p->majSurface();
}

// Called once the icon has a label. It rewrites the caption and visibility, relinks the label to
// the icon and rebuilds the list entry from the new first line.
void EtatPlans::appliqueCaption(Plan& p, int numero, const DescriptionMateriel& d) {
    Plan::Icone& icone = p.objetIcone(numero);
    Plan::Label& label = p.objetLabel(icone.label);
    label.caption = sLabelDescription(d);
    label.visible = d.bInfos;
    label.icone = numero;
    label.type = icone.type;
    DeselectionneLabel();
    emit p.labelModifie(label.numero);
    p.renommeEntree(numero);
}

void EtatPlans::SupprimeSelection() {
    Plan* p = planCourant();
    if (!p)
        return;
    if (iSelection_ == Selection::Icone) {
        const int index = p->indexEntreeIcone(iIconeChoisie_);
        const QString entree =
            index >= 0 ? p->ListeM()[static_cast<std::size_t>(index)].texte : QString();
        QString nom = entree;
        // List entries may start with spaces. These are stripped for the question but kept in the
        // error message.
        while (nom.startsWith(QLatin1Char(' ')))
            nom.remove(0, 1);
        if (MsgQuestion(QStringLiteral("Désirez-vous supprimer le Matériel") + " <" + nom +
                        "> ?") != IDYES)
            return;
        if (!bSupprimeIcone()) {
            MsgErreur(QStringLiteral("Suppression du Matériel") + " <" + entree + "> " +
                      "impossible.");
            return;
        }
    } else if (iSelection_ == Selection::Label) {
        if (MsgQuestion(QStringLiteral("Désirez-vous supprimer le Label sélectionné ?")) != IDYES)
            return;
        SupprimeLabel();
    } else {
        return;
    }
    // Only reached after a deletion, because any other selection returns earlier with nothing
    // reported.
    setSelection(Selection::Rien);
    modifications.plan();
}

// Frees the chosen icon's row by writing -1 in its kind column and its sheet column. It then
// deletes the icon's label and list entry, marks the object gone and counts one icon fewer.
bool EtatPlans::bSupprimeIcone() {
    Plan* p = planCourant();
    if (!p || iTypeIconeChoisie_ < 0)
        return false;
    const Plan::Icone* trouvee = p->icone(iIconeChoisie_);
    if (!trouvee || !trouvee->existe)
        return false;
    const int numero = trouvee->numero;
    // The kind column index is the icon's type, the same column CreateImage wrote the row number
    // into.
    p->ecritMateriel(numero, trouvee->type, QStringLiteral("-1"));
    p->ecritMateriel(numero, Plan::ColonneFeuille, QStringLiteral("-1"));
    if (const int label = trouvee->label; p->label(label)) {
        DeselectionneLabel();
        // The label is unlinked first, so SupprimeLabel does not reach back into this icon.
        p->objetLabel(label).icone = -1;
        p->setCurLabelImage(label);
        SupprimeLabel();
    }
    p->retireEntree(numero);
    DeselectionneIcone();
    // The object stays in icones_ with its numero and existe set to false, so icone() still
    // returns it and callers must check existe.
    Plan::Icone& icone = p->objetIcone(numero);
    icone.label = -1;
    icone.visible = false;
    icone.existe = false;
    emit p->iconeSupprimee(numero);
    iIconeChoisie_ = -1;
    setNbreIcones(iNbreIcones_ - 1);
    p->majSurface();
    return true;
}

// Deletes the current label (curLabelImage). When the icon it points to is still found, that
// icon's link is cleared too. The label is then hidden and its state is written as "-1".
void EtatPlans::SupprimeLabel() {
    Plan* p = planCourant();
    if (!p || p->curLabelImage() < 0)
        return;
    const int numero = p->curLabelImage();
    DeselectionneLabel();
    if (!p->label(numero))
        return;
    const Plan::Label& trouve = *p->label(numero);
    if (trouve.icone >= 0 && bTrouveIcone(trouve.type, iIdPlan_, trouve.icone)) {
        p->objetIcone(trouve.icone).label = -1;
        DeselectionneIcone();
        emit p->iconeModifiee(trouve.icone);
    }
    Plan::Label& label = p->objetLabel(numero);
    label.icone = -1;
    label.visible = false;
    p->ecritLabel(numero, Plan::ColonneLabelEtat, QStringLiteral("-1"));
    emit p->labelSupprime(numero);
    p->majSurface();
}

// Clears the link to a sheet from every icon of the open plans and of the deleted plan kept for
// Annuler, after forgetting the sheet in all histories. The count returned covers the open plans
// only. A numero of 0 or below does nothing.
int EtatPlans::DelieFeuille(int numero) {
    int n = 0;
    if (numero <= 0)
        return 0;
    oublieFeuille(numero);
    const auto delie = [numero](Plan& p) {
        int delies = 0;
        for (int row = 0; row < p.GrilleMateriel().rows(); ++row) {
            // Rows with no kind are skipped, since their sheet cells hold -1 or -2.
            if (p.typeLigne(row) < 0 ||
                iValeur(p.GrilleMateriel().cell(row, Plan::ColonneFeuille)) != numero)
                continue;
            p.ecritMateriel(row, Plan::ColonneFeuille, QStringLiteral("0"));
            emit p.iconeModifiee(row);
            ++delies;
        }
        return delies;
    };
    for (auto& p : plans_)
        if (p)
            n += delie(*p);
    // A deleted plan that Annuler may bring back links no icon to the sheet either.
    if (supprime_)
        delie(*supprime_->plan);
    if (n > 0)
        modifications.plan();
    return n;
}

} // namespace zolta
