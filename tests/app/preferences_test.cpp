/*
 * Tests for loading preferences from an INI document, writing them back, and the helpers that
 * derive the autosave minutes, window sizes, default placement, control states and a window's move
 * away from what it shows. Loading goes through ChargeOptions into a Preferences and a Placement.
 * Writing goes through EcritOptions into an IniDocument, which is then read back with
 * ChargeOptions to check the round trip. Each case table pairs an input with the exact result its
 * helper must return.
 */
#include "app/preferences.h"
#include "core/inifile.h"
#include "support/fakeui.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;

namespace {

// Reads inline INI text through a read-only QBuffer, so tests can state their file as bytes.
// QBuffer needs a non-const QByteArray pointer, so the text is copied into a local first.
IniDocument iniDe(const QByteArray& text) {
    IniDocument ini;
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ini.read(buffer);
    return ini;
}

} // namespace

TEST(Preferences, DefaultsWhenTheFileSaysNothing) {
    Preferences prefs;
    Placement placement;
    // An empty IniDocument stands for a file with no keys, so every field must keep its default,
    // for example minutes "15" with open_appli, affiche_aide and init_feuille on.
    ChargeOptions(IniDocument(), prefs, placement);
    EXPECT_FALSE(prefs.position);
    EXPECT_FALSE(prefs.sauve_sauto);
    EXPECT_EQ(prefs.minutes, "15");
    EXPECT_FALSE(prefs.bak_file);
    EXPECT_TRUE(prefs.open_appli);
    EXPECT_TRUE(prefs.affiche_aide);
    EXPECT_FALSE(prefs.message);
    EXPECT_FALSE(prefs.sauve_feuille);
    EXPECT_FALSE(prefs.ram_textes);
    EXPECT_TRUE(prefs.init_feuille);
    EXPECT_FALSE(prefs.init_val);
}

TEST(Preferences, ReadsEveryKeyAndMovesTheWindowOnlyWithPosition) {
    // Booleans are written -1 for true and 0 for false, with CRLF line ends. init_feuille and
    // init_val sit under [materiel] and every other key under [Options].
    const QByteArray text = "[Options]\r\nposition=-1\r\nleft=1200\r\ntop=-300\r\n"
                            "sauve_sauto=-1\r\nminutes=150\r\nbak_file=-1\r\nopen_appli=0\r\n"
                            "affiche_aide=0\r\nmessage=-1\r\nsauve_feuille=-1\r\n"
                            "ram_textes=-1\r\n[materiel]\r\ninit_feuille=0\r\ninit_val=-1\r\n";
    Preferences prefs;
    Placement placement;
    ChargeOptions(iniDe(text), prefs, placement);
    EXPECT_TRUE(prefs.position);
    EXPECT_EQ(placement.left, 1200);
    EXPECT_EQ(placement.top, -300);
    EXPECT_TRUE(prefs.sauve_sauto);
    EXPECT_EQ(prefs.minutes, "15"); // the box's own rule cuts it
    EXPECT_TRUE(prefs.bak_file);
    EXPECT_FALSE(prefs.open_appli);
    EXPECT_FALSE(prefs.affiche_aide);
    EXPECT_TRUE(prefs.message);
    EXPECT_TRUE(prefs.sauve_feuille);
    EXPECT_FALSE(prefs.ram_textes) << "the text store reads its own mode";
    EXPECT_FALSE(prefs.init_feuille);
    EXPECT_TRUE(prefs.init_val);

    Preferences other;
    Placement unmoved;
    // With position=0, left and top are present but ignored, so the Placement keeps its
    // default-constructed values.
    ChargeOptions(iniDe("[Options]\r\nposition=0\r\nleft=1200\r\ntop=300\r\n"), other, unmoved);
    EXPECT_EQ(unmoved.left, Placement().left);
    EXPECT_EQ(unmoved.top, Placement().top);
}

TEST(Preferences, WrittenKeysReadBackAndFollowTheOrder) {
    FakeUi ui;
    Preferences prefs;
    prefs.bak_file = true;
    // An empty minutes value must be written as "minutes=" and read back as "15". ram_textes is
    // false here, yet ramTextesActuel=true must make "ram_textes=-1" appear in the written file.
    prefs.minutes.clear();
    prefs.ram_textes = false;
    Placement placement;
    placement.left = 15;
    placement.top = 30;
    IniDocument ini;
    EcritOptions(ini, "Zolta32.ini", prefs, placement, /*ramTextesActuel=*/true);

    const QString text = QString::fromLatin1(ini.toBytes());
    const QStringList order = {
        "[Zolta Micro]",   "Version=2.0",     "[Options]",     "ram_textes=-1",   "position=0",
        "left=15",         "top=30",          "sauve_sauto=0", "minutes=",        "bak_file=-1",
        "open_appli=-1",   "affiche_aide=-1", "message=0",     "sauve_feuille=0", "[materiel]",
        "init_feuille=-1", "init_val=0"};
    // Each search starts where the previous line was found, so each expected line must follow the
    // one before it. A key out of order makes indexOf return -1, and the ASSERT stops the test.
    qsizetype at = 0;
    for (const QString& line : order) {
        const qsizetype found = text.indexOf(line + "\r\n", at);
        ASSERT_GE(found, 0) << line.toStdString() << " missing or out of order in\n"
                            << text.toStdString();
        at = found;
    }
    Preferences back;
    Placement where;
    ChargeOptions(ini, back, where);
    EXPECT_TRUE(back.bak_file);
    EXPECT_EQ(back.minutes, "15") << "an empty value reads as the default";
    EXPECT_TRUE(ui.messages().empty());
}

TEST(Preferences, MinutesBoxRule) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"150", "15"}, {"0", ""},     {"", ""},    {"abc", ""},
                 {"7", "7"},    {"45x", "45"}, {"09", "9"}, {" 30", "30"}};
    for (const auto& c : cases)
        EXPECT_EQ(sFiltreMinutes(c.typed), c.shown) << c.typed;

    Preferences prefs;
    // The minutes count only while sauve_sauto is set, and empty minutes give 0 even when it is
    // set.
    EXPECT_EQ(iMinutesSauvegarde(prefs), 0) << "off by default";
    prefs.sauve_sauto = true;
    EXPECT_EQ(iMinutesSauvegarde(prefs), 15);
    prefs.minutes.clear();
    EXPECT_EQ(iMinutesSauvegarde(prefs), 0);
}

TEST(Preferences, WindowSizeRules) {
    const struct {
        QSize size;
        int state;
        QSize main;
        QSize infos;
    } cases[] = {
        {{7000, 4000}, 0, {7950, 5010}, {7000, 2250}},
        {{3000, 3000}, 0, {7950, 5010}, {4725, 2250}},
        {{9000, 6000}, 0, {9000, 6000}, {9000, 2250}},
        {{4000, 3000}, 1, {4000, 3000}, {4000, 3000}},
        {{4000, 3000}, 2, {7950, 5010}, {4000, 3000}},
    };
    // In state 0 the main window is at least 7950 x 5010, and the infos window is 2250 high and at
    // least 4725 wide. In state 1 both windows take the size as given. In state 2 the main window
    // takes 7950 x 5010 and the infos window keeps the size.
    for (const auto& c : cases) {
        EXPECT_EQ(TailleFenetrePrincipale(c.size, c.state), c.main) << c.state;
        EXPECT_EQ(TailleFenetreInfos(c.size, c.state), c.infos) << c.state;
    }
}

// With no placement of its own the main window takes four fifths of the free screen,
// centred; on a small screen it keeps its least size and its corner in view.
TEST(Preferences, MainWindowPlacementWithoutSettings) {
    const struct {
        QRect ecran;
        QRect attendu;
    } cases[] = {
        {{0, 0, 28800, 16200}, {2880, 1620, 23040, 12960}},        // 1920 x 1080 pixels
        {{15000, 450, 19200, 15000}, {16920, 1950, 15360, 12000}}, // a second screen, a panel
        {{0, 0, 9000, 6000}, {525, 495, 7950, 5010}},              // the least size
        {{0, 0, 7000, 4500}, {0, 0, 7950, 5010}},                  // smaller than the window
    };
    // 28800 x 16200 gives 23040 x 12960 offset by one tenth, 2880 and 1620. On 9000 x 6000, four
    // fifths (7200 x 4800) is under the least size, so 7950 x 5010 is centred at (525, 495). A
    // screen smaller than that puts the window at its corner.
    for (const auto& c : cases)
        EXPECT_EQ(PlacementParDefaut(c.ecran), c.attendu) << c.ecran.width();
}

TEST(Preferences, ControlsFollowTheirBoxes) {
    Preferences prefs;
    // The minutes box and its labels follow sauve_sauto, and the init options follow init_feuille.
    EtatControlesPreference e = etatControlesPreference(prefs);
    EXPECT_FALSE(e.textMinutesActif);
    EXPECT_FALSE(e.labelsMinutesVisibles);
    EXPECT_TRUE(e.optionsInitActives);
    prefs.sauve_sauto = true;
    prefs.init_feuille = false;
    e = etatControlesPreference(prefs);
    EXPECT_TRUE(e.textMinutesActif);
    EXPECT_TRUE(e.labelsMinutesVisibles);
    EXPECT_FALSE(e.optionsInitActives);
}

// A window over the icon it has just shown moves beside it, on the screen; one that covers
// nothing stays, and one that cannot leave the zone covers the least of it.
TEST(Preferences, WindowMovesAsideFromWhatItShows) {
    const QRect ecran(0, 0, 1600, 1000);
    const struct {
        const char* quoi;
        QRect fenetre;
        QRect zone;
        QPoint attendu;
    } cas[] = {
        {"ne couvre rien", {900, 100, 500, 400}, {100, 100, 60, 60}, {900, 100}},
        {"à droite", {200, 300, 500, 400}, {300, 400, 60, 60}, {360, 300}},
        {"à gauche, pas de place ailleurs", {1000, 100, 500, 800}, {1300, 400, 60, 60}, {800, 100}},
        {"dessous, ni à droite ni à gauche",
         {300, 100, 1000, 300},
         {100, 150, 1400, 100},
         {300, 250}},
        {"plus grande que l'écran", {0, 0, 1600, 1000}, {700, 400, 60, 60}, {0, 0}},
    };
    // "à droite": the zone ends at x=360, so the window moves there with y unchanged. "à gauche":
    // 360+500 would pass 1600, so x becomes 1300-500=800. "dessous": neither side fits, so y
    // becomes 150+100=250.
    for (const auto& c : cas)
        EXPECT_EQ(PlaceAcoteDe(c.fenetre, c.zone, ecran), c.attendu) << c.quoi;
}
