/*
 * Connects the application state to the sheet editor and the sheet list: it owns the
 * SaisieFeuilleM input and an EditeurFeuille over the base, and hands each call options built from
 * the user's preferences. The list runs in three steps: CommandeListeFeuilles stores the mode in
 * AppState, ValideListe acts on the chosen sheet and tells the window whether to stay, close or
 * give way to the editor, and FinListe ends it and returns any sheet to consult. OuvreDetails and
 * FinDetails bracket an editor session opened from the new-hardware dialog, during which
 * initSuspendu_ turns init_feuille off.
 */
#include "app/sheetservice.h"

#include "app/application.h"
#include "core/messages.h"
#include "core/strings.h"
#include "materiel/colonnes.h"
#include "materiel/feuilleops.h"
#include "materiel/textefeuille.h"
#include "plans/saisiemateriel.h"

namespace zolta {

namespace {

// Before a creation from the new-hardware dialog: the dialog's name, serial number, model,
// address and kind over the values the editor was prepared with.
void prepareCreation(EnteteFeuille& entete, const SaisieMateriel& materiel) {
    const DescriptionMateriel& d = materiel.description;
    entete.NomText = d.sNomMateriel;
    entete.NumSerieText = d.sNumSerie;
    entete.UCText = d.sUC;
    entete.TextReseau = d.sReseau;
    // The tag of the dialog's chosen band becomes the editor's type list choice.
    entete.ScrollListe = materiel.bande.tag;
}

// The editor has closed over the new-hardware dialog: a saved sheet goes back into it.
bool retourEditeur(SaisieMateriel& materiel, const EnteteFeuille& entete, CodeSortie code,
                   bool creation) {
    DescriptionMateriel& d = materiel.description;
    // A creation clears the dialog's sheet number before the cancel check, so a cancelled creation
    // leaves it with none; in a modification, a type changed in the editor is applied even when
    // cancelled.
    if (creation)
        d.iNumFeuille = 0;
    else if (entete.ScrollListe != materiel.bande.tag)
        materiel.ChoisitType(entete.ScrollListe);
    if (code == CodeSortie::Annule)
        return false;
    d.sNomMateriel = entete.NomText;
    d.sNumSerie = entete.NumSerieText;
    d.sReseau = entete.TextReseau;
    d.sUC = entete.UCText;
    // Acts only when the dialog already holds a sheet number: after a modification.
    materiel.AfficheFeuilleLiee();
    if (!creation)
        return true;
    const QString label = materiel.LabelNumFeuille;
    // Keeps the label up to its degree sign and puts the new number after it: "Feuille n° 12" with
    // LabelNumero "15" gives "Feuille n° 15"; a label without the sign keeps all its text before
    // "° 15".
    const qsizetype degre = label.indexOf(QChar(0x00B0));
    materiel.LabelNumFeuille =
        (degre < 0 ? label : label.left(degre)) + QStringLiteral("° ") + entete.LabelNumero;
    d.iNumFeuille = iValeur(entete.LabelNumero);
    materiel.labelNumFeuilleVisible = true;
    materiel.texteDetails = QStringLiteral(" Modifier les informations de la Feuille Matériel...");
    return true;
}

} // namespace

// Both lambdas hold a reference to app, so the service and its editor must not outlive it.
SheetService::SheetService(Application& app) : app_(app) {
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

SheetService::~SheetService() = default;

SaisieFeuilleM& SheetService::saisie() {
    // The settings file is known once the application has started.
    saisie_->contexte().sFichierIni = app_.etat().env.sFichierIni;
    return *saisie_;
}

OptionsFeuille SheetService::options() const {
    const Preferences& p = app_.etat().prefs;
    OptionsFeuille o;
    o.affiche_aide = p.affiche_aide;
    o.sauve_feuille = p.sauve_feuille;
    o.message = p.message;
    // Turned off while the details of the new-hardware dialog are open.
    o.init.init_feuille = p.init_feuille && !initSuspendu_;
    o.init.init_val = p.init_val;
    return o;
}

// ---- The editor --------------------------------------------------------------------------

bool SheetService::CommandeCreerFeuille() {
    // Called only for its refresh of the settings file path.
    saisie();
    return editeur_->CommandeCreerFeuille(options(), [this] { app_.LieBaseM(); });
}

void SheetService::FinEdition() {
    app_.RafraichitMenus();
    FinAttente();
}

ResultatEnregistrement SheetService::Enregistrer() {
    const ResultatEnregistrement r = editeur_->Enregistrer(options());
    // A sheet validated is kept at once in the recovery copy.
    if (r.enregistre)
        app_.EcritCopieSecours();
    return r;
}

void SheetService::Annuler() {
    editeur_->Annuler(options());
}

void SheetService::Activation() {
    editeur_->Activation();
}

bool SheetService::ChargeFeuilleM(int numero, bool bAfficher, std::optional<int> icone) {
    saisie();
    return editeur_->ChargeFeuille(numero, bAfficher, icone);
}

std::optional<ConsultationFeuille> SheetService::ConsulteFeuilleM(int numero, bool bAfficher) {
    BaseM& base = app_.etat().base;
    if (bAfficher)
        MsgAttente();
    // A negative row means no sheet with that number; the wait state is then ended here.
    const int row = iGetLigneFeuille(base.grilles.Grille_M, ColM::Numero, numero);
    if (row < 0) {
        MsgErreur(QStringLiteral("La feuille n° <") + QString::number(numero) +
                  QStringLiteral("> de type M est introuvable"));
        FinAttente();
        return std::nullopt;
    }
    return ConsultationFeuille{sTrim(base.grilles.Grille_M.cell(row, ColM::Nom)),
                               sGetTexteFeuilleM(base, numero, 1),
                               sGetTexteFeuilleM(base, numero, 2)};
}

// ---- The sheet list ----------------------------------------------------------------------

bool SheetService::CommandeListeFeuilles(ModeListe mode) {
    AppState& e = app_.etat();
    // An empty base shows the mode's message and the list is not opened.
    if (e.base.info.iNbFeuille == 0) {
        MsgInfo(textesModeListe(mode).baseVide);
        return false;
    }
    // The enum's values are those of iCommandeFeuille; clearing the choice makes FinListe return
    // nothing unless a sheet is chosen.
    e.iCommandeFeuille = static_cast<int>(mode);
    e.iDomaine = 2;
    e.iFeuilleChoisie = kAucuneFeuilleChoisie;
    MsgAttente();
    return true;
}

SuiteListe SheetService::ValideListe(ModeListe mode, int numero) {
    MsgAttente();
    AppState& e = app_.etat();
    // Once the list has made way for the chosen sheet, it cannot be used any more.
    bool listeQuittee = false;
    try {
        switch (mode) {
        case ModeListe::Modifier:
            // Set before loading, so an exception thrown by ChargeFeuilleM closes the list.
            listeQuittee = true;
            return ChargeFeuilleM(numero, true) ? SuiteListe::Editeur : SuiteListe::Ferme;
        case ModeListe::Supprimer:
            // Set before the question, whether the deletion is confirmed or not.
            e.iCommandeFeuille = kCommandeCreation;
            if (MsgQuestion(QStringLiteral("Confirmez-vous la suppression de la Feuille n° <") +
                            QString::number(numero) + QStringLiteral("> ?")) == IDYES) {
                listeQuittee = true;
                SupprimeFeuille(numero);
            }
            return SuiteListe::Ferme;
        case ModeListe::Imprimer:
            // Printed, or its print dialog cancelled: the list stays for another sheet.
            if (!imprimeFeuille || imprimeFeuille(numero)) {
                FinAttente();
                return SuiteListe::Reste;
            }
            return SuiteListe::Ferme;
        case ModeListe::Consulter:
            // The choice is only recorded; FinListe returns it once the list has closed.
            e.iCommandeFeuille = 1;
            e.iFeuilleChoisie = numero;
            return SuiteListe::Ferme;
        }
    } catch (const std::exception& ex) {
        MsgErreur(QStringLiteral("Erreur lors du traitement de la sélection."), ex);
        FinAttente();
        return listeQuittee ? SuiteListe::Ferme : SuiteListe::Reste;
    }
    // Reached only for a mode matching none of the cases.
    return SuiteListe::Ferme;
}

void SheetService::AnnuleListe() {
    MsgAttente();
    app_.etat().iFeuilleChoisie = kAucuneFeuilleChoisie;
}

std::optional<int> SheetService::FinListe(ModeListe mode) {
    AppState& e = app_.etat();
    std::optional<int> aConsulter;
    // The deletions made from the list change the base the menus depend on.
    if (mode == ModeListe::Supprimer)
        app_.RafraichitMenus();
    if (mode == ModeListe::Consulter) {
        e.iCommandeFeuille = kCommandeCreation;
        // AnnuleListe resets the choice, so a cancelled list returns nothing.
        if (e.iFeuilleChoisie != kAucuneFeuilleChoisie)
            aConsulter = e.iFeuilleChoisie;
    }
    FinAttente();
    return aConsulter;
}

bool SheetService::SupprimeFeuille(int numero) {
    AppState& e = app_.etat();
    // On failure the plans and the base information are left as they were.
    if (!SupprimeFeuilleM(e.base, numero))
        return false;
    e.plans.DelieFeuille(numero);
    e.base.UpdateInfoBaseM();
    return true;
}

// ---- Details of the new-hardware dialog ----------------------------------------------------

bool SheetService::OuvreDetails(SaisieMateriel& materiel) {
    MsgAttente();
    AppState& e = app_.etat();
    // Set before the editor opens, so options() already gives init_feuille off.
    e.bChargement = false;
    initSuspendu_ = true;
    // A dialog with no sheet number yet, zero or less, creates one instead of loading it.
    creationDetails_ = materiel.description.iNumFeuille <= 0;
    bool ouvert = false;
    if (creationDetails_) {
        saisie();
        // No LieBaseM callback here, unlike CommandeCreerFeuille.
        ouvert = editeur_->CommandeCreerFeuille(options(), {});
        // Applied after the editor is prepared, so the dialog's values replace the ones it started
        // with.
        if (ouvert)
            prepareCreation(saisie_->M_Form(), materiel);
    } else {
        e.iCommandeFeuille = kCommandeModification;
        ouvert = ChargeFeuilleM(materiel.description.iNumFeuille, true, materiel.bande.tag);
    }
    // On failure the suspension ends at once; on success it lasts until FinDetails.
    if (!ouvert)
        finDetails();
    return ouvert;
}

bool SheetService::FinDetails(SaisieMateriel& materiel) {
    // Uses the creationDetails_ of the last OuvreDetails, so it must follow one that returned
    // true.
    const bool enregistre =
        retourEditeur(materiel, saisie_->M_Form(), editeur_->codeSortie(), creationDetails_);
    finDetails();
    return enregistre;
}

void SheetService::finDetails() {
    initSuspendu_ = false;
    FinAttente();
}

} // namespace zolta
