#include "app/indexrecherche.h"

#include "core/collation.h"
#include "materiel/basem.h"
#include "plans/descriptionmateriel.h"
#include "plans/etatplans.h"
#include "plans/placements.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zolta {

namespace {

// Beyond this many changed sheets, reading the whole base again is quicker.
constexpr size_t kMaxFeuillesAFaire = 256;
// A note is shown around the text found, so much before and after it.
constexpr qsizetype kAvantExtrait = 30;
constexpr qsizetype kApresExtrait = 80;

// Bytes of a folded text: ASCII letters and digits, and every byte of a character beyond
// ASCII, belong to words.
bool octetDeMot(unsigned char c) {
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// The bit of a folded byte in the mask of an entry: one of its own for each ASCII letter
// and digit, so that a one-letter search reads only the masks; the other bytes share the
// remaining bits, where the mask only rules entries out.
int bitOctet(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= '0' && c <= '9')
        return 26 + (c - '0');
    return 36 + c % 28;
}

quint64 masqueOctets(const char* texte, size_t n) {
    quint64 masque = 0;
    for (size_t i = 0; i < n; ++i)
        masque |= quint64{1} << bitOctet(static_cast<unsigned char>(texte[i]));
    return masque;
}

// A one-byte needle whose bit is its own: the mask alone says whether an entry holds it.
bool masqueExact(const QByteArray& aiguille) {
    return aiguille.size() == 1 && bitOctet(static_cast<unsigned char>(aiguille[0])) < 36;
}

// Appends the folded value; its mask.
quint64 ajouteTexte(std::string& texte, const QString& valeur) {
    const QByteArray plie = sTextePlie(valeur).toUtf8();
    texte.append(plie.constData(), static_cast<size_t>(plie.size()));
    return masqueOctets(plie.constData(), static_cast<size_t>(plie.size()));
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
    if (fin - debut == m)
        return 0;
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
    while (pos + m <= n) {
        const void* hit = memmem(base + pos, n - pos, aiguille.constData(), m);
        if (!hit)
            return;
        const auto h = static_cast<size_t>(static_cast<const char*>(hit) - base);
        while (entrees[e].fin < h)
            ++e;
        const size_t debut = e == 0 ? 0 : entrees[e - 1].fin + 1;
        const size_t fin = entrees[e].fin;
        trouve(e, pertinenceEntree(texte, debut, fin, aiguille));
        pos = fin + 1;
        ++e;
    }
}

// Keeps the first `maximum` occurrences of each relevance, in the order they come.
class Classement {
public:
    explicit Classement(int maximum) : maximum_(static_cast<size_t>(std::max(0, maximum))) {}
    // Whether a whole word must still be told from a part of a word: not once as many
    // word starts as can be shown were kept, since every part of a word comes after them.
    bool distingue() const { return rangs_[1].size() < maximum_; }
    void ajoute(const Occurrence& o) {
        ++total_;
        auto& rang = rangs_[static_cast<size_t>(o.pertinence)];
        if (rang.size() < maximum_)
            rang.push_back(o);
    }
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
    if (texte.size() > kAvantExtrait + kApresExtrait + longueur) {
        de = std::max<qsizetype>(0, debut - kAvantExtrait);
        a = std::min(texte.size(), debut + longueur + kApresExtrait);
    }
    e.texte = texte.mid(de, a - de);
    for (QChar& c : e.texte)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    e.decalage = de;
    if (de > 0) {
        e.texte.prepend(QStringLiteral("…"));
        e.decalage -= 1;
    }
    if (a < texte.size())
        e.texte.append(QStringLiteral("…"));
    return e;
}

} // namespace

IndexRecherche::IndexRecherche(BaseM& base, EtatPlans& plans, QObject* parent)
    : QObject(parent), base_(base), plans_(plans) {
    plansAFaire_.fill(true);
    connect(&base_, &BaseM::feuilleChangee, this, &IndexRecherche::marqueFeuille);
    connect(&base_, &BaseM::baseChangee, this, [this] {
        toutesAFaire_ = true;
        derniereAiguille_.clear();
        lecteur_.reset();
        emit change();
    });
    connect(&plans_, &EtatPlans::planCree, this, [this](int slot) {
        suitPlan(slot);
        marquePlan(slot);
    });
    connect(&plans_, &EtatPlans::planDetruit, this, &IndexRecherche::marquePlan);
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        suitPlan(slot);
}

IndexRecherche::~IndexRecherche() = default;

bool IndexRecherche::champCherche(const ChampFeuille& champ) {
    return champ.genre != GenreChamp::OuiNon;
}

void IndexRecherche::suitPlan(int slot) {
    Plan* p = plans_.plan(slot);
    if (!p)
        return;
    const auto marque = [this, slot] { marquePlan(slot); };
    for (auto signal : {&Plan::iconeAjoutee, &Plan::iconeSupprimee, &Plan::labelAjoute,
                        &Plan::labelModifie, &Plan::labelSupprime})
        connect(p, signal, this, marque);
    connect(p, &Plan::titreChange, this, &IndexRecherche::change);
}

void IndexRecherche::marqueFeuille(int numero) {
    feuillesAFaire_.insert(numero);
    derniereAiguille_.clear();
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
    if (!lecteur_)
        lecteur_.emplace(base_);
    return *lecteur_;
}

IndexRecherche::SegmentFeuille IndexRecherche::segmentFeuille(int numero) const {
    const LecteurFeuilles& l = *lecteur_;
    SegmentFeuille s;
    s.numero = numero;
    const auto champs = champsFeuille();
    for (size_t c = 0; c < champs.size(); ++c) {
        const ChampFeuille& champ = champs[c];
        if (!champCherche(champ))
            continue;
        QStringList valeurs;
        if (champ.genre == GenreChamp::Liste)
            valeurs = l.entrees(numero, champ);
        else if (champ.genre == GenreChamp::Note)
            valeurs << l.note(numero);
        else
            valeurs << l.texte(numero, champ);
        for (qsizetype rang = 0; rang < valeurs.size(); ++rang) {
            if (valeurs[rang].isEmpty())
                continue;
            const quint64 octets = ajouteTexte(s.texte, valeurs[rang]);
            s.entrees.push_back({static_cast<quint32>(s.texte.size()), static_cast<quint16>(c),
                                 static_cast<quint16>(std::min<qsizetype>(rang, 0xFFFF)), octets});
            s.texte.push_back('\0');
        }
    }
    s.texte.shrink_to_fit();
    s.entrees.shrink_to_fit();
    return s;
}

void IndexRecherche::reconstruitFeuilles() {
    derniereAiguille_.clear();
    lecteur();
    feuilles_.clear();
    feuilles_.reserve(lecteur_->numeros().size());
    nbEntrees_ = 0;
    for (int numero : lecteur_->numeros()) {
        feuilles_.push_back(segmentFeuille(numero));
        nbEntrees_ += feuilles_.back().entrees.size();
    }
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
        const bool present = it != feuilles_.end() && it->numero == numero;
        if (present)
            nbEntrees_ -= it->entrees.size();
        if (!lecteur_->existe(numero)) {
            if (present)
                feuilles_.erase(it);
        } else if (present) {
            *it = segmentFeuille(numero);
            nbEntrees_ += it->entrees.size();
        } else {
            nbEntrees_ += feuilles_.insert(it, segmentFeuille(numero))->entrees.size();
        }
    }
    feuillesAFaire_.clear();
}

void IndexRecherche::reconstruitPlan(int slot) {
    SegmentPlan& s = segmentsPlans_[static_cast<size_t>(slot)];
    s = SegmentPlan{};
    plansAFaire_[static_cast<size_t>(slot)] = false;
    const Plan* p = plans_.plan(slot);
    if (!p)
        return;
    for (int numero = 0; numero < p->nbObjetsIcone(); ++numero) {
        const Plan::Icone* i = p->icone(numero);
        const Plan::Label* l = i && i->existe ? p->label(i->label) : nullptr;
        if (!l)
            continue;
        const QStringList lignes = sLignesLabel(l->caption);
        for (qsizetype ligne = 0; ligne < lignes.size(); ++ligne) {
            if (lignes[ligne].trimmed().isEmpty())
                continue;
            ajouteTexte(s.texte, lignes[ligne]);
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
    if (aiguille.isEmpty() || aiguille.contains('\0'))
        return {};
    const auto m = static_cast<size_t>(aiguille.size());
    Classement classement(maximum);
    // Beyond this many entries found, the next keystroke reads the masks again rather than
    // this list (a first letter is in most entries).
    const size_t maxTrouvees = std::max<size_t>(nbEntrees_ / 8, 4096);
    std::vector<std::pair<quint32, quint32>> trouvees;
    bool toutesGardees = true;
    // The entry e of a segment, whose mask holds every byte of the needle.
    const auto examine = [&](size_t segment, size_t e, bool exact) {
        const SegmentFeuille& s = feuilles_[segment];
        const Entree& entree = s.entrees[e];
        const size_t debut = e == 0 ? 0 : s.entrees[e - 1].fin + 1;
        const size_t longueur = entree.fin - debut;
        if (longueur < m)
            return;
        int pertinence = -1;
        if (longueur == m)
            pertinence = std::memcmp(s.texte.data() + debut, aiguille.constData(), m) == 0 ? 0 : -1;
        else if (classement.distingue())
            pertinence = pertinenceEntree(s.texte, debut, entree.fin, aiguille);
        else if (exact || memmem(s.texte.data() + debut, longueur, aiguille.constData(), m))
            pertinence = 2;
        if (pertinence < 0)
            return;
        classement.ajoute(
            {Occurrence::Genre::Feuille, s.numero, -1, entree.champ, entree.rang, pertinence});
        if (!toutesGardees)
            return;
        if (trouvees.size() >= maxTrouvees) {
            toutesGardees = false;
            trouvees = {};
            return;
        }
        trouvees.emplace_back(static_cast<quint32>(segment), static_cast<quint32>(e));
    };
    if (dernieresGardees_ && !derniereAiguille_.isEmpty() &&
        aiguille.startsWith(derniereAiguille_)) {
        // The text typed so far grew: only the entries that held it can hold the new one.
        for (const auto& [segment, e] : dernieresTrouvees_)
            examine(segment, e, false);
    } else {
        // The masks rule out most entries without reading their text.
        const quint64 masque = masqueOctets(aiguille.constData(), m);
        const bool exact = masqueExact(aiguille);
        for (size_t segment = 0; segment < feuilles_.size(); ++segment) {
            const std::vector<Entree>& entrees = feuilles_[segment].entrees;
            for (size_t e = 0; e < entrees.size(); ++e)
                if ((entrees[e].octets & masque) == masque)
                    examine(segment, e, exact);
        }
    }
    derniereAiguille_ = aiguille;
    dernieresGardees_ = toutesGardees;
    dernieresTrouvees_ = std::move(trouvees);
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot) {
        const SegmentPlan& s = segmentsPlans_[static_cast<size_t>(slot)];
        parcourt(s.texte, s.entrees, aiguille, [&](size_t e, int pertinence) {
            const EntreeIcone& entree = s.entrees[e];
            classement.ajoute(
                {Occurrence::Genre::Icone, slot, entree.icone, entree.ligne, 0, pertinence});
        });
    }
    return std::move(classement).reponse();
}

QString IndexRecherche::texteOccurrence(const Occurrence& o) {
    if (o.genre == Occurrence::Genre::Icone) {
        const Plan* p = plans_.plan(o.numero);
        const Plan::Icone* i = p ? p->icone(o.icone) : nullptr;
        const Plan::Label* l = i ? p->label(i->label) : nullptr;
        return l ? sLignesLabel(l->caption).value(o.champ) : QString();
    }
    const auto champs = champsFeuille();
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
    if (o.genre == Occurrence::Genre::Icone) {
        const Plan* p = plans_.plan(o.numero);
        ligne.lieu =
            QStringLiteral("Plan « ") + (p ? p->titre() : QString()) + QStringLiteral(" »");
        ligne.champ = QStringLiteral("Étiquette › ") + sNomLigneLabel(o.champ);
    } else {
        const ChampFeuille& champ = champsFeuille()[static_cast<size_t>(o.champ)];
        const QString nom = lecteur().texte(o.numero, champsFeuille()[3]);
        ligne.lieu = QStringLiteral("Feuille n° ") + QString::number(o.numero);
        if (!nom.isEmpty())
            ligne.lieu += QStringLiteral(" : ") + nom;
        ligne.champ =
            sNomSection(champ.section) + QStringLiteral(" › ") + QString::fromUtf8(champ.titre);
    }
    const QString texte = texteOccurrence(o);
    std::vector<qsizetype> origines;
    const QString plie = sTextePlie(texte, origines);
    const QString aiguille = sTextePlie(recherche.trimmed());
    qsizetype trouve = -1;
    for (qsizetype p = plie.indexOf(aiguille); p >= 0 && !aiguille.isEmpty();
         p = plie.indexOf(aiguille, p + 1)) {
        if (trouve < 0)
            trouve = p;
        if (p == 0 || !plie[p - 1].isLetterOrNumber()) {
            trouve = p;
            break;
        }
    }
    if (trouve < 0) {
        ligne.texte = extrait(texte, 0, 0).texte;
        return ligne;
    }
    const qsizetype debut = origines[static_cast<size_t>(trouve)];
    const qsizetype dernier = origines[static_cast<size_t>(trouve + aiguille.size() - 1)];
    const qsizetype fin = dernier + (texte[dernier].isHighSurrogate() ? 2 : 1);
    const Extrait e = extrait(texte, debut, fin - debut);
    ligne.texte = e.texte;
    ligne.debut = debut - e.decalage;
    ligne.longueur = fin - debut;
    return ligne;
}

} // namespace zolta
