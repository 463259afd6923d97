#pragma once

#include "materiel/basem.h"
#include "materiel/saisiefeuillem.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zolta {

// The user's options that decide how the editor is prepared for the next sheet
// ("materiel" section of the settings: the box CheckInit and the choice OptionInitVide).
struct OptionsInitFeuille {
    bool init_feuille = true;
    bool init_val = false;
};

// Carrying one sheet between the editor state and the tables. The sheet number is the
// header's LabelNumero. Each writer reports its own failure and returns; the others go on.
void InsereNewFeuilleM(BaseM& base, SaisieFeuilleM& saisie);
// The sheet the editor state holds, as it would be saved (every row of its tables, and its
// note), kept aside of the base: two equal prints, and the user changed nothing between.
QStringList EmpreinteFeuilleM(SaisieFeuilleM& saisie);
void UpdateFeuilleM(BaseM& base, SaisieFeuilleM& saisie);
void UpdateECS(BaseM& base, SaisieFeuilleM& saisie);
void UpdateRESEAU(BaseM& base, SaisieFeuilleM& saisie);
void UpdateINTERNE(BaseM& base, SaisieFeuilleM& saisie);
void UpdateSUPPORTS(BaseM& base, SaisieFeuilleM& saisie);
void UpdatePRINTER(BaseM& base, SaisieFeuilleM& saisie);
void UpdateSYSTEME(BaseM& base, SaisieFeuilleM& saisie);
void UpdateUSER(BaseM& base, SaisieFeuilleM& saisie);
void UpdatePERIPH(BaseM& base, SaisieFeuilleM& saisie);
void UpdateSOFT(BaseM& base, SaisieFeuilleM& saisie);
void UpdateNOTE(BaseM& base, SaisieFeuilleM& saisie);

// Removes one sheet from every table and frees its note; false (with a message) when the
// number is not in the base.
bool SupprimeFeuilleM(BaseM& base, int numero);
// Empties the base: every sheet removed, note blocks freed, descriptor reset.
bool VideBaseM(BaseM& base);

int iGetDerniereFeuilleM(const BaseM& base);
bool bExisteFeuilleM(const BaseM& base, int numero);

// Prepares the editor for the next sheet: before a creation (bCreation true) and after a
// save or a cancel (false).
void ERROR_InitialiseFeuilleM(BaseM& base, SaisieFeuilleM& saisie, bool bCreation,
                              const OptionsInitFeuille& options);

// Loads sheet `numero` from the tables into the editor state; `icone` replaces the stored
// icon kind. False, with a message and the header record discarded, when it is not found.
bool ChargeFeuilleM(BaseM& base, SaisieFeuilleM& saisie, int numero,
                    std::optional<int> icone = std::nullopt);

// The texts the two storage entry fields receive at each reset.
inline const QString kTexteDDInitialise = QStringLiteral("Disque Dur Interne IDE de 340 Mo");
inline const QString kTexteLecteurInitialise = QStringLiteral("Lecteur interne 3\"1/2 de 1,4 Mo");

} // namespace zolta
