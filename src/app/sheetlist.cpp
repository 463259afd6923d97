#include "app/sheetlist.h"

#include "core/progression.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"

#include <algorithm>

namespace zolta {

const TextesModeListe& textesModeListe(ModeListe mode) {
    static const QString baseVide =
        QStringLiteral("Il n'y a aucune Feuille dans la Base Matériel en cours.");
    static const TextesModeListe modifier{QStringLiteral("Modifier"),
                                          QStringLiteral("Modifier une feuille de type M micro"),
                                          baseVide};
    static const TextesModeListe imprimer{QStringLiteral("Imprimer"),
                                          QStringLiteral("Imprimer une Feuille de type M micro"),
                                          baseVide};
    static const TextesModeListe supprimer{QStringLiteral("Supprimer"),
                                           QStringLiteral("Supprimer une Feuille de type M micro"),
                                           baseVide};
    static const TextesModeListe consulter{
        QStringLiteral("Consulter"), QStringLiteral("Consulter une feuille de type M micro"),
        QStringLiteral("Il n'y a aucune Feuille dans la Base Matériel micro en cours.")};
    switch (mode) {
    case ModeListe::Modifier:
        return modifier;
    case ModeListe::Imprimer:
        return imprimer;
    case ModeListe::Supprimer:
        return supprimer;
    case ModeListe::Consulter:
        break;
    }
    return consulter;
}

const std::vector<ColonneGrille>& colonnesListeFeuilles() {
    static const std::vector<ColonneGrille> colonnes{
        {QStringLiteral("n°"), 400, ColM::Numero},
        {QStringLiteral("Nom"), 2000, ColM::Nom},
        {QStringLiteral("Numéro de série"), 2400, ColM::NumSerie},
        {QStringLiteral("Unité Centrale"), 2000, ColM::UniteCentrale},
        {QStringLiteral("Emplacement"), 2500, ColM::Departement},
        {QStringLiteral("Réseau"), 2000, ColM::Adresse},
    };
    return colonnes;
}

std::vector<int> lignesListeFeuilles(const GridTable& grilleM) {
    std::vector<int> lignes;
    lignes.reserve(static_cast<size_t>(grilleM.rows()));
    Progression progression(QStringLiteral("Remplissage de la liste des feuilles..."),
                            grilleM.rows());
    for (int row = 0; row < grilleM.rows(); ++row) {
        progression.avance(row);
        if (bCellulePresente(grilleM.cellView(row, ColM::Numero)))
            lignes.push_back(row);
    }
    return lignes;
}

QString sCelluleListe(const GridTable& grilleM, int row, int colonne) {
    const int colonneM = colonnesListeFeuilles().at(static_cast<size_t>(colonne)).colonneGrilleM;
    return sValeurCellule(grilleM.cellView(row, colonneM));
}

std::vector<std::vector<int>> lignesLesPlusLongues(const GridTable& grilleM,
                                                   const std::vector<int>& lignes, int parColonne) {
    const auto& colonnes = colonnesListeFeuilles();
    // For each column, the parColonne longest cells so far, the shortest on top; each
    // row's text is read once for its six cells.
    using Cellule = std::pair<qsizetype, int>; // length, grid row
    const auto plusLongue = [](const Cellule& a, const Cellule& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    std::vector<std::vector<Cellule>> tas(colonnes.size());
    const auto limite = static_cast<std::size_t>(std::max(0, parColonne));
    for (std::size_t i = 0; limite > 0 && i < lignes.size(); ++i) {
        for (std::size_t col = 0; col < colonnes.size(); ++col) {
            const Cellule c{
                iLongueurValeurCellule(grilleM.cellView(lignes[i], colonnes[col].colonneGrilleM)),
                static_cast<int>(i)};
            std::vector<Cellule>& t = tas[col];
            if (t.size() == limite) {
                if (!plusLongue(c, t.front()))
                    continue;
                std::pop_heap(t.begin(), t.end(), plusLongue);
                t.back() = c;
            } else {
                t.push_back(c);
            }
            std::push_heap(t.begin(), t.end(), plusLongue);
        }
    }
    std::vector<std::vector<int>> resultat(colonnes.size());
    for (std::size_t col = 0; col < colonnes.size(); ++col) {
        std::sort_heap(tas[col].begin(), tas[col].end(), plusLongue);
        for (const Cellule& c : tas[col])
            resultat[col].push_back(c.second);
    }
    return resultat;
}

} // namespace zolta
