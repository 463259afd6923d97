#pragma once

#include "print/printtarget.h"

#include <QString>

#include <optional>

namespace zolta {

// The report of a failure while text or lines go to the printer.
inline const QString MsgErreurDonnees = QStringLiteral("Erreur lors de l'impression de données");
// The word that a printout has gone to the printer whole.
inline const QString MsgEnvoiTermine = QStringLiteral("Envoi des données à imprimer terminé");

// The reports of the program (sheets, lists, icons, plan contents) are laid out on a column
// of this width, centred on the page, in the paper font at this size.
constexpr double LargeurRapport = 19;
constexpr double TaillePoliceRapport = 10;

// The layout every report shares: centimetres, the column of LargeurRapport, the band with
// the printout's title and object, the paper font at TaillePoliceRapport in normal weight.
void PreparePageRapport(PrintTarget& imprimante, const QString& titre, const QString& objet);

// The small print engine the sheet printing from the consultation window uses. It keeps
// one reference to the printer it prints on, empty at first: each operation first makes
// the printer the target when it is empty; InitImpression sets it, FinImpression empties
// it. Each operation reports its own failure and returns false after it.
class MoteurImpression {
public:
    // The settings InitImpression may apply, in this order: unit, font name, font size,
    // orientation, unit again. None given: the printer keeps its own.
    struct Reglages {
        std::optional<PrintTarget::Unit> unite;
        std::optional<QString> police;
        std::optional<double> taille;
        std::optional<PrintTarget::Orientation> orientation;
        std::optional<PrintTarget::Unit> uniteEncore;
    };

    explicit MoteurImpression(PrintTarget& imprimante) : imprimante_(imprimante) {}

    PrintTarget& imprimante() { return imprimante_; }
    bool cibleDefinie() const { return cible_ != nullptr; }

    bool InitImpression(const Reglages& reglages = {});
    // Five blanks and the title in upper case, in bold, then an empty line.
    bool ImprimeTitre(const QString& titre, std::optional<double> taille = std::nullopt);
    // The text and a line end; its line breaks start new lines.
    bool ImprimeTexte(const QString& texte);
    // " Le dd/mm/yyyy - Page n° p" at the top of the page.
    bool ImprimeEntetePage();
    // An empty line, a 19-unit rule, an empty line.
    bool ImprimeSeparateur();
    // Ends the job: false after a reported failure (the pages did not all reach the
    // printer or the file).
    bool FinImpression();

private:
    PrintTarget& cible();

    PrintTarget& imprimante_;
    PrintTarget* cible_ = nullptr;
};

} // namespace zolta
