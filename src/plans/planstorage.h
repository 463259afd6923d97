#pragma once

#include "core/files.h"
#include "plans/descriptionmateriel.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace zolta {

class EtatPlans;
class IniDocument;
class Plan;

// The plan sections of a workspace file: "Infos Plans" (DataPlan, NbPlan) and one
// section "Plan" + k per plan, k being the plan's rank by slot.

// Writes the plan sections into a document exactly as key-by-key writes would: other
// sections and keys stay, nothing is removed. fichier names the file in the warnings.
void SauvePlans(const EtatPlans& etat, IniDocument& doc, const QString& fichier,
                const QString& baseM);
void SauvePlan(const EtatPlans& etat, IniDocument& doc, const QString& fichier, int section,
               int slot);
// Writes the workspace file in one atomic replacement, keeping what the file holds
// besides the plans (fichierNeuf: start from an empty file, the user agreed to replace
// it). Reports a failure and returns false; the previous file then stays whole.
bool SauvePlans(const EtatPlans& etat, const QString& workspace, const QString& baseM,
                bool fichierNeuf = false);
// The same in two steps, so that the workspace is replaced together with its base or not at
// all: the new file written whole beside the workspace, not yet in place (commit() puts it
// there); nullptr after a reported failure.
std::unique_ptr<SafeFile> EcritPlans(const EtatPlans& etat, const QString& workspace,
                                     const QString& baseM, bool fichierNeuf = false);

// What a load changes so that the plans read back the same at the next opening: a plan
// whose title another plan holds is renamed "Titre (2)", a label too long for its record
// is cut. Told to the user once per load.
struct CorrectionsChargement {
    QStringList renommages;
    int labelsRaccourcis = 0;
    void signale(const QString& workspace) const;
};

// A workspace file holds the "Infos Plans" section; an empty file may become one. Any
// other file is not a workspace, and is neither loaded nor written as one.
FileKind workspaceFileKind(const QString& path);
FileKind workspaceFileKind(const IniDocument& doc);

// Creates one plan per plan section, in the lowest free slots; returns "DataPlan".
QString ChargePlans(EtatPlans& etat, const IniDocument& doc, const QString& workspace);
QString ChargePlans(EtatPlans& etat, const QString& workspace);
void ChargePlan(EtatPlans& etat, const IniDocument& doc, const QString& workspace, int section,
                CorrectionsChargement& corrections);

// An icon record: kind, sheet, Left, Top, label number and, with a label, its caption
// ("|" between the lines) and whether it is shown, joined by "#@#".
QString sEnregistrementIcone(const Plan& plan, int icone);

struct EnregistrementIcone {
    DescriptionMateriel description; // iTypeIcone: the kind read (maybe not a kind)
    int left = -1;
    int top = -1;
    bool labelRaccourci = false; // the caption was cut to LongueurMaxLabel
};
// Reads a record; missing fields keep the fresh values (a position then goes to 10).
EnregistrementIcone LitEnregistrementIcone(const QString& record);

} // namespace zolta
