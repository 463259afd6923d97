#include "ui/sheetrules.h"

#include "core/strings.h"
#include "materiel/listesvaleurs.h"
#include "plans/saisiemateriel.h"

#include <algorithm>

namespace zolta {

void FermeListesInternes(InterneForm& form, const QString& fichierIni) {
    for (ListeDeroulante* liste : {&form.ListeCpu, &form.ListeFrequence, &form.ListeBios}) {
        const QString text = liste->text;
        if (sTrim(text).isEmpty())
            continue;
        if (iCherchePosListe(*liste, sTrim(text), false) < 0)
            liste->addItem(text);
    }
    if (!form.listesModifiees)
        return;
    SauveListesInternes(form, fichierIni);
    form.listesModifiees = false;
}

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
        {QStringLiteral("n°"), 400, 0},
        {QStringLiteral("Nom"), 2000, 3},
        {QStringLiteral("Numéro de série"), 2400, 4},
        {QStringLiteral("Unité Centrale"), 2000, 5},
        {QStringLiteral("Emplacement"), 2500, 6},
        {QStringLiteral("Réseau"), 2000, 8},
    };
    return colonnes;
}

std::vector<int> lignesListeFeuilles(const GridTable& grilleM) {
    std::vector<int> lignes;
    lignes.reserve(static_cast<size_t>(grilleM.rows()));
    for (int row = 0; row < grilleM.rows(); ++row) {
        const QStringView numero = grilleM.cellView(row, 0);
        if (numero.isEmpty() || dValeur(numero) == -1)
            continue;
        lignes.push_back(row);
    }
    return lignes;
}

QString sCelluleListe(QStringView cell) {
    if (dValeur(cell) == -1)
        return {};
    return cell.toString();
}

namespace {

// dValeur(cell) == -1, without reading a number out of every cell: only a text whose first
// sign is a minus may read as -1.
bool bLuCommeMoinsUn(QStringView cell) {
    qsizetype i = 0;
    while (i < cell.size() && (cell[i] == u' ' || cell[i] == u'\t' || cell[i] == u'\n'))
        ++i;
    return i < cell.size() && cell[i] == u'-' && dValeur(cell) == -1;
}

} // namespace

std::vector<std::vector<int>> lignesLesPlusLongues(const GridTable& grilleM,
                                                   const std::vector<int>& lignes, int parColonne) {
    const auto& colonnes = colonnesListeFeuilles();
    // For each column, the parColonne longest cells so far, the shortest on top; one pass
    // over the rows, each row's text read once for its six cells.
    using Cellule = std::pair<qsizetype, int>; // length, grid row
    const auto plusLongue = [](const Cellule& a, const Cellule& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    std::vector<std::vector<Cellule>> tas(colonnes.size());
    const auto limite = static_cast<std::size_t>(std::max(0, parColonne));
    for (std::size_t i = 0; limite > 0 && i < lignes.size(); ++i) {
        for (std::size_t col = 0; col < colonnes.size(); ++col) {
            const QStringView cell = grilleM.cellView(lignes[i], colonnes[col].colonneGrilleM);
            const Cellule c{bLuCommeMoinsUn(cell) ? 0 : cell.size(), static_cast<int>(i)};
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

void PrepareDetailsCreation(EnteteFeuille& entete, const SaisieMateriel& materiel) {
    const DescriptionMateriel& d = materiel.description;
    entete.NomText = d.sNomMateriel;
    entete.NumSerieText = d.sNumSerie;
    entete.UCText = d.sUC;
    entete.TextReseau = d.sReseau;
    entete.ScrollListe = materiel.bande.tag;
}

bool RetourDetails(SaisieMateriel& materiel, const EnteteFeuille& entete, CodeSortie code,
                   bool creation) {
    DescriptionMateriel& d = materiel.description;
    if (creation)
        d.iNumFeuille = 0;
    else if (entete.ScrollListe != materiel.bande.tag)
        materiel.ChoisitType(entete.ScrollListe);
    if (code == CodeSortie::Annule)
        return false;
    d.sNomMateriel = entete.NomText;
    d.sNumSerie = entete.NumSerieText;
    d.sReseau = entete.TextReseau;
    d.sUC = entete.UCText;
    // Acts only when the dialog already holds a sheet number: after a modification.
    materiel.AfficheFeuilleLiee();
    if (!creation)
        return true;
    const QString label = materiel.LabelNumFeuille;
    const qsizetype degre = label.indexOf(QChar(0x00B0));
    materiel.LabelNumFeuille =
        (degre < 0 ? label : label.left(degre)) + QStringLiteral("° ") + entete.LabelNumero;
    d.iNumFeuille = iValeur(entete.LabelNumero);
    materiel.labelNumFeuilleVisible = true;
    materiel.texteDetails = QStringLiteral(" Modifier les informations de la Feuille Matériel...");
    return true;
}

} // namespace zolta
