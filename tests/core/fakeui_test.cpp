/*
 * Checks that the scripted user interface reports each message box the test never read, each
 * scripted answer left unused, and each question, prompt or file dialog reached with nothing
 * scripted. Each case runs on its own FakeUi, and the reports it makes while alive and as it is
 * destroyed are compared, in order, with the expected list.
 */
#include "core/messages.h"
#include "support/fakeui.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zolta;
using zolta::test::FakeUi;

// The scripted Ui fails a test that leaves a box unread or an answer unused, and one that
// meets a question or a dialog nobody scripted.
TEST(FakeUi, FailsOnWhatTheTestDidNotExpect) {
    const struct {
        const char* name;
        std::function<void(FakeUi&)> run;
        QStringList failures;
    } cases[] = {
        {"everything expected",
         [](FakeUi& ui) {
             // The chain queues one question answer and one open-dialog result, and the question
             // and dialog below use both, so nothing is left over.
             ui.answer(IDYES).openFile("/a.zlt");
             MsgQuestion("Q");
             sDialogueOuvrir("x", "Ouvrir", "*", ".zlt");
             MsgErreur("E");
             MsgInfo("I");
             // An error box is kept with two line breaks added, an info box as given; reading both
             // lists leaves nothing unread.
             EXPECT_EQ(ui.errors(), QStringList{"E\r\n\r\n"});
             EXPECT_EQ(ui.infos(), QStringList{"I"});
         },
         {}},
        {"cleared boxes",
         [](FakeUi& ui) {
             MsgInfo("I");
             // clear drops the unread info box, so no report follows.
             ui.clear();
         },
         {}},
        {"an error box never read",
         [](FakeUi& ui) {
             MsgErreur("E");
             MsgInfo("I");
             // Only the infos are read, so the error box alone is reported.
             EXPECT_EQ(ui.infos(), QStringList{"I"});
         },
         {"FakeUi: error box never looked at by the test: \"E\""}},
        {"answers left",
         [](FakeUi& ui) { ui.answer(IDNO).prompt(true, "Plan").print(true, 2); },
         {"FakeUi: scripted answers left unused: answer 7, prompt \"Plan\", print 2"}},
        {"unscripted question and dialogs",
         [](FakeUi&) {
             // With nothing queued, each of the three calls adds its own report, in call order.
             MsgQuestion("Q ?");
             QString reponse;
             bSaisieTexte("Nom ?", reponse);
             sDialogueEnregistrer("x", "Enregistrer", "*", ".zlt");
         },
         {"FakeUi: nothing scripted for the question \"Q ?\"",
          "FakeUi: nothing scripted for the prompt \"Nom ?\"",
          "FakeUi: nothing scripted for the file dialog \"Enregistrer\""}},
    };
    for (const auto& c : cases) {
        QStringList failures;
        {
            // The inner block ends the FakeUi before the comparison, so reports made as it is
            // destroyed are counted.
            FakeUi ui;
            // Each report is collected as a string instead of going elsewhere, which lets expected
            // failures be compared.
            ui.setFailureReport([&failures](const QString& f) { failures << f; });
            c.run(ui);
        }
        EXPECT_EQ(failures, c.failures) << c.name;
    }
}
