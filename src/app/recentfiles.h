#pragma once

#include <QString>
#include <array>

namespace zolta {

class IniDocument;

// The five most recent workspace files, entry 1 the most recent, without holes and
// without repeats (paths compared exactly, case included).
class FichiersRecents {
public:
    static constexpr int kNombre = 5;

    // Entry k, 1 to 5; empty when there is none.
    QString entree(int k) const;
    int nombre() const;
    void vide();

    void ChargeFichiersRecents(const IniDocument& ini);
    void SauveFichiersRecents(IniDocument& ini, const QString& fileName) const;

    // Position 1..5 of the path, 0 when absent.
    int iPosFichierRecent(const QString& path) const;
    void RetireFichierRecent(int k);
    // Puts the path at the head of the list (an existing file only); false when the
    // list did not change.
    bool AjouteFichierRecent(const QString& path);

    // The caption of menu item k: "&k path", every "&" of the path doubled so that it
    // shows as itself.
    QString sLegende(int k) const;

private:
    std::array<QString, kNombre> tFichierRecent;
};

} // namespace zolta
