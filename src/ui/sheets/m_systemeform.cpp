#include "ui/sheets/m_systemeform.h"

#include "core/messages.h"
#include "core/strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zolta {

M_SystemeForm::M_SystemeForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_SystemeForm", QStringLiteral("Système, Garantie"), parent) {
    const auto f = [this]() -> SystemeForm& { return this->saisie().M_SystemeForm(); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panneauTitre(this, "ZoneInfoSysteme", QStringLiteral("Description Système")));

    auto* systeme = new QGridLayout;
    textUC_ = new QLineEdit(this);
    textUC_->setObjectName(QStringLiteral("TextUC"));
    systeme->addWidget(libelle("Label1", QStringLiteral("Modèle, Unité centrale :")), 0, 0);
    systeme->addWidget(textUC_, 0, 1);
    systeme->addWidget(libelle("Label2", QStringLiteral("Système d'exploitation :")), 1, 0);
    systeme->addWidget(liste("ListeOS", true, [f]() -> ListeDeroulante& { return f().ListeOS; }), 1,
                       1);
    systeme->addWidget(libelle("Label(9)", QStringLiteral("Constructeur :")), 2, 0);
    systeme->addWidget(liste("ListeConstructeur", true,
                             [f]() -> ListeDeroulante& { return f().ListeConstructeur; }),
                       2, 1);
    systeme->addWidget(libelle("Label(10)", QStringLiteral("Etat :")), 3, 0);
    systeme->addWidget(
        liste("ListeEtatMicro", false, [f]() -> ListeDeroulante& { return f().ListeEtatMicro; }), 3,
        1);
    systeme->addWidget(
        panneauTitre(this, "Label7", QStringLiteral("Garantie, Maintenance, Assurance")), 4, 0, 1,
        2);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = QStringLiteral("MaskLaDate(%1)").arg(i).toLatin1();
        dates_[i] = texte(name.constData(), [f, i]() -> QString& { return f().MaskLaDate[i]; });
    }
    // The small button beside each date field puts today's date into it.
    const auto boutonDate = [this](int i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("LaDateOS(%1)").arg(i));
        button->setIcon(iconeCalendrier());
        button->setToolTip(QStringLiteral("Date du jour"));
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, [this, i] {
            MsgAttente();
            dates_[i]->setText(sAujourdhui());
            FinAttente();
        });
        return button;
    };
    const auto champDate = [&](int i) {
        auto* box = new QHBoxLayout;
        box->setSpacing(2);
        box->addWidget(dates_[i], 1);
        box->addWidget(boutonDate(i));
        return box;
    };
    const auto paire = [&](QLayout* gauche, const char* separateur, QLayout* droite) {
        auto* box = new QHBoxLayout;
        box->addLayout(gauche);
        box->addWidget(libelle(separateur, QStringLiteral(" / ")));
        box->addLayout(droite);
        return box;
    };
    const auto seul = [](QWidget* w) {
        auto* box = new QHBoxLayout;
        box->addWidget(w, 1);
        return box;
    };

    // One grid for both parts, so that their fields line up.
    QGridLayout* garantie = systeme;
    const int r = 5;
    textNumSerie_ = new QLineEdit(this);
    textNumSerie_->setObjectName(QStringLiteral("TextNumSerie"));
    garantie->addWidget(libelle("Label4(0)", QStringLiteral("Numéro de série :")), r + 0, 0);
    garantie->addWidget(textNumSerie_, r + 0, 1);
    garantie->addWidget(libelle("Label4(1)", QStringLiteral("Code interne entreprise :")), r + 1,
                        0);
    garantie->addWidget(
        texte("TextNumEntreprise", [f]() -> QString& { return f().TextNumEntreprise; }), r + 1, 1);
    garantie->addWidget(libelle("Label3", QStringLiteral("Date d'achat / fin garantie :")), r + 2,
                        0);
    garantie->addLayout(paire(champDate(0), "Label(0)", champDate(2)), r + 2, 1);
    garantie->addWidget(libelle("Label5", QStringLiteral("N° de contrat et contact :")), r + 3, 0);
    garantie->addWidget(texte("TextContrat", [f]() -> QString& { return f().TextContrat; }), r + 3,
                        1);
    garantie->addWidget(libelle("Label6", QStringLiteral("Tél. maintenance / fin contrat :")),
                        r + 4, 0);
    garantie->addLayout(paire(seul(texte("MaskTel", [f]() -> QString& { return f().MaskTel; })),
                              "Label(1)", champDate(3)),
                        r + 4, 1);
    garantie->addWidget(libelle("Label8", QStringLiteral("Matériel installé par :")), r + 5, 0);
    garantie->addWidget(
        texte("TextInstallateur", [f]() -> QString& { return f().TextInstallateur; }), r + 5, 1);
    garantie->addWidget(libelle("Label9", QStringLiteral("Date d'installation :")), r + 6, 0);
    auto* installation = champDate(1);
    installation->addStretch(1);
    garantie->addLayout(installation, r + 6, 1);
    systeme->setColumnStretch(1, 1);
    layout->addLayout(systeme);

    auto* groupes = new QHBoxLayout;
    auto* acquisition = new QGroupBox(QStringLiteral(" Mode d'acquisition "), this);
    acquisition->setObjectName(QStringLiteral("ModeAcquisition"));
    auto* achat = option("OptionAchat", QStringLiteral(" Achat"));
    auto* location = option("OptionLocation", QStringLiteral(" Location"));
    auto* locAchat = option("OptionLocAchat", QStringLiteral(" Location/Achat"));
    auto* acquisitionLayout = new QHBoxLayout(acquisition);
    acquisitionLayout->addWidget(achat);
    acquisitionLayout->addWidget(location);
    acquisitionLayout->addWidget(locAchat);
    groupe<Acquisition>({{achat, Acquisition::OptionAchat},
                         {location, Acquisition::OptionLocation},
                         {locAchat, Acquisition::OptionLocAchat}},
                        [f]() -> Acquisition& { return f().ModeAcquisition; });
    auto* assure = new QGroupBox(QStringLiteral(" Matériel Assuré "), this);
    assure->setObjectName(QStringLiteral("MaterielAssure"));
    auto* oui = option("OptionAssOui", QStringLiteral(" Oui"));
    auto* non = option("OptionAssNon", QStringLiteral(" Non"));
    auto* assureLayout = new QHBoxLayout(assure);
    assureLayout->addWidget(oui);
    assureLayout->addWidget(non);
    groupe<Assurance>({{oui, Assurance::OptionAssOui}, {non, Assurance::OptionAssNon}},
                      [f]() -> Assurance& { return f().MaterielAssure; });
    groupes->addWidget(acquisition, 3);
    groupes->addWidget(assure, 2);
    layout->addLayout(groupes);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(7800, 6600);
}

void M_SystemeForm::activation() {
    EnteteFeuille& h = saisie().M_Form();
    textUC_->setText(h.UCText);
    textNumSerie_->setText(h.NumSerieText);
    textUC_->setFocus();
}

void M_SystemeForm::fermeture() {
    EnteteFeuille& h = saisie().M_Form();
    h.UCText = textUC_->text();
    h.NumSerieText = textNumSerie_->text();
}

} // namespace zolta
