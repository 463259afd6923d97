#include "app/copiesecours.h"
#include "app/planservice.h"
#include "app/sheetservice.h"

#include "appfixture.h"
#include "core/filelock.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"
#include "materiel/feuilleops.h"
#include "plans/etatplans.h"
#include "plans/planstorage.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace zolta;
using namespace zolta::test;

namespace {

const QString kNote = QStringLiteral("Garantie jusqu'au 31/12 : 1 250 € HT\n"
                                     "Écran changé — « clé » sous le clavier\n"
                                     "\n"
                                     "  dernière ligne indentée");

int mode(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// The program started again and again by one user: the documents and the state folder
// (where the recovery copies live) stay from one run to the next, the settings do not.
class SecoursTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // A case of a table starts afresh: documents and copies of its own.
        docs = racine.path() + "/docs" + QString::number(runs);
        etatDir = racine.path() + "/etat" + QString::number(runs);
        QDir().mkpath(docs);
        relance();
    }

    // A new run of the program: what was not saved is only in the recovery copy.
    void relance() {
        app.reset();
        dir.setPath(racine.path() + "/run" + QString::number(++runs));
        QDir().mkpath(dir.path());
        QProcessEnvironment env;
        env.insert("TMP", dir.path());
        env.insert("XDG_STATE_HOME", etatDir);
        app = std::make_unique<Application>(dir.path(), env);
        app->copiesSecours().horloge = [] {
            return QDateTime(QDate(2026, 12, 14), QTime(10, 32, 17));
        };
    }

    QString doc(const QString& name) const { return docs + "/" + name; }

    // Parc.zlt with one plan, and its base with one sheet, opened and changed: a sheet
    // validated in the editor (accents, €, a note of several lines), an icon with its label.
    void ouvreEtModifie() {
        QFile::copy(TempDir::fixture("app/base1.mkb"), doc("Parc.mkb"));
        const QString text = "[Infos Plans]\r\nDataPlan=" + doc("Parc.mkb") +
                             "\r\nNbPlan=1\r\n[Plan0]\r\nNomPlan=Bâtiment Él\r\nNbIconePlan=0\r\n";
        QFile f(doc("Parc.zlt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeWindows1252(text));
        f.close();
        demarre();
        ouvre(doc("Parc.zlt"));
        ASSERT_EQ(etat().travail.sNomBaseM, doc("Parc.mkb"));
        ASSERT_EQ(etat().iModifie(), 0);

        SheetService& s = app->sheetService();
        ASSERT_TRUE(s.CommandeCreerFeuille());
        EnteteFeuille& h = s.saisie().M_Form();
        h.NomText = "Poste d'Hélène — accueil";
        h.NumSerieText = "SN-Ç€-42";
        h.CoutText = "1 250 €";
        s.saisie().M_NoteForm().TextNote = kNote;
        ASSERT_TRUE(s.Enregistrer().enregistre);
        s.FinEdition();
        EXPECT_TRUE(ui.errors().isEmpty());
        ui.clear();
    }

    void ajouteIcone() {
        EtatPlans& plans = etat().plans;
        plans.ActivePlan(plans.iIdPlan());
        DescriptionMateriel d;
        d.sNomMateriel = "Imprimante « couleur »";
        d.sNumSerie = "Série-é";
        d.sReseau = "10.0.0.7";
        d.iNumFeuille = 2;
        ASSERT_GE(plans.CreateImage(d, 3, false), 0);
        etat().travail.noteModification();
    }

    // Everything the document holds, as its writers put it into files.
    QByteArray contenu() {
        QBuffer base;
        base.open(QIODevice::WriteOnly);
        SauveBaseM(etat().base, base, etat().travail.sNomBaseM);
        IniDocument plans;
        SauvePlans(etat().plans, plans, etat().travail.sNomBaseZolta, etat().travail.sNomBaseM);
        return base.data() + "\n----\n" + plans.toBytes();
    }
    // The same once saved and read again: an empty field reads back as the format's "no
    // value", as after any save.
    QByteArray relu(const QByteArray& contenu) {
        const qsizetype fin = contenu.indexOf("\n----\n");
        BaseM base(etat().textes);
        QBuffer in;
        in.setData(contenu.left(fin));
        in.open(QIODevice::ReadOnly);
        EXPECT_TRUE(ChargeBaseM(base, in, "relu.mkb"));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        SauveBaseM(base, out, "relu.mkb");
        VideBaseM(base);
        return out.data() + contenu.mid(fin);
    }

    QString copie() const { return app->copiesSecours().dossier(doc("Parc.zlt")); }
    QString question() const {
        return "Récupérer les modifications non enregistrées de Parc.zlt du 14/12 à 10:32 ?";
    }

    QString docs;
    QString etatDir;
};

} // namespace

// The copy is written at a validated sheet and at the clock's tick, owner-only; after a
// crash the next start offers it, and Oui gives back every field, marked modified.
TEST_F(SecoursTest, ACrashLosesNothingThatACopyHeld) {
    ouvreEtModifie();
    ASSERT_TRUE(QFileInfo::exists(CopiesSecours::fichierBase(copie())));
    EXPECT_EQ(mode(etatDir + "/zolta-micro"), 0700);
    EXPECT_EQ(mode(copie()), 0700);
    for (const QString& f :
         {CopiesSecours::fichierEspace(copie()), CopiesSecours::fichierBase(copie()),
          CopiesSecours::fichierInfos(copie())})
        EXPECT_EQ(mode(f), 0600) << f.toStdString();

    ajouteIcone();
    QFile::remove(CopiesSecours::fichierEspace(copie()));
    app->EcritCopieSecours(); // the clock's tick
    ASSERT_TRUE(QFileInfo::exists(CopiesSecours::fichierEspace(copie())));
    const QByteArray attendu = contenu();
    // What the run holds and nowhere else: the sheet with its note, the icon and its label.
    for (const char* texte : {"Poste d'Hélène — accueil", "SN-Ç€-42", "Écran changé — « clé »",
                              "  dernière ligne indentée", "Imprimante « couleur »|Série-é"})
        ASSERT_TRUE(attendu.contains(encodeWindows1252(QString::fromUtf8(texte)))) << texte;
    ASSERT_FALSE(TempDir::read(doc("Parc.mkb")).contains("SN-"));
    const int feuilles = etat().base.info.iNbFeuille;

    relance(); // the program ends without a save: killed, a power cut
    ui.answer(IDYES);
    demarre();
    EXPECT_EQ(ui.questions(), QStringList{question()});
    EXPECT_TRUE(ui.errors().isEmpty());
    EXPECT_EQ(etat().travail.sNomBaseZolta, doc("Parc.zlt"));
    EXPECT_EQ(etat().travail.sNomBaseM, doc("Parc.mkb"));
    EXPECT_EQ(etat().base.info.sChemin, doc("Parc.mkb"));
    EXPECT_EQ(etat().base.info.iNbFeuille, feuilles);
    EXPECT_EQ(contenu().toStdString(), relu(attendu).toStdString());
    EXPECT_EQ(etat().iModifie(), 1);
    EXPECT_TRUE(etat().travail.bModifie);
    EXPECT_TRUE(menus().isEnabled("MenuBaseSauver"));
    ui.clear();

    // Saved to the original only by the user's save, which removes the copy.
    EXPECT_TRUE(app->SauveTout());
    EXPECT_FALSE(QFileInfo::exists(copie()));
    relance();
    demarre();
    ouvre(doc("Parc.zlt"));
    EXPECT_EQ(ui.questions(), QStringList{});
    EXPECT_EQ(contenu().toStdString(), relu(attendu).toStdString());
}

// Each way a copy ends: refused at the offer, a save, a close where the user lets the
// changes go, a quit with Non; and a copy left for later with Annuler.
TEST_F(SecoursTest, ACopyGoesWhenRefusedSavedOrLetGo) {
    const struct {
        const char* name;
        int reponse; // to the offer, when the file is opened again
        bool reste;
    } offres[] = {{"Non", IDNO, false}, {"Annuler", IDCANCEL, true}};
    for (const auto& c : offres) {
        SetUp();
        ouvreEtModifie();
        relance();
        ui.answer(IDCANCEL); // the offer at start: later
        demarre();
        ui.clear();
        ui.answer(c.reponse);
        ouvre(doc("Parc.zlt"));
        EXPECT_EQ(ui.questions(), QStringList{question()}) << c.name;
        EXPECT_EQ(QFileInfo::exists(copie()), c.reste) << c.name;
        EXPECT_EQ(etat().iModifie(), 0) << c.name;
        ui.clear();
    }

    const struct {
        const char* name;
        std::function<void()> fin;
    } fins[] = {
        {"Sauver", [this] { EXPECT_TRUE(app->SauveTout()); }},
        {"Fermer, Oui à « fermer la Base ? »",
         [this] {
             ui.answer(IDYES);
             EXPECT_TRUE(app->FermeBaseZolta());
         }},
        {"Quitter, Non à « les sauvegarder ? »",
         [this] {
             ui.answer(IDNO);
             EXPECT_TRUE(quitte());
         }},
    };
    for (const auto& c : fins) {
        SetUp();
        ouvreEtModifie();
        ASSERT_TRUE(QFileInfo::exists(copie())) << c.name;
        c.fin();
        EXPECT_FALSE(QFileInfo::exists(copie())) << c.name;
        ui.clear();
    }
}

// Nothing unsaved, nothing kept: a tick with no change, and every change undone.
TEST_F(SecoursTest, NoCopyWithoutUnsavedChanges) {
    demarre();
    const QString w = espace("Vide.zlt", "", {"Plan"});
    ouvre(w);
    app->EcritCopieSecours();
    EXPECT_FALSE(QFileInfo::exists(etatDir + "/zolta-micro"));

    const int enregistre = etat().travail.iEtatEnregistre;
    etat().travail.noteModification();
    app->EcritCopieSecours();
    const QString d = app->copiesSecours().dossier(w);
    EXPECT_TRUE(QFileInfo::exists(CopiesSecours::fichierEspace(d)));
    EXPECT_FALSE(QFileInfo::exists(CopiesSecours::fichierBase(d))); // no base, none copied
    etat().travail.retourneA(enregistre);
    ASSERT_EQ(etat().iModifie(), 0);
    app->EcritCopieSecours();
    EXPECT_FALSE(QFileInfo::exists(d));
}

// The question says when an original changed on disk since the copy was taken.
TEST_F(SecoursTest, AChangedOriginalIsSaidInTheQuestion) {
    const struct {
        const char* name;
        const char* fichier;
        bool supprime;
        const char* attention;
    } cases[] = {
        {"workspace rewritten", "Parc.zlt", false,
         "Attention : le fichier Parc.zlt a été modifié sur le disque depuis cette copie."},
        {"base rewritten", "Parc.mkb", false,
         "Attention : le fichier Parc.mkb a été modifié sur le disque depuis cette copie."},
        {"base removed", "Parc.mkb", true,
         "Attention : le fichier Parc.mkb a été supprimé depuis cette copie."},
    };
    for (const auto& c : cases) {
        SetUp();
        ouvreEtModifie();
        relance();
        const QString f = doc(QString::fromUtf8(c.fichier));
        if (c.supprime) {
            ASSERT_TRUE(QFile::remove(f));
        } else {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("\r\n");
        }
        ui.answer(IDCANCEL);
        demarre();
        EXPECT_EQ(ui.questions(), QStringList{question() + "\n\n" + QString::fromUtf8(c.attention)})
            << c.name;
        ui.clear();
    }
}

// A copy that cannot be read is said in French and removed; the document opens as saved.
TEST_F(SecoursTest, ACorruptCopyIsRefusedAndRemoved) {
    const struct {
        const char* name;
        QString fichier;
        QByteArray octets;
    } cases[] = {
        {"info file cut", "infos.ini", "[Copie de secours]\r\nEspace=%2Fx"},
        {"info file of another workspace", "infos.ini",
         "[Copie de secours]\r\nEspace=%2Fautre.zlt\r\nDate=2026-12-14T10:32:00\r\n"},
        {"workspace copy not a workspace", "espace.zlt",
         "\x7f"
         "ELF\x02\x01"},
        {"base copy not a base", "base.mkb", "PK\x03\x04 une archive"},
    };
    for (const auto& c : cases) {
        SetUp();
        ouvreEtModifie();
        relance();
        QFile f(copie() + "/" + c.fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << c.name;
        f.write(c.octets);
        f.close();
        demarre();
        ouvre(doc("Parc.zlt"));
        const QStringList errors = ui.errors();
        ASSERT_EQ(errors.size(), 1) << c.name;
        EXPECT_TRUE(errors[0].startsWith("La copie de secours des modifications non enregistrées"))
            << c.name << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains("est illisible ou incomplète")) << c.name;
        EXPECT_TRUE(ui.questions().isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(copie())) << c.name;
        EXPECT_EQ(etat().iModifie(), 0) << c.name;
        EXPECT_EQ(etat().travail.sNomBaseZolta, doc("Parc.zlt")) << c.name;
        ui.clear();
    }
}

// A copy that cannot be written disturbs nothing: no box, one status line, the work goes
// on; the line goes once a copy is written again.
TEST_F(SecoursTest, ACopyThatCannotBeWrittenIsOneStatusLine) {
    QStringList lignes;
    ouvreEtModifie();
    QObject::connect(app.get(), &Application::secoursChanged,
                     [&](const QString& t) { lignes << t; });
    const QString d = copie();
    QDir(d).removeRecursively();
    QFile bloque(d); // a file where the folder should be
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    ajouteIcone();
    app->EcritCopieSecours();
    app->EcritCopieSecours();
    EXPECT_EQ(ui.count(Ui::Box::Error) + ui.count(Ui::Box::Info), 0);
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_TRUE(lignes[0].startsWith("Copie de secours des modifications impossible : "));
    EXPECT_EQ(etat().iModifie(), 1);

    ASSERT_TRUE(QFile::remove(d));
    app->EcritCopieSecours();
    EXPECT_EQ(lignes, (QStringList{lignes[0], QString()}));
    EXPECT_TRUE(QFileInfo::exists(CopiesSecours::fichierInfos(d)));
}

// Another run of the program has the document open: its copy is its own, not offered.
TEST_F(SecoursTest, ACopyOfADocumentOpenElsewhereIsNotOffered) {
    ouvreEtModifie();
    const QString d = copie();
    auto autre = std::move(app); // still running, with the lock on Parc.zlt
    relance();
    demarre();
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(d));
    app.reset();
    autre.reset();
}

// A document another user has open is worked on read-only: no copy is written for it, and
// the copy this user's earlier run left of it is neither offered, replaced nor removed.
TEST_F(SecoursTest, AReadOnlySessionLeavesCopiesAlone) {
    ouvreEtModifie();
    const QString espace = CopiesSecours::fichierEspace(copie());
    const QByteArray avant = TempDir::read(espace);
    relance();
    QFile lock(FileLock::lockPath(doc("Parc.zlt")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("Jean Dupont,jdupont,bureau-3,18.04.2024 10:32,file:///x;");
    lock.close();
    demarre();
    EXPECT_TRUE(ui.questions().isEmpty());

    ui.answer(IDYES); // open it read-only
    ouvre(doc("Parc.zlt"));
    ASSERT_TRUE(app->sessionZolta().lectureSeule());
    EXPECT_EQ(ui.questions().size(), 1);
    ajouteIcone();
    app->EcritCopieSecours();
    EXPECT_EQ(TempDir::read(espace), avant);

    ui.answer(IDYES); // close it, letting the change go
    EXPECT_TRUE(app->FermeBaseZolta());
    EXPECT_EQ(TempDir::read(espace), avant);
    ui.clear();
}

// A new workspace that was never saved: the next start makes it again under its name, with
// its plans, to be saved by the user.
TEST_F(SecoursTest, ANewWorkspaceNeverSavedComesBack) {
    demarre();
    const QString w = doc("Neuf é.zlt");
    ui.saveFile(w);
    app->NouvelleBaseZolta();
    ui.prompt(true, "Rez-de-chaussée");
    ASSERT_TRUE(app->planService().CommandeNouveauPlan());
    ajouteIcone();
    app->EcritCopieSecours();
    ui.clear();
    ASSERT_FALSE(QFileInfo::exists(w));

    relance();
    ui.answer(IDYES);
    demarre();
    EXPECT_EQ(ui.questions(),
              QStringList{"Récupérer les modifications non enregistrées de Neuf é.zlt du 14/12 "
                          "à 10:32 ?"});
    EXPECT_TRUE(ui.errors().isEmpty());
    EXPECT_EQ(etat().travail.sNomBaseZolta, w);
    ASSERT_EQ(etat().plans.iNbrePlan(), 1);
    EXPECT_EQ(etat().plans.iNbreIcones(), 1);
    EXPECT_EQ(etat().iModifie(), 1);
    EXPECT_TRUE(app->SauveTout());
    EXPECT_TRUE(
        TempDir::read(w).contains(encodeWindows1252(QStringLiteral("NomPlan=Rez-de-chaussée"))));
    EXPECT_FALSE(QFileInfo::exists(app->copiesSecours().dossier(w)));
    ui.clear();
}
