/*
 * Builds the inventory check window. It asks the inventory service for a report, then lists the
 * report's inconsistencies grouped by kind, with a child line for each place when an inconsistency
 * has two or more. Each line stores the index of its inconsistency and of its place as item data,
 * and lieu() and anomalie() map the current line back into rapport_. Aller à and activation emit a
 * signal for a sheet or an icon. Label updates, printing and export go through the service, and
 * every label update is followed by a new check.
 */
#include "ui/inventory/verificationform.h"

#include "app/inventaireservice.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zolta {

namespace {

// Where an item of the list points: the inconsistency, and the place (-1: the
// inconsistency's first).
constexpr int RoleAnomalie = Qt::UserRole;
// RoleLieu -1 marks an inconsistency's own line; lieu() then falls back to its first place.
constexpr int RoleLieu = Qt::UserRole + 1;

// Creates a button parented to the window, with the given object name.
QPushButton* bouton(QWidget* parent, const char* nom, const QString& texte) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    return b;
}

} // namespace

VerificationForm::VerificationForm(InventaireService& service, QWidget* parent)
    : QDialog(parent), service_(service) {
    setObjectName(QStringLiteral("VerificationForm"));
    setWindowTitle(QStringLiteral("Vérification de l'inventaire"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);

    resume_ = plainLabel(new QLabel(this));
    resume_->setObjectName(QStringLiteral("ResumeLabel"));
    resume_->setWordWrap(true);
    layout->addWidget(resume_);

    liste_ = new QTreeWidget(this);
    liste_->setObjectName(QStringLiteral("ListeAnomalies"));
    liste_->setHeaderHidden(true);
    liste_->setColumnCount(1);
    liste_->setUniformRowHeights(true);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(liste_, 1);

    auto* actions = new QHBoxLayout;
    aller_ = bouton(this, "AllerComm", QStringLiteral("&Aller à"));
    label_ = bouton(this, "ActualiserLabelComm", QStringLiteral("Mettre à jour l'&étiquette"));
    labels_ = bouton(this, "ActualiserLabelsComm",
                     QStringLiteral("Mettre à jour &toutes les étiquettes"));
    auto* actualiser = bouton(this, "ActualiserComm", QStringLiteral("&Vérifier à nouveau"));
    actions->addWidget(aller_);
    actions->addWidget(label_);
    actions->addWidget(labels_);
    actions->addStretch(1);
    actions->addWidget(actualiser);
    layout->addLayout(actions);

    auto* bas = new QHBoxLayout;
    auto* imprimer = bouton(this, "ImprimerComm", QStringLiteral("&Imprimer..."));
    auto* exporter = bouton(this, "ExporterComm", QStringLiteral("E&xporter (CSV)..."));
    auto* fermer = bouton(this, "FermerComm", QStringLiteral("&Fermer"));
    bas->addWidget(imprimer);
    bas->addWidget(exporter);
    bas->addStretch(1);
    bas->addWidget(fermer);
    layout->addLayout(bas);

    connect(liste_, &QTreeWidget::currentItemChanged, this, &VerificationForm::majBoutons);
    // A group header carries no inconsistency data and does nothing when activated; any other line
    // goes to its place.
    connect(liste_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (lieu(item))
            allerA();
    });
    connect(aller_, &QPushButton::clicked, this, &VerificationForm::allerA);
    connect(label_, &QPushButton::clicked, this, &VerificationForm::rafraichitLabel);
    connect(labels_, &QPushButton::clicked, this, &VerificationForm::rafraichitLabels);
    connect(actualiser, &QPushButton::clicked, this, &VerificationForm::actualise);
    // Printing and export use the report currently shown, including one kept after a stopped
    // check.
    connect(imprimer, &QPushButton::clicked, this, [this] { service_.ImprimeRapport(rapport_); });
    connect(exporter, &QPushButton::clicked, this, [this] { service_.ExporteRapport(rapport_); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);

    new WindowConventions(this, nullptr);
    resize(twipsToPixels(11500, 7500));
}

// When the service returns no report, the previous report and the list stay untouched.
bool VerificationForm::actualise() {
    std::optional<RapportVerification> rapport = service_.CommandeVerifier();
    if (!rapport)
        return false;
    rapport_ = std::move(*rapport);
    affiche();
    return true;
}

void VerificationForm::affiche() {
    liste_->clear();
    const int n = static_cast<int>(rapport_.anomalies.size());
    // With 1 sheet and 3 icons the summary starts "1 feuille dans la base, 3 icônes sur les plans
    // : "; only a count above one adds the plural s, so zero stays singular.
    QString resume = QStringLiteral("%1 feuille%2 dans la base, %3 icône%4 sur les plans : ")
                         .arg(rapport_.nbFeuilles)
                         .arg(rapport_.nbFeuilles > 1 ? QStringLiteral("s") : QString())
                         .arg(rapport_.nbIcones)
                         .arg(rapport_.nbIcones > 1 ? QStringLiteral("s") : QString());
    resume += n == 0 ? QStringLiteral("aucune anomalie, l'inventaire est cohérent.")
                     : QStringLiteral("%1 anomalie%2. Double-cliquez sur une ligne pour aller à "
                                      "la feuille ou à l'icône.")
                           .arg(n)
                           .arg(n > 1 ? QStringLiteral("s") : QString());
    resume_->setText(resume);
    // One pass over the whole report per kind keeps the groups in the order of the kinds and the
    // lines in report order; a kind with no inconsistency gets no group.
    for (int g = 0; g < NbGenresAnomalie; ++g) {
        const auto genre = static_cast<GenreAnomalie>(g);
        const int nombre = rapport_.nombre(genre);
        if (nombre == 0)
            continue;
        auto* groupe = new QTreeWidgetItem(
            liste_, {sTitreAnomalie(genre) + QStringLiteral(" (") + QString::number(nombre) + ')'});
        QFont gras = groupe->font(0);
        gras.setBold(true);
        groupe->setFont(0, gras);
        // Headers carry no data and cannot be selected, so anomalie() returns null for them.
        groupe->setFlags(Qt::ItemIsEnabled);
        for (int a = 0; a < n; ++a) {
            const Anomalie& anomalie = rapport_.anomalies[static_cast<size_t>(a)];
            if (anomalie.genre != genre)
                continue;
            auto* item = new QTreeWidgetItem(groupe, {anomalie.texte});
            // The index into rapport_.anomalies is stored rather than a pointer; it holds until
            // the next affiche() clears the list.
            item->setData(0, RoleAnomalie, a);
            item->setData(0, RoleLieu, -1);
            item->setToolTip(0, plainToolTip(anomalie.texte));
            // An inconsistency with zero or one place gets no children; its own line leads to that
            // single place, if any.
            if (anomalie.lieux.size() < 2)
                continue;
            for (size_t l = 0; l < anomalie.lieux.size(); ++l) {
                auto* place = new QTreeWidgetItem(item, {anomalie.lieux[l].texte});
                place->setData(0, RoleAnomalie, a);
                place->setData(0, RoleLieu, static_cast<int>(l));
            }
        }
        groupe->setExpanded(true);
    }
    // Updating every label is offered only when the report has at least one label that differs.
    labels_->setEnabled(rapport_.nombre(GenreAnomalie::LabelDifferent) > 0);
    majBoutons();
}

const Anomalie* VerificationForm::anomalie(QTreeWidgetItem* item) const {
    if (!item || !item->data(0, RoleAnomalie).isValid())
        return nullptr;
    const int a = item->data(0, RoleAnomalie).toInt();
    // An index out of range yields null.
    return a >= 0 && a < static_cast<int>(rapport_.anomalies.size())
               ? &rapport_.anomalies[static_cast<size_t>(a)]
               : nullptr;
}

const LieuAnomalie* VerificationForm::lieu(QTreeWidgetItem* item) const {
    const Anomalie* a = anomalie(item);
    if (!a || a->lieux.empty())
        return nullptr;
    const int l = item->data(0, RoleLieu).toInt();
    // A place index out of range, including the -1 of an inconsistency's own line, falls back to
    // the first place; an inconsistency without places gives null.
    return l >= 0 && l < static_cast<int>(a->lieux.size()) ? &a->lieux[static_cast<size_t>(l)]
                                                           : &a->lieux.front();
}

void VerificationForm::majBoutons() {
    QTreeWidgetItem* item = liste_->currentItem();
    aller_->setEnabled(lieu(item) != nullptr);
    const Anomalie* a = anomalie(item);
    // Only a differing-label inconsistency, or one of its places, enables the single label update.
    label_->setEnabled(a && a->genre == GenreAnomalie::LabelDifferent);
}

void VerificationForm::allerA() {
    const LieuAnomalie* l = lieu(liste_->currentItem());
    if (!l)
        return;
    if (l->genre == LieuAnomalie::Genre::Feuille)
        emit ouvreFeuille(l->feuille);
    else
        emit montreIcone(l->slot, l->icone);
}

void VerificationForm::rafraichitLabel() {
    const Anomalie* a = anomalie(liste_->currentItem());
    if (!a || a->genre != GenreAnomalie::LabelDifferent || a->lieux.empty())
        return;
    // The label updated is the inconsistency's first place, whichever child line is current.
    service_.RafraichitLabel(a->lieux.front());
    // The report is built again after the change, so the line for the updated label is no longer
    // listed; if the check is stopped, the old report stays shown.
    actualise();
}

void VerificationForm::rafraichitLabels() {
    service_.RafraichitLabels(rapport_);
    actualise();
}

} // namespace zolta
