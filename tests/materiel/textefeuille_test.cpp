/*
 * Tests the plain-text rendering of a machine sheet. `feuilleComplete` fills sheet 7 in every
 * table of an in-memory base, and each section function's output is compared character for
 * character with strings built from the `H1`/`H2` headings and "\r\n" breaks. Further tests cover
 * the two-part consultation text and the header, parametrized edge cases for each section on sheet
 * 5, and how rendering frees empty software and note rows. A last test checks that long notes are
 * wrapped.
 */
#include "feuillefixture.h"
#include "materiel/textefeuille.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zolta;
using namespace zolta::test;

namespace {

// The line break used throughout the expected text. `SP5` is the five-space indent before headings
// and list entries.
const QString LB = QStringLiteral("\r\n");
const QString SP5 = QStringLiteral("     ");

// Second-level heading with two breaks before it: `H2("RESEAU")` is "\r\n\r\n     > RESEAU <\r\n".
// `H1` has only one break before it.
QString H2(const QString& titre) {
    return LB + LB + SP5 + "> " + titre + " <" + LB;
}

QString H1(const QString& titre) {
    return LB + SP5 + "> " + titre + " <" + LB;
}

// Sheet 7, filled as the loader or the editor leaves a well-furnished machine.
void feuilleComplete(BaseM& base) {
    GrilleForm& g = base.grilles;
    // The cost " 1500 F " and supplier "  Dupont SA " are padded on purpose, because the header is
    // expected to show them trimmed.
    ajouteLigne(g.Grille_M, {"7", "05/03/1999", "12/04/1999", "PC-COMPTA", "SN123", "PC compatible",
                             "Comptabilité", "  Dupont SA ", "10.0.0.7", " 1500 F ", "0"});
    // The keyboard brand (last column) and the mouse brand (the column before it) come out on
    // their own lines, after the keyboard and mouse lines respectively.
    ajouteLigne(g.ECS_Grille, {"7", "15 pouces", "-1", "0", "1", "1", "2", "2", "2", "", "-1",
                               "Logitech", "Cherry"});
    // Only the first address is filled, so only "Adresse n°1" appears. Three connection flags are
    // "-1", and three connections are listed.
    ajouteLigne(g.RESEAU_Grille, {"7", "PC-COMPTA", "10.0.0.7", "", "Cablage 10 Base T", "Novell",
                                  "-1", "0", "-1", "0", "-1", "0", "0", "US Robotics"});
    ajouteLigne(g.INTERNE_Grille,
                {"7",         "Pentium", "-1",  "133 MHz",  "-1",   "32",     "512",
                 "100100001", "3",       "2",   "S3 Trio",  "SB16", "",       "",
                 "",          "Ami",     "EDO", "Asus P55", "-1",   "430 TX", ""});
    // The streamer column is empty, so there is no Streamer line. The CD-ROM line is printed
    // before the DAT line, although DAT comes first in the row.
    ajouteLigne(g.SUPPORTS_Grille, {"7", "", "DAT 4Go", "", "CD 24x", ""});
    ajouteLigne(g.ListeFloppy_Grille, {"7", "Lecteur A"});
    ajouteLigne(g.ListeFloppy_Grille, {"7", "Lecteur B"});
    ajouteLigne(g.ListeDD_Grille, {"7", "Disque 2 Go"});
    ajouteLigne(g.Locale_Grille, {"7", "HP LaserJet"});
    ajouteLigne(g.Remote_Grille, {"7", "Canon BJ"});
    // A remote printer row holding "-1" prints nothing: only "Canon BJ" appears under the remote
    // heading.
    ajouteLigne(g.Remote_Grille, {"7", "-1"});
    ajouteLigne(g.SYSTEME_Grille, {"7", "PC compatible", "Windows 95 B", "Compaq", "0", "SN123",
                                   "INV-42", "01/02/1998", "01/02/2001", "C-77", "01 23 45",
                                   "31/12/2000", "Jean", "02/02/1998", "2", "7"});
    ajouteLigne(g.USER_Grille,
                {"7", "Comptabilité", "B", "2", "204", "Mme Martin", "", "M. Durand", "4567"});
    ajouteLigne(g.PERIPH_Grille,
                {"7", "-1", "APC 500", "-1", "HP ScanJet", "", "", "", "230 W", "4"});
    ajouteLigne(g.SOFT_Grille, {"7", "Word 6"});
    // The empty software row between the two others prints no line.
    ajouteLigne(g.SOFT_Grille, {"7", ""});
    ajouteLigne(g.SOFT_Grille, {"7", "Excel 5"});
    // The note text is stored in the text store, and `NOTE_Grille` holds the block identifier
    // returned for it.
    const QString bloc = base.textes.sNouveauTexte("Ligne 1\r\nLigne 2");
    ajouteLigne(g.NOTE_Grille, {"7", bloc});
}

// Expected sections for sheet 7, in the order returned by `sTextesSectionsFeuilleM`.
const QString kECS = H2("ECRAN, CLAVIER, SOURIS") +
                     "Moniteur : 15 pouces, Tactile, Plat, couleur     Clavier : AZERTY étendu" +
                     LB + "Cherry" + LB + "Souris : MicroSoft 2 boutons" + LB + "Logitech" + LB;

const QString kReseau = H2("RESEAU") + "Nom : PC-COMPTA     Adresse n°1 : 10.0.0.7" + LB +
                        "Description physique : Cablage 10 Base T" + LB +
                        "Description logique : Novell     Description modem : US Robotics" + LB +
                        LB + "* CONNEXION(S) : " + LB + " - Accès NFS Unix - Accès Fax" + LB +
                        " - Serveur d'impressions" + LB;

const QString kInterne =
    H1("INTERNE") + "CPU : Pentium 133 MHz avec support ZIF     coprocesseur présent" + LB +
    "BIOS/Chipset : Ami/430 TX\tRAM : 32 Mo\tCache : 512 Ko\tType RAM et Cache : EDO" + LB +
    "BUS :  - ISA - PCI - Autre" + LB + LB + "Type de la carte mère : Asus P55" + LB +
    "Plug'n Play" + LB + LB + "Nombre slot(s) libre(s) : 3\tNombre slot(s) occupé(s) : 2" + LB +
    LB + "Carte Graphique : S3 Trio" + LB + "Carte Son : SB16" + LB + LB;

const QString kSupports = H2("SUPPORTS D'ARCHIVAGE OU DE SAUVEGARDE") +
                          "Le(s) lecteur(s) de disquette : " + LB + SP5 + "Lecteur A" + SP5 +
                          "Lecteur B" + LB + "Le(s) disque(s) dur(s) : " + LB + SP5 +
                          "Disque 2 Go" + LB + LB + "CD-ROM : CD 24x" + LB + "DAT : DAT 4Go" + LB;

// The local printers heading differs from the others: only one break before it, no indent and no
// closing " <". The remote heading uses the usual form.
const QString kImprimantes = LB + "> IMPRIMANTE(S) LOCALE(S)" + LB + LB + "\tHP LaserJet" + LB +
                             LB + LB + SP5 + "> IMPRIMANTE(S) DISTANTE(S) <" + LB + LB +
                             "\tCanon BJ" + LB;

// Code "0" in the état column prints "En service", the first entry of the état list.
const QString kSysteme =
    H2("SYSTEME") + "Unité Centrale : PC compatible" + LB +
    "Système d'exploitation : Windows 95 B" + LB + "Constructeur : Compaq" + LB +
    "Etat : En service     Numéro de série : SN123" + LB + "Code entreprise : INV-42" + LB + LB +
    "Date d'achat du Matériel : 01/02/1998     Date fin de garantie : "
    "01/02/2001" +
    LB + "Numéro contrat maintenance : C-77     Téléphone maintenance : 01 23 45" + LB +
    "Date fin de contrat maintenance : 31/12/2000     " + LB + "Matériel installé par : Jean" + LB +
    "Date d'installation : 02/02/1998     " + LB +
    "Matériel en Location.     Matériel non assuré." + LB;

// This block uses the first-level heading, and the users part follows after two blank lines.
const QString kEmplacement =
    H1("EMPLACEMENT") + "Département : Comptabilité" + LB + "Bâtiment : B" + LB + "Etage : 2" + LB +
    "Bureau : 204" + LB + LB + LB + SP5 + "> UTILISATEURS <" + LB +
    "Responsable du matériel : Mme Martin" + LB + "Utilisateur(s) du matériel : M. Durand" + LB +
    "Téléphone utilisateur(s) : 4567" + LB;

// The "-1" in column 1 prints the UPS-circuit line, and code "4" in the last column prints
// "Moyenne Tour ATX".
const QString kPeripheriques = H2("AUTRES PERIPHERIQUES") + LB + "Matériel sur circuit onduleur." +
                               LB + "Onduleur personnel : APC 500" + LB + "Scanner : HP ScanJet" +
                               LB + "Alimentation : 230 W" + LB +
                               "Type du boîtier : Moyenne Tour ATX" + LB;

const QString kLogiciels = H2("LOGICIEL(S) INSTALLE(S)") + LB + "Word 6" + LB + "Excel 5" + LB;

const QString kNotes = H2("NOTE(S), MEMO(S)") + "Ligne 1" + LB + "Ligne 2" + LB;

} // namespace

// Sections are compared as `std::string` so a failure shows both texts readably, indexed by
// section.
TEST(TexteFeuille, RealisticSheetRendersEverySectionCharacterForCharacter) {
    BaseEnMemoire b;
    feuilleComplete(b.base);
    const QStringList sections = sTextesSectionsFeuilleM(b.base, 7);
    const QStringList attendues{kECS,     kReseau,      kInterne,       kSupports,  kImprimantes,
                                kSysteme, kEmplacement, kPeripheriques, kLogiciels, kNotes};
    ASSERT_EQ(sections.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(sections[i].toStdString(), attendues[i].toStdString()) << "section " << i;
}

// Part 1 is the header followed by the screen/keyboard/mouse and network sections. Part 2 is the
// other eight sections. An unknown sheet (8) gives a null string for both parts.
TEST(TexteFeuille, TwoPartsOfTheConsultationText) {
    BaseEnMemoire b;
    feuilleComplete(b.base);
    const QString entete = " Feuille numéro : 7" + LB + LB + " Date de création : 05/03/1999" +
                           SP5 + " Date de dernière modification : 12/04/1999" + LB + LB +
                           "Prix du Matériel : 1500 F" + LB + "Fournisseur : Dupont SA";
    EXPECT_EQ(sGetTexteFeuilleM(b.base, 7, 1).toStdString(),
              (entete + kECS + kReseau).toStdString());
    EXPECT_EQ(sGetTexteFeuilleM(b.base, 7, 2).toStdString(),
              (kInterne + kSupports + kImprimantes + kSysteme + kEmplacement + kPeripheriques +
               kLogiciels + kNotes)
                  .toStdString());
    EXPECT_EQ(sGetTexteFeuilleM(b.base, 8, 1), QString());
    EXPECT_EQ(sGetTexteFeuilleM(b.base, 8, 2), QString());
}

// The cost " -1 " counts as no value once trimmed, and the supplier is blank. The header then ends
// with one break after the dates.
TEST(TexteFeuille, HeaderLeavesOutCostAndSupplierWithoutValue) {
    BaseEnMemoire b;
    ajouteLigne(b.base.grilles.Grille_M,
                {"3", "01/01/1999", "aucune.", "PC", "S", "PC compatible", "", "  ", "", " -1 "});
    EXPECT_EQ(sGetTexteFeuilleM(b.base, 3, 1).toStdString(),
              (" Feuille numéro : 3" + LB + LB + " Date de création : 01/01/1999" + SP5 +
               " Date de dernière modification : aucune." + LB)
                  .toStdString());
}

// Each case fills sheet 5's rows of one or more tables and renders one section.
struct CasSection {
    // `section` is the renderer under test, `remplit` writes sheet 5's rows, and `attendu` is the
    // exact text expected.
    const char* nom;
    QString (*section)(BaseM&, int);
    std::function<void(GrilleForm&)> remplit;
    QString attendu;
};

class SectionTest : public ::testing::TestWithParam<CasSection> {};

TEST_P(SectionTest, RendersAsExpected) {
    BaseEnMemoire b;
    GetParam().remplit(b.base.grilles);
    EXPECT_EQ(GetParam().section(b.base, 5).toStdString(), GetParam().attendu.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SectionTest,
    ::testing::Values(
        CasSection{"MissingRowGivesNothing", &sTexteSysteme, [](GrilleForm&) {}, QString()},
        CasSection{"NoMouseStillSaysOneButton", &sTexteECS,
                   [](GrilleForm& g) {
                       // With no mouse, the line still reads "1 bouton": "Souris : aucune 1
                       // bouton".
                       ajouteLigne(g.ECS_Grille, {"5", "-1", "1", "1", "3", "2", "1", "6", "0",
                                                  "-1", "0", "-1", "-1"});
                   },
                   H2("ECRAN, CLAVIER, SOURIS") +
                       ", Tactile, Audio-Vidéo, monochrome     Clavier : QWERTY standard" + LB +
                       "Souris : aucune 1 bouton" + LB},
        CasSection{
            "EmptyLoadedEcsRowReadsAsDefaults", &sTexteECS,
            [](GrilleForm& g) {
                // A row of empty strings renders like default codes: an empty monitor, "couleur",
                // and "standard 1 bouton".
                ajouteLigne(g.ECS_Grille, {"5", "", "", "", "", "", "", "", "", "", "", "", ""});
            },
            H2("ECRAN, CLAVIER, SOURIS") + "Moniteur : , couleur     Clavier : " + LB +
                "Souris : standard 1 bouton" + LB},
        // Network accesses are yes only when they read -1; "1" is not yes here.
        CasSection{"NetworkAccessesAreStrict", &sTexteReseau,
                   [](GrilleForm& g) {
                       // Flags holding "1" list nothing. Only the one "-1" flag prints a
                       // connection ("Accès SNA"). The "-1" in the address column leaves out the
                       // address.
                       ajouteLigne(g.RESEAU_Grille, {"5", "", "-1", "", "", "", "1", "1", "1", "1",
                                                     "1", "1", "-1", ""});
                   },
                   H2("RESEAU") + "Nom : " + LB + LB + LB + "* CONNEXION(S) : " + LB + LB +
                       " - Accès SNA" + LB},
        CasSection{"NoValueBiosAndBusAreLeftOut", &sTexteInterne,
                   [](GrilleForm& g) {
                       // A "-1" or "0" in the BIOS, bus and card columns leaves those lines out.
                       // Only the CPU and the free-slot count are printed.
                       ajouteLigne(g.INTERNE_Grille, {"5",  "486 DX4", "0",  "-1", "0",  "-1", "",
                                                      "-1", "0",       "-1", "-1", "-1", "-1", "-1",
                                                      "-1", "-1",      "-1", "-1", "0",  "-1"});
                   },
                   H1("INTERNE") + "CPU : 486 DX4" + LB + LB + "Nombre slot(s) libre(s) : 0\t" +
                       LB},
        CasSection{"EmptyBiosWithChipsetAndShortBusCode", &sTexteInterne,
                   [](GrilleForm& g) {
                       // Bus code "01" prints " - EISA". No BIOS/Chipset line appears although a
                       // chipset is set.
                       ajouteLigne(g.INTERNE_Grille,
                                   {"5", "", "0", "", "0", "", "", "01", "",  "",
                                    "",  "", "",  "", "",  "", "", "",   "0", "VIA MVP3"});
                   },
                   H1("INTERNE") + LB + LB + "BUS :  - EISA" + LB + LB},
        CasSection{"EmptyStorageRowGivesTwoLineBreaks", &sTexteSupports,
                   [](GrilleForm& g) {
                       // An empty storage row gives just two breaks, not the heading.
                       ajouteLigne(g.SUPPORTS_Grille, {"5", "", "", "", "", ""});
                   },
                   LB + LB},
        CasSection{"TwoDisksWithoutFloppy", &sTexteSupports,
                   [](GrilleForm& g) {
                       // The row for sheet 6 is skipped, and the disks are listed in row order.
                       ajouteLigne(g.SUPPORTS_Grille, {"5", "", "", "", "", ""});
                       ajouteLigne(g.ListeDD_Grille, {"5", "IDE 1 Go"});
                       ajouteLigne(g.ListeDD_Grille, {"6", "Autre machine"});
                       ajouteLigne(g.ListeDD_Grille, {"5", "SCSI 2 Go"});
                   },
                   H2("SUPPORTS D'ARCHIVAGE OU DE SAUVEGARDE") + "Le(s) disque(s) dur(s) : " + LB +
                       SP5 + "IDE 1 Go" + SP5 + "SCSI 2 Go" + LB + LB},
        CasSection{"DatDonAndOtherEachOnItsLine", &sTexteSupports,
                   [](GrilleForm& g) {
                       // DAT, DON and the other support each get their own line after two breaks.
                       ajouteLigne(g.SUPPORTS_Grille, {"5", "", "DAT 4", "DON 1", "", "ZIP"});
                   },
                   H2("SUPPORTS D'ARCHIVAGE OU DE SAUVEGARDE") + LB + LB + "DAT : DAT 4" + LB +
                       "DON : DON 1" + LB + "Autre support : ZIP" + LB},
        CasSection{"StreamerAloneStartsTheHeading", &sTexteSupports,
                   [](GrilleForm& g) {
                       // A streamer alone follows the heading directly, and the "-1" columns are
                       // left out.
                       ajouteLigne(g.SUPPORTS_Grille, {"5", "HP 4Go", "-1", "", "-1", "-1"});
                   },
                   H2("SUPPORTS D'ARCHIVAGE OU DE SAUVEGARDE") + "Streamer : HP 4Go" + LB},
        CasSection{"NoPrinterGivesNothing", &sTexteImprimantes, [](GrilleForm&) {}, QString()},
        CasSection{"RemotePrinterOnly", &sTexteImprimantes,
                   [](GrilleForm& g) {
                       // With only a remote printer, the local heading is absent.
                       ajouteLigne(g.Remote_Grille, {"5", "Laser 3e"});
                   },
                   LB + LB + SP5 + "> IMPRIMANTE(S) DISTANTE(S) <" + LB + LB + "\tLaser 3e" + LB},
        CasSection{
            "SystemWithUnknownCodes", &sTexteSysteme,
            [](GrilleForm& g) {
                // Unknown codes "9" and "4" print an empty value. An empty central unit still
                // prints its label.
                ajouteLigne(g.SYSTEME_Grille,
                            {"5", "", "-1", "", "9", "", "", "", "", "", "", "", "", "", "4", "1"});
            },
            H2("SYSTEME") + "Unité Centrale : " + LB + "Etat :      Numéro de série : " + LB + LB},
        CasSection{"UsersTelephoneOnly", &sTexteEmplacement,
                   [](GrilleForm& g) {
                       // Only the phone is set, so only the users heading and the phone line
                       // appear.
                       ajouteLigne(g.USER_Grille, {"5", "", "-1", "", "", "", "", "", "12"});
                   },
                   LB + LB + SP5 + "> UTILISATEURS <" + LB + "Téléphone utilisateur(s) : 12" + LB},
        CasSection{"EmptyLocationGivesNothing", &sTexteEmplacement,
                   [](GrilleForm& g) {
                       // An all-empty location row renders as a null string.
                       ajouteLigne(g.USER_Grille, {"5", "", "", "", "", "", "", "", ""});
                   },
                   QString()},
        // Only -1 ticks these boxes of the printout: "1" does not.
        CasSection{
            "PeripheralsDefaultCaseAndStrictUps", &sTextePeripheriques,
            [](GrilleForm& g) {
                // "1" does not tick the UPS line. A "-1" case code falls back to "Desktop".
                ajouteLigne(g.PERIPH_Grille, {"5", "1", "", "1", "", "Wacom", "", "", "", "-1"});
            },
            H2("AUTRES PERIPHERIQUES") + LB + "Tablette graphique : Wacom" + LB +
                "Type du boîtier : Desktop" + LB},
        CasSection{"SoftwareOfNoValueStillOpensTheHeading", &sTexteLogiciels,
                   [](GrilleForm& g) {
                       // A "-1" software entry prints no line but still opens the heading.
                       ajouteLigne(g.SOFT_Grille, {"5", "-1"});
                   },
                   H2("LOGICIEL(S) INSTALLE(S)") + LB}),
    [](const ::testing::TestParamInfo<CasSection>& info) { return info.param.nom; });

// Rendering frees rows that have no content for the sheet without marking the base modified
// (`iModifie` stays 0). The empty software row gets an empty sheet column. The note row with no
// block ("-1") gets "-1" there, so it no longer belongs to sheet 5.
TEST(TexteFeuille, RenderingFreesEmptySoftwareRowsAndNoteRowsWithoutBlock) {
    BaseEnMemoire b;
    GrilleForm& g = b.base.grilles;
    ajouteLigne(g.SOFT_Grille, {"5", "Word"});
    const int vide = ajouteLigne(g.SOFT_Grille, {"5", ""});
    const int note = ajouteLigne(g.NOTE_Grille, {"5", "-1"});
    b.base.info.iModifie = 0;

    EXPECT_EQ(sTexteLogiciels(b.base, 5), H2("LOGICIEL(S) INSTALLE(S)") + LB + "Word" + LB);
    EXPECT_EQ(g.SOFT_Grille.cell(vide, 0), QString());
    EXPECT_EQ(sTexteNotes(b.base, 5), QString());
    EXPECT_EQ(g.NOTE_Grille.cell(note, 0), QStringLiteral("-1"));
    EXPECT_EQ(b.base.info.iModifie, 0);
    // Once freed, the rows no longer belong to the sheet.
    EXPECT_EQ(sTexteLogiciels(b.base, 5), H2("LOGICIEL(S) INSTALLE(S)") + LB + "Word" + LB);
    EXPECT_EQ(iGetLigneFeuille(g.NOTE_Grille, 0, 5), -1);
}

// An 80-character word is cut at 75 characters, with the remaining 5 on the next line.
TEST(TexteFeuille, LongNoteIsWrappedAt75Characters) {
    BaseEnMemoire b;
    const QString mot = QString(80, QLatin1Char('x'));
    ajouteLigne(b.base.grilles.NOTE_Grille, {"5", b.base.textes.sNouveauTexte(mot)});
    EXPECT_EQ(sTexteNotes(b.base, 5),
              H2("NOTE(S), MEMO(S)") + QString(75, QLatin1Char('x')) + LB + "xxxxx" + LB);
}
