/*
 * Checks that the hardware base's sheets and the icons placed on the plans agree, gathering
 * anomalies in a RapportVerification. VerifieInventaire reads the sheet identities and the icon
 * placements, then adds anomalies in this order: icons linked to missing sheets, sheets on no
 * plan, sheets linked to several icons, duplicated identifiers, badly written dates, and labels
 * that differ from their sheet. One Avancement counts the reading steps for the progress window.
 * sTexteRapport turns the report into a text grouped by kind, and lignesRapport into table rows.
 */
#include "plans/verification.h"

#include "core/collation.h"
#include "core/messages.h"
#include "core/progression.h"
#include "core/strings.h"
#include "materiel/basem.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"
#include "materiel/controlesfeuille.h"
#include "materiel/identitefeuille.h"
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
    // Counts one step and passes the new count on, so the bar reaches the total only if the
    // caller's estimate matches the steps taken.
    void pas() { progression_.poursuit(++fait_); }

private:
    Progression progression_;
    qint64 fait_ = 0;
};

using Feuille = IdentiteFeuille;

QString guillemets(const QString& texte) {
    return QStringLiteral("« ") + texte + QStringLiteral(" »");
}

// The sheet number, with its name after " : " only when it has one: "Feuille n° 12 : COMPTA-1".
QString sFeuille(const Feuille& f) {
    QString texte = QStringLiteral("Feuille n° ") + QString::number(f.numero);
    if (const QString& nom = f.valeur(ChampIdentite::Nom); !nom.isEmpty())
        texte += QStringLiteral(" : ") + nom;
    return texte;
}

// Slot and icon are -1 because the place is a sheet, not an icon on a plan.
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

// Adds one anomaly per duplicated value, listing each sheet that holds it with a place for each.
// Progress advances through the callback passed to doublons. A number is marked "(autre adresse)"
// only when all its occurrences are in the other-address field. A value found in sheet 4's address
// and sheet 9's other address reads "n° 4, 9 (autre adresse)".
void ajouteDoublons(RapportVerification& r, const std::vector<Feuille>& feuilles,
                    const QHash<int, const Feuille*>& parNumero, GenreAnomalie genre,
                    Identifiant quoi, const QString& nom, Avancement& avancement) {
    for (const Doublon& d : doublons(feuilles, quoi, [&avancement] { avancement.pas(); })) {
        Anomalie a{genre, {}, {}, {}, {}};
        QStringList numeros;
        for (const int numero : d.numeros()) {
            // Where a sheet has the value only as its other address, the report says so.
            const bool autre =
                std::all_of(d.occurrences.cbegin(), d.occurrences.cend(), [numero](const auto& o) {
                    return o.numero != numero || o.champ == ChampIdentite::AutreAdresse;
                });
            numeros << QString::number(numero) +
                           (autre ? QStringLiteral(" (autre adresse)") : QString());
            a.lieux.push_back(lieuFeuille(*parNumero.value(numero)));
        }
        a.texte = nom + QLatin1Char(' ') + guillemets(d.valeur) + QStringLiteral(" sur ") +
                  QString::number(numeros.size()) + QStringLiteral(" feuilles : n° ") +
                  numeros.join(QStringLiteral(", "));
        r.anomalies.push_back(std::move(a));
    }
}

// A date cell that holds something else than a date written dd/mm/yyyy: what is wrong with
// it, or "" when it is right (or holds no date).
QString sDefautDate(const QString& cellule) {
    // The cell's value is trimmed, and an empty date is no fault. A date that parses is written
    // back with sDateTexte and compared. When the rewriting differs from the cell, the message
    // gives the expected form; when it cannot parse, it says so.
    const QString texte = sTrim(sValeurCellule(cellule));
    if (bDateVide(texte))
        return {};
    const QDate date = dDateTexte(texte);
    if (!date.isValid())
        return QStringLiteral("n'est pas une date possible (jj/mm/aaaa attendu).");
    if (sDateTexte(date) == texte)
        return {};
    return QStringLiteral("est à écrire ") + guillemets(sDateTexte(date)) + QLatin1Char('.');
}

// Every date of every sheet that is no date or is not written as the base keeps dates.
void ajouteDates(RapportVerification& r, const BaseM& base, const std::vector<Feuille>& feuilles,
                 Avancement& avancement) {
    // Maps each sheet number to its row in Grille_M and in SYSTEME_Grille. Rows are walked from
    // last to first and insert overwrites, so when a number is on two rows, the upper row is kept.
    const GridTable& m = base.grilles.Grille_M;
    const GridTable& systeme = base.grilles.SYSTEME_Grille;
    QHash<int, int> lignesM;
    QHash<int, int> lignesSysteme;
    for (const auto& [table, lignes] :
         {std::pair{&m, &lignesM}, std::pair{&systeme, &lignesSysteme}})
        for (int row = table->rows() - 1; row >= 0; --row)
            if (bCellulePresente(*table, row, kColonneNumero))
                lignes->insert(iArrondi(table->cellNumber(row, kColonneNumero)), row);
    // A sheet missing from a grid gets row -1 and is checked as an empty cell. The text "aucune."
    // in Grille_M's modification column is accepted as it is. nom is taken by value so its first
    // letter can be capitalised for the start of the message.
    const auto date = [&](const Feuille& f, const GridTable& table, int row, int colonne,
                          QString nom) {
        const QString cellule = row < 0 ? QString() : table.cell(row, colonne);
        if (colonne == ColM::DateModif && &table == &m && cellule == u"aucune.")
            return;
        const QString defaut = sDefautDate(cellule);
        if (defaut.isEmpty())
            return;
        nom[0] = nom[0].toUpper();
        QString feuille = QStringLiteral("la feuille n° ") + QString::number(f.numero);
        if (const QString& n = f.valeur(ChampIdentite::Nom); !n.isEmpty())
            feuille += QStringLiteral(" (") + n + QLatin1Char(')');
        r.anomalies.push_back({GenreAnomalie::DateIncorrecte,
                               nom + QLatin1Char(' ') + guillemets(sTrim(sValeurCellule(cellule))) +
                                   QStringLiteral(" de ") + feuille + QLatin1Char(' ') + defaut,
                               {lieuFeuille(f)},
                               {},
                               {}});
    };
    // Each sheet is one progress step, whatever the number of dates checked on it.
    for (const Feuille& f : feuilles) {
        avancement.pas();
        const int rowM = lignesM.value(f.numero, -1);
        date(f, m, rowM, ColM::DateCreation, QStringLiteral("la date de création"));
        date(f, m, rowM, ColM::DateModif, QStringLiteral("la date de modification"));
        const int rowSysteme = lignesSysteme.value(f.numero, -1);
        for (const DateSysteme& d : datesSysteme())
            date(f, systeme, rowSysteme, d.colonne, QString::fromUtf8(d.nom));
    }
}

// A caption's lines joined with " / " so the report shows them on one line.
QString sLignes(const QString& caption) {
    return sLignesLabel(caption).join(QStringLiteral(" / "));
}

} // namespace

// One section title per kind. The final return is reached only for a value outside the enum.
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
    case GenreAnomalie::CodeEnDouble:
        return QStringLiteral("Codes entreprise en double");
    case GenreAnomalie::AdresseEnDouble:
        return QStringLiteral("Adresses réseau en double");
    case GenreAnomalie::DateIncorrecte:
        return QStringLiteral("Dates incorrectes");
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
    // The rows read, each sheet compared four times and its dates read, each label read
    // again.
    const qint64 lignes = base.grilles.Grille_M.rows();
    // Six steps per row of Grille_M plus one per icon: 100 rows and 30 icons give a total of 630.
    Avancement avancement(6 * lignes + static_cast<qint64>(icones.size()));
    const std::vector<Feuille> feuilles =
        identitesFeuilles(base, [&avancement] { avancement.pas(); });
    r.nbFeuilles = static_cast<int>(feuilles.size());
    r.nbIcones = static_cast<int>(icones.size());

    // The pointers point into feuilles, which is not changed afterwards, so they stay valid until
    // the end.
    QHash<int, const Feuille*> parNumero;
    for (const Feuille& f : feuilles)
        parNumero.insert(f.numero, &f);
    // std::map keeps sheet numbers in order, so FeuilleMultiple anomalies come out by increasing
    // number. Icons linked to no sheet (number 0 or less) are left out.
    std::map<int, std::vector<const PlacementIcone*>> iconesDeFeuille;
    for (const PlacementIcone& i : icones)
        if (i.feuille > 0)
            iconesDeFeuille[i.feuille].push_back(&i);

    // An icon whose sheet number belongs to no sheet read from the base.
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
    // A sheet that no icon points to.
    for (const Feuille& f : feuilles)
        if (!iconesDeFeuille.contains(f.numero))
            r.anomalies.push_back({GenreAnomalie::FeuilleSansPlan,
                                   sFeuille(f) + QStringLiteral(" n'est placée sur aucun plan."),
                                   {lieuFeuille(f)},
                                   {},
                                   {}});
    // Only existing sheets with two or more icons are reported here; an icon linked to a missing
    // sheet was already reported on its own.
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
    ajouteDoublons(r, feuilles, parNumero, GenreAnomalie::NomEnDouble, Identifiant::Nom,
                   QStringLiteral("Nom"), avancement);
    ajouteDoublons(r, feuilles, parNumero, GenreAnomalie::SerieEnDouble, Identifiant::NumeroSerie,
                   QStringLiteral("Numéro de série"), avancement);
    ajouteDoublons(r, feuilles, parNumero, GenreAnomalie::CodeEnDouble, Identifiant::CodeEntreprise,
                   QStringLiteral("Code entreprise"), avancement);
    ajouteDoublons(r, feuilles, parNumero, GenreAnomalie::AdresseEnDouble,
                   Identifiant::AdresseReseau, QStringLiteral("Adresse réseau"), avancement);
    ajouteDates(r, base, feuilles, avancement);
    // The progress step comes before any skip, so every icon counts once. Only icons with a label
    // and an existing sheet are compared. The expected caption joins the sheet's label lines with
    // sLF, and the anomaly keeps both the shown and the expected caption.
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

// The header uses the singular for 0 or 1 and the plural above. Anomalies are then grouped by kind
// in enum order, each group under its title and count, keeping the report's order within a group.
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

// A header row, then one row per anomaly in report order. Sheet places give their numbers, and
// every other place gives its text.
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
