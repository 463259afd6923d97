#pragma once

#include "materiel/identitefeuille.h"
#include "materiel/saisiefeuillem.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

namespace zolta {

// What the sheet editor checks in its records before a sheet is saved, and where each
// field is shown, so that a refusal can put the focus on it.

// A control of the editor: the section button whose dialog shows it ("" for the editor's
// own header) and its object name.
struct PlaceChamp {
    QString section;
    QString controle;
};

// A field that the base keeps on one line (every text field of the sheet but the note, and
// each entry of a list) and that holds a line break: what the user calls it, where it is.
struct ChampMultiligne {
    QString nom;
    PlaceChamp place;
    bool liste = false; // an entry of a list of the sheet, one line of the file too
};
// The first such field, in the order of the windows; none when every field can be kept.
std::optional<ChampMultiligne> champAvecRetourLigne(SaisieFeuilleM& saisie);

// A text that the base reads as no value: one that reads as the number -1 ("-1", "-1 abc",
// "-1 (sous-sol)", " -1.0"), the rule by which every cell of a base is read, so that a cell
// holding it comes back empty. Such a value cannot be kept as typed: the editor refuses it
// and the import rejects its row.
bool bLuCommeAucuneValeur(QStringView texte);
// Why such a value is refused (French, to follow the value): "la base lit un texte qui
// commence par le nombre -1 comme « aucune valeur »...".
QString sRaisonAucuneValeur();

// The first one-line field or list entry of the editor that the base would read as no
// value, in the order of the windows.
struct ChampAucuneValeur {
    QString nom;
    QString texte;
    PlaceChamp place;
    bool liste = false;
};
std::optional<ChampAucuneValeur> champLuCommeAucuneValeur(SaisieFeuilleM& saisie);
// The editor's refusal of such a field, naming it.
QString sRefusAucuneValeur(const ChampAucuneValeur& champ);

// The four dates of the system dialog: the index of MaskLaDate, the column of
// SYSTEME_Grille and the date as a sentence names it.
struct DateSysteme {
    int masque;
    int colonne;
    const char* nom; // "la date d'achat"
};
std::span<const DateSysteme> datesSysteme();

// A date of the system dialog that is no date ("31/02/2027", "le 3 mars").
struct DateImpossible {
    QString nom;
    QString texte;
    PlaceChamp place;
};
// Every date field that does not hold a date, in the order of the dialog; an empty field
// (or an empty mask) is no date and is not one of them.
std::vector<DateImpossible> datesImpossibles(SaisieFeuilleM& saisie);
// The question before such dates are saved: one line per date, then "Enregistrer quand
// même ?".
QString sQuestionDates(const std::vector<DateImpossible>& dates);
// Every date field that holds a date written otherwise ("1/2/2024", "2024-02-01") is
// written as the base keeps dates: "01/02/2024".
void normaliseDates(SaisieFeuilleM& saisie);

// The identifiers of the sheet in the editor, as they are about to be saved.
IdentiteFeuille identiteSaisie(SaisieFeuilleM& saisie);
// Where each identifier is typed.
PlaceChamp placeIdentite(ChampIdentite champ);

// The question before a sheet is saved whose values other sheets already hold: one line per
// value ("Le numéro de série SN-4411 est déjà celui de la feuille n° 12 (PC-COMPTA-1).")
// then "Enregistrer quand même ?"; and the first of those fields.
struct QuestionDoublons {
    QString texte;
    ChampIdentite premier;
};
std::optional<QuestionDoublons> questionDoublons(const BaseM& base, SaisieFeuilleM& saisie);

} // namespace zolta
