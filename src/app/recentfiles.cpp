/*
 * Keeps up to five recent paths in a fixed array, filled entries first, where position k is index
 * k-1. Load and save use the keys "fichier1" to "fichier5" of the Options section. Adding a path
 * moves it to the front and drops the fifth entry.
 */
#include "app/recentfiles.h"

#include "app/preferences.h"
#include "core/files.h"
#include "core/inifile.h"

namespace zolta {

namespace {
QString cleFichier(int k) {
    return QStringLiteral("fichier") + QString::number(k);
}
} // namespace

QString FichiersRecents::entree(int k) const {
    if (k < 1 || k > kNombre)
        return {};
    return tFichierRecent[k - 1];
}

int FichiersRecents::nombre() const {
    int n = 0;
    // Counting stops at the first empty entry, which relies on the list having no holes.
    while (n < kNombre && !tFichierRecent[n].isEmpty())
        ++n;
    return n;
}

void FichiersRecents::vide() {
    for (auto& entry : tFichierRecent)
        entry.clear();
}

void FichiersRecents::ChargeFichiersRecents(const IniDocument& ini) {
    vide();
    // A hand-edited file may leave holes or repeats: the list keeps neither.
    int next = 0;
    for (int k = 1; k <= kNombre; ++k) {
        const QString path = GetIniString(ini, kSectionOptions, cleFichier(k), QString());
        // The check runs only against entries already kept, so the keys "a", "", "a", "b" load as
        // a, b.
        if (path.isEmpty() || iPosFichierRecent(path) != 0)
            continue;
        tFichierRecent[next++] = path;
    }
}

void FichiersRecents::SauveFichiersRecents(IniDocument& ini, const QString& fileName) const {
    // All five keys are written, empty entries included, so a shorter list overwrites older keys.
    for (int k = 1; k <= kNombre; ++k)
        PutIniString(ini, kSectionOptions, cleFichier(k), tFichierRecent[k - 1], fileName);
}

int FichiersRecents::iPosFichierRecent(const QString& path) const {
    if (path.isEmpty())
        return 0;
    for (int k = kNombre; k >= 1; --k)
        if (tFichierRecent[k - 1] == path)
            return k;
    return 0;
}

void FichiersRecents::RetireFichierRecent(int k) {
    if (k < 1 || k > kNombre)
        return;
    for (int i = k; i < kNombre; ++i)
        tFichierRecent[i - 1] = tFichierRecent[i];
    tFichierRecent[kNombre - 1].clear();
}

bool FichiersRecents::AjouteFichierRecent(const QString& path) {
    if (!bFichierExiste(path))
        return false;
    const int k = iPosFichierRecent(path);
    // A path already first leaves the list unchanged.
    if (k == 1)
        return false;
    if (k > 0)
        RetireFichierRecent(k);
    // The path is removed first, so for example a, b, p, c, d becomes p, a, b, c, d; a new path
    // pushes the fifth entry out.
    for (int i = kNombre - 1; i >= 1; --i)
        tFichierRecent[i] = tFichierRecent[i - 1];
    tFichierRecent[0] = path;
    return true;
}

QString FichiersRecents::sLegende(int k) const {
    QString path = entree(k);
    // For example, "R&D" in entry 1 gives "&1 R&&D".
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(k) + QLatin1Char(' ') + path;
}

} // namespace zolta
