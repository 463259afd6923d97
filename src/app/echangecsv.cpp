#include "app/echangecsv.h"

#include "core/collation.h"
#include "core/encoding.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/progression.h"
#include "core/safefile.h"
#include "core/strings.h"
#include "materiel/basekeys.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/basesnapshot.h"
#include "materiel/cellules.h"
#include "materiel/saisiefeuillem.h"
#include "plans/etatplans.h"
#include "plans/placements.h"
#include "plans/planstorage.h"
#include "plans/typeicone.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

namespace zolta {

namespace {

QString guillemets(const QString& texte) {
    return QStringLiteral("« ") + texte + QStringLiteral(" »");
}

const ChampFeuille& champ(const char* cle) {
    for (const ChampFeuille& c : champsFeuille())
        if (qstrcmp(c.cle, cle) == 0)
            return c;
    throw std::logic_error(cle);
}

QString legendeType(int type) {
    return bTypeIconeValide(type) ? typeIcone(type).legende : QString();
}

} // namespace

// ---- Export ------------------------------------------------------------------------------

bool ecritTableFeuilles(EcrivainCsv& csv, const BaseM& base) {
    QStringList entete;
    for (const ChampFeuille& c : champsFeuille())
        entete << QString::fromUtf8(c.titre);
    if (!csv.ecritLigne(entete))
        return false;
    const LecteurFeuilles lecteur(base);
    const std::vector<int>& numeros = lecteur.numeros();
    Progression progression(QStringLiteral("Exportation des feuilles..."),
                            static_cast<qint64>(numeros.size()), Progression::Arret::Possible);
    qint64 fait = 0;
    for (int numero : numeros) {
        progression.poursuit(fait++);
        QStringList ligne;
        ligne.reserve(entete.size());
        for (const ChampFeuille& c : champsFeuille())
            ligne << lecteur.valeur(numero, c);
        if (!csv.ecritLigne(ligne))
            return false;
    }
    return true;
}

bool ecritTableIcones(EcrivainCsv& csv, const EtatPlans& plans) {
    QStringList entete{QStringLiteral("Plan"), QStringLiteral("Type")};
    for (int ligne = 0; ligne < NbLignesLabel; ++ligne)
        entete << sNomLigneLabel(ligne);
    entete << QStringLiteral("X (twips)") << QStringLiteral("Y (twips)")
           << QStringLiteral("Étiquette") << QStringLiteral("Feuille n°");
    if (!csv.ecritLigne(entete))
        return false;
    const std::vector<PlacementIcone> icones = iconesDesPlans(plans);
    Progression progression(QStringLiteral("Exportation des icônes des plans..."),
                            static_cast<qint64>(icones.size()), Progression::Arret::Possible);
    qint64 fait = 0;
    for (const PlacementIcone& i : icones) {
        progression.poursuit(fait++);
        QStringList ligne{i.titrePlan, legendeType(i.type)};
        ligne << i.lignes().mid(0, NbLignesLabel);
        ligne << QString::number(i.left) << QString::number(i.top)
              << (i.aLabel ? (i.labelVisible ? QStringLiteral("Visible") : QStringLiteral("Cachée"))
                           : QString())
              << (i.feuille > 0 ? QString::number(i.feuille) : QString());
        if (!csv.ecritLigne(ligne))
            return false;
    }
    return true;
}

QStringList enteteServeur() {
    return {
        QStringLiteral("name"),         QStringLiteral("serial"),     QStringLiteral("asset_tag"),
        QStringLiteral("manufacturer"), QStringLiteral("model"),      QStringLiteral("role"),
        QStringLiteral("platform"),     QStringLiteral("status"),     QStringLiteral("site"),
        QStringLiteral("location"),     QStringLiteral("department"), QStringLiteral("ip_address"),
        QStringLiteral("comments")};
}

namespace {

// The state of a sheet as inventory servers name a device's status.
QString statutServeur(const QString& cellule) {
    static const std::array<const char*, 4> statuts = {"active", "offline", "failed",
                                                       "decommissioning"};
    bool ok = false;
    const int code = cellule.toInt(&ok);
    return ok && code >= 0 && code < 4 ? QString::fromLatin1(statuts[static_cast<size_t>(code)])
                                       : QString();
}

} // namespace

bool ecritTableServeur(EcrivainCsv& csv, const BaseM& base, const EtatPlans& plans) {
    if (!csv.ecritLigne(enteteServeur()))
        return false;
    QHash<int, QString> sites;
    for (const PlacementIcone& i : iconesDesPlans(plans))
        if (i.feuille > 0 && !sites.contains(i.feuille))
            sites.insert(i.feuille, i.titrePlan);
    const LecteurFeuilles l(base);
    const GridTable& etats = base.grilles.SYSTEME_Grille;
    const GridTable& m = base.grilles.Grille_M;
    Progression progression(QStringLiteral("Exportation pour le serveur d'inventaire..."),
                            static_cast<qint64>(l.numeros().size()), Progression::Arret::Possible);
    qint64 fait = 0;
    for (int numero : l.numeros()) {
        progression.poursuit(fait++);
        QStringList lieu;
        for (const char* cle : {"batiment", "etage", "bureau"})
            if (const QString v = l.texte(numero, champ(cle)); !v.isEmpty())
                lieu << v;
        const int rowEtat = iGetLigneFeuille(etats, kColonneNumero, numero);
        const int rowM = iGetLigneFeuille(m, kColonneNumero, numero);
        const int type = rowM < 0 ? 0 : std::max(0, iArrondi(m.cellNumber(rowM, ColM::Icone)));
        const QStringList ligne{
            l.texte(numero, champ("nom")),
            l.texte(numero, champ("nserie")),
            l.texte(numero, champ("cd_entreprise")),
            l.texte(numero, champ("constructeur")),
            l.texte(numero, champ("uc")),
            sNomTypeIcone(type),
            l.texte(numero, champ("os")),
            rowEtat < 0 ? QString() : statutServeur(etats.cell(rowEtat, ColSysteme::Etat)),
            sites.value(numero),
            lieu.join(QStringLiteral(" / ")),
            l.texte(numero, champ("departement")),
            l.texte(numero, champ("adr_1")),
            QStringLiteral("Feuille Zolta n° ") + QString::number(numero),
        };
        if (!csv.ecritLigne(ligne))
            return false;
    }
    return true;
}

bool ExporteCsv(QIODevice& device, QChar separateur,
                const std::function<bool(EcrivainCsv&)>& table) {
    EcrivainCsv csv(device, separateur);
    return csv.ecritMarque() && table(csv) && csv.ok();
}

bool ExporteCsv(const QString& chemin, QChar separateur,
                const std::function<bool(EcrivainCsv&)>& table) {
    const QString echec =
        QStringLiteral("Exportation impossible dans le fichier <") + chemin + QStringLiteral(">");
    if (baseFileKind(chemin) == FileKind::Ours || workspaceFileKind(chemin) == FileKind::Ours) {
        MsgErreur(echec + QStringLiteral(" : c'est une base Zolta ou une base Matériel, elle "
                                         "n'est pas remplacée. Choisissez un autre nom."));
        return false;
    }
    SafeFile fichier(chemin);
    bool ok = false;
    try {
        ok = fichier.open(QIODevice::WriteOnly) && ExporteCsv(fichier, separateur, table) &&
             fichier.commit();
    } catch (const TravailInterrompu&) {
        // Stopped by the user: no file, and the one it would have replaced stays.
        fichier.cancel();
        return false;
    }
    if (!ok) {
        fichier.cancel();
        MsgErreur(echec, fichier.erreur());
    }
    return ok;
}

// ---- Import ------------------------------------------------------------------------------

int ApercuImport::nbRejetees() const {
    return static_cast<int>(
        std::count_if(feuilles.cbegin(), feuilles.cend(), [](const auto& f) { return f.rejetee; }));
}

int ApercuImport::nbAImporter() const {
    return static_cast<int>(feuilles.size()) - nbRejetees();
}

std::vector<const ProblemeImport*> ApercuImport::problemesDe(int feuille, int colonne) const {
    // The problems are in row order.
    const auto [debut, fin] = std::equal_range(
        problemes.cbegin(), problemes.cend(), ProblemeImport{feuille, -1, {}, false},
        [](const ProblemeImport& a, const ProblemeImport& b) { return a.feuille < b.feuille; });
    std::vector<const ProblemeImport*> liste;
    for (auto p = debut; p != fin; ++p)
        if (colonne < 0 || p->colonne == colonne)
            liste.push_back(&*p);
    return liste;
}

namespace {

QString sansSautsDeLigne(QString texte) {
    texte.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texte.replace(u'\n', u' ');
    texte.replace(u'\r', u' ');
    return texte;
}

class Analyse {
public:
    Analyse(ApercuImport& a, const BaseM& base) : a_(a) {
        const GridTable& m = base.grilles.Grille_M;
        for (int row = 0; row < m.rows(); ++row) {
            if (!bCellulePresente(m, row, ColM::Numero))
                continue;
            const QString serie = sTrim(sValeurCellule(m.cell(row, ColM::NumSerie)));
            if (!serie.isEmpty())
                seriesBase_.insert(sTextePlie(serie), iArrondi(m.cellNumber(row, ColM::Numero)));
        }
    }

    void colonnes() {
        const QStringList& entete = a_.tableau.lignes.front();
        std::vector<bool> pris(champsFeuille().size(), false);
        for (qsizetype col = 0; col < entete.size(); ++col) {
            const QString titre = sTrim(sValeurChampCsv(entete[col]));
            const ChampFeuille* c = champParTitre(titre);
            if (!c) {
                if (!titre.isEmpty())
                    fichier(static_cast<int>(col), QStringLiteral("Colonne ") + guillemets(titre) +
                                                       QStringLiteral(" inconnue : elle est "
                                                                      "ignorée."));
                a_.champs.push_back(nullptr);
                continue;
            }
            const auto index = static_cast<size_t>(indexChamp(*c));
            if (pris[index]) {
                fichier(static_cast<int>(col), QStringLiteral("Colonne ") + guillemets(titre) +
                                                   QStringLiteral(" en double : seule la "
                                                                  "première est lue."));
                a_.champs.push_back(nullptr);
                continue;
            }
            pris[index] = true;
            if (c->genre == GenreChamp::Numero) {
                fichier(static_cast<int>(col),
                        QStringLiteral("La colonne ") + guillemets(titre) +
                            QStringLiteral(" est ignorée : les feuilles importées reçoivent de "
                                           "nouveaux numéros."));
                a_.champs.push_back(nullptr);
                continue;
            }
            a_.champs.push_back(c);
        }
        if (std::none_of(a_.champs.cbegin(), a_.champs.cend(), [](auto c) { return c; })) {
            a_.erreur = QStringLiteral("Aucune colonne du fichier n'est une rubrique de feuille "
                                       "(« Nom », « Numéro de série »...) : rien ne peut être "
                                       "importé.");
            return;
        }
        if (!pris[static_cast<size_t>(indexChamp(champ("nom")))])
            a_.erreur = QStringLiteral("Le fichier n'a pas de colonne ") +
                        guillemets(QString::fromUtf8(champ("nom").titre)) +
                        QStringLiteral(" : chaque feuille demande le nom du matériel.");
    }

    void ligne(int record) {
        const QStringList& valeurs = a_.tableau.lignes[static_cast<size_t>(record)];
        FeuilleImport f;
        f.record = record;
        f.ligne = a_.tableau.numerosLigne[static_cast<size_t>(record)];
        f.cellules.resize(champsFeuille().size());
        const int index = static_cast<int>(a_.feuilles.size());
        rejetee_ = false;
        if (valeurs.size() > static_cast<qsizetype>(a_.champs.size()))
            probleme(index, -1, f.ligne,
                     QStringLiteral("la ligne a plus de valeurs que l'en-tête n'a de colonnes : "
                                    "les dernières sont ignorées."),
                     false);
        for (size_t col = 0; col < a_.champs.size(); ++col) {
            const ChampFeuille* c = a_.champs[col];
            if (!c)
                continue;
            const QString brut = sValeurChampCsv(valeurs.value(static_cast<qsizetype>(col)));
            f.cellules[static_cast<size_t>(indexChamp(*c))] =
                cellule(*c, brut, index, static_cast<int>(col), f.ligne);
        }
        requis(f, index);
        a_.feuilles.push_back(std::move(f));
    }

private:
    void fichier(int colonne, const QString& texte) {
        a_.problemes.push_back({-1, colonne, texte, false});
    }

    void probleme(int feuille, int colonne, int ligne, const QString& texte, bool bloquant) {
        QString t = QStringLiteral("Ligne ") + QString::number(ligne);
        if (colonne >= 0 && a_.champs[static_cast<size_t>(colonne)])
            t += QStringLiteral(", ") +
                 guillemets(QString::fromUtf8(a_.champs[static_cast<size_t>(colonne)]->titre));
        a_.problemes.push_back({feuille, colonne, t + QStringLiteral(" : ") + texte, bloquant});
        rejetee_ = rejetee_ || bloquant;
    }

    QString cellule(const ChampFeuille& c, const QString& brut, int feuille, int col, int ligne) {
        QString texte = c.genre == GenreChamp::Note ? brut : sTrim(brut);
        if (c.genre == GenreChamp::Liste) {
            QStringList entrees;
            for (const QString& e : texte.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
                if (const QString t = sTrim(e); !t.isEmpty())
                    entrees << t;
            texte = entrees.join(u'\n');
        } else if (c.genre != GenreChamp::Note &&
                   (texte.contains(u'\n') || texte.contains(u'\r'))) {
            texte = sansSautsDeLigne(texte);
            probleme(feuille, col, ligne,
                     QStringLiteral("les sauts de ligne sont remplacés par des espaces."), false);
        }
        if (!isWindows1252Representable(texte)) {
            probleme(feuille, col, ligne,
                     QStringLiteral("caractères qu'une base ne peut pas enregistrer : ") +
                         guillemets(unrepresentableCharacters(texte)) + QLatin1Char('.'),
                     true);
            return texte;
        }
        QString erreur;
        const QString valeur = sCelluleChamp(c, texte, erreur);
        if (!erreur.isEmpty())
            probleme(feuille, col, ligne, guillemets(texte) + QStringLiteral(" : ") + erreur + '.',
                     true);
        return erreur.isEmpty() ? valeur : texte;
    }

    void requis(FeuilleImport& f, int index) {
        const auto valeur = [&f](const char* cle) {
            return f.cellules[static_cast<size_t>(indexChamp(champ(cle)))].value_or(QString());
        };
        if (valeur("nom").isEmpty())
            probleme(index, -1, f.ligne, QStringLiteral("le nom du matériel manque."), true);
        // A sheet may have no serial number (the base has such sheets); one that is given
        // must be new.
        if (const QString serie = valeur("nserie"); !serie.isEmpty()) {
            const QString cle = sTextePlie(serie);
            if (const auto b = seriesBase_.constFind(cle); b != seriesBase_.cend())
                probleme(index, -1, f.ligne,
                         QStringLiteral("le numéro de série ") + guillemets(serie) +
                             QStringLiteral(" est déjà celui de la feuille n° ") +
                             QString::number(*b) + QStringLiteral(" de la base."),
                         true);
            else if (const auto l = seriesFichier_.constFind(cle); l != seriesFichier_.cend())
                probleme(index, -1, f.ligne,
                         QStringLiteral("le numéro de série ") + guillemets(serie) +
                             QStringLiteral(" est déjà celui de la ligne ") + QString::number(*l) +
                             QLatin1Char('.'),
                         true);
            else
                seriesFichier_.insert(cle, f.ligne);
        }
        f.rejetee = rejetee_;
    }

    ApercuImport& a_;
    QHash<QString, int> seriesBase_;
    QHash<QString, int> seriesFichier_;
    bool rejetee_ = false; // the row being read has a blocking problem
};

} // namespace

ApercuImport AnalyseImportCsv(const QByteArray& octets, const QString& nom, const BaseM& base) {
    ApercuImport a;
    a.fichier = nom;
    a.tableau = LitCsv(sDecodeTexteCsv(octets));
    if (!a.tableau.erreur.isEmpty()) {
        a.erreur = QStringLiteral("Le fichier n'est pas un tableau CSV lisible : ") +
                   a.tableau.erreur + QLatin1Char('.');
        return a;
    }
    if (a.tableau.lignes.empty()) {
        a.erreur = QStringLiteral("Le fichier est vide.");
        return a;
    }
    Analyse analyse(a, base);
    analyse.colonnes();
    if (!a.erreur.isEmpty())
        return a;
    if (a.tableau.lignes.size() < 2) {
        a.erreur = QStringLiteral("Le fichier ne contient aucune feuille : seulement la ligne "
                                  "des titres.");
        return a;
    }
    const auto records = static_cast<int>(a.tableau.lignes.size());
    Progression progression(QStringLiteral("Lecture des feuilles à importer..."), records,
                            Progression::Arret::Possible);
    for (int record = 1; record < records; ++record) {
        progression.poursuit(record);
        analyse.ligne(record);
    }
    std::stable_sort(
        a.problemes.begin(), a.problemes.end(),
        [](const ProblemeImport& x, const ProblemeImport& y) { return x.feuille < y.feuille; });
    return a;
}

ApercuImport LitImportCsv(const QString& chemin, const BaseM& base) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        ApercuImport a;
        a.fichier = chemin;
        a.erreur = QStringLiteral("Le fichier <") + chemin +
                   QStringLiteral("> ne peut pas être lu : ") + erreurFichier(errno).description() +
                   QLatin1Char('.');
        return a;
    }
    return AnalyseImportCsv(fichier.readAll(), chemin, base);
}

namespace {

// The cells of one sheet table for an imported sheet, as the base file's reader makes them.
void ecritFeuille(BaseM& base, const FeuilleImport& f, int numero, std::vector<int>& blocs) {
    const QString n = QString::number(numero);
    const auto tables = sheetTables();
    std::vector<QStringList> lignes;
    lignes.reserve(tables.size());
    for (const SheetTable& t : tables) {
        QStringList cellules((base.grilles.*t.table).cols(), QString::fromLatin1(t.fill));
        cellules[kColonneNumero] = n;
        lignes.push_back(std::move(cellules));
    }
    const auto ligneDe = [&](GridTable GrilleForm::*table) -> QStringList& {
        for (size_t t = 0; t < tables.size(); ++t)
            if (tables[t].table == table)
                return lignes[t];
        throw std::logic_error("table");
    };
    QStringList& m = ligneDe(&GrilleForm::Grille_M);
    m[ColM::DateCreation] = sAujourdhui();
    m[ColM::DateModif] = QStringLiteral("aucune.");
    std::vector<std::pair<GridTable GrilleForm::*, QString>> entrees;
    const auto champs = champsFeuille();
    for (size_t c = 0; c < champs.size(); ++c) {
        const ChampFeuille& champ = champs[c];
        const std::optional<QString>& valeur = f.cellules[c];
        if (champ.genre == GenreChamp::OuiNon && (!valeur || valeur->isEmpty())) {
            // The tables' no-value "-1" reads as a ticked box: a box the file does not tick
            // is unticked, as an empty new sheet has it ("0"), or left empty as the file has it.
            ligneDe(champ.table)[champ.colonne] = valeur ? QString() : QStringLiteral("0");
            continue;
        }
        if (!valeur || valeur->isEmpty())
            continue;
        if (champ.genre == GenreChamp::Liste) {
            for (const QString& e : valeur->split(u'\n'))
                entrees.emplace_back(champ.table, e);
        } else if (champ.genre == GenreChamp::Note) {
            const QString bloc = base.textes.sNouveauTexte(sNoteVersStockage(*valeur));
            if (bloc != QStringLiteral("-1"))
                blocs.push_back(bloc.toInt());
            ligneDe(&GrilleForm::NOTE_Grille)[ColNote::Bloc] = bloc;
        } else {
            ligneDe(champ.table)[champ.colonne] = *valeur;
            if (champ.copie >= 0)
                m[champ.copie] = *valeur;
        }
    }
    for (size_t t = 0; t < tables.size(); ++t) {
        GridTable& table = base.grilles.*tables[t].table;
        table.setRow(iLigneAjoutee(table), lignes[t]);
    }
    for (const auto& [table, texte] : entrees) {
        GridTable& grille = base.grilles.*table;
        grille.setRow(iLigneAjoutee(grille), {n, texte});
    }
}

} // namespace

std::optional<ResultatImport> AppliqueImport(BaseM& base, const ApercuImport& apercu) {
    ResultatImport r;
    r.premier = base.info.iDernierNumero + 1;
    BaseSnapshot avant(base);
    std::vector<int> blocs;
    try {
        Progression progression(QStringLiteral("Importation des feuilles..."),
                                static_cast<qint64>(apercu.feuilles.size()),
                                Progression::Arret::Possible);
        int numero = r.premier;
        qint64 fait = 0;
        for (const FeuilleImport& f : apercu.feuilles) {
            progression.poursuit(fait++);
            if (f.rejetee)
                continue;
            ecritFeuille(base, f, numero++, blocs);
            ++r.nombre;
        }
    } catch (const TravailInterrompu&) {
        // Stopped by the user: the base is as it was, without a word.
        avant.restore(blocs);
        return std::nullopt;
    } catch (const std::exception& e) {
        avant.restore(blocs);
        MsgErreur(QStringLiteral("Importation interrompue : aucune feuille n'est ajoutée"), e);
        return std::nullopt;
    }
    if (r.nombre == 0)
        return r;
    InfoBaseM& info = base.info;
    info.iNbFeuille += r.nombre;
    info.iDernierNumero = r.premier + r.nombre - 1;
    info.iModifie = 1;
    base.annonceBase();
    base.UpdateInfoBaseM();
    return r;
}

} // namespace zolta
