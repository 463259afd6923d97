#include "ui/plans/consultericone.h"

#include "core/messages.h"
#include "ui/widgets/bandeiconeswidget.h"
#include "ui/widgets/twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zolta {

namespace {

constexpr int Marge = 120;
constexpr int GaucheLibelles = Marge + PanneauType::LargeurTwips + 180;
constexpr int LargeurLibelle = 1800;
constexpr int HauteurLigne = 330;
constexpr int LargeurOuvrir = 1700;

} // namespace

ConsulterIcone::ConsulterIcone(QWidget* parent) : QWidget(parent) {
    MsgAttente();
    setObjectName(QStringLiteral("ConsulterIcone"));
    setWindowTitle(QStringLiteral("Informations d'une icone"));
    setProperty("tag", QString::number(InfosIcone::HauteurComplete));
    // Whichever kind is shown stands at the same spot.
    for (int type = 0; type < NbTypesIcone; ++type) {
        auto* panneau = new PanneauType(type, this);
        panneau->move(twipsToPixels(Marge), twipsToPixels(Marge));
        panneau->setChoisi(true);
        panneau->hide();
        panneaux_[static_cast<std::size_t>(type)] = panneau;
    }
    ligne(QStringLiteral("LabelNom"), QStringLiteral("Nom du matériel :"), 150, false);
    nom_ = ligne(QStringLiteral("Nom"), QString(), 150, true);
    ligne(QStringLiteral("LabelNumSerie"), QStringLiteral("Numéro de série :"), 480, false);
    numS_ = ligne(QStringLiteral("NumS"), QString(), 480, true);
    ligne(QStringLiteral("LabelReseau"), QStringLiteral("Adresse réseau :"), 810, false);
    reseau_ = ligne(QStringLiteral("Reseau"), QString(), 810, true);
    ligne(QStringLiteral("LabelUC"), QStringLiteral("Modèle,  UC :"), 1140, false);
    modele_ = ligne(QStringLiteral("Modele"), QString(), 1140, true);

    labelFeuille_ =
        new QLabel(QStringLiteral("Les informations de la Feuille liée à l'icone :"), this);
    labelFeuille_->setObjectName(QStringLiteral("LabelFeuille"));
    labelFeuille_->setProperty("tag",
                               QStringLiteral("Les informations de la Feuille liée à l'icone n°"));
    labelFeuille_->setGeometry(twipsToPixels(Marge), twipsToPixels(1560),
                               twipsToPixels(LargeurTwips - 3 * Marge - LargeurOuvrir),
                               twipsToPixels(300));
    ouvrirFeuille_ = new QPushButton(QStringLiteral("Ouvrir la feuille"), this);
    ouvrirFeuille_->setObjectName(QStringLiteral("OuvrirFeuilleComm"));
    ouvrirFeuille_->setGeometry(twipsToPixels(LargeurTwips - Marge - LargeurOuvrir),
                                twipsToPixels(1500), twipsToPixels(LargeurOuvrir),
                                twipsToPixels(360));
    connect(ouvrirFeuille_, &QPushButton::clicked, this,
            [this] { emit ouvreFeuille(numeroFeuille_); });
    feuille_ = new QPlainTextEdit(this);
    feuille_->setObjectName(QStringLiteral("Feuille"));
    feuille_->setReadOnly(true);
    feuille_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    feuille_->setLineWrapMode(QPlainTextEdit::NoWrap);
    feuille_->setGeometry(
        twipsToPixels(Marge), twipsToPixels(InfosIcone::HauteurIcone),
        twipsToPixels(LargeurTwips - 2 * Marge),
        twipsToPixels(InfosIcone::HauteurComplete - InfosIcone::HauteurIcone - Marge));
    setFixedSize(twipsToPixels(LargeurTwips, hauteur_));
    FinAttente();
}

QLabel* ConsulterIcone::ligne(const QString& name, const QString& text, int top, bool valeur) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    const int left = valeur ? GaucheLibelles + LargeurLibelle : GaucheLibelles;
    const int largeur = valeur ? LargeurTwips - left - Marge : LargeurLibelle;
    label->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(largeur),
                       twipsToPixels(HauteurLigne - 30));
    if (valeur) {
        QFont police = label->font();
        police.setBold(true);
        label->setFont(police);
    }
    return label;
}

void ConsulterIcone::affiche(const InfosIcone& infos) {
    nom_->setText(infos.Nom);
    numS_->setText(infos.NumS);
    reseau_->setText(infos.Reseau);
    modele_->setText(infos.Modele);
    for (int type = 0; type < NbTypesIcone; ++type)
        panneaux_[static_cast<std::size_t>(type)]->setVisible(type == infos.type);
    labelFeuille_->setText(infos.LabelFeuille);
    feuille_->setPlainText(infos.Feuille);
    labelFeuille_->setVisible(infos.feuilleVisible);
    feuille_->setVisible(infos.feuilleVisible);
    // Only a sheet that was found can be opened.
    numeroFeuille_ = infos.numeroFeuille;
    ouvrirFeuille_->setVisible(infos.feuilleVisible && !infos.Feuille.isEmpty());
    hauteur_ = infos.hauteur;
    setFixedSize(twipsToPixels(LargeurTwips, hauteur_));
}

} // namespace zolta
