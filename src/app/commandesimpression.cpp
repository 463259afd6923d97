/*
 * Writes two printouts of the command line into PDF files, without a window. Each command resolves
 * its file arguments against the current directory and refuses an input that is missing,
 * unreadable or of the wrong kind. It then loads the input and hands a print callback to ecritPdf.
 * ecritPdf asks the injected factory for a PDF target and finishes the document only when the
 * callback succeeded. Every message goes to the context's error stream, prefixed with the program
 * name, and each command returns kSortieSucces or kSortieEchec.
 */
#include "app/commandesimpression.h"

#include "core/files.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "plans/etatplans.h"
#include "plans/planstorage.h"
#include "print/dessinplan.h"
#include "print/impressionbase.h"
#include "print/printtarget.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace zolta {

namespace {

QString fichier(const ContexteCommande& c, int k) {
    return sCheminFichierArgument(c.arguments.at(k), QDir::currentPath());
}

// A file to read that is missing, or that is not of the kind the command reads.
bool refuseEntree(ContexteCommande& c, const QString& chemin, FileKind genre,
                  const QString& attendu) {
    // Ours is the only kind let through. Any other kind writes one message and returns true so the
    // caller stops: missing and unreadable files have their own wording, and anything else names
    // the expected kind, as in "n'est pas une base Zolta".
    if (genre == FileKind::Ours)
        return false;
    c.erreurs << c.programme << " : ";
    if (genre == FileKind::Missing)
        c.erreurs << "le fichier <" << chemin << "> est introuvable.\n";
    else if (genre == FileKind::Unreadable)
        c.erreurs << "le fichier <" << chemin << "> ne peut pas être lu.\n";
    else
        c.erreurs << "le fichier <" << chemin << "> n'est pas " << attendu << ".\n";
    return true;
}

// The printout into the PDF file, written whole or not at all; false after a message.
bool ecritPdf(ContexteCommande& c, const FabriqueDocumentPdf& fabrique, const QString& sortie,
              const std::function<bool(PrintTarget&)>& imprime) {
    try {
        // The factory itself may throw ZoltaError when the file cannot be created; the catch below
        // reports it.
        const std::unique_ptr<PrintTarget> document = fabrique(sortie);
        // finDocument is reached only after a successful print, so a failed print leaves the
        // document unwritten.
        if (!imprime(*document)) {
            c.erreurs << c.programme << " : le fichier <" << sortie << "> n'a pas été écrit.\n";
            return false;
        }
        document->finDocument();
        // What the pages lack (a background picture refused) is said; the file stands.
        for (const QString& avertissement : document->avertissements())
            c.erreurs << c.programme << " : " << avertissement << '\n';
        return true;
    } catch (const ZoltaError& e) {
        c.erreurs << c.programme << " : " << e.description() << '\n';
    } catch (const std::exception& e) {
        c.erreurs << c.programme << " : le fichier <" << sortie
                  << "> n'a pas pu être écrit : " << e.what() << '\n';
    }
    return false;
}

int pdfPlan(ContexteCommande& c, const FabriqueDocumentPdf& fabrique) {
    const QString espace = fichier(c, 0);
    const QString titre = c.arguments.at(1).trimmed();
    const QString sortie = fichier(c, 2);
    if (refuseEntree(c, espace, workspaceFileKind(espace), QStringLiteral("une base Zolta")))
        return kSortieEchec;
    EtatPlans plans;
    ChargePlans(plans, espace);
    // A negative slot means no plan has that (trimmed) title; the message then lists the title of
    // every filled slot, or says the base has no plan.
    const int slot = plans.slotDuTitre(titre);
    if (slot < 0) {
        QStringList titres;
        for (int s = 0; s < EtatPlans::NbSlots; ++s)
            if (const Plan* p = plans.plan(s))
                titres << QStringLiteral("« ") + p->titre() + QStringLiteral(" »");
        c.erreurs << c.programme << " : la base Zolta <" << espace << "> n'a pas de plan « "
                  << titre << " »"
                  << (titres.isEmpty() ? QStringLiteral(" (elle n'a aucun plan).")
                                       : QStringLiteral(" ; ses plans : ") +
                                             titres.join(QStringLiteral(", ")) + u'.')
                  << '\n';
        return kSortieEchec;
    }
    OptionsDessinPlan options;
    // Only the file name of the base reaches the drawing, not its directory.
    options.espaceTravail = QFileInfo(espace).fileName();
    const Plan& plan = *plans.plan(slot);
    return ecritPdf(c, fabrique, sortie,
                    [&](PrintTarget& p) { return ImprimeDessinPlan(plan, options, p); })
               ? kSortieSucces
               : kSortieEchec;
}

int pdfBase(ContexteCommande& c, const FabriqueDocumentPdf& fabrique) {
    const QString chemin = fichier(c, 0);
    const QString sortie = fichier(c, 1);
    if (refuseEntree(c, chemin, baseFileKind(chemin), QStringLiteral("une base Matériel")))
        return kSortieEchec;
    // The base refers to this text store; declaring the store first means it is destroyed after
    // the base.
    TextStore textes;
    BaseM base(textes);
    if (!ChargeBaseM(base, chemin))
        return kSortieEchec;
    return ecritPdf(c, fabrique, sortie,
                    [&](PrintTarget& p) {
                        // && short-circuits: the sheet list is printed only once the whole base
                        // printed, and either failing makes ecritPdf report the file as not
                        // written.
                        return ImprimeBaseComplete(base, p) && ImprimeListeFeuilles(base, p);
                    })
               ? kSortieSucces
               : kSortieEchec;
}

} // namespace

// The factory is captured by value in each command's lambda, so the returned commands keep it
// alive after this call.
std::vector<CommandeLigne> commandesImpression(FabriqueDocumentPdf fabrique) {
    using Genre = CommandeLigne::Genre;
    return {
        {{QStringLiteral("pdf-plan")},
         {QStringLiteral("BASE.zlt"), QStringLiteral("TITRE"), QStringLiteral("SORTIE.pdf")},
         QStringLiteral("Écrit dans SORTIE.pdf le dessin du plan TITRE de la base Zolta, sur "
                        "une page, avec sa légende et la liste de son matériel."),
         Genre::Traitement,
         [fabrique](ContexteCommande& c) { return pdfPlan(c, fabrique); }},
        {{QStringLiteral("pdf-base")},
         {QStringLiteral("BASE.mkb"), QStringLiteral("SORTIE.pdf")},
         QStringLiteral("Écrit dans SORTIE.pdf toute la base Matériel puis la liste de ses "
                        "feuilles."),
         Genre::Traitement,
         [fabrique](ContexteCommande& c) { return pdfBase(c, fabrique); }},
    };
}

} // namespace zolta
