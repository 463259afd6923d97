#pragma once

// The program's windows (programme.h) on a workspace with a new base and the plan
// "Rez-de-chaussée", its modal dialogs run by a script instead of waiting for a user.

#include "programme.h"
#include "ui/sheets/m_form.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace zolta::test {

struct DossierParc {
    TempDir dir;
};

struct ParcScripte : DossierParc, Programme {
    std::function<void(QDialog&)> script;

    ParcScripte() : Programme(dir.path()) {
        plans().setLanceDialogue([this](QDialog& d) {
            d.show();
            if (script)
                script(d);
            const int r = d.isVisible() ? QDialog::Rejected : d.result();
            d.hide();
            return r;
        });
        main().resize(1000, 700);
        demarre();
        nouvelleBase(dir.file(QStringLiteral("Site.zlt")));
        lieNouvelleBase(dir.file(QStringLiteral("Parc.mkb")));
        nouveauPlan(QStringLiteral("Rez-de-chaussée"));
    }
    EtatPlans& etat() { return app->etat().plans; }
    bool actif(const char* nom) { return action(QString::fromLatin1(nom))->isEnabled(); }

    // Matériel › Nouvelle › Icone... at a point of the plan (twips), its four lines typed
    // and shown in its label; details: its sheet made by the Details button first. The
    // icon's number, -1 when none was made.
    int icone(int type, const QStringList& lignes, QPoint place, bool details = false) {
        etat().PressionSurface(place.x(), place.y());
        script = [this, type, lignes, details](QDialog& d) {
            QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("ChoixMateriel(%1)").arg(type)),
                              Qt::LeftButton);
            const char* champs[] = {"TextNomMateriel", "TextNumSerie", "TextReseau", "TextUC"};
            for (int i = 0; i < 4; ++i)
                d.findChild<QLineEdit*>(QString::fromLatin1(champs[i]))->setText(lignes.value(i));
            d.findChild<QCheckBox*>(QStringLiteral("CheckInfos"))->setChecked(true);
            if (details) {
                d.findChild<QPushButton*>(QStringLiteral("Details"))->click();
                feuilles()
                    .m_Form()
                    ->findChild<QPushButton*>(QStringLiteral("EnregistrerComm"))
                    ->click();
            }
            d.findChild<QPushButton*>(QStringLiteral("Valider"))->click();
        };
        const int avant = etat().iNbreIcones();
        trigger(QStringLiteral("MenuM_NouveauIcone"));
        script = nullptr;
        return etat().iNbreIcones() == avant + 1 ? etat().iIconeChoisie() : -1;
    }
};

} // namespace zolta::test
