#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

namespace zolta {

class BaseM;

// What tells one machine from another on its sheet. Two sheets that share one of these
// values are most likely one machine described twice (a sheet copied from the last one
// and saved unchanged, an import run twice), which the sheet editor and the inventory
// check both point out.
//
// Values are compared trimmed, without case or accents (the folding of the search);
// a network address that is a MAC address (twelve hexadecimal digits, written with ":",
// "-" or "." or without separators) is compared by its digits alone. An empty value never
// matches. A sheet's two network addresses are one identifier: the header's address of
// one sheet matches the other address of another.

enum class ChampIdentite { Nom, NumeroSerie, CodeEntreprise, Adresse, AutreAdresse };
constexpr int NbChampsIdentite = 5;

enum class Identifiant { Nom, NumeroSerie, CodeEntreprise, AdresseReseau };

Identifiant identifiantDe(ChampIdentite champ);
// The field as a sentence names it: "le nom", "le numéro de série", "le code entreprise",
// "l'adresse réseau", "l'autre adresse réseau".
QString sNomChampIdentite(ChampIdentite champ);

// The value two fields are compared by; empty for no value.
QString sCleIdentite(ChampIdentite champ, QStringView valeur);

struct IdentiteFeuille {
    int numero = 0;
    std::array<QString, NbChampsIdentite> valeurs; // by ChampIdentite, trimmed

    const QString& valeur(ChampIdentite champ) const { return valeurs[static_cast<size_t>(champ)]; }
    QString& valeur(ChampIdentite champ) { return valeurs[static_cast<size_t>(champ)]; }
};

// The identifiers of every sheet of the base, by ascending number. `ligneLue` runs once per
// row of the sheet table (the inventory check's progress).
std::vector<IdentiteFeuille> identitesFeuilles(const BaseM& base,
                                               const std::function<void()>& ligneLue = {});

// One value held by several sheets.
struct Doublon {
    Identifiant identifiant;
    QString valeur; // as the first of its sheets writes it
    struct Occurrence {
        int numero;
        QString nom; // the sheet's name, to tell it to the user
        ChampIdentite champ;
    };
    std::vector<Occurrence> occurrences; // in the order of the sheets
    // The sheets that hold it, ascending, each once.
    std::vector<int> numeros() const;
};

// Every value of that identifier that two sheets or more hold, in the order of the sheets
// (a sheet whose two addresses are the same is not a duplicate on its own). `feuilleVue`
// runs once per sheet.
std::vector<Doublon> doublons(const std::vector<IdentiteFeuille>& feuilles, Identifiant quoi,
                              const std::function<void()>& feuilleVue = {});

// What a sheet about to be saved (new, or the modified sheet of that number) shares with the
// other sheets of the base: one Doublon per value of the sheet that another sheet holds, in
// the order of its fields, its valeur being the sheet's own. The same comparison as
// doublons(), read straight from the tables: it runs at each save of the sheet editor.
std::vector<Doublon> doublonsFeuille(const BaseM& base, const IdentiteFeuille& feuille);

} // namespace zolta
