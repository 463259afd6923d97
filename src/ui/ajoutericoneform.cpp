#include "ui/ajoutericoneform.h"

#include "core/gridtable.h"
#include "core/messages.h"
#include "core/strings.h"
#include "plans/etatplans.h"
#include "ui/bandeiconeswidget.h"
#include "ui/dialogconventions.h"
#include "ui/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zolta {

namespace {

struct ColonneListe {
    const char* titre;
    int largeur; // twips
    int colonneM;
};

const ColonneListe Colonnes[] = {
    {"n°", 400, 0},
    {"Nom", 2000, 3},
    {"Numéro de série", 2400, 4},
    {"Unité Centrale", 2000, 5},
    {"Emplacement", 2500, 6},
    {"Réseau", 2000, 8},
};

bool celluleVide(QStringView text) {
    const QString t = sTrim(text.toString());
    return t.isEmpty() || t == QStringLiteral("-1");
}

} // namespace

void RemplitListeFeuilles(QTableWidget* grille, const GridTable& grilleM) {
    grille->clear();
    grille->setColumnCount(std::size(Colonnes));
    QStringList titres;
    for (const ColonneListe& c : Colonnes)
        titres << QString::fromUtf8(c.titre);
    grille->setHorizontalHeaderLabels(titres);
    for (int col = 0; col < grille->columnCount(); ++col)
        grille->setColumnWidth(col, twipsToPixels(Colonnes[col].largeur));
    grille->horizontalHeader()->setFixedHeight(twipsToPixels(250));
    int lignes = 0;
    for (int row = 0; row < grilleM.rows(); ++row)
        if (!celluleVide(grilleM.cellView(row, 0)))
            ++lignes;
    grille->setRowCount(lignes);
    int ligne = 0;
    for (int row = 0; row < grilleM.rows(); ++row) {
        if (celluleVide(grilleM.cellView(row, 0)))
            continue;
        for (int col = 0; col < grille->columnCount(); ++col) {
            const QStringView cellule = grilleM.cellView(row, Colonnes[col].colonneM);
            auto* item =
                new QTableWidgetItem(celluleVide(cellule) ? QString() : cellule.toString());
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            grille->setItem(ligne, col, item);
        }
        grille->setRowHeight(ligne, twipsToPixels(300));
        ++ligne;
    }
}

AjouterIconeForm::AjouterIconeForm(SaisieLienIcone& saisie, EtatPlans& etat,
                                   const GridTable& grilleM, QWidget* parent)
    : QDialog(parent), saisie_(saisie), etat_(etat) {
    MsgAttente();
    setObjectName(QStringLiteral("AjouterIconeForm"));
    setWindowTitle(QStringLiteral("Lier/Ajouter une icone correspondant à un Matériel"));
    makeFixedDialog(this, 7260, 5460);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 4, 4, 4);
    colonne->setSpacing(4);
    bande_ = new BandeIconesWidget(saisie_.bande, this);
    bande_->setObjectName(QStringLiteral("ZoneIconeScroll"));
    colonne->addWidget(bande_);

    zoneTitre_ = new QLabel(QStringLiteral("Liste des Matériels micro"), this);
    zoneTitre_->setObjectName(QStringLiteral("ZoneTitre"));
    zoneTitre_->setProperty("tag", QString::number(saisie_.mode));
    zoneTitre_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    zoneTitre_->setAlignment(Qt::AlignCenter);
    QFont police = zoneTitre_->font();
    police.setBold(true);
    zoneTitre_->setFont(police);
    colonne->addWidget(zoneTitre_);

    auto* zoneGrille = new QFrame(this);
    zoneGrille->setObjectName(QStringLiteral("ZoneGrille"));
    auto* dansZone = new QVBoxLayout(zoneGrille);
    dansZone->setContentsMargins(0, 0, 0, 0);
    grille_ = new QTableWidget(zoneGrille);
    grille_->setObjectName(QStringLiteral("GrilleListeFeuille"));
    grille_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->verticalHeader()->hide();
    grille_->installEventFilter(this);
    dansZone->addWidget(grille_);
    colonne->addWidget(zoneGrille, 1);

    auto* ligne = new QHBoxLayout;
    valider_ = new QPushButton(QStringLiteral("Valider"), this);
    valider_->setObjectName(QStringLiteral("ValiderComm"));
    valider_->setAutoDefault(false);
    annuler_ = new QPushButton(QStringLiteral("Annuler"), this);
    annuler_->setObjectName(QStringLiteral("AnnulerComm"));
    annuler_->setAutoDefault(false);
    ligne->addStretch(1);
    ligne->addWidget(valider_);
    ligne->addWidget(annuler_);
    colonne->addLayout(ligne);
    new WindowConventions(this, nullptr);

    RemplitListeFeuilles(grille_, grilleM);
    connect(grille_, &QTableWidget::currentCellChanged, this,
            [this](int row) { selectionneLigne(row); });
    connect(grille_, &QTableWidget::cellDoubleClicked, this, [this] { valide(); });
    connect(valider_, &QPushButton::clicked, this, &AjouterIconeForm::valide);
    connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);

    // What the first activation shows: the first sheet chosen, and in link mode only the
    // icon's kind in the strip.
    selectionneLigne(0);
    bande_->rafraichit();
    FinAttente();
}

void AjouterIconeForm::selectionneLigne(int row) {
    if (row < 0 || row >= grille_->rowCount())
        return;
    if (grille_->currentRow() != row)
        grille_->setCurrentCell(row, 0);
    grille_->selectRow(row);
    valider_->setEnabled(true);
}

bool AjouterIconeForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grille_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key >= Qt::Key_Left && key <= Qt::Key_Down)
            selectionneLigne(grille_->currentRow());
    }
    return QDialog::eventFilter(watched, event);
}

void AjouterIconeForm::valide() {
    const int row = grille_->currentRow();
    if (row < 0)
        return;
    QStringList ligne;
    for (int col = 0; col < grille_->columnCount(); ++col) {
        const QTableWidgetItem* item = grille_->item(row, col);
        ligne << (item ? item->text() : QString());
    }
    if (etat_.ValideLienIcone(saisie_, ligne))
        accept();
}

} // namespace zolta
