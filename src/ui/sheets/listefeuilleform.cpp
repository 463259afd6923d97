#include "ui/sheets/listefeuilleform.h"

#include "core/gridtable.h"
#include "core/messages.h"
#include "core/strings.h"
#include "ui/sheets/sectiondialog.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>

namespace zolta {

GrilleFeuillesModel::GrilleFeuillesModel(const GridTable& grilleM, QObject* parent)
    : QAbstractTableModel(parent), grilleM_(grilleM) {}

void GrilleFeuillesModel::remplit() {
    beginResetModel();
    lignesTable_ = lignesListeFeuilles(grilleM_);
    rangs_.assign(colonnesListeFeuilles().size(), {});
    lignes_ = lignesTriees();
    endResetModel();
}

std::vector<int> GrilleFeuillesModel::lignesTriees() const {
    if (colonneTri_ < 0 || colonneTri_ >= columnCount())
        return lignesTable_;
    std::vector<int>& rangs = rangs_[static_cast<size_t>(colonneTri_)];
    if (rangs.size() != lignesTable_.size())
        rangs = rangsColonneListe(grilleM_, lignesTable_, colonneTri_);
    std::vector<int> lignes = ordreSelonRangs(rangs, ordreTri_ == Qt::DescendingOrder);
    for (int& ligne : lignes)
        ligne = lignesTable_[static_cast<size_t>(ligne)];
    return lignes;
}

void GrilleFeuillesModel::sort(int column, Qt::SortOrder order) {
    if (column == colonneTri_ && order == ordreTri_)
        return;
    colonneTri_ = column;
    ordreTri_ = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selected sheet stays selected wherever it goes.
    const QModelIndexList avant = persistentIndexList();
    std::vector<int> lignesAvant;
    lignesAvant.reserve(static_cast<size_t>(avant.size()));
    for (const QModelIndex& index : avant)
        lignesAvant.push_back(index.row() < nbFeuilles() ? lignes_[static_cast<size_t>(index.row())]
                                                         : -1);
    lignes_ = lignesTriees();
    if (!avant.isEmpty()) {
        std::vector<int> place(static_cast<size_t>(grilleM_.rows()), -1);
        for (size_t k = 0; k < lignes_.size(); ++k)
            place[static_cast<size_t>(lignes_[k])] = static_cast<int>(k);
        QModelIndexList apres;
        for (qsizetype i = 0; i < avant.size(); ++i) {
            const int ligne = lignesAvant[static_cast<size_t>(i)];
            apres << (ligne < 0 ? avant[i]
                                : index(place[static_cast<size_t>(ligne)], avant[i].column()));
        }
        changePersistentIndexList(avant, apres);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QStringList GrilleFeuillesModel::ligne(int row) const {
    QStringList cells;
    for (int col = 0; col < columnCount(); ++col)
        cells << data(index(row, col)).toString();
    return cells;
}

int GrilleFeuillesModel::numero(int row) const {
    return iValeur(data(index(row, 0)).toString());
}

int GrilleFeuillesModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return std::max(1, nbFeuilles());
}

int GrilleFeuillesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colonnesListeFeuilles().size());
}

QVariant GrilleFeuillesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= nbFeuilles())
        return {};
    return sCelluleListe(grilleM_, lignes_[static_cast<size_t>(index.row())], index.column());
}

QVariant GrilleFeuillesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // A first click on a heading sorts upwards, whatever the previous column's order.
    if (role == Qt::InitialSortOrderRole)
        return Qt::AscendingOrder;
    if (role != Qt::DisplayRole)
        return {};
    return colonnesListeFeuilles().at(static_cast<size_t>(section)).titre;
}

GrilleFeuillesModel* RemplitListeFeuilles(QTableView* grille, const GridTable& grilleM) {
    auto* model = qobject_cast<GrilleFeuillesModel*>(grille->model());
    QHeaderView* titres = grille->horizontalHeader();
    if (!model) {
        model = new GrilleFeuillesModel(grilleM, grille);
        grille->setModel(model);
        // The table order until the user clicks a heading.
        titres->setSortIndicator(-1, Qt::AscendingOrder);
        titres->setSortIndicatorShown(true);
        grille->setSortingEnabled(true);
        // The chosen sheet stays in sight wherever the sort takes it.
        QObject::connect(titres, &QHeaderView::sortIndicatorChanged, grille,
                         [grille] { grille->scrollTo(grille->currentIndex()); });
    }
    model->remplit();
    titres->setFixedHeight(twipsToPixels(kHauteurTitreGrille));
    titres->setHighlightSections(false);
    titres->setSectionsClickable(true);
    ajusteColonnes(grille, *model);
    // One height for every row: the view never measures them one by one.
    QHeaderView* lignes = grille->verticalHeader();
    lignes->setSectionResizeMode(QHeaderView::Fixed);
    lignes->setMinimumSectionSize(1);
    lignes->setDefaultSectionSize(twipsToPixels(kHauteurLigneGrille));
    lignes->hide();
    grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille->setSelectionMode(QAbstractItemView::SingleSelection);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille->setWordWrap(false);
    // Tab goes on to the buttons; the arrows move within the grid.
    grille->setTabKeyNavigation(false);
    return model;
}

void ajusteColonnes(QTableView* grille, const GrilleFeuillesModel& model) {
    constexpr int kLignesMesurees = 32;
    const auto& colonnes = colonnesListeFeuilles();
    const std::vector<std::vector<int>> longues =
        lignesLesPlusLongues(model.grilleM(), model.lignes(), kLignesMesurees);
    QStyleOptionViewItem option;
    option.initFrom(grille);
    option.font = grille->font();
    QAbstractItemDelegate* delegue = grille->itemDelegate();
    // The grid's line is drawn inside the column.
    const int grilleLigne = grille->showGrid() ? 1 : 0;
    for (int col = 0; col < static_cast<int>(colonnes.size()); ++col) {
        // The widths of the design are the least; a column grows to show its cells whole.
        int largeur = std::max(twipsToPixels(colonnes[static_cast<size_t>(col)].largeur),
                               grille->horizontalHeader()->sectionSizeHint(col));
        for (const int row : longues[static_cast<size_t>(col)])
            largeur = std::max(largeur, delegue->sizeHint(option, model.index(row, col)).width() +
                                            grilleLigne);
        grille->setColumnWidth(col, largeur);
    }
}

ListeFeuilleForm::ListeFeuilleForm(const GridTable& grilleM, QWidget* parent)
    : QDialog(parent), grilleM_(grilleM) {
    setObjectName(QStringLiteral("ListeFeuilleForm"));
    setWindowTitle(QStringLiteral("Liste des feuilles"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    titre_ = panneauTitre(this, "ZoneTitre", QString());
    layout->addWidget(titre_);
    auto* zone = new QFrame(this);
    zone->setObjectName(QStringLiteral("ZoneGrille"));
    zone->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* zoneLayout = new QVBoxLayout(zone);
    zoneLayout->setContentsMargins(2, 2, 2, 2);
    grille_ = new QTableView(zone);
    grille_->setObjectName(QStringLiteral("GrilleListeFeuille"));
    zoneLayout->addWidget(grille_);
    layout->addWidget(zone, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    valider_ = bouton(this, "ValiderComm", QStringLiteral("Valider"));
    annuler_ = bouton(this, "AnnulerComm", QStringLiteral("Fermer"));
    for (QPushButton* b : {valider_, annuler_}) {
        b->setMinimumWidth(twipsToPixels(1455));
        boutons->addWidget(b);
    }
    layout->addLayout(boutons);
    connect(valider_, &QPushButton::clicked, this, &ListeFeuilleForm::valide);
    connect(annuler_, &QPushButton::clicked, this, &ListeFeuilleForm::annule);
    connect(grille_, &QTableView::doubleClicked, this, &ListeFeuilleForm::valide);
    connect(grille_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        grille_->selectRow(index.row());
        valider_->setEnabled(true);
    });
    grille_->installEventFilter(this);
    valider_->installEventFilter(this);
    annuler_->installEventFilter(this);
    modele_ = zolta::RemplitListeFeuilles(grille_, grilleM_);
    connect(grille_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { valider_->setEnabled(true); });
    // The six columns, the scroll bar and the frames: the grid shows every column whole,
    // as far as the screen allows (a horizontal scroll bar then shows the rest).
    int largeur = 0;
    for (int col = 0; col < grille_->model()->columnCount(); ++col)
        largeur += grille_->columnWidth(col);
    const QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (ecran)
        largeur =
            std::min(largeur, ecran->availableGeometry().width() * 9 / 10 - twipsToPixels(1200));
    fixeTailleDialogue(this, pixelsToTwips(largeur) + 1200, 6000);
    new WindowConventions(this, nullptr);
}

void ListeFeuilleForm::setMode(ModeListe mode) {
    const TextesModeListe& textes = textesModeListe(mode);
    valider_->setText(textes.valider);
    titre_->setText(textes.titre);
}

GrilleFeuillesModel* ListeFeuilleForm::RemplitListeFeuilles() {
    return zolta::RemplitListeFeuilles(grille_, grilleM_);
}

int ListeFeuilleForm::numeroChoisi() const {
    const QModelIndex courant = grille_->currentIndex();
    return modele_->numero(courant.isValid() ? courant.row() : 0);
}

void ListeFeuilleForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    grille_->setCurrentIndex(grille_->model()->index(0, 0));
    grille_->selectRow(0);
    grille_->setFocus();
    valider_->setEnabled(true);
    FinAttente();
}

// Escape closes as Fermer does.
void ListeFeuilleForm::reject() {
    emit annule();
}

bool ListeFeuilleForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        emit annule();
        return true;
    }
    if (watched != grille_ || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    // Enter chooses the row, as a double click does.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        emit valide();
        return true;
    }
    // Typed characters never move the selection; the arrows do, a whole row at a time.
    return !key->text().isEmpty();
}

} // namespace zolta
