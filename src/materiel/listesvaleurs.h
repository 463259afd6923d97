#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zolta {

// Inserts an entry into a list kept in the order of iCompareFrancais; an entry equal to
// others goes after them. Returns its position.
int AjouteTrie(QStringList& liste, const QString& entree);

// A drop-down field: its entries, the selected entry (-1 for none) and the text shown.
// A sorted list keeps its entries in the order of iCompareFrancais as they are added.
struct ListeDeroulante {
    ListeDeroulante() = default;
    explicit ListeDeroulante(bool trie) : sorted(trie) {}

    bool sorted = false;
    QStringList items;
    int selection = -1;
    QString text;
    int lastFound = -1; // the index iCherchePosListe found last

    // Adds an entry at its place and returns its position; the selection follows its entry.
    int addItem(const QString& item);
    // Selects a position and shows its entry; a position outside the list selects nothing
    // and leaves the text as it was.
    void select(int position);
    void clear();
};

// Looks a text up among the entries: the index last found and the next one are tried
// first (exact comparison), then every entry from the first (both texts trimmed). Selects
// the entry found when `select` is true. -1 when absent.
int iCherchePosListe(ListeDeroulante& liste, const QString& text, bool select);

// The fixed lists, in insertion order.
const QStringList& listeEtats();
const QStringList& listeEcrans();
const QStringList& listeConstructeurs();
const QStringList& listeOS();
const QStringList& listeCpu();
const QStringList& listeFrequences();
const QStringList& listeBios();
const QStringList& listeChipsets();

// The text of the operating-system field after filling; it is not an entry of the list.
inline const QString kTexteOSInitial = QStringLiteral("MS-DOS 7.0 et Windows 95");

// Each filler adds its entries (without emptying the list first) and makes its selection.
void RemplitListeEtats(ListeDeroulante& liste);
void RemplitListeEcrans(ListeDeroulante& liste);
void RemplitListeConstructeurs(ListeDeroulante& liste);
void RemplitListeOS(ListeDeroulante& liste);
void RemplitListeCpu(ListeDeroulante& liste);
void RemplitListeFrequences(ListeDeroulante& liste);
void RemplitListeBios(ListeDeroulante& liste);
void RemplitListeChipsets(ListeDeroulante& liste);

// The four lists of the internal-components dialog that grow with what users type and
// are kept in the settings file between runs.
struct ListesInternes {
    ListeDeroulante ListeCpu{true};
    ListeDeroulante ListeFrequence{false};
    ListeDeroulante ListeBios{true};
    ListeDeroulante ListeChipset{true};
};

void InitListesInternes(ListesInternes& listes);
// Writes the four lists and the four field texts into the settings file.
void SauveListesInternes(const ListesInternes& listes, const QString& fichierIni);
// Fills the four lists from the settings file. When the file does not exist, the
// preferences are written first (which creates it) and the fixed lists are saved there.
void ChargeListesInternes(ListesInternes& listes, const QString& fichierIni,
                          const std::function<void()>& sauvePreferences);

} // namespace zolta
