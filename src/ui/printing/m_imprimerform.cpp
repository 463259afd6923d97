#include "ui/printing/m_imprimerform.h"

#include "core/messages.h"
#include "ui/widgets/dialogconventions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

M_ImprimerForm::M_ImprimerForm(Imprime imprime, QWidget* parent)
    : QDialog(parent), imprime_(std::move(imprime)) {
    MsgAttente();
    setObjectName(QStringLiteral("M_ImprimerForm"));
    setWindowTitle(QStringLiteral("Impression de la Base Matériel micro"));

    auto* zone = new QGroupBox(QStringLiteral("Les options d'impression"), this);
    zone->setObjectName(QStringLiteral("ZoneOptions"));
    checkBase_ = new QCheckBox(QStringLiteral("Toute la Base Matériel"), zone);
    checkBase_->setObjectName(QStringLiteral("CheckBase"));
    checkFeuille_ = new QCheckBox(QStringLiteral("La liste des Feuilles"), zone);
    checkFeuille_->setObjectName(QStringLiteral("CheckFeuille"));
    // The short printout is offered first; the whole base can run to many pages.
    checkFeuille_->setChecked(true);
    auto* options = new QVBoxLayout(zone);
    options->setContentsMargins(6, 2, 6, 2);
    options->setSpacing(2);
    options->addWidget(checkBase_);
    options->addWidget(checkFeuille_);

    imprimerComm_ = new QPushButton(QStringLiteral("Imprimer"), this);
    imprimerComm_->setObjectName(QStringLiteral("ImprimerComm"));
    imprimerComm_->setAutoDefault(false);
    annulerComm_ = new QPushButton(QStringLiteral("Fermer"), this);
    annulerComm_->setObjectName(QStringLiteral("AnnulerComm"));
    annulerComm_->setAutoDefault(false);
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(imprimerComm_);
    boutons->addWidget(annulerComm_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(zone, 1);
    layout->addLayout(boutons);

    connect(imprimerComm_, &QPushButton::clicked, this, &M_ImprimerForm::imprimer);
    connect(annulerComm_, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this, 4995, 1410);
    new WindowConventions(this, nullptr);
}

void M_ImprimerForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FinAttente();
}

void M_ImprimerForm::imprimer() {
    try {
        if (imprime_)
            imprime_({checkBase_->isChecked(), checkFeuille_->isChecked()});
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur lors de la demande d'impression M"), e);
    }
    annulerComm_->setFocus();
}

} // namespace zolta
