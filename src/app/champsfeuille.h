#pragma once

#include "materiel/grilleform.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zolta {

class BaseM;

// Every field of a hardware sheet as the user knows it: its French title, the part of the
// sheet it belongs to, how its cell reads, and where the tables keep it (through the
// column maps of colonnes.h). The search, the spreadsheet export and import and the
// inventory server export all walk this one list, so that a field is named once.

enum class SectionFeuille {
    EnTete,
    Systeme,
    Ecran,
    Reseau,
    Interne,
    Supports,
    Imprimantes,
    Emplacement,
    Peripheriques,
    Logiciels,
    Notes,
};
QString sNomSection(SectionFeuille section);

enum class GenreChamp {
    Numero,    // the sheet number
    Texte,     // free text, "-1" being no value
    Date,      // "dd/mm/yyyy"
    OuiNon,    // "-1" yes, "0" no
    Code,      // a small whole number with a French name per value
    Bus,       // nine "0" or "1", one per bus
    TypeIcone, // the kind of icon, 0 to 9
    Liste,     // the rows of a list table, in order
    Note,      // the note's text in the text store
};

struct CodeChamp {
    int code;
    const char* libelle;
};

struct ChampFeuille {
    const char* titre; // French, unique: the export's column header
    const char* cle;   // the keyword of the base file
    SectionFeuille section;
    GenreChamp genre;
    GridTable GrilleForm::*table;
    int colonne;    // ColListe::Entree for a list, ColNote::Bloc for the note
    int copie = -1; // the column of Grille_M that holds a copy, or -1
    std::span<const CodeChamp> codes = {};
};

// Every field, in the order of the export's columns: the header of the sheet, then its
// sections in the order of the editor's buttons.
std::span<const ChampFeuille> champsFeuille();
// The field of that title or base-file keyword (compared without case or accents), or
// nullptr.
const ChampFeuille* champParTitre(QStringView titre);
int indexChamp(const ChampFeuille& champ);

// The text of a one-cell field as the user reads it: empty for no value, the French name
// of a code ("Hors service", "Oui", "PCI, USB", "Serveur"), the cell itself otherwise
// (a value the field does not know is shown as it is, so that nothing is lost).
QString sTexteChamp(const ChampFeuille& champ, QStringView cellule);
// The cell a text read back stands for: the reverse of sTexteChamp. Empty `erreur` when it
// is a value of the field; otherwise why not (French), and the cell is empty.
QString sCelluleChamp(const ChampFeuille& champ, const QString& texte, QString& erreur);

// The sheets of a base read field by field: the rows of each sheet found once for all, so
// that walking every sheet stays linear in the size of the base.
class LecteurFeuilles {
public:
    explicit LecteurFeuilles(const BaseM& base);

    // Every sheet number, ascending.
    const std::vector<int>& numeros() const { return numeros_; }
    bool existe(int numero) const;
    // A one-cell field as sTexteChamp reads it; "" when the sheet has no row there.
    QString texte(int numero, const ChampFeuille& champ) const;
    // The cell of a one-cell field as its table keeps it, before sTexteChamp; none when the
    // sheet has no row there. A view, valid until the table changes.
    std::optional<CellText> cellule(int numero, const ChampFeuille& champ) const;
    // The entries of a list field, in order (cells holding no value left out).
    QStringList entrees(int numero, const ChampFeuille& champ) const;
    // The same entries as their table keeps them (views, valid until the table changes).
    void cellulesEntrees(int numero, const ChampFeuille& champ,
                         std::vector<CellText>& cellules) const;
    // The note, with the line ends of the store (CR LF).
    QString note(int numero) const;
    // Every field as text: a one-cell field as texte(), a list as its entries one per
    // line, the note with LF line ends.
    QString valeur(int numero, const ChampFeuille& champ) const;

private:
    using Lignes = std::vector<std::pair<int, int>>; // (number, row), sorted
    const Lignes& lignes(GridTable GrilleForm::*table) const;
    int ligne(GridTable GrilleForm::*table, int numero) const;

    const BaseM& base_;
    std::vector<int> numeros_;
    std::vector<std::pair<GridTable GrilleForm::*, Lignes>> tables_;
};

} // namespace zolta
