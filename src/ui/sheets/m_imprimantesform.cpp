#include "ui/sheets/m_imprimantesform.h"

#include "ui/sheets/listeditpattern.h"
#include "ui/widgets/dialogconventions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

M_ImprimantesForm::M_ImprimantesForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_ImprimantesForm", QStringLiteral("Les imprimantes"), parent) {
    const auto f = [this]() -> ImprimantesForm& { return this->saisie().M_ImprimantesForm(); };
    const QString confirmation = QStringLiteral("Confirmez vous la suppression de la ligne");
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(panneauTitre(this, "ZoneImprimanteLocale",
                                   QStringLiteral("Les imprimantes locales accessibles")));
    const BlocListe locale = blocListe(this, nullptr, QString(), "ListeLocale", "Label1",
                                       QStringLiteral("Imprimante locale :"), "TextLocale",
                                       "LocalAjout", "LocalModif", "LocalSupprimer", 5);
    layout->addLayout(locale.layout);
    textLocale_ = locale.champ;
    locales_ = new ListeEditee(EditionListe({[f]() -> QStringList& { return f().ListeLocale; },
                                             [f]() -> QString& { return f().TextLocale; }},
                                            confirmation, ApresEdition::Desactive),
                               locale.liste, locale.champ, locale.ajouter, locale.modifier,
                               locale.supprimer, true);

    layout->addWidget(panneauTitre(this, "ZoneImprimanteDistante",
                                   QStringLiteral("Les imprimantes distantes accessibles")));
    const BlocListe distante = blocListe(
        this, nullptr, QString(), "ListeRemote", "Label2", QStringLiteral("Imprimante distante :"),
        "TextRemote", "DistantAjouter", "DistantModifier", "DistantSupprimer", 5);
    layout->addLayout(distante.layout);
    distantes_ = new ListeEditee(EditionListe({[f]() -> QStringList& { return f().ListeRemote; },
                                               [f]() -> QString& { return f().TextRemote; }},
                                              confirmation, ApresEdition::Desactive),
                                 distante.liste, distante.champ, distante.ajouter,
                                 distante.modifier, distante.supprimer, true);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(6600, 6600);
    // The mouse over the remote printer's field gives it the focus, as over a button.
    findChild<WindowConventions*>()->focusOnHover(distante.champ);
}

void M_ImprimantesForm::chargeAutres() {
    // The buttons stay as they were: only the lists and fields are shown again.
    locales_->charge();
    distantes_->charge();
}

void M_ImprimantesForm::activation() {
    textLocale_->setFocus();
}

} // namespace zolta
