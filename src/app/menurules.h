#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

namespace zolta {

class CommandState;

// The counts and the selection that the menu rules look at.
struct EtatMenus {
    bool baseOuverte = false; // a workspace is open
    int iNbreFeuille = 0;
    int iNbrePlan = 0;
    int iNbreIcones = 0;
};

// What ActivePlan needs to know of the plan window that became active.
struct PlanActif {
    bool minimise = false;
    bool iconeChoisie = false; // an icon of the plan is selected
    bool fondAjuste = false;   // it has a background picture and is sized to it
};

void ActiveMenusBase(CommandState& c, bool ouverte);
void ActiveMenusMateriel(CommandState& c, bool b);
void ActiveMenusFeuille(CommandState& c, bool b);
void ActiveMenusPlan(CommandState& c, bool b);
// Mode -1: an icon may be acted on; 0: no icon selected.
void ActiveMenusIcone(CommandState& c, int mode, const EtatMenus& etat);
void RafraichitMenus(CommandState& c, const EtatMenus& etat);
void ActivePlan(CommandState& c, const PlanActif& plan, const EtatMenus& etat);
// A workspace opened read-only: Sauver and its button stay greyed, whatever the other rules
// say, until it is closed or saved under another name.
void ActiveMenusLectureSeule(CommandState& c, bool lectureSeule);

// The items this program adds to the Plan menu, undo and zoom, act on the plan window that
// is active and only while it is; Annuler and Rétablir name the edit they would put back or
// do again.
struct EtatEditionPlan {
    bool planActif = false;
    QString annuler; // "le déplacement de l'icone"; empty when there is nothing to undo
    QString retablir;
    // Annuler would bring back a deleted plan: it acts whichever plan window is active.
    bool planSupprime = false;
};
void ActiveMenusEditionPlan(CommandState& c, const EtatEditionPlan& etat);
inline const QString kLegendeAnnuler = QStringLiteral("&Annuler");
inline const QString kLegendeRetablir = QStringLiteral("Ré&tablir");

// Moves the selection of a list on the Up and Down keys: the new index, beeping at
// either end; -1 selected means nothing selected. Other keys change nothing.
int DeplaceSelectionListe(int key, int selected, int count);

// The look-up of a drop-down list that tries the item found last time and its
// neighbour before scanning.
class ChercheListe {
public:
    // The index of the item equal to text, -1 when none; selected takes it when select.
    int iCherchePosListe(const QStringList& items, const QString& text, bool select, int& selected);

private:
    int dernier_ = -1;
};

} // namespace zolta
