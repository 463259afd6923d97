/*
 * Prints the inventory check report. The dialog supplies a copy count, and each copy becomes its
 * own job: it is laid out with PreparePageRapport and written through one MoteurImpression, whose
 * FinImpression closes that job before the next copy starts.
 */
#include "print/impressionverification.h"

#include "core/messages.h"
#include "plans/verification.h"
#include "print/moteurimpression.h"

namespace zolta {

bool ImprimeVerification(const RapportVerification& rapport, const QString& base,
                         PrintTarget& imprimante) {
    int copies = 0;
    // A cancelled dialog is not a failure: nothing is printed and the result is true.
    if (!bDialogueImprimer(QStringLiteral("Impression de la vérification de l'inventaire"), copies))
        return true;
    const QString texte = sTexteRapport(rapport);
    MoteurImpression moteur(imprimante);
    try {
        for (int copie = 0; copie < copies; ++copie) {
            MsgAttente(QStringLiteral("Impression de la vérification de l'inventaire..."));
            imprimante.setJobName(QStringLiteral("Vérification de l'inventaire"));
            PreparePageRapport(imprimante, QStringLiteral("Vérification de l'inventaire"), base);
            // The && chain stops at the first step that fails, yet FinImpression and FinAttente
            // still run, so the wait notice never outlives the copy.
            const bool ok = moteur.InitImpression() && moteur.ImprimeEntetePage() &&
                            moteur.ImprimeTitre(QStringLiteral("Vérification de l'inventaire")) &&
                            moteur.ImprimeTexte(texte);
            moteur.FinImpression();
            FinAttente();
            if (!ok)
                return false;
        }
    } catch (const std::exception& e) {
        moteur.FinImpression();
        FinAttente();
        MsgErreur(QStringLiteral("Impression de la vérification interrompue, une erreur est "
                                 "intervenue"),
                  e);
        return false;
    }
    return true;
}

} // namespace zolta
