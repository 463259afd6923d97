// Timings of the hardware base reader and writer on synthetic bases.
//
//   zolta_basebench generate N OUT.mkb      writes a base of N sheets (fixed seed)
//   zolta_basebench roundtrip IN.mkb OUT.mkb loads IN, saves it as OUT, and prints the
//                                           load, save and baseline times, the peak
//                                           memory and the file size, and the time of
//                                           the fingerprint the program takes of the file
//                                           after each load and save (size, time, hash)
//
// The baseline reads IN line by line (QIODevice::readLine, one QByteArray per line), the
// least any reader of the format does.

#include "core/fingerprint.h"
#include "core/gridtable.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>

using namespace zolta;

namespace {

// A small generator of its own, so that a given N gives the same file everywhere.
class Random {
public:
    // Steps a 64-bit linear congruential state and returns its upper 31 bits (a shift of 33 leaves
    // bits 33 to 63), so every value lies in [0, 2^31); the low bits of such a state repeat with
    // short periods, which is why they are dropped.
    quint32 next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<quint32>(state_ >> 33);
    }
    // Returns a value in [0, n) by taking the remainder; n must be positive, and below(6) yields 0
    // to 5.
    int below(int n) { return static_cast<int>(next() % static_cast<quint32>(n)); }
    // Picks one entry by index with below(N) and decodes it as UTF-8, so the accented literals of
    // the tables below come out intact.
    template <size_t N> QString pick(const std::array<const char*, N>& values) {
        return QString::fromUtf8(values[static_cast<size_t>(below(static_cast<int>(N)))]);
    }

private:
    // A fixed starting state, and a fresh Random for each generate, make the same N give the same
    // sequence of draws and so the same file.
    quint64 state_ = 0x5A4F4C5441ULL;
};

const std::array kCpu = {"Pentium", "Pentium Pro", "Pentium II", "486 DX2", "K6-2", "Celeron"};
const std::array kFrequence = {"66 MHz", "100 MHz", "133 MHz", "200 MHz", "300 MHz", "450 MHz"};
const std::array kBios = {"Ami", "Award", "Phoenix", "Compaq"};
const std::array kChipset = {"430 TX", "430 HX", "440 BX", "440 LX", "VIA MVP3"};
const std::array kOs = {"Windows 95", "Windows 98", "Windows NT 4.0", "Windows 3.11", "Linux"};
const std::array kConstructeur = {"Compaq", "IBM", "Dell", "Hewlett-Packard", "Bull", "Olivetti"};
const std::array kDepartement = {"Comptabilité",    "Ressources humaines", "Direction générale",
                                 "Bureau d'études", "Logistique",          "Secrétariat",
                                 "Achats"};
const std::array kPersonne = {"Mme Lefèvre",       "M. Gérard Noël",  "Mlle Hélène Dupré",
                              "M. François Brûlé", "Mme Zoé Mercier", "M. Jérôme Août"};
const std::array kFournisseur = {"Bureautique Sàrl", "Micro Service", "Informatique & Cie",
                                 "Réseaux de l'Ouest"};
const std::array kSoft = {"Word 97",
                          "Excel 97",
                          "Lotus Notes 4.6",
                          "Netscape Navigator 4",
                          "Logiciel de paie « Sage »",
                          "Antivirus McAfee",
                          "Access 97",
                          "PowerPoint 97",
                          "Acrobat Reader 3",
                          "Outlook Express",
                          "Gestion commerciale Ciel",
                          "Émulateur 3270"};
const std::array kDisque = {"Disque Dur Interne IDE de 340Mo", "Disque Dur Interne IDE de 1,2Go",
                            "Disque Dur Interne SCSI de 2,1Go", "Disque Dur Interne IDE de 4,3Go"};
const std::array kImprimante = {"HP LaserJet 4", "HP DeskJet 690C", "Epson LQ-570",
                                "Canon BJC-4200", "Lexmark Optra R+"};
const std::array kNote = {"Machine livrée avec un écran 15 pouces.",
                          "Remplacement de la carte mère sous garantie.",
                          "Mise à jour du BIOS effectuée par le fournisseur.",
                          "Utilisée par l'équipe de nuit ; ne pas éteindre.",
                          "Barrette mémoire ajoutée (16 Mo).",
                          "Prêtée au service Achats."};

// Draws day, month and year in that order; days stop at 28 so every month is valid, and years run
// 1994 to 2001, as in "05/11/1997".
QString date(Random& r) {
    return QStringLiteral("%1/%2/%3")
        .arg(1 + r.below(28), 2, 10, QLatin1Char('0'))
        .arg(1 + r.below(12), 2, 10, QLatin1Char('0'))
        .arg(1994 + r.below(8));
}

QString phone(Random& r) {
    return QStringLiteral("01-45-%1-%2-%3")
        .arg(r.below(100), 2, 10, QLatin1Char('0'))
        .arg(r.below(100), 2, 10, QLatin1Char('0'))
        .arg(r.below(100), 2, 10, QLatin1Char('0'));
}

// Yields "-1" about one time in three and "0" otherwise.
QString flag(Random& r) {
    return r.below(3) == 0 ? QStringLiteral("-1") : QStringLiteral("0");
}

// Writes the cells at the row index that iGetClearLineGrid gives for the table.
void addRow(GridTable& table, const QStringList& cells) {
    const int row = iGetClearLineGrid(table, 0, false);
    table.setRow(row, cells);
}

// Adds one sheet as rows of several grids, each row starting with the sheet number n so that they
// all belong to the same sheet. The elements of a braced list are evaluated left to right, so the
// draws happen in a fixed order; moving or adding a draw changes every later sheet of the file.
void addSheet(BaseM& base, Random& r, int number) {
    GrilleForm& g = base.grilles;
    const QString n = QString::number(number);
    // Zero-padded to six digits: sheet 42 gives "PC-000042".
    const QString nom = QStringLiteral("PC-%1").arg(number, 6, 10, QLatin1Char('0'));
    const QString adresse =
        QStringLiteral("10.%1.%2.%3").arg(number / 65536).arg(number / 256 % 256).arg(number % 256);
    const QString serie = QStringLiteral("SN%1").arg(r.next() % 100000000, 8, 10, QLatin1Char('0'));
    const QString uc = QStringLiteral("PC compatible");
    const QString departement = r.pick(kDepartement);
    const QString creation = date(r);
    // Half the sheets have "aucune." instead of a modification date.
    const QString modif = r.below(2) ? QStringLiteral("aucune.") : date(r);
    const QString numberMinus1 = QStringLiteral("-1");

    addRow(g.Grille_M,
           {n, creation, modif, nom, serie, uc, departement, r.pick(kFournisseur), adresse,
            QString::number(5000 + r.below(20000)), QString::number(r.below(10))});
    addRow(g.ECS_Grille,
           {n, QStringLiteral("%1 pouces").arg(14 + r.below(4)), flag(r), flag(r),
            QString::number(1 + r.below(3)), QString::number(1 + r.below(2)),
            QString::number(1 + r.below(2)), QString::number(1 + r.below(6)),
            QString::number(r.below(4)), QStringLiteral("Oui"), flag(r),
            QStringLiteral("Souris à boule"), QStringLiteral("Clavier 105 touches"), numberMinus1});
    addRow(g.RESEAU_Grille, {n, nom, adresse, QString(), QStringLiteral("Cablage 10 Base T"),
                             QStringLiteral("Novell"), flag(r), flag(r), flag(r), flag(r), flag(r),
                             flag(r), flag(r), QString()});
    addRow(g.INTERNE_Grille, {n,
                              r.pick(kCpu),
                              flag(r),
                              r.pick(kFrequence),
                              flag(r),
                              QString::number(8 << r.below(5)),
                              QString::number(256 << r.below(2)),
                              QStringLiteral("100110000"),
                              QString::number(r.below(5)),
                              QString::number(1 + r.below(4)),
                              QStringLiteral("Matrox Millénium"),
                              QStringLiteral("Sound Blaster 16"),
                              QStringLiteral("Adaptec 2940"),
                              numberMinus1,
                              numberMinus1,
                              r.pick(kBios),
                              QStringLiteral("EDO"),
                              QStringLiteral("Asus P55T2P4"),
                              flag(r),
                              r.pick(kChipset),
                              numberMinus1});
    addRow(g.SUPPORTS_Grille, {n, numberMinus1, numberMinus1, numberMinus1,
                               QStringLiteral("Lecteur CD-ROM 24x"), numberMinus1});
    addRow(g.SYSTEME_Grille,
           {n, uc, r.pick(kOs), r.pick(kConstructeur), QString::number(r.below(4)), serie,
            QStringLiteral("INV-%1").arg(number), date(r), date(r),
            QStringLiteral("M-%1").arg(r.below(1000)), phone(r), date(r), r.pick(kPersonne),
            date(r), QString::number(1 + r.below(3)), QString::number(6 + r.below(2))});
    addRow(g.USER_Grille,
           {n, departement, QString(QChar(u'A' + r.below(6))),
            QStringLiteral("%1ème").arg(1 + r.below(6)), QString::number(100 + r.below(400)),
            r.pick(kPersonne), phone(r), r.pick(kPersonne), phone(r)});
    addRow(g.PERIPH_Grille,
           {n, flag(r), numberMinus1, flag(r), numberMinus1, numberMinus1, numberMinus1,
            numberMinus1, QStringLiteral("200 W"), QString::number(1 + r.below(6))});
    // "-1" stays in the note cell when the sheet gets no text; otherwise the cell holds whatever
    // sNouveauTexte returns for the text stored in base.textes.
    QString note = QStringLiteral("-1");
    if (r.below(2)) {
        QStringList lines;
        const int count = 1 + r.below(4);
        for (int i = 0; i < count; ++i)
            lines << (i == 1 && r.below(2) ? QString() : r.pick(kNote));
        note = base.textes.sNouveauTexte(lines.join(QStringLiteral("\r\n")));
    }
    addRow(g.NOTE_Grille, {n, note});

    addRow(g.ListeFloppy_Grille, {n, QStringLiteral("Lecteur interne 3\"1/2 de 1,4Mo")});
    // One or two disks, then zero or one local printer, zero to two network printers and two to
    // eight programs, each as a row of its own.
    for (int i = 1 + r.below(2); i > 0; --i)
        addRow(g.ListeDD_Grille, {n, r.pick(kDisque)});
    for (int i = r.below(2); i > 0; --i)
        addRow(g.Locale_Grille, {n, r.pick(kImprimante)});
    for (int i = r.below(3); i > 0; --i)
        addRow(g.Remote_Grille, {n, r.pick(kImprimante) + QStringLiteral(" (réseau)")});
    for (int i = 2 + r.below(7); i > 0; --i)
        addRow(g.SOFT_Grille, {n, r.pick(kSoft)});
}

// Wall time and processor time of one phase: the machine may be shared, and the
// processor time is what the phase itself costs.
class Stopwatch {
public:
    // Starts both clocks at once so that wall and processor time cover the same span.
    Stopwatch() { restart(); }
    void restart() {
        wall_.start();
        cpu_ = cpuSeconds();
    }
    double wall() const { return static_cast<double>(wall_.nsecsElapsed()) / 1e9; }
    // Processor time since the last restart, in seconds; the process clock counts every thread of
    // the process.
    double cpu() const { return cpuSeconds() - cpu_; }

private:
    static double cpuSeconds() {
        timespec t{};
        // CLOCK_PROCESS_CPUTIME_ID measures processor time used by this process, not elapsed time.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
    QElapsedTimer wall_;
    double cpu_ = 0;
};

struct Times {
    double wall = 0;
    double cpu = 0;
};

// Peak resident size; on Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
// Being a peak, it never goes down between the readings taken in roundtrip.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Sheets are numbered 1 to count; a count that toInt cannot read becomes 0 and gives a base
// without sheets. Returns 1 when SauveBaseM fails.
int generate(int count, const QString& path) {
    TextStore store;
    BaseM base(store);
    Random r;
    for (int n = 1; n <= count; ++n)
        addSheet(base, r, n);
    // The sheet count is set by hand to match the sheets added above.
    base.info.iNbFeuille = count;
    base.info.sFichierPlan = QStringLiteral("/home/parc/Siège.zlt");
    if (!SauveBaseM(base, path))
        return 1;
    std::printf("%d sheets written to %s (%lld bytes)\n", count, qPrintable(path),
                static_cast<long long>(QFileInfo(path).size()));
    return 0;
}

// Reads the file one line at a time without parsing, as the lower bound the load is compared with.
// On an open failure it returns zero times and leaves lines as the caller set it.
Times baseline(const QString& path, qint64& lines) {
    Stopwatch watch;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    lines = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // readLine keeps the line ending, so every line read, blank ones included, is non-empty
        // and counted.
        lines += line.isEmpty() ? 0 : 1;
    }
    return {watch.wall(), watch.cpu()};
}

// Time per sheet in microseconds: 0.5 s of processor time over 100000 sheets gives 5.00 us/sheet.
void printPhase(const char* name, const Times& t, int sheets) {
    std::printf("%-9s cpu %7.3f s  %7.2f us/sheet   wall %7.3f s\n", name, t.cpu,
                t.cpu * 1e6 / sheets, t.wall);
}

// Runs baseline, load, save and fingerprint in that order, reading peak memory between steps;
// returns 1 as soon as a load, save or fingerprint fails.
int roundtrip(const QString& in, const QString& out) {
    const double fileMb = static_cast<double>(QFileInfo(in).size()) / (1024.0 * 1024.0);
    qint64 lines = 0;
    // The baseline runs before the load, so the load reads a file that has already been read once.
    const Times base0 = baseline(in, lines);
    // Taken before the base exists, so the gap to rssLoaded is what the loaded base adds to the
    // peak.
    const double rssBefore = peakMegabytes();

    TextStore store;
    BaseM base(store);
    Stopwatch watch;
    if (!ChargeBaseM(base, in))
        return 1;
    const Times load{watch.wall(), watch.cpu()};
    const double rssLoaded = peakMegabytes();
    // Restarted so that the save time leaves out the load.
    watch.restart();
    if (!SauveBaseM(base, out))
        return 1;
    const Times save{watch.wall(), watch.cpu()};
    const double rss = peakMegabytes();
    watch.restart();
    // Fingerprints the saved file only, timed separately from the save.
    const FileFingerprint fingerprint = FileFingerprint::of(out);
    const Times print{watch.wall(), watch.cpu()};
    if (!fingerprint.exists || fingerprint.hash.isEmpty())
        return 1;
    // The sheet count comes from the loaded base, not from the file's line count.
    const int sheets = base.info.iNbFeuille;

    std::printf("file      %s: %.1f MB, %lld lines, %d sheets\n", qPrintable(in), fileMb,
                static_cast<long long>(lines), sheets);
    printPhase("baseline", base0, sheets);
    printPhase("load", load, sheets);
    printPhase("save", save, sheets);
    printPhase("fingerpr.", print, sheets);
    // Ratios above 1 show how much the load costs beyond reading the lines.
    std::printf("load/baseline  cpu %.2fx  wall %.2fx\n", load.cpu / base0.cpu,
                load.wall / base0.wall);
    // The last figure divides the peak by the size of IN, so 2.00x means twice the input file.
    std::printf("peak RSS  %.1f MB (%.1f MB before loading, %.1f MB once loaded)  %.2fx file "
                "size\n",
                rss, rssBefore, rssLoaded, rss / fileMb);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // arguments() includes the program name, so a size of 4 is a command word and two operands.
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QStringLiteral("generate"))
        return generate(args[2].toInt(), args[3]);
    if (args.size() == 4 && args[1] == QStringLiteral("roundtrip"))
        return roundtrip(args[2], args[3]);
    std::fprintf(stderr, "usage: zolta_basebench generate N OUT.mkb\n"
                         "       zolta_basebench roundtrip IN.mkb OUT.mkb\n");
    // Exit code 2 marks wrong usage, kept apart from the 1 that a failed load or save returns.
    return 2;
}
