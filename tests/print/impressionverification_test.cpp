/*
 * Tests that ImprimeVerification prints a verification report on a RecordingTarget, with FakeUi
 * standing in for the print dialog. One fixed report is printed in two ways. The first test checks
 * the jobs, the job name, the body lines and the band of the first page. The second checks that a
 * cancelled dialog starts no job.
 */
#include "recordingtarget.h"

#include "plans/verification.h"
#include "print/impressionverification.h"
#include "support/fakeui.h"

#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::RecordingTarget;

namespace {

// Each anomaly is of a different kind, so each kind's heading shows a count of (1); the three
// trailing braces leave the remaining fields of each anomaly at their defaults.
RapportVerification rapport() {
    RapportVerification r;
    r.nbFeuilles = 3;
    r.nbIcones = 2;
    r.anomalies.push_back({GenreAnomalie::FeuilleSansPlan,
                           QStringLiteral("Feuille n° 12 : ACCUEIL n'est placée sur aucun plan."),
                           {},
                           {},
                           {}});
    r.anomalies.push_back({GenreAnomalie::SerieEnDouble,
                           QStringLiteral("Numéro de série « A123 » sur 2 feuilles : n° 3, 7"),
                           {},
                           {},
                           {}});
    return r;
}

} // namespace

// The report printed as one job per copy: the band of the reports naming the base, its
// title, the counts, each kind with its lines.
TEST(ImpressionVerification, TitleCountsAndLinesPerCopy) {
    FakeUi ui;
    // The dialog is accepted with 2 copies, which the target must record as two separate jobs.
    ui.print(true, 2);
    RecordingTarget p;
    ASSERT_TRUE(ImprimeVerification(rapport(), QStringLiteral("parc"), p));
    ASSERT_EQ(p.jobs.size(), 2u);
    EXPECT_EQ(p.jobNames().value(0), QStringLiteral("Vérification de l'inventaire"));
    const QString tout = p.toutesLignes(0).join(u'\n');
    for (const char* attendu :
         {"VÉRIFICATION DE L'INVENTAIRE", "3 feuilles, 2 icônes sur les plans.", "2 anomalies.",
          "Feuilles placées sur aucun plan (1)",
          "- Feuille n° 12 : ACCUEIL n'est placée sur aucun plan.",
          "Numéros de série en double (1)"})
        EXPECT_TRUE(tout.contains(QString::fromUtf8(attendu))) << attendu << "\n"
                                                               << tout.toStdString();
    // The texts of the first job's first page band are joined with '|' so that a failure message
    // shows all of them; the report fits on one page, hence sNumeroPage(1, 1).
    const QString bandeau = p.bandeau(0, 1).join(u'|');
    EXPECT_TRUE(bandeau.contains(QStringLiteral("Vérification de l'inventaire")))
        << bandeau.toStdString();
    EXPECT_TRUE(bandeau.contains(QStringLiteral("parc"))) << bandeau.toStdString();
    EXPECT_TRUE(bandeau.contains(sNumeroPage(1, 1))) << bandeau.toStdString();
    EXPECT_EQ(p.finishedJobs(), 2);
}

// Annuler in the print dialog prints nothing.
TEST(ImpressionVerification, CancelledDialogPrintsNothing) {
    FakeUi ui;
    ui.print(false);
    RecordingTarget p;
    // Cancelling still returns true: a refused dialog is not an error, it only prints nothing.
    EXPECT_TRUE(ImprimeVerification(rapport(), QStringLiteral("parc"), p));
    EXPECT_TRUE(p.jobs.empty());
}
