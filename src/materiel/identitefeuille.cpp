#include "materiel/identitefeuille.h"

#include "core/collation.h"
#include "core/strings.h"
#include "materiel/basem.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"

#include <QHash>

#include <algorithm>

namespace zolta {

namespace {

constexpr std::array kChamps = {ChampIdentite::Nom, ChampIdentite::NumeroSerie,
                                ChampIdentite::CodeEntreprise, ChampIdentite::Adresse,
                                ChampIdentite::AutreAdresse};

bool estHexadecimal(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The twelve digits of a MAC address, in lower case; empty when the text is not one.
QString chiffresMac(QStringView texte) {
    QString chiffres;
    for (const QChar c : texte) {
        if (c == u':' || c == u'-' || c == u'.')
            continue;
        if (!estHexadecimal(c) || chiffres.size() == 12)
            return {};
        chiffres += c.toLower();
    }
    return chiffres.size() == 12 ? chiffres : QString();
}

// The first row of each sheet number in a table.
QHash<int, int> lignesParNumero(const GridTable& table) {
    QHash<int, int> lignes;
    lignes.reserve(table.rows());
    for (int row = 0; row < table.rows(); ++row)
        if (bCellulePresente(table, row, kColonneNumero))
            lignes.insert(iArrondi(table.cellNumber(row, kColonneNumero)), row);
    return lignes;
}

QString valeur(const GridTable& table, int row, int colonne) {
    return row < 0 ? QString() : sTrim(sValeurCellule(table.cell(row, colonne)));
}

} // namespace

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

QString sCleIdentite(ChampIdentite champ, QStringView valeur) {
    const QString texte = sTrim(valeur.toString());
    if (identifiantDe(champ) == Identifiant::AdresseReseau)
        if (QString mac = chiffresMac(texte); !mac.isEmpty())
            return mac;
    return sTextePlie(texte);
}

std::vector<IdentiteFeuille> identitesFeuilles(const BaseM& base,
                                               const std::function<void()>& ligneLue) {
    const GrilleForm& g = base.grilles;
    const QHash<int, int> systeme = lignesParNumero(g.SYSTEME_Grille);
    const QHash<int, int> reseau = lignesParNumero(g.RESEAU_Grille);
    const GridTable& m = g.Grille_M;
    std::vector<IdentiteFeuille> feuilles;
    feuilles.reserve(static_cast<size_t>(m.rows()));
    for (int row = 0; row < m.rows(); ++row) {
        if (ligneLue)
            ligneLue();
        if (!bCellulePresente(m, row, ColM::Numero))
            continue;
        IdentiteFeuille f;
        f.numero = iArrondi(m.cellNumber(row, ColM::Numero));
        f.valeur(ChampIdentite::Nom) = valeur(m, row, ColM::Nom);
        f.valeur(ChampIdentite::NumeroSerie) = valeur(m, row, ColM::NumSerie);
        f.valeur(ChampIdentite::Adresse) = valeur(m, row, ColM::Adresse);
        f.valeur(ChampIdentite::CodeEntreprise) =
            valeur(g.SYSTEME_Grille, systeme.value(f.numero, -1), ColSysteme::NumEntreprise);
        f.valeur(ChampIdentite::AutreAdresse) =
            valeur(g.RESEAU_Grille, reseau.value(f.numero, -1), ColReseau::AutreAdresse);
        feuilles.push_back(std::move(f));
    }
    std::stable_sort(feuilles.begin(), feuilles.end(),
                     [](const auto& a, const auto& b) { return a.numero < b.numero; });
    return feuilles;
}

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
    std::vector<Doublon> groupes;
    QHash<QString, size_t> index;
    for (const IdentiteFeuille& f : feuilles) {
        if (feuilleVue)
            feuilleVue();
        for (const ChampIdentite champ : kChamps) {
            const QString& v = f.valeur(champ);
            if (identifiantDe(champ) != quoi || v.isEmpty())
                continue;
            const QString cle = sCleIdentite(champ, v);
            if (cle.isEmpty())
                continue;
            const Doublon::Occurrence occurrence{f.numero, f.valeur(ChampIdentite::Nom), champ};
            if (const auto it = index.constFind(cle); it != index.cend()) {
                groupes[*it].occurrences.push_back(occurrence);
            } else {
                index.insert(cle, groupes.size());
                groupes.push_back({quoi, v, {occurrence}});
            }
        }
    }
    std::erase_if(groupes, [](const Doublon& d) {
        const int premier = d.occurrences.front().numero;
        return std::all_of(d.occurrences.cbegin(), d.occurrences.cend(),
                           [premier](const auto& o) { return o.numero == premier; });
    });
    return groupes;
}

std::vector<Doublon> doublonsFeuille(const BaseM& base, const IdentiteFeuille& feuille) {
    std::vector<IdentiteFeuille> feuilles = identitesFeuilles(base);
    std::erase_if(feuilles, [&feuille](const auto& f) { return f.numero == feuille.numero; });
    const auto place =
        std::lower_bound(feuilles.begin(), feuilles.end(), feuille.numero,
                         [](const IdentiteFeuille& f, int numero) { return f.numero < numero; });
    feuilles.insert(place, feuille);
    std::vector<Doublon> trouves;
    for (const Identifiant quoi : {Identifiant::Nom, Identifiant::NumeroSerie,
                                   Identifiant::CodeEntreprise, Identifiant::AdresseReseau})
        for (Doublon& d : doublons(feuilles, quoi))
            if (std::any_of(d.occurrences.cbegin(), d.occurrences.cend(),
                            [&feuille](const auto& o) { return o.numero == feuille.numero; }))
                trouves.push_back(std::move(d));
    return trouves;
}

} // namespace zolta
