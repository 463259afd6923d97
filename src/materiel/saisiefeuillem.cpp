/*
 * Keeps one optional record per window of the sheet editor and the small rules its dialogs apply
 * to their fields. Each M_ accessor creates its record from initial values on first call, runs its
 * load step (the header callback, the fixed list fillers, or the settings-file load for the
 * internals), and returns a reference that stays valid until Decharge resets it. The internals
 * mark is raised by changeTexte or by a load that sets texts, and it decides whether
 * FermeM_InterneForm saves the lists. The remaining functions convert note line ends and normalise
 * typed numbers.
 */
#include "materiel/saisiefeuillem.h"

#include "core/strings.h"

#include <cmath>

namespace zolta {

namespace {

// Creates the record only when empty, so later calls return the same object and edits persist
// until a reset.
template <typename T> T& cree(std::optional<T>& record) {
    if (!record)
        record.emplace();
    return *record;
}

// A whole value below 1e15 is written without decimals, anything else with 15 significant digits:
// 16.0 gives "16", 16.5 gives "16.5". The bound keeps the cast within qint64.
QString nombreEcrit(double value) {
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace

void PeriphForm::appliqueOnduleur() {
    if (!sTrim(TextOnduleur).isEmpty())
        CheckOnduleur = true;
}

void ReseauForm::appliqueModem() {
    if (!sTrim(ModemText).isEmpty())
        CheckModem = true;
}

void EcsForm::ChoisitSouris(int modele) {
    // Model 5 only disables the group and keeps its last buttons; models other than 0, 2 and 5
    // enable it without changing the buttons.
    if (modele == SourisAucune) {
        ZoneBoutonsEnabled = false;
    } else {
        ZoneBoutonsEnabled = true;
        if (modele == 0)
            ZoneBoutons = BoutonsSouris::Bouton2;
        else if (modele == 2)
            ZoneBoutons = BoutonsSouris::Bouton1;
    }
    Souris = modele;
}

void InterneForm::changeTexte(ListeDeroulante& liste, const QString& text) {
    if (liste.text == text)
        return;
    liste.text = text;
    // Compared by address: the chipset text is stored but never raises the mark, as
    // FermeM_InterneForm never grows that list.
    if (&liste != &ListeChipset)
        listesModifiees = true;
}

SaisieFeuilleM::SaisieFeuilleM(ContexteSaisie contexte) : contexte_(std::move(contexte)) {}

EnteteFeuille& SaisieFeuilleM::M_Form() {
    // chargeEntete runs only at creation and only when the context supplies one, so a reset header
    // is reloaded on its next use.
    if (!entete_) {
        entete_.emplace();
        if (contexte_.chargeEntete)
            contexte_.chargeEntete(*entete_);
    }
    return *entete_;
}

EcsForm& SaisieFeuilleM::M_ECS_Form() {
    if (!ecs_) {
        ecs_.emplace();
        RemplitListeEcrans(ecs_->ListeEcran);
    }
    return *ecs_;
}

ReseauForm& SaisieFeuilleM::M_ReseauForm() {
    return cree(reseau_);
}

InterneForm& SaisieFeuilleM::M_InterneForm() {
    if (!interne_) {
        interne_.emplace();
        InterneForm& form = *interne_;
        // The load step fills the lists from the settings file; the texts it sets count
        // as changes, as typed ones do.
        ChargeListesInternes(form, contexte_.sFichierIni, contexte_.sauvePreferences);
        // Any non-empty CPU, frequency or BIOS text left by the load marks the lists as changed;
        // the chipset text is ignored, as in changeTexte.
        form.listesModifiees = !form.ListeCpu.text.isEmpty() ||
                               !form.ListeFrequence.text.isEmpty() ||
                               !form.ListeBios.text.isEmpty();
        // RAM starts at 16 Mo and cache at 512 Ko on each creation; the load step only touches the
        // four lists.
        form.TextRAM = QStringLiteral("16");
        form.TextCache = QStringLiteral("512");
    }
    return *interne_;
}

SupportsForm& SaisieFeuilleM::M_SupportsForm() {
    return cree(supports_);
}

ImprimantesForm& SaisieFeuilleM::M_ImprimantesForm() {
    return cree(imprimantes_);
}

SystemeForm& SaisieFeuilleM::M_SystemeForm() {
    if (!systeme_) {
        systeme_.emplace();
        RemplitListeOS(systeme_->ListeOS);
        RemplitListeConstructeurs(systeme_->ListeConstructeur);
        RemplitListeEtats(systeme_->ListeEtatMicro);
    }
    return *systeme_;
}

UserForm& SaisieFeuilleM::M_UserForm() {
    return cree(user_);
}

PeriphForm& SaisieFeuilleM::M_PeriphForm() {
    return cree(periph_);
}

LogicielForm& SaisieFeuilleM::M_LogicielForm() {
    return cree(logiciel_);
}

NoteForm& SaisieFeuilleM::M_NoteForm() {
    return cree(note_);
}

bool SaisieFeuilleM::estCharge(FenetreM fenetre) const {
    switch (fenetre) {
    case FenetreM::M_Form:
        return entete_.has_value();
    case FenetreM::M_ECS_Form:
        return ecs_.has_value();
    case FenetreM::M_ImprimantesForm:
        return imprimantes_.has_value();
    case FenetreM::M_InterneForm:
        return interne_.has_value();
    case FenetreM::M_LogicielForm:
        return logiciel_.has_value();
    case FenetreM::M_NoteForm:
        return note_.has_value();
    case FenetreM::M_PeriphForm:
        return periph_.has_value();
    case FenetreM::M_ReseauForm:
        return reseau_.has_value();
    case FenetreM::M_SupportsForm:
        return supports_.has_value();
    case FenetreM::M_SystemeForm:
        return systeme_.has_value();
    case FenetreM::M_UserForm:
        return user_.has_value();
    }
    return false;
}

void SaisieFeuilleM::Decharge(FenetreM fenetre) {
    switch (fenetre) {
    case FenetreM::M_Form:
        entete_.reset();
        break;
    case FenetreM::M_ECS_Form:
        ecs_.reset();
        break;
    case FenetreM::M_ImprimantesForm:
        imprimantes_.reset();
        break;
    case FenetreM::M_InterneForm:
        interne_.reset();
        break;
    case FenetreM::M_LogicielForm:
        logiciel_.reset();
        break;
    case FenetreM::M_NoteForm:
        note_.reset();
        break;
    case FenetreM::M_PeriphForm:
        periph_.reset();
        break;
    case FenetreM::M_ReseauForm:
        reseau_.reset();
        break;
    case FenetreM::M_SupportsForm:
        supports_.reset();
        break;
    case FenetreM::M_SystemeForm:
        systeme_.reset();
        break;
    case FenetreM::M_UserForm:
        user_.reset();
        break;
    }
}

void FermeM_InterneForm(InterneForm& form, const QString& sFichierIni) {
    // Lookup runs with select false, so the selection stays; a blank text or one already found is
    // not added.
    for (ListeDeroulante* liste : {&form.ListeCpu, &form.ListeFrequence, &form.ListeBios}) {
        // A blank field is not a value to offer again.
        if (!sTrim(liste->text).isEmpty() && iCherchePosListe(*liste, liste->text, false) < 0)
            liste->addItem(liste->text);
    }
    // Adding entries does not raise the mark; clearing it after saving prevents a second save when
    // the dialog closes unchanged.
    if (form.listesModifiees) {
        SauveListesInternes(form, sFichierIni);
        form.listesModifiees = false;
    }
}

QString sNoteVersStockage(const QString& texteAffiche) {
    // Every line end becomes LF first so each ends up CR LF exactly once: "a\r\nb\rc" gives
    // "a\nb\nc", then "a\r\nb\r\nc". Converting LF first would turn CR LF into CR CR LF.
    QString text = texteAffiche;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

QString sNoteVersAffichage(const QString& texteStocke) {
    QString text = texteStocke;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString sNormaliseMemoire(const QString& saisie) {
    // The number is written back and cut to six characters, so 1234567 gives "123456"; a result
    // reading 0 gives an empty field.
    const QString value = nombreEcrit(dValeur(sTrim(saisie))).left(6);
    return dValeur(value) == 0 ? QString() : value;
}

QString sNormaliseSlots(const QString& saisie) {
    // Cut to two characters, so 123 gives "12"; unlike memory, 0 stays "0".
    return nombreEcrit(dValeur(sTrim(saisie))).left(2);
}

} // namespace zolta
