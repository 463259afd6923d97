#include "ui/sheets/m_userform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

M_UserForm::M_UserForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_UserForm", QStringLiteral("Emplacement, Utilisateurs"), parent) {
    const auto f = [this]() -> UserForm& { return this->saisie().M_UserForm(); };
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(panneauTitre(this, "Panel3D1", QStringLiteral("Emplacement du Matériel")));
    auto* emplacement = new QGridLayout;
    textDepartement_ = new QLineEdit(this);
    textDepartement_->setObjectName(QStringLiteral("TextDepartement"));
    emplacement->addWidget(libelle("Label1", QStringLiteral("Département :")), 0, 0);
    emplacement->addWidget(textDepartement_, 0, 1, 1, 3);
    emplacement->addWidget(libelle("Label3", QStringLiteral("Bâtiment, hall :")), 1, 0);
    emplacement->addWidget(texte("TextBatiment", [f]() -> QString& { return f().TextBatiment; }), 1,
                           1);
    emplacement->addWidget(libelle("Label5", QStringLiteral("Etage :")), 1, 2);
    emplacement->addWidget(texte("TextEtage", [f]() -> QString& { return f().TextEtage; }), 1, 3);
    emplacement->addWidget(libelle("Label4", QStringLiteral("Bureau, salle,... :")), 2, 0);
    emplacement->addWidget(texte("TextBureau", [f]() -> QString& { return f().TextBureau; }), 2, 1,
                           1, 3);
    emplacement->setColumnStretch(1, 2);
    emplacement->setColumnStretch(3, 1);
    layout->addLayout(emplacement);

    layout->addWidget(panneauTitre(this, "Panel3D2",
                                   QStringLiteral("Responsable et Utilisateur(s) du Matériel")));
    auto* personnes = new QGridLayout;
    const auto connus = [this](int i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("ListeUtilisateur(%1)").arg(i));
        metEnJaune(combo);
        combo->setEnabled(false);
        utilisateurs_[i] = combo;
        return combo;
    };
    personnes->addWidget(libelle("Label2", QStringLiteral("Utilisateur(s) connu(s) :")), 0, 0);
    personnes->addWidget(connus(0), 0, 1, 1, 3);
    personnes->addWidget(libelle("LabelResponsable", QStringLiteral("Responsable :")), 1, 0);
    personnes->addWidget(
        texte("TextResponsable", [f]() -> QString& { return f().TextResponsable; }), 1, 1);
    personnes->addWidget(libelle("Label7", QStringLiteral("Tél. :")), 1, 2);
    personnes->addWidget(
        texte("MaskTelResponsable", [f]() -> QString& { return f().MaskTelResponsable; }), 1, 3);
    personnes->addWidget(libelle("Label12", QStringLiteral("Utilisateur(s) connu(s) :")), 2, 0);
    personnes->addWidget(connus(1), 2, 1, 1, 3);
    personnes->addWidget(libelle("LabelUtilisateur", QStringLiteral("Utilisateur(s) :")), 3, 0);
    personnes->addWidget(texte("TextUser", [f]() -> QString& { return f().TextUser; }), 3, 1);
    personnes->addWidget(libelle("Label9", QStringLiteral("Tél. :")), 3, 2);
    personnes->addWidget(texte("MaskTelUser", [f]() -> QString& { return f().MaskTelUser; }), 3, 3);
    personnes->setColumnStretch(1, 2);
    personnes->setColumnStretch(3, 1);
    layout->addLayout(personnes);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(7200, 4800);
}

void M_UserForm::prepare(bool& bChargement) {
    bChargement = true;
    // No user directory: both lists stay empty and cannot be used.
    for (QComboBox* combo : utilisateurs_) {
        combo->clear();
        combo->setEnabled(false);
    }
    textDepartement_->setText(saisie().M_Form().DepartementText);
    bChargement = false;
}

void M_UserForm::activation() {
    textDepartement_->setText(saisie().M_Form().DepartementText);
    textDepartement_->setFocus();
}

void M_UserForm::fermeture() {
    saisie().M_Form().DepartementText = textDepartement_->text();
}

} // namespace zolta
