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

void ajouteTexte(std::string& texte, const QString& valeur) {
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
            ajouteTexte(s.texte, valeurs[rang]);
            s.entrees.push_back({static_cast<quint32>(s.texte.size()), static_cast<quint16>(c),
                                 static_cast<quint16>(std::min<qsizetype>(rang, 0xFFFF))});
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
    for (int numero : lecteur_->numeros())
        feuilles_.push_back(segmentFeuille(numero));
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
        if (!lecteur_->existe(numero)) {
            if (present)
                feuilles_.erase(it);
        } else if (present) {
            *it = segmentFeuille(numero);
        } else {
            feuilles_.insert(it, segmentFeuille(numero));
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
    Classement classement(maximum);
    std::vector<std::pair<quint32, quint32>> trouvees;
    const auto ajoute = [&](size_t segment, size_t e, int pertinence) {
        const SegmentFeuille& s = feuilles_[segment];
        const Entree& entree = s.entrees[e];
        classement.ajoute(
            {Occurrence::Genre::Feuille, s.numero, -1, entree.champ, entree.rang, pertinence});
        trouvees.emplace_back(static_cast<quint32>(segment), static_cast<quint32>(e));
    };
    if (!derniereAiguille_.isEmpty() && aiguille.startsWith(derniereAiguille_)) {
        // The text typed so far grew: only the entries that held it can hold the new one.
        for (const auto& [segment, e] : dernieresTrouvees_) {
            const SegmentFeuille& s = feuilles_[segment];
            const size_t debut = e == 0 ? 0 : s.entrees[e - 1].fin + 1;
            const int pertinence = pertinenceEntree(s.texte, debut, s.entrees[e].fin, aiguille);
            if (pertinence >= 0)
                ajoute(segment, e, pertinence);
        }
    } else {
        for (size_t segment = 0; segment < feuilles_.size(); ++segment)
            parcourt(feuilles_[segment].texte, feuilles_[segment].entrees, aiguille,
                     [&](size_t e, int pertinence) { ajoute(segment, e, pertinence); });
    }
    derniereAiguille_ = aiguille;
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
