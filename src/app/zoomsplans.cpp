/*
 * Keeps each plan's zoom in a hash keyed by a digest of the workspace's absolute path and the
 * plan's trimmed title; 100 is the default and is never stored. retiens clamps a zoom and records
 * it, renomme moves a zoom from one title to another, charge rebuilds the hash from the settings
 * section, and sauve rewrites that section whole.
 */
#include "app/zoomsplans.h"

#include "core/inifile.h"
#include "core/strings.h"
#include "plans/plan.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>

namespace zolta {

namespace {

// One plan's key among a user's many: 20 hex digits of a digest.
constexpr int kLongueurCle = 20;

} // namespace

QString ZoomsPlans::cle(const QString& espace, const QString& titre) {
    const QString chemin = espace.isEmpty() ? QString() : QFileInfo(espace).absoluteFilePath();
    // The newline keeps the path apart from the title, and an empty workspace gives an empty path,
    // so a plan with no workspace is keyed by its title alone.
    const QByteArray texte = (chemin + QLatin1Char('\n') + sTrim(titre)).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(texte, QCryptographicHash::Sha1).toHex().left(kLongueurCle));
}

int ZoomsPlans::zoom(const QString& espace, const QString& titre) const {
    return zooms_.value(cle(espace, titre), 100);
}

void ZoomsPlans::retiens(const QString& espace, const QString& titre, int zoom) {
    zoom = std::clamp(zoom, Plan::ZoomMin, Plan::ZoomMax);
    const QString c = cle(espace, titre);
    if (zoom == 100)
        zooms_.remove(c);
    else
        zooms_.insert(c, zoom);
}

void ZoomsPlans::renomme(const QString& espace, const QString& ancien, const QString& nouveau) {
    const int z = zoom(espace, ancien);
    zooms_.remove(cle(espace, ancien));
    retiens(espace, nouveau, z);
}

void ZoomsPlans::charge(const IniDocument& ini) {
    zooms_.clear();
    for (const QString& item : ini.itemNames(kSectionZoomPlans)) {
        const int z = GetIniInt(ini, kSectionZoomPlans, item, 100);
        // Names of any other length are dropped. Names are lowercased so they match toHex, which
        // writes lowercase digits.
        if (item.size() == kLongueurCle && z != 100)
            zooms_.insert(item.toLower(), std::clamp(z, Plan::ZoomMin, Plan::ZoomMax));
    }
}

void ZoomsPlans::sauve(IniDocument& ini) const {
    ini.removeSection(kSectionZoomPlans);
    // Sorted, so that the file changes only where a zoom did.
    QStringList cles = zooms_.keys();
    cles.sort();
    for (const QString& c : cles)
        PutIniInt(ini, kSectionZoomPlans, c, zooms_.value(c));
}

} // namespace zolta
