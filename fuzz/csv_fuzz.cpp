// The spreadsheet import on any bytes: the analysis never fails unsafely, and the sheets it
// adds survive the rest of the road: the base saved and read back, exported to CSV, the
// export imported into a new base, saved, read back and exported again gives the same
// table (a fixed point). An export that its own import refuses is a fault too.
#include "app/echangecsv.h"
#include "core/textstore.h"
#include "fuzzsupport.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"

#include <QBuffer>
#include <optional>

using namespace zolta;

namespace {

// The base saved and read back into `relue`; none when either refuses.
bool sauveEtRelit(const BaseM& base, BaseM& relue) {
    QByteArray octets;
    QBuffer sortie(&octets);
    sortie.open(QIODevice::WriteOnly);
    if (!SauveBaseM(base, sortie, QStringLiteral("f.mkb")))
        return false;
    sortie.close();
    QBuffer entree(&octets);
    entree.open(QIODevice::ReadOnly);
    return ChargeBaseM(relue, entree, QStringLiteral("f.mkb"));
}

QByteArray exporte(const BaseM& base) {
    QBuffer sortie;
    sortie.open(QIODevice::WriteOnly);
    if (!ExporteCsv(sortie, kSeparateurPointVirgule,
                    [&base](EcrivainCsv& csv) { return ecritTableFeuilles(csv, base); }))
        fuzz::fail("exportation refusée", QByteArray(), QByteArray());
    return sortie.data();
}

// Imports a table into an empty base, saves it, reads it back and exports it; none when
// the table has nothing to import.
std::optional<QByteArray> importeEtExporte(const QByteArray& tableau, const char* etape,
                                           const QByteArray& source) {
    TextStore textes;
    BaseM base(textes);
    const ApercuImport apercu = AnalyseImportCsv(tableau, QStringLiteral("f.csv"), base);
    if (!apercu.erreur.isEmpty() || apercu.nbAImporter() == 0)
        return std::nullopt;
    const std::optional<ResultatImport> r = AppliqueImport(base, apercu);
    if (!r || r->nombre != apercu.nbAImporter())
        fuzz::fail(etape, source, tableau);
    TextStore textesRelus;
    BaseM relue(textesRelus);
    if (!sauveEtRelit(base, relue))
        fuzz::fail("base importée refusée à la relecture", source, tableau);
    return exporte(relue);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QByteArray> premier =
        importeEtExporte(octets, "importation refusée après son aperçu", octets);
    if (!premier)
        return 0;
    // Every sheet of the export is imported again, none rejected.
    TextStore textes;
    BaseM vide(textes);
    const ApercuImport relu = AnalyseImportCsv(*premier, QStringLiteral("e.csv"), vide);
    if (!relu.erreur.isEmpty() || relu.nbRejetees() > 0)
        fuzz::fail("exportation refusée par l'importation", octets, *premier);
    const std::optional<QByteArray> second =
        importeEtExporte(*premier, "importation de l'exportation refusée", octets);
    if (!second || *second != *premier)
        fuzz::fail("csv", *premier, second.value_or(QByteArray()));
    return 0;
}
