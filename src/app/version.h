#pragma once

#include <QString>

namespace zolta {

// The program's version record.
constexpr int kVersionMajeure = 2;
constexpr int kVersionMineure = 0;
constexpr int kVersionRevision = 8;

inline const QString kTitreProgramme = QStringLiteral("Zolta Micro");
inline const QString kTagFenetrePrincipale = QStringLiteral("Zolta");

// "2.0", as written under "Version" in the settings file.
inline QString sVersionCourte() {
    return QString::number(kVersionMajeure) + QLatin1Char('.') + QString::number(kVersionMineure);
}

// "v2.0.8", as shown by the start-up and About windows.
inline QString sVersionAffichee() {
    return QLatin1Char('v') + sVersionCourte() + QLatin1Char('.') +
           QString::number(kVersionRevision);
}

} // namespace zolta
