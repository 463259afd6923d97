#include "ui/sheetcommands.h"

#include "app/application.h"
#include "core/messages.h"
#include "core/strings.h"
#include "materiel/feuilleops.h"
#include "materiel/textefeuille.h"
#include "plans/saisiemateriel.h"
#include "ui/listefeuilleform.h"
#include "ui/m_consulterform.h"
#include "ui/m_form.h"
#include "ui/mainform.h"
#include "ui/materielform.h"
#include "ui/plancommands.h"
#include "ui/printcommands.h"

#include <QPushButton>

namespace zolta {

SheetCommands::SheetCommands(Application& app, QWidget* parentWindow)
    : QObject(parentWindow), app_(app), parent_(parentWindow) {
    ContexteSaisie contexte;
    contexte.sFichierIni = app.etat().env.sFichierIni;
    contexte.sauvePreferences = [&app] { app.SauvePreferences(); };
    saisie_ = std::make_unique<SaisieFeuilleM>(std::move(contexte));
    AppState& e = app.etat();
    editeur_ = std::make_unique<EditeurFeuille>(e.base, *saisie_, e.iCommandeFeuille);
    // "sauve_feuille": the base alone is written after each saved sheet, with the backup
    // the user asked for.
    editeur_->sauveBaseM = [&app](BaseM&, const QString&) { return app.SauveBaseSeule(); };
}

SheetCommands::~SheetCommands() {
    delete consultation_;
    delete liste_;
    delete form_;
}

OptionsFeuille SheetCommands::options() const {
    const Preferences& p = app_.etat().prefs;
    OptionsFeuille o;
    o.affiche_aide = p.affiche_aide;
    o.sauve_feuille = p.sauve_feuille;
    o.message = p.message;
    o.init.init_feuille = p.init_feuille && !initSuspendu_;
    o.init.init_val = p.init_val;
    return o;
}

M_Form* SheetCommands::m_Form() {
    saisie_->contexte().sFichierIni = app_.etat().env.sFichierIni;
    if (!form_)
        form_ = new M_Form(*this, parent_);
    return form_;
}

ListeFeuilleForm* SheetCommands::listeFeuilles() const {
    return liste_;
}

M_ConsulterForm* SheetCommands::consultation() const {
    return consultation_;
}

void SheetCommands::CommandeCreerFeuille() {
    M_Form* form = m_Form();
    if (!editeur_->CommandeCreerFeuille(options(), [this] { app_.LieBaseM(); }))
        return;
    form->ouvre([this] {
        app_.RafraichitMenus();
        FinAttente();
    });
}

bool SheetCommands::ChargeFeuilleM(int numero, bool bAfficher, std::optional<int> icone,
                                   std::function<void()> ferme) {
    M_Form* form = m_Form();
    if (!editeur_->ChargeFeuille(numero, bAfficher, icone))
        return false;
    form->ouvre(std::move(ferme));
    return true;
}

M_ConsulterForm* SheetCommands::ConsulteFeuilleM(int numero, bool modal, bool bAfficher) {
    // A window kept for its texts only goes when the next one is made.
    delete consultation_;
    BaseM& base = app_.etat().base;
    if (bAfficher)
        MsgAttente();
    auto* form = new M_ConsulterForm(parent_);
    const int row = iGetLigneFeuille(base.grilles.Grille_M, 0, numero);
    if (row < 0) {
        delete form;
        MsgErreur(QStringLiteral("La feuille n° <") + QString::number(numero) +
                  QStringLiteral("> de type M est introuvable"));
        FinAttente();
        return nullptr;
    }
    form->affiche(sTrim(base.grilles.Grille_M.cell(row, 3)), sGetTexteFeuilleM(base, numero, 1),
                  sGetTexteFeuilleM(base, numero, 2));
    connect(form, &M_ConsulterForm::imprimer, this, [this, form] {
        if (imprimeConsultation)
            imprimeConsultation(form->texte1(), form->texte2());
    });
    consultation_ = form;
    if (bAfficher)
        form->montre(modal);
    return form;
}

void SheetCommands::CommandeListeFeuilles(ModeListe mode) {
    AppState& e = app_.etat();
    if (e.base.info.iNbFeuille == 0) {
        MsgInfo(textesModeListe(mode).baseVide);
        return;
    }
    e.iCommandeFeuille = static_cast<int>(mode);
    e.iDomaine = 2;
    e.iFeuilleChoisie = kAucuneFeuilleChoisie;
    MsgAttente();
    delete liste_;
    auto* liste = new ListeFeuilleForm(e.base.grilles.Grille_M, parent_);
    liste->setMode(mode);
    liste_ = liste;
    connect(liste, &ListeFeuilleForm::valide, this, [this, mode] { valideListe(mode); });
    connect(liste, &ListeFeuilleForm::annule, this, [this] {
        MsgAttente();
        app_.etat().iFeuilleChoisie = kAucuneFeuilleChoisie;
        fermeListe();
    });
    connect(liste, &QDialog::finished, this, [this, mode] {
        AppState& etat = app_.etat();
        if (mode == ModeListe::Supprimer)
            app_.RafraichitMenus();
        if (mode == ModeListe::Consulter) {
            etat.iCommandeFeuille = kCommandeCreation;
            if (etat.iFeuilleChoisie != kAucuneFeuilleChoisie)
                ConsulteFeuilleM(etat.iFeuilleChoisie, true, true);
        }
        FinAttente();
    });
    liste->setWindowModality(Qt::ApplicationModal);
    liste->show();
}

void SheetCommands::valideListe(ModeListe mode) {
    if (!liste_)
        return;
    MsgAttente();
    AppState& e = app_.etat();
    try {
        const int numero = liste_->numeroChoisi();
        switch (mode) {
        case ModeListe::Modifier:
            // The editor runs over the hidden list, which goes once the editor closes.
            liste_->hide();
            if (!ChargeFeuilleM(numero, true, std::nullopt, [this] { fermeListe(); }))
                fermeListe();
            return;
        case ModeListe::Supprimer:
            e.iCommandeFeuille = kCommandeCreation;
            if (MsgQuestion(QStringLiteral("Confirmez-vous la suppression de la Feuille n° <") +
                            QString::number(numero) + QStringLiteral("> ?")) == IDYES) {
                liste_->hide();
                supprimeFeuille(numero);
            }
            break;
        case ModeListe::Imprimer:
            // Printed, or its print dialog cancelled: the list stays for another sheet.
            if (!imprimeFeuille || imprimeFeuille(numero)) {
                liste_->annulerComm()->setFocus();
                FinAttente();
                return;
            }
            break;
        case ModeListe::Consulter:
            e.iCommandeFeuille = 1;
            e.iFeuilleChoisie = numero;
            break;
        }
    } catch (const std::exception& ex) {
        MsgErreur(QStringLiteral("Erreur lors du traitement de la sélection."), ex);
        FinAttente();
        // A list already hidden for the chosen sheet cannot be used any more.
        if (liste_ && liste_->isHidden())
            fermeListe();
        return;
    }
    fermeListe();
}

void SheetCommands::fermeListe() {
    FinAttente();
    if (liste_)
        liste_->done(QDialog::Accepted);
}

// The icons that stood for the deleted sheet no longer name it: its number may be given
// to the next sheet created.
void SheetCommands::supprimeFeuille(int numero) {
    AppState& e = app_.etat();
    if (!SupprimeFeuilleM(e.base, numero))
        return;
    e.plans.DelieFeuille(numero);
    e.base.UpdateInfoBaseM();
}

void SheetCommands::DetailsMateriel(SaisieMateriel& materiel,
                                    std::function<void(bool enregistre)> fini) {
    MsgAttente();
    AppState& e = app_.etat();
    e.bChargement = false;
    // CheckInit is suspended: the editor keeps the saved sheet's values, which go back
    // into the dialog.
    initSuspendu_ = true;
    const bool creation = materiel.description.iNumFeuille <= 0;
    const auto retour = [this, &materiel, fini, creation] {
        initSuspendu_ = false;
        const bool enregistre =
            RetourDetails(materiel, saisie_->M_Form(), editeur_->codeSortie(), creation);
        FinAttente();
        if (fini)
            fini(enregistre);
    };
    const auto abandon = [this, fini] {
        initSuspendu_ = false;
        FinAttente();
        if (fini)
            fini(false);
    };
    if (creation) {
        M_Form* form = m_Form();
        if (!editeur_->CommandeCreerFeuille(options(), {})) {
            abandon();
            return;
        }
        PrepareDetailsCreation(saisie_->M_Form(), materiel);
        form->ouvre(retour);
        return;
    }
    e.iCommandeFeuille = kCommandeModification;
    if (!ChargeFeuilleM(materiel.description.iNumFeuille, true, materiel.bande.tag, retour))
        abandon();
}

void SheetCommands::DetailsMateriel(MaterielForm& dialogue) {
    dialogue.litChamps();
    QPointer<MaterielForm> d(&dialogue);
    DetailsMateriel(dialogue.saisie(), [d](bool enregistre) {
        if (!d)
            return;
        if (enregistre) {
            if (auto* annuler = d->findChild<QPushButton*>(QStringLiteral("AnnulerComm")))
                annuler->hide();
        }
        d->rafraichit();
    });
}

void SheetCommands::connecte(MainForm& form) {
    form.setCommand(QStringLiteral("MenuM_NouveauFeuille"), [this] { CommandeCreerFeuille(); });
    form.setCommand(QStringLiteral("MenuM_ModifierFeuille"),
                    [this] { CommandeListeFeuilles(ModeListe::Modifier); });
    form.setCommand(QStringLiteral("MenuM_ImprimerFeuille"),
                    [this] { CommandeListeFeuilles(ModeListe::Imprimer); });
    form.setCommand(QStringLiteral("MenuM_SupprimerFeuille"),
                    [this] { CommandeListeFeuilles(ModeListe::Supprimer); });
    form.setCommand(QStringLiteral("MenuM_ConsulterFeuille"),
                    [this] { CommandeListeFeuilles(ModeListe::Consulter); });
}

void SheetCommands::installe(MainForm& main, PlanCommands* plans, PrintCommands* impressions) {
    connecte(main);
    if (plans)
        plans->setDetailsMateriel([this](MaterielForm& dialogue) { DetailsMateriel(dialogue); });
    if (impressions) {
        imprimeFeuille = [impressions](int numero) { return impressions->EditeFeuilleM(numero); };
        imprimeConsultation = [impressions](const QString& texte1, const QString& texte2) {
            impressions->ImprimeConsultation(texte1, texte2);
        };
    }
}

} // namespace zolta
