/*
 * Runs every printout of the program through a target that the window layer plugs in, and exports
 * the current plan through a plugged-in exporter. Each command builds a document name and a lambda
 * that calls the matching print routine on the application state, then hands both to imprime.
 * imprime makes the target, runs the lambda on it and reports any files written. Without a target
 * factory, every printout is skipped without a word; without an exporter, export returns false.
 * The free helpers build the files message, tell the export format from the extension and propose
 * the export file name.
 */
#include "app/printservice.h"

#include "app/appstate.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/zoltaerror.h"
#include "print/impressionfeuille.h"
#include "print/impressionplan.h"
#include "print/impressionverification.h"
#include "print/moteurimpression.h"
#include "print/printtarget.h"

#include <QDir>
#include <QFileInfo>

namespace zolta {

QString sMessageFichiersPdf(const QStringList& files) {
    // An empty message is how imprime knows there is nothing to say. For example, {"a.pdf",
    // "b.pdf"} gives "...dans les fichiers <a.pdf>, <b.pdf>."
    if (files.isEmpty())
        return QString();
    if (files.size() == 1)
        return QStringLiteral("L'impression a été enregistrée dans le fichier <") + files.first() +
               QStringLiteral(">.");
    return QStringLiteral("L'impression a été enregistrée dans les fichiers <") +
           files.join(QStringLiteral(">, <")) + QStringLiteral(">.");
}

std::optional<FormatExport> formatExport(const QString& chemin) {
    // The last suffix is compared in lower case, so "Plan.PDF" counts as PDF; a name with no
    // extension gives nullopt.
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    if (suffixe == QLatin1String("pdf"))
        return FormatExport::Pdf;
    if (suffixe == QLatin1String("svg"))
        return FormatExport::Svg;
    if (suffixe == QLatin1String("png"))
        return FormatExport::Png;
    return std::nullopt;
}

QString sNomFichierExport(const QString& dossier, const QString& titre) {
    return QDir(dossier).filePath(sNomFichierPour(titre) + QStringLiteral(".pdf"));
}

PrintService::PrintService(AppState& etat) : etat_(etat) {}

const Plan* PrintService::planCourant() const {
    return etat_.plans.planCourant();
}

QString PrintService::nomEspaceTravail() const {
    return QFileInfo(etat_.travail.sNomBaseZolta).fileName();
}

void PrintService::imprime(const QString& nom, const std::function<void(PrintTarget&)>& printout) {
    if (!imprimante_)
        return;
    // The factory receives both the name and the printout, then the printout runs on the target it
    // returned. The files listed are whatever the target reports once the printout has finished.
    const std::unique_ptr<PrintTarget> target = imprimante_(Impression{nom, printout});
    printout(*target);
    const QString message = sMessageFichiersPdf(target->writtenFiles());
    if (!message.isEmpty())
        MsgInfo(message);
}

bool PrintService::EditeFeuilleM(int numero) {
    // ok stays true when no target factory is set, because the lambda never runs; false can only
    // come from zolta::EditeFeuilleM.
    bool ok = true;
    imprime(
        QStringLiteral("Feuille M n° ") + QString::number(numero),
        [this, numero, &ok](PrintTarget& p) { ok = zolta::EditeFeuilleM(etat_.base, numero, p); });
    return ok;
}

void PrintService::ImprimeConsultation(const QString& texte1, const QString& texte2,
                                       const QString& nom) {
    // The lambda captures by reference, which works because imprime runs it before returning.
    imprime(nom.isEmpty() ? QStringLiteral("Feuille M") : QStringLiteral("Feuille M ") + nom,
            [&](PrintTarget& p) { ImprimeConsultationFeuilleM(texte1, texte2, p, nom); });
}

void PrintService::CommandeImprimerIcone() {
    const Plan* plan = etat_.plans.planCourant();
    // With no current plan, the document is named "Icone " with nothing after it, yet the print
    // routine is still called.
    const QString nom = plan ? plan->nomMateriel(etat_.plans.iIconeChoisie()) : QString();
    imprime(QStringLiteral("Icone ") + nom, [this](PrintTarget& p) {
        zolta::CommandeImprimerIcone(etat_.plans, p, etat_.prefs.message);
    });
}

void PrintService::CommandeImprimerPlan() {
    const Plan* plan = etat_.plans.planCourant();
    imprime(QStringLiteral("Plan ") + (plan ? plan->titre() : QString()), [this](PrintTarget& p) {
        zolta::CommandeImprimerPlan(etat_.plans, p, etat_.prefs.message);
    });
}

void PrintService::ImprimeCopiePlan(QObject* fenetre, int slot) {
    // A slot with no plan still prints; only the document's name loses its title.
    const Plan* plan = etat_.plans.plan(slot);
    imprime(QStringLiteral("Copie du plan ") + (plan ? plan->titre() : QString()),
            [this, fenetre, slot](PrintTarget& p) {
                zolta::ImprimeCopiePlan(etat_.plans, slot, fenetre, p);
            });
}

void PrintService::ImprimeBaseM(ChoixImpressionBase choix) {
    const QString base = etat_.base.info.sNomCourt;
    // Only a choice of the sheet list without the complete base is named "Liste des Feuilles";
    // every other choice is named "Base Matériel".
    const QString nom = !choix.baseComplete && choix.listeFeuilles
                            ? QStringLiteral("Liste des Feuilles ") + base
                            : QStringLiteral("Base Matériel ") + base;
    imprime(nom, [this, choix](PrintTarget& p) {
        zolta::ImprimeBaseM(etat_.base, p, choix, etat_.prefs.message);
    });
}

void PrintService::ImprimeDessinPlan(OptionsDessinPlan options) {
    const Plan* plan = etat_.plans.planCourant();
    if (!plan)
        return;
    // The workspace name is filled in before the lambda copies the options.
    options.espaceTravail = nomEspaceTravail();
    imprime(QStringLiteral("Dessin du plan ") + plan->titre(), [this, options](PrintTarget& p) {
        CommandeImprimerDessinPlan(etat_.plans, options, p, etat_.prefs.message);
    });
}

bool PrintService::CommandeExporterPlan() {
    const Plan* plan = etat_.plans.planCourant();
    if (!plan || !exporteur_)
        return false;
    const QString dossier = sRepertoireDe(etat_.travail.sNomBaseZolta);
    const QString chemin = sDialogueEnregistrer(
        sNomFichierExport(dossier, plan->titre()), QStringLiteral("Exporter le plan"),
        QStringLiteral("Document PDF (*.pdf)|*.pdf|Dessin SVG (*.svg)|*.svg|"
                       "Image PNG (*.png)|*.png"),
        QStringLiteral(".pdf"));
    if (chemin.isEmpty())
        return false;
    // The user may type any extension in the dialog, so the format is taken from the path actually
    // chosen.
    const std::optional<FormatExport> format = formatExport(chemin);
    if (!format) {
        MsgErreur(QStringLiteral("Le fichier <") + chemin +
                  QStringLiteral("> ne peut pas recevoir le plan : son nom doit finir par .pdf, "
                                 ".svg ou .png."));
        return false;
    }
    OptionsDessinPlan options;
    options.espaceTravail = nomEspaceTravail();
    // A picture is one page: the table of the machines and the page numbers are the
    // document's.
    options.tableMateriel = *format == FormatExport::Pdf;
    options.numeroPage = *format == FormatExport::Pdf;
    MsgAttente(QStringLiteral("Exportation du plan en cours..."));
    try {
        // Every way out after MsgAttente (refusal, exception or success) calls FinAttente exactly
        // once before any further message.
        if (!exporteur_(*plan, options, chemin, *format)) {
            FinAttente();
            return false;
        }
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Exportation du plan impossible"), e);
        return false;
    }
    FinAttente();
    // Success is reported only when the "message" preference is on; failures are always reported.
    if (etat_.prefs.message)
        MsgInfo(QStringLiteral("Le plan a été exporté dans le fichier <") + chemin +
                QStringLiteral(">."));
    return true;
}

void PrintService::ImprimeTexte(const QString& titre, const QString& texte) {
    imprime(titre, [&](PrintTarget& p) {
        // A failure ends the document with killDoc instead of endDoc and is reported here, so it
        // does not leave imprime as an exception.
        try {
            p.setJobName(titre);
            PreparePageRapport(p, titre, QStringLiteral("Zolta Micro"));
            p.print(texte);
            p.endDoc();
        } catch (const std::exception& e) {
            p.killDoc();
            MsgErreur(QStringLiteral("Erreur lors de l'impression"), e);
        }
    });
}

void PrintService::ImprimeVerification(const RapportVerification& rapport) {
    imprime(QStringLiteral("Vérification de l'inventaire"), [&](PrintTarget& p) {
        zolta::ImprimeVerification(rapport, etat_.base.info.sNomCourt, p);
    });
}

} // namespace zolta
