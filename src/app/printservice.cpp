#include "app/printservice.h"

#include "app/appstate.h"
#include "core/messages.h"
#include "core/zoltaerror.h"
#include "print/impressionfeuille.h"
#include "print/impressionplan.h"
#include "print/impressionverification.h"
#include "print/printtarget.h"

namespace zolta {

QString sMessageFichiersPdf(const QStringList& files) {
    if (files.isEmpty())
        return QString();
    if (files.size() == 1)
        return QStringLiteral("L'impression a été enregistrée dans le fichier <") + files.first() +
               QStringLiteral(">.");
    return QStringLiteral("L'impression a été enregistrée dans les fichiers <") +
           files.join(QStringLiteral(">, <")) + QStringLiteral(">.");
}

bool SignaleDocumentPdf(const QString& path) {
    try {
        VerifieFichierPdf(path);
    } catch (const ZoltaError& e) {
        MsgErreur(QStringLiteral("Erreur lors de l'impression"), e);
        return false;
    }
    MsgInfo(QStringLiteral("Aucune imprimante n'est installée : le document a été "
                           "enregistré dans le fichier <") +
            path + QStringLiteral(">."));
    return true;
}

PrintService::PrintService(AppState& etat) : etat_(etat) {}

void PrintService::imprime(const std::function<void(PrintTarget&)>& printout) {
    if (!imprimante_)
        return;
    const std::unique_ptr<PrintTarget> target = imprimante_();
    printout(*target);
    const QString message = sMessageFichiersPdf(target->writtenFiles());
    if (!message.isEmpty())
        MsgInfo(message);
}

bool PrintService::EditeFeuilleM(int numero) {
    bool ok = true;
    imprime([&](PrintTarget& p) { ok = zolta::EditeFeuilleM(etat_.base, numero, p); });
    return ok;
}

void PrintService::ImprimeConsultation(const QString& texte1, const QString& texte2) {
    imprime([&](PrintTarget& p) { ImprimeConsultationFeuilleM(texte1, texte2, p); });
}

void PrintService::CommandeImprimerIcone() {
    imprime(
        [&](PrintTarget& p) { zolta::CommandeImprimerIcone(etat_.plans, p, etat_.prefs.message); });
}

void PrintService::CommandeImprimerPlan() {
    imprime(
        [&](PrintTarget& p) { zolta::CommandeImprimerPlan(etat_.plans, p, etat_.prefs.message); });
}

void PrintService::ImprimeCopiePlan(QObject* fenetre, int slot) {
    imprime([&](PrintTarget& p) { zolta::ImprimeCopiePlan(etat_.plans, slot, fenetre, p); });
}

void PrintService::ImprimeBaseM(ChoixImpressionBase choix) {
    imprime(
        [&](PrintTarget& p) { zolta::ImprimeBaseM(etat_.base, p, choix, etat_.prefs.message); });
}

void PrintService::ImprimeVerification(const RapportVerification& rapport) {
    imprime([&](PrintTarget& p) { zolta::ImprimeVerification(rapport, p); });
}

} // namespace zolta
