#pragma once

#include <QString>
#include <vector>

namespace zolta {

class EtatPlans;
class IniDocument;

// The plans the user left sized to their picture, by workspace file and plan title. The
// workspace file has no room for the sizing, so the user's settings remember it, the most
// recently saved first, for a bounded number of plans.
class PlansDimensionnes {
public:
    static constexpr int kNombreMax = 100;
    inline static const QString kSection = QStringLiteral("Plans dimensionnés");

    bool contient(const QString& espace, const QString& titre) const;
    int nombre() const { return static_cast<int>(entrees_.size()); }

    // Every plan of a workspace just saved under that path: a sized plan is remembered
    // (first), the others forgotten. A path or title the settings file could not hold
    // back whole is not remembered.
    void noteEspace(const QString& espace, const EtatPlans& plans);
    // The plans of a workspace just opened from that path are sized again, those whose
    // picture could be read.
    void appliqueEspace(const QString& espace, EtatPlans& plans) const;

    void charge(const IniDocument& ini);
    void sauve(IniDocument& ini, const QString& fichier) const;

private:
    struct Entree {
        QString espace;
        QString titre;
    };
    void oublie(const QString& espace, const QString& titre);

    std::vector<Entree> entrees_;
};

} // namespace zolta
