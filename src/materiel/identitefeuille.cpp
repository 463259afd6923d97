/*
 * Finds identifying values that several hardware sheets share. identitesFeuilles gathers each
 * sheet's five values from the header table and, joined by sheet number, from the SYSTEME and
 * RESEAU tables; doublons then groups one identifier across that whole list through a hash of
 * comparison keys. doublonsFeuille serves a single sheet: it reads the other sheets' cells
 * straight from the tables and compares them with egaleCle, which avoids building strings for
 * plain ASCII cells. Both paths compare through the keys sCleIdentite builds, so they match the
 * same values.
 */
#include "materiel/identitefeuille.h"

#include "core/collation.h"
#include "core/strings.h"
#include "materiel/basekeys.h"
#include "materiel/basem.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"

#include <QHash>

#include <algorithm>

namespace zolta {

namespace {

// The fields in the order the loops visit them; doublonsFeuille returns its groups in this order,
// and doublons visits each sheet's fields in it.
constexpr std::array kChamps = {ChampIdentite::Nom, ChampIdentite::NumeroSerie,
                                ChampIdentite::CodeEntreprise, ChampIdentite::Adresse,
                                ChampIdentite::AutreAdresse};

// Only ASCII hexadecimal digits count; letters of either case pass here and the callers lower
// them.
bool estHexadecimal(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The twelve digits of a MAC address, in lower case; empty when the text is not one.
QString chiffresMac(QStringView texte) {
    // Separators are skipped wherever they stand, so only the digits are checked:
    // "00-1A-2B-3C-4D-5E" and "001A.2B3C.4D5E" both give "001a2b3c4d5e".
    QString chiffres;
    for (const QChar c : texte) {
        if (c == u':' || c == u'-' || c == u'.')
            continue;
        // A non-hexadecimal character, or a thirteenth digit, rejects the whole text at once; a
        // name such as "poste" fails at its "p".
        if (!estHexadecimal(c) || chiffres.size() == 12)
            return {};
        chiffres += c.toLower();
    }
    // Fewer than twelve digits, as in "cafe", is not an address either.
    return chiffres.size() == 12 ? chiffres : QString();
}

// The digits of a MAC address written in plain ASCII, in lower case, into `chiffres`; false
// when the text is not one. The same rule as chiffresMac, without building a string.
bool chiffresMacAscii(QByteArrayView texte, std::array<char, 12>& chiffres) {
    // Reached only with bytes below 0x80, since egaleCle sends the others down its slow path, so
    // the Latin-1 conversion and the manual lowering below give the digits chiffresMac would.
    size_t n = 0;
    for (const char c : texte) {
        if (c == ':' || c == '-' || c == '.')
            continue;
        if (!estHexadecimal(QChar::fromLatin1(c)) || n == chiffres.size())
            return false;
        chiffres[n++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return n == chiffres.size();
}

// A cell compared with a key (sCleIdentite) without building strings when the cell is plain
// ASCII, as nearly every identifier is: its key is then its trimmed text in lower case.
bool egaleCle(ChampIdentite champ, const CellText& cellule, const QString& cle) {
    // The cell's stored bytes, read without conversion.
    const QByteArrayView octets = cellule.windows1252();
    // A wide cell, or any byte with the high bit set, may hold accents that the folding changes,
    // so that case builds the key exactly as the sheet's own value was built.
    if (cellule.isWide() ||
        std::any_of(octets.cbegin(), octets.cend(), [](char c) { return c & 0x80; }))
        return sCleIdentite(champ, cellule.toString()) == cle;
    const QByteArrayView texte = trimSpaces(octets);
    std::array<char, 12> mac{};
    // For a network address that is a MAC address the key is its twelve digits; an address that is
    // not one falls through to the text comparison below.
    if (identifiantDe(champ) == Identifiant::AdresseReseau && chiffresMacAscii(texte, mac))
        return cle == QLatin1StringView(mac.data(), static_cast<qsizetype>(mac.size()));
    // Lowering ASCII keeps the length, so a length difference is already a mismatch; an empty cell
    // never matches.
    if (texte.isEmpty() || texte.size() != cle.size())
        return false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        // Each byte, lowered, must equal the key's character at the same place.
        if (cle[i] != QLatin1Char(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c))
            return false;
    }
    return true;
}

// The sheet number of a row; none (0) for a free row.
int numeroLigne(const GridTable& table, int row) {
    // A non-negative cellDigits result is taken as the number; otherwise a present cell's number
    // is rounded, and an absent cell gives 0, which doublonsFeuille treats as no sheet.
    if (const int n = table.cellDigits(row, kColonneNumero); n >= 0)
        return n;
    return bCellulePresente(table, row, kColonneNumero)
               ? iArrondi(table.cellNumber(row, kColonneNumero))
               : 0;
}

// The first row of each sheet number in a table.
QHash<int, int> lignesParNumero(const GridTable& table) {
    // Rows without a number are left out; the hash lets identitesFeuilles join a sheet to its
    // SYSTEME and RESEAU rows without scanning those tables once per sheet.
    QHash<int, int> lignes;
    lignes.reserve(table.rows());
    for (int row = 0; row < table.rows(); ++row)
        if (bCellulePresente(table, row, kColonneNumero))
            lignes.insert(iArrondi(table.cellNumber(row, kColonneNumero)), row);
    return lignes;
}

QString valeur(const GridTable& table, int row, int colonne) {
    // A row of -1, which identitesFeuilles passes for a sheet missing from that table, gives an
    // empty value, and an empty value is never compared.
    return row < 0 ? QString() : sTrim(sValeurCellule(table.cell(row, colonne)));
}

} // namespace

// Both network address fields map to one identifier, which is how the header's address of one
// sheet can match the other address of another.
Identifiant identifiantDe(ChampIdentite champ) {
    switch (champ) {
    case ChampIdentite::Nom:
        return Identifiant::Nom;
    case ChampIdentite::NumeroSerie:
        return Identifiant::NumeroSerie;
    case ChampIdentite::CodeEntreprise:
        return Identifiant::CodeEntreprise;
    case ChampIdentite::Adresse:
    case ChampIdentite::AutreAdresse:
        break;
    }
    // Reached for both address fields, and for any value outside the enumeration.
    return Identifiant::AdresseReseau;
}

QString sNomChampIdentite(ChampIdentite champ) {
    switch (champ) {
    case ChampIdentite::Nom:
        return QStringLiteral("le nom");
    case ChampIdentite::NumeroSerie:
        return QStringLiteral("le numéro de série");
    case ChampIdentite::CodeEntreprise:
        return QStringLiteral("le code entreprise");
    case ChampIdentite::Adresse:
        return QStringLiteral("l'adresse réseau");
    case ChampIdentite::AutreAdresse:
        break;
    }
    return QStringLiteral("l'autre adresse réseau");
}

// Example: " 00:1A:2B:3C:4D:5E " in Adresse gives "001a2b3c4d5e"; for Nom, or for an address that
// is not a MAC address, the trimmed text goes through the search's folding.
QString sCleIdentite(ChampIdentite champ, QStringView valeur) {
    const QString texte = sTrim(valeur.toString());
    if (identifiantDe(champ) == Identifiant::AdresseReseau)
        if (QString mac = chiffresMac(texte); !mac.isEmpty())
            return mac;
    return sTextePlie(texte);
}

std::vector<IdentiteFeuille> identitesFeuilles(const BaseM& base,
                                               const std::function<void()>& ligneLue) {
    // Built once, these two hashes turn each sheet's join into one probe per table.
    const GrilleForm& g = base.grilles;
    const QHash<int, int> systeme = lignesParNumero(g.SYSTEME_Grille);
    const QHash<int, int> reseau = lignesParNumero(g.RESEAU_Grille);
    const GridTable& m = g.Grille_M;
    std::vector<IdentiteFeuille> feuilles;
    feuilles.reserve(static_cast<size_t>(m.rows()));
    for (int row = 0; row < m.rows(); ++row) {
        // Runs for every row, numbered or not, so the callback count equals the table's row count.
        if (ligneLue)
            ligneLue();
        if (!bCellulePresente(m, row, ColM::Numero))
            continue;
        IdentiteFeuille f;
        f.numero = iArrondi(m.cellNumber(row, ColM::Numero));
        f.valeur(ChampIdentite::Nom) = valeur(m, row, ColM::Nom);
        f.valeur(ChampIdentite::NumeroSerie) = valeur(m, row, ColM::NumSerie);
        f.valeur(ChampIdentite::Adresse) = valeur(m, row, ColM::Adresse);
        // A sheet without a row in SYSTEME_Grille looks up -1 and gets an empty code.
        f.valeur(ChampIdentite::CodeEntreprise) =
            valeur(g.SYSTEME_Grille, systeme.value(f.numero, -1), ColSysteme::NumEntreprise);
        f.valeur(ChampIdentite::AutreAdresse) =
            valeur(g.RESEAU_Grille, reseau.value(f.numero, -1), ColReseau::AutreAdresse);
        feuilles.push_back(std::move(f));
    }
    // Stable, so rows sharing a number keep their table order.
    std::stable_sort(feuilles.begin(), feuilles.end(),
                     [](const auto& a, const auto& b) { return a.numero < b.numero; });
    return feuilles;
}

// A sheet holding the value in two fields (its two addresses) appears twice among the occurrences;
// sorting then unique leaves it once.
std::vector<int> Doublon::numeros() const {
    std::vector<int> n;
    for (const Occurrence& o : occurrences)
        n.push_back(o.numero);
    std::sort(n.begin(), n.end());
    n.erase(std::unique(n.begin(), n.end()), n.end());
    return n;
}

std::vector<Doublon> doublons(const std::vector<IdentiteFeuille>& feuilles, Identifiant quoi,
                              const std::function<void()>& feuilleVue) {
    // Each value once: its first occurrence, and the group it starts once another sheet
    // holds it too (most values are held by one sheet and make no group).
    struct Premiere {
        Doublon::Occurrence occurrence;
        // Points into feuilles, which lives for the whole call; it gives the group its valeur as
        // the first sheet wrote it.
        const QString* valeur;
        qsizetype groupe = -1;
    };
    // premieres holds one entry per distinct key, in the order keys are first seen; index maps
    // each key to its rank there, and groupes pairs that rank with the group being built.
    std::vector<Premiere> premieres;
    premieres.reserve(feuilles.size());
    QHash<QString, size_t> index;
    index.reserve(static_cast<qsizetype>(feuilles.size()));
    std::vector<std::pair<size_t, Doublon>> groupes;
    for (const IdentiteFeuille& f : feuilles) {
        if (feuilleVue)
            feuilleVue();
        for (const ChampIdentite champ : kChamps) {
            const QString& v = f.valeur(champ);
            // Only the fields of the requested identifier count; for AdresseReseau that is both
            // address fields of every sheet.
            if (identifiantDe(champ) != quoi || v.isEmpty())
                continue;
            QString cle = sCleIdentite(champ, v);
            if (cle.isEmpty())
                continue;
            const Doublon::Occurrence occurrence{f.numero, f.valeur(ChampIdentite::Nom), champ};
            const auto it = index.constFind(cle);
            if (it == index.cend()) {
                index.insert(std::move(cle), premieres.size());
                premieres.push_back({occurrence, &v});
                continue;
            }
            // The rank of the value's first occurrence gives the groups in the order of the
            // sheets.
            const size_t rang = *it;
            Premiere& p = premieres[rang];
            // The group is created at the value's second occurrence and seeded with the first.
            // Example: sheets 3 and 7 both named "PC-COMPTA": sheet 7 finds sheet 3's entry,
            // creates the group holding sheet 3's occurrence, then adds its own.
            if (p.groupe < 0) {
                p.groupe = static_cast<qsizetype>(groupes.size());
                groupes.emplace_back(rang, Doublon{quoi, *p.valeur, {p.occurrence}});
            }
            groupes[static_cast<size_t>(p.groupe)].second.occurrences.push_back(occurrence);
        }
    }
    // Groups were created when their second occurrence appeared; sorting by the rank of the first
    // brings them back to the order in which their values first appear in feuilles.
    std::sort(groupes.begin(), groupes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Doublon> resultat;
    for (auto& [rang, d] : groupes) {
        // A group whose occurrences all belong to one sheet, such as sheet 4 writing the same
        // address in both fields, is not a duplicate and is dropped.
        const int premier = d.occurrences.front().numero;
        if (std::any_of(d.occurrences.cbegin(), d.occurrences.cend(),
                        [premier](const auto& o) { return o.numero != premier; }))
            resultat.push_back(std::move(d));
    }
    return resultat;
}

std::vector<Doublon> doublonsFeuille(const BaseM& base, const IdentiteFeuille& feuille) {
    // One group per value of the sheet (its two addresses are one when they are alike).
    std::vector<std::pair<QString, Doublon>> groupes;
    for (const ChampIdentite champ : kChamps) {
        const QString& v = feuille.valeur(champ);
        const QString cle = v.isEmpty() ? QString() : sCleIdentite(champ, v);
        if (cle.isEmpty())
            continue;
        const Doublon::Occurrence propre{feuille.numero, feuille.valeur(ChampIdentite::Nom), champ};
        // Adresse and AutreAdresse share an identifier, so equal keys there land in one group
        // holding two occurrences of this sheet.
        const auto meme = std::find_if(groupes.begin(), groupes.end(), [&](const auto& g) {
            return g.first == cle && g.second.identifiant == identifiantDe(champ);
        });
        if (meme != groupes.end())
            meme->second.occurrences.push_back(propre);
        else
            groupes.push_back({cle, Doublon{identifiantDe(champ), v, {propre}}});
    }
    // No value to compare: the tables are not read at all.
    if (groupes.empty())
        return {};

    // Every other sheet's cells read where the tables keep them, without a string for each.
    const GrilleForm& g = base.grilles;
    // Where each field lives in the tables, in the order of kChamps.
    const struct {
        const GridTable* table;
        int colonne;
        ChampIdentite champ;
    } cellules[] = {
        {&g.Grille_M, ColM::Nom, ChampIdentite::Nom},
        {&g.Grille_M, ColM::NumSerie, ChampIdentite::NumeroSerie},
        {&g.SYSTEME_Grille, ColSysteme::NumEntreprise, ChampIdentite::CodeEntreprise},
        {&g.Grille_M, ColM::Adresse, ChampIdentite::Adresse},
        {&g.RESEAU_Grille, ColReseau::AutreAdresse, ChampIdentite::AutreAdresse},
    };
    // Every other sheet found gets an empty name first; a single pass over the header table fills
    // them afterward.
    QHash<int, QString> noms; // the sheets found, named below
    for (const auto& c : cellules) {
        const Identifiant quoi = identifiantDe(c.champ);
        // A column is scanned only when the sheet has a value of its identifier; with no serial
        // number, for instance, that column is skipped.
        if (std::none_of(groupes.cbegin(), groupes.cend(),
                         [quoi](const auto& groupe) { return groupe.second.identifiant == quoi; }))
            continue;
        for (int row = 0; row < c.table->rows(); ++row) {
            const CellText cellule = valeurCellule(*c.table, row, c.colonne);
            if (cellule.isEmpty())
                continue;
            const int numero = numeroLigne(*c.table, row);
            // Free rows, and the rows of this very number (the stored version of a sheet being
            // modified), are not compared with it.
            if (numero == 0 || numero == feuille.numero)
                continue;
            for (auto& [cle, d] : groupes)
                if (d.identifiant == quoi && egaleCle(c.champ, cellule, cle)) {
                    // The name stays empty here and is filled from noms further down.
                    d.occurrences.push_back({numero, QString(), c.champ});
                    noms.insert(numero, QString());
                }
        }
    }
    const GridTable& m = g.Grille_M;
    // The pass is skipped only when no other sheet was found; otherwise each header row whose
    // number is in noms writes its name.
    for (int row = 0; row < m.rows() && !noms.isEmpty(); ++row)
        if (const auto it = noms.find(numeroLigne(m, row)); it != noms.end())
            *it = valeur(m, row, ColM::Nom);

    std::vector<Doublon> trouves;
    for (auto& [cle, d] : groupes) {
        // Groups matched by no other sheet are left out.
        if (std::all_of(d.occurrences.cbegin(), d.occurrences.cend(),
                        [&feuille](const auto& o) { return o.numero == feuille.numero; }))
            continue;
        for (Doublon::Occurrence& o : d.occurrences)
            if (o.numero != feuille.numero)
                o.nom = noms.value(o.numero);
        // Stable, so within one number occurrences keep the order they were added: field order for
        // this sheet, table scan order for the others.
        std::stable_sort(d.occurrences.begin(), d.occurrences.end(),
                         [](const auto& a, const auto& b) { return a.numero < b.numero; });
        trouves.push_back(std::move(d));
    }
    return trouves;
}

} // namespace zolta
