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
#include <string_view>
#include <utility>
#include <vector>

namespace zolta {

class BaseM;
class EtatPlans;

// One place where the searched text was found: a field of a sheet, a line of the label
// of an icon, or the title of a plan.
struct Occurrence {
    enum class Genre { Feuille, Icone, Plan };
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
    QString lieu; // "Feuille n° 12 : PC-COMPTA", "Plan « Rez-de-chaussée »"
    QString champ; // "Réseau › Adresse réseau", "Étiquette › Nom du matériel", "Titre du plan"
    QString texte; // the text found, on one line (an excerpt of a long note)
    qsizetype debut = 0;
    qsizetype longueur = 0; // the part of texte that matches
};

// The words of every sheet, of every icon label and of every plan title, folded once (without case
// or accents) so that a keystroke only scans them: each distinct text of the sheets is kept once,
// with the mask of the bytes it holds so that most texts are ruled out without reading them, and a
// keystroke that extends the text reads only the texts that held the previous one. On a base of
// 100,000 sheets a keystroke takes a few milliseconds to a few tens. The index follows the base and
// the plans: what changes is read again before the next search, one sheet or one plan at a time.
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
    // An entry of a sheet: one field, or one entry of a list, and its folded text.
    struct Entree {
        quint32 chaine; // in chaines_
        quint16 champ;
        quint16 rang;
    };
    struct SegmentFeuille {
        int numero = 0;
        std::vector<Entree> entrees;
    };
    // The distinct folded texts of the sheets, each kept once however many entries hold it
    // (departments, models, systems, software, dates repeat from sheet to sheet): a search
    // reads each text once, then the entries only pick up the verdict of their text.
    class Chaines {
    public:
        Chaines();
        quint32 interne(std::string_view plie);
        size_t nombre() const { return masques_.size(); }
        std::string_view texte(quint32 id) const {
            return {texte_.data() + debuts_[id], debuts_[id + 1] - debuts_[id] - 1};
        }
        size_t debut(quint32 id) const { return debuts_[id]; }
        size_t fin(quint32 id) const { return debuts_[id + 1] - 1; }
        const std::string& tout() const { return texte_; }
        const std::vector<quint64>& masques() const { return masques_; }
        std::vector<quint32> usages; // the entries holding each text

    private:
        void agrandit();
        std::string texte_;            // every text followed by a NUL byte
        std::vector<size_t> debuts_;   // where each text starts, then the end of the last
        std::vector<quint64> masques_; // the bytes of each text, one bit each (see masqueOctets)
        std::vector<quint32> table_;   // open addressing: id + 1, 0 for a free slot
    };
    struct EntreeIcone {
        quint32 fin;
        int icone; // -1: the plan's title
        int ligne;
    };
    struct SegmentPlan {
        std::string texte;
        std::vector<EntreeIcone> entrees;
    };

    void suitPlan(int slot);
    void marqueFeuille(int numero);
    void marquePlan(int slot);
    void oublieDerniere();
    void reconstruitFeuilles();
    void metAJourFeuilles();
    struct Vues;
    SegmentFeuille segmentFeuille(int numero, Vues* vues);
    quint32 interneTexte(const QString& valeur);
    void libere(const SegmentFeuille& segment);
    void reconstruitPlan(int slot);
    const LecteurFeuilles& lecteur();
    QString texteOccurrence(const Occurrence& o);

    BaseM& base_;
    EtatPlans& plans_;
    std::vector<SegmentFeuille> feuilles_; // by ascending number
    Chaines chaines_;
    // The relevance of each text for the search under way (kAucune: not found); reset
    // to kAucune after each search.
    std::vector<quint8> pertinences_;
    std::array<SegmentPlan, 21> segmentsPlans_;
    std::optional<LecteurFeuilles> lecteur_;
    bool toutesAFaire_ = true;
    std::set<int> feuillesAFaire_;
    std::array<bool, 21> plansAFaire_{};
    // The last search of the sheets, for the next keystroke: its folded text and the texts
    // that held it. Cleared when a sheet changes.
    QByteArray derniereAiguille_;
    std::vector<quint32> dernieresChaines_;
};

} // namespace zolta
