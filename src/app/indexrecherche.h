#pragma once

#include "app/champsfeuille.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zolta {

class BaseM;
class EtatPlans;

// One place where the searched text was found: a field of a sheet, or a line of the label
// of an icon.
struct Occurrence {
    enum class Genre { Feuille, Icone };
    Genre genre = Genre::Feuille;
    int numero = 0; // the sheet number, or the plan's slot
    int icone = -1; // Icone: the icon's number on its plan
    int champ = 0;  // Feuille: index in champsFeuille(); Icone: the label line, 0 to 3
    int rang = 0;   // Feuille: the entry of a list
    // 0: the whole text is the one searched; 1: a word starts with it; 2: it is inside a
    // word. The results come by this order, then by sheet number and field, then plans.
    int pertinence = 2;

    bool operator==(const Occurrence&) const = default;
};

struct ReponseRecherche {
    std::vector<Occurrence> occurrences; // best first, at most the number asked for
    int total = 0;                       // every place found
};

// What the result list shows of an occurrence.
struct LigneResultat {
    QString lieu;  // "Feuille n° 12 : PC-COMPTA", "Plan « Rez-de-chaussée »"
    QString champ; // "Réseau › Adresse réseau", "Étiquette › Nom du matériel"
    QString texte; // the text found, on one line (an excerpt of a long note)
    qsizetype debut = 0;
    qsizetype longueur = 0; // the part of texte that matches
};

// The words of every sheet and of every icon label, folded once (without case or accents)
// so that a keystroke only scans them, each entry with the mask of the bytes it holds so
// that most entries are ruled out without reading their text: on a base of 100,000 sheets
// a search takes a few tens of milliseconds, a first letter included. The index follows the base
// and the plans: what changes is read again before the next search, one sheet or one plan at a
// time.
class IndexRecherche : public QObject {
    Q_OBJECT
public:
    IndexRecherche(BaseM& base, EtatPlans& plans, QObject* parent = nullptr);
    ~IndexRecherche() override;

    // Reads what is missing or changed: every sheet the first time. A search does it
    // itself; the search window calls it when it opens, under the wait notice.
    void prepare();
    // The places where the text is found, without regard to case or accents; an empty or
    // blank text finds nothing.
    ReponseRecherche cherche(QStringView texte, int maximum);
    // How an occurrence of the last search reads, with the found text marked.
    LigneResultat decrit(const Occurrence& occurrence, QStringView texte);

    // The fields the search looks into (every field that holds words: not the yes/no boxes).
    static bool champCherche(const ChampFeuille& champ);

signals:
    // A sheet or a label changed since the last search: the results shown may be stale.
    void change();

private:
    struct Entree {
        quint32 fin; // offset of the separator that ends the entry's text
        quint16 champ;
        quint16 rang;
        quint64 octets; // the bytes of the entry's text, one bit each (see masqueOctets)
    };
    struct SegmentFeuille {
        int numero = 0;
        std::string texte; // folded entries, each ended by a NUL byte
        std::vector<Entree> entrees;
    };
    struct EntreeIcone {
        quint32 fin;
        int icone;
        int ligne;
    };
    struct SegmentPlan {
        std::string texte;
        std::vector<EntreeIcone> entrees;
    };

    void suitPlan(int slot);
    void marqueFeuille(int numero);
    void marquePlan(int slot);
    void reconstruitFeuilles();
    void metAJourFeuilles();
    SegmentFeuille segmentFeuille(int numero) const;
    void reconstruitPlan(int slot);
    const LecteurFeuilles& lecteur();
    QString texteOccurrence(const Occurrence& o);

    BaseM& base_;
    EtatPlans& plans_;
    std::vector<SegmentFeuille> feuilles_; // by ascending number
    std::array<SegmentPlan, 21> segmentsPlans_;
    std::optional<LecteurFeuilles> lecteur_;
    bool toutesAFaire_ = true;
    std::set<int> feuillesAFaire_;
    std::array<bool, 21> plansAFaire_{};
    // The last search of the sheets, for the next keystroke: its folded text and the
    // entries (segment, entry) that held it, kept only when they are few enough to be
    // quicker to look into than the masks of every entry. Cleared when a sheet changes.
    size_t nbEntrees_ = 0;
    QByteArray derniereAiguille_;
    bool dernieresGardees_ = false;
    std::vector<std::pair<quint32, quint32>> dernieresTrouvees_;
};

} // namespace zolta
