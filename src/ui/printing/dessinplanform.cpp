#include "ui/printing/dessinplanform.h"

#include "ui/widgets/twips.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zolta {

namespace {

QString pluriel(int n, const QString& mot) {
    return QString::number(n) + u' ' + mot + (n > 1 ? QStringLiteral("s") : QString());
}

} // namespace

QString sPagesDessin(const MiseEnPageDessin& m) {
    const int dessin = static_cast<int>(m.tuiles.size());
    QString texte = pluriel(dessin, QStringLiteral("page")) + QStringLiteral(" de dessin");
    if (dessin > 1)
        texte += QStringLiteral(" (") + pluriel(m.lignes, QStringLiteral("ligne")) +
                 QStringLiteral(" × ") + pluriel(m.colonnes, QStringLiteral("colonne")) + u')';
    if (m.pagesTable > 0)
        texte += QStringLiteral(", puis ") + pluriel(m.pagesTable, QStringLiteral("page")) +
                 QStringLiteral(" de matériel");
    return texte + u'.';
}

DessinPlanForm::DessinPlanForm(const QString& titrePlan, MiseEnPage miseEnPage, QWidget* parent)
    : QDialog(parent), miseEnPage_(std::move(miseEnPage)) {
    setObjectName(QStringLiteral("DessinPlanForm"));
    setWindowTitle(QStringLiteral("Dessin du Plan : ") + titrePlan);

    auto* zone = new QGroupBox(QStringLiteral("Mise en page du dessin"), this);
    zone->setObjectName(QStringLiteral("ZoneMiseEnPage"));
    ajuster_ = new QRadioButton(QStringLiteral("Ajuster à une page"), zone);
    ajuster_->setObjectName(QStringLiteral("OptionAjuster"));
    ajuster_->setChecked(true);
    echelle_ = new QRadioButton(QStringLiteral("Échelle"), zone);
    echelle_->setObjectName(QStringLiteral("OptionEchelle"));
    valeur_ = new QSpinBox(zone);
    valeur_->setObjectName(QStringLiteral("EchelleSpin"));
    valeur_->setRange(EchelleMin, EchelleMax);
    valeur_->setSingleStep(10);
    valeur_->setValue(100);
    valeur_->setSuffix(QStringLiteral(" %"));
    valeur_->setEnabled(false);
    auto* aide = new QLabel(QStringLiteral("(100 % : la taille du plan à l'écran ; le dessin "
                                           "se poursuit sur plusieurs pages qui se recouvrent)"),
                            zone);
    aide->setWordWrap(true);
    pages_ = new QLabel(this);
    pages_->setObjectName(QStringLiteral("PagesLabel"));

    auto* grille = new QGridLayout(zone);
    grille->addWidget(ajuster_, 0, 0, 1, 2);
    grille->addWidget(echelle_, 1, 0);
    grille->addWidget(valeur_, 1, 1);
    grille->addWidget(aide, 2, 0, 1, 2);
    grille->setColumnStretch(1, 1);

    auto* boutons = new QDialogButtonBox(this);
    QPushButton* imprimer =
        boutons->addButton(QStringLiteral("Imprimer..."), QDialogButtonBox::AcceptRole);
    imprimer->setObjectName(QStringLiteral("ImprimerComm"));
    imprimer->setDefault(true);
    QPushButton* annuler =
        boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    annuler->setObjectName(QStringLiteral("AnnulerComm"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zone);
    layout->addWidget(pages_);
    layout->addWidget(boutons);

    connect(echelle_, &QRadioButton::toggled, valeur_, &QSpinBox::setEnabled);
    connect(echelle_, &QRadioButton::toggled, this, &DessinPlanForm::majPages);
    connect(valeur_, &QSpinBox::valueChanged, this, &DessinPlanForm::majPages);
    majPages();
    setFixedWidth(sizeHint().width() + 40);
    centreWindow(this);
}

OptionsDessinPlan DessinPlanForm::options() const {
    OptionsDessinPlan o;
    o.mode = echelle_->isChecked() ? OptionsDessinPlan::Mode::Echelle
                                   : OptionsDessinPlan::Mode::AjusteUnePage;
    o.echelle = valeur_->value();
    return o;
}

void DessinPlanForm::majPages() {
    if (miseEnPage_)
        pages_->setText(sPagesDessin(miseEnPage_(options())));
}

} // namespace zolta
