#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace zolta {

class IniDocument;

// The user's preferences: one member per key of section "Options" (and "materiel") of
// Zolta32.ini, named after the key, holding its default until the file is read.
struct Preferences {
    bool position = false;                  // "position": restore the main window's placement
    bool sauve_sauto = false;               // "sauve_sauto": timed saving
    QString minutes = QStringLiteral("15"); // "minutes": one or two digits, or empty
    bool bak_file = false;                  // "bak_file": backup copies before a save
    bool open_appli = true;                 // "open_appli": reopen the last workspace at start
    bool affiche_aide = true;               // "affiche_aide": show the help panels
    bool message = false;                   // "message": show the end-of-processing messages
    bool sauve_feuille = false;             // "sauve_feuille": write the base at every saved sheet
    bool ram_textes = false;                // "ram_textes": text store in memory
    bool init_feuille = true; // [materiel] "init_feuille": reset the editor after a save
    bool init_val = false;    // [materiel] "init_val": reset to empty (true) or last sheet
};

// The placement of the main window and of the information window, in twips, as the
// windows report it: left, top, width and height are the normal (restored) geometry
// whatever the window's state.
struct Placement {
    int left = 345;
    int top = 1905;
    int width = 8655;
    int height = 5145;
    int windowState = 0; // 0 normal, 1 minimised, 2 maximised
    int infoWidth = 4725;
    int infoHeight = 2250;
};

// The size rules of the windows, in twips: the main window is at least 7950 x 5010, the
// information window 2250 high and at least 4725 wide; neither rule applies to a
// minimised window, nor the information window's to a maximised one.
QSize TailleFenetrePrincipale(QSize size, int windowState);
QSize TailleFenetreInfos(QSize size, int windowState);
// The main window with no placement of its own: four fifths of the screen's free area,
// centred on it, never below its least size (twips, in the desktop's coordinates).
QRect PlacementParDefaut(const QRect& ecran);
// Where a window that covers a zone the user must see goes: beside it (right, left, below
// or above, wherever the screen has room), or where it covers the least of it; it stays
// where it is when it covers none. The window's new top-left corner, in the coordinates
// of the three rectangles.
QPoint PlaceAcoteDe(const QRect& fenetre, const QRect& zone, const QRect& ecran);

inline const QString kSectionOptions = QStringLiteral("Options");
inline const QString kSectionMateriel = QStringLiteral("materiel");

// Reads the preferences; with "position" true, "left" and "top" move the main window.
// "ram_textes" is left alone: the text store reads it itself.
void ChargeOptions(const IniDocument& ini, Preferences& prefs, Placement& placement);
// Writes the version and every preference. ramTextesActuel is the text store's actual
// mode, so that a saved memory mode survives a run that never showed the window.
void EcritOptions(IniDocument& ini, const QString& fileName, const Preferences& prefs,
                  const Placement& placement, bool ramTextesActuel);
void EcritVersion(IniDocument& ini, const QString& fileName);

// What the preferences window enables and shows from the values: TextMinutes and its
// labels Label2 and Label3 follow SauveAuto, the two reset choices follow CheckInit.
struct EtatControlesPreference {
    bool textMinutesActif = false;
    bool labelsMinutesVisibles = false;
    bool optionsInitActives = false;
};
EtatControlesPreference etatControlesPreference(const Preferences& prefs);

// The rule of TextMinutes: the number the text starts with, at most two characters,
// empty for 0.
QString sFiltreMinutes(const QString& text);
// The interval of the timed save in minutes; 0 when it is off.
int iMinutesSauvegarde(const Preferences& prefs);

} // namespace zolta
