#pragma once

#include "app/versionnumber.h"

#include <QString>

namespace zolta {

// The program's version record: the project's version, set once in CMakeLists.txt.
constexpr int kVersionMajeure = ZOLTA_VERSION_MAJOR;
constexpr int kVersionMineure = ZOLTA_VERSION_MINOR;
constexpr int kVersionRevision = ZOLTA_VERSION_PATCH;

inline const QString kTitreProgramme = QStringLiteral("Zolta Micro");
inline const QString kTagFenetrePrincipale = QStringLiteral("Zolta");

// "2.0", as written under "Version" in the settings file.
inline QString sVersionCourte() {
    return QString::number(kVersionMajeure) + QLatin1Char('.') + QString::number(kVersionMineure);
}

// "2.0.8", the whole number.
inline QString sVersionComplete() {
    return sVersionCourte() + QLatin1Char('.') + QString::number(kVersionRevision);
}

// "v2.0.8", as shown by the start-up and About windows.
inline QString sVersionAffichee() {
    return QLatin1Char('v') + sVersionComplete();
}

} // namespace zolta
