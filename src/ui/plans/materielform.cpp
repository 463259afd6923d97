/*
 * Runs the hardware-entry dialog over a SaisieMateriel held by reference: the icon-kind strip, a
 * grid of four caption and text rows, an info check box, the sheet-number caption and the Details,
 * Valider and Annuler buttons. rafraichit copies the entry into the widgets and litChamps copies
 * the widgets back, so every action that hands the entry to other code reads the fields first.
 * Valider and closing both ask the PlanService whether the entry may end. Valider's "tag" property
 * stays "0" unless the dialog ends accepted, when it becomes "-1".
 */
#include "ui/plans/materielform.h"

#include "app/planservice.h"
#include "core/messages.h"
#include "ui/widgets/bandeiconeswidget.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

namespace {

// Auto-default is off so that a button taking the focus does not become the one Enter presses in
// the dialog.
QPushButton* bouton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

MaterielForm::MaterielForm(SaisieMateriel& saisie, PlanService& service, QWidget* parent)
    : QDialog(parent), saisie_(saisie), service_(service) {
    setObjectName(QStringLiteral("MaterielForm"));
    setWindowTitle(saisie.caption.isEmpty() ? QStringLiteral("Sélection d'un nouveau Matériel")
                                            : saisie.caption);
    makeFixedDialog(this, 4815, 4755);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 4, 4, 4);
    colonne->setSpacing(4);
    bande_ = new BandeIconesWidget(saisie_.bande, this);
    connect(bande_, &BandeIconesWidget::typeChoisi, this,
            [this](int type) { saisie_.description.iTypeIcone = type; });
    colonne->addWidget(bande_);

    zoneDescription_ = new QGroupBox(QStringLiteral("Description du Matériel"), this);
    zoneDescription_->setObjectName(QStringLiteral("ZoneDescription"));
    grille_ = new QGridLayout(zoneDescription_);
    grille_->setContentsMargins(6, 4, 6, 4);
    grille_->setVerticalSpacing(3);
    labelNom_ = libelle(QStringLiteral("LabelNom"));
    textNom_ = texte(QStringLiteral("TextNomMateriel"));
    labelNumSerie_ = libelle(QStringLiteral("LabelNumSerie"));
    textNumSerie_ = texte(QStringLiteral("TextNumSerie"));
    labelReseau_ = libelle(QStringLiteral("LabelReseau"));
    textReseau_ = texte(QStringLiteral("TextReseau"));
    labelUC_ = libelle(QStringLiteral("LabelUC"));
    textUC_ = texte(QStringLiteral("TextUC"));
    checkInfos_ =
        new QCheckBox(QStringLiteral("Afficher la description dans un label."), zoneDescription_);
    checkInfos_->setObjectName(QStringLiteral("CheckInfos"));
    // The check box spans both columns of row 4, below rows 0 to 3, which rafraichit places.
    grille_->addWidget(checkInfos_, 4, 0, 1, 2);
    labelNumFeuille_ = libelle(QStringLiteral("LabelNumFeuille"));
    grille_->addWidget(labelNumFeuille_, 5, 0, 1, 2);
    grille_->setColumnStretch(1, 1);
    colonne->addWidget(zoneDescription_, 1);

    // The button has no text yet; rafraichit sets it from texteDetails, and its "tag" property
    // holds the text of its item.
    details_button_ = bouton(QStringLiteral("Details"), QString(), this);
    details_button_->setProperty(
        "tag", QStringLiteral(" Modifier les informations de la Feuille Matériel..."));
    colonne->addWidget(details_button_);
    auto* ligne = new QHBoxLayout;
    valider_ = bouton(QStringLiteral("Valider"), QString(), this);
    // The dialog's accepted end is marked here: valide and reject both set this tag to "-1" just
    // before accept().
    valider_->setProperty("tag", QStringLiteral("0"));
    annuler_ = bouton(QStringLiteral("AnnulerComm"), QStringLiteral("Annuler"), this);
    ligne->addStretch(1);
    ligne->addWidget(valider_);
    ligne->addWidget(annuler_);
    colonne->addLayout(ligne);

    connect(valider_, &QPushButton::clicked, this, &MaterielForm::valide);
    connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
    connect(details_button_, &QPushButton::clicked, this, [this] {
        // The typed text is read first so the Details callback sees it, and rafraichit runs
        // afterwards because the callback may have changed the entry.
        litChamps();
        if (details_)
            details_(*this);
        rafraichit();
    });
    // Moving the pointer over a button gives it the focus.
    new WindowConventions(this, nullptr);
    // The widgets are filled from the entry before the dialog is first shown.
    rafraichit();
    // The strip comes first in the Tab order, but the dialog opens on the name.
    if (saisie_.textesVisibles)
        textNom_->setFocus();
}

QLabel* MaterielForm::libelle(const QString& name) {
    auto* label = new QLabel(zoneDescription_);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* MaterielForm::texte(const QString& name) {
    auto* edit = new QLineEdit(zoneDescription_);
    edit->setObjectName(name);
    return edit;
}

void MaterielForm::rafraichit() {
    const SaisieMateriel& s = saisie_;
    const DescriptionMateriel& d = s.description;
    bande_->rafraichit();
    // Each row pairs a caption with the entry's text for it, and a text box with the description's
    // value; index i is the grid row.
    const std::pair<QLabel*, const QString*> libelles[] = {{labelNom_, &s.LabelNom},
                                                           {labelNumSerie_, &s.LabelNumSerie},
                                                           {labelReseau_, &s.LabelReseau},
                                                           {labelUC_, &s.LabelUC}};
    const std::pair<QLineEdit*, const QString*> textes[] = {{textNom_, &d.sNomMateriel},
                                                            {textNumSerie_, &d.sNumSerie},
                                                            {textReseau_, &d.sReseau},
                                                            {textUC_, &d.sUC}};
    for (int i = 0; i < 4; ++i) {
        QLabel* label = libelles[i].first;
        label->setText(*libelles[i].second);
        QFont police = label->font();
        police.setBold(s.libellesGras);
        label->setFont(police);
        QLineEdit* edit = textes[i].first;
        edit->setText(*textes[i].second);
        edit->setVisible(s.textesVisibles);
        // Without its text box the caption holds the value and takes the whole row.
        grille_->removeWidget(label);
        grille_->removeWidget(edit);
        if (s.textesVisibles) {
            grille_->addWidget(label, i, 0);
            grille_->addWidget(edit, i, 1);
        } else {
            grille_->addWidget(label, i, 0, 1, 2);
        }
    }
    checkInfos_->setChecked(d.bInfos);
    labelNumFeuille_->setText(s.LabelNumFeuille);
    // The sheet number travels as text in the caption's "tag" property, for example 12 gives "12".
    labelNumFeuille_->setProperty("tag", QString::number(d.iNumFeuille));
    labelNumFeuille_->setVisible(s.labelNumFeuilleVisible);
    details_button_->setText(s.texteDetails);
    details_button_->setEnabled(s.detailsActif);
    // An empty texteValider gives the button the text "Enregistrer".
    valider_->setText(s.texteValider.isEmpty() ? QStringLiteral("Enregistrer") : s.texteValider);
}

void MaterielForm::litChamps() {
    DescriptionMateriel& d = saisie_.description;
    // Hidden text boxes are not read, so the description keeps the values it had rather than
    // taking whatever the boxes last held.
    if (saisie_.textesVisibles) {
        d.sNomMateriel = textNom_->text();
        d.sNumSerie = textNumSerie_->text();
        d.sReseau = textReseau_->text();
        d.sUC = textUC_->text();
    }
    d.bInfos = checkInfos_->isChecked();
    // The kind is taken from the strip's tag, overriding whatever typeChoisi wrote earlier.
    d.iTypeIcone = saisie_.bande.tag;
}

void MaterielForm::valide() {
    litChamps();
    // When the service refuses the entry the dialog stays open with the fields as typed.
    if (!service_.ValideSaisie(saisie_))
        return;
    valider_->setProperty("tag", QStringLiteral("-1"));
    accept();
}

void MaterielForm::reject() {
    litChamps();
    // Reste keeps the dialog open, Place ends it accepted as Valider does, and Ferme closes it as
    // rejected.
    switch (service_.QuitteSaisie(saisie_)) {
    case PlanService::SortieSaisie::Reste:
        return;
    case PlanService::SortieSaisie::Place:
        valider_->setProperty("tag", QStringLiteral("-1"));
        accept();
        return;
    case PlanService::SortieSaisie::Ferme:
        QDialog::reject();
        return;
    }
}

} // namespace zolta
