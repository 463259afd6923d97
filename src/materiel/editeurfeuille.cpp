/*
 * Holds the sheet editor's logic apart from its window. The constructor hooks `chargeFenetre` into
 * the input's context, so creating the header record numbers a new sheet and resets the opening
 * flag. `iCommandeFeuille_` is shared by reference with the caller and decides between creation
 * and modification. `CommandeCreerFeuille` or `ChargeFeuille` sets the mode and shows the editor,
 * then the first `Activation` takes the fingerprint that `bModifiee` compares against.
 * `Enregistrer` validates, writes to the base and may save the file; it and `Annuler` then hide
 * the editor and reinitialise the input.
 */
#include "materiel/editeurfeuille.h"

#include "core/messages.h"
#include "core/strings.h"
#include "materiel/basewriter.h"
#include "materiel/colonnes.h"
#include "materiel/controlesfeuille.h"

namespace zolta {

// Installs the default file writer, which the application may replace before a save.
EditeurFeuille::EditeurFeuille(BaseM& base, SaisieFeuilleM& saisie, int& iCommandeFeuille)
    : base_(base), saisie_(saisie), iCommandeFeuille_(iCommandeFeuille), caption_(kCaptionCreation),
      captionEnregistrer_(kCaptionEnregistrer) {
    // The lambda captures this, so the hook must be removed before the editor goes away; the
    // destructor does that.
    saisie_.contexte().chargeEntete = [this](EnteteFeuille& entete) { chargeFenetre(entete); };
    sauveBaseM = [](BaseM& base, const QString& path) { return SauveBaseM(base, path); };
}

// Clearing the hook keeps a later header creation from calling into a destroyed editor.
EditeurFeuille::~EditeurFeuille() {
    saisie_.contexte().chargeEntete = nullptr;
}

// Hidden wins over the mode; any command value other than kCommandeModification, not only
// kCommandeCreation, reports Creation.
EtatEditeur EditeurFeuille::etat() const {
    if (!visible_)
        return EtatEditeur::Cache;
    return iCommandeFeuille_ == kCommandeModification ? EtatEditeur::Modification
                                                      : EtatEditeur::Creation;
}

// The load step of the window, when its header record is created.
void EditeurFeuille::chargeFenetre(EnteteFeuille& entete) {
    // In creation the number shown is the last one plus one: with iDernierNumero 41 the label
    // reads "42", which Enregistrer later reads back into iDernierNumero.
    MsgAttente();
    AfficheAide(QStringLiteral("Initialisation des listes..."));
    if (iCommandeFeuille_ == kCommandeCreation) {
        entete.LabelNumero = QString::number(base_.info.iDernierNumero + 1);
        entete.LabelDate = sAujourdhui();
    }
    // Resetting ouvert_ makes the next Activation count as the first, so it takes a fresh
    // fingerprint.
    codeSortie_ = CodeSortie::Annule;
    ouvert_ = false;
}

// Dropping the fingerprint makes bModifiee false until the next first activation.
void EditeurFeuille::cache() {
    visible_ = false;
    ouvert_ = false;
    empreinte_.reset();
}

// Only the first activation after a load, save or cancel does this work. The fingerprint is taken
// after the supplier is cleared, so that clearing is not counted as a change.
void EditeurFeuille::Activation() {
    if (!ouvert_) {
        // A sheet opened for modification keeps the supplier it was loaded with.
        if (iCommandeFeuille_ == kCommandeCreation)
            saisie_.M_Form().FournisseurText.clear();
        ouvert_ = true;
        empreinte_ = EmpreinteFeuilleM(saisie_);
    }
    // Runs on every activation, ending the wait notice that the command or load step started.
    FinAttente();
}

// False with no fingerprint, that is before the first activation or after cache.
bool EditeurFeuille::bModifiee() {
    return empreinte_ && *empreinte_ != EmpreinteFeuilleM(saisie_);
}

// Short-circuits: nothing is asked when the sheet is unchanged, and only an explicit Yes lets it
// close.
bool EditeurFeuille::bAbandonAccepte() {
    return !bModifiee() ||
           MsgQuestion(QStringLiteral("Abandonner les modifications de la feuille ?"), IDNO) ==
               IDYES;
}

// Each early return ends the wait notice itself. Name and serial are required after trimming, so "
// " counts as empty. They are checked before the other controls, so only the first failure is
// reported.
ResultatEnregistrement EditeurFeuille::Enregistrer(const OptionsFeuille& options) {
    MsgAttente();
    EnteteFeuille& h = saisie_.M_Form();
    if (sTrim(h.NomText).isEmpty()) {
        MsgErreur(QStringLiteral("Vous devez obligatoirement saisir le nom du Matériel."));
        FinAttente();
        // The section is empty because both required fields are in the header.
        return {false, QStringLiteral("NomText"), {}};
    }
    if (sTrim(h.NumSerieText).isEmpty()) {
        MsgErreur(
            QStringLiteral("Vous devez obligatoirement saisir le numéro de série du Matériel."));
        FinAttente();
        return {false, QStringLiteral("NumSerieText"), {}};
    }
    if (std::optional<ResultatEnregistrement> refus = refusControles()) {
        FinAttente();
        return *refus;
    }
    try {
        // Dates are rewritten only after the checks have passed. The date question therefore shows
        // what was typed, and the base receives dd/mm/yyyy, e.g. "1/2/2024" becomes "01/02/2024".
        normaliseDates(saisie_);
        const bool modification = iCommandeFeuille_ == kCommandeModification;
        if (modification) {
            codeSortie_ = CodeSortie::Modifie;
            UpdateFeuilleM(base_, saisie_);
            // Rows are re-sorted by number after the update.
            SortedGrid(base_.grilles.Grille_M, ColM::Numero);
        } else {
            // Creation counts the sheet, takes the last number from the label built in
            // chargeFenetre, marks the base as changed, inserts the row and then updates the base
            // info.
            base_.info.iNbFeuille += 1;
            base_.info.iDernierNumero = iValeur(h.LabelNumero);
            base_.info.iModifie = 1;
            codeSortie_ = CodeSortie::Cree;
            InsereNewFeuilleM(base_, saisie_);
            base_.UpdateInfoBaseM();
        }
        // The file is written only when the option is set and a writer is installed, at the path
        // kept in the base info.
        if (options.sauve_feuille && sauveBaseM)
            sauveBaseM(base_, base_.info.sChemin);
        if (options.message)
            MsgInfo(modification ? QStringLiteral("Feuille M modifiée")
                                 : QStringLiteral("Feuille M enregistrée"));
        // The editor is hidden before the input is reinitialised, which here passes false where
        // CommandeCreerFeuille passes true.
        cache();
        ERROR_InitialiseFeuilleM(base_, saisie_, false, options.init);
        FinAttente();
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("Erreur de traitement dans EnregistrerComm_Click()"), e);
        FinAttente();
        return {false, {}, {}};
    }
    return {true, {}, {}};
}

// Checks run in a fixed order. Line breaks and values read as none refuse outright, while
// impossible dates and duplicates are asked about. The first check that refuses ends the run, and
// its field's place becomes the focus.
std::optional<ResultatEnregistrement> EditeurFeuille::refusControles() {
    const auto refus = [](const PlaceChamp& place) {
        return ResultatEnregistrement{false, place.controle, place.section};
    };
    if (const std::optional<ChampMultiligne> champ = champAvecRetourLigne(saisie_)) {
        MsgErreur((champ->liste ? QStringLiteral("Une entrée de la liste « ")
                                : QStringLiteral("Le champ « ")) +
                  champ->nom +
                  (champ->liste ? QStringLiteral(" » contient un retour à la ligne, que la base "
                                                 "ne peut pas enregistrer : modifiez-la.")
                                : QStringLiteral(" » contient un retour à la ligne, que la base "
                                                 "ne peut pas enregistrer : retirez-le.")));
        return refus(champ->place);
    }
    if (const std::optional<ChampAucuneValeur> champ = champLuCommeAucuneValeur(saisie_)) {
        MsgErreur(sRefusAucuneValeur(*champ));
        return refus(champ->place);
    }
    // Any answer other than Yes, including the default No, refuses. The focus goes to the first
    // impossible date in the dialog's order.
    if (const std::vector<DateImpossible> dates = datesImpossibles(saisie_);
        !dates.empty() && MsgQuestion(sQuestionDates(dates), IDNO) != IDYES)
        return refus(dates.front().place);
    if (const std::optional<QuestionDoublons> doublons = questionDoublons(base_, saisie_);
        doublons && MsgQuestion(doublons->texte, IDNO) != IDYES)
        return refus(placeIdentite(doublons->premier));
    return std::nullopt;
}

// Only the header fields are reset here; LabelModif and UCText get their default texts back rather
// than being emptied.
void EditeurFeuille::Annuler(const OptionsFeuille& options) {
    MsgAttente();
    EnteteFeuille& h = saisie_.M_Form();
    h.LabelNumero.clear();
    h.LabelDate.clear();
    h.NomText.clear();
    h.NumSerieText.clear();
    h.DepartementText.clear();
    h.LabelModif = QStringLiteral("aucune.");
    h.UCText = QStringLiteral("PC compatible");
    codeSortie_ = CodeSortie::Annule;
    cache();
    ERROR_InitialiseFeuilleM(base_, saisie_, false, options.init);
    FinAttente();
}

// The base counts as linked when its short name is not blank. After lieBaseM runs it is checked
// again, and the command gives up if it is still blank.
bool EditeurFeuille::CommandeCreerFeuille(const OptionsFeuille& options,
                                          const std::function<void()>& lieBaseM) {
    MsgAttente();
    if (sTrim(base_.info.sNomCourt).isEmpty()) {
        MsgInfo(QStringLiteral("Vous devez Lier ou ouvrir une base Matériel."));
        if (lieBaseM)
            lieBaseM();
        if (sTrim(base_.info.sNomCourt).isEmpty()) {
            FinAttente();
            return false;
        }
        // Shows the wait notice again once the link command has run.
        MsgAttente();
    }
    // The mode is set before ERROR_InitialiseFeuilleM and M_Form(), so chargeFenetre, reached
    // through the hook, numbers and dates the new sheet. On success the wait notice stays on for
    // the caller to end.
    iCommandeFeuille_ = kCommandeCreation;
    ERROR_InitialiseFeuilleM(base_, saisie_, true, options.init);
    saisie_.M_Form();
    captionEnregistrer_ = kCaptionEnregistrer;
    caption_ = kCaptionCreation;
    visible_ = true;
    return true;
}

// The captions switch to modification even when the sheet is not found. False is returned both
// when the load fails and when bAfficher is false; in those cases the mode and visibility are left
// untouched.
bool EditeurFeuille::ChargeFeuille(int numero, bool bAfficher, std::optional<int> icone) {
    saisie_.M_Form();
    captionEnregistrer_ = kCaptionModifier;
    caption_ = kCaptionModification;
    if (!ChargeFeuilleM(base_, saisie_, numero, icone))
        return false;
    if (!bAfficher)
        return false;
    iCommandeFeuille_ = kCommandeModification;
    visible_ = true;
    return true;
}

const QList<QPair<QString, QString>>& captionsM_Form() {
    // Built once on first call; entries keep the order of the window's labels and buttons.
    static const QList<QPair<QString, QString>> captions{
        {QStringLiteral("Label4"), QStringLiteral("Feuille n° :")},
        {QStringLiteral("LabelNumero"), QStringLiteral("0")},
        {QStringLiteral("Label1"), QStringLiteral("Date de création :")},
        {QStringLiteral("LabelDate"), QStringLiteral("Aujourd'hui")},
        {QStringLiteral("Label2"), QStringLiteral("Date de modification :")},
        {QStringLiteral("LabelModif"), QStringLiteral("aucune.")},
        {QStringLiteral("Label3"), QStringLiteral("Nom, ou désignation du matériel :")},
        {QStringLiteral("Label5"), QStringLiteral("Numéro de série :")},
        {QStringLiteral("Label6"), QStringLiteral("Modèle, Unité centrale :")},
        {QStringLiteral("Label9"), QStringLiteral("Adresse réseau :")},
        {QStringLiteral("Label7"), QStringLiteral("Département :")},
        {QStringLiteral("Label8"), QStringLiteral("Cout d'origine :")},
        {QStringLiteral("LabelEditeur"), QStringLiteral("Fournisseur :")},
        {QStringLiteral("SousLabelEditeur"), QStringLiteral("Liste fournisseur(s) connu(s) :")},
        {QStringLiteral("ConsulterFournisseur"), QStringLiteral("Consulter...")},
        {QStringLiteral("Label11"),
         QStringLiteral("Accès aux descriptions détaillées du Matériel")},
        {QStringLiteral("EnregistrerComm"), QStringLiteral("Enregistrer")},
        {QStringLiteral("AnnulerComm"), QStringLiteral("Annuler")},
        {QStringLiteral("AideFeuille"), QStringLiteral("Aide")},
        {QStringLiteral("PanelAide"), QStringLiteral("Zone d'affichage de l'aide...")},
    };
    return captions;
}

// Linear search returning the first match. Controls absent from the table get an empty string,
// e.g. "Label4" has a caption but no help text.
QString sAideM_Form(const QString& controle) {
    static const QList<QPair<QString, QString>> aides{
        {QStringLiteral("ZoneEntete"), QStringLiteral("Entête des informations de la Feuille M.")},
        {QStringLiteral("Image1"), QStringLiteral("Indique que l'utilisateur est en mode M")},
        {QStringLiteral("LabelNumero"), QStringLiteral("Numéro d'identification de la Feuille")},
        {QStringLiteral("NomText"),
         QStringLiteral("Champ de saisie du nom ou de la désignation du Matériel.")},
        {QStringLiteral("NumSerieText"),
         QStringLiteral("Champ de saisie du numéro de série du Matériel.")},
        {QStringLiteral("UCText"), QStringLiteral("Champ de saisie du type de l'unité central.")},
        {QStringLiteral("DepartementText"),
         QStringLiteral(
             "Champ de saisie du Département, ou du Bureau, auquel appartient le Matériel.")},
        {QStringLiteral("FournisseurText"), QStringLiteral("Champ de saisie du fournisseur.")},
        {QStringLiteral("PanelAide"),
         QStringLiteral(
             "Zone d'affichage de l'aide liée aux déplacements du curseur de la souris")},
        {QStringLiteral("ECS_Comm"),
         QStringLiteral(
             "Bouton d'affichage de la fenêtre de description : écran, clavier, souris.")},
        {QStringLiteral("Interne_Comm"),
         QStringLiteral(
             "Bouton d'affichage de la fenêtre de description : caractéristiques internes.")},
        {QStringLiteral("Imprimante_Comm"),
         QStringLiteral(
             "Bouton d'affichage de la fenêtre des imprimantes accessibles par l'ordinateur.")},
        {QStringLiteral("User_Comm"),
         QStringLiteral("Bouton d'affichage de la fenêtre de description : emplacement, "
                        "utilisateur, responsable...")},
        {QStringLiteral("Soft_Comm"),
         QStringLiteral(
             "Bouton d'affichage de la fenêtre de description : les logiciels installés.")},
        {QStringLiteral("Reseau_Comm"),
         QStringLiteral("Bouton d'affichage de la fenêtre de description : caractéristiques et "
                        "connectiques réseau.")},
        {QStringLiteral("Support_Comm"),
         QStringLiteral("Bouton d'affichage de la fenêtre de description : supports magnétiques.")},
        {QStringLiteral("Systeme_Comm"),
         QStringLiteral("Bouton d'affichage de la fenêtre de description : OS, garantie, etc.")},
        {QStringLiteral("Perifs_Comm"),
         QStringLiteral(
             "Bouton d'affichage de la fenêtre de description : les Autres périphériques.")},
        {QStringLiteral("Notes_Comm"),
         QStringLiteral("Bouton d'affichage de la fenêtre de saisie d'une note sur le Matériel.")},
        {QStringLiteral("EnregistrerComm"), QStringLiteral("Valide les saisies de la Feuille.")},
        {QStringLiteral("AnnulerComm"),
         QStringLiteral("Annule toute modification des champs de saisie et ferme la fenêtre.")},
        {QStringLiteral("AideFeuille"),
         QStringLiteral("Affiche l'aide sur la création d'une feuille M.")},
    };
    for (const auto& [nom, aide] : aides) {
        if (nom == controle)
            return aide;
    }
    return {};
}

} // namespace zolta
