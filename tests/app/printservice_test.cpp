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
        service().setImprimante([this] {
            auto target = std::make_unique<RecordingTarget>();
            target->fichiers = fichiers;
            ++imprimantes;
            return target;
        });
        ui.clear();
    }

    PrintService& service() { return app->printService(); }

    QStringList fichiers;
    int imprimantes = 0; // printers made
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

// A document the windows printed into a PDF file: a file cut short (a full disk) is
// removed and reported, a whole one is named to the user.
TEST(PrintService, DocumentPrintedIntoAPdfFile) {
    const struct {
        const char* name;
        QByteArray contenu;
        bool complet;
    } cases[] = {
        {"whole", "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n", true},
        {"cut short", "%PDF-1.4\n1 0 obj\n<<>>\nend", false},
    };
    for (const auto& c : cases) {
        FakeUi ui;
        TempDir dir;
        const QString pdf = dir.write("Aide.pdf", c.contenu);
        EXPECT_EQ(SignaleDocumentPdf(pdf), c.complet) << c.name;
        EXPECT_EQ(QFileInfo::exists(pdf), c.complet) << c.name;
        if (c.complet) {
            EXPECT_EQ(ui.infos(), QStringList{"Aucune imprimante n'est installée : le document a "
                                              "été enregistré dans le fichier <" +
                                              pdf + ">."})
                << c.name;
            EXPECT_TRUE(ui.errors().isEmpty()) << c.name;
        } else {
            ASSERT_EQ(ui.errors().size(), 1) << c.name;
            EXPECT_TRUE(ui.errors()[0].startsWith("Erreur lors de l'impression")) << c.name;
            EXPECT_TRUE(ui.errors()[0].contains(pdf)) << c.name;
        }
    }
}
