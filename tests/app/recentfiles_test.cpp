/*
 * Tests for FichiersRecents, a fixed list of kNombre workspace paths kept newest first. Adding
 * moves a path to the head, removing closes the gap, sLegende builds menu captions, and the list
 * is saved to and loaded from fichierN keys in an IniDocument. Files are made in a TempDir because
 * a path to a missing file is not added.
 */
#include "app/recentfiles.h"
#include "core/inifile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::TempDir;

namespace {

// Reads every slot from 1 to kNombre, so empty slots show as empty strings and holes are compared
// too.
QStringList liste(const FichiersRecents& r) {
    QStringList l;
    for (int k = 1; k <= FichiersRecents::kNombre; ++k)
        l << r.entree(k);
    return l;
}

} // namespace

TEST(FichiersRecents, AddMovesToTheHeadWithoutRepeats) {
    TempDir dir;
    QStringList paths;
    // "c.zlt" next to "C.zlt" checks that paths differing only in case stay separate entries.
    for (const char* name : {"A.zlt", "B.zlt", "C.zlt", "D.zlt", "E.zlt", "F.zlt", "c.zlt"})
        paths << dir.write(name, "[Infos Plans]\r\n");
    const QString missing = dir.file("absent.zlt");
    const QString a = paths[0], b = paths[1], c = paths[2], d = paths[3], e = paths[4],
                  f = paths[5], cLower = paths[6];

    const struct {
        const char* what;
        QString added;
        QStringList expected;
    } steps[] = {
        {"first", a, {a, "", "", "", ""}},
        {"up to five", b, {b, a, "", "", ""}},
        {"", c, {c, b, a, "", ""}},
        {"", d, {d, c, b, a, ""}},
        {"", e, {e, d, c, b, a}},
        {"a sixth drops the oldest", f, {f, e, d, c, b}},
        {"again moves to the top", c, {c, f, e, d, b}},
        {"case counts", cLower, {cLower, c, f, e, d}},
        {"a missing file is ignored", missing, {cLower, c, f, e, d}},
        {"the head stays", cLower, {cLower, c, f, e, d}},
    };
    FichiersRecents r;
    for (const auto& step : steps) {
        r.AjouteFichierRecent(step.added);
        EXPECT_EQ(liste(r), step.expected) << step.what;
    }
    // Positions count from 1, and 0 means absent: a was dropped when f arrived.
    EXPECT_EQ(r.iPosFichierRecent(f), 3);
    EXPECT_EQ(r.iPosFichierRecent(a), 0);
    // Removing entry 2 (c) moves the later entries up and leaves the last slot empty.
    r.RetireFichierRecent(2);
    EXPECT_EQ(liste(r), QStringList({cLower, f, e, d, ""}));
    EXPECT_EQ(r.nombre(), 4);
}

TEST(FichiersRecents, CaptionDoublesAmpersands) {
    TempDir dir;
    const QString path = dir.write("R&D base.zlt", "");
    FichiersRecents r;
    r.AjouteFichierRecent(path);
    // The & in the path is doubled so the menu shows it as text.
    EXPECT_EQ(r.sLegende(1), "&1 " + QString(path).replace("&", "&&"));
    EXPECT_TRUE(r.sLegende(1).endsWith("R&&D base.zlt"));
}

TEST(FichiersRecents, SettingsRoundTripAndHolesClosed) {
    TempDir dir;
    const QString a = dir.write("a.zlt", ""), b = dir.write("b.zlt", "");
    FichiersRecents r;
    r.AjouteFichierRecent(a);
    r.AjouteFichierRecent(b);
    IniDocument ini;
    r.SauveFichiersRecents(ini, "Zolta32.ini");
    const QString text = QString::fromLatin1(ini.toBytes());
    // Keys are written newest first, and unused slots are still written with an empty value.
    EXPECT_TRUE(text.contains("fichier1=" + b + "\r\nfichier2=" + a + "\r\nfichier3=\r\n"))
        << text.toStdString();

    FichiersRecents back;
    back.ChargeFichiersRecents(ini);
    EXPECT_EQ(liste(back), liste(r));

    // A file edited by hand: a hole and a repeat.
    IniDocument edited;
    // fichier3 moves up to fill the hole at fichier2, and the repeat of a in fichier4 is dropped.
    edited.setValue("Options", "fichier1", a);
    edited.setValue("Options", "fichier3", b);
    edited.setValue("Options", "fichier4", a);
    back.ChargeFichiersRecents(edited);
    EXPECT_EQ(liste(back), QStringList({a, b, "", "", ""}));
}
