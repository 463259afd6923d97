#include "app/planservice.h"
#include "appfixture.h"
#include "core/filelock.h"
#include "materiel/colonnes.h"

#include <QFile>
#include <QFileInfo>

#include "support/userrights.h"

#include <sys/stat.h>
#include <unistd.h>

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
void ouvertAilleurs(const QString& file, const QByteArray& qui = kAutre) {
    QFile lock(verrou(file));
    lock.open(QIODevice::WriteOnly);
    lock.write(qui);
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
    // It says so, and its save commands stay greyed whatever the plan commands enable.
    EXPECT_EQ(app->caption(), "Zolta Micro (lecture seule)");
    EXPECT_EQ(app->sLectureSeule(), "Lecture seule : ouverte par " + kAutreDecrit);
    EXPECT_FALSE(menus().isEnabled("MenuBaseSauver"));
    EXPECT_FALSE(menus().isEnabled("PushSave"));
    EXPECT_TRUE(menus().isEnabled("MenuBaseSauverSous"));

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
    EXPECT_EQ(app->caption(), "Zolta Micro");
    EXPECT_EQ(app->sLectureSeule(), "");
    EXPECT_TRUE(menus().isEnabled("MenuBaseSauver"));
    EXPECT_TRUE(menus().isEnabled("PushSave"));
    EXPECT_TRUE(app->FermeBaseZolta());
    EXPECT_FALSE(QFileInfo::exists(verrou(copie)));
    EXPECT_EQ(TempDir::read(verrou(w)), kAutre);
}

// A workspace and its base held by another user: one question for both, and both are then
// read-only; the status bar names who holds them, each by name when they differ. A base
// opened alone whose workspace is held too asks once as well.
TEST_F(Partage, OneQuestionForTheWorkspaceAndItsBase) {
    demarre();
    const QString b = base("base3.mkb", "parc.mkb");
    const QString w = espace("site.zlt", b, {"Atelier"});
    const QByteArray collegue = "Anne Roux,aroux,compta-2,18.04.2024 11:05,file:///y;";
    const struct {
        const char* name;
        QString ouvert;
        QByteArray detenteurBase;
        QString question;
        QString statut;
    } cases[] = {
        {"the workspace", w, kAutre, questionOccupee("La base Zolta", w),
         "Lecture seule : ouverte par " + kAutreDecrit},
        {"the workspace, its base held by another", w, collegue,
         questionOccupee("La base Zolta", w),
         "Lecture seule : base Zolta ouverte par " + kAutreDecrit +
             " ; base Matériel ouverte par Anne Roux (aroux), sur le poste compta-2, depuis le "
             "18.04.2024 11:05"},
        {"the base alone", b, kAutre, questionOccupee("La base Matériel", b),
         "Lecture seule : ouverte par " + kAutreDecrit},
    };
    for (const auto& c : cases) {
        ouvertAilleurs(w);
        ouvertAilleurs(b, c.detenteurBase);
        ui.clear();
        ui.answer(IDYES);
        ouvre(c.ouvert);
        EXPECT_EQ(ui.questions(), QStringList{c.question}) << c.name;
        EXPECT_TRUE(app->sessionZolta().lectureSeule()) << c.name;
        EXPECT_TRUE(app->sessionMateriel().lectureSeule()) << c.name;
        EXPECT_EQ(etat().travail.sNomBaseM, b) << c.name;
        EXPECT_EQ(etat().base.info.iNbFeuille, 3) << c.name;
        EXPECT_EQ(app->sLectureSeule(), c.statut) << c.name;
        EXPECT_TRUE(app->FermeBaseZolta()) << c.name;
        EXPECT_EQ(TempDir::read(verrou(b)), c.detenteurBase) << c.name;
    }

    // A lock left by a run of this host that ended: the answer given for the workspace
    // serves its base too.
    const LockOwner moi = FileLock::self();
    const QByteArray perime =
        (",moi," + moi.host + ",01.01.2024 08:00,zolta-micro:999999:1;").toUtf8();
    for (const int reponse : {IDYES, IDNO}) {
        ouvertAilleurs(w, perime);
        ouvertAilleurs(b, perime);
        ui.clear();
        ui.answer(reponse);
        ouvre(w);
        EXPECT_EQ(ui.questions().size(), 1) << reponse;
        EXPECT_EQ(app->sessionZolta().lectureSeule(), reponse == IDNO) << reponse;
        EXPECT_EQ(app->sessionMateriel().lectureSeule(), reponse == IDNO) << reponse;
        EXPECT_EQ(FileLock::status(b),
                  reponse == IDYES ? FileLock::Status::Ours : FileLock::Status::Stale)
            << reponse;
        EXPECT_TRUE(app->FermeBaseZolta()) << reponse;
    }
}

// Sauver sous... from a read-only workspace writes the workspace and a copy of its base
// beside it, under the workspace's name, or a free name when a file has it already; both
// are then the user's own files, locked and saved, and reopen with every change.
TEST_F(Partage, SaveAsFromReadOnlyKeepsTheWorkspaceAndItsBase) {
    demarre();
    const QString b = base("base3.mkb", "parc.mkb");
    const QString w = espace("site.zlt", b, {"Atelier"});
    const QByteArray baseAvant = TempDir::read(b);
    const QByteArray espaceAvant = TempDir::read(w);
    const QByteArray autreBase = "BASE_M\r\nnb_feuille 0\r\n";
    dir.write("copie.mkb", autreBase);
    ouvertAilleurs(w);
    ouvertAilleurs(b);
    ui.answer(IDYES);
    ouvre(w);
    ASSERT_TRUE(app->sessionMateriel().lectureSeule());

    ui.prompt(true, "Réserve");
    ASSERT_TRUE(app->planService().CommandeNouveauPlan());
    GridTable& m = etat().base.grilles.Grille_M;
    m.setCell(iGetLigneFeuille(m, ColM::Numero, 5), ColM::Cout, "1 200 €");
    etat().base.info.iModifie = 1;

    const QString copie = dir.file("copie.zlt");
    const QString copieBase = dir.file("copie (2).mkb");
    ui.clear();
    ui.saveFile(copie);
    app->SauveSous();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(TempDir::read(w), espaceAvant);
    EXPECT_EQ(TempDir::read(b), baseAvant);
    EXPECT_EQ(TempDir::read(dir.file("copie.mkb")), autreBase);
    EXPECT_EQ(valeur(copie, "Infos Plans", "DataPlan"), copieBase);
    EXPECT_EQ(etat().travail.sNomBaseM, copieBase);
    EXPECT_EQ(etat().base.nomBaseLabel(), "COPIE (2).MKB");
    for (const QString& f : {copie, copieBase})
        EXPECT_EQ(FileLock::status(f), FileLock::Status::Ours) << f.toStdString();
    EXPECT_FALSE(app->sessionMateriel().lectureSeule());
    EXPECT_EQ(etat().iModifie(), 0);
    EXPECT_EQ(app->caption(), "Zolta Micro");

    EXPECT_TRUE(app->FermeBaseZolta());
    EXPECT_EQ(TempDir::read(verrou(b)), kAutre);
    ouvre(copie);
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_EQ(etat().plans.iNbrePlan(), 2);
    EXPECT_EQ(etat().travail.sNomBaseM, copieBase);
    EXPECT_EQ(m.cell(iGetLigneFeuille(m, ColM::Numero, 5), ColM::Cout), "1 200 €");
    EXPECT_EQ(etat().base.info.iNbFeuille, 3);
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
    EXPECT_EQ(app->caption(), "Zolta (base Matériel en lecture seule)"); // closed once before
    EXPECT_EQ(app->sLectureSeule(), "Base Matériel en lecture seule : ouverte par " + kAutreDecrit);
    EXPECT_TRUE(menus().isEnabled("MenuBaseSauver"));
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

// In a shared folder where each user may remove only their own files (the sticky bit of
// "chmod 3775"), a stale lock of another user cannot be removed: "Oui : retirer cette
// marque" says so and opens the file read-only, so that nobody works on it without a lock.
TEST_F(Partage, AStaleLockThatCannotBeRemovedOpensReadOnly) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the folder and the lock to another user needs root";
    demarre();
    const QString partage = dir.file("partage");
    ASSERT_TRUE(QDir().mkpath(partage));
    const QString w = partage + "/site.zlt";
    ASSERT_TRUE(QFile::copy(espace("site.zlt", "", {"Atelier"}), w));
    const LockOwner moi = FileLock::self();
    ouvertAilleurs(w, (",paul," + moi.host + ",01.01.2024 08:00,zolta-micro:999999:1;").toUtf8());
    const uid_t autre = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(verrou(w)).constData(), autre, autre), 0);
    ASSERT_EQ(::chown(QFile::encodeName(partage).constData(), autre, autre), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(partage).constData(), 03777), 0);
    ASSERT_EQ(FileLock::status(w), FileLock::Status::Stale);

    test::UserRights utilisateur;
    ui.answer(IDYES);
    ouvre(w);
    ASSERT_TRUE(etat().travail.ouvert());
    EXPECT_TRUE(app->sessionZolta().lectureSeule());
    ASSERT_EQ(ui.infos().size(), 1);
    EXPECT_TRUE(ui.infos()[0].contains("ne peut être ni retirée ni remplacée"));
    EXPECT_TRUE(ui.infos()[0].contains(verrou(w)));
    EXPECT_EQ(FileLock::status(w), FileLock::Status::Stale);
    EXPECT_TRUE(app->FermeBaseZolta());
}
