#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zolta {

class BaseM;
class EtatPlans;

// The inventory check: what does not hold together between the sheets of the base and the
// icons of the plans.

enum class GenreAnomalie {
    FeuilleIntrouvable, // an icon linked to a sheet number that no sheet has
    FeuilleSansPlan,    // a sheet that no icon stands for
    FeuilleMultiple,    // a sheet linked from several icons
    NomEnDouble,        // one machine name on several sheets
    SerieEnDouble,      // one serial number on several sheets
    CodeEnDouble,       // one company code on several sheets
    AdresseEnDouble,    // one network address (either of a sheet's two) on several sheets
    DateIncorrecte,     // a date of a sheet that is no date, or not written dd/mm/yyyy
    LabelDifferent,     // an icon whose label does not read its sheet's header
};
constexpr int NbGenresAnomalie = 9;

// The heading of a kind of inconsistency in the report.
QString sTitreAnomalie(GenreAnomalie genre);

// A place to jump to: a sheet, or an icon of a plan.
struct LieuAnomalie {
    enum class Genre { Feuille, Icone };
    Genre genre = Genre::Feuille;
    int feuille = 0; // the sheet (for an icon, the sheet it is linked to)
    int slot = -1;   // Icone: the plan
    int icone = -1;  // Icone: the icon's number on the plan
    QString texte;   // "Feuille n° 12 : PC-COMPTA", "Rez-de-chaussée (COMPTA-1)"
};

struct Anomalie {
    GenreAnomalie genre;
    QString texte; // one line that says what is wrong
    std::vector<LieuAnomalie> lieux;
    // LabelDifferent: what the label reads, and what it would read from its sheet.
    QString labelActuel;
    QString labelFeuille;
};

struct RapportVerification {
    int nbFeuilles = 0;
    int nbIcones = 0;
    std::vector<Anomalie> anomalies; // grouped by kind, in the order of GenreAnomalie

    int nombre(GenreAnomalie genre) const;
};

// The check under a progress window that may be stopped: Annuler ends it with
// TravailInterrompu.
RapportVerification VerifieInventaire(const BaseM& base, const EtatPlans& plans);

// The report as text, one kind of inconsistency after the other, for the printout.
QString sTexteRapport(const RapportVerification& rapport);
// The report as table rows: a header, then one row per place of each inconsistency.
std::vector<QStringList> lignesRapport(const RapportVerification& rapport);

} // namespace zolta
