/*
 * Tests the message helpers, each of which goes through FakeUi. MsgErreur composes error text from
 * a title and an optional ZoltaError, and MsgQuestion returns the answers scripted beforehand.
 * MsgAttente and FinAttente set and clear a busy state and its help text, the input and dialog
 * helpers read scripted replies, and two functions compute window positions.
 */
#include "core/messages.h"
#include "support/fakeui.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

using namespace zolta;
using zolta::test::FakeUi;

TEST(Messages, ErrorTextComposition) {
    struct Case {
        const char* name;
        std::optional<ZoltaError> error;
        QString expected;
    };
    // The text is the title, then " : code" when there is an error, then a blank line and the
    // description. A line number adds " - Ligne n° n", and a system error adds its text after a
    // further blank line.
    const std::vector<Case> cases = {
        {"no error", std::nullopt, "Erreur dans X()\r\n\r\n"},
        {"code and description", ZoltaError(53, "Fichier introuvable"),
         "Erreur dans X() : 53\r\n\r\nFichier introuvable"},
        {"with line", ZoltaError(9, "Indice", 120),
         "Erreur dans X() : 9\r\n\r\nIndice - Ligne n° 120"},
        {"with system text", ZoltaError(70, "Permission refusée", 0, ENOENT),
         "Erreur dans X() : 70\r\n\r\nPermission refusée\r\n\r\n" + sMessageSysteme(ENOENT)},
    };
    for (const auto& c : cases) {
        FakeUi ui;
        if (c.error)
            MsgErreur("Erreur dans X()", *c.error);
        else
            MsgErreur("Erreur dans X()");
        ASSERT_EQ(ui.messages().size(), 1u) << c.name;
        EXPECT_EQ(ui.messages()[0].title, "Un message d'erreur") << c.name;
        EXPECT_EQ(ui.messages()[0].text, c.expected) << c.name;
    }
    EXPECT_FALSE(sMessageSysteme(ENOENT).isEmpty());
    EXPECT_TRUE(sMessageSysteme(0).isEmpty());
}

TEST(Messages, QuestionsAndWaitNotice) {
    FakeUi ui;
    ui.answer(IDYES).answer(IDCANCEL);
    EXPECT_EQ(MsgQuestion("Q1"), IDYES);
    EXPECT_EQ(MsgQuestion("Q2"), IDCANCEL);
    QStringList echecs;
    ui.setFailureReport([&echecs](const QString& echec) { echecs << echec; });
    // With no scripted answer the question returns IDCANCEL and reports a failure. The test routes
    // that report into echecs, then restores the normal hook.
    EXPECT_EQ(MsgQuestion("Q3"), IDCANCEL); // nothing scripted: refused, and the test fails
    ui.setFailureReport(zolta::test::reportTestFailure);
    EXPECT_EQ(ui.unexpected, 1);
    EXPECT_EQ(echecs, QStringList{"FakeUi: nothing scripted for the question \"Q3\""});
    EXPECT_EQ(ui.messages()[0].title, "Répondez à la question");

    MsgAttente();
    EXPECT_TRUE(ui.busy);
    EXPECT_EQ(ui.helpText(), "Traitement en cours, patientez s.v.p....");
    MsgAttente("Chargement");
    // One FinAttente clears the busy state even after two MsgAttente calls.
    FinAttente();
    EXPECT_FALSE(ui.busy);
    EXPECT_TRUE(ui.helpText().isEmpty());

    MsgInfo("Fait");
    EXPECT_EQ(ui.messages().back().title, "Un message d'information");
}

TEST(Messages, PromptAndDialogs) {
    FakeUi ui;
    QString answer = "initial";
    // A refusal returns false but still overwrites answer, and an accepted empty reply also
    // returns false. Accepted blanks return true.
    ui.prompt(true, "").prompt(false, "tapé").prompt(true, "  ");
    EXPECT_FALSE(bSaisieTexte("Nom ?", answer));
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(bSaisieTexte("Nom ?", answer));
    EXPECT_EQ(answer, "tapé");
    EXPECT_TRUE(bSaisieTexte("Nom ?", answer)); // blanks count as an answer

    ui.openFile("  /tmp/a.txt ");
    // The chosen path is trimmed. Empty arguments give the default title and filter.
    EXPECT_EQ(sDialogueOuvrir("", "", "", ""), "/tmp/a.txt");
    EXPECT_EQ(ui.dialogTitles.back(), "Sélectionnez un fichier");
    EXPECT_EQ(ui.dialogFilters.back(), "Textes (*.txt)|*.txt|Tous les fichiers (*.*)|*.*");

    int copies = -5;
    ui.print(true, 0).print(true, 2);
    EXPECT_FALSE(bDialogueImprimer("  ", copies));
    EXPECT_EQ(ui.dialogTitles.back(), "Imprimer");
    EXPECT_TRUE(bDialogueImprimer("Fiche", copies));
    EXPECT_EQ(copies, 2);
}

TEST(Messages, WindowPlacement) {
    // Centring gives (15360 - 6750) / 2 = 4305 and (11520 - 1860) / 2 = 4830.
    const auto c = CentreFenetre(15360, 11520, 6750, 1860);
    EXPECT_EQ(c.left, 4305);
    EXPECT_EQ(c.top, 4830);
    // Bottom-right placement leaves a margin of 50 on the right and 500 at the bottom.
    const auto b = PlaceFenetreBasDroite(15360, 11520, 5000, 3000);
    EXPECT_EQ(b.left, 15360 - 5050);
    EXPECT_EQ(b.top, 11520 - 3500);
}
