/*
 * Tests the drop-down value lists: the fixed fillers for each list, sorted insertion that sets
 * case and accents aside, searching for an entry's position, and loading and saving the lists of
 * `ListesInternes` in an INI settings file. The INI tests use `FakeUi` to capture error messages,
 * and `TempDir` or `SmallDisk` for the file. They check the count keys, the default selections,
 * the value substituted for a missing entry, round trips, damaged counts and write failures.
 */
#include "core/inifile.h"
#include "core/messages.h"
#include "materiel/listesvaleurs.h"
#include "support/fakeui.h"
#include "support/smalldisk.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace zolta;
using namespace zolta::test;

namespace {

// `remplit` is the filler under test and `trie` makes the list sorted. `taille` is the expected
// item count and `selection` the expected selected index (-1 for none). `texte` is the edit text,
// which the OS case shows can be set with no entry selected.
struct CasRemplissage {
    const char* nom;
    void (*remplit)(ListeDeroulante&);
    bool trie;
    int taille;
    int selection;
    QString texte;
    QStringList premieres; // the first entries in the list's own order
};

class RemplissageTest : public ::testing::TestWithParam<CasRemplissage> {};

} // namespace

TEST_P(RemplissageTest, FillsInOrderAndSelects) {
    const CasRemplissage& cas = GetParam();
    ListeDeroulante liste(cas.trie);
    cas.remplit(liste);
    // Only the size and a leading prefix of the items are compared, not the whole list.
    EXPECT_EQ(liste.items.size(), cas.taille);
    EXPECT_EQ(liste.selection, cas.selection);
    EXPECT_EQ(liste.text, cas.texte);
    EXPECT_EQ(liste.items.mid(0, cas.premieres.size()), cas.premieres);
}

// In the sorted Cpu list, "486 DX4" is at index 6, matching selection 6. In Bios, "Ami" sorts
// between "ALR" and "AST" because case is ignored. Constructeurs has no selection and empty text,
// while OS has text but no selection.
INSTANTIATE_TEST_SUITE_P(
    Listes, RemplissageTest,
    ::testing::Values(
        CasRemplissage{"Etats",
                       &RemplitListeEtats,
                       false,
                       4,
                       0,
                       "En service",
                       {"En service", "Immobilisé", "En réparation", "Hors service"}},
        CasRemplissage{
            "Ecrans", &RemplitListeEcrans, false, 13, 5, "14 pouces", {"9 pouces", "10 pouces"}},
        CasRemplissage{"Constructeurs",
                       &RemplitListeConstructeurs,
                       true,
                       23,
                       -1,
                       "",
                       {"Acer", "Amstrad", "Apple", "Bull"}},
        CasRemplissage{"OS",
                       &RemplitListeOS,
                       true,
                       30,
                       -1,
                       "MS-DOS 7.0 et Windows 95",
                       {"AIX", "BeOS", "Finder", "FreeBSD Unix"}},
        CasRemplissage{"Cpu",
                       &RemplitListeCpu,
                       true,
                       44,
                       6,
                       "486 DX4",
                       {"386", "386 DX", "386 SX", "486 DX", "486 DX2", "486 DX2 SL", "486 DX4"}},
        CasRemplissage{"Frequences",
                       &RemplitListeFrequences,
                       false,
                       30,
                       2,
                       "33 MHz",
                       {"20 MHz", "25 MHz", "33 MHz"}},
        CasRemplissage{"Bios",
                       &RemplitListeBios,
                       true,
                       13,
                       9,
                       "INTEL",
                       {"ACER", "ALR", "Ami", "AST", "AWARD"}},
        CasRemplissage{"Chipsets",
                       &RemplitListeChipsets,
                       true,
                       32,
                       2,
                       "ALI Alladdin IV+",
                       {"ALI Alladdin III", "ALI Alladdin IV", "ALI Alladdin IV+"}}),
    [](const ::testing::TestParamInfo<CasRemplissage>& info) { return info.param.nom; });

// Accents are set aside when letters are compared, with the plain form first on a tie: "ecran"
// comes before "Écran", and "Écran" before "Etage". The return value is the insertion index.
// "ETAGE" goes after "Etage" (index 4), so it lands at 5, ahead of "été".
TEST(ListesValeurs, SortedListsIgnoreCaseAndPlaceAccentedLetters) {
    QStringList liste;
    for (const char* entree :
         {"Disque SCSI 2 Go", "disque IDE 1,2 Go", "zèbre", "Écran", "été", "Etage", "ecran"})
        AjouteTrie(liste, QString::fromUtf8(entree));
    EXPECT_EQ(liste, QStringList({"disque IDE 1,2 Go", "Disque SCSI 2 Go", "ecran", "Écran",
                                  "Etage", "été", "zèbre"}));
    // An entry equal to others, case aside, goes after them: duplicates stay, in order.
    EXPECT_EQ(AjouteTrie(liste, "ETAGE"), 5);
}

// In the sorted Bios list, "Aaa" goes to index 0, pushing "INTEL" from 9 to 10. The selection
// index moves with it.
TEST(ListesValeurs, SelectionFollowsItsEntryWhenAnotherIsAdded) {
    ListeDeroulante liste(true);
    RemplitListeBios(liste);
    liste.addItem("Aaa");
    EXPECT_EQ(liste.selection, 10);
    EXPECT_EQ(liste.items.at(liste.selection), "INTEL");
}

// Searching an empty list returns -1. After the fill, the selection is 2 ("33 MHz"). A search with
// `false` leaves it there, and a failed search with `true` leaves the previous selection (7)
// untouched.
TEST(ListesValeurs, CherchePosListe) {
    ListeDeroulante liste(false);
    EXPECT_EQ(iCherchePosListe(liste, "Ami", true), -1);
    RemplitListeFrequences(liste);
    // Trimmed comparison, selection only when asked.
    EXPECT_EQ(iCherchePosListe(liste, "  66 MHz ", false), 6);
    EXPECT_EQ(liste.selection, 2);
    EXPECT_EQ(iCherchePosListe(liste, "75 MHz", true), 7);
    EXPECT_EQ(liste.selection, 7);
    EXPECT_EQ(liste.text, "75 MHz");
    EXPECT_EQ(iCherchePosListe(liste, "80 MHz", false), 8);
    EXPECT_EQ(iCherchePosListe(liste, "999 MHz", true), -1);
    EXPECT_EQ(liste.selection, 7);
}

// There is no settings file on first start. The callback runs once, and here it writes
// `Options/message` into the same file. The count keys hold the highest index, not the size: 44
// CPUs are saved as cpu0 to cpu43 with `nb_cpu`=43. The `der_` keys hold the selected text.
TEST(ListesInternes, FirstStartCreatesTheSettingsFileWithTheFixedLists) {
    FakeUi ui;
    TempDir dir;
    const QString ini = dir.file("Zolta32.ini");
    int preferences = 0;
    ListesInternes listes;
    ChargeListesInternes(listes, ini, [&] {
        ++preferences;
        PutIniString("Options", "message", "-1", ini);
    });
    // The fixed lists' default selections also become the current text after the first load.
    EXPECT_EQ(preferences, 1);
    EXPECT_EQ(listes.ListeCpu.text, "486 DX4");
    EXPECT_EQ(listes.ListeFrequence.text, "33 MHz");
    EXPECT_EQ(listes.ListeBios.text, "INTEL");
    EXPECT_EQ(listes.ListeChipset.text, "ALI Alladdin IV+");
    EXPECT_EQ(listes.ListeCpu.items.size(), 44);

    IniDocument doc;
    ASSERT_TRUE(doc.load(ini));
    EXPECT_EQ(doc.value("Options", "message"), "-1");
    EXPECT_EQ(doc.value("liste_cpu", "nb_cpu"), "43");
    EXPECT_EQ(doc.value("liste_cpu", "der_cpu"), "486 DX4");
    EXPECT_EQ(doc.value("liste_cpu", "cpu0"), "386");
    EXPECT_EQ(doc.value("liste_cpu", "cpu6"), "486 DX4");
    EXPECT_EQ(doc.value("liste_cpu", "cpu43"), "Sparc");
    EXPECT_EQ(doc.value("liste_frequence", "nb_freq"), "29");
    EXPECT_EQ(doc.value("liste_chipset", "nb_chipset"), "31");
    EXPECT_TRUE(ui.errors().isEmpty());
}

// `nb_cpu`=5 means keys cpu0 to cpu5 are read. An empty or missing key reads as "Pentium", which
// is added only once. Entries are trimmed, so "  386  " duplicates "386" and is dropped.
// `nb_bios`=0 still reads bios0, and an empty `der_bios` gives "Ami". The frequency list is
// unsorted and keeps key order.
TEST(ListesInternes, ReadingRules) {
    FakeUi ui;
    TempDir dir;
    const QString ini =
        dir.write("Zolta32.ini", "[liste_cpu]\r\nnb_cpu=5\r\ncpu0=K6-2 350\r\ncpu1=386\r\ncpu2=\r\n"
                                 "cpu4=  386  \r\ncpu5=RISC\r\nder_cpu=K6-2 350\r\n"
                                 "[liste_bios]\r\nnb_bios=0\r\nbios0=Award\r\nder_bios=\r\n"
                                 "[liste_frequence]\r\nnb_freq=1\r\nfrequence0=90 MHz\r\n"
                                 "frequence1=20 MHz\r\nder_frequence=20 MHz\r\n");
    ListesInternes listes;
    ChargeListesInternes(listes, ini, {});
    // cpu2 is empty and cpu3 absent: both read as "Pentium", added once; "386" twice is
    // one entry.
    EXPECT_EQ(listes.ListeCpu.items, QStringList({"386", "K6-2 350", "Pentium", "RISC"}));
    EXPECT_EQ(listes.ListeCpu.text, "K6-2 350");
    EXPECT_EQ(listes.ListeBios.items, QStringList({"Award"}));
    EXPECT_EQ(listes.ListeBios.text, "Ami");
    // Insertion order is the order of the keys.
    EXPECT_EQ(listes.ListeFrequence.items, QStringList({"90 MHz", "20 MHz"}));
    EXPECT_EQ(listes.ListeFrequence.text, "20 MHz");
    // No section at all: the fixed values and their selection.
    EXPECT_EQ(listes.ListeChipset.items.size(), 32);
    EXPECT_EQ(listes.ListeChipset.text, "ALI Alladdin IV+");
}

// " 1 GHz " is saved trimmed and appended at the end of the unsorted frequency list (30 + 1 = 31
// items). The CPU list grows from 44 to 45, and its padded text is read back trimmed.
TEST(ListesInternes, SaveAndLoadKeepTheOrderOfAnInsertionOrderedList) {
    FakeUi ui;
    TempDir dir;
    const QString ini = dir.write("Zolta32.ini", "[Options]\r\nmessage=0\r\n");
    ListesInternes origine;
    InitListesInternes(origine);
    origine.ListeFrequence.addItem(" 1 GHz ");
    origine.ListeCpu.addItem("K6-2 350");
    origine.ListeCpu.text = "  K6-2 350 ";
    SauveListesInternes(origine, ini);

    ListesInternes relue;
    ChargeListesInternes(relue, ini, {});
    EXPECT_EQ(relue.ListeFrequence.items.size(), 31);
    EXPECT_EQ(relue.ListeFrequence.items.first(), "20 MHz");
    EXPECT_EQ(relue.ListeFrequence.items.last(), "1 GHz");
    EXPECT_EQ(relue.ListeCpu.items.size(), 45);
    EXPECT_EQ(relue.ListeCpu.text, "K6-2 350");

    // A second round trip changes nothing.
    SauveListesInternes(relue, ini);
    ListesInternes encore;
    ChargeListesInternes(encore, ini, {});
    EXPECT_EQ(encore.ListeFrequence.items, relue.ListeFrequence.items);
    EXPECT_EQ(encore.ListeCpu.items, relue.ListeCpu.items);
}

// A count of 2147483647 must not stall the load. The result holds cpu0, cpu7, and one "Pentium"
// standing for the absent keys.
TEST(ListesInternes, DamagedCountDoesNotStallTheLoad) {
    FakeUi ui;
    TempDir dir;
    const QString ini = dir.write("Zolta32.ini", "[liste_cpu]\r\nnb_cpu=2147483647\r\n"
                                                 "cpu0=386\r\ncpu7=Sparc\r\n");
    ListesInternes listes;
    ChargeListesInternes(listes, ini, {});
    EXPECT_EQ(listes.ListeCpu.items, QStringList({"386", "Pentium", "Sparc"}));
}

// Saving into a missing directory reports one error, not one per key. The error names the first
// section and key that failed (`liste_cpu`/`der_cpu`) and the value written.
TEST(ListesInternes, UnwritableSettingsFileIsReportedOnce) {
    FakeUi ui;
    TempDir dir;
    ListesInternes listes;
    InitListesInternes(listes);
    SauveListesInternes(listes, dir.file("absent/Zolta32.ini"));
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors().first().startsWith("* ERREUR ECRITURE INI *\r\n\r\n"));
    EXPECT_TRUE(ui.errors().first().contains("\tSection : liste_cpu\r\n\tItem : der_cpu\r\n"
                                             "\tInfos : 486 DX4"));
    ui.clear();
    // An empty path is expected to report nothing at all.
    SauveListesInternes(listes, "");
    EXPECT_TRUE(ui.errors().isEmpty());

    // A full disk: the settings file stays as it was, and the user is told why.
    SmallDisk disk;
    // On a full disk, the file keeps its earlier content. The single error starts with the path
    // and ends with the disk's description followed by the system message for its error code.
    const QString ini = disk.write("Zolta32.ini", "[Options]\r\nmessage=0\r\n");
    disk.fill();
    SauveListesInternes(listes, ini);
    disk.release();
    EXPECT_EQ(TempDir::read(ini), "[Options]\r\nmessage=0\r\n");
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors().first().startsWith("* ERREUR ECRITURE INI *\r\n\r\n" + ini));
    EXPECT_TRUE(ui.errors().first().endsWith(disk.expectedDescription() + "\r\n\r\n" +
                                             sMessageSysteme(disk.expectedError())));
}
