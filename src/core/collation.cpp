#include "core/collation.h"

#include <QCollator>
#include <QLocale>

namespace zolta {

namespace {

// A collator is only trusted when it knows French: without ICU data it may fall back
// to code-point order, which would put "Ami" after "AWARD" and "été" after "zèbre".
struct Collation {
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    bool usable = false;

    Collation() {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        collator.setIgnorePunctuation(false);
        usable = collator.compare(QStringLiteral("ami"), QStringLiteral("AWARD")) < 0 &&
                 collator.compare(QStringLiteral("Ami"), QStringLiteral("AMI")) == 0 &&
                 collator.compare(QStringLiteral("été"), QStringLiteral("zèbre")) < 0;
    }
};

const Collation& collation() {
    static const Collation instance;
    return instance;
}

} // namespace

int iCompareFrancais(QStringView a, QStringView b) {
    const Collation& c = collation();
    if (c.usable) {
        const int result = c.collator.compare(a, b);
        if (result != 0)
            return result;
    }
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace zolta
