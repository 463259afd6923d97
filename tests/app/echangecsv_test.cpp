#include "app/echangecsv.h"

#include "core/progression.h"
#include "core/textstore.h"
#include "materiel/basem.h"
#include "materiel/basereader.h"
#include "materiel/colonnes.h"
#include "plans/etatplans.h"
#include "plans/verification.h"
#include "support/fakeui.h"
#include "support/grandebase.h"
#include "support/smalldisk.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zolta;
using namespace zolta::test;

namespace {

// The fixture base (two full sheets), one of them given a name and a note that need every
// kind of quoting.
struct BaseCsv {
    TextStore textes;
    BaseM base{textes};

    BaseCsv() {
        EXPECT_TRUE(ChargeBaseM(base, TempDir::fixture("mkb/complete.mkb")));
        GridTable& reseau = base.grilles.RESEAU_Grille;
        const int r = iGetLigneFeuille(reseau, ColReseau::Numero, 1);
        reseau.setCell(r, ColReseau::Nom, QStringLiteral("PC \"Compta\"; n°1"));
        GridTable& m = base.grilles.Grille_M;
        m.setCell(iGetLigneFeuille(m, ColM::Numero, 1), ColM::Nom, reseau.cell(r, ColReseau::Nom));
        GridTable& notes = base.grilles.NOTE_Grille;
        const int n = iGetLigneFeuille(notes, ColNote::Numero, 1);
        notes.setCell(n, ColNote::Bloc,
                      textes.sNouveauTexte(QStringLiteral(
                          "Écran changé; clavier « AZERTY »\r\n\"Garantie\" prolongée,\r\nfin")));
        const int n2 = iGetLigneFeuille(notes, ColNote::Numero, 7);
        notes.setCell(n2, ColNote::Bloc, textes.sNouveauTexte(QStringLiteral("=SOMME(A1:A9)")));
    }

    // What the export is to hold: the header, then each sheet's fields as the reader of the
    // sheets reads them.
    std::vector<QStringList> attendu() const {
        std::vector<QStringList> lignes(1);
        for (const ChampFeuille& c : champsFeuille())
            lignes[0] << QString::fromUtf8(c.titre);
        const LecteurFeuilles l(base);
        for (int numero : l.numeros()) {
            QStringList ligne;
            for (const ChampFeuille& c : champsFeuille())
                ligne << l.valeur(numero, c);
            lignes.push_back(ligne);
        }
        return lignes;
    }
};

QByteArray exporte(const BaseM& base, QChar separateur) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ExporteCsv(buffer, separateur,
                           [&base](EcrivainCsv& csv) { return ecritTableFeuilles(csv, base); }));
    return buffer.data();
}

// The file as Python's csv module reads it (as a spreadsheet program would).
std::vector<QStringList> luParPython(const QString& chemin, QChar separateur) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                 "    rows = list(csv.reader(f, delimiter=sys.argv[2], "
                                 "strict=True))\n"
                                 "sys.stdout.write(json.dumps(rows))\n"),
                  chemin, QString(separateur)});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<QStringList> lignes;
    for (const QJsonValue& ligne : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        lignes.push_back(ligne.toVariant().toStringList());
    return lignes;
}

} // namespace

// Quoting of ";", quotation marks, line breaks inside notes, accents; the formula guard.
TEST(ExportCsv, ReadBackByPythonsCsvModule) {
    FakeUi ui;
    BaseCsv b;
    ui.clear();
    TempDir dir;
    for (const QChar separateur : {kSeparateurPointVirgule, kSeparateurVirgule}) {
        const QString chemin =
            dir.file(QStringLiteral("feuilles-%1.csv").arg(separateur.unicode()));
        ASSERT_TRUE(ExporteCsv(chemin, separateur,
                               [&b](EcrivainCsv& csv) { return ecritTableFeuilles(csv, b.base); }));
        const QByteArray octets = TempDir::read(chemin);
        EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(octets.contains("\r\n"));
        std::vector<QStringList> attendu = b.attendu();
        ASSERT_EQ(attendu.size(), 3u);
        // A note that reads like a formula comes with a "'" before it.
        const auto notes = static_cast<qsizetype>(champsFeuille().size() - 1);
        EXPECT_EQ(attendu[2][notes], QStringLiteral("=SOMME(A1:A9)"));
        attendu[2][notes] = QStringLiteral("'=SOMME(A1:A9)");
        const std::vector<QStringList> lu = luParPython(chemin, separateur);
        EXPECT_EQ(lu, attendu);
        EXPECT_EQ(lu.at(1).at(3), QStringLiteral("PC \"Compta\"; n°1"));
        EXPECT_EQ(lu.at(1).at(notes), QStringLiteral("Écran changé; clavier « AZERTY »\n"
                                                     "\"Garantie\" prolongée,\nfin"));
    }
}

// A write that fails leaves the previous file as it was, and says so in French.
TEST(ExportCsv, FailedWriteKeepsThePreviousFile) {
    FakeUi ui;
    BaseCsv b;
    ui.clear();
    SmallDisk disk;
    const QString chemin = disk.write(QStringLiteral("feuilles.csv"), "ancien\r\n");
    disk.fill();
    EXPECT_FALSE(ExporteCsv(chemin, kSeparateurPointVirgule,
                            [&b](EcrivainCsv& csv) { return ecritTableFeuilles(csv, b.base); }));
    disk.release();
    EXPECT_EQ(TempDir::read(chemin), QByteArray("ancien\r\n"));
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].startsWith(
        QStringLiteral("Exportation impossible dans le fichier <") + chemin));
    // A base of ours is never written over.
    const QString base =
        disk.write(QStringLiteral("PARC.MKB"), TempDir::read(TempDir::fixture("mkb/complete.mkb")));
    EXPECT_FALSE(ExporteCsv(base, kSeparateurPointVirgule, [](EcrivainCsv&) { return true; }));
    EXPECT_EQ(TempDir::read(base), TempDir::read(TempDir::fixture("mkb/complete.mkb")));
    ASSERT_EQ(ui.errors().size(), 2);
    EXPECT_TRUE(ui.errors()[1].contains(QStringLiteral("n'est pas remplacée")));
}

// Annuler in the progress window of each long step over a large base: the export leaves
// no file (and the one it would replace as it was), the import adds nothing, the reading
// of a file to import and the check give up.
TEST(ProgressionCsv, AStopLeavesEverythingAsItWas) {
    FakeUi ui;
    TempDir dir;
    TextStore textes;
    BaseM base(textes);
    ASSERT_TRUE(ChargeBaseM(base, dir.write(QStringLiteral("grande.mkb"), texteGrandeBase(400))));
    EtatPlans plans;
    ui.clear();
    const QByteArray tableau = exporte(base, kSeparateurPointVirgule);
    const auto arrete = [&ui] {
        ui.stopProgressAt(40);
        return ui.progressRuns.size();
    };
    const auto arreteA40 = [&ui](size_t avant) {
        return ui.progressRuns.size() == avant + 1 && ui.progressRuns.back().cancellable &&
               ui.progressRuns.back().percents.back() == 40 && ui.progressRuns.back().ended;
    };

    const QString ancien = dir.write(QStringLiteral("ancien.csv"), "ancien\r\n");
    const QString neuf = dir.file(QStringLiteral("neuf.csv"));
    for (const QString& chemin : {ancien, neuf}) {
        const size_t avant = arrete();
        EXPECT_FALSE(ExporteCsv(chemin, kSeparateurPointVirgule,
                                [&](EcrivainCsv& csv) { return ecritTableFeuilles(csv, base); }));
        EXPECT_TRUE(arreteA40(avant));
    }
    EXPECT_EQ(TempDir::read(ancien), QByteArray("ancien\r\n"));
    EXPECT_FALSE(QFile::exists(neuf));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    size_t avant = arrete();
    EXPECT_THROW(AnalyseImportCsv(tableau, QStringLiteral("x.csv"), base), TravailInterrompu);
    EXPECT_TRUE(arreteA40(avant));

    // The 400 sheets into a base that holds two.
    TextStore textesCible;
    BaseM cible(textesCible);
    ASSERT_TRUE(ChargeBaseM(cible, TempDir::fixture("mkb/complete.mkb")));
    const QByteArray cibleAvant = exporte(cible, kSeparateurPointVirgule);
    const int dernier = cible.info.iDernierNumero;
    const ApercuImport apercu = AnalyseImportCsv(tableau, QStringLiteral("x.csv"), cible);
    ASSERT_EQ(apercu.nbAImporter(), 400);
    avant = arrete();
    EXPECT_FALSE(AppliqueImport(cible, apercu));
    EXPECT_TRUE(arreteA40(avant));
    EXPECT_EQ(cible.info.iNbFeuille, 2);
    EXPECT_EQ(cible.info.iDernierNumero, dernier);
    EXPECT_EQ(exporte(cible, kSeparateurPointVirgule), cibleAvant);

    avant = arrete();
    EXPECT_THROW(VerifieInventaire(base, plans), TravailInterrompu);
    EXPECT_TRUE(arreteA40(avant));
    // Nothing of it is an error to report.
    EXPECT_TRUE(ui.errors().isEmpty());
}

// import(export(base)) gives the same sheets, with new numbers; the export's headers map.
TEST(ImportCsv, RoundTripGivesTheSameSheets) {
    FakeUi ui;
    BaseCsv source;
    ui.clear();
    for (const QChar separateur : {kSeparateurPointVirgule, kSeparateurVirgule}) {
        TextStore textes;
        BaseM cible(textes);
        const ApercuImport apercu =
            AnalyseImportCsv(exporte(source.base, separateur), QStringLiteral("x.csv"), cible);
        ASSERT_TRUE(apercu.erreur.isEmpty()) << apercu.erreur.toStdString();
        EXPECT_EQ(apercu.separateur, separateur);
        ASSERT_EQ(apercu.nbAImporter(), 2);
        // The only remark: the numbers are given anew.
        ASSERT_EQ(apercu.problemes.size(), 1u);
        EXPECT_TRUE(apercu.problemes[0].texte.contains(QStringLiteral("nouveaux numéros")));
        const auto r = AppliqueImport(cible, apercu);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->premier, 1);
        EXPECT_EQ(r->nombre, 2);
        EXPECT_EQ(cible.info.iNbFeuille, 2);
        EXPECT_EQ(cible.info.iDernierNumero, 2);
        EXPECT_EQ(cible.info.iModifie, 1);
        const LecteurFeuilles avant(source.base);
        const LecteurFeuilles apres(cible);
        ASSERT_EQ(apres.numeros(), (std::vector<int>{1, 2}));
        for (size_t k = 0; k < 2; ++k)
            for (const ChampFeuille& c : champsFeuille())
                if (c.genre != GenreChamp::Numero) {
                    EXPECT_EQ(apres.valeur(apres.numeros()[k], c),
                              avant.valeur(avant.numeros()[k], c))
                        << k << " " << c.titre;
                }
        // The raw cells too: the tables read as the base file's reader made them.
        for (const auto table : {&GrilleForm::Grille_M, &GrilleForm::SYSTEME_Grille,
                                 &GrilleForm::INTERNE_Grille, &GrilleForm::PERIPH_Grille})
            for (int row = 0; row < 2; ++row)
                for (int col = 1; col < (cible.grilles.*table).cols(); ++col)
                    EXPECT_EQ((cible.grilles.*table).cell(row, col),
                              (source.base.grilles.*table).cell(row, col))
                        << row << " " << col;
    }
}

// The preview's problems: each one with its line; rows with a blocking one are rejected.
TEST(ImportCsv, ProblemsOfTheFileAndOfItsRows) {
    FakeUi ui;
    BaseCsv base;
    ui.clear();
    const QByteArray fichier =
        QStringLiteral("Nom;Numéro de série;Date d'achat;État;Couleur préférée;Bus;Notes\r\n"
                       "PC-1;S-1;31/1/1999;En service;bleu;PCI, USB;\"ligne 1\nligne 2\"\r\n"
                       "PC-2;S-2;31/02/1999;;;;\r\n"
                       "PC-3;S-1;;;;;\r\n"
                       ";S-4;;;;;\r\n"
                       "PC-5;CZ-4411;;;;;\r\n"
                       "PC-6;S-6;;Cassé;;ISA;\r\n"
                       "PC-7;S-7;;;;;note ✓\r\n"
                       "PC-8;S-8;1999-12-31;hors SERVICE;;Aucun;;en trop\r\n")
            .toUtf8();
    const ApercuImport a = AnalyseImportCsv(fichier, QStringLiteral("parc.csv"), base.base);
    ASSERT_TRUE(a.erreur.isEmpty()) << a.erreur.toStdString();
    ASSERT_EQ(a.feuilles.size(), 8u);
    const struct {
        int feuille;
        bool rejetee;
        const char* probleme;
    } cas[] = {
        {0, false, nullptr},
        {1, true, "Ligne 4, « Date d'achat » : « 31/02/1999 » : date incorrecte"},
        {2, true, "Ligne 5 : le numéro de série « S-1 » est déjà celui de la ligne 2."},
        {3, true, "Ligne 6 : le nom du matériel manque."},
        {4, true, "feuille n° 1 de la base"},
        {5, true, "« Cassé » : valeur inconnue ; valeurs possibles : En service"},
        {6, true, "caractères qu'une base ne peut pas enregistrer : « ✓ »"},
        {7, false, "plus de valeurs que l'en-tête"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(a.feuilles[static_cast<size_t>(c.feuille)].rejetee, c.rejetee) << c.feuille;
        if (!c.probleme)
            continue;
        QStringList textes;
        for (const ProblemeImport* p : a.problemesDe(c.feuille))
            textes << p->texte;
        EXPECT_TRUE(textes.join('|').contains(QString::fromUtf8(c.probleme)))
            << c.feuille << ": " << textes.join('|').toStdString();
    }
    // The unknown column is the file's own problem, not a row's.
    ASSERT_FALSE(a.problemes.empty());
    EXPECT_EQ(a.problemes[0].feuille, -1);
    EXPECT_EQ(a.problemes[0].colonne, 4);
    EXPECT_TRUE(a.problemes[0].texte.contains(QStringLiteral("« Couleur préférée » inconnue")));
    EXPECT_EQ(a.nbRejetees(), 6);

    // Only the good rows are added, read as the sheet editor writes them.
    const int dernier = base.base.info.iDernierNumero;
    const auto r = AppliqueImport(base.base, a);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->premier, dernier + 1);
    EXPECT_EQ(r->nombre, 2);
    const LecteurFeuilles l(base.base);
    const auto champ = [](const char* titre) { return *champParTitre(QString::fromUtf8(titre)); };
    EXPECT_EQ(l.texte(r->premier, champ("Date d'achat")), QStringLiteral("31/01/1999"));
    EXPECT_EQ(l.texte(r->premier, champ("Bus")), QStringLiteral("PCI, USB"));
    EXPECT_EQ(l.note(r->premier), QStringLiteral("ligne 1\r\nligne 2"));
    EXPECT_EQ(l.texte(r->premier + 1, champ("État")), QStringLiteral("Hors service"));
    EXPECT_EQ(l.texte(r->premier + 1, champ("Date d'achat")), QStringLiteral("31/12/1999"));
    EXPECT_EQ(l.texte(r->premier + 1, champ("Nom")), QStringLiteral("PC-8"));
}

// A file that does not give a yes/no field leaves its box unticked, as an empty new sheet
// has it: the tables' no-value would read as ticked. An empty cell is no value, unticked.
TEST(ImportCsv, MissingColumnsTickNoBox) {
    FakeUi ui;
    TextStore textes;
    BaseM base(textes);
    const QByteArray fichier =
        QStringLiteral("Nom;Numéro de série;Adresse réseau;Date d'achat;État;Bâtiment;Notes\r\n"
                       "PC-ACCUEIL;SN-1;10.0.0.1;02/05/2024;En service;Bâtiment A;écran neuf\r\n"
                       "PC-COMPTA;SN-2;10.0.0.2;;;;\r\n")
            .toUtf8();
    const ApercuImport apercu = AnalyseImportCsv(fichier, QStringLiteral("parc.csv"), base);
    ASSERT_EQ(apercu.nbAImporter(), 2);
    ASSERT_TRUE(AppliqueImport(base, apercu));
    const QByteArray avecColonne =
        QStringLiteral("Nom;Support ZIF;Coprocesseur\r\nPC-VIDE;;oui\r\n").toUtf8();
    ASSERT_TRUE(AppliqueImport(base, AnalyseImportCsv(avecColonne, QStringLiteral("x.csv"), base)));
    const LecteurFeuilles l(base);
    ASSERT_EQ(l.numeros(), (std::vector<int>{1, 2, 3}));
    for (const ChampFeuille& c : champsFeuille()) {
        if (c.genre != GenreChamp::OuiNon)
            continue;
        for (const int numero : {1, 2})
            EXPECT_EQ(l.texte(numero, c), QStringLiteral("Non")) << c.titre << " " << numero;
    }
    const auto champ = [](const char* titre) { return *champParTitre(QString::fromUtf8(titre)); };
    EXPECT_EQ(l.texte(3, champ("Support ZIF")), QString());
    EXPECT_EQ(l.texte(3, champ("Coprocesseur")), QStringLiteral("Oui"));
    EXPECT_EQ(l.texte(3, champ("Plug'n Play")), QStringLiteral("Non"));
    EXPECT_EQ(l.texte(1, champ("Bâtiment")), QStringLiteral("Bâtiment A"));
    EXPECT_EQ(l.texte(1, champ("Date d'achat")), QStringLiteral("02/05/2024"));
    ui.clear();
}

TEST(ImportCsv, FilesThatCannotBeImported) {
    FakeUi ui;
    BaseCsv base;
    ui.clear();
    const struct {
        const char* fichier;
        const char* erreur;
    } cas[] = {
        {"", "Le fichier est vide."},
        {"Teinte;Taille\r\nbleu;2\r\n", "Aucune colonne du fichier n'est une rubrique"},
        {"Numéro de série;Modèle, unité centrale\r\nS-1;x\r\n", "pas de colonne « Nom »"},
        {"Nom;Numéro de série\r\n", "seulement la ligne des titres"},
        {"Nom;Numéro de série\r\nPC;\"S-1\r\n", "un guillemet ouvert à la ligne 2"},
    };
    for (const auto& c : cas) {
        const ApercuImport a =
            AnalyseImportCsv(QByteArray(c.fichier), QStringLiteral("x.csv"), base.base);
        EXPECT_TRUE(a.erreur.contains(QString::fromUtf8(c.erreur))) << a.erreur.toStdString();
    }

    // A pipe or a device under the chosen name is refused at once, never waited on.
    TempDir dir;
    const QString tube = dir.file("tube.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    for (const QString& chemin : {tube, QStringLiteral("/dev/zero")}) {
        const ApercuImport a = LitImportCsv(chemin, base.base);
        EXPECT_TRUE(a.erreur.contains(QStringLiteral("n'est pas un fichier ordinaire")))
            << a.erreur.toStdString();
    }
}

// A value the base reads as no value ("-1 abc", "-1", "-1 (sous-sol)", an entry "-1") would
// be imported empty: each such cell is a blocking problem that names it; a yes/no box's
// "-1" is its "Oui", and the same words written otherwise are kept as typed.
TEST(ImportCsv, ValuesReadAsNoValueAreRejected) {
    FakeUi ui;
    TextStore textes;
    BaseM base(textes);
    const QByteArray fichier = QStringLiteral("Nom;Étage;Bureau;Logiciels;État;Coprocesseur\r\n"
                                              "-1 abc;2;B12;;;\r\n"
                                              "PC-2;-1;B12;;;\r\n"
                                              "PC-3;1;-1 (sous-sol);;;\r\n"
                                              "PC-4;1;B1;\"Word\n -1 \";;\r\n"
                                              "PC-5;1;B1;;-1;\r\n"
                                              "PC-6;Niveau -1;sous-sol -1;Word;En service;-1\r\n")
                                   .toUtf8();
    const ApercuImport a = AnalyseImportCsv(fichier, QStringLiteral("parc.csv"), base);
    ASSERT_TRUE(a.erreur.isEmpty()) << a.erreur.toStdString();
    const QString raison = QStringLiteral(" : la base lit un texte qui commence par le nombre -1 "
                                          "comme « aucune valeur » : il serait enregistré vide.");
    const struct {
        const char* attendu;
        int colonne;
    } cas[] = {
        {"Ligne 2, « Nom » : « -1 abc »", 0},
        {"Ligne 3, « Étage » : « -1 »", 1},
        {"Ligne 4, « Bureau » : « -1 (sous-sol) »", 2},
        {"Ligne 5, « Logiciels » : « -1 »", 3},
        {"Ligne 7, « État » : « -1 »", 4},
    };
    ASSERT_EQ(a.feuilles.size(), 6u);
    for (int f = 0; f < 5; ++f) {
        EXPECT_TRUE(a.feuilles[static_cast<size_t>(f)].rejetee) << f;
        const auto problemes = a.problemesDe(f, cas[f].colonne);
        ASSERT_EQ(problemes.size(), 1u) << f;
        EXPECT_TRUE(problemes[0]->bloquant);
        EXPECT_TRUE(problemes[0]->texte.startsWith(QString::fromUtf8(cas[f].attendu) + raison))
            << problemes[0]->texte.toStdString();
    }
    EXPECT_FALSE(a.feuilles[5].rejetee);
    EXPECT_EQ(a.nbRejetees(), 5);

    const auto r = AppliqueImport(base, a);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nombre, 1);
    const LecteurFeuilles l(base);
    const auto champ = [](const char* titre) { return *champParTitre(QString::fromUtf8(titre)); };
    EXPECT_EQ(l.texte(r->premier, champ("Étage")), QStringLiteral("Niveau -1"));
    EXPECT_EQ(l.texte(r->premier, champ("Bureau")), QStringLiteral("sous-sol -1"));
    EXPECT_EQ(l.texte(r->premier, champ("Coprocesseur")), QStringLiteral("Oui"));
    ui.clear();
}

// A file whose header is UTF-8 and one of whose lines is Windows-1252: the column
// "Numéro de série" is still recognised, every accent reads right, the preview names the
// encoding and warns with the first lines of each kind.
TEST(ImportCsv, MixedEncodingsAreReadLineByLineAndTold) {
    FakeUi ui;
    TextStore textes;
    BaseM base(textes);
    const QByteArray fichier = QByteArray("Nom;Numéro de série;Bâtiment\r\n"
                                          "PC-1;S-1;Hall d'entrée\r\n") +
                               "PC-2;S-2;B\xE2timent \xC9st\r\n";
    const ApercuImport a = AnalyseImportCsv(fichier, QStringLiteral("parc.csv"), base);
    ASSERT_TRUE(a.erreur.isEmpty()) << a.erreur.toStdString();
    EXPECT_EQ(a.codage, QStringLiteral("UTF-8 et Windows-1252 (selon les lignes)"));
    EXPECT_EQ(a.entete, (QStringList{QStringLiteral("Nom"), QStringLiteral("Numéro de série"),
                                     QStringLiteral("Bâtiment")}));
    ASSERT_EQ(a.problemes.size(), 1u);
    EXPECT_EQ(a.problemes[0].feuille, -1);
    EXPECT_FALSE(a.problemes[0].bloquant);
    EXPECT_EQ(a.problemes[0].texte,
              QStringLiteral("Le fichier mêle deux codages de caractères : UTF-8 (lignes 1, 2) "
                             "et Windows-1252 (ligne 3). Chaque ligne est lue dans le sien : "
                             "vérifiez les accents de ces lignes."));
    const auto r = AppliqueImport(base, a);
    ASSERT_TRUE(r);
    const LecteurFeuilles l(base);
    const auto champ = [](const char* titre) { return *champParTitre(QString::fromUtf8(titre)); };
    EXPECT_EQ(l.texte(1, champ("Numéro de série")), QStringLiteral("S-1"));
    EXPECT_EQ(l.texte(1, champ("Bâtiment")), QStringLiteral("Hall d'entrée"));
    EXPECT_EQ(l.texte(2, champ("Bâtiment")), QStringLiteral("Bâtiment Ést"));

    // A file all in Windows-1252 is no mixture.
    const ApercuImport w = AnalyseImportCsv(QByteArray("Nom;Num\xE9ro de s\xE9rie\r\nPC;S\r\n"),
                                            QStringLiteral("w.csv"), base);
    EXPECT_EQ(w.codage, QStringLiteral("Windows-1252"));
    EXPECT_EQ(w.entete.value(1), QStringLiteral("Numéro de série"));
    EXPECT_TRUE(w.problemes.empty());
    ui.clear();
}

// The preview of a large file keeps what it shows: the first rows, the problems of those
// rows and a bounded number of others, every value cut; the counts are those of the whole
// file. A 50 MB cell is shown cut and named cut in its problem. The import still adds every
// good row, reading the file again.
TEST(ImportCsv, PreviewKeepsWhatItShows) {
    FakeUi ui;
    TempDir dir;
    TextStore textes;
    BaseM base(textes);
    const int lignes = 3000;
    QByteArray fichier = "Nom;Numéro de série;Date d'achat;Notes\r\n";
    fichier += "PC-0;S-0;" + QByteArray(50 << 20, 'x') + ";\r\n";
    for (int i = 1; i < lignes; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Every other row has a date that does not exist.
        fichier += "PC-" + n + ";S-" + n + ";" + (i % 2 == 0 ? "31/02/2024" : "01/02/2024") +
                   ";\"note " + n + "\nsur deux lignes\"\r\n";
    }
    const QString chemin = dir.write(QStringLiteral("grand.csv"), fichier);
    fichier = QByteArray();
    const ApercuImport a = LitImportCsv(chemin, base);
    ASSERT_TRUE(a.erreur.isEmpty()) << a.erreur.toStdString();
    EXPECT_EQ(a.lues, lignes);
    const int rejetees = 1 + (lignes - 1) / 2;
    EXPECT_EQ(a.nbRejetees(), rejetees);
    EXPECT_EQ(a.problemesTrouves, rejetees);
    EXPECT_EQ(a.feuilles.size(), static_cast<size_t>(kLignesApercuCsv));
    EXPECT_EQ(a.problemes.size(), static_cast<size_t>(kProblemesGardesCsv));
    EXPECT_TRUE(a.octets.isNull());
    EXPECT_EQ(a.feuilles[0].valeurs.value(2),
              QString(kLongueurApercuCsv, u'x') + QStringLiteral("…"));
    EXPECT_TRUE(a.feuilles[0].cellules.empty());
    EXPECT_EQ(a.feuilles[4].valeurs.value(3), QStringLiteral("note 4\nsur deux lignes"));
    EXPECT_EQ(a.feuilles[99].ligne, 2 * 99 + 1);
    const auto grand = a.problemesDe(0, 2);
    ASSERT_EQ(grand.size(), 1u);
    EXPECT_LT(grand[0]->texte.size(), kLongueurApercuCsv + 100);
    // The problems kept are in row order, those of the rows shown all there.
    EXPECT_TRUE(std::is_sorted(a.problemes.cbegin(), a.problemes.cend(),
                               [](const auto& x, const auto& y) { return x.feuille < y.feuille; }));
    EXPECT_EQ(a.problemesDe(98, 2).size(), 1u);

    const auto r = AppliqueImport(base, a);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nombre, lignes - rejetees);
    const LecteurFeuilles l(base);
    EXPECT_EQ(l.numeros().size(), static_cast<size_t>(lignes - rejetees));
    EXPECT_EQ(l.note(r->premier + r->nombre - 1),
              QStringLiteral("note %1\r\nsur deux lignes").arg(lignes - 1));
    ui.clear();
}

// The import reads the file again: one changed since its preview adds nothing and says so.
// A file without the right to write it is read.
TEST(ImportCsv, AFileChangedSinceItsPreviewAddsNothing) {
    FakeUi ui;
    TempDir dir;
    TextStore textes;
    BaseM base(textes);
    const QString chemin =
        dir.write(QStringLiteral("parc.csv"),
                  "Nom;Num\xC3\xA9ro de s\xC3\xA9rie\r\nPC-1;S-1\r\nPC-2;S-2\r\n");
    ASSERT_TRUE(QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const ApercuImport a = LitImportCsv(chemin, base);
    ASSERT_EQ(a.nbAImporter(), 2) << a.erreur.toStdString();
    ASSERT_TRUE(QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    dir.write(QStringLiteral("parc.csv"),
              "Nom;Num\xC3\xA9ro de s\xC3\xA9rie\r\nPC-1;S-1\r\nPC-3;S-2\r\n");
    EXPECT_FALSE(AppliqueImport(base, a));
    EXPECT_EQ(ui.errors().value(0).trimmed().toStdString(),
              (QStringLiteral("Importation interrompue : aucune feuille n'est ajoutée : le "
                              "fichier <") +
               chemin + QStringLiteral("> a changé depuis son aperçu. Importez-le de nouveau."))
                  .toStdString());
    EXPECT_EQ(base.info.iNbFeuille, 0);
    EXPECT_TRUE(LecteurFeuilles(base).numeros().empty());
}
