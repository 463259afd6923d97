/*
 * Links icons to hardware sheets. It builds label lines from a sheet's row in Grille_M and
 * prepares the link dialog, which ValideLienIcone later applies with the sheet number the user
 * picked. That step either relinks the chosen icon or creates a new icon for the sheet. The file
 * also refreshes a label from its sheet and gathers what the icon information window shows.
 */
#include "core/messages.h"
#include "core/strings.h"
#include "materiel/basem.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"
#include "plans/etatplans.h"

#include <algorithm>

namespace zolta {

// Four values are built in the order Nom, NumSerie, Adresse, UniteCentrale. Without a base or a
// matching row, each one comes from an empty value.
QStringList sLignesLabelFeuille(const BaseM* base, int numero) {
    const GridTable* grilleM = base ? &base->grilles.Grille_M : nullptr;
    const int row = grilleM ? iGetLigneFeuille(*grilleM, ColM::Numero, numero) : -1;
    QStringList lignes;
    for (const int col : {ColM::Nom, ColM::NumSerie, ColM::Adresse, ColM::UniteCentrale})
        lignes << sTexteLabelDepuisFeuille(row < 0 ? QString()
                                                   : sValeurCellule(grilleM->cell(row, col)));
    return sLignesLabelAjustees(lignes);
}

// When lier is false, the result is a blank entry in add mode (mode -1). When lier is true, an
// existing chosen icon is needed, otherwise nullopt is returned, and the icon band is set up from
// that icon's kind.
std::optional<SaisieLienIcone> EtatPlans::OuvreLienIcone(bool lier) const {
    SaisieLienIcone saisie;
    if (!lier)
        return saisie;
    const Plan* p = planCourant();
    const Plan::Icone* icone = p ? p->icone(iIconeChoisie_) : nullptr;
    if (!icone || !icone->existe)
        return std::nullopt;
    saisie.mode = icone->type;
    saisie.icone = icone->numero;
    ChoisitTypeIcone(saisie.bande, icone->type);
    RestreintBande(saisie.bande, icone->type);
    return saisie;
}

// Returns false only when there is no plan, when the sheet number is 0 or below, or when the user
// refuses. A vanished icon, an unchanged link or a failed creation all return true with nothing
// reported as modified.
bool EtatPlans::ValideLienIcone(const SaisieLienIcone& saisie, int numero) {
    const QString n = QString::number(numero);
    Plan* p = planCourant();
    if (!p || numero <= 0)
        return false;
    MsgAttente();
    if (saisie.modeLien()) {
        const Plan::Icone* icone = p->icone(saisie.icone);
        if (!icone || !icone->existe) {
            FinAttente();
            return true;
        }
        const int row = icone->numero;
        // Linking to the sheet that is already linked changes nothing.
        if (p->GrilleMateriel().cellNumber(row, Plan::ColonneFeuille) == numero) {
            FinAttente();
            return true;
        }
        if (MsgQuestion(QStringLiteral("Confirmez-vous la modification de la liaison "
                                       "Icone/Feuille") +
                        " " + QStringLiteral("n°") + " " + n + " ?") != IDYES) {
            FinAttente();
            return false;
        }
        MsgAttente();
        p->ecritMateriel(row, Plan::ColonneFeuille, QString::number(numero));
        // The label caption is replaced by the new sheet's lines. Without a label, only the link
        // changes.
        appliqueLignesFeuille(*p, row, numero);
        emit p->iconeModifiee(row);
    } else {
        // Add mode creates a new icon whose label holds the sheet's four lines and starts hidden
        // (bInfos false).
        const QStringList lignes = sLignesLabelFeuille(base_, numero);
        DescriptionMateriel d;
        d.iTypeIcone = saisie.bande.tag;
        d.iNumFeuille = numero;
        d.sNomMateriel = lignes[0];
        d.sNumSerie = lignes[1];
        d.sReseau = lignes[2];
        d.sUC = lignes[3];
        d.bInfos = false;
        if (CreateImage(d, d.iTypeIcone, true) < 0) {
            FinAttente();
            return true;
        }
    }
    modifications.plan();
    FinAttente();
    return true;
}

// Joins the sheet's lines with sLF into the caption, rebuilds the list entry and recomputes the
// surface. Returns false when the icon has no label.
bool EtatPlans::appliqueLignesFeuille(Plan& p, int icone, int numero) {
    const Plan::Icone* i = p.icone(icone);
    if (!i || !p.label(i->label))
        return false;
    Plan::Label& label = p.objetLabel(i->label);
    label.caption = sLignesLabelFeuille(base_, numero).join(sLF);
    emit p.labelModifie(label.numero);
    p.renommeEntree(icone);
    p.majSurface();
    return true;
}

// Works on any slot, not just the current plan. The sheet cell is rounded, and a sheet that is 0,
// negative or missing from the base leaves the label as it is.
bool EtatPlans::RafraichitLabel(int slot, int icone) {
    Plan* p = plan(slot);
    const Plan::Icone* i = p ? p->icone(icone) : nullptr;
    if (!i || !i->existe || !base_)
        return false;
    const int numero = iArrondi(p->GrilleMateriel().cellNumber(icone, Plan::ColonneFeuille));
    if (numero <= 0 || iGetLigneFeuille(base_->grilles.Grille_M, ColM::Numero, numero) < 0)
        return false;
    if (!appliqueLignesFeuille(*p, icone, numero))
        return false;
    modifications.plan();
    return true;
}

std::optional<InfosIcone> EtatPlans::RemplitInfosIcone(
    const std::function<QString(int numero, int partie)>& texteFeuille) const {
    const Plan* p = planCourant();
    const Plan::Icone* icone = p ? p->icone(iIconeChoisie_) : nullptr;
    if (!icone || !icone->existe)
        return std::nullopt;
    InfosIcone infos;
    if (const Plan::Label* label = p->label(icone->label)) {
        const QStringList lignes = sLignesLabel(label->caption);
        // The caption lines fill Nom, NumS, Reseau and Modele in that order.
        QString* valeurs[] = {&infos.Nom, &infos.NumS, &infos.Reseau, &infos.Modele};
        for (qsizetype i = 0; i < lignes.size(); ++i)
            *valeurs[i] = lignes[i];
    }
    infos.type = icone->type;
    const QString cellule = p->GrilleMateriel().cell(icone->numero, Plan::ColonneFeuille);
    infos.numeroFeuille = iValeur(cellule);
    infos.LabelFeuille =
        QStringLiteral("Les informations de la Feuille liée à l'icone n°") + cellule + " : ";
    // Without a linked sheet, the window keeps the short height and the sheet part stays hidden.
    if (infos.numeroFeuille <= 0)
        return infos;
    infos.feuilleVisible = true;
    infos.hauteur = InfosIcone::HauteurComplete;
    // A link to a sheet that is gone from the base is reported, but the window still opens at full
    // height with Feuille empty.
    if (!base_ ||
        iGetLigneFeuille(base_->grilles.Grille_M, ColM::Numero, infos.numeroFeuille) < 0) {
        MsgErreur(QStringLiteral("La feuille n° <") + QString::number(infos.numeroFeuille) +
                  "> de type M est introuvable");
        return infos;
    }
    // texteFeuille is asked for parts 1 and 2 of the sheet text, which are concatenated. With no
    // function given, Feuille stays empty.
    if (texteFeuille)
        infos.Feuille = texteFeuille(infos.numeroFeuille, 1) + texteFeuille(infos.numeroFeuille, 2);
    return infos;
}

} // namespace zolta
