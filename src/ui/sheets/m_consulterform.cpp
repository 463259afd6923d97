#include "ui/sheets/m_consulterform.h"

#include "core/messages.h"
#include "materiel/saisiefeuillem.h"
#include "ui/sheets/sectiondialog.h"
#include "ui/widgets/boutonplacements.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/plaintext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

M_ConsulterForm::M_ConsulterForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("M_ConsulterForm"));
    setWindowTitle(QStringLiteral("Fenêtre de consultation d'une Feuille M"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    zoneAffichage_ = plainLabel(new QLabel(QStringLiteral("Titre Matériel"), this));
    zoneAffichage_->setObjectName(QStringLiteral("ZoneAffichage"));
    zoneAffichage_->setAlignment(Qt::AlignCenter);
    QFont gras = zoneAffichage_->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.25);
    zoneAffichage_->setFont(gras);
    QPalette bleu = zoneAffichage_->palette();
    bleu.setColor(QPalette::WindowText, QColor(0, 0, 128));
    zoneAffichage_->setPalette(bleu);
    layout->addWidget(zoneAffichage_);

    auto* textes = new QHBoxLayout;
    const QFont arial(QStringLiteral("Arial"), 9);
    for (int i = 0; i < 2; ++i) {
        auto* texte = new QPlainTextEdit(this);
        texte->setObjectName(i == 0 ? QStringLiteral("Consultation")
                                    : QStringLiteral("Consultation2"));
        texte->setReadOnly(true);
        texte->setFont(arial);
        texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        texte->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        consultation_[i] = texte;
        textes->addWidget(texte);
    }
    layout->addLayout(textes, 1);

    // The separator, drawn engraved.
    auto* ligne = new QFrame(this);
    ligne->setObjectName(QStringLiteral("Line1"));
    ligne->setFrameShape(QFrame::HLine);
    ligne->setFrameShadow(QFrame::Sunken);
    layout->addWidget(ligne);

    auto* bas = new QHBoxLayout;
    labelLibelle_ = new QLabel(
        QStringLiteral("Nombre d'Intervention(s) ou d'incident(s) lié(s) à ce matériel :"), this);
    labelLibelle_->setObjectName(QStringLiteral("LabelLibelle"));
    nbI_ = new QLabel(QStringLiteral("0"), this);
    nbI_->setObjectName(QStringLiteral("NB_I"));
    consulter_ = bouton(this, "Consulter", QStringLiteral("Consulter ..."));
    auto* modifierComm = bouton(this, "ModifierComm", QStringLiteral("Modifier"));
    auto* imprimer = bouton(this, "ImprimerComm", QStringLiteral("Imprimer"));
    fermer_ = bouton(this, "FermerComm", QStringLiteral("Fermer"));
    placeSur_ = new BoutonPlacements(this);
    bas->addWidget(labelLibelle_);
    bas->addWidget(nbI_);
    bas->addWidget(consulter_);
    bas->addWidget(placeSur_);
    bas->addStretch(1);
    bas->addWidget(modifierComm);
    bas->addWidget(imprimer);
    bas->addWidget(fermer_);
    layout->addLayout(bas);
    connect(imprimer, &QPushButton::clicked, this, &M_ConsulterForm::imprimer);
    connect(modifierComm, &QPushButton::clicked, this, [this] {
        reject();
        emit modifier();
    });
    // Fermer, like Escape, discards the window.
    connect(fermer_, &QPushButton::clicked, this, &M_ConsulterForm::reject);
    connect(placeSur_, &BoutonPlacements::choisi, this, [this](int slot, int icone) {
        reject();
        emit allerA(slot, icone);
    });

    fixeTailleDialogue(this, 13500, 7800);
    new WindowConventions(this, nullptr);
}

void M_ConsulterForm::affiche(const QString& nom, const QString& texte1, const QString& texte2) {
    zoneAffichage_->setText(nom);
    texte1_ = texte1;
    texte2_ = texte2;
    consultation_[0]->setPlainText(sNoteVersAffichage(texte1));
    consultation_[1]->setPlainText(sNoteVersAffichage(texte2));
}

void M_ConsulterForm::setPlacements(std::vector<PlacementIcone> placements) {
    placeSur_->setPlacements(std::move(placements));
}

QString M_ConsulterForm::nom() const {
    return zoneAffichage_->text();
}

void M_ConsulterForm::montre(bool modal) {
    // This system keeps no interventions: their counter and button are not shown.
    labelLibelle_->hide();
    nbI_->hide();
    consulter_->hide();
    setModal(modal);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void M_ConsulterForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    consulter_->setEnabled(false);
    fermer_->setFocus();
    FinAttente();
}

} // namespace zolta
