#include "ui/plans/ajoutericoneform.h"

#include "app/planservice.h"
#include "core/messages.h"
#include "ui/sheets/listefeuilleform.h"
#include "ui/widgets/bandeiconeswidget.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zolta {

AjouterIconeForm::AjouterIconeForm(SaisieLienIcone& saisie, PlanService& service,
                                   const GridTable& grilleM, QWidget* parent)
    : QDialog(parent), saisie_(saisie), service_(service) {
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
    grille_ = new QTableView(zoneGrille);
    grille_->setObjectName(QStringLiteral("GrilleListeFeuille"));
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

    modele_ = RemplitListeFeuilles(grille_, grilleM);
    connect(grille_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) { selectionneLigne(courant.row()); });
    connect(grille_, &QTableView::doubleClicked, this, [this] { valide(); });
    connect(valider_, &QPushButton::clicked, this, &AjouterIconeForm::valide);
    connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);

    // What the first activation shows: the first sheet chosen, and in link mode only the
    // icon's kind in the strip.
    selectionneLigne(0);
    bande_->rafraichit();
    FinAttente();
}

int AjouterIconeForm::ligneCourante() const {
    const QModelIndex courant = grille_->currentIndex();
    return courant.isValid() ? courant.row() : -1;
}

void AjouterIconeForm::selectionneLigne(int row) {
    if (row < 0 || row >= modele_->rowCount())
        return;
    if (ligneCourante() != row)
        grille_->setCurrentIndex(modele_->index(row, 0));
    grille_->selectRow(row);
    valider_->setEnabled(true);
}

bool AjouterIconeForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter takes the row, as a double click does.
    if (watched == grille_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            valide();
            return true;
        }
    }
    if (watched == grille_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key >= Qt::Key_Left && key <= Qt::Key_Down)
            selectionneLigne(ligneCourante());
    }
    return QDialog::eventFilter(watched, event);
}

void AjouterIconeForm::valide() {
    const int row = ligneCourante();
    if (row >= 0 && service_.ValideLienIcone(saisie_, modele_->numero(row)))
        accept();
}

} // namespace zolta
