/*
 * Records a plan edit as before and after states so either side can be put back. A JournalPlan
 * registers itself on the plan, stores the general state, and takes each piece's state when it is
 * first noted, so pieces must be noted before they change. termine reads the after states,
 * detaches the journal and drops pieces left unchanged. Plan::restaure applies one side of the
 * result, and prolonge merges a following edit into one.
 */
#include "plans/editionplan.h"

#include "core/strings.h"

#include <algorithm>

namespace zolta {

namespace {

constexpr int kColonneFeuille = Plan::ColonneFeuille;

// A sheet number as a row of GrilleMateriel or an icon state holds it.
bool lieA(const QStringList& ligne, int numero) {
    // A row too short to reach the sheet column is never counted as linked.
    return ligne.size() > kColonneFeuille && iValeur(ligne[kColonneFeuille]) == numero;
}

} // namespace

bool EditionPlan::vide() const {
    return general.first == general.second && icones.empty() && labels.empty() && feuilles.empty();
}

int EditionPlan::ecartIcones(bool avant) const {
    // An icon exists on a side only with a non-negative number and existe set. An edit that
    // created two icons and deleted one gives 1 with avant false and −1 with avant true.
    int ecart = 0;
    for (const auto& [numero, etats] : icones) {
        const bool avantExiste = etats.first.objet.numero >= 0 && etats.first.objet.existe;
        const bool apresExiste = etats.second.objet.numero >= 0 && etats.second.objet.existe;
        ecart += avant ? int(avantExiste) - int(apresExiste) : int(apresExiste) - int(avantExiste);
    }
    return ecart;
}

void EditionPlan::oublieFeuille(int numero) {
    // "0" is what an unlinked row holds, so 0 and negative numbers have no link to forget.
    if (numero <= 0)
        return;
    // Both sides are unlinked, so restoring either one no longer writes the forgotten number back.
    for (auto& [n, etats] : icones)
        for (EtatIcone* etat : {&etats.first, &etats.second})
            if (lieA(etat->ligne, numero))
                etat->ligne[kColonneFeuille] = QStringLiteral("0");
    std::erase_if(feuilles, [numero](const TypeFeuille& f) { return f.numero == numero; });
}

void EditionPlan::prolonge(const EditionPlan& suite) {
    general.second = suite.general.second;
    const auto joint = [](auto& pieces, const auto& suivantes) {
        // A piece first touched by the suite keeps both of the suite's states; one already here
        // keeps its own before state and takes the suite's after state.
        for (const auto& [numero, etats] : suivantes) {
            const auto it = pieces.find(numero);
            if (it == pieces.end())
                pieces.emplace(numero, etats);
            else
                it->second.second = etats.second;
        }
        // A piece that the merged edit leaves as it found it, such as one moved and then moved
        // back, carries no change and is dropped.
        std::erase_if(pieces,
                      [](const auto& piece) { return piece.second.first == piece.second.second; });
    };
    joint(icones, suite.icones);
    joint(labels, suite.labels);
    for (const TypeFeuille& f : suite.feuilles) {
        const auto it = std::find_if(feuilles.begin(), feuilles.end(),
                                     [&f](const TypeFeuille& t) { return t.numero == f.numero; });
        if (it == feuilles.end())
            feuilles.push_back(f);
        else
            it->apres = f.apres;
    }
    // Sheets get the same merge and the same pruning as the pieces above.
    std::erase_if(feuilles, [](const TypeFeuille& f) { return f.apres == f.avant; });
    etatApres = suite.etatApres;
}

// ---- The journal -----------------------------------------------------------------------

JournalPlan::JournalPlan(Plan& plan, const QString& libelle) : plan_(plan) {
    edition_.libelle = libelle;
    edition_.general.first = plan.etatGeneral();
    // A newer journal takes this plan's slot; the destructor below then clears the slot only when
    // it still belongs to this journal.
    plan_.journal_ = this;
}

JournalPlan::~JournalPlan() {
    if (plan_.journal_ == this)
        plan_.journal_ = nullptr;
}

void JournalPlan::noteIcone(int numero) {
    // Only the first note of a number is kept, so its before state predates every change made
    // during the edit; termine fills in the after state.
    if (numero < 0 || edition_.icones.contains(numero))
        return;
    edition_.icones.emplace(numero, std::pair{plan_.etatIcone(numero), EtatIcone{}});
}

void JournalPlan::noteLabel(int numero) {
    if (numero < 0 || edition_.labels.contains(numero))
        return;
    edition_.labels.emplace(numero, std::pair{plan_.etatLabel(numero), EtatLabel{}});
}

void JournalPlan::noteTypeFeuille(int numero, const QString& avant) {
    for (const TypeFeuille& f : edition_.feuilles)
        if (f.numero == numero)
            return;
    // The caller supplies the sheet's before text; the after text stays empty until termine asks
    // typeFeuille for it.
    edition_.feuilles.push_back(TypeFeuille{numero, avant, QString()});
}

EditionPlan JournalPlan::termine(const std::function<QString(int numero)>& typeFeuille) {
    // Detaching first stops later plan changes from being noted into an edit that is already
    // closed.
    plan_.journal_ = nullptr;
    edition_.general.second = plan_.etatGeneral();
    for (auto it = edition_.icones.begin(); it != edition_.icones.end();) {
        it->second.second = plan_.etatIcone(it->first);
        // erase returns the following element, so the loop moves on in either case.
        it = it->second.first == it->second.second ? edition_.icones.erase(it) : std::next(it);
    }
    for (auto it = edition_.labels.begin(); it != edition_.labels.end();) {
        it->second.second = plan_.etatLabel(it->first);
        it = it->second.first == it->second.second ? edition_.labels.erase(it) : std::next(it);
    }
    std::erase_if(edition_.feuilles, [&typeFeuille](TypeFeuille& f) {
        // Without a typeFeuille callback the after text equals the before text, so every sheet
        // entry is dropped.
        f.apres = typeFeuille ? typeFeuille(f.numero) : f.avant;
        return f.apres == f.avant;
    });
    return std::move(edition_);
}

// ---- The plan's side -------------------------------------------------------------------

EtatGeneral Plan::etatGeneral() const {
    // The general state holds the title, background, image size and both grids' row counts.
    return EtatGeneral{titre_, sFondPlan_, tailleImage_, grilleMateriel_.rows(),
                       grilleLabel_.rows()};
}

namespace {

QStringList ligneTable(const GridTable& table, int row) {
    QStringList cellules;
    // A row that is out of range gives an empty list, which restaure treats as no row to write
    // back.
    if (row < 0 || row >= table.rows())
        return cellules;
    cellules.reserve(table.cols());
    for (int col = 0; col < table.cols(); ++col)
        cellules << table.cell(row, col);
    return cellules;
}

} // namespace

EtatIcone Plan::etatIcone(int numero) const {
    EtatIcone etat;
    // A number past the object list leaves the object default-constructed.
    if (numero < nbObjetsIcone())
        etat.objet = icones_[static_cast<std::size_t>(numero)];
    // What is selected is no part of the plan's content.
    etat.objet.selectionne = false;
    etat.ligne = ligneTable(grilleMateriel_, numero);
    // entree is set only when the plan holds an entry for this icon.
    if (const auto texte = entreeIcone_.constFind(numero); texte != entreeIcone_.cend())
        etat.entree = *texte;
    return etat;
}

EtatLabel Plan::etatLabel(int numero) const {
    EtatLabel etat;
    if (numero < nbObjetsLabel())
        etat.objet = labels_[static_cast<std::size_t>(numero)];
    etat.objet.selectionne = false;
    etat.ligne = ligneTable(grilleLabel_, numero);
    return etat;
}

void Plan::restaure(const EditionPlan& edition, bool avant) {
    // avant true puts back the state from before the edit; false puts back the state after it.
    const EtatGeneral& general = avant ? edition.general.first : edition.general.second;
    setTitre(general.titre);
    setFondPlan(general.sFondPlan);
    setTailleImage(general.tailleImage);
    // Rows an edit added go again; the rows it removed come back through their pieces.
    if (grilleMateriel_.rows() != general.lignesMateriel) {
        // Setting the row count first means the rows a restored side needs exist before setRow
        // writes them below.
        grilleMateriel_.setRowCount(general.lignesMateriel);
        // The free-row set is ordered, so lower_bound finds the first number at or past the new
        // count; those numbers go with their rows.
        libresMateriel_.erase(libresMateriel_.lower_bound(general.lignesMateriel),
                              libresMateriel_.end());
    }
    if (grilleLabel_.rows() != general.lignesLabel) {
        grilleLabel_.setRowCount(general.lignesLabel);
        libresLabel_.erase(libresLabel_.lower_bound(general.lignesLabel), libresLabel_.end());
    }
    for (const auto& [numero, etats] : edition.icones) {
        const EtatIcone& etat = avant ? etats.first : etats.second;
        // An empty line means the row did not exist on that side; the object and entry are
        // restored all the same.
        if (!etat.ligne.isEmpty() && numero < grilleMateriel_.rows()) {
            grilleMateriel_.setRow(numero, etat.ligne);
            // The free-row set follows the written row, judged by its sheet column.
            if (bLigneLibre(grilleMateriel_, numero, ColonneFeuille))
                libresMateriel_.insert(numero);
            else
                libresMateriel_.erase(numero);
        }
        objetIcone(numero) = etat.objet;
        // Removing the entry first ensures a side that had no entry leaves none behind.
        retireEntree(numero);
        if (etat.entree)
            ajouteEntree(*etat.entree, numero);
        emit iconeModifiee(numero);
    }
    for (const auto& [numero, etats] : edition.labels) {
        const EtatLabel& etat = avant ? etats.first : etats.second;
        if (!etat.ligne.isEmpty() && numero < grilleLabel_.rows()) {
            grilleLabel_.setRow(numero, etat.ligne);
            // Label rows are judged free by their number column, not by a sheet column.
            if (bLigneLibre(grilleLabel_, numero, ColonneLabelNumero))
                libresLabel_.insert(numero);
            else
                libresLabel_.erase(numero);
        }
        objetLabel(numero) = etat.objet;
        emit labelModifie(numero);
    }
}

} // namespace zolta
