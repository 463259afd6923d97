/*
 * Exchanges the sheets of a base and the icons of the plans with CSV files. Each export writes a
 * header and then one row per sheet or icon through an EcrivainCsv, into a SafeFile that replaces
 * the target only when everything was written. Import runs in two passes over the same bytes. The
 * preview (AnalyseImportCsv, LitImportCsv) reads the source a piece at a time through DecodeurCsv
 * and LecteurCsv, checks each row with Analyse, and keeps only the first rows, a bounded list of
 * problems, the counts and a SHA-256 of the bytes. AppliqueImport then reads the source again,
 * rechecks each row, writes the accepted ones as new sheets and restores the base's snapshot if
 * the file no longer matches its preview or the work stops.
 */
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
#include "materiel/controlesfeuille.h"
#include "materiel/saisiefeuillem.h"
#include "plans/etatplans.h"
#include "plans/placements.h"
#include "plans/planstorage.h"
#include "plans/typeicone.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace zolta {

namespace {

QString guillemets(const QString& texte) {
    // French quotation marks, each with a space on its inner side: "Nom" gives « Nom ».
    return QStringLiteral("« ") + texte + QStringLiteral(" »");
}

const ChampFeuille& champ(const char* cle) {
    // A linear search by key; an unknown key throws logic_error carrying the key, and every key
    // passed in this file is a literal.
    for (const ChampFeuille& c : champsFeuille())
        if (qstrcmp(c.cle, cle) == 0)
            return c;
    throw std::logic_error(cle);
}

QString legendeType(int type) {
    // An invalid type gives an empty cell rather than a caption.
    return bTypeIconeValide(type) ? typeIcone(type).legende : QString();
}

} // namespace

// ---- Export ------------------------------------------------------------------------------

bool ecritTableFeuilles(EcrivainCsv& csv, const BaseM& base) {
    QStringList entete;
    // The header holds the fields' titles in champsFeuille() order, and each row below follows the
    // same order.
    for (const ChampFeuille& c : champsFeuille())
        entete << QString::fromUtf8(c.titre);
    if (!csv.ecritLigne(entete))
        return false;
    const LecteurFeuilles lecteur(base);
    const std::vector<int>& numeros = lecteur.numeros();
    // The window lets the user stop; the stop reaches ExporteCsv as TravailInterrompu and leaves
    // no file behind.
    Progression progression(QStringLiteral("Exportation des feuilles..."),
                            static_cast<qint64>(numeros.size()), Progression::Arret::Possible);
    qint64 fait = 0;
    for (int numero : numeros) {
        // Progress counts the rows done before this one.
        progression.poursuit(fait++);
        QStringList ligne;
        ligne.reserve(entete.size());
        for (const ChampFeuille& c : champsFeuille())
            ligne << lecteur.valeur(numero, c);
        // The first write that fails ends the export.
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
        // At most NbLignesLabel label lines are taken from each icon.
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
    // The column order that each row of ecritTableServeur follows.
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
    // Codes 0 to 3 index this table: a cell "2" gives "failed"; a text that is not a number, or
    // any other number, gives an empty status.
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
    // The first plan met for a sheet becomes its site; later icons of the same sheet are ignored.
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
        // Building, floor and office, the empty ones skipped, joined by " / ": building "A", floor
        // "2" and no office give "A / 2".
        for (const char* cle : {"batiment", "etage", "bureau"})
            if (const QString v = l.texte(numero, champ(cle)); !v.isEmpty())
                lieu << v;
        // Both tables are searched by sheet number; a negative row means the sheet has no row in
        // that table, and its cell stays empty.
        const int rowEtat = iGetLigneFeuille(etats, kColonneNumero, numero);
        const int rowM = iGetLigneFeuille(m, kColonneNumero, numero);
        // The icon cell is rounded and a negative one clamped to 0; a sheet without a row in
        // Grille_M also gets type 0.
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
    // The mark is written first, then the table, and the writer's state checked last; && stops at
    // the first step that fails.
    return csv.ecritMarque() && table(csv) && csv.ok();
}

bool ExporteCsv(const QString& chemin, QChar separateur,
                const std::function<bool(EcrivainCsv&)>& table) {
    const QString echec =
        QStringLiteral("Exportation impossible dans le fichier <") + chemin + QStringLiteral(">");
    // A file that reads as one of the program's bases or workspaces is never replaced by an
    // export.
    if (baseFileKind(chemin) == FileKind::Ours || workspaceFileKind(chemin) == FileKind::Ours) {
        MsgErreur(echec + QStringLiteral(" : c'est une base Zolta ou une base Matériel, elle "
                                         "n'est pas remplacée. Choisissez un autre nom."));
        return false;
    }
    SafeFile fichier(chemin);
    bool ok = false;
    try {
        // commit happens only after the whole table is written; until then the file being replaced
        // stays as it was.
        ok = fichier.open(QIODevice::WriteOnly) && ExporteCsv(fichier, separateur, table) &&
             fichier.commit();
    } catch (const TravailInterrompu&) {
        // Stopped by the user: no file, and the one it would have replaced stays.
        fichier.cancel();
        return false;
    }
    // cancel drops the unfinished file before the message reports the file's error.
    if (!ok) {
        fichier.cancel();
        MsgErreur(echec, fichier.erreur());
    }
    return ok;
}

// ---- Import ------------------------------------------------------------------------------

std::vector<const ProblemeImport*> ApercuImport::problemesDe(int feuille, int colonne) const {
    // The problems are in row order.
    const auto [debut, fin] = std::equal_range(
        problemes.cbegin(), problemes.cend(), ProblemeImport{feuille, -1, {}, false},
        [](const ProblemeImport& a, const ProblemeImport& b) { return a.feuille < b.feuille; });
    // A negative column asks for every problem of the sheet, otherwise only those of that column;
    // sheet -1 gathers the problems of the whole file.
    std::vector<const ProblemeImport*> liste;
    for (auto p = debut; p != fin; ++p)
        if (colonne < 0 || p->colonne == colonne)
            liste.push_back(&*p);
    return liste;
}

namespace {

// A value as a window or a message shows it: cut to kLongueurApercuCsv characters.
QString coupe(const QString& texte) {
    // A longer text keeps its first kLongueurApercuCsv characters, followed by an ellipsis.
    if (texte.size() <= kLongueurApercuCsv)
        return texte;
    return texte.left(kLongueurApercuCsv) + QStringLiteral("…");
}

QString sansSautsDeLigne(QString texte) {
    // "\r\n" is replaced before the lone characters, so a Windows line end becomes one space, not
    // two.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texte.replace(u'\n', u' ');
    texte.replace(u'\r', u' ');
    return texte;
}

// The value of a field that the base would read back as no value (an entry, for a list).
std::optional<QString> valeurPerdue(const ChampFeuille& c, const QString& valeur) {
    switch (c.genre) {
    case GenreChamp::OuiNon: // "-1" is its "Oui"
    case GenreChamp::Note:   // kept in the text store
        return std::nullopt;
    case GenreChamp::Liste:
        // Each entry of a list is checked alone; the first that the base would read as no value is
        // returned.
        for (const QString& e : valeur.split(u'\n'))
            if (bLuCommeAucuneValeur(e))
                return e;
        return std::nullopt;
    default:
        // Any other value is lost when the base reads it as no value and the field's text of it is
        // empty.
        if (bLuCommeAucuneValeur(valeur) && sTexteChamp(c, valeur).isEmpty())
            return valeur;
        return std::nullopt;
    }
}

// The checks of the rows of a file against a base, one row at a time: only the serial
// numbers met are kept from one row to the next.
class Analyse {
public:
    Analyse(ApercuImport& a, const BaseM& base, std::function<void(ProblemeImport&&)> probleme)
        : a_(a), probleme_(std::move(probleme)) {
        // The serial numbers already in the base, folded by sTextePlie, each mapped to its sheet
        // number; rows without a sheet number and empty serials are left out.
        const GridTable& m = base.grilles.Grille_M;
        for (int row = 0; row < m.rows(); ++row) {
            if (!bCellulePresente(m, row, ColM::Numero))
                continue;
            const QString serie = sTrim(sValeurCellule(m.cell(row, ColM::NumSerie)));
            if (!serie.isEmpty())
                seriesBase_.insert(sTextePlie(serie), iArrondi(m.cellNumber(row, ColM::Numero)));
        }
    }

    // a_.champs gets one entry per column of the file, in the file's order, null for a column that
    // is not read, so a column's index in the file is its index in a_.champs.
    void colonnes(const QStringList& entete) {
        std::vector<bool> pris(champsFeuille().size(), false);
        for (qsizetype col = 0; col < entete.size(); ++col) {
            const QString titre = sTrim(sValeurChampCsv(entete[col]));
            const ChampFeuille* c = champParTitre(titre);
            if (!c) {
                // An unknown column with an empty title is skipped without a warning.
                if (!titre.isEmpty())
                    fichier(static_cast<int>(col), QStringLiteral("Colonne ") +
                                                       guillemets(coupe(titre)) +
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
            // A sheet-number column is never read: imported sheets are numbered after the base's
            // last one.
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
        // With no usable column, the missing name is not reported as well.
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

    // The row `index` (from 0) of the file, that starts at `ligne`.
    FeuilleImport ligne(const QStringList& valeurs, int ligne, int index) {
        FeuilleImport f;
        f.ligne = ligne;
        // Only the first kLignesApercuCsv rows keep their raw values, cut, for the preview's
        // table.
        if (index < kLignesApercuCsv)
            for (const QString& v : valeurs)
                f.valeurs << coupe(v);
        f.cellules.resize(champsFeuille().size());
        // Reset for each row: only this row's blocking problems reject it.
        rejetee_ = false;
        // Values beyond the header's columns are warned of without blocking the row.
        if (valeurs.size() > static_cast<qsizetype>(a_.champs.size()))
            probleme(index, -1, f.ligne,
                     QStringLiteral("la ligne a plus de valeurs que l'en-tête n'a de colonnes : "
                                    "les dernières sont ignorées."),
                     false);
        for (size_t col = 0; col < a_.champs.size(); ++col) {
            const ChampFeuille* c = a_.champs[col];
            if (!c)
                continue;
            // value() gives an empty string past a short row's last value, so missing trailing
            // values read as empty cells.
            const QString brut = sValeurChampCsv(valeurs.value(static_cast<qsizetype>(col)));
            // Cells are stored by field index, not by column; a field without a column stays
            // without a value.
            f.cellules[static_cast<size_t>(indexChamp(*c))] =
                cellule(*c, brut, index, static_cast<int>(col), f.ligne);
        }
        requis(f, index);
        return f;
    }

    void fichier(int colonne, const QString& texte) {
        probleme_(ProblemeImport{-1, colonne, texte, false});
    }

private:
    void probleme(int feuille, int colonne, int ligne, const QString& texte, bool bloquant) {
        // A problem reads as "Ligne 12, « Nom » : …", the title added only when the column is
        // read.
        QString t = QStringLiteral("Ligne ") + QString::number(ligne);
        if (colonne >= 0 && a_.champs[static_cast<size_t>(colonne)])
            t += QStringLiteral(", ") +
                 guillemets(QString::fromUtf8(a_.champs[static_cast<size_t>(colonne)]->titre));
        probleme_(ProblemeImport{feuille, colonne, t + QStringLiteral(" : ") + texte, bloquant});
        // Once one blocking problem is met, the row stays rejected for the rest of its checks.
        rejetee_ = rejetee_ || bloquant;
    }

    QString cellule(const ChampFeuille& c, const QString& brut, int feuille, int col, int ligne) {
        // A note keeps its spaces and line ends as typed; every other field is trimmed.
        QString texte = c.genre == GenreChamp::Note ? brut : sTrim(brut);
        if (c.genre == GenreChamp::Liste) {
            QStringList entrees;
            // List entries are split on any line end, trimmed, and the empty ones dropped before
            // they are joined with "\n".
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
        // A character that Windows-1252 cannot hold blocks the row; the text is returned
        // unconverted, as the row will not be written.
        if (!isWindows1252Representable(texte)) {
            probleme(feuille, col, ligne,
                     QStringLiteral("caractères qu'une base ne peut pas enregistrer : ") +
                         guillemets(coupe(unrepresentableCharacters(texte))) + QLatin1Char('.'),
                     true);
            return texte;
        }
        QString erreur;
        // sCelluleChamp turns the text into the stored value; any error it reports blocks the row.
        const QString valeur = sCelluleChamp(c, texte, erreur);
        if (!erreur.isEmpty()) {
            probleme(feuille, col, ligne,
                     guillemets(coupe(texte)) + QStringLiteral(" : ") + erreur + '.', true);
            return texte;
        }
        // A value the base would read back as no value also blocks the row.
        if (const std::optional<QString> perdue = valeurPerdue(c, valeur))
            probleme(feuille, col, ligne,
                     guillemets(coupe(*perdue)) + QStringLiteral(" : ") + sRaisonAucuneValeur(),
                     true);
        return valeur;
    }

    void requis(FeuilleImport& f, int index) {
        const auto valeur = [&f](const char* cle) {
            return f.cellules[static_cast<size_t>(indexChamp(champ(cle)))].value_or(QString());
        };
        // The name is required; its absence blocks the row.
        if (valeur("nom").isEmpty())
            probleme(index, -1, f.ligne, QStringLiteral("le nom du matériel manque."), true);
        // A sheet may have no serial number (the base has such sheets); one that is given
        // must be new.
        if (const QString serie = valeur("nserie"); !serie.isEmpty()) {
            const QString cle = sTextePlie(serie);
            // A serial already in the base blocks the row; only a serial new to the base is then
            // checked against the earlier rows of the file.
            if (const auto b = seriesBase_.constFind(cle); b != seriesBase_.cend()) {
                probleme(index, -1, f.ligne,
                         QStringLiteral("le numéro de série ") + guillemets(coupe(serie)) +
                             QStringLiteral(" est déjà celui de la feuille n° ") +
                             QString::number(*b) + QStringLiteral(" de la base."),
                         true);
            } else {
                // The serial numbers of the file are kept by a digest of 128 bits: a file of
                // a million rows keeps 16 bytes per row, not its texts.
                const Empreinte e = empreinte(cle);
                if (const auto l = seriesFichier_.constFind(e); l != seriesFichier_.cend())
                    probleme(index, -1, f.ligne,
                             QStringLiteral("le numéro de série ") + guillemets(coupe(serie)) +
                                 QStringLiteral(" est déjà celui de la ligne ") +
                                 QString::number(*l) + QLatin1Char('.'),
                             true);
                else
                    seriesFichier_.insert(e, f.ligne);
            }
        }
        // The row's outcome is read from rejetee_, which every blocking problem of this row has
        // set.
        f.rejetee = rejetee_;
    }

    using Empreinte = std::pair<quint64, quint64>;
    static Empreinte empreinte(const QString& texte) {
        // MD5 of the folded text's UTF-16 code units, cut into two 64-bit halves that serve as the
        // hash key.
        const QByteArray md5 = QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char*>(texte.utf16()), texte.size() * 2),
            QCryptographicHash::Md5);
        quint64 a = 0;
        quint64 b = 0;
        std::memcpy(&a, md5.constData(), 8);
        std::memcpy(&b, md5.constData() + 8, 8);
        return {a, b};
    }

    ApercuImport& a_;
    std::function<void(ProblemeImport&&)> probleme_;
    // Folded serial of the base to its sheet number, filled once by the constructor.
    QHash<QString, int> seriesBase_;
    // Digest of a serial met in the file to the line that first held it.
    QHash<Empreinte, int> seriesFichier_;
    bool rejetee_ = false; // the row being read has a blocking problem
};

// "1, 2, 4", "3, 7, 9, 12, 15…": the lines named, and more when there are more.
QString sLignes(const std::vector<int>& lignes, qint64 nombre) {
    QStringList textes;
    for (int l : lignes)
        textes << QString::number(l);
    // For the lines {1, 2, 4}: a count of 3 gives "lignes 1, 2, 4", a count of 5 gives "lignes 1,
    // 2, 4…", and a single line {1} with a count of 1 gives "ligne 1".
    return (nombre > 1 ? QStringLiteral("lignes ") : QStringLiteral("ligne ")) +
           textes.join(QStringLiteral(", ")) +
           (nombre > static_cast<qint64>(lignes.size()) ? QStringLiteral("…") : QString());
}

QString sAvertissementCodages(const DecodeurCsv& d) {
    return QStringLiteral("Le fichier mêle deux codages de caractères : UTF-8 (") +
           sLignes(d.lignesUtf8(), d.nbLignesUtf8()) + QStringLiteral(") et Windows-1252 (") +
           sLignes(d.lignesWindows1252(), d.nbLignesWindows1252()) +
           QStringLiteral("). Chaque ligne est lue dans le sien : vérifiez les accents de ces "
                          "lignes.");
}

// The device of the file the preview read: its bytes, or the file again.
std::unique_ptr<QIODevice> ouvreSource(const ApercuImport& a, QString& erreur) {
    // A preview built from bytes is read again from those bytes; a null array means the file at
    // a.fichier.
    if (!a.octets.isNull()) {
        auto tampon = std::make_unique<QBuffer>();
        tampon->setData(a.octets);
        tampon->open(QIODevice::ReadOnly);
        return tampon;
    }
    // Only a regular file: a pipe or a device planted under the name is not waited on.
    auto fichier = std::make_unique<QFile>();
    RefusLecture refus = RefusLecture::Aucun;
    if (!ouvreFichierOrdinaire(*fichier, a.fichier, kTailleMaxTableur, &refus)) {
        // A file that is not regular or is too big gets its own message; any other failure gives
        // the system's reason from errno.
        erreur = refus == RefusLecture::PasOrdinaire || refus == RefusLecture::TropGros
                     ? sTexteRefusLecture(refus, a.fichier, kTailleMaxTableur)
                     : QStringLiteral("Le fichier <") + a.fichier +
                           QStringLiteral("> ne peut pas être lu : ") +
                           erreurFichier(errno).description() + QLatin1Char('.');
        return nullptr;
    }
    return fichier;
}

// Reads a source a piece at a time: its header gives the columns of `a`, then each row,
// analysed, goes to `rangee`, under a progress window. `a` gets the counts, the encoding,
// the digest of the bytes and, when nothing can be imported, the reason.
void parcourt(QIODevice& source, ApercuImport& a, Analyse& analyse, const QString& texte,
              const std::function<void(FeuilleImport&&)>& rangee, DecodeurCsv& decodeur) {
    // Pieces of at most 1 MiB (1 << 20 bytes).
    constexpr qint64 kMorceau = qint64(1) << 20;
    Progression progression(texte, source.size(), Progression::Arret::Possible);
    QCryptographicHash empreinte(QCryptographicHash::Sha256);
    qint64 octetsLus = 0;
    qint64 caracteres = 0;
    bool entete = true;
    const LecteurCsv* lu = nullptr;
    // Called once per record: the first gives the columns, each later one a checked row; once an
    // error is set, the remaining records are ignored.
    LecteurCsv lecteur([&](QStringList& champs, int ligne) {
        if (!a.erreur.isEmpty())
            return;
        if (entete) {
            entete = false;
            for (const QString& titre : std::as_const(champs))
                a.entete << coupe(titre);
            analyse.colonnes(champs);
            return;
        }
        FeuilleImport f = analyse.ligne(champs, ligne, a.lues);
        ++a.lues;
        if (f.rejetee)
            ++a.rejetees;
        rangee(std::move(f));
        // The characters read so far stand for as many bytes of the file.
        if (caracteres > 0)
            progression.poursuit(static_cast<qint64>(static_cast<double>(lu->position()) *
                                                     static_cast<double>(octetsLus) /
                                                     static_cast<double>(caracteres)));
    });
    // Set only now, as the callback refers to the reader it is given to.
    lu = &lecteur;
    // A small file is read in one piece of its size.
    const qint64 taillePiece = std::clamp<qint64>(source.size(), 1, kMorceau);
    QByteArray morceau;
    for (;;) {
        morceau.resize(taillePiece);
        const qint64 n = source.read(morceau.data(), taillePiece);
        // A negative count is a read error; zero is the end of the source.
        if (n < 0) {
            a.erreur = QStringLiteral("Le fichier ne peut pas être lu jusqu'au bout : ") +
                       source.errorString() + QLatin1Char('.');
            return;
        }
        if (n == 0)
            break;
        morceau.truncate(n);
        // The digest covers the raw bytes, so the second pass can tell whether the file changed
        // since its preview.
        empreinte.addData(morceau);
        octetsLus += n;
        const QString texteLu = decodeur.decode(morceau);
        caracteres += texteLu.size();
        lecteur.lit(texteLu);
        if (!a.erreur.isEmpty())
            return;
        progression.poursuit(octetsLus);
    }
    // fin() returns what the decoder still held, which the reader gets before it is closed.
    const QString resteLu = decodeur.fin();
    caracteres += resteLu.size();
    lecteur.lit(resteLu);
    // fin() is false when the last record cannot be closed, which makes the file unreadable as a
    // table.
    if (!lecteur.fin() && a.erreur.isEmpty()) {
        a.erreur = QStringLiteral("Le fichier n'est pas un tableau CSV lisible : ") +
                   lecteur.erreur() + QLatin1Char('.');
        return;
    }
    // Reached only when every piece was read; the separator, encoding and digest go into the
    // preview for the import to compare.
    a.separateur = lecteur.separateur();
    a.codage = decodeur.sCodage();
    a.empreinte = empreinte.result();
    if (!a.erreur.isEmpty())
        return;
    // A header still awaited means the file held no record at all.
    if (entete)
        a.erreur = QStringLiteral("Le fichier est vide.");
    else if (a.lues == 0)
        a.erreur = QStringLiteral("Le fichier ne contient aucune feuille : seulement la ligne "
                                  "des titres.");
}

// The preview of a source: what it shows is kept, every problem goes to chaqueProbleme.
ApercuImport apercoit(ApercuImport a, QIODevice& source, const BaseM& base,
                      const ChaqueProbleme& chaqueProbleme) {
    const auto garde = [&a, &chaqueProbleme](ProblemeImport&& p) {
        // Every problem is counted and passed on, but only those of the preview's rows, and the
        // first kProblemesGardesCsv of the others, are kept in memory.
        ++a.problemesTrouves;
        if (chaqueProbleme)
            chaqueProbleme(p);
        if ((p.feuille >= 0 && p.feuille < kLignesApercuCsv) ||
            a.problemes.size() < static_cast<size_t>(kProblemesGardesCsv))
            a.problemes.push_back(std::move(p));
    };
    Analyse analyse(a, base, garde);
    DecodeurCsv decodeur;
    parcourt(
        source, a, analyse, QStringLiteral("Lecture des feuilles à importer..."),
        [&a](FeuilleImport&& f) {
            // Only the first kLignesApercuCsv rows are kept, without their cells, which the import
            // reads again from the source.
            if (a.feuilles.size() >= static_cast<size_t>(kLignesApercuCsv))
                return;
            f.cellules = {};
            a.feuilles.push_back(std::move(f));
        },
        decodeur);
    if (decodeur.codage() == DecodeurCsv::Codage::Mixte) {
        // Known at the end of the file, told first.
        ProblemeImport p{-1, -1, sAvertissementCodages(decodeur), false};
        ++a.problemesTrouves;
        if (chaqueProbleme)
            chaqueProbleme(p);
        // Put at the front: its sheet -1 keeps the list in row order, as problemesDe needs.
        a.problemes.insert(a.problemes.begin(), std::move(p));
    }
    return a;
}

} // namespace

ApercuImport AnalyseImportCsv(const QByteArray& octets, const QString& nom, const BaseM& base,
                              const ChaqueProbleme& chaqueProbleme) {
    ApercuImport a;
    a.fichier = nom;
    // Never a null array: the import reads these bytes again, not a file of that name.
    a.octets = octets.isNull() ? QByteArray("") : octets;
    QString erreur;
    const std::unique_ptr<QIODevice> source = ouvreSource(a, erreur);
    // The source is always a buffer over the bytes here, so it cannot fail to open.
    return apercoit(std::move(a), *source, base, chaqueProbleme);
}

ApercuImport LitImportCsv(const QString& chemin, const BaseM& base,
                          const ChaqueProbleme& chaqueProbleme) {
    ApercuImport a;
    // octets stays null, so the import opens this file again rather than holding its bytes.
    a.fichier = chemin;
    const std::unique_ptr<QIODevice> source = ouvreSource(a, a.erreur);
    if (!source)
        return a;
    return apercoit(std::move(a), *source, base, chaqueProbleme);
}

namespace {

// The cells of one sheet table for an imported sheet, as the base file's reader makes them.
void ecritFeuille(BaseM& base, const FeuilleImport& f, int numero, std::vector<int>& blocs) {
    const QString n = QString::number(numero);
    const auto tables = sheetTables();
    // One row per sheet table, each filled with that table's fill value and the new sheet number
    // in its number column.
    std::vector<QStringList> lignes;
    lignes.reserve(tables.size());
    for (const SheetTable& t : tables) {
        QStringList cellules((base.grilles.*t.table).cols(), QString::fromLatin1(t.fill));
        cellules[kColonneNumero] = n;
        lignes.push_back(std::move(cellules));
    }
    // Finds the row of a table by its member pointer; a table that is not a sheet table throws.
    const auto ligneDe = [&](GridTable GrilleForm::*table) -> QStringList& {
        for (size_t t = 0; t < tables.size(); ++t)
            if (tables[t].table == table)
                return lignes[t];
        throw std::logic_error("table");
    };
    QStringList& m = ligneDe(&GrilleForm::Grille_M);
    // A new sheet is dated today and has no modification yet.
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
            // Each list entry becomes its own row (sheet number, entry) in the list's table, added
            // after the sheet's rows.
            for (const QString& e : valeur->split(u'\n'))
                entrees.emplace_back(champ.table, e);
        } else if (champ.genre == GenreChamp::Note) {
            // The note goes to the text store; each block number other than "-1" is kept in blocs
            // for restore to be given.
            const QString bloc = base.textes.sNouveauTexte(sNoteVersStockage(*valeur));
            if (bloc != QStringLiteral("-1"))
                blocs.push_back(bloc.toInt());
            ligneDe(&GrilleForm::NOTE_Grille)[ColNote::Bloc] = bloc;
        } else {
            ligneDe(champ.table)[champ.colonne] = *valeur;
            // Some fields are also copied into a column of the sheet's Grille_M row.
            if (champ.copie >= 0)
                m[champ.copie] = *valeur;
        }
    }
    for (size_t t = 0; t < tables.size(); ++t) {
        GridTable& table = base.grilles.*tables[t].table;
        // The rows are added only once every field has been filled.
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
    // Accepted rows get consecutive numbers after the base's last: with a last number of 40 and 3
    // of 5 rows accepted, the new sheets are 41, 42 and 43.
    r.premier = base.info.iDernierNumero + 1;
    // The base as it was, taken before any row is written, so a failure at any point can put it
    // back.
    BaseSnapshot avant(base);
    std::vector<int> blocs;
    const QString echec = QStringLiteral("Importation interrompue : aucune feuille n'est ajoutée");
    try {
        QString erreur;
        const std::unique_ptr<QIODevice> source = ouvreSource(apercu, erreur);
        if (!source) {
            MsgErreur(echec + QStringLiteral(". ") + erreur);
            return std::nullopt;
        }
        // The file is read again row by row, each row written as soon as it is checked:
        // the rows are never all in memory.
        ApercuImport relu;
        relu.fichier = apercu.fichier;
        // The checks run again against the base as it was before the first new row; repeats within
        // the file are caught through the file's own serials.
        Analyse analyse(relu, base, [](ProblemeImport&&) {});
        DecodeurCsv decodeur;
        int numero = r.premier;
        parcourt(
            *source, relu, analyse, QStringLiteral("Importation des feuilles..."),
            [&](FeuilleImport&& f) {
                if (f.rejetee)
                    return;
                ecritFeuille(base, f, numero++, blocs);
                ++r.nombre;
            },
            decodeur);
        // A read error, a different digest, or a different number of rows read or rejected means
        // the file is not the one previewed: every added row is undone.
        if (!relu.erreur.isEmpty() || relu.empreinte != apercu.empreinte ||
            relu.lues != apercu.lues || relu.rejetees != apercu.rejetees) {
            avant.restore(blocs);
            MsgErreur(echec + QStringLiteral(" : le fichier <") + apercu.fichier +
                      QStringLiteral("> a changé depuis son aperçu. Importez-le de nouveau."));
            return std::nullopt;
        }
    } catch (const TravailInterrompu&) {
        // Stopped by the user: the base is as it was, without a word.
        avant.restore(blocs);
        return std::nullopt;
    } catch (const std::exception& e) {
        avant.restore(blocs);
        MsgErreur(echec, e);
        return std::nullopt;
    }
    // With no row accepted, the base's info is left unchanged.
    if (r.nombre == 0)
        return r;
    InfoBaseM& info = base.info;
    info.iNbFeuille += r.nombre;
    // With premier 41 and 3 sheets added, the last number becomes 43.
    info.iDernierNumero = r.premier + r.nombre - 1;
    info.iModifie = 1;
    // The base is announced before its info is updated.
    base.annonceBase();
    base.UpdateInfoBaseM();
    return r;
}

} // namespace zolta
