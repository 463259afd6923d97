/*
 * Searches the sheets of the base and the titles and label lines of the plans. Each sheet becomes
 * a segment of entries that point into Chaines, a pool of distinct folded texts with a byte mask
 * and a count of entries per text. Plans are kept as one folded text each, with its entries ended
 * by NUL bytes. Signals from the base and the plans mark sheets or plans to redo, and prepare()
 * redoes them at the next search. cherche ranks each hit as exact (0), at a word start (1) or
 * elsewhere (2), and decrit turns a hit into a line with a highlighted extract.
 */
#include "app/indexrecherche.h"

#include "core/collation.h"
#include "materiel/basem.h"
#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "plans/placements.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace zolta {

namespace {

// Beyond this many changed sheets, reading the whole base again is quicker.
constexpr size_t kMaxFeuillesAFaire = 256;
// A note is shown around the text found, so much before and after it.
constexpr qsizetype kAvantExtrait = 30;
constexpr qsizetype kApresExtrait = 80;
// The relevance of a text that does not hold the needle.
constexpr quint8 kAucune = 0xFF;
// A field that holds no text.
constexpr quint32 kSansTexte = 0xFFFFFFFF;

// Bytes of a folded text: ASCII letters and digits, and every byte of a character beyond
// ASCII, belong to words.
bool octetDeMot(unsigned char c) {
    // Space, punctuation and every other ASCII byte end a word. The relevance tests use this to
    // tell a word start.
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// The bit of a folded byte in the mask of a text: one of its own for each ASCII letter
// and digit; the other bytes share the remaining bits, where the mask only rules texts out.
int bitOctet(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= '0' && c <= '9')
        return 26 + (c - '0');
    // Letters take bits 0 to 25 and digits bits 26 to 35. Every other byte takes 36 + c % 28,
    // which is 36 to 63, so a byte of 0xC3 (195) lands on bit 63.
    return 36 + c % 28;
}

quint64 masqueOctets(const char* texte, size_t n) {
    // The OR of the bits of every byte. A text can hold the needle only if its mask contains all
    // of the needle's bits, so a failed mask test skips the byte search.
    quint64 masque = 0;
    for (size_t i = 0; i < n; ++i)
        masque |= quint64{1} << bitOctet(static_cast<unsigned char>(texte[i]));
    return masque;
}

// Appends the folded value.
void ajouteTexte(std::string& texte, const QString& valeur) {
    // The search works byte-wise with memmem on UTF-8, so values are folded before they are
    // stored, just as the needle is.
    const QByteArray plie = sTextePlie(valeur).toUtf8();
    texte.append(plie.constData(), static_cast<size_t>(plie.size()));
}

// The relevance of the entry [debut, fin[ of a segment for the needle, or -1 when the
// needle is not in it.
int pertinenceEntree(const std::string& texte, size_t debut, size_t fin,
                     const QByteArray& aiguille) {
    const char* base = texte.data();
    const auto m = static_cast<size_t>(aiguille.size());
    if (fin - debut < m)
        return -1;
    const void* hit = memmem(base + debut, fin - debut, aiguille.constData(), m);
    if (!hit)
        return -1;
    // The needle was found and fills the whole entry, so the entry equals it.
    if (fin - debut == m)
        return 0;
    // Each occurrence in the entry is tried in turn. One at the entry's start, or after a non-word
    // byte, gives 1: "ecran" in "grand ecran" gives 1, and in "sousecran" it gives 2. The next
    // search starts at p + 1, so overlapping occurrences are tried as well.
    for (auto p = static_cast<size_t>(static_cast<const char*>(hit) - base); p + m <= fin;) {
        if (p == debut || !octetDeMot(static_cast<unsigned char>(base[p - 1])))
            return 1;
        const void* suivant = memmem(base + p + 1, fin - p - 1, aiguille.constData(), m);
        if (!suivant)
            break;
        p = static_cast<size_t>(static_cast<const char*>(suivant) - base);
    }
    return 2;
}

// Scans the entries of one segment, each ended by its offset `fin`: for each entry where
// the needle is found, `trouve(index of the entry, relevance)`.
template <typename Entrees, typename Trouve>
void parcourt(const std::string& texte, const Entrees& entrees, const QByteArray& aiguille,
              Trouve&& trouve) {
    const char* base = texte.data();
    const size_t n = texte.size();
    const auto m = static_cast<size_t>(aiguille.size());
    size_t pos = 0;
    size_t e = 0;
    // One memmem pass over the whole segment. The entries' fin offsets rise and point at the NUL
    // that ends each entry. A needle holds no NUL, so a hit never spans two entries. An empty
    // segment never enters the loop, because the needle has at least one byte.
    while (pos + m <= n) {
        const void* hit = memmem(base + pos, n - pos, aiguille.constData(), m);
        if (!hit)
            return;
        const auto h = static_cast<size_t>(static_cast<const char*>(hit) - base);
        // The entry holding the hit is the first one whose end lies at or after it.
        while (entrees[e].fin < h)
            ++e;
        const size_t debut = e == 0 ? 0 : entrees[e - 1].fin + 1;
        const size_t fin = entrees[e].fin;
        trouve(e, pertinenceEntree(texte, debut, fin, aiguille));
        // The search goes on after this entry, so each entry is reported at most once, whatever
        // number of hits it holds.
        pos = fin + 1;
        ++e;
    }
}

// Keeps the first `maximum` occurrences of each relevance, in the order they come.
class Classement {
public:
    // A negative maximum keeps nothing. The three ranks are indexed by relevance, so reponse lists
    // every exact hit before word-start hits and those before the rest, each rank in the order it
    // was fed.
    explicit Classement(int maximum) : maximum_(static_cast<size_t>(std::max(0, maximum))) {}
    size_t maximum() const { return maximum_; }
    // Adds occurrences to the total without keeping them. cherche counts sheet hits in bulk this
    // way and then only keeps them with garde.
    void compte(int nombre) { total_ += nombre; }
    // An occurrence counted already.
    void garde(const Occurrence& o) {
        auto& rang = rangs_[static_cast<size_t>(o.pertinence)];
        if (rang.size() < maximum_)
            rang.push_back(o);
    }
    void ajoute(const Occurrence& o) {
        ++total_;
        garde(o);
    }
    // The total counts every occurrence, including those beyond the maximum that were never kept.
    ReponseRecherche reponse() && {
        ReponseRecherche r;
        r.total = total_;
        for (auto& rang : rangs_)
            for (Occurrence& o : rang)
                if (r.occurrences.size() < maximum_)
                    r.occurrences.push_back(o);
        return r;
    }

private:
    size_t maximum_;
    int total_ = 0;
    std::array<std::vector<Occurrence>, 3> rangs_;
};

// The part of a long text around the place found, on one line.
struct Extrait {
    QString texte;
    qsizetype decalage = 0; // where the extract starts in the text
};

Extrait extrait(const QString& texte, qsizetype debut, qsizetype longueur) {
    Extrait e;
    qsizetype de = 0;
    qsizetype a = texte.size();
    // A text that fits in the window is shown whole. Otherwise the window runs 30 characters
    // before the hit and 80 after it.
    if (texte.size() > kAvantExtrait + kApresExtrait + longueur) {
        de = std::max<qsizetype>(0, debut - kAvantExtrait);
        a = std::min(texte.size(), debut + longueur + kApresExtrait);
    }
    e.texte = texte.mid(de, a - de);
    for (QChar& c : e.texte)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    e.decalage = de;
    // decalage moves back by one for the leading ellipsis, so that debut - decalage is the hit's
    // place in the shown text. With a 500-character text, debut = 100 and a length of 5, de is 70
    // and decalage becomes 69, so the hit starts at 31, after the ellipsis and 30 characters.
    if (de > 0) {
        e.texte.prepend(QStringLiteral("…"));
        e.decalage -= 1;
    }
    if (a < texte.size())
        e.texte.append(QStringLiteral("…"));
    return e;
}

} // namespace

// debuts_ starts with 0 so that text i lies between debuts_[i] and the next start, less its NUL.
// In table_, 0 marks a free slot and a slot holds id + 1. The size of 1024 doubles on growth, so
// it stays a power of two, as the & mask needs.
IndexRecherche::Chaines::Chaines() : debuts_{0}, table_(1024, 0) {}

quint32 IndexRecherche::Chaines::interne(std::string_view plie) {
    const size_t masqueTable = table_.size() - 1;
    // Open addressing with linear probing; an equal text already in the pool returns its id, so
    // each distinct text is stored once.
    for (size_t i = std::hash<std::string_view>{}(plie)&masqueTable;; i = (i + 1) & masqueTable) {
        const quint32 id = table_[i];
        if (id == 0)
            break;
        if (texte(id - 1) == plie)
            return id - 1;
    }
    const auto id = static_cast<quint32>(masques_.size());
    texte_.append(plie);
    texte_.push_back('\0');
    debuts_.push_back(texte_.size());
    masques_.push_back(masqueOctets(plie.data(), plie.size()));
    usages.push_back(0);
    // The table is kept at most half full. On growth every id is placed again, the new one with
    // them; otherwise the new id takes the first free slot in its probe chain.
    if (masques_.size() * 2 > table_.size())
        agrandit();
    else
        for (size_t i = std::hash<std::string_view>{}(plie)&masqueTable;; i = (i + 1) & masqueTable)
            if (table_[i] == 0) {
                table_[i] = id + 1;
                break;
            }
    return id;
}

void IndexRecherche::Chaines::agrandit() {
    table_.assign(table_.size() * 2, 0);
    const size_t masqueTable = table_.size() - 1;
    for (quint32 id = 0; id < masques_.size(); ++id)
        for (size_t i = std::hash<std::string_view>{}(texte(id)) & masqueTable;;
             i = (i + 1) & masqueTable)
            if (table_[i] == 0) {
                table_[i] = id + 1;
                break;
            }
}

IndexRecherche::IndexRecherche(BaseM& base, EtatPlans& plans, QObject* parent)
    : QObject(parent), base_(base), plans_(plans) {
    // Every plan is built at the first search.
    plansAFaire_.fill(true);
    connect(&base_, &BaseM::feuilleChangee, this, &IndexRecherche::marqueFeuille);
    connect(&base_, &BaseM::baseChangee, this, [this] {
        // A new base changes every text, so the reader and the remembered hits of the last search
        // are dropped too.
        toutesAFaire_ = true;
        oublieDerniere();
        lecteur_.reset();
        emit change();
    });
    connect(&plans_, &EtatPlans::planCree, this, [this](int slot) {
        suitPlan(slot);
        marquePlan(slot);
    });
    // The destroyed plan's signals are disconnected first, so that it is not followed twice if it
    // comes back through planCree.
    connect(&plans_, &EtatPlans::planDetruit, this, [this](int slot) {
        // A deleted plan may come back (Annuler): it is followed again then.
        if (Plan* p = plans_.plan(slot))
            disconnect(p, nullptr, this, nullptr);
        marquePlan(slot);
    });
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        suitPlan(slot);
}

IndexRecherche::~IndexRecherche() = default;

bool IndexRecherche::champCherche(const ChampFeuille& champ) {
    // Only yes/no fields are left out of the search.
    return champ.genre != GenreChamp::OuiNon;
}

void IndexRecherche::suitPlan(int slot) {
    Plan* p = plans_.plan(slot);
    if (!p)
        return;
    const auto marque = [this, slot] { marquePlan(slot); };
    // Every change to a plan's icons, labels or title only marks that plan's slot.
    for (auto signal : {&Plan::iconeAjoutee, &Plan::iconeSupprimee, &Plan::labelAjoute,
                        &Plan::labelModifie, &Plan::labelSupprime})
        connect(p, signal, this, marque);
    connect(p, &Plan::titreChange, this, marque);
}

// Any change to the pool's texts or counts must call this, because cherche's narrowing assumes the
// last hits are every text that could match. Plan changes leave the pool alone, so marquePlan does
// not call it.
void IndexRecherche::oublieDerniere() {
    derniereAiguille_.clear();
    dernieresChaines_ = {};
}

void IndexRecherche::marqueFeuille(int numero) {
    feuillesAFaire_.insert(numero);
    oublieDerniere();
    lecteur_.reset();
    emit change();
}

void IndexRecherche::marquePlan(int slot) {
    if (slot < 0 || slot >= EtatPlans::NbSlots)
        return;
    plansAFaire_[static_cast<size_t>(slot)] = true;
    emit change();
}

const LecteurFeuilles& IndexRecherche::lecteur() {
    // The reader is built at its first use and kept until a change to the base resets it.
    if (!lecteur_)
        lecteur_.emplace(base_);
    return *lecteur_;
}

// While the whole base is read: the text each cell of each field was found to hold. Most
// cells repeat from sheet to sheet (departments, models, systems, software, codes), and
// the same cell of the same field always reads and folds the same.
struct IndexRecherche::Vues {
    Chaines lues;               // field, kind, bytes of each cell met
    std::vector<quint32> plies; // the folded text of each of them, in chaines_
    // A key buffer reused from cell to cell.
    std::string cle;
    std::vector<CellText> cellules;
};

quint32 IndexRecherche::interneTexte(const QString& valeur) {
    // An empty value gives no entry at all.
    if (valeur.isEmpty())
        return kSansTexte;
    const QByteArray plie = sTextePlie(valeur).toUtf8();
    return chaines_.interne({plie.constData(), static_cast<size_t>(plie.size())});
}

IndexRecherche::SegmentFeuille IndexRecherche::segmentFeuille(int numero, Vues* vues) {
    // lecteur_ must already be built; both callers call lecteur() first.
    const LecteurFeuilles& l = *lecteur_;
    SegmentFeuille s;
    s.numero = numero;
    const auto champs = champsFeuille();
    const auto ajoute = [&](size_t c, size_t rang, quint32 id) {
        if (id == kSansTexte)
            return;
        // Each entry counts one use of its text. libere gives the use back before the segment is
        // replaced or removed.
        ++chaines_.usages[id];
        s.entrees.push_back(
            {id, static_cast<quint16>(c), static_cast<quint16>(std::min<size_t>(rang, 0xFFFF))});
    };
    // The text of a cell of field c, read by `texte` the first time the cell is met.
    const auto chaine = [&](size_t c, const CellText& cellule, const auto& texte) {
        // With no cache, during an update of a few sheets, each cell is read and folded directly.
        if (!vues)
            return interneTexte(texte());
        std::string& cle = vues->cle;
        // The key holds the field index, the storage kind and the raw bytes. The field is part of
        // it because sTexteChamp depends on the field. The kind keeps equal bytes in two encodings
        // apart.
        cle.assign(1, static_cast<char>(c));
        cle.push_back(cellule.isWide() ? 'w' : 'o');
        if (cellule.isWide())
            cle.append(reinterpret_cast<const char*>(cellule.utf16().data()),
                       static_cast<size_t>(cellule.utf16().size()) * sizeof(char16_t));
        else
            cle.append(cellule.windows1252().data(),
                       static_cast<size_t>(cellule.windows1252().size()));
        const quint32 id = vues->lues.interne(cle);
        // A key that is new to lues gets the next id, which equals plies.size(), so each distinct
        // cell is read and folded only once.
        if (id == vues->plies.size())
            vues->plies.push_back(interneTexte(texte()));
        return vues->plies[id];
    };
    std::vector<CellText> cellulesLocales;
    std::vector<CellText>& cellules = vues ? vues->cellules : cellulesLocales;
    for (size_t c = 0; c < champs.size(); ++c) {
        const ChampFeuille& champ = champs[c];
        if (!champCherche(champ))
            continue;
        // A list field gives one entry per item, with its rank. A note is always read and folded
        // without the cache, and any other field gives one cell.
        if (champ.genre == GenreChamp::Liste) {
            l.cellulesEntrees(numero, champ, cellules);
            for (size_t rang = 0; rang < cellules.size(); ++rang)
                ajoute(c, rang,
                       chaine(c, cellules[rang], [&] { return cellules[rang].toString(); }));
        } else if (champ.genre == GenreChamp::Note) {
            ajoute(c, 0, interneTexte(l.note(numero)));
        } else if (const std::optional<CellText> cellule = l.cellule(numero, champ)) {
            ajoute(c, 0,
                   chaine(c, *cellule, [&] { return sTexteChamp(champ, cellule->toString()); }));
        }
    }
    s.entrees.shrink_to_fit();
    return s;
}

void IndexRecherche::libere(const SegmentFeuille& segment) {
    for (const Entree& e : segment.entrees)
        --chaines_.usages[e.chaine];
}

void IndexRecherche::reconstruitFeuilles() {
    oublieDerniere();
    lecteur();
    // The pool is started afresh, so ids and counts are rebuilt from nothing, and texts that no
    // sheet holds any more are dropped. metAJourFeuilles' binary search needs the segments ordered
    // by numero, in the order numeros() yields them.
    feuilles_.clear();
    chaines_ = Chaines{};
    feuilles_.reserve(lecteur_->numeros().size());
    Vues vues;
    for (int numero : lecteur_->numeros())
        feuilles_.push_back(segmentFeuille(numero, &vues));
    // Every text starts with no relevance, as cherche expects between searches.
    pertinences_.assign(chaines_.nombre(), kAucune);
    toutesAFaire_ = false;
    feuillesAFaire_.clear();
}

void IndexRecherche::metAJourFeuilles() {
    if (toutesAFaire_ || feuillesAFaire_.size() > kMaxFeuillesAFaire) {
        reconstruitFeuilles();
        return;
    }
    if (feuillesAFaire_.empty())
        return;
    lecteur();
    for (int numero : feuillesAFaire_) {
        const auto it =
            std::lower_bound(feuilles_.begin(), feuilles_.end(), numero,
                             [](const SegmentFeuille& s, int n) { return s.numero < n; });
        // The old segment's uses are given back first. A sheet that no longer exists is removed, a
        // changed one is read again, and a new one is inserted where its number keeps the order.
        const bool present = it != feuilles_.end() && it->numero == numero;
        if (present)
            libere(*it);
        if (!lecteur_->existe(numero)) {
            if (present)
                feuilles_.erase(it);
        } else if (present) {
            *it = segmentFeuille(numero, nullptr);
        } else {
            feuilles_.insert(it, segmentFeuille(numero, nullptr));
        }
    }
    // The texts no sheet holds any more stay until the whole base is read again: a search
    // finds them without an entry to show.
    pertinences_.resize(chaines_.nombre(), kAucune);
    feuillesAFaire_.clear();
}

void IndexRecherche::reconstruitPlan(int slot) {
    SegmentPlan& s = segmentsPlans_[static_cast<size_t>(slot)];
    s = SegmentPlan{};
    plansAFaire_[static_cast<size_t>(slot)] = false;
    const Plan* p = plans_.plan(slot);
    if (!p)
        return;
    // The title is the first entry, with icon -1. Each entry's end is the offset where its NUL
    // then goes, as parcourt expects.
    ajouteTexte(s.texte, p->titre());
    s.entrees.push_back({static_cast<quint32>(s.texte.size()), -1, 0});
    s.texte.push_back('\0');
    for (int numero = 0; numero < p->nbObjetsIcone(); ++numero) {
        const Plan::Icone* i = p->icone(numero);
        // Icons that no longer exist, or that have no label, add nothing.
        const Plan::Label* l = i && i->existe ? p->label(i->label) : nullptr;
        if (!l)
            continue;
        const QStringList lignes = sLignesLabel(l->caption);
        for (qsizetype ligne = 0; ligne < lignes.size(); ++ligne) {
            if (lignes[ligne].trimmed().isEmpty())
                continue;
            ajouteTexte(s.texte, lignes[ligne]);
            // The line index is kept as it is in sLignesLabel, with blank lines skipped but still
            // counted, so texteOccurrence reads back the same line.
            s.entrees.push_back(
                {static_cast<quint32>(s.texte.size()), numero, static_cast<int>(ligne)});
            s.texte.push_back('\0');
        }
    }
}

void IndexRecherche::prepare() {
    metAJourFeuilles();
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (plansAFaire_[static_cast<size_t>(slot)])
            reconstruitPlan(slot);
}

ReponseRecherche IndexRecherche::cherche(QStringView texte, int maximum) {
    prepare();
    const QByteArray aiguille = sTextePlie(texte.trimmed()).toUtf8();
    // A NUL in the needle would match the separators between entries, so such a needle, or an
    // empty one, gives an empty answer.
    if (aiguille.isEmpty() || aiguille.contains('\0'))
        return {};
    const auto m = static_cast<size_t>(aiguille.size());
    Classement classement(maximum);

    // The texts that hold the needle, each with its relevance, and how many entries hold
    // them by relevance.
    std::array<qint64, 3> nombres{};
    std::vector<quint32> trouvees;
    const std::vector<quint64>& masques = chaines_.masques();
    const quint64 masque = masqueOctets(aiguille.constData(), m);
    const auto examine = [&](quint32 id) {
        // The mask rules texts out cheaply. A text that no sheet uses any more is skipped, so it
        // never reaches the list of the last hits.
        if ((masques[id] & masque) != masque || chaines_.usages[id] == 0)
            return;
        const int pertinence =
            pertinenceEntree(chaines_.tout(), chaines_.debut(id), chaines_.fin(id), aiguille);
        if (pertinence < 0)
            return;
        // pertinences_ holds this search's relevance only until the loop below has run, when every
        // found text is set back to none.
        pertinences_[id] = static_cast<quint8>(pertinence);
        // Counts entries, through the uses, and not distinct texts.
        nombres[static_cast<size_t>(pertinence)] += chaines_.usages[id];
        trouvees.push_back(id);
    };
    // Any text that holds the new needle holds the old one, so only the last hits need checking.
    // This holds because every change to the pool forgets them.
    if (!derniereAiguille_.isEmpty() && aiguille.contains(derniereAiguille_)) {
        // The text typed so far grew (at its end or elsewhere): only the texts that held
        // it can hold the new one.
        for (quint32 id : dernieresChaines_)
            examine(id);
    } else {
        for (quint32 id = 0; id < masques.size(); ++id)
            examine(id);
    }

    // The entries of those texts, sheet by sheet, until each relevance has as many as can
    // be shown: the best relevance fills the list first.
    std::array<size_t, 3> voulues{};
    // Each relevance takes what room the better ones left. With a maximum of 50 and counts {3, 20,
    // 100}, the quotas are {3, 20, 27}, and the total is 123.
    size_t place = classement.maximum();
    for (size_t p = 0; p < 3; ++p) {
        voulues[p] = static_cast<size_t>(std::min<qint64>(nombres[p], static_cast<qint64>(place)));
        place -= voulues[p];
        classement.compte(static_cast<int>(nombres[p]));
    }
    size_t restantes = voulues[0] + voulues[1] + voulues[2];
    for (auto s = feuilles_.cbegin(); restantes > 0 && s != feuilles_.cend(); ++s)
        for (const Entree& e : s->entrees) {
            // Texts that did not match keep no relevance. The sheet pass stops once every quota is
            // met.
            const quint8 p = pertinences_[e.chaine];
            if (p == kAucune || voulues[p] == 0)
                continue;
            --voulues[p];
            classement.garde({Occurrence::Genre::Feuille, s->numero, -1, e.champ, e.rang, p});
            if (--restantes == 0)
                break;
        }
    for (quint32 id : trouvees)
        pertinences_[id] = kAucune;
    derniereAiguille_ = aiguille;
    dernieresChaines_ = std::move(trouvees);

    // Plans are scanned whole each time and counted one by one. A plan hit of a better relevance
    // still comes before worse sheet hits, because reponse reads rank by rank.
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot) {
        const SegmentPlan& s = segmentsPlans_[static_cast<size_t>(slot)];
        parcourt(s.texte, s.entrees, aiguille, [&](size_t e, int pertinence) {
            const EntreeIcone& entree = s.entrees[e];
            const auto genre =
                entree.icone < 0 ? Occurrence::Genre::Plan : Occurrence::Genre::Icone;
            // For a label line, champ carries the line's index.
            classement.ajoute({genre, slot, entree.icone, entree.ligne, 0, pertinence});
        });
    }
    return std::move(classement).reponse();
}

QString IndexRecherche::texteOccurrence(const Occurrence& o) {
    if (o.genre == Occurrence::Genre::Plan) {
        const Plan* p = plans_.plan(o.numero);
        return p ? p->titre() : QString();
    }
    if (o.genre == Occurrence::Genre::Icone) {
        const Plan* p = plans_.plan(o.numero);
        const Plan::Icone* i = p ? p->icone(o.icone) : nullptr;
        const Plan::Label* l = i ? p->label(i->label) : nullptr;
        return l ? sLignesLabel(l->caption).value(o.champ) : QString();
    }
    const auto champs = champsFeuille();
    // A field index outside the sheet's fields gives an empty text.
    if (o.champ < 0 || o.champ >= static_cast<int>(champs.size()))
        return {};
    const ChampFeuille& champ = champs[static_cast<size_t>(o.champ)];
    const LecteurFeuilles& l = lecteur();
    if (champ.genre == GenreChamp::Liste)
        return l.entrees(o.numero, champ).value(o.rang);
    if (champ.genre == GenreChamp::Note)
        return l.note(o.numero);
    return l.texte(o.numero, champ);
}

LigneResultat IndexRecherche::decrit(const Occurrence& o, QStringView recherche) {
    LigneResultat ligne;
    if (o.genre != Occurrence::Genre::Feuille) {
        const Plan* p = plans_.plan(o.numero);
        ligne.lieu =
            QStringLiteral("Plan « ") + (p ? p->titre() : QString()) + QStringLiteral(" »");
        ligne.champ = o.genre == Occurrence::Genre::Plan
                          ? QStringLiteral("Titre du plan")
                          : QStringLiteral("Étiquette › ") + sNomLigneLabel(o.champ);
    } else {
        const ChampFeuille& champ = champsFeuille()[static_cast<size_t>(o.champ)];
        // The text of field 3 follows the sheet's number when it is not empty.
        const QString nom = lecteur().texte(o.numero, champsFeuille()[3]);
        ligne.lieu = QStringLiteral("Feuille n° ") + QString::number(o.numero);
        if (!nom.isEmpty())
            ligne.lieu += QStringLiteral(" : ") + nom;
        ligne.champ =
            sNomSection(champ.section) + QStringLiteral(" › ") + QString::fromUtf8(champ.titre);
    }
    const QString texte = texteOccurrence(o);
    std::vector<qsizetype> origines;
    // origines maps each folded character back to its place in the original text, because folding
    // can change lengths.
    const QString plie = sTextePlie(texte, origines);
    const QString aiguille = sTextePlie(recherche.trimmed());
    qsizetype trouve = -1;
    for (qsizetype p = plie.indexOf(aiguille); p >= 0 && !aiguille.isEmpty();
         p = plie.indexOf(aiguille, p + 1)) {
        if (trouve < 0)
            trouve = p;
        // The first hit at a word start is preferred, as in the relevance rule. Without one, the
        // first hit found is used.
        if (p == 0 || !plie[p - 1].isLetterOrNumber()) {
            trouve = p;
            break;
        }
    }
    if (trouve < 0) {
        // Not found, for instance after the text changed, the extract starts at the beginning with
        // no highlight.
        ligne.texte = extrait(texte, 0, 0).texte;
        return ligne;
    }
    const qsizetype debut = origines[static_cast<size_t>(trouve)];
    const qsizetype dernier = origines[static_cast<size_t>(trouve + aiguille.size() - 1)];
    // A last character that is the high half of a surrogate pair takes both halves. With "Feuille
    // Matériel" and "materiel", the hit runs from 8 to 16, so its length is 8.
    const qsizetype fin = dernier + (texte[dernier].isHighSurrogate() ? 2 : 1);
    const Extrait e = extrait(texte, debut, fin - debut);
    ligne.texte = e.texte;
    ligne.debut = debut - e.decalage;
    ligne.longueur = fin - debut;
    return ligne;
}

} // namespace zolta
