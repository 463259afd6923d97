#include "ui/widgets/polices.h"

#include "print/dessinplan.h"

#include <QDir>
#include <QFontDatabase>

namespace zolta {

namespace {

// Where Debian's fonts-liberation2 (and the older fonts-liberation) put their files.
const char* const kDossiersPolices[] = {"/usr/share/fonts/truetype/liberation2",
                                        "/usr/share/fonts/truetype/liberation"};

} // namespace

void chargePolicesPapier() {
    if (QFontDatabase::families().contains(PolicePapier))
        return;
    for (const char* dossier : kDossiersPolices) {
        const QDir dir(QString::fromLatin1(dossier));
        const QStringList fichiers =
            dir.entryList({QStringLiteral("LiberationSans-*.ttf")}, QDir::Files);
        for (const QString& fichier : fichiers)
            QFontDatabase::addApplicationFont(dir.filePath(fichier));
        if (!fichiers.isEmpty())
            return;
    }
}

QFont policeQt(const PrintTarget::Font& font) {
    QFont f(font.name);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    // Plain letters on paper: no ligature, so that the text of a PDF reads as it was written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QFont policeLabelPlan() {
    QFont police(PolicePapier);
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(TaillePoliceLabel);
    return police;
}

QFont policeTitre(qreal points) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace zolta
