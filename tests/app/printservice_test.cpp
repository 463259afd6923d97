#include "app/printservice.h"

#include "appfixture.h"
#include "print/recordingtarget.h"
#include "support/tempdir.h"

#include <QFileInfo>

using namespace zolta;
using namespace zolta::test;

namespace {

// The print service on recording printers: one per printout, kept for the test.
class PrintServiceTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        demarre();
        service().setImprimante([this](const Impression& impression) {
            auto target = std::make_unique<RecordingTarget>();
            target->fichiers = fichiers;
            ++imprimantes;
            noms << impression.nom;
            return target;
        });
        ui.clear();
    }

    PrintService& service() { return app->printService(); }

    QStringList fichiers;
    int imprimantes = 0; // printers made
    QStringList noms;    // the printouts' names, one per printer
};

} // namespace

TEST(PrintService, PdfFilesMessage) {
    EXPECT_EQ(sMessageFichiersPdf({}), "");
    EXPECT_EQ(sMessageFichiersPdf({"/tmp/a.pdf"}),
              "L'impression a été enregistrée dans le fichier </tmp/a.pdf>.");
    EXPECT_EQ(sMessageFichiersPdf({"/tmp/a.pdf", "/tmp/b.pdf"}),
              "L'impression a été enregistrée dans les fichiers </tmp/a.pdf>, </tmp/b.pdf>.");
}

// Each printout runs on a fresh printer; the user is told where files went.
TEST_F(PrintServiceTest, EachPrintoutOnItsOwnPrinterAndItsFilesTold) {
    ui.print(true, 1);
    service().ImprimeConsultation("Texte 1\r\n", "Texte 2\r\n");
    EXPECT_EQ(imprimantes, 1);
    EXPECT_TRUE(ui.infos().isEmpty());

    fichiers = QStringList{"/docs/Consultation.pdf"};
    ui.print(true, 1);
    service().ImprimeConsultation("Texte 1\r\n", "Texte 2\r\n");
    EXPECT_EQ(imprimantes, 2);
    EXPECT_EQ(ui.infos(), QStringList{sMessageFichiersPdf(fichiers)});
    EXPECT_TRUE(ui.allAnswersUsed());
}

// A sheet that is not in the base prints nothing and is no failure.
TEST_F(PrintServiceTest, UnknownSheetPrintsNothing) {
    EXPECT_TRUE(service().EditeFeuilleM(12));
    EXPECT_EQ(imprimantes, 1);
    EXPECT_TRUE(ui.dialogTitles.isEmpty());
}

TEST(PrintService, WithoutAPrinterNothingIsPrinted) {
    FakeUi ui;
    AppState etat;
    PrintService service(etat);
    EXPECT_TRUE(service.EditeFeuilleM(1));
    service.CommandeImprimerPlan();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.dialogTitles.isEmpty());
}

// The help printout: one job named after its title, the text on pages that carry their
// band, with no dialog.
TEST_F(PrintServiceTest, HelpTextIsPrintedWithItsBand) {
    // The target goes with the printout: what it recorded is kept as it goes.
    struct Garde : RecordingTarget {
        RecordingTarget* copie = nullptr;
        ~Garde() override {
            copie->jobs = jobs;
            copie->textes = textes;
            copie->bandeaux = bandeaux;
        }
    };
    RecordingTarget resultat;
    service().setImprimante([&](const Impression& impression) {
        auto target = std::make_unique<Garde>();
        target->copie = &resultat;
        noms << impression.nom;
        return target;
    });
    QString texte;
    for (int i = 1; i <= 120; ++i)
        texte += QStringLiteral("Ligne %1\r\n").arg(i);
    service().ImprimeTexte("Aide de Zolta Micro", texte);

    EXPECT_EQ(noms, QStringList{"Aide de Zolta Micro"});
    EXPECT_TRUE(ui.dialogTitles.isEmpty());
    EXPECT_TRUE(ui.errors().isEmpty());
    ASSERT_EQ(resultat.jobs.size(), 1u);
    const int pages = resultat.jobs[0].pages;
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(resultat.bandeau(0, page).contains(sNumeroPage(page, pages))) << page;
    EXPECT_EQ(resultat.textes.back().text, "Ligne 120");
}
