#include "core/messages.h"

#include "core/uiport.h"

#include <cstring>

namespace zolta {

namespace {
const QString kTitreErreur = QStringLiteral("Un message d'erreur");
const QString kTitreQuestion = QStringLiteral("Répondez à la question");
const QString kTitreInfo = QStringLiteral("Un message d'information");
const QString kAttente = QStringLiteral("Traitement en cours, patientez s.v.p....");
} // namespace

QString sMessageSysteme(int systemError) {
    if (systemError == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(systemError)).trimmed().left(500);
}

QString sTexteErreur(const QString& text, const ZoltaError* error) {
    QString message = text;
    if (error && error->code() != 0)
        message += QStringLiteral(" : ") + QString::number(error->code());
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

void MsgErreur(const QString& text, const std::exception& error) {
    if (const auto* zolta = dynamic_cast<const ZoltaError*>(&error)) {
        MsgErreur(text, *zolta);
        return;
    }
    const ZoltaError wrapped(err::InvalidData, QString::fromLocal8Bit(error.what()));
    MsgErreur(text, wrapped);
}

int MsgQuestion(const QString& text) {
    Ui& ui = currentUi();
    ui.setBusyPointer(false);
    return ui.showBox(Ui::Box::Question, kTitreQuestion, text);
}

void MsgInfo(const QString& text) {
    Ui& ui = currentUi();
    ui.setBusyPointer(false);
    ui.showBox(Ui::Box::Info, kTitreInfo, text);
}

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

void AfficheAide(const QString& text) {
    Ui& ui = currentUi();
    if (ui.helpText() != text)
        ui.setHelpText(text);
}

bool bSaisieTexte(const QString& question, QString& answer) {
    const bool valider = currentUi().promptText(question, answer);
    return valider && !answer.isEmpty();
}

QString sDialogueOuvrir(const QString& fileName, const QString& title, const QString& filter,
                        const QString& extension) {
    const QString t = title.isEmpty() ? QStringLiteral("Sélectionnez un fichier") : title;
    const QString f = filter.isEmpty()
                          ? QStringLiteral("Textes (*.txt)|*.txt|Tous les fichiers (*.*)|*.*")
                          : filter;
    const QString e = extension.isEmpty() ? QStringLiteral(".txt") : extension;
    return currentUi().openFileDialog(fileName, t, f, e).trimmed();
}

QString sDialogueEnregistrer(const QString& fileName, const QString& title,
                             const QString& filter, const QString& extension) {
    return currentUi().saveFileDialog(fileName, title, filter, extension).trimmed();
}

bool bDialogueImprimer(const QString& title, int& copies) {
    currentUi().setBusyPointer(false);
    const QString t = title.trimmed().isEmpty() ? QStringLiteral("Imprimer") : title.trimmed();
    copies = 0;
    if (!currentUi().printDialog(t, copies))
        return false;
    return copies > 0;
}

TwipsPoint CentreFenetre(int screenWidth, int screenHeight, int width, int height) {
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

TwipsPoint PlaceFenetreBasDroite(int screenWidth, int screenHeight, int width, int height) {
    return {screenWidth - (width + 50), screenHeight - (height + 500)};
}

} // namespace zolta
