#include "app/planservice.h"
#include "appfixture.h"
#include "core/filelock.h"

#include <QFile>
#include <QFileInfo>

using namespace zolta;
using namespace zolta::test;

namespace {

using Partage = AppFixture;

const QByteArray kAutre = "Jean Dupont,jdupont,bureau-3,18.04.2024 10:32,file:///x;";
const QString kAutreDecrit =
    "Jean Dupont (jdupont), sur le poste bureau-3, depuis le 18.04.2024 10:32";

QString verrou(const QString& file) {
    return FileLock::lockPath(file);
}

// Another user's program has the file open.
void ouvertAilleurs(const QString& file) {
    QFile lock(verrou(file));
    lock.open(QIODevice::WriteOnly);
    lock.write(kAutre);
}

QString questionOccupee(const QString& nature, const QString& file) {
    return nature + " <" + file + "> est déjà ouverte par " + kAutreDecrit +
           ".\n\nOui : l'ouvrir en lecture seule (elle ne sera pas enregistrée).\n"
           "Non ou Annuler : ne pas l'ouvrir.";
}

} // namespace

// A workspace another user has open is opened read-only or not at all; read-only, Sauver
// writes nothing and says so, and Sauver sous... gives the user a file of their own.
TEST_F(Partage, AWorkspaceOpenElsewhereIsReadOnly) {
    demarre();
    const QString w = espace("site.zlt", "", {"Atelier"});
    const QByteArray avant = TempDir::read(w);
    ouvertAilleurs(w);

    ui.answer(IDNO);
    ouvre(w);
    EXPECT_EQ(ui.questions(), QStringList{questionOccupee("La base Zolta", w)});
    EXPECT_FALSE(etat().travail.ouvert());
    EXPECT_EQ(etat().plans.iNbrePlan(), 0);

    ui.clear();
    ui.answer(IDYES);
    ouvre(w);
    ASSERT_TRUE(etat().travail.ouvert());
    EXPECT_TRUE(app->sessionZolta().lectureSeule());
    EXPECT_EQ(etat().plans.iNbrePlan(), 1);
    ui.prompt(true, "Réserve");
    ASSERT_TRUE(app->planService().CommandeNouveauPlan());

    ui.clear();
    EXPECT_FALSE(app->SauveTout());
    EXPECT_EQ(ui.infos(), QStringList{"La base Zolta <" + w +
                                      "> est ouverte en lecture seule : elle n'est pas "
                                      "enregistrée.\nPour garder vos changements, "
                                      "enregistrez-la sous un autre nom (Sauver sous...)."});
    EXPECT_EQ(TempDir::read(w), avant);
    EXPECT_EQ(TempDir::read(verrou(w)), kAutre);
    EXPECT_EQ(etat().iModifie(), 1);

    // The timed save leaves it alone without a word.
    ui.clear();
    app->SauvegardeAutomatique();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(TempDir::read(w), avant);

    const QString copie = dir.file("copie.zlt");
    ui.saveFile(copie);
    app->SauveSous();
    EXPECT_FALSE(app->sessionZolta().lectureSeule());
    EXPECT_EQ(valeur(copie, "Plan1", "NomPlan"), "Réserve");
    EXPECT_EQ(FileLock::status(copie), FileLock::Status::Ours);
    EXPECT_TRUE(app->FermeBaseZolta());
    EXPECT_FALSE(QFileInfo::exists(verrou(copie)));
    EXPECT_EQ(TempDir::read(verrou(w)), kAutre);
}

// The program's own locks live as long as the files are open; a lock left by a run of
// this host that has ended is offered for removal.
TEST_F(Partage, LocksFollowTheOpenFiles) {
    demarre();
    const QString b = base("base3.mkb", "parc.mkb");
    const QString w = espace("site.zlt", b, {"Atelier"});
    ouvre(w);
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_EQ(FileLock::status(w), FileLock::Status::Ours);
    EXPECT_EQ(FileLock::status(b), FileLock::Status::Ours);
    EXPECT_TRUE(app->FermeBaseZolta());
    EXPECT_FALSE(QFileInfo::exists(verrou(w)));
    EXPECT_FALSE(QFileInfo::exists(verrou(b)));

    const LockOwner moi = FileLock::self();
    dir.write(".~lock.site.zlt#",
              (",moi," + moi.host + ",01.01.2024 08:00,zolta-micro:999999:1;").toUtf8());
    struct Case {
        const char* name;
        int answer;
        bool opened;
        bool readOnly;
    };
    const Case cases[] = {{"cancel", IDCANCEL, false, false},
                          {"read-only", IDNO, true, true},
                          {"remove", IDYES, true, false}};
    for (const Case& c : cases) {
        ui.clear();
        ui.answer(c.answer);
        ouvre(w);
        ASSERT_EQ(ui.questions().size(), 1) << c.name;
        EXPECT_TRUE(ui.questions()[0].contains(
            "mais le programme qui l'avait ouverte sur ce poste ne fonctionne plus"))
            << c.name;
        EXPECT_EQ(etat().travail.ouvert(), c.opened) << c.name;
        EXPECT_EQ(app->sessionZolta().lectureSeule(), c.readOnly) << c.name;
        if (c.opened) {
            EXPECT_TRUE(app->FermeBaseZolta()) << c.name;
        }
    }
    // Removed, then released at the close: nothing is left.
    EXPECT_FALSE(QFileInfo::exists(verrou(w)));

    ouvre(w);
    app->QuitteApplication();
    EXPECT_FALSE(QFileInfo::exists(verrou(w)));
    EXPECT_FALSE(QFileInfo::exists(verrou(b)));
}

// A file another program wrote since it was opened is replaced only if the user agrees;
// a file only touched is saved without a question.
TEST_F(Partage, AFileChangedOnDiskIsReplacedOnlyWhenTheUserAgrees) {
    demarre();
    const QString w = espace("site.zlt", "", {"Atelier"});
    ouvre(w);
    const QByteArray autre =
        "[Infos Plans]\r\nDataPlan=\r\nNbPlan=0\r\n; écrit par un collègue\r\n";
    dir.write("site.zlt", autre);

    ui.clear();
    ui.answer(IDNO);
    EXPECT_FALSE(app->SauveTout());
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_EQ(ui.questions()[0],
              "La base Zolta <" + w +
                  "> a été modifiée sur le disque depuis que vous l'avez ouverte (par un autre "
                  "utilisateur ou un autre programme).\n\nOui : la remplacer par votre "
                  "version.\nNon ou Annuler : ne pas l'enregistrer.");
    EXPECT_EQ(TempDir::read(w), autre);

    ui.clear();
    ui.answer(IDYES);
    EXPECT_TRUE(app->SauveTout());
    EXPECT_EQ(valeur(w, "Plan0", "NomPlan"), "Atelier");

    // Saved by this session: the next save asks nothing.
    ui.clear();
    EXPECT_TRUE(app->SauveTout());
    EXPECT_TRUE(ui.questions().isEmpty());

    QFile::remove(w);
    ui.answer(IDYES);
    EXPECT_TRUE(app->SauveTout());
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_TRUE(ui.questions()[0].contains("a été supprimée ou déplacée"));
    EXPECT_TRUE(QFileInfo::exists(w));
}

// A base another user has open: read-only, or the workspace opens without it; its
// changes are never written, while the workspace's are.
TEST_F(Partage, ALinkedBaseOpenElsewhere) {
    demarre();
    const QString b = base("base3.mkb", "parc.mkb");
    const QString w = espace("site.zlt", b, {"Atelier"});
    const QByteArray baseAvant = TempDir::read(b);
    ouvertAilleurs(b);

    ui.answer(IDNO);
    ouvre(w);
    EXPECT_EQ(ui.questions(), QStringList{questionOccupee("La base Matériel", b)});
    EXPECT_TRUE(etat().travail.ouvert());
    EXPECT_EQ(etat().travail.sNomBaseM, "");
    EXPECT_EQ(etat().travail.sBaseNonChargee, b);
    EXPECT_TRUE(app->SauveTout());
    EXPECT_EQ(valeur(w, "Infos Plans", "DataPlan"), b);
    EXPECT_TRUE(app->FermeBaseZolta());

    ui.clear();
    ui.answer(IDYES);
    ouvre(w);
    EXPECT_EQ(etat().travail.sNomBaseM, b);
    EXPECT_TRUE(app->sessionMateriel().lectureSeule());
    EXPECT_FALSE(app->sessionZolta().lectureSeule());
    etat().base.info.iModifie = 1; // a sheet changed
    ui.prompt(true, "Réserve");
    ASSERT_TRUE(app->planService().CommandeNouveauPlan());
    ui.clear();
    EXPECT_FALSE(app->SauveTout());
    EXPECT_EQ(ui.infos(), QStringList{"La base Matériel <" + b +
                                      "> est ouverte en lecture seule : elle n'est pas "
                                      "enregistrée."});
    EXPECT_EQ(valeur(w, "Plan1", "NomPlan"), "Réserve");
    EXPECT_EQ(TempDir::read(b), baseAvant);
    ui.clear();
    EXPECT_FALSE(app->SauveBaseSeule());
    EXPECT_EQ(ui.infos().size(), 1);
    EXPECT_EQ(TempDir::read(b), baseAvant);
}

// A new workspace, or Sauver sous..., onto a file another user has open is refused.
TEST_F(Partage, AFileOpenElsewhereIsNotReplaced) {
    demarre();
    const QString w = espace("site.zlt", "", {"Atelier"});
    const QByteArray avant = TempDir::read(w);
    ouvertAilleurs(w);
    ui.saveFile(w);
    app->NouvelleBaseZolta();
    EXPECT_EQ(ui.infos(), QStringList{"Le fichier <" + w + "> est ouvert par " + kAutreDecrit +
                                      " : il ne peut pas être remplacé. Choisissez un autre "
                                      "nom."});
    EXPECT_FALSE(etat().travail.ouvert());
    EXPECT_EQ(TempDir::read(w), avant);
}
