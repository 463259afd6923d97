#include "app/sheetlist.h"

#include "materiel/cellules.h"
#include "materiel/colonnes.h"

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
    for (int row = 0; row < grilleM.rows(); ++row) {
        if (bCellulePresente(grilleM.cellView(row, ColM::Numero)))
            lignes.push_back(row);
    }
    return lignes;
}

QString sCelluleListe(const GridTable& grilleM, int row, int colonne) {
    const int colonneM = colonnesListeFeuilles().at(static_cast<size_t>(colonne)).colonneGrilleM;
    return sValeurCellule(grilleM.cellView(row, colonneM));
}

} // namespace zolta
