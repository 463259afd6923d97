#include "plans/verification.h"

#include "core/collation.h"
#include "core/messages.h"
#include "core/progression.h"
#include "core/strings.h"
#include "materiel/basem.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"
#include "plans/etatplans.h"
#include "plans/lienicone.h"
#include "plans/placements.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace zolta {

namespace {

// The steps of the check told to its progress window: a row of the base read, a sheet
// compared, a label read again. Annuler ends the check with TravailInterrompu.
class Avancement {
public:
    explicit Avancement(qint64 total)
        : progression_(QStringLiteral("Vérification de l'inventaire..."), total,
                       Progression::Arret::Possible) {}
    void pas() { progression_.poursuit(++fait_); }

private:
    Progression progression_;
    qint64 fait_ = 0;
};

struct Feuille {
    int numero;
    QString nom;
    QString serie;
    QString adresse;
};

QString guillemets(const QString& texte) {
    return QStringLiteral("« ") + texte + QStringLiteral(" »");
}

QString sFeuille(const Feuille& f) {
    QString texte = QStringLiteral("Feuille n° ") + QString::number(f.numero);
    if (!f.nom.isEmpty())
        texte += QStringLiteral(" : ") + f.nom;
    return texte;
}

LieuAnomalie lieuFeuille(const Feuille& f) {
    return {LieuAnomalie::Genre::Feuille, f.numero, -1, -1, sFeuille(f)};
}

LieuAnomalie lieuIcone(const PlacementIcone& p) {
    return {LieuAnomalie::Genre::Icone, p.feuille, p.slot, p.icone, sTextePlacement(p)};
}

QString sIcone(const PlacementIcone& p) {
    return QStringLiteral("L'icône ") + guillemets(p.nom()) + QStringLiteral(" du plan ") +
           guillemets(p.titrePlan);
}

// The sheets of the base, by ascending number, with the header values the check compares.
std::vector<Feuille> feuillesDe(const BaseM& base, Avancement& avancement) {
    const GridTable& m = base.grilles.Grille_M;
    std::vector<Feuille> feuilles;
    for (int row = 0; row < m.rows(); ++row) {
        avancement.pas();
        if (!bCellulePresente(m, row, ColM::Numero))
            continue;
        feuilles.push_back({iArrondi(m.cellNumber(row, ColM::Numero)),
                            sTrim(sValeurCellule(m.cell(row, ColM::Nom))),
                            sTrim(sValeurCellule(m.cell(row, ColM::NumSerie))),
                            sTrim(sValeurCellule(m.cell(row, ColM::Adresse)))});
    }
    std::stable_sort(feuilles.begin(), feuilles.end(),
                     [](const Feuille& a, const Feuille& b) { return a.numero < b.numero; });
    return feuilles;
}

void doublons(RapportVerification& r, const std::vector<Feuille>& feuilles, GenreAnomalie genre,
              QString Feuille::*valeur, const QString& quoi, Avancement& avancement) {
    // In order of first appearance, so that the report reads like the base.
    std::vector<std::pair<QString, std::vector<const Feuille*>>> groupes;
    QHash<QString, size_t> index;
    for (const Feuille& f : feuilles) {
        avancement.pas();
        const QString& v = f.*valeur;
        if (v.isEmpty())
            continue;
        const QString cle = sTextePlie(v);
        const auto it = index.constFind(cle);
        if (it == index.cend()) {
            index.insert(cle, groupes.size());
            groupes.push_back({v, {&f}});
        } else {
            groupes[*it].second.push_back(&f);
        }
    }
    for (const auto& [v, liste] : groupes) {
        if (liste.size() < 2)
            continue;
        Anomalie a{genre, {}, {}, {}, {}};
        QStringList numeros;
        for (const Feuille* f : liste) {
            numeros << QString::number(f->numero);
            a.lieux.push_back(lieuFeuille(*f));
        }
        a.texte = quoi + QLatin1Char(' ') + guillemets(v) + QStringLiteral(" sur ") +
                  QString::number(liste.size()) + QStringLiteral(" feuilles : n° ") +
                  numeros.join(QStringLiteral(", "));
        r.anomalies.push_back(std::move(a));
    }
}

QString sLignes(const QString& caption) {
    return sLignesLabel(caption).join(QStringLiteral(" / "));
}

} // namespace

QString sTitreAnomalie(GenreAnomalie genre) {
    switch (genre) {
    case GenreAnomalie::FeuilleIntrouvable:
        return QStringLiteral("Icônes liées à une feuille qui n'existe pas");
    case GenreAnomalie::FeuilleSansPlan:
        return QStringLiteral("Feuilles placées sur aucun plan");
    case GenreAnomalie::FeuilleMultiple:
        return QStringLiteral("Feuilles liées à plusieurs icônes");
    case GenreAnomalie::NomEnDouble:
        return QStringLiteral("Noms de matériel en double");
    case GenreAnomalie::SerieEnDouble:
        return QStringLiteral("Numéros de série en double");
    case GenreAnomalie::AdresseEnDouble:
        return QStringLiteral("Adresses réseau en double");
    case GenreAnomalie::LabelDifferent:
        return QStringLiteral("Étiquettes qui diffèrent de leur feuille");
    }
    return {};
}

int RapportVerification::nombre(GenreAnomalie genre) const {
    return static_cast<int>(std::count_if(anomalies.cbegin(), anomalies.cend(),
                                          [genre](const Anomalie& a) { return a.genre == genre; }));
}

RapportVerification VerifieInventaire(const BaseM& base, const EtatPlans& plans) {
    RapportVerification r;
    const std::vector<PlacementIcone> icones = iconesDesPlans(plans);
    // The rows read, each sheet compared three times, each label read again.
    const qint64 lignes = base.grilles.Grille_M.rows();
    Avancement avancement(4 * lignes + static_cast<qint64>(icones.size()));
    const std::vector<Feuille> feuilles = feuillesDe(base, avancement);
    r.nbFeuilles = static_cast<int>(feuilles.size());
    r.nbIcones = static_cast<int>(icones.size());

    QHash<int, const Feuille*> parNumero;
    for (const Feuille& f : feuilles)
        parNumero.insert(f.numero, &f);
    std::map<int, std::vector<const PlacementIcone*>> iconesDeFeuille;
    for (const PlacementIcone& i : icones)
        if (i.feuille > 0)
            iconesDeFeuille[i.feuille].push_back(&i);

    for (const PlacementIcone& i : icones) {
        if (i.feuille <= 0 || parNumero.contains(i.feuille))
            continue;
        r.anomalies.push_back({GenreAnomalie::FeuilleIntrouvable,
                               sIcone(i) + QStringLiteral(" est liée à la feuille n° ") +
                                   QString::number(i.feuille) +
                                   QStringLiteral(", qui n'existe pas."),
                               {lieuIcone(i)},
                               {},
                               {}});
    }
    for (const Feuille& f : feuilles)
        if (!iconesDeFeuille.contains(f.numero))
            r.anomalies.push_back({GenreAnomalie::FeuilleSansPlan,
                                   sFeuille(f) + QStringLiteral(" n'est placée sur aucun plan."),
                                   {lieuFeuille(f)},
                                   {},
                                   {}});
    for (const auto& [numero, liste] : iconesDeFeuille) {
        const auto f = parNumero.constFind(numero);
        if (liste.size() < 2 || f == parNumero.cend())
            continue;
        Anomalie a{GenreAnomalie::FeuilleMultiple,
                   sFeuille(**f) + QStringLiteral(" est liée à ") + QString::number(liste.size()) +
                       QStringLiteral(" icônes."),
                   {lieuFeuille(**f)},
                   {},
                   {}};
        for (const PlacementIcone* i : liste)
            a.lieux.push_back(lieuIcone(*i));
        r.anomalies.push_back(std::move(a));
    }
    doublons(r, feuilles, GenreAnomalie::NomEnDouble, &Feuille::nom, QStringLiteral("Nom"),
             avancement);
    doublons(r, feuilles, GenreAnomalie::SerieEnDouble, &Feuille::serie,
             QStringLiteral("Numéro de série"), avancement);
    doublons(r, feuilles, GenreAnomalie::AdresseEnDouble, &Feuille::adresse,
             QStringLiteral("Adresse réseau"), avancement);
    for (const PlacementIcone& i : icones) {
        avancement.pas();
        const auto f = parNumero.constFind(i.feuille);
        if (!i.aLabel || f == parNumero.cend())
            continue;
        const QString attendu = sLignesLabelFeuille(&base, i.feuille).join(sLF);
        if (attendu == i.caption)
            continue;
        Anomalie a{GenreAnomalie::LabelDifferent,
                   sIcone(i) + QStringLiteral(" affiche ") + guillemets(sLignes(i.caption)) +
                       QStringLiteral(" ; sa feuille donne ") + guillemets(sLignes(attendu)) +
                       QLatin1Char('.'),
                   {lieuIcone(i), lieuFeuille(**f)},
                   i.caption,
                   attendu};
        r.anomalies.push_back(std::move(a));
    }
    return r;
}

QString sTexteRapport(const RapportVerification& r) {
    QString texte =
        QString::number(r.nbFeuilles) +
        (r.nbFeuilles > 1 ? QStringLiteral(" feuilles, ") : QStringLiteral(" feuille, ")) +
        QString::number(r.nbIcones) +
        (r.nbIcones > 1 ? QStringLiteral(" icônes sur les plans.")
                        : QStringLiteral(" icône sur les plans."));
    if (r.anomalies.empty())
        return texte + sLF + sLF + QStringLiteral("Aucune anomalie : l'inventaire est cohérent.");
    texte +=
        sLF + QString::number(r.anomalies.size()) +
        (r.anomalies.size() > 1 ? QStringLiteral(" anomalies.") : QStringLiteral(" anomalie."));
    for (int g = 0; g < NbGenresAnomalie; ++g) {
        const auto genre = static_cast<GenreAnomalie>(g);
        const int n = r.nombre(genre);
        if (n == 0)
            continue;
        texte += sLF + sLF + sTitreAnomalie(genre) + QStringLiteral(" (") + QString::number(n) +
                 QStringLiteral(")");
        for (const Anomalie& a : r.anomalies)
            if (a.genre == genre)
                texte += sLF + QStringLiteral("  - ") + a.texte;
    }
    return texte;
}

std::vector<QStringList> lignesRapport(const RapportVerification& r) {
    std::vector<QStringList> lignes;
    lignes.push_back({QStringLiteral("Anomalie"), QStringLiteral("Description"),
                      QStringLiteral("Feuilles"), QStringLiteral("Icônes")});
    for (const Anomalie& a : r.anomalies) {
        QStringList feuilles;
        QStringList icones;
        for (const LieuAnomalie& l : a.lieux) {
            if (l.genre == LieuAnomalie::Genre::Feuille)
                feuilles << QString::number(l.feuille);
            else
                icones << l.texte;
        }
        lignes.push_back({sTitreAnomalie(a.genre), a.texte, feuilles.join(QStringLiteral(", ")),
                          icones.join(QStringLiteral("; "))});
    }
    return lignes;
}

} // namespace zolta
