#pragma once

#include "plans/bandeicones.h"
#include "plans/descriptionmateriel.h"

#include <QString>

namespace zolta {

// The state of the new-hardware dialog MaterielForm: the description it edits, its kind
// strip, its mode, and what its controls show. EtatPlans opens, validates and applies it.
class SaisieMateriel {
public:
    enum class Mode { Nouveau, Modification };

    static SaisieMateriel nouveau(bool baseLiee);
    static SaisieMateriel modification(bool baseLiee);

    Mode mode = Mode::Nouveau;
    DescriptionMateriel description; // iTypeIcone follows the strip's choice
    BandeIcones bande;
    int icone = -1;         // modify mode: the icon being changed
    int typeOuverture = -1; // modify mode: the icon's kind when the dialog opened
    bool valide = false;    // the tag of Valider
    int iCommandeFeuille = -1;

    // What the controls show.
    QString caption;
    QString texteValider;
    bool detailsActif = true;
    QString texteDetails = QStringLiteral(" Créer une Feuille Matériel plus détaillée...");
    bool textesVisibles = true; // the four text boxes; hidden once a sheet describes it
    bool libellesGras = false;
    QString LabelNom = QStringLiteral("Nom du matériel :");
    QString LabelNumSerie = QStringLiteral("Numéro de série :");
    QString LabelReseau = QStringLiteral("Adresse réseau :");
    QString LabelUC = QStringLiteral("Modèle,  UC :");
    QString LabelNumFeuille = QStringLiteral("Description détaillée à partir de la Feuille n°");
    bool labelNumFeuilleVisible = false;

    void ChoisitType(int type);
    // Switches to the display of hardware described by a sheet (iNumFeuille > 0): the
    // description is then changed only through the sheet.
    void AfficheFeuilleLiee();

    // The checks of the validation, in order, each with its message (MsgInfo): serial
    // number, name, then the texts the user typed: record separators, length, and
    // characters that the workspace file cannot hold.
    bool bControle() const;
    // The description as it goes into a label: texts taken from a sheet are made fit.
    DescriptionMateriel descriptionPourLabel() const;
};

inline const QString MsgNumSerieObligatoire =
    QStringLiteral("Vous devez saisir obligatoirement le numéro de série du nouveau matériel.");
inline const QString MsgNomObligatoire =
    QStringLiteral("Vous devez saisir obligatoirement l'intitulé du nouveau matériel.");
inline const QString MsgSeparateurInterdit =
    QStringLiteral("Les signes « | » et « #@# » ne sont pas acceptés dans la description du "
                   "matériel : remplacez-les, par exemple par « / ».");

} // namespace zolta
