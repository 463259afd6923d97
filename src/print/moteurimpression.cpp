/*
 * Builds a small engine on PrintTarget whose calls each catch the device's exceptions, report them
 * with MsgErreur and return false. A job runs as InitImpression, then titles, texts, page headers
 * and rules, then FinImpression. cible() binds the stored target to the printer on first use, and
 * FinImpression clears it, so cibleDefinie tells whether a job is under way through this engine.
 * PreparePageRapport sets the layout the reports share and is called before a job starts.
 */
#include "print/moteurimpression.h"

#include "core/messages.h"
#include "core/strings.h"

#include <utility>

namespace zolta {

void PreparePageRapport(PrintTarget& imprimante, const QString& titre, const QString& objet) {
    imprimante.setUnit(PrintTarget::Unit::Centimetre);
    imprimante.setLargeurCadre(LargeurRapport);
    imprimante.setBandeau(titre, objet);
    imprimante.setSuite(QString());
    imprimante.setFontName(PolicePapier);
    imprimante.setFontSize(TaillePoliceRapport);
    imprimante.setFontBold(false);
    imprimante.setFontUnderline(false);
}

// An operation called without InitImpression still prints on the printer, because the target is
// bound here on demand.
PrintTarget& MoteurImpression::cible() {
    if (!cible_)
        cible_ = &imprimante_;
    return *cible_;
}

bool MoteurImpression::InitImpression(const Reglages& reglages) {
    // A job left open is sent first, so the settings below never change the layout of pages
    // already laid out.
    FinImpression();
    try {
        PrintTarget& p = cible();
        if (reglages.unite)
            p.setUnit(*reglages.unite);
        if (reglages.police)
            p.setFontName(*reglages.police);
        if (reglages.taille)
            p.setFontSize(*reglages.taille);
        if (reglages.orientation)
            p.setOrientation(*reglages.orientation);
        if (reglages.uniteEncore)
            p.setUnit(*reglages.uniteEncore);
    } catch (const std::exception& e) {
        cible_ = nullptr;
        MsgErreur(
            QStringLiteral("Echec lors de l'initialisation des valeurs de l'objet d'impression."),
            e);
        return false;
    }
    // The first lines of the page stay empty.
    return ImprimeTexte(sCRLF);
}

bool MoteurImpression::ImprimeTitre(const QString& titre, std::optional<double> taille) {
    if (titre.isEmpty())
        return true;
    PrintTarget& p = cible();
    // The size is read before any change so that both the normal path and the failure path can put
    // it back; bold is forced, so it is always reset to normal afterwards.
    const double tailleAvant = p.font().size;
    try {
        if (taille)
            p.setFontSize(*taille);
        p.setFontBold(true);
        p.print(QStringLiteral("     ") + titre.toUpper() + sCRLF);
        p.setFontBold(false);
        if (taille)
            p.setFontSize(tailleAvant);
        return true;
    } catch (const std::exception& e) {
        p.setFontBold(false);
        p.setFontSize(tailleAvant);
        MsgErreur(QStringLiteral("Erreur lors de l'impression du titre principal"), e);
        return false;
    }
}

bool MoteurImpression::ImprimeTexte(const QString& texte) {
    if (texte.isEmpty())
        return true;
    PrintTarget& p = cible();
    try {
        p.print(texte);
        return true;
    } catch (const std::exception& e) {
        // A failed output drops the whole job, so FinImpression finds no open job and sends no
        // partial pages.
        p.killDoc();
        MsgErreur(MsgErreurDonnees, e);
        return false;
    }
}

bool MoteurImpression::ImprimeEntetePage() {
    PrintTarget& p = cible();
    // The position is in the current unit: (0, 1) is one centimetre down in Centimetre, but only
    // one twip in Twip.
    p.setPosition(0, 1);
    return ImprimeTexte(QStringLiteral(" Le ") + sAujourdhui() + QStringLiteral(" - Page n° ") +
                        QString::number(p.page()));
}

bool MoteurImpression::ImprimeSeparateur() {
    PrintTarget& p = cible();
    try {
        p.print(QString());
        // The rule runs from the current position, 19 units right and 0 down; it matches
        // LargeurRapport only when the unit is centimetres.
        p.line(p.currentX(), p.currentY(), 19, 0, true);
        p.print(QString());
        return true;
    } catch (const std::exception& e) {
        p.killDoc();
        MsgErreur(MsgErreurDonnees, e);
        return false;
    }
}

bool MoteurImpression::FinImpression() {
    if (!cible_)
        return true;
    // The target is cleared before endDoc, so a throwing endDoc still leaves the engine with no
    // job in progress.
    PrintTarget* cible = std::exchange(cible_, nullptr);
    try {
        cible->endDoc();
        return true;
    } catch (const std::exception& e) {
        // The job is over either way, but what it printed is lost (a queue that refused
        // it, a PDF file cut by a full disk): the user must know.
        MsgErreur(QStringLiteral("Erreur lors de la fin de l'impression"), e);
        return false;
    }
}

} // namespace zolta
