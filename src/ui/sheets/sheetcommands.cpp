#include "ui/sheets/sheetcommands.h"

#include "app/application.h"
#include "app/inventaireservice.h"
#include "core/messages.h"
#include "ui/plans/materielform.h"
#include "ui/plans/plancommands.h"
#include "ui/sheets/listefeuilleform.h"
#include "ui/sheets/m_consulterform.h"
#include "ui/sheets/m_form.h"
#include "ui/shell/mainform.h"

#include <QPushButton>

namespace zolta {

SheetCommands::SheetCommands(Application& app, QWidget* parentWindow)
    : QObject(parentWindow), app_(app), service_(app.sheetService()), parent_(parentWindow) {}

SheetCommands::~SheetCommands() {
    delete consultation_;
    delete liste_;
    delete form_;
}

M_Form* SheetCommands::m_Form() {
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
    if (service_.CommandeCreerFeuille())
        form->ouvre([this] { service_.FinEdition(); });
}

bool SheetCommands::ChargeFeuilleM(int numero, bool bAfficher, std::optional<int> icone,
                                   std::function<void()> ferme) {
    M_Form* form = m_Form();
    if (!service_.ChargeFeuilleM(numero, bAfficher, icone))
        return false;
    form->ouvre(std::move(ferme));
    return true;
}

M_ConsulterForm* SheetCommands::ConsulteFeuilleM(int numero, bool modal, bool bAfficher) {
    // A window kept for its texts only goes when the next one is made.
    delete consultation_;
    const std::optional<ConsultationFeuille> textes = service_.ConsulteFeuilleM(numero, bAfficher);
    if (!textes)
        return nullptr;
    auto* form = new M_ConsulterForm(parent_);
    form->affiche(textes->nom, textes->texte1, textes->texte2);
    connect(form, &M_ConsulterForm::imprimer, this, [this, form, nom = textes->nom] {
        if (service_.imprimeConsultation)
            service_.imprimeConsultation(form->texte1(), form->texte2(), nom);
    });
    form->setPlacements(placements(numero));
    connect(form, &M_ConsulterForm::allerA, this, &SheetCommands::allerA);
    // Modifier takes the road of Matériel > Modifier > Feuille... on this sheet.
    connect(form, &M_ConsulterForm::modifier, this, [this, numero] {
        if (m_Form()->isVisible())
            return;
        MsgAttente();
        if (!ChargeFeuilleM(numero, true, std::nullopt, [this] { service_.FinEdition(); }))
            FinAttente();
    });
    consultation_ = form;
    if (bAfficher)
        form->montre(modal);
    return form;
}

void SheetCommands::CommandeListeFeuilles(ModeListe mode) {
    if (!service_.CommandeListeFeuilles(mode))
        return;
    delete liste_;
    auto* liste = new ListeFeuilleForm(app_.etat().base.grilles.Grille_M, parent_);
    liste->setMode(mode);
    liste_ = liste;
    connect(liste, &ListeFeuilleForm::valide, this, [this, mode] { valideListe(mode); });
    connect(liste, &ListeFeuilleForm::annule, this, [this] {
        service_.AnnuleListe();
        fermeListe();
    });
    connect(liste, &QDialog::finished, this, [this, mode] {
        if (const std::optional<int> numero = service_.FinListe(mode))
            ConsulteFeuilleM(*numero, true, true);
    });
    liste->setWindowModality(Qt::ApplicationModal);
    liste->show();
}

void SheetCommands::valideListe(ModeListe mode) {
    if (!liste_)
        return;
    switch (service_.ValideListe(mode, liste_->numeroChoisi())) {
    case SuiteListe::Editeur:
        // The editor runs over the hidden list, which goes once the editor closes.
        liste_->hide();
        m_Form()->ouvre([this] { fermeListe(); });
        return;
    case SuiteListe::Reste:
        liste_->annulerComm()->setFocus();
        return;
    case SuiteListe::Ferme:
        fermeListe();
        return;
    }
}

void SheetCommands::fermeListe() {
    FinAttente();
    if (liste_)
        liste_->done(QDialog::Accepted);
}

void SheetCommands::DetailsMateriel(SaisieMateriel& materiel,
                                    std::function<void(bool enregistre)> fini) {
    M_Form* form = m_Form();
    if (!service_.OuvreDetails(materiel)) {
        if (fini)
            fini(false);
        return;
    }
    form->ouvre([this, &materiel, fini] {
        const bool enregistre = service_.FinDetails(materiel);
        if (fini)
            fini(enregistre);
    });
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

std::vector<PlacementIcone> SheetCommands::placements(int numero) {
    return app_.inventaireService().placements(numero);
}

void SheetCommands::allerA(int slot, int icone) {
    if (allerA_)
        allerA_(slot, icone);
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

void SheetCommands::installe(MainForm& main, PlanCommands* plans) {
    connecte(main);
    if (!plans)
        return;
    plans->setDetailsMateriel([this](MaterielForm& dialogue) { DetailsMateriel(dialogue); });
    plans->setOuvreFeuille([this](int numero) { ConsulteFeuilleM(numero, true, true); });
    setAllerA([plans](int slot, int icone) { plans->montreIcone(slot, icone); });
}

} // namespace zolta
