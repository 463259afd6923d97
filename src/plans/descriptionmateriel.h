#pragma once

#include <QString>
#include <QStringList>

namespace zolta {

// The description from which an icon is created or changed: what the new-hardware
// dialog edits, what the link dialog takes from a sheet, what a workspace record holds.
// A default-constructed description is a fresh one.
struct DescriptionMateriel {
    int iTypeIcone = 0;
    int iNumFeuille = 0;
    QString sNomMateriel;
    QString sNumSerie;
    QString sReseau;
    QString sUC = QStringLiteral("PC Compatible");
    bool bInfos = false;
};

// The longest label caption (the four lines and their three breaks) whose icon record
// still fits whole in one workspace value, whatever the numbers written beside it.
constexpr int LongueurMaxLabel = 191;

// The label caption of a description: name, serial number, network address, model, in
// the form the workspace file gives back.
QString sLabelDescription(const DescriptionMateriel& description);

// The lines of a caption as the dialogs read it: each line up to the next line break;
// when a break is missing the rest of the text is the last line read and no line follows.
// The fourth line is the whole rest after the third break.
QStringList sLignesLabel(const QString& caption);

// The description's four texts taken from a label caption; lines the caption lacks keep
// the description's values.
void RemplitDescriptionDepuisLabel(DescriptionMateriel& description, const QString& caption);

// A sheet's text made fit for a label: the record separators become "/".
QString sTexteLabelDepuisFeuille(const QString& text);
// The four lines of a label taken from a sheet, cut (the longest first) so that the
// caption never exceeds LongueurMaxLabel.
QStringList sLignesLabelAjustees(QStringList lignes);

} // namespace zolta
