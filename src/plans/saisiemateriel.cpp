/*
 * Builds and updates the state of the hardware dialog. The two factory functions set its mode and
 * texts, and ChoisitType keeps the description's kind in step with the strip. AfficheFeuilleLiee
 * turns the controls to the display of a sheet, and bControle then descriptionPourLabel check and
 * shape the description before it becomes a label. The textesVisibles flag ties them together:
 * once AfficheFeuilleLiee clears it, bControle stops after the two required fields and
 * descriptionPourLabel reworks the texts instead of returning them as typed.
 */
#include "plans/saisiemateriel.h"

#include "core/encoding.h"
#include "core/messages.h"
#include "core/strings.h"

namespace zolta {

namespace {

// Keeps what comes before the first degree sign, or the whole text when there is none. This lets
// AfficheFeuilleLiee run twice without stacking numbers: "…Feuille n° 3" is cut back to "…Feuille
// n", then the sign and the new number are added.
QString sAvantDegre(const QString& text) {
    const qsizetype degre = text.indexOf(QChar(0x00B0));
    return degre < 0 ? text : text.left(degre);
}

// Either record separator in a typed text would split the icon record or its caption apart when
// read back.
bool bSeparateurPresent(const QString& text) {
    return text.contains(QLatin1Char('|')) || text.contains(QStringLiteral("#@#"));
}

} // namespace

SaisieMateriel SaisieMateriel::nouveau(bool baseLiee) {
    SaisieMateriel s;
    s.caption = QStringLiteral("Création d'un nouveau Matériel");
    s.texteValider = QStringLiteral("Enregistrer");
    s.detailsActif = baseLiee;
    return s;
}

// Built from nouveau, so detailsActif follows the same rule; only the mode and the two texts
// differ.
SaisieMateriel SaisieMateriel::modification(bool baseLiee) {
    SaisieMateriel s = nouveau(baseLiee);
    s.mode = Mode::Modification;
    s.caption = QStringLiteral("Modification d'un Matériel");
    s.texteValider = QStringLiteral("Modifier");
    return s;
}

// The description takes the strip's tag after ChoisitTypeIcone, not type itself, so the two stay
// equal whatever the strip makes of type.
void SaisieMateriel::ChoisitType(int type) {
    ChoisitTypeIcone(bande, type);
    description.iTypeIcone = bande.tag;
}

// A sheet number of zero or less means no linked sheet, and the display is left unchanged.
void SaisieMateriel::AfficheFeuilleLiee() {
    if (description.iNumFeuille <= 0)
        return;
    textesVisibles = false;
    libellesGras = true;
    LabelNom = QStringLiteral("Nom du matériel :") + " " + description.sNomMateriel;
    LabelNumSerie = QStringLiteral("Numéro de série :") + " " + description.sNumSerie;
    LabelReseau = QStringLiteral("Adresse réseau :") + " " + description.sReseau;
    LabelUC = QStringLiteral("Modèle,  UC :") + " " + description.sUC;
    LabelNumFeuille = sAvantDegre(LabelNumFeuille) + QChar(0x00B0) + " " +
                      QString::number(description.iNumFeuille);
    labelNumFeuilleVisible = true;
    texteDetails = QStringLiteral(" Modifier les informations de la Feuille Matériel...");
    iCommandeFeuille = 2;
}

bool SaisieMateriel::bControle() const {
    const DescriptionMateriel& d = description;
    if (sTrim(d.sNumSerie).isEmpty()) {
        MsgInfo(MsgNumSerieObligatoire);
        return false;
    }
    if (sTrim(d.sNomMateriel).isEmpty()) {
        MsgInfo(MsgNomObligatoire);
        return false;
    }
    if (!textesVisibles)
        return true; // taken from a sheet: made fit for the label, not refused
    const QString textes[] = {d.sNomMateriel, d.sNumSerie, d.sReseau, d.sUC};
    for (const QString& t : textes) {
        if (bSeparateurPresent(t)) {
            MsgInfo(MsgSeparateurInterdit);
            return false;
        }
    }
    // The whole label built by sLabelDescription is measured. The message takes 3 off both
    // numbers, so with a limit of 80 a label of 83 reads as 80 characters for 77 at most.
    const qsizetype longueur = sLabelDescription(d).size();
    if (longueur > LongueurMaxLabel) {
        MsgInfo(QStringLiteral("La description du matériel est trop longue : %1 caractères "
                               "au total pour %2 au plus. Raccourcissez-la.")
                    .arg(longueur - 3)
                    .arg(LongueurMaxLabel - 3));
        return false;
    }
    // Each text is tested on its own, and the first one holding characters the file cannot keep
    // stops the check, naming only its own characters.
    for (const QString& t : textes) {
        const QString refuses = unrepresentableCharacters(t);
        if (!refuses.isEmpty()) {
            MsgInfo(QStringLiteral("Les caractères « %1 » ne peuvent pas être enregistrés dans "
                                   "la Base Zolta : remplacez-les.")
                        .arg(refuses));
            return false;
        }
    }
    return true;
}

// Typed texts have passed bControle and come back unchanged. Texts from a sheet each go through
// sTexteLabelDepuisFeuille, are adjusted together as four lines, and are put back in the same
// order: name, serial, network, UC.
DescriptionMateriel SaisieMateriel::descriptionPourLabel() const {
    DescriptionMateriel d = description;
    if (textesVisibles)
        return d;
    QStringList lignes;
    for (const QString* t : {&d.sNomMateriel, &d.sNumSerie, &d.sReseau, &d.sUC})
        lignes << sTexteLabelDepuisFeuille(*t);
    lignes = sLignesLabelAjustees(lignes);
    d.sNomMateriel = lignes[0];
    d.sNumSerie = lignes[1];
    d.sReseau = lignes[2];
    d.sUC = lignes[3];
    return d;
}

} // namespace zolta
