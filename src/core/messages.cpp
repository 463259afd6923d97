/*
 * Composes French error texts from a ZoltaError and an errno, and shows reports, questions,
 * information, the busy state and the help line through the current Ui. It also wraps the file
 * dialogs with their defaults and provides window placement in twips. Every message box first
 * turns the busy pointer off. MsgAttente turns it on and writes the help line, and FinAttente
 * undoes both. Each dialog result is trimmed and passed through nomGardable, which reports a name
 * that sNomFichierIllisible refuses and then returns an empty name, as a cancelled choice would.
 */
#include "core/messages.h"

#include "core/files.h"

#include "core/uiport.h"

#include <cerrno>
#include <new>

namespace zolta {

namespace {
const QString kTitreErreur = QStringLiteral("Un message d'erreur");
const QString kTitreQuestion = QStringLiteral("Répondez à la question");
const QString kTitreInfo = QStringLiteral("Un message d'information");
const QString kAttente = QStringLiteral("Traitement en cours, patientez s.v.p....");
} // namespace

// An errno without a French text of its own falls to the default branch, which gives its number in
// a sentence. Zero gives an empty text, so sTexteErreur adds no system paragraph for it.
QString sMessageSysteme(int systemError) {
    // The C library speaks the language of the locale, English on most machines, and
    // knows no French without extra packages: the errors a file can meet are told here.
    switch (systemError) {
    case 0:
        return {};
    case ENOSPC:
        return QStringLiteral("Il ne reste plus de place sur le support.");
    case EDQUOT:
        return QStringLiteral("L'espace disque accordé à l'utilisateur est épuisé.");
    case EFBIG:
        return QStringLiteral("Le fichier dépasse la taille permise par le système.");
    case EROFS:
        return QStringLiteral("Le support n'accepte aucune écriture.");
    case EACCES:
        return QStringLiteral("Les droits du fichier ou du dossier ne permettent pas cet accès.");
    case EPERM:
        return QStringLiteral("Opération non permise.");
    case EIO:
        return QStringLiteral("Le disque ou le support a signalé une erreur matérielle.");
    case ENOENT:
        return QStringLiteral("Le fichier ou le dossier n'existe pas.");
    case ENOTDIR:
        return QStringLiteral("Un élément du chemin n'est pas un dossier.");
    case EISDIR:
        return QStringLiteral("Le chemin désigne un dossier, pas un fichier.");
    case EEXIST:
        return QStringLiteral("Le fichier existe déjà.");
    case ENAMETOOLONG:
        return QStringLiteral("Le nom du fichier est trop long.");
    case ELOOP:
        return QStringLiteral("Trop de liens symboliques dans le chemin.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Trop de fichiers sont ouverts.");
    case ENOMEM:
        return QStringLiteral("Mémoire insuffisante.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Le fichier ou le périphérique est occupé.");
    case EINVAL:
        return QStringLiteral("Opération invalide pour ce fichier.");
    case EXDEV:
        return QStringLiteral("Opération impossible d'un système de fichiers à un autre.");
    case ESTALE:
        return QStringLiteral("Le fichier réseau n'est plus valide sur le serveur.");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("Le périphérique est introuvable.");
    case EAGAIN:
        return QStringLiteral("La ressource est momentanément indisponible.");
    case EINTR:
        return QStringLiteral("L'opération a été interrompue.");
    case ENOTEMPTY:
        return QStringLiteral("Le dossier n'est pas vide.");
    case ETIMEDOUT:
        return QStringLiteral("Le délai d'attente est dépassé.");
    default:
        return QStringLiteral("Erreur système n° ") + QString::number(systemError) +
               QLatin1Char('.');
    }
}

QString sTexteErreur(const QString& text, const ZoltaError* error) {
    QString message = text;
    // A code of 0 is left out, as is a line of 0 or less below.
    if (error && error->code() != 0)
        message += QStringLiteral(" : ") + QString::number(error->code());
    // The two line breaks are added even without an error, so a report with a null error ends with
    // them.
    message += sCRLF + sCRLF;
    if (error) {
        message += error->description();
        if (error->line() > 0)
            message += QStringLiteral(" - Ligne n° ") + QString::number(error->line());
        const QString system = sMessageSysteme(error->systemError());
        if (!system.isEmpty())
            message += sCRLF + sCRLF + system;
    }
    return message;
}

// Only the pointer is reset here: a help text left by MsgAttente stays until FinAttente clears it.
void MsgErreur(const QString& text) {
    Ui& ui = currentUi();
    ui.setBusyPointer(false);
    ui.showBox(Ui::Box::Error, kTitreErreur, sTexteErreur(text, nullptr));
}

void MsgErreur(const QString& text, const ZoltaError& error) {
    Ui& ui = currentUi();
    ui.setBusyPointer(false);
    ui.showBox(Ui::Box::Error, kTitreErreur, sTexteErreur(text, &error));
}

QString sMemoireInsuffisante(const QString& fichier) {
    if (!fichier.isEmpty())
        return QStringLiteral("Mémoire insuffisante pour lire <") + fichier +
               QStringLiteral(">. Le fichier n'est pas ouvert ; ce qui était ouvert est gardé.");
    return QStringLiteral("Mémoire insuffisante : la commande est abandonnée ; ce qui était "
                          "ouvert est gardé.");
}

void MsgErreur(const QString& text, const std::exception& error) {
    // ZoltaError is tested first because it reaches here as a std::exception. Other exceptions
    // lose their own type and are wrapped as err::InvalidData.
    if (const auto* zolta = dynamic_cast<const ZoltaError*>(&error)) {
        MsgErreur(text, *zolta);
        return;
    }
    // For bad_alloc, a French description replaces what().
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        MsgErreur(text, ZoltaError(err::InvalidData, QStringLiteral("Mémoire insuffisante")));
        return;
    }
    // what() is decoded with the local 8-bit encoding.
    const ZoltaError wrapped(err::InvalidData, QString::fromLocal8Bit(error.what()));
    MsgErreur(text, wrapped);
}

// Only IDNO selects the box whose default is Non. Any other value, IDCANCEL included, gets the
// ordinary question box. The answer is whatever the Ui's box returns.
int MsgQuestion(const QString& text, int defaut) {
    Ui& ui = currentUi();
    ui.setBusyPointer(false);
    return ui.showBox(defaut == IDNO ? Ui::Box::QuestionNon : Ui::Box::Question, kTitreQuestion,
                      text);
}

void MsgInfo(const QString& text) {
    Ui& ui = currentUi();
    ui.setBusyPointer(false);
    ui.showBox(Ui::Box::Info, kTitreInfo, text);
}

// An empty text shows kAttente. Going through AfficheAide avoids setting a help text that is
// already shown.
void MsgAttente(const QString& text) {
    Ui& ui = currentUi();
    ui.setBusyPointer(true);
    AfficheAide(text.isEmpty() ? kAttente : text);
}

void FinAttente() {
    Ui& ui = currentUi();
    ui.setBusyPointer(false);
    ui.setHelpText(QString());
}

// The Ui is touched only when the text changes, so calling this repeatedly with the same text
// costs a comparison.
void AfficheAide(const QString& text) {
    Ui& ui = currentUi();
    if (ui.helpText() != text)
        ui.setHelpText(text);
}

// An answer confirmed but left empty counts as a refusal, like a cancel. answer may still hold
// whatever the Ui wrote into it.
bool bSaisieTexte(const QString& question, QString& answer) {
    const bool valider = currentUi().promptText(question, answer);
    return valider && !answer.isEmpty();
}

namespace {

// The open dialogs' defaults for what the caller leaves empty.
struct DialogueOuvrir {
    QString title;
    QString filter;
    QString extension;
};

// Each empty argument is replaced on its own. A caller may give a title and still get the default
// text filter and ".txt" extension.
DialogueOuvrir avecDefauts(const QString& title, const QString& filter, const QString& extension) {
    return {title.isEmpty() ? QStringLiteral("Sélectionnez un fichier") : title,
            filter.isEmpty() ? QStringLiteral("Textes (*.txt)|*.txt|Tous les fichiers (*.*)|*.*")
                             : filter,
            extension.isEmpty() ? QStringLiteral(".txt") : extension};
}

} // namespace

namespace {

// A chosen name the program could not keep is refused here, as a cancelled choice.
QString nomGardable(const QString& chemin) {
    // A non-empty reason means the name cannot be kept: the user is told why, and the caller sees
    // an empty name.
    const QString raison = sNomFichierIllisible(chemin);
    if (raison.isEmpty())
        return chemin;
    MsgErreur(raison);
    return {};
}

} // namespace

QString sDialogueOuvrir(const QString& fileName, const QString& title, const QString& filter,
                        const QString& extension) {
    const DialogueOuvrir d = avecDefauts(title, filter, extension);
    return nomGardable(
        currentUi().openFileDialog(fileName, d.title, d.filter, d.extension).trimmed());
}

QString sDialogueLire(const QString& fileName, const QString& title, const QString& filter,
                      const QString& extension) {
    const DialogueOuvrir d = avecDefauts(title, filter, extension);
    return nomGardable(
        currentUi().readFileDialog(fileName, d.title, d.filter, d.extension).trimmed());
}

QString sDialogueOuvrirOuCreer(const QString& fileName, const QString& title, const QString& filter,
                               const QString& extension) {
    const DialogueOuvrir d = avecDefauts(title, filter, extension);
    return nomGardable(
        currentUi().openOrNewFileDialog(fileName, d.title, d.filter, d.extension).trimmed());
}

// The save dialogs do not go through avecDefauts: an empty title, filter or extension reaches the
// Ui as it is.
QString sDialogueEnregistrer(const QString& fileName, const QString& title, const QString& filter,
                             const QString& extension) {
    return nomGardable(currentUi().saveFileDialog(fileName, title, filter, extension).trimmed());
}

// choix is passed on to the Ui by reference and holds whatever the dialog leaves in it.
QString sDialogueEnregistrer(const QString& fileName, const QString& title, const QString& filter,
                             const QString& extension, int& choix) {
    return nomGardable(
        currentUi().saveFileDialogChoice(fileName, title, filter, extension, choix).trimmed());
}

// The title is trimmed, and a blank title becomes "Imprimer".
bool bDialogueImprimer(const QString& title, int& copies) {
    currentUi().setBusyPointer(false);
    const QString t = title.trimmed().isEmpty() ? QStringLiteral("Imprimer") : title.trimmed();
    // copies is reset before the dialog, so a cancelled dialog leaves 0. True needs both
    // acceptance and at least one copy.
    copies = 0;
    if (!currentUi().printDialog(t, copies))
        return false;
    return copies > 0;
}

// Integer division drops a half twip. A 6000-wide window on a 15360-wide screen gets left 4680. A
// window larger than the screen gets a negative corner.
TwipsPoint CentreFenetre(int screenWidth, int screenHeight, int width, int height) {
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

// The window keeps 50 twips from the right edge and 500 from the bottom. A 4000 by 3000 window on
// a 15360 by 11520 screen gets left 11310 and top 8020.
TwipsPoint PlaceFenetreBasDroite(int screenWidth, int screenHeight, int width, int height) {
    return {screenWidth - (width + 50), screenHeight - (height + 500)};
}

} // namespace zolta
