#include "core/encoding.h"
#include "core/inifile.h"
#include "plans/planstorage.h"
#include "plantest.h"
#include "support/smalldisk.h"
#include "support/tempdir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

using namespace zolta;
using namespace zolta::test;

namespace {

IniDocument lu(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    IniDocument doc;
    doc.read(buffer);
    return doc;
}

IniDocument document(const QString& text) {
    return lu(encodeWindows1252(QString(text).replace("\n", "\r\n")));
}

QString texte(const QByteArray& bytes) {
    return decodeWindows1252(bytes);
}

} // namespace

// The fixture holds two plans to load, a plan whose title is taken (loaded under another
// title), the section of a deleted plan, keys beyond the counts, foreign keys and sections, a
// record whose kind is no kind, an empty and a broken record. Saving the loaded plans rewrites
// exactly the plan keys, in place.
TEST(PlanStorage, WorkspaceRoundTrip) {
    TempDir dir;
    const QString zlt = dir.write("plans.zlt", TempDir::read(TempDir::fixture("zlt/plans.zlt")));
    dir.write("rdc.bmp", "BM");
    PlansTest t;

    EXPECT_EQ(ChargePlans(t.etat, zlt), "C:\\ZOLTA\\PARC.MKB");

    EXPECT_EQ(t.etat.iNbrePlan(), 3);
    EXPECT_EQ(t.etat.iNbreIcones(), 13);
    ASSERT_EQ(t.ui.infos().size(), 1);
    EXPECT_EQ(t.ui.infos()[0], "Un plan de la base Zolta <" + zlt +
                                   "> porte le titre d'un autre plan : « Rez-de-chaussée » est "
                                   "ouvert sous le titre « Rez-de-chaussée (2) ».");
    ASSERT_EQ(t.ui.errors().size(), 1);
    EXPECT_TRUE(t.ui.errors()[0].startsWith("CreateImage() : Création d'un nouveau matériel "
                                            "impossible, référence icone non connue."));
    EXPECT_EQ(t.etat.iSelection(), EtatPlans::Selection::Rien);
    EXPECT_EQ(t.etat.iTypeIconeChoisie(), -1);

    const Plan& rdc = *t.etat.plan(0);
    EXPECT_EQ(rdc.titre(), "Rez-de-chaussée");
    EXPECT_EQ(rdc.sFondPlan(), dir.file("rdc.bmp"));
    EXPECT_EQ(rdc.defilementV(), 3);
    EXPECT_EQ(rdc.placement(), QRect(300, 1200, 8000, 5000));
    EXPECT_EQ(rdc.nombreIcones(), 10);
    const Plan::Label& compta = *rdc.label(rdc.icone(0)->label);
    EXPECT_EQ(compta.caption, "COMPTA-1\nA123\nNOEUD-7\nPC Compatible");
    EXPECT_TRUE(compta.visible);
    EXPECT_EQ(compta.left, 315 + 481);
    // An icon stored without label gets an empty one, hence an entry of its kind alone.
    EXPECT_EQ(rdc.ListeM().front().texte, "AUTRE - Autre");
    EXPECT_TRUE(std::any_of(rdc.ListeM().begin(), rdc.ListeM().end(),
                            [](const Plan::EntreeListe& e) { return e.texte == "Imprimante"; }));
    EXPECT_EQ(rdc.ListeM().back().texte, "TERM-1 - Terminal");

    const Plan& etage = *t.etat.plan(1);
    EXPECT_EQ(etage.etatFenetre(), Plan::Agrandi);
    EXPECT_EQ(etage.placement(), QRect(480, 1800, 7485, 4335)); // not applied when maximised
    EXPECT_EQ(etage.defilementH(), 2);

    ASSERT_TRUE(SauvePlans(t.etat, zlt, "C:\\ZOLTA\\PARC.MKB"));
    const QString attendu =
        texte(TempDir::read(TempDir::fixture("zlt/plans-sauve.zlt"))).replace("@DIR@", dir.path());
    EXPECT_EQ(texte(TempDir::read(zlt)), attendu);
}

TEST(PlanStorage, IconRecordsReadAndWritten) {
    struct Case {
        const char* record;
        const char* saved; // after a load and a save; the label is renumbered 0
        int left;
        int top;
    };
    const Case cases[] = {
        {"0#@#12#@#315#@#660#@#0#@#COMPTA-1|A123|NOEUD-7|PC Compatible#@#-1",
         "0#@#12#@#315#@#660#@#0#@#COMPTA-1|A123|NOEUD-7|PC Compatible#@#-1", 315, 660},
        // No label part: a hidden label of three empty lines and the default model.
        {"9#@#0#@#2970#@#1290#@#-1", "9#@#0#@#2970#@#1290#@#0#@#|||PC Compatible#@#0", 2970, 1290},
        // Below 0: placed at 10; a sheet number below 0 is no sheet.
        {"3#@#-1#@#-5#@#-40#@#4#@#A|B|C|D#@#0", "3#@#0#@#10#@#10#@#0#@#A|B|C|D#@#0", 10, 10},
        // A model holding bars keeps them; a label shown by any non-zero value.
        {"5#@#2#@#1#@#2#@#0#@#A|B|C|D|E#@#1", "5#@#2#@#1#@#2#@#0#@#A|B|C|D|E#@#-1", 1, 2},
        // Cut records: what can be read is taken, the rest stays fresh.
        {"4#@#0#@#100#@#200#@#0#@#NOM", "4#@#0#@#100#@#200#@#0#@#NOM|||PC Compatible#@#0", 100,
         200},
        {"4#@#0#@#100#@#200#@#0#@#A|B|C|PC Comp", "4#@#0#@#100#@#200#@#0#@#A|B|C|PC Comp#@#0", 100,
         200},
        {"6#@#8", "6#@#8#@#10#@#10#@#0#@#|||PC Compatible#@#0", 10, 10},
        // A bar beyond the next field is not the label's: no line holds "#@#".
        {"0#@#0#@#1#@#2#@#0#@#A#@#B|C|D#@#-1", "0#@#0#@#1#@#2#@#0#@#A|||PC Compatible#@#0", 1, 2},
        // A model ending in "#@" would lose it to the separator at the next reading.
        {"0#@#0#@#1#@#2#@#0#@#A|B|C|X#@", "0#@#0#@#1#@#2#@#0#@#A|B|C|X##@#0", 1, 2},
    };
    for (const Case& c : cases) {
        PlansTest t;
        t.nouveauPlan();
        const EnregistrementIcone e = LitEnregistrementIcone(c.record);
        t.etat.setPositionSuivante(e.left, e.top);
        const int n = t.etat.CreateImage(e.description, e.description.iTypeIcone, false);
        ASSERT_EQ(n, 0) << c.record;
        const Plan& p = *t.etat.planCourant();
        EXPECT_EQ(p.icone(n)->left, c.left) << c.record;
        EXPECT_EQ(p.icone(n)->top, c.top) << c.record;
        EXPECT_EQ(sEnregistrementIcone(p, n), c.saved) << c.record;
        EXPECT_TRUE(t.ui.messages().empty()) << c.record;
    }
}

TEST(PlanStorage, OddWorkspacesLoadWhatTheyCan) {
    struct Case {
        const char* name;
        const char* file;
        int plans;
        int icons;
        QString dataPlan;
        QStringList infos;
    };
    const Case cases[] = {
        {"no plan section", "[Autre]\nx=1\n", 0, 0, "", {}},
        {"no plan",
         "[Infos Plans]\nDataPlan=/b.mkb\nNbPlan=0\n[Plan0]\nNomPlan=A\n",
         0,
         0,
         "/b.mkb",
         {}},
        {"count beyond the sections",
         "[Infos Plans]\nNbPlan=2000000000\n[Plan0]\nNomPlan=A\nNbIconePlan=2000000000\n"
         "IconePlan1=0#@#0#@#1#@#1#@#-1\nIconePlan7=1#@#0#@#1#@#1#@#-1\n",
         1,
         2,
         "",
         {}},
        {"missing section in the count",
         "[Infos Plans]\nNbPlan=3\n[Plan0]\nNomPlan=A\n[Plan2]\n"
         "NomPlan=B\n",
         2,
         0,
         "",
         {}},
        {"duplicate title, trimmed, renamed with its icon",
         "[Infos Plans]\nNbPlan=2\n[Plan0]\nNomPlan=A\n[Plan1]\n"
         "NomPlan=\" A \"\nNbIconePlan=1\nIconePlan1=0#@#0#@#1#@#1#@#-1\n",
         2,
         1,
         "",
         {"Un plan de la base Zolta </w/x.zlt> porte le titre d'un autre plan : « A » est "
          "ouvert sous le titre « A (2) »."}},
    };
    for (const Case& c : cases) {
        PlansTest t;
        const IniDocument doc = document(c.file);
        EXPECT_EQ(ChargePlans(t.etat, doc, "/w/x.zlt"), c.dataPlan) << c.name;
        EXPECT_EQ(t.etat.iNbrePlan(), c.plans) << c.name;
        EXPECT_EQ(t.etat.iNbreIcones(), c.icons) << c.name;
        EXPECT_EQ(t.ui.infos(), c.infos) << c.name;
    }
}

TEST(PlanStorage, MalformedPlanFieldsKeepTheirValues) {
    struct Case {
        const char* divers;
        const char* taille;
        int h, v, etat;
        QRect placement;
    };
    const Case cases[] = {
        {"4#@#7", "0#@#100#@#200#@#3000#@#6000", 4, 7, 0, QRect(200, 100, 6000, 3000)},
        {"x#@#7", "0#@#abc#@#200", 0, 7, 0, QRect(200, 1800, 7485, 4335)},
        {"3", "0", 3, 0, 0, QRect(480, 1800, 7485, 4335)},
        {"99#@#-4", "9#@#1#@#2#@#3#@#4", 10, 0, 0, QRect(2, 1, 4, 3)},
        {"", "1#@#1#@#2#@#3#@#4", 0, 0, 1, QRect(480, 1800, 7485, 4335)},
    };
    for (const Case& c : cases) {
        PlansTest t;
        const IniDocument doc = document(QString("[Infos Plans]\nNbPlan=1\n[Plan0]\nNomPlan=A\n"
                                                 "DiversPlan=%1\nTaillePlan=%2\n")
                                             .arg(c.divers, c.taille));
        ChargePlans(t.etat, doc, "/w/x.zlt");
        const Plan& p = *t.etat.plan(0);
        EXPECT_EQ(p.defilementH(), c.h) << c.divers;
        EXPECT_EQ(p.defilementV(), c.v) << c.divers;
        EXPECT_EQ(p.etatFenetre(), c.etat) << c.taille;
        EXPECT_EQ(p.placement(), c.placement) << c.taille;
    }
}

// Sections are numbered by rank among the plans, not by slot; loading fills the lowest
// slots. A background missing everywhere keeps its stored text.
TEST(PlanStorage, SectionsFollowTheRankOfThePlans) {
    TempDir dir;
    const QString zlt = dir.file("x.zlt");
    PlansTest t;
    for (const char* titre : {"P0", "P1", "P2", "P3", "P4", "P5"})
        t.nouveauPlan(titre);
    t.etat.plan(5)->setFondPlan("D:\\images\\absente.bmp");
    for (int slot : {1, 3, 4})
        t.etat.DetruitPlan(slot);
    ASSERT_TRUE(SauvePlans(t.etat, zlt, "/b.mkb"));

    IniDocument doc;
    ASSERT_TRUE(doc.load(zlt));
    EXPECT_EQ(GetIniInt(doc, "Infos Plans", "NbPlan", -1), 3);
    EXPECT_EQ(GetIniString(doc, "Plan1", "NomPlan", ""), "P2");
    EXPECT_EQ(GetIniString(doc, "Plan2", "NomPlan", ""), "P5");
    EXPECT_EQ(GetIniString(doc, "Plan0", "TaillePlan", ""), "0#@#1800#@#480#@#4335#@#7485");
    EXPECT_EQ(GetIniString(doc, "Plan0", "NbIconePlan", ""), "0");

    PlansTest u;
    EXPECT_EQ(ChargePlans(u.etat, zlt), "/b.mkb");
    ASSERT_EQ(u.etat.iNbrePlan(), 3);
    EXPECT_EQ(u.etat.plan(1)->titre(), "P2");
    EXPECT_EQ(u.etat.plan(2)->sFondPlan(), "D:\\images\\absente.bmp");
    EXPECT_EQ(u.etat.plan(3), nullptr);
}

TEST(PlanStorage, SaveIsWholeOrNothing) {
    TempDir dir;
    PlansTest t;
    t.nouveauPlan("A");
    t.icone(0, 100, 100, "PC");

    // The workspace's other content stays; a fresh save starts from nothing.
    const QString zlt = dir.write(
        "w.zlt", "[Autre]\r\nCle=1\r\n[Plan0]\r\nIconePlan9=x\r\n[Infos Plans]\r\nNbPlan=0\r\n");
    ASSERT_TRUE(SauvePlans(t.etat, zlt, ""));
    QString ecrit = texte(TempDir::read(zlt));
    EXPECT_TRUE(ecrit.startsWith("[Autre]\r\nCle=1\r\n[Plan0]\r\nIconePlan9=x\r\nNomPlan=A\r\n"));
    EXPECT_TRUE(ecrit.contains("[Infos Plans]\r\nNbPlan=1\r\nDataPlan=\r\n"));
    ASSERT_TRUE(SauvePlans(t.etat, zlt, "", true));
    ecrit = texte(TempDir::read(zlt));
    EXPECT_TRUE(ecrit.startsWith("[Infos Plans]\r\n"));
    EXPECT_FALSE(ecrit.contains("Autre"));

    // A folder that does not exist: reported, nothing written.
    t.ui.clear();
    EXPECT_FALSE(SauvePlans(t.etat, dir.file("absent/w.zlt"), ""));
    ASSERT_EQ(t.ui.errors().size(), 1);
    EXPECT_TRUE(t.ui.errors()[0].startsWith("Enregistrement de la base Zolta <" +
                                            dir.file("absent/w.zlt") + "> impossible"));

    // A folder in the file's place stays a folder.
    const QString dossier = dir.file("dossier.zlt");
    QDir().mkpath(dossier);
    t.ui.clear();
    EXPECT_FALSE(SauvePlans(t.etat, dossier, ""));
    EXPECT_EQ(t.ui.errors().size(), 1);
    EXPECT_TRUE(QFileInfo(dossier).isDir());
}

namespace {

// The plans a workspace gives, each as its title and icon count.
QStringList plansOf(const EtatPlans& etat) {
    QStringList plans;
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (const Plan* p = etat.plan(slot))
            plans << p->titre() + "/" + QString::number(p->nombreIcones());
    return plans;
}

QByteArray saved(const EtatPlans& etat) {
    IniDocument doc;
    SauvePlans(etat, doc, "w.zlt", "");
    return doc.toBytes();
}

} // namespace

// Titles come in as the file gives them back: a title that would change at the next
// opening is put in that form when loaded, and a title another plan holds is renamed
// with its icons kept, so that no plan is lost and a second save changes nothing.
TEST(PlanStorage, EveryPlanComesBackUnderOneTitle) {
    const QString long250 = QString(250, 'x');
    struct Case {
        const char* name;
        QByteArray titles; // NomPlan values, one per line; each plan has one icon
        QStringList plans;
        int renamed;
    };
    const Case cases[] = {
        {"carriage return", "Atelier\nAtelier\r", {"Atelier/1", "Atelier (2)/1"}, 1},
        {"tab and blanks", "Atelier\n\tAtelier \t", {"Atelier/1", "Atelier (2)/1"}, 1},
        {"line end inside", "Ate\rlier\nAte lier", {"Ate lier/1", "Ate lier (2)/1"}, 1},
        {"one pair of quotes goes", "Atelier\n\"Atelier\"", {"Atelier/1", "Atelier (2)/1"}, 1},
        {"quoted title kept",
         "Atelier\n\"\"Atelier\"\"\n'x'",
         {"Atelier/1", "\"Atelier\"/1", "x/1"},
         0},
        {"three of one title", "A\nA\nA (2)\nA", {"A/1", "A (2)/1", "A (2) (2)/1", "A (3)/1"}, 3},
        {"empty titles", "\n", {"/1", "(2)/1"}, 1},
        {"long title",
         long250.toLatin1() + "yyyyy\n" + long250.toLatin1() + "yyyyyzzz",
         {long250 + "yyyyy/1", long250 + "y (2)/1"},
         1},
    };
    for (const Case& c : cases) {
        QByteArray file = "[Infos Plans]\nNbPlan=9\n";
        int k = 0;
        for (const QByteArray& titre : c.titles.split('\n'))
            file += "[Plan" + QByteArray::number(k++) + "]\nNomPlan=" + titre +
                    "\nNbIconePlan=1\nIconePlan1=0#@#0#@#100#@#100#@#-1\n";
        PlansTest t;
        ChargePlans(t.etat, lu(file), "/w/x.zlt");
        EXPECT_EQ(plansOf(t.etat), c.plans) << c.name;
        ASSERT_EQ(t.ui.infos().size(), c.renamed == 0 ? 0 : 1) << c.name;
        if (c.renamed > 0) {
            EXPECT_EQ(t.ui.infos()[0].count(" est ouvert sous le titre "), c.renamed) << c.name;
        }

        // The next opening gives the same plans, silently, and saves the same bytes.
        const QByteArray first = saved(t.etat);
        PlansTest u;
        ChargePlans(u.etat, lu(first), "/w/x.zlt");
        EXPECT_EQ(plansOf(u.etat), c.plans) << c.name;
        EXPECT_TRUE(u.ui.messages().empty()) << c.name;
        EXPECT_EQ(saved(u.etat), first) << c.name;
    }
}

// A typed title takes the form the file gives back; a label loaded too long for its
// record is cut once, with a message, as a typed one is refused.
TEST(PlanStorage, TypedTitlesAndLongLabelsTakeTheirStoredForm) {
    PlansTest t;
    ASSERT_TRUE(t.etat.bNouveauPlan("Atelier\r"));
    EXPECT_EQ(t.etat.planCourant()->titre(), "Atelier");
    EXPECT_FALSE(t.etat.bNouveauPlan(" Atelier\t"));
    EXPECT_EQ(t.ui.infos(), QStringList{MsgTitreExistant});
    ASSERT_TRUE(t.etat.bNouveauPlan("\"Atelier\""));
    EXPECT_TRUE(t.etat.bRenommePlan(t.etat.iIdPlan(), "'Atelier'\n"));
    EXPECT_EQ(t.etat.planCourant()->titre(), "'Atelier'");

    const QString longue = QString(100, 'n') + "|" + QString(100, 's') + "|r|m";
    const EnregistrementIcone e = LitEnregistrementIcone("0#@#0#@#1#@#1#@#0#@#" + longue + "#@#-1");
    EXPECT_TRUE(e.labelRaccourci);
    EXPECT_LE(sLabelDescription(e.description).size(), LongueurMaxLabel);
    EXPECT_EQ(e.description.sReseau, "r");
    EXPECT_TRUE(e.description.bInfos);

    QByteArray file =
        "[Infos Plans]\nNbPlan=1\n[Plan0]\nNomPlan=P\nNbIconePlan=1\nIconePlan1=0#@#0#@#"
        "1#@#1#@#0#@#" +
        longue.toLatin1() + "#@#-1\n";
    PlansTest u;
    ChargePlans(u.etat, lu(file), "/w/x.zlt");
    ASSERT_EQ(u.ui.infos().size(), 1);
    EXPECT_EQ(u.ui.infos()[0], "Les étiquettes de 1 icône(s) de la base Zolta </w/x.zlt> "
                               "dépassaient 191 caractères : elles sont raccourcies.");
}

// Only a workspace, or an empty file, is ever written as one; a file the user agreed to
// replace (Nouvelle, Sauver sous...) is written from scratch.
TEST(PlanStorage, AFileThatIsNotAWorkspaceIsNeverWritten) {
    TempDir dir;
    PlansTest t;
    t.nouveauPlan("A");
    const struct {
        const char* name;
        QByteArray bytes;
        FileKind kind;
    } cases[] = {
        {"a workspace", "[Infos Plans]\r\nNbPlan=0\r\n", FileKind::Ours},
        {"a workspace after other sections, names in any case",
         "; notes\r\n[Autre]\r\nCle=1\r\n [ infos PLANS ] \r\n", FileKind::Ours},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[Infos Plans]\r\n", FileKind::Ours},
        {"empty", "", FileKind::Empty},
        {"blank lines", "\r\n  \r\n\t\n", FileKind::Empty},
        {"a shopping list", "Liste des courses\r\n- pain\r\n", FileKind::Foreign},
        {"another INI file", "[Options]\r\nmessage=0\r\n", FileKind::Foreign},
        {"a PDF", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", FileKind::Foreign},
    };
    for (const auto& c : cases) {
        const QString zlt = dir.write("w.zlt", c.bytes);
        EXPECT_EQ(workspaceFileKind(zlt), c.kind) << c.name;
        t.ui.clear();
        EXPECT_EQ(SauvePlans(t.etat, zlt, ""), c.kind != FileKind::Foreign) << c.name;
        if (c.kind == FileKind::Foreign) {
            EXPECT_EQ(TempDir::read(zlt), c.bytes) << c.name;
            EXPECT_EQ(t.ui.errors(), QStringList{"Le fichier <" + zlt +
                                                 "> n'est pas une base Zolta micro : il n'est pas "
                                                 "remplacé.\r\n\r\n"})
                << c.name;
            EXPECT_TRUE(SauvePlans(t.etat, zlt, "", true)) << c.name << ": replaced on request";
        }
        EXPECT_EQ(workspaceFileKind(zlt), FileKind::Ours) << c.name;
    }
    EXPECT_EQ(workspaceFileKind(dir.file("absent.zlt")), FileKind::Missing);
    EXPECT_EQ(workspaceFileKind(dir.path()), FileKind::Foreign);
}

TEST(PlanStorage, AFullDiskKeepsThePreviousWorkspace) {
    PlansTest t;
    for (const char* titre : {"Atelier", "Bureau", "Entrepôt"}) {
        t.nouveauPlan(titre);
        for (int i = 0; i < 100; ++i)
            t.icone(0, 10 * i, 10 * i, "PC " + QString::number(i));
    }
    for (const qint64 room : {qint64(0), qint64(4096)}) {
        SmallDisk disk;
        const QByteArray previous = "[Infos Plans]\r\nDataPlan=/parc/B.mkb\r\nNbPlan=0\r\n";
        const QString zlt = disk.write("W.zlt", previous);
        disk.fill(room);
        t.ui.clear();
        EXPECT_FALSE(SauvePlans(t.etat, zlt, "/parc/B.mkb")) << room;
        disk.release();
        EXPECT_EQ(TempDir::read(zlt), previous) << room;
        EXPECT_EQ(disk.files(), QStringList{"W.zlt"}) << room;
        EXPECT_EQ(t.ui.errors(),
                  QStringList{"Enregistrement de la base Zolta <" + zlt +
                              "> impossible, le fichier précédent est conservé : 61\r\n\r\n" +
                              disk.expectedDescription() + "\r\n\r\n" +
                              sMessageSysteme(disk.expectedError())})
            << room;
        EXPECT_TRUE(SauvePlans(t.etat, zlt, "/parc/B.mkb")) << room;
    }
}
