#include "ui/sheets/m_periphform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zolta {

M_PeriphForm::M_PeriphForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_PeriphForm",
                    QStringLiteral("Autres périphériques et autres informations"), parent) {
    const auto f = [this]() -> PeriphForm& { return this->saisie().M_PeriphForm(); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        panneauTitre(this, "ZoneGenerale", QStringLiteral(" Périphériques divers et externes")));
    QCheckBox* onduleur =
        coche("CheckOnduleur",
              QStringLiteral(" Matériel installé sur un circuit électrique attaché à un onduleur."),
              [f]() -> bool& { return f().CheckOnduleur; });
    layout->addWidget(onduleur);

    auto* grille = new QGridLayout;
    const struct {
        const char* label;
        const char* caption;
        const char* name;
        QString PeriphForm::*champ;
    } lignes[] = {
        {"Label1", "Onduleur personnel :", "TextOnduleur", &PeriphForm::TextOnduleur},
        {"Label3", "Scanner :", "TextScanner", &PeriphForm::TextScanner},
        {"Label4", "Tablette graphique :", "TextTablette", &PeriphForm::TextTablette},
        {"Label5", "Autre périphérique n°1 :", "TextAutre1", &PeriphForm::TextAutre1},
        {"Label6", "Autre périphérique n°2 :", "TextAutre2", &PeriphForm::TextAutre2},
        {"Label(73)", "Alimentation :", "TextAlimentation", &PeriphForm::TextAlimentation},
    };
    int row = 0;
    for (const auto& ligne : lignes) {
        const auto champ = ligne.champ;
        grille->addWidget(libelle(ligne.label, QString::fromUtf8(ligne.caption)), row, 0);
        QLineEdit* edit = texte(ligne.name, [f, champ]() -> QString& { return f().*champ; });
        grille->addWidget(edit, row, 1);
        if (row == 0)
            textOnduleur_ = edit;
        ++row;
    }
    grille->setColumnStretch(1, 1);
    layout->addLayout(grille);
    // After the field took the text: the editor's rule may tick the box.
    connect(textOnduleur_, &QLineEdit::textChanged, this, [this, onduleur, f] {
        if (enChargement())
            return;
        f().appliqueOnduleur();
        onduleur->setChecked(f().CheckOnduleur);
    });

    auto* boitier = new QGroupBox(QStringLiteral(" Type de boitier "), this);
    boitier->setObjectName(QStringLiteral("SSFrame1"));
    auto* boitierLayout = new QGridLayout(boitier);
    const struct {
        const char* name;
        const char* caption;
        Boitier valeur;
    } options[] = {
        {"OptionDesktop", "Desktop", Boitier::OptionDesktop},
        {"OptionSocle", "Socle portable", Boitier::OptionSocle},
        {"OptionMini", "Mini Tour", Boitier::OptionMini},
        {"OptionMoyenne", "Moyenne Tour", Boitier::OptionMoyenne},
        {"OptionGrande", "Grande Tour", Boitier::OptionGrande},
        {"OptionMaxi", "Maxi Tour", Boitier::OptionMaxi},
    };
    std::vector<std::pair<QRadioButton*, Boitier>> radios;
    int i = 0;
    for (const auto& o : options) {
        QRadioButton* radio = option(o.name, QString::fromUtf8(o.caption));
        boitierLayout->addWidget(radio, i / 3, i % 3);
        radios.emplace_back(radio, o.valeur);
        ++i;
    }
    groupe<Boitier>(radios, [f]() -> Boitier& { return f().SSFrame1; });
    // The ATX box sits in the frame but is not one of its options.
    boitierLayout->addWidget(
        coche("CheckATX", QStringLiteral("ATX"), [f]() -> bool& { return f().CheckATX; }), 2, 0);
    layout->addWidget(boitier);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(6900, 5400);
}

void M_PeriphForm::activation() {
    textOnduleur_->setFocus();
}

} // namespace zolta
