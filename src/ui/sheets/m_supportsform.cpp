#include "ui/sheets/m_supportsform.h"

#include "ui/sheets/listeditpattern.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

M_SupportsForm::M_SupportsForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_SupportsForm", QStringLiteral("Supports magnétiques"), parent) {
    const auto f = [this]() -> SupportsForm& { return this->saisie().M_SupportsForm(); };
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(panneauTitre(
        this, "Panel3D1", QStringLiteral("Lecteur(s) de disquette interne(s) et externe(s)")));
    const BlocListe lecteurs =
        blocListe(this, "Label3", QStringLiteral("Liste des lecteurs de disquette :"),
                  "ListeFloppy", "Label4", QStringLiteral("Lecteur :"), "TextLecteur",
                  "AjoutFloppy", "ModifFloppy", "SupprimFloppy", 4);
    layout->addLayout(lecteurs.layout);
    floppy_ = new ListeEditee(
        EditionListe({[f]() -> QStringList& { return f().ListeFloppy; },
                      [f]() -> QString& { return f().TextLecteur; }},
                     QStringLiteral("Confirmez vous la suppression du lecteur"),
                     ApresEdition::Rafraichit),
        lecteurs.liste, lecteurs.champ, lecteurs.ajouter, lecteurs.modifier, lecteurs.supprimer);

    layout->addWidget(panneauTitre(this, "Panel3D2",
                                   QStringLiteral("Disque(s) dur(s) interne(s) et externe(s)")));
    const BlocListe disques = blocListe(this, "Label2", QStringLiteral("Liste des disques durs :"),
                                        "ListeDD", "Label1", QStringLiteral("Disque dur :"),
                                        "TextDD", "CommAjout", "CommModif", "CommSupprimer", 4);
    layout->addLayout(disques.layout);
    disques_ = new ListeEditee(
        EditionListe({[f]() -> QStringList& { return f().ListeDD; },
                      [f]() -> QString& { return f().TextDD; }},
                     QStringLiteral("Confirmez vous la suppression du disque"),
                     ApresEdition::Rafraichit),
        disques.liste, disques.champ, disques.ajouter, disques.modifier, disques.supprimer);
    // Each list button refreshes both lists' buttons, the floppy drives first.
    connect(floppy_, &ListeEditee::editionTerminee, this, &M_SupportsForm::rafraichitBoutons);
    connect(disques_, &ListeEditee::editionTerminee, this, &M_SupportsForm::rafraichitBoutons);

    layout->addWidget(panneauTitre(
        this, "Panel3D3", QStringLiteral("Les autres supports d'archivage ou de sauvegarde")));
    auto* autres = new QGridLayout;
    const struct {
        const char* check;
        const char* caption;
        bool SupportsForm::*coche;
        const char* text;
        QString SupportsForm::*texte;
    } supports[] = {
        {"CheckCDROM", "CD-ROM :", &SupportsForm::CheckCDROM, "TextCD_ROM",
         &SupportsForm::TextCD_ROM},
        {"CheckStreamer", " Streamer :", &SupportsForm::CheckStreamer, "TextStreamer",
         &SupportsForm::TextStreamer},
        {"CheckDAT", " DAT :", &SupportsForm::CheckDAT, "TextDat", &SupportsForm::TextDat},
        {"CheckDON", " DON :", &SupportsForm::CheckDON, "TextDon", &SupportsForm::TextDon},
        {"CheckAutre", "Autre :", &SupportsForm::CheckAutre, "TextAutreSupport",
         &SupportsForm::TextAutreSupport},
    };
    int row = 0;
    for (const auto& s : supports) {
        const auto c = s.coche;
        const auto t = s.texte;
        autres->addWidget(
            coche(s.check, QString::fromUtf8(s.caption), [f, c]() -> bool& { return f().*c; }), row,
            0);
        autres->addWidget(texte(s.text, [f, t]() -> QString& { return f().*t; }), row, 1);
        ++row;
    }
    autres->setColumnStretch(1, 1);
    layout->addLayout(autres);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(7200, 8400);
}

void M_SupportsForm::chargeAutres() {
    floppy_->charge();
    disques_->charge();
}

void M_SupportsForm::activation() {
    rafraichitBoutons();
}

void M_SupportsForm::rafraichitBoutons() {
    floppy_->RafraichitBoutons();
    disques_->RafraichitBoutons();
}

} // namespace zolta
