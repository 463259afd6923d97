/*
 * Prints plan data as reports. The first report is one icon's block: its kind, the sheet it is
 * linked to, and its label lines under their captions. The second is a whole plan, with one such
 * block for each entry of the plan's list. The third is a picture of a plan window. Each command
 * runs the print dialog, makes one job per copy between MsgAttente and FinAttente, and stops at
 * the first failed copy. Failures inside a job go through abandonne. CommandeImprimerPlan feeds
 * ImprimeInfosIcone by selecting each list entry in turn through EtatPlans, then restores the
 * selection.
 */
#include "print/impressionplan.h"

#include "core/messages.h"
#include "core/strings.h"
#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "plans/typeicone.h"
#include "print/moteurimpression.h"

namespace zolta {

namespace {

// A caption in bold, its value in normal weight, on one line.
void rubrique(PrintTarget& p, const QString& libelle, const QString& valeur) {
    p.setFontBold(true);
    p.print(libelle + QStringLiteral(" : "), PrintTarget::End::Open);
    p.setFontBold(false);
    p.print(valeur);
}

// A caption in bold on its line, its value on the next one.
void rubriqueSurDeuxLignes(PrintTarget& p, const QString& libelle, const QString& valeur) {
    p.setFontBold(true);
    p.print(libelle + QStringLiteral(" : "));
    p.setFontBold(false);
    p.print(valeur);
}

// The lines an icon's block takes: the separator, its kind, an empty line and its label.
int lignesBlocIcone(const PrintTarget& p, const Plan& plan, int numero) {
    // The count must match the lines ImprimeInfosIcone prints, because CommandeImprimerPlan uses
    // it to keep a block whole. There are four fixed lines, plus the wrapped height of each label
    // line, at most four of them. For example, a two-line label that does not wrap gives 4 + 1 + 1
    // = 6.
    const Plan::Icone* icone = plan.icone(numero);
    const Plan::Label* label = icone ? plan.label(icone->label) : nullptr;
    int n = 4;
    const QStringList lignes = sLignesLabel(label ? label->caption : QString());
    for (qsizetype i = 0; i < lignes.size() && i < 4; ++i)
        n += p.lineCount(QStringLiteral("Nom du Matériel : ") + lignes.at(i));
    return n;
}

void abandonne(PrintTarget& p, const std::exception& e) {
    // Clears bold and underline so that a job stopped in the middle of a caption does not hand
    // them on to the next job.
    p.setFontBold(false);
    p.setFontUnderline(false);
    p.killDoc();
    MsgErreur(MsgErreurDonnees, e);
}

} // namespace

bool ImprimeInfosIcone(const EtatPlans& plans, MoteurImpression& moteur) {
    PrintTarget& p = moteur.imprimante();
    // The engine reports its own failure, so no catch is needed here.
    if (!moteur.ImprimeSeparateur())
        return false;
    try {
        const Plan* plan = plans.planCourant();
        const int numero = plans.iIconeChoisie();
        const int type = plans.iTypeIconeChoisie();
        bool ligneOuverte = false;
        // The kind heading is printed only for an icon that is found, and its line is left open so
        // that a sheet link can follow on the same line.
        if (plans.bTrouveIcone(type, plans.iIdPlan(), numero)) {
            p.setFontBold(true);
            p.setFontUnderline(true);
            p.print(sCRLF + sNomTypeIcone(type), PrintTarget::End::Open);
            p.setFontBold(false);
            p.setFontUnderline(false);
            ligneOuverte = true;
        }
        // The icon number is the row of the machine grid; a value of 0 or below means no linked
        // sheet.
        const int feuille =
            plan ? iValeur(plan->GrilleMateriel().cell(numero, Plan::ColonneFeuille)) : 0;
        if (feuille > 0) {
            p.print(sTab + sTab + QStringLiteral("Icone liée à la Feuille n°") +
                    QString::number(feuille));
            ligneOuverte = false;
        }
        // One empty line before the label, whether the line above was ended or not.
        p.print(ligneOuverte ? sCRLF : QString());

        // An icon whose label was deleted prints its first caption with nothing after it.
        const Plan::Icone* icone = plan ? plan->icone(numero) : nullptr;
        const Plan::Label* label = icone ? plan->label(icone->label) : nullptr;
        const QStringList lignes = sLignesLabel(label ? label->caption : QString());
        const QString libelles[] = {
            QStringLiteral("Nom du Matériel"), QStringLiteral("Numéro de série"),
            QStringLiteral("Adresse Réseau"), QStringLiteral("Unité Centrale")};
        // At most four captions exist, so any further label lines are not printed.
        for (qsizetype i = 0; i < lignes.size() && i < 4; ++i)
            rubrique(p, libelles[i], lignes.at(i));
        return true;
    } catch (const std::exception& e) {
        abandonne(p, e);
        return false;
    }
}

void CommandeImprimerIcone(EtatPlans& plans, PrintTarget& imprimante, bool message) {
    const Plan* plan = plans.planCourant();
    // A plan, a selected list entry and a selected icon kind are all required before the dialog
    // opens.
    if (!plan || plan->indexListeM() < 0 || plans.iTypeIconeChoisie() < 0) {
        MsgInfo(QStringLiteral("Aucune Icone n'est sélectionnée, impression impossible"));
        return;
    }
    int copies = 0;
    if (!bDialogueImprimer(QStringLiteral("Impression les infos d'une Icone"), copies))
        return;
    MoteurImpression moteur(imprimante);
    for (int copie = 0; copie < copies; ++copie) {
        MsgAttente(QStringLiteral("Impression des informations de l'Icone en cours") +
                   QStringLiteral("..."));
        const QString nom = plan->nomMateriel(plans.iIconeChoisie());
        imprimante.setJobName(QStringLiteral("Icone ") + nom);
        PreparePageRapport(imprimante, QStringLiteral("Informations d'une Icone"),
                           nom.isEmpty() ? plan->titre()
                                         : nom + QStringLiteral(" — Plan ") + plan->titre());
        // ImprimeInfosIcone has already abandoned and reported a failure, so only endDoc needs a
        // catch of its own here.
        bool ok = ImprimeInfosIcone(plans, moteur);
        if (ok) {
            try {
                imprimante.endDoc();
            } catch (const std::exception& e) {
                abandonne(imprimante, e);
                ok = false;
            }
        }
        FinAttente();
        if (!ok)
            return;
    }
    if (message)
        MsgInfo(MsgEnvoiTermine);
}

void CommandeImprimerPlan(EtatPlans& plans, PrintTarget& imprimante, bool message) {
    const Plan* plan = plans.planCourant();
    if (!plan)
        return;
    // The selection is saved before the loop, because ChoisitEntreeListeM changes it for every
    // entry.
    const int choisie = plan->indexListeM();
    const bool iconeChoisie = plans.iTypeIconeChoisie() >= 0;
    int copies = 0;
    if (!bDialogueImprimer(QStringLiteral("Impression des infos du Plan"), copies)) {
        FinAttente();
        return;
    }
    MoteurImpression moteur(imprimante);
    PrintTarget& p = imprimante;
    bool ok = true;
    for (int copie = 0; copie < copies && ok; ++copie) {
        MsgAttente(QStringLiteral("Impression des données en cours..."));
        p.setJobName(QStringLiteral("Plan ") + plan->titre());
        PreparePageRapport(p, QStringLiteral("Informations du Plan"), plan->titre());
        // When the header fails, `ok` is false, so the body, the loop and endDoc are all skipped.
        ok = moteur.ImprimeEntetePage();
        try {
            if (ok) {
                p.print(QString());
                rubriqueSurDeuxLignes(p, QStringLiteral("Plan"), plan->titre());
                rubriqueSurDeuxLignes(p, QStringLiteral("Nombre de Matériel"),
                                      QString::number(plan->ListeM().size()));
                const QString fond = plan->sFondPlan();
                if (!fond.trimmed().isEmpty())
                    rubriqueSurDeuxLignes(p, QStringLiteral("Image de fond"), fond);
            }
            const int entrees = static_cast<int>(plan->ListeM().size());
            for (int i = 0; i < entrees && ok; ++i) {
                plans.ChoisitEntreeListeM(i);
                // A block is never split: one that does not fit starts the next page.
                const int lignes = lignesBlocIcone(p, *plan, plans.iIconeChoisie());
                // For example, with the pen at 25 cm, 6 lines of 0.5 cm reach 28; past a 27 cm
                // page, the block starts on a new page.
                if (p.currentY() + lignes * p.textHeight() > p.scaleHeight() + 1e-9)
                    p.newPage();
                ok = ImprimeInfosIcone(plans, moteur);
            }
            if (ok)
                p.endDoc();
        } catch (const std::exception& e) {
            abandonne(p, e);
            ok = false;
        }
        // The list shows its entry again; the icon is selected again only if it was.
        if (choisie >= 0)
            plans.ChoisitEntreeListeM(choisie);
        if (!iconeChoisie)
            plans.DeselectionneTout();
    }
    // The notice appears only when every copy succeeded.
    if (ok && message)
        MsgInfo(MsgEnvoiTermine);
    FinAttente();
}

void ImprimeCopiePlan(EtatPlans& plans, int slot, QObject* fenetre, PrintTarget& imprimante) {
    const Plan* plan = plans.plan(slot);
    if (!plan)
        return;
    // No selection border on paper.
    plans.DeselectionneTout();
    int copies = 0;
    if (!bDialogueImprimer(
            QStringLiteral("Impression du Plan") + QStringLiteral(" : ") + plan->titre(), copies))
        return;
    // A plan window is wider than high: the page is turned to give it more room.
    const PrintTarget::Orientation avant = imprimante.orientation();
    // The previous orientation is restored after the loop, whether the copies finished or a
    // failure broke out early.
    imprimante.setOrientation(PrintTarget::Orientation::Landscape);
    for (int copie = 0; copie < copies; ++copie) {
        MsgAttente();
        try {
            imprimante.setJobName(QStringLiteral("Plan ") + plan->titre());
            imprimante.setUnit(PrintTarget::Unit::Centimetre);
            imprimante.setLargeurCadre(0);
            imprimante.setBandeau(QStringLiteral("Copie du Plan"), plan->titre());
            imprimante.printWindowImage(fenetre);
            imprimante.endDoc();
        } catch (const std::exception& e) {
            abandonne(imprimante, e);
            FinAttente();
            // A failed copy stops the remaining copies.
            break;
        }
        FinAttente();
    }
    imprimante.setOrientation(avant);
}

} // namespace zolta
