/*
 * Moves the user's preferences between an INI document and the Preferences and Placement
 * structures, and holds the size and placement rules of the windows and the value rules of the
 * preferences window. ChargeOptions reads each key with the member's current value as its default,
 * so a missing key leaves that member unchanged. EcritOptions writes the same keys back after
 * stamping the version, plus "ram_textes" as the caller passes it. The geometry helpers work on
 * rectangles only: PlacementParDefaut sizes through TailleFenetrePrincipale, and PlaceAcoteDe
 * picks among four candidate corners clamped to the screen.
 */
#include "app/preferences.h"

#include "app/version.h"
#include "core/inifile.h"
#include "core/strings.h"

#include <algorithm>

namespace zolta {

void ChargeOptions(const IniDocument& ini, Preferences& prefs, Placement& placement) {
    const QString& s = kSectionOptions;
    prefs.position = GetIniBoolean(ini, s, QStringLiteral("position"), prefs.position);
    // "position" was read just above, so the file's own value decides whether "left" and "top" are
    // taken; when it is false the placement keeps what it held.
    if (prefs.position) {
        placement.left = GetIniInt(ini, s, QStringLiteral("left"), placement.left);
        placement.top = GetIniInt(ini, s, QStringLiteral("top"), placement.top);
    }
    prefs.sauve_sauto = GetIniBoolean(ini, s, QStringLiteral("sauve_sauto"), prefs.sauve_sauto);
    // The stored text goes through the same rule as the minutes field, so a hand-edited "120" is
    // read as "12" and "0" as empty.
    prefs.minutes = sFiltreMinutes(GetIniString(ini, s, QStringLiteral("minutes"), prefs.minutes));
    prefs.bak_file = GetIniBoolean(ini, s, QStringLiteral("bak_file"), prefs.bak_file);
    prefs.affiche_aide = GetIniBoolean(ini, s, QStringLiteral("affiche_aide"), prefs.affiche_aide);
    prefs.message = GetIniBoolean(ini, s, QStringLiteral("message"), prefs.message);
    prefs.sauve_feuille =
        GetIniBoolean(ini, s, QStringLiteral("sauve_feuille"), prefs.sauve_feuille);
    prefs.open_appli = GetIniBoolean(ini, s, QStringLiteral("open_appli"), prefs.open_appli);
    const QString& m = kSectionMateriel;
    prefs.init_feuille = GetIniBoolean(ini, m, QStringLiteral("init_feuille"), prefs.init_feuille);
    prefs.init_val = GetIniBoolean(ini, m, QStringLiteral("init_val"), prefs.init_val);
}

void EcritVersion(IniDocument& ini, const QString& fileName) {
    if (fileName.isEmpty())
        return;
    PutIniString(ini, kTitreProgramme, QStringLiteral("Version"), sVersionCourte(), fileName);
}

void EcritOptions(IniDocument& ini, const QString& fileName, const Preferences& prefs,
                  const Placement& placement, bool ramTextesActuel) {
    const QString& s = kSectionOptions;
    // "left" and "top" are written even when "position" is false, so the last placement is kept in
    // the file.
    EcritVersion(ini, fileName);
    PutIniBoolean(ini, s, QStringLiteral("ram_textes"), ramTextesActuel);
    PutIniBoolean(ini, s, QStringLiteral("position"), prefs.position);
    PutIniInt(ini, s, QStringLiteral("left"), placement.left);
    PutIniInt(ini, s, QStringLiteral("top"), placement.top);
    PutIniBoolean(ini, s, QStringLiteral("sauve_sauto"), prefs.sauve_sauto);
    PutIniString(ini, s, QStringLiteral("minutes"), prefs.minutes, fileName);
    PutIniBoolean(ini, s, QStringLiteral("bak_file"), prefs.bak_file);
    PutIniBoolean(ini, s, QStringLiteral("open_appli"), prefs.open_appli);
    PutIniBoolean(ini, s, QStringLiteral("affiche_aide"), prefs.affiche_aide);
    PutIniBoolean(ini, s, QStringLiteral("message"), prefs.message);
    PutIniBoolean(ini, s, QStringLiteral("sauve_feuille"), prefs.sauve_feuille);
    const QString& m = kSectionMateriel;
    PutIniBoolean(ini, m, QStringLiteral("init_feuille"), prefs.init_feuille);
    PutIniBoolean(ini, m, QStringLiteral("init_val"), prefs.init_val);
}

QSize TailleFenetrePrincipale(QSize size, int windowState) {
    // Only a minimised window (state 1) escapes the rule; for example, 6000 x 6000 becomes 7950 x
    // 6000.
    if (windowState == 1)
        return size;
    return {std::max(size.width(), 7950), std::max(size.height(), 5010)};
}

QSize TailleFenetreInfos(QSize size, int windowState) {
    // Only a normal window (state 0) is resized, and its height is always forced to 2250; for
    // example, 3000 x 4000 becomes 4725 x 2250.
    if (windowState != 0)
        return size;
    return {std::max(size.width(), 4725), 2250};
}

QRect PlacementParDefaut(const QRect& ecran) {
    // On a 12000 x 9000 screen, four fifths is 9600 x 7200, placed 1200 and 900 in. On a 9000 x
    // 6000 screen, 7200 x 4800 is raised to 7950 x 5010 and placed 525 and 495 in.
    const QSize taille =
        TailleFenetrePrincipale(QSize(ecran.width() * 4 / 5, ecran.height() * 4 / 5), 0);
    // A screen smaller than the window keeps its top-left corner, and so the title bar,
    // in view.
    return QRect(ecran.left() + std::max(0, (ecran.width() - taille.width()) / 2),
                 ecran.top() + std::max(0, (ecran.height() - taille.height()) / 2), taille.width(),
                 taille.height());
}

QPoint PlaceAcoteDe(const QRect& fenetre, const QRect& zone, const QRect& ecran) {
    if (!fenetre.intersects(zone))
        return fenetre.topLeft();
    // Kept on the screen as far as it fits there.
    const auto surEcran = [&](int x, int y) {
        // QRect::right() and bottom() are the last pixel inside, hence the +1. The min comes
        // before the max, so a window larger than the screen is pinned to its left or top edge.
        x = std::max(ecran.left(), std::min(x, ecran.right() + 1 - fenetre.width()));
        y = std::max(ecran.top(), std::min(y, ecran.bottom() + 1 - fenetre.height()));
        return QPoint(x, y);
    };
    // The order right, left, below, above settles ties, because a later candidate replaces an
    // earlier one only when it is strictly better.
    const QPoint candidats[] = {
        surEcran(zone.right() + 1, fenetre.top()),
        surEcran(zone.left() - fenetre.width(), fenetre.top()),
        surEcran(fenetre.left(), zone.bottom() + 1),
        surEcran(fenetre.left(), zone.top() - fenetre.height()),
    };
    const auto couvert = [&](QPoint coin) {
        const QRect commun = QRect(coin, fenetre.size()).intersected(zone);
        // The area is computed in 64 bits so that large rectangles cannot overflow int. A
        // rectangle that misses the zone gives an empty intersection and so an area of 0.
        return static_cast<qint64>(commun.width()) * commun.height();
    };
    QPoint meilleur = fenetre.topLeft();
    for (const QPoint& c : candidats) {
        const qint64 ici = couvert(c);
        const qint64 la = couvert(meilleur);
        const bool plusPres = (c - fenetre.topLeft()).manhattanLength() <
                              (meilleur - fenetre.topLeft()).manhattanLength();
        // A candidate wins when it covers less of the zone, or covers the same amount and lies
        // closer, by Manhattan distance, to the current corner. For example, with the window at x
        // 0..999 and the zone at x 500..1499, the right candidate at x 1500 covers nothing and is
        // chosen.
        if (ici < la || (ici == la && plusPres))
            meilleur = c;
    }
    return meilleur;
}

EtatControlesPreference etatControlesPreference(const Preferences& prefs) {
    EtatControlesPreference e;
    e.textMinutesActif = prefs.sauve_sauto;
    e.labelsMinutesVisibles = prefs.sauve_sauto;
    e.optionsInitActives = prefs.init_feuille;
    return e;
}

QString sFiltreMinutes(const QString& text) {
    QString result = QString::number(dValeur(text), 'g', 15);
    // Anything of three characters or more keeps its first two, so 120 gives "12".
    if (result.size() >= 3)
        result.truncate(2);
    // A value that reads as zero becomes empty rather than "0".
    if (dValeur(result) == 0)
        return {};
    return result;
}

int iMinutesSauvegarde(const Preferences& prefs) {
    if (!prefs.sauve_sauto)
        return 0;
    const int minutes = iValeur(prefs.minutes);
    // A non-positive count is treated like timed saving switched off.
    return minutes > 0 ? minutes : 0;
}

} // namespace zolta
