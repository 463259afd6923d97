#pragma once

#include "app/champsfeuille.h"
#include "core/csv.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace zolta {

class BaseM;
class EtatPlans;

// The exchange of the inventory with spreadsheets and inventory servers: the sheets and
// the icons as CSV tables, and the sheets of a spreadsheet added to the base.

// ---- Export ------------------------------------------------------------------------------

// One row per sheet, by ascending number, with every field under its French title: a list
// as its entries one per line of the cell, the note with its line breaks.
bool ecritTableFeuilles(EcrivainCsv& csv, const BaseM& base);
// One row per icon of every plan: plan, kind, the four label lines, position (twips),
// label shown or hidden, sheet number.
bool ecritTableIcones(EcrivainCsv& csv, const EtatPlans& plans);
// One row per sheet with the columns of an inventory server's device import: name,
// serial, asset_tag, manufacturer, model, role, platform, status, site (the plan it is
// placed on), location, department, ip_address, comments.
bool ecritTableServeur(EcrivainCsv& csv, const BaseM& base, const EtatPlans& plans);
// The header of the inventory server's table.
QStringList enteteServeur();

// Writes a table into a file, whole or not at all (the tables report their progress, and a
// stop leaves no file): UTF-8 with its mark, CR LF, the
// separator given. A failure (full disk, no right to write) is reported in French and the
// previous file, if any, stays as it was. A base or a workspace is never written over.
bool ExporteCsv(const QString& chemin, QChar separateur,
                const std::function<bool(EcrivainCsv&)>& table);
// The same on a device (the tests' failing devices); false when a write failed.
bool ExporteCsv(QIODevice& device, QChar separateur,
                const std::function<bool(EcrivainCsv&)>& table);

// ---- Import ------------------------------------------------------------------------------

// A preview reads the whole file a piece at a time and keeps only what it shows: the first
// rows, the counts, the problems of the file and of the rows shown and a bounded number of
// the others; every value kept is cut to a length a window can show. The import reads the
// file again, row by row, so that its memory is the base it builds.
inline constexpr int kLignesApercuCsv = 100;
inline constexpr int kProblemesGardesCsv = 1000;
inline constexpr int kLongueurApercuCsv = 300;

// Something wrong with the file or one of its rows. A blocking problem rejects its row.
struct ProblemeImport {
    int feuille = -1; // the row (0 for the first after the header), -1 for the whole file
    int colonne = -1; // the column of the file, -1 when none
    QString texte;    // French, with the line of the file
    bool bloquant = false;
};

// A row of the file made into the cells of a sheet.
struct FeuilleImport {
    int ligne = 0; // the line of the file where the row starts
    // The row's values as the file gives them, each cut to kLongueurApercuCsv characters:
    // what the preview shows.
    QStringList valeurs;
    // Per field of champsFeuille(): the cell, or nothing when the file does not give it.
    // Kept while the row is imported, not in a preview.
    std::vector<std::optional<QString>> cellules;
    bool rejetee = false;
};

struct ApercuImport {
    QString fichier;
    // The file's bytes when it was given in memory; otherwise the import reads `fichier`
    // again.
    QByteArray octets;
    QChar separateur = kSeparateurPointVirgule;
    QString codage;                          // "UTF-8", "Windows-1252"... (DecodeurCsv)
    QStringList entete;                      // the titles of the columns, cut as the values
    std::vector<const ChampFeuille*> champs; // per column of the file; nullptr: ignored
    std::vector<FeuilleImport> feuilles;     // the first kLignesApercuCsv rows
    std::vector<ProblemeImport> problemes;   // the file's first, then by row
    int lues = 0;                            // the rows after the header
    int rejetees = 0;
    qint64 problemesTrouves = 0; // all of them, kept in `problemes` or not
    QByteArray empreinte;        // of the bytes read: the import checks the file is the same
    // Not empty: nothing can be imported from the file, and why (French).
    QString erreur;

    int nbRejetees() const { return rejetees; }
    int nbAImporter() const { return lues - rejetees; }
    // The problems kept of one row, one cell of the file.
    std::vector<const ProblemeImport*> problemesDe(int feuille, int colonne = -1) const;
};

// Called with each problem as the file is read, kept or not (the command line lists them
// all).
using ChaqueProbleme = std::function<void(const ProblemeImport&)>;

// Reads a file and checks each row against the base it is to join (under a progress
// window: Annuler ends it with TravailInterrompu): columns mapped by
// their titles (those of the export, or the keywords of the base file), dates, named
// values, characters a base cannot hold, values the base would read as no value, the name
// present, serial numbers already in the base or twice in the file, lines that do not
// share the file's encoding. Reading needs no right to write the file.
ApercuImport LitImportCsv(const QString& chemin, const BaseM& base,
                          const ChaqueProbleme& chaqueProbleme = {});
ApercuImport AnalyseImportCsv(const QByteArray& octets, const QString& fichier, const BaseM& base,
                              const ChaqueProbleme& chaqueProbleme = {});

struct ResultatImport {
    int premier = 0; // the number of the first sheet added
    int nombre = 0;
};
// Adds the rows that are not rejected as new sheets numbered after the highest one, all
// of them or, after a failure (reported, a file changed since its preview included) or a
// stop in the progress window (not reported), none.
std::optional<ResultatImport> AppliqueImport(BaseM& base, const ApercuImport& apercu);

} // namespace zolta
