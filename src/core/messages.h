#pragma once

#include "core/zoltaerror.h"

#include <QString>

namespace zolta {

// Answers of MsgQuestion.
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCANCEL = 2;

inline const QString sTab = QStringLiteral("\t");
inline const QString sLF = QStringLiteral("\n");
inline const QString sCRLF = QStringLiteral("\r\n");

// Error report: the caller's text, then " : " + code, two line breaks, the
// description, " - Ligne n° " + line, and the system's text, as each applies.
void MsgErreur(const QString& text);
void MsgErreur(const QString& text, const ZoltaError& error);
void MsgErreur(const QString& text, const std::exception& error);
// Running out of memory, in French: reading a file, or any other work of a command.
QString sMemoireInsuffisante(const QString& fichier = QString());
// The composed text of the report, without showing it.
QString sTexteErreur(const QString& text, const ZoltaError* error);

// A question answered Oui or Non (or Annuler); with IDNO as its default answer it offers
// only Oui and Non, and Enter or Escape answer Non.
int MsgQuestion(const QString& text, int defaut = IDYES);
void MsgInfo(const QString& text);
void MsgAttente(const QString& text = QString());
void FinAttente();
void AfficheAide(const QString& text);

bool bSaisieTexte(const QString& question, QString& answer);

// The system's text for errno e, in French; empty for 0.
QString sMessageSysteme(int systemError);

QString sDialogueOuvrir(const QString& fileName, const QString& title, const QString& filter,
                        const QString& extension);
// The same dialog for a file that is only read (Ui::readFileDialog): it may be read-only.
QString sDialogueLire(const QString& fileName, const QString& title, const QString& filter,
                      const QString& extension);
// The same dialog, that also accepts a name that does not exist yet (a file to create).
QString sDialogueOuvrirOuCreer(const QString& fileName, const QString& title, const QString& filter,
                               const QString& extension);
QString sDialogueEnregistrer(const QString& fileName, const QString& title, const QString& filter,
                             const QString& extension);
// The same, with the file type chosen among those of the filter (see Ui::saveFileDialogChoice).
QString sDialogueEnregistrer(const QString& fileName, const QString& title, const QString& filter,
                             const QString& extension, int& choix);
bool bDialogueImprimer(const QString& title, int& copies);

// Window placement in twips: the top-left corner for a window of the given size.
struct TwipsPoint {
    int left = 0;
    int top = 0;
};
TwipsPoint CentreFenetre(int screenWidth, int screenHeight, int width, int height);
TwipsPoint PlaceFenetreBasDroite(int screenWidth, int screenHeight, int width, int height);

} // namespace zolta
