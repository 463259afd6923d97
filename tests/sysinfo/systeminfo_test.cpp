/*
 * Tests the system information parsers on sample texts of /proc and os-release files, then
 * InfosSysteme on a fake root laid out with pose(), then on the running machine. The fake-root
 * tests install a FakeUi, so any box shown must be checked. They show that a successful name and
 * version reading is kept while a failed one is retried.
 */
#include "support/fakeui.h"
#include "support/tempdir.h"
#include "sysinfo/systeminfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::TempDir;

namespace {

const char* const cpuinfoX86 = "processor\t: 0\n"
                               "vendor_id\t: GenuineIntel\n"
                               "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n"
                               "processor\t: 1\n"
                               "model name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n";

// Writes a file below the fake root, creating its folders.
void pose(const TempDir& root, const QString& name, const QByteArray& bytes) {
    // The parent folders are created first, because TempDir::write opens the file without creating
    // any folders.
    QDir(root.path()).mkpath(QFileInfo(root.file(name)).path());
    root.write(name, bytes);
}

} // namespace

TEST(SystemInfo, MemoryFormat) {
    // Digits are grouped by three with spaces, so 1000 gives "1 000 Ko".
    const std::vector<std::pair<qint64, QString>> cases = {
        {0, "0 Ko"},
        {999, "999 Ko"},
        {1000, "1 000 Ko"},
        {65536, "65 536 Ko"}, // 64 megabytes
        {16303676, "16 303 676 Ko"},
        {1073741824, "1 073 741 824 Ko"}, // beyond the nine digits of the old format
    };
    for (const auto& [ko, expected] : cases)
        EXPECT_EQ(sFormatKo(ko), expected) << ko;
}

TEST(SystemInfo, KernelVersion) {
    // Major.minor is kept, and the third number becomes the build; a missing one gives Build 0
    // ("6.8-rc1"), and text with no version gives an empty string.
    const std::vector<std::pair<QString, QString>> cases = {
        {"6.1.0-18-amd64", "6.1 (Build 0)"},
        {"6.18.44-fc-v1607\n", "6.18 (Build 44)"},
        {"5.15.90.1-microsoft-standard-WSL2", "5.15 (Build 90)"},
        {"6.8-rc1", "6.8 (Build 0)"},
        {"", ""},
        {"linux", ""},
    };
    for (const auto& [release, expected] : cases)
        EXPECT_EQ(sVersionNoyau(release), expected) << release.toStdString();
}

TEST(SystemInfo, DistributionName) {
    // NAME wins over PRETTY_NAME, quotes of either kind are removed and backslash escapes
    // resolved, and empty text falls back to "Linux".
    const std::vector<std::pair<QString, QString>> cases = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nID=debian\n",
         "Debian GNU/Linux"},
        {"NAME=Fedora\n", "Fedora"},
        {"# comment\nNAME='Arch Linux'\n", "Arch Linux"},
        {"NAME=\"Say \\\"hi\\\" \\\\ OS\"\n", "Say \"hi\" \\ OS"},
        {"PRETTY_NAME=\"Alpine Linux v3.19\"\n", "Alpine Linux v3.19"},
        {"", "Linux"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(sNomDistribution(text), expected) << text.toStdString();
}

TEST(SystemInfo, ProcessorName) {
    // The first model name is taken, and runs of spaces are collapsed ("AMD  EPYC   " gives "AMD
    // EPYC"); with no name field the result is "(inconnue)".
    const std::vector<std::pair<QString, QString>> cases = {
        {cpuinfoX86, "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"},
        {"model name\t: AMD  EPYC   \n", "AMD EPYC"},
        {"Processor\t: ARMv7 Processor rev 10 (v7l)\nprocessor\t: 0\n",
         "ARMv7 Processor rev 10 (v7l)"},
        // 64-bit ARM names no model: only implementer and part numbers.
        {"processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n", "(inconnue)"},
        {"cpu\t\t: POWER9 (raw), altivec supported\n", "POWER9 (raw), altivec supported"},
        {"", "(inconnue)"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(sProcesseur(text), expected) << text.toStdString();
}

TEST(SystemInfo, MemoryTotals) {
    struct Case {
        const char* name;
        const char* meminfo;
        qint64 physique, libre, virtuelle, virtuelleLibre;
    };
    // With swap, free memory comes from MemAvailable (40000) rather than MemFree, virtual is 65536
    // + 2048 = 67584, and free virtual is 40000 + 1024 = 41024. With neither MemAvailable nor
    // SwapFree, free falls back to MemFree and free virtual is -1.
    const std::vector<Case> cases = {
        {"with swap",
         "MemTotal:       65536 kB\nMemFree:  1000 kB\nMemAvailable:   40000 kB\n"
         "SwapTotal:  2048 kB\nSwapFree:   1024 kB\n",
         65536, 40000, 67584, 41024},
        {"old kernel, no MemAvailable", "MemTotal: 8000 kB\nMemFree: 3000 kB\nSwapTotal: 0 kB\n",
         8000, 3000, 8000, -1},
        {"empty", "", -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        const MemoireSysteme m = memoireDepuisMeminfo(QString::fromLatin1(c.meminfo));
        EXPECT_EQ(m.physiqueTotale, c.physique) << c.name;
        EXPECT_EQ(m.physiqueLibre, c.libre) << c.name;
        EXPECT_EQ(m.virtuelleTotale, c.virtuelle) << c.name;
        EXPECT_EQ(m.virtuelleLibre, c.virtuelleLibre) << c.name;
    }
}

TEST(SystemInfo, ProcessName) {
    struct Case {
        const char* comm;
        const char* exe;
        const char* expected;
    };
    // The name from exe replaces comm when it extends the cut comm, with " (deleted)" dropped. An
    // empty comm also takes the name from exe.
    const std::vector<Case> cases = {
        {"bash\n", "/usr/bin/bash", "bash"},
        {"kworker/0:1\n", "", "kworker/0:1"},
        // The kernel cuts command names to 15 characters.
        {"gnome-system-mo\n", "/usr/bin/gnome-system-monitor", "gnome-system-monitor"},
        {"gnome-system-mo\n", "/usr/bin/gnome-system-monitor (deleted)", "gnome-system-monitor"},
        // A script keeps its own name, not the interpreter's.
        {"backup-nightly-\n", "/usr/bin/python3.11", "backup-nightly-"},
        {"", "/usr/sbin/cron", "cron"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sNomProcessus(c.comm, c.exe), c.expected) << c.comm;
}

TEST(SystemInfo, ReadsAFakeRootAndKeepsNameAndVersion) {
    TempDir root;
    pose(root, "etc/os-release", "NAME=\"Debian GNU/Linux\"\n");
    pose(root, "proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    pose(root, "proc/cpuinfo", cpuinfoX86);
    pose(root, "proc/meminfo", "MemTotal: 65536 kB\nMemAvailable: 100 kB\nSwapTotal: 0 kB\n");
    pose(root, "proc/100/comm", "gnome-system-mo\n");
    // exe is a symbolic link, as in the real /proc; its target need not exist.
    QFile::link("/usr/bin/gnome-system-monitor", root.file("proc/100/exe"));
    pose(root, "proc/12/comm", "bash\n");
    pose(root, "proc/3/comm", "kthreadd\n");
    // proc/sys has no numeric name and proc/7 has no comm, and both must be skipped. The rest come
    // in numeric order, 3, 12, 100, which string order would not give.
    pose(root, "proc/sys/comm", "not a process\n");
    QDir(root.path()).mkpath("proc/7"); // ended while the folder was read

    // Installed so that any unexpected box fails the test; the last check confirms that none was
    // shown.
    FakeUi ui;
    InfosSysteme infos(root.path());
    QString nom, version;
    ASSERT_TRUE(infos.bNomVersionSysteme(nom, version));
    EXPECT_EQ(nom, "Debian GNU/Linux");
    EXPECT_EQ(version, "6.1 (Build 0)");
    EXPECT_EQ(infos.sProcesseur(), "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz");
    EXPECT_EQ(sFormatKo(infos.memoire().physiqueTotale), "65 536 Ko");
    EXPECT_EQ(infos.processus(), QStringList({"kthreadd", "bash", "gnome-system-monitor"}));

    // Asked once: a second opening shows what the first one found.
    pose(root, "etc/os-release", "NAME=Other\n");
    pose(root, "proc/sys/kernel/osrelease", "7.0.1\n");
    ASSERT_TRUE(infos.bNomVersionSysteme(nom, version));
    EXPECT_EQ(nom, "Debian GNU/Linux");
    EXPECT_EQ(version, "6.1 (Build 0)");
    EXPECT_TRUE(ui.messages().empty());
}

TEST(SystemInfo, MissingFacts) {
    TempDir root;
    FakeUi ui;
    InfosSysteme infos(root.path());
    // The placeholders show that a failed reading empties both outputs.
    QString nom = "_______", version = "_______";
    EXPECT_FALSE(infos.bNomVersionSysteme(nom, version));
    EXPECT_TRUE(nom.isEmpty());
    EXPECT_TRUE(version.isEmpty());
    // Reading the box through errors() also marks it as looked at, so the FakeUi does not fail on
    // leaving.
    EXPECT_EQ(ui.errors(),
              QStringList({"Erreur lors de la récupération des informations systèmes\r\n\r\n"}));
    EXPECT_EQ(infos.sProcesseur(), "(inconnue)");
    EXPECT_EQ(infos.memoire().physiqueTotale, -1);
    EXPECT_TRUE(infos.processus().isEmpty());

    // The distribution's file may live in /usr/lib only.
    pose(root, "proc/sys/kernel/osrelease", "6.1.0\n");
    // The failure was not kept: a second call reads again and now finds the file in usr/lib.
    pose(root, "usr/lib/os-release", "NAME=Fedora\n");
    ASSERT_TRUE(infos.bNomVersionSysteme(nom, version));
    EXPECT_EQ(nom, "Fedora");
}

// This depends on the real machine: its /proc and os-release must be readable.
TEST(SystemInfo, ThisComputer) {
    FakeUi ui;
    QString nom, version;
    ASSERT_TRUE(InfosSysteme::machine().bNomVersionSysteme(nom, version));
    EXPECT_FALSE(nom.isEmpty());
    EXPECT_TRUE(version.contains(" (Build ")) << version.toStdString();
    EXPECT_GT(InfosSysteme::machine().memoire().physiqueTotale, 0);
    EXPECT_FALSE(InfosSysteme::machine().processus().isEmpty());
}
