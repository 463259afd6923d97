#include "ui/sheets/m_ecs_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zolta {

namespace {

QGroupBox* cadre(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

M_ECS_Form::M_ECS_Form(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_ECS_Form", QStringLiteral("Ecran, Clavier, et Souris"), parent) {
    const auto f = [this]() -> EcsForm& { return this->saisie().M_ECS_Form(); };
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(panneauTitre(this, "ZoneEcran", QStringLiteral("Description Ecran")));
    auto* ecran = new QGridLayout;
    ecran->addWidget(libelle("Label2", QStringLiteral("Taille écran :")), 0, 0);
    ecran->addWidget(
        liste("ListeEcran", true, [f]() -> ListeDeroulante& { return f().ListeEcran; }), 0, 1);
    ecran->addWidget(libelle("Label1", QStringLiteral("Caractéristiques :")), 1, 0);
    auto* caracteristiques = new QHBoxLayout;
    caracteristiques->addWidget(coche("CheckTactile", QStringLiteral(" Tactile"),
                                      [f]() -> bool& { return f().CheckTactile; }));
    caracteristiques->addWidget(
        coche("CheckAV", QStringLiteral("  Audio-Vidéo"), [f]() -> bool& { return f().CheckAV; }));
    caracteristiques->addWidget(
        coche("CheckPlat", QStringLiteral(" \"Plat\""), [f]() -> bool& { return f().CheckPlat; }));
    caracteristiques->addStretch(1);
    ecran->addLayout(caracteristiques, 1, 1);
    // The three colour options form a group of their own.
    auto* couleurs = new QWidget(this);
    couleurs->setObjectName(QStringLiteral("ZoneCouleurEcran"));
    auto* couleursLayout = new QHBoxLayout(couleurs);
    couleursLayout->setContentsMargins(0, 0, 0, 0);
    auto* couleur = option("OptionCouleur", QStringLiteral("Couleur"));
    auto* gris = option("OptionGris", QStringLiteral("Niveaux de gris"));
    auto* noir = option("OptionNoir", QStringLiteral("Monochrome"));
    couleursLayout->addWidget(couleur);
    couleursLayout->addWidget(gris);
    couleursLayout->addWidget(noir);
    couleursLayout->addStretch(1);
    groupe<CouleurEcran>({{couleur, CouleurEcran::OptionCouleur},
                          {gris, CouleurEcran::OptionGris},
                          {noir, CouleurEcran::OptionNoir}},
                         [f]() -> CouleurEcran& { return f().Couleur; });
    ecran->addWidget(couleurs, 2, 1);
    ecran->setColumnStretch(1, 1);
    layout->addLayout(ecran);

    layout->addWidget(panneauTitre(this, "ZoneClavier", QStringLiteral("Description Clavier")));
    auto* clavier = new QGridLayout;
    auto* touches = cadre(this, "ZoneToucheClavier", QStringLiteral(" Touches du clavier "));
    auto* azerty = option("OptionAzerty", QStringLiteral("AZERTY"));
    auto* qwerty = option("OptionQwerty", QStringLiteral("QWERTY"));
    auto* touchesLayout = new QHBoxLayout(touches);
    touchesLayout->addWidget(azerty);
    touchesLayout->addWidget(qwerty);
    groupe<ToucheClavier>(
        {{azerty, ToucheClavier::OptionAzerty}, {qwerty, ToucheClavier::OptionQwerty}},
        [f]() -> ToucheClavier& { return f().ZoneToucheClavier; });
    auto* type = cadre(this, "ZoneTypeClavier", QStringLiteral("Type du clavier"));
    auto* standard = option("OptionStandard", QStringLiteral("Standard"));
    auto* etendu = option("OptionEtendu", QStringLiteral("Etendu"));
    auto* typeLayout = new QHBoxLayout(type);
    typeLayout->addWidget(standard);
    typeLayout->addWidget(etendu);
    groupe<TypeClavier>(
        {{standard, TypeClavier::OptionStandard}, {etendu, TypeClavier::OptionEtendu}},
        [f]() -> TypeClavier& { return f().ZoneTypeClavier; });
    clavier->addWidget(touches, 0, 0, 1, 2);
    clavier->addWidget(type, 0, 2, 1, 2);
    clavier->addWidget(libelle("Label(69)", QStringLiteral("Désignation :")), 1, 0);
    clavier->addWidget(texte("TextECS(1)", [f]() -> QString& { return f().TextECS[1]; }), 1, 1, 1,
                       3);
    clavier->addWidget(libelle("Label3", QStringLiteral("Pavé numérique :")), 2, 0);
    clavier->addWidget(texte("TextECS(0)", [f]() -> QString& { return f().TextECS[0]; }), 2, 1, 1,
                       3);
    clavier->setColumnStretch(1, 1);
    clavier->setColumnStretch(3, 1);
    layout->addLayout(clavier);

    layout->addWidget(panneauTitre(this, "ZoneSouris", QStringLiteral("Description Souris")));
    auto* souris = new QGridLayout;
    auto* modele = cadre(this, "ZoneModeleSouris(0)", QStringLiteral(" Modèle Souris "));
    auto* modeleLayout = new QGridLayout(modele);
    const QString modeles[] = {QStringLiteral("Standard"), QStringLiteral("Microsoft"),
                               QStringLiteral("EasyBall"), QStringLiteral("TrackBall"),
                               QStringLiteral("PenBall"),  QStringLiteral("Aucune")};
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = QStringLiteral("Souris(%1)").arg(i).toLatin1();
        QRadioButton* radio = option(name.constData(), modeles[i]);
        modeleLayout->addWidget(radio, i / 3, i % 3);
        connect(radio, &QRadioButton::toggled, this, [this, f, i](bool checked) {
            if (!checked || enChargement())
                return;
            f().ChoisitSouris(i);
            afficheBoutons();
        });
        ajouteChargeur([radio, f, i] { radio->setChecked(f().Souris == i); });
    }
    zoneBoutons_ = cadre(this, "ZoneBoutons", QStringLiteral(" Nombre de boutons "));
    auto* boutonsLayout = new QHBoxLayout(zoneBoutons_);
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = QStringLiteral("Bouton%1").arg(i + 1).toLatin1();
        boutons_[i] = option(name.constData(), QString::number(i + 1));
        boutonsLayout->addWidget(boutons_[i]);
    }
    groupe<BoutonsSouris>({{boutons_[0], BoutonsSouris::Bouton1},
                           {boutons_[1], BoutonsSouris::Bouton2},
                           {boutons_[2], BoutonsSouris::Bouton3}},
                          [f]() -> BoutonsSouris& { return f().ZoneBoutons; });
    souris->addWidget(modele, 0, 0, 1, 2);
    souris->addWidget(zoneBoutons_, 0, 2);
    souris->addWidget(libelle("Label(68)", QStringLiteral("Désignation :")), 1, 0);
    souris->addWidget(texte("TextECS(2)", [f]() -> QString& { return f().TextECS[2]; }), 1, 1, 1,
                      2);
    souris->setColumnStretch(1, 1);
    layout->addLayout(souris);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(7200, 6600);
}

void M_ECS_Form::chargeAutres() {
    zoneBoutons_->setEnabled(saisie().M_ECS_Form().ZoneBoutonsEnabled);
}

// The model just chosen may have enabled, disabled or set the number of buttons.
void M_ECS_Form::afficheBoutons() {
    const EcsForm& f = saisie().M_ECS_Form();
    zoneBoutons_->setEnabled(f.ZoneBoutonsEnabled);
    boutons_[static_cast<int>(f.ZoneBoutons)]->setChecked(true);
}

} // namespace zolta
