#pragma once

#include <QHash>
#include <QString>

namespace zolta {

class IniDocument;

// The zoom of each plan window, remembered in the user's settings file (section
// "Zoom des plans" of Zolta32.ini) rather than in the workspace, whose format stays as it
// is. A plan is known by its workspace's path and its title, through a digest of both
// (paths may hold what an item name cannot); a zoom of 100 % is not kept.
class ZoomsPlans {
public:
    int zoom(const QString& espace, const QString& titre) const;
    void retiens(const QString& espace, const QString& titre, int zoom);
    // A renamed plan, or a workspace saved under another name, keeps its zoom.
    void renomme(const QString& espace, const QString& ancien, const QString& nouveau);

    void charge(const IniDocument& ini);
    void sauve(IniDocument& ini) const;

private:
    static QString cle(const QString& espace, const QString& titre);

    QHash<QString, int> zooms_;
};

inline const QString kSectionZoomPlans = QStringLiteral("Zoom des plans");

} // namespace zolta
