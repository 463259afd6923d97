#include "ui/sheets/m_logicielform.h"

#include "ui/sheets/listeditpattern.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

M_LogicielForm::M_LogicielForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_LogicielForm", QStringLiteral("Les Logiciels"), parent) {
    const auto f = [this]() -> LogicielForm& { return this->saisie().M_LogicielForm(); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        panneauTitre(this, "Panel3D1", QStringLiteral("Liste des logiciels installés")));

    auto* connues = new QHBoxLayout;
    listeAppli_ = new QComboBox(this);
    listeAppli_->setObjectName(QStringLiteral("ListeAppli"));
    metEnJaune(listeAppli_);
    listeAppli_->setEnabled(false);
    consulterAppli_ = bouton(this, "ConsulterAppli", QStringLiteral("Consulter..."));
    consulterAppli_->hide();
    connues->addWidget(libelle("Label12", QStringLiteral("Liste Applications) connue(s) :")));
    connues->addWidget(listeAppli_, 1);
    connues->addWidget(consulterAppli_);
    layout->addLayout(connues);

    const BlocListe soft = blocListe(this, nullptr, QString(), "ListeSoft", "Label1",
                                     QStringLiteral("Logiciel installé :"), "TextSoft", "CommAjout",
                                     "CommModif", "CommSupprimer", 10);
    layout->addLayout(soft.layout, 1);
    textSoft_ = soft.champ;
    logiciels_ =
        new ListeEditee(EditionListe({[f]() -> QStringList& { return f().ListeSoft; },
                                      [f]() -> QString& { return f().TextSoft; }},
                                     QStringLiteral("Confirmez vous la suppression de la ligne"),
                                     ApresEdition::Desactive),
                        soft.liste, soft.champ, soft.ajouter, soft.modifier, soft.supprimer, true);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(6600, 5400);
}

void M_LogicielForm::chargeAutres() {
    logiciels_->charge();
}

void M_LogicielForm::activation() {
    // No application directory: nothing to pick from, nothing to consult.
    listeAppli_->clear();
    listeAppli_->setEnabled(false);
    consulterAppli_->setEnabled(false);
    logiciels_->videChamp();
    textSoft_->setFocus();
}

} // namespace zolta
