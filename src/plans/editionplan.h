#pragma once

#include "plans/plan.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zolta {

// One edit of a plan as the plan's history keeps it: every piece of the plan it touched,
// as the edit found it and as it left it, so that putting either state back restores the
// plan exactly (positions, links, labels, the rows of its tables, its list). Pieces the
// edit did not change are not kept.

// An icon: its object, its row of GrilleMateriel and its entry of ListeM.
struct EtatIcone {
    Plan::Icone objet;             // numero -1: no icon of that number
    QStringList ligne;             // empty: the row did not exist
    std::optional<QString> entree; // its entry of ListeM, none when it had none
    bool operator==(const EtatIcone&) const = default;
};

// A label: its object and its row of GrilleLabel.
struct EtatLabel {
    Plan::Label objet;
    QStringList ligne;
    bool operator==(const EtatLabel&) const = default;
};

// What belongs to the plan as a whole: its title, its picture and the size read from it
// (which a surface sized to its picture takes). The sizing itself is a view of the plan,
// like its scrolling and its zoom.
struct EtatGeneral {
    QString titre;
    QString sFondPlan;
    QSize tailleImage;
    int lignesMateriel = 0;
    int lignesLabel = 0;
    bool operator==(const EtatGeneral&) const = default;
};

// The icon kind a sheet of the linked base records (column 10 of its row of Grille_M),
// which changing a linked icon's kind rewrites.
struct TypeFeuille {
    int numero = 0;
    QString avant;
    QString apres;
};

struct EditionPlan {
    QString libelle; // what the menu item names: "le déplacement de l'icone"
    std::pair<EtatGeneral, EtatGeneral> general;
    std::map<int, std::pair<EtatIcone, EtatIcone>> icones;
    std::map<int, std::pair<EtatLabel, EtatLabel>> labels;
    std::vector<TypeFeuille> feuilles;
    // The states of the workspace around the edit, kept for the unsaved-changes flag by
    // whoever records the edit.
    int etatAvant = 0;
    int etatApres = 0;

    bool vide() const;
    // Icons that exist after (avant false) or before (avant true) the edit, minus those
    // that exist in the other state: how the plan's icon count moves when that state is
    // put back.
    int ecartIcones(bool avant) const;
    // A sheet that no longer exists: no state of the edit links an icon to it any more.
    void oublieFeuille(int numero);
    // The edit that followed this one, made part of it: the two become one, from the state
    // this one found to the state the other left. The pieces left as they were go.
    void prolonge(const EditionPlan& suite);
};

// Records an edit while it runs: the plan tells it of every piece before changing it, and
// it keeps the first state it sees of each.
class JournalPlan {
public:
    JournalPlan(Plan& plan, const QString& libelle);
    ~JournalPlan();
    JournalPlan(const JournalPlan&) = delete;
    JournalPlan& operator=(const JournalPlan&) = delete;

    Plan& plan() const { return plan_; }
    void noteIcone(int numero);
    void noteLabel(int numero);
    void noteTypeFeuille(int numero, const QString& avant);
    // The edit as it ends: the state it left of every piece it noted, without the pieces
    // left as they were. typeFeuille reads the kind a sheet records now.
    EditionPlan termine(const std::function<QString(int numero)>& typeFeuille);

private:
    Plan& plan_;
    EditionPlan edition_;
};

} // namespace zolta
