#include "core/gridtable.h"
#include "support/fakeui.h"

#include <gtest/gtest.h>

#include <array>

using namespace zolta;

namespace {

// A table whose key column holds the given texts, one row each; other cells "x".
GridTable withKeys(const QStringList& keys, int cols = 3, int firstRow = 0) {
    GridTable t(cols, firstRow);
    t.setRowCount(static_cast<int>(keys.size()));
    for (int r = 0; r < keys.size(); ++r) {
        t.fillRow(r, QStringLiteral("x"));
        t.setCell(r, 0, keys[r]);
    }
    return t;
}

QStringList column(const GridTable& t, int col) {
    QStringList out;
    for (int r = 0; r < t.rows(); ++r)
        out << t.cell(r, col);
    return out;
}

} // namespace

TEST(GridTable, CellStorage) {
    GridTable t(4);
    EXPECT_EQ(t.rows(), 1);
    EXPECT_EQ(t.cols(), 4);
    EXPECT_EQ(column(t, 3), QStringList{""});

    t.setCell(0, 1, "Pentium");
    t.setCell(0, 3, "fin");
    t.setCell(0, 0, "12");
    t.setCell(0, 1, "P");    // shorter
    t.setCell(0, 2, "é\tà"); // grows a middle cell
    t.setCell(0, 2, "abc");  // same length, in place
    EXPECT_EQ(t.cell(0, 0), "12");
    EXPECT_EQ(t.cell(0, 1), "P");
    EXPECT_EQ(t.cell(0, 2), "abc");
    EXPECT_EQ(t.cell(0, 3), "fin");

    // Out of range: empty reads, ignored writes.
    t.setCell(1, 0, "no");
    t.setCell(0, 4, "no");
    t.setCell(-1, 0, "no");
    EXPECT_EQ(t.cell(1, 0), "");
    EXPECT_EQ(t.cell(0, -1), "");
    EXPECT_EQ(t.rows(), 1);

    t.setRow(0, {"a", "", "ccc"});
    EXPECT_EQ(QStringList({t.cell(0, 0), t.cell(0, 1), t.cell(0, 2), t.cell(0, 3)}),
              QStringList({"a", "", "ccc", ""}));

    // A table never goes below one row.
    t.removeRow(0);
    t.setRowCount(0);
    EXPECT_EQ(t.rows(), 1);
}

TEST(GridTable, ClearLine) {
    struct Case {
        const char* name;
        QStringList keys;
        bool reuse;
        int expected;
        int rowsAfter;
    };
    const std::vector<Case> cases = {
        {"fresh table gives row 0", {""}, false, 0, 1},
        {"single free row handed out again", {"-1"}, false, 0, 1},
        {"single used row: append", {"4"}, false, 1, 2},
        {"reuse scans from the bottom", {"-1", "5", "-1"}, true, 2, 3},
        {"no reuse appends", {"-1", "5", "-1"}, false, 3, 4},
        {"-2 counts as free", {"5", "-2", "6"}, true, 1, 3},
        {"empty key counts as free", {"", "5"}, true, 0, 2},
        {"nothing free: append", {"1", "2"}, true, 2, 3},
    };
    for (const auto& c : cases) {
        GridTable t = withKeys(c.keys);
        const int row = iGetClearLineGrid(t, 0, c.reuse, "F");
        EXPECT_EQ(row, c.expected) << c.name;
        EXPECT_EQ(t.rows(), c.rowsAfter) << c.name;
        for (int col = 0; col < t.cols(); ++col)
            EXPECT_EQ(t.cell(row, col), "F") << c.name;
    }

    // The default fill reads free, so until the caller writes a key the same row comes back.
    GridTable t(2);
    EXPECT_EQ(iGetClearLineGrid(t, 0, false), 0);
    EXPECT_EQ(t.cell(0, 1), "-1");
    EXPECT_EQ(iGetClearLineGrid(t, 0, false), 0);
    t.setCell(0, 0, "1");
    EXPECT_EQ(iGetClearLineGrid(t, 0, false), 1);
}

TEST(GridTable, ClearAndDelete) {
    GridTable five = withKeys({"1", "2", "3", "4", "5"});
    ClearGrid(five);
    EXPECT_EQ(five.rows(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(five.cell(r, c), "-1");

    GridTable one = withKeys({"7"});
    ClearGridWithString(one, "");
    EXPECT_EQ(one.rows(), 1);
    EXPECT_EQ(one.cell(0, 0), "");

    GridTable header = withKeys({"H", "1", "2", "3"}, 3, 1);
    ClearGrid(header);
    EXPECT_EQ(column(header, 0), QStringList({"H", "-1"}));

    struct Case {
        const char* name;
        QStringList keys;
        int number;
        QStringList after;
    };
    const std::vector<Case> cases = {
        {"two rows: marked free only", {"3", "7"}, 7, {"3", "-1"}},
        {"removed while 3 rows remain", {"7", "1", "7", "7", "2"}, 7, {"1", "2"}},
        {"floor reached: the rest marked", {"7", "7", "7"}, 7, {"-1", "-1"}},
        {"leading or trailing blank still matches", {"1", " 7", "7 ", "2"}, 7, {"1", "2"}},
        {"no match", {"1", "2", "3"}, 9, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        GridTable t = withKeys(c.keys);
        DeleteLinesGrid(t, c.number, 0);
        EXPECT_EQ(column(t, 0), c.after) << c.name;
    }
    // The other cells of a row marked free keep their text.
    GridTable two = withKeys({"3", "7"});
    DeleteLinesGrid(two, 7, 0);
    EXPECT_EQ(two.cell(1, 1), "x");
}

TEST(GridTable, LookupsAndCounts) {
    const GridTable t = withKeys({"", "-1", "12 ", " 4", "-2", "Pentium"});
    EXPECT_EQ(iGetLigneFeuille(t, 0, 0), 5); // the empty key is ignored, letters read 0
    EXPECT_EQ(iGetLigneFeuille(t, 0, 12), 2);
    EXPECT_EQ(iGetLigneFeuille(t, 0, 4), 3);
    EXPECT_EQ(iGetLigneFeuille(t, 0, 99), -1);
    EXPECT_EQ(iNbFeuilleBase(t), 4); // "-2" and "Pentium" count, "" and "-1" do not
    EXPECT_EQ(iGetMaxGrid(t, 0), 12);
    EXPECT_EQ(iGetMaxGrid(withKeys({"-1", "-1"}), 0), 0);
    EXPECT_EQ(iGetMaxGrid(withKeys({"99", "3"}, 3, 1), 0), 3); // header row left alone
    EXPECT_EQ(iGetMaxGrid(withKeys({"100000", "2"}), 0), 100000);
}

TEST(GridTable, LookupHintFollowsTableOrder) {
    const int n = 2000;
    GridTable t(2);
    t.setRowCount(n);
    for (int r = 0; r < n; ++r)
        t.setCell(r, 0, QString::number(r + 1));
    for (int r = 0; r < n; ++r)
        ASSERT_EQ(iGetLigneFeuille(t, 0, r + 1), r);
    EXPECT_EQ(t.hint(), n - 1);
    // A hint pointing elsewhere, or past the end, never changes a result.
    t.setHint(n + 5);
    EXPECT_EQ(iGetLigneFeuille(t, 0, 10), 9);
    EXPECT_EQ(t.hint(), 9);
    EXPECT_EQ(iGetLigneFeuille(t, 0, 11), 10);
    EXPECT_EQ(t.hint(), 10);
    EXPECT_EQ(iGetLigneFeuille(t, 0, 3), 2);
}

TEST(GridTable, SortAndSwap) {
    struct Case {
        const char* name;
        QStringList keys;
        int firstRow;
        QStringList sorted;
    };
    const std::vector<Case> cases = {
        {"full sort", {"3", "1", "2"}, 0, {"1", "2", "3"}},
        {"already ascending", {"1", "2", "3"}, 0, {"1", "2", "3"}},
        {"free rows first", {"5", "-1", "2", "-1"}, 0, {"-1", "-1", "2", "5"}},
        {"numeric, not text order", {"10", "9", "100"}, 0, {"9", "10", "100"}},
        {"header row kept", {"9", "3", "1"}, 1, {"9", "1", "3"}},
    };
    for (const auto& c : cases) {
        GridTable t = withKeys(c.keys, 3, c.firstRow);
        SortedGrid(t, 0);
        EXPECT_EQ(column(t, 0), c.sorted) << c.name;
    }
    // Stable: equal keys keep their order, and whole rows move.
    GridTable t = withKeys({"2", "1", "2", "1"});
    for (int r = 0; r < 4; ++r)
        t.setCell(r, 1, QString::number(r));
    SortedGrid(t, 0);
    EXPECT_EQ(column(t, 1), QStringList({"1", "3", "0", "2"}));

    SwapLinesGrid(t, 0, 3);
    EXPECT_EQ(column(t, 1), QStringList({"2", "3", "0", "1"}));
    SwapLinesGrid(t, 0, 4); // out of range: nothing
    EXPECT_EQ(column(t, 1), QStringList({"2", "3", "0", "1"}));
}

// A row holding a character beyond Windows-1252 keeps it; the others keep their bytes,
// and a row goes back and forth between the two as its cells change.
TEST(GridTable, TextBeyondWindows1252) {
    struct Case {
        const char* name;
        QString text;
    };
    const std::vector<Case> cases = {
        {"ascii", "Pentium II"},
        {"latin", "Bureau d'études « nord »"},
        {"windows-1252 only", "€ – œ ’ Ÿ"},
        {"undefined bytes keep their code", QString(QChar(0x81)) + QChar(0x9D)},
        {"beyond", "Ω Ł 東京"},
        {"surrogate pair", QString::fromUtf8("\xF0\x9F\x96\xA5 poste")},
        {"long cell", QString(300, QChar(u'é'))},
    };
    for (const auto& c : cases) {
        GridTable t(3);
        t.setRow(0, {"7", c.text, "fin"});
        EXPECT_EQ(t.cell(0, 1), c.text) << c.name;
        EXPECT_EQ(t.cell(0, 2), "fin") << c.name;
        t.setCell(0, 2, c.text);
        t.setCell(0, 1, "x");
        EXPECT_EQ(QStringList({t.cell(0, 0), t.cell(0, 1), t.cell(0, 2)}),
                  QStringList({"7", "x", c.text}))
            << c.name;
        t.setCell(0, 2, "ok");
        EXPECT_FALSE(t.cellText(0, 2).isWide()) << c.name;
        EXPECT_EQ(t.cellNumber(0, 0), 7.0) << c.name;
    }
}

// Rows rewritten many times leave no growing garbage behind, copies are deep, and the
// bytes handed to the reader's entry point come back decoded.
TEST(GridTable, RewritesCopiesAndBytes) {
    GridTable t(2);
    t.setRowCount(1000);
    for (int pass = 0; pass < 50; ++pass)
        for (int r = 0; r < t.rows(); ++r)
            t.setCell(r, 1, QStringLiteral("valeur %1 de la ligne %2").arg(pass).arg(r));
    for (int r = 0; r < t.rows(); ++r)
        ASSERT_EQ(t.cell(r, 1), QStringLiteral("valeur 49 de la ligne %1").arg(r));

    GridTable copy = t;
    copy.setCell(0, 1, "changé");
    EXPECT_EQ(t.cell(0, 1), "valeur 49 de la ligne 0");
    EXPECT_EQ(copy.cell(999, 1), "valeur 49 de la ligne 999");
    t = copy;
    EXPECT_EQ(t.cell(0, 1), "changé");

    const std::array<QByteArrayView, 2> bytes = {QByteArrayView("12"),
                                                 QByteArrayView("\x80 \xe9t\xe9")};
    t.setRowWindows1252(5, bytes);
    EXPECT_EQ(t.cell(5, 1), "€ été");
    EXPECT_EQ(t.cellNumber(5, 0), 12.0);
    t.setRowWindows1252(6, std::array<QByteArrayView, 1>{QByteArrayView("3")});
    EXPECT_EQ(t.cell(6, 0), "3");
    EXPECT_TRUE(t.cellEmpty(6, 1));
}

// Whole-row reads for writers: a row with a line feed in a cell, or kept in UTF-16, is
// refused, and stays told apart through copies and the sweeping of rewritten rows.
TEST(GridTable, PlainRowCellsRefuseLineFeedsAndWideRows) {
    GridTable t(3);
    t.setRowCount(400);
    for (int r = 0; r < t.rows(); ++r)
        t.setRowWindows1252(r, std::array<QByteArrayView, 2>{QByteArrayView("7"), "ligne"}, true);
    t.setCell(1, 2, QStringLiteral("Paul\nFEUILLE"));
    t.setRow(2, {QStringLiteral("8"), QStringLiteral("a\n")});
    t.setCell(3, 1, QStringLiteral("\u0141\u00f3d\u017a"));
    t.setRowCount(t.rows() + 1); // a blank row
    std::array<QByteArrayView, 3> cells;
    const auto check = [&](const GridTable& table, const char* when) {
        for (int r = 0; r < table.rows(); ++r) {
            const bool plain = table.plainRowCells(r, cells.data());
            EXPECT_EQ(plain, r < 1 || r > 3) << when << " row " << r;
            if (!plain)
                continue;
            const bool blank = r == table.rows() - 1;
            EXPECT_EQ(cells[0], blank ? QByteArrayView() : QByteArrayView("7")) << when;
            EXPECT_EQ(cells[1], blank ? QByteArrayView() : QByteArrayView("ligne")) << when;
            EXPECT_TRUE(cells[2].isEmpty()) << when;
        }
    };
    check(t, "stored");
    check(GridTable(t), "copied");
    // Rewriting the other rows many times sweeps the garbage and moves every row.
    for (int pass = 0; pass < 300; ++pass)
        for (int r = 4; r + 1 < t.rows(); ++r)
            t.setRowWindows1252(r, std::array<QByteArrayView, 2>{"7", "ligne"}, pass % 2 == 0);
    check(t, "swept");
    t.setCell(1, 2, QStringLiteral("Paul"));
    EXPECT_TRUE(t.plainRowCells(1, cells.data()));
}

// The quick reading of sheet numbers agrees with cellNumber wherever it answers.
TEST(GridTable, CellDigitsAgreeWithCellNumber) {
    struct Case {
        QString text;
        int digits;
    };
    const Case cases[] = {{"7", 7},           {"007", 7},     {"123456789", 123456789},
                          {"1234567890", -1}, {"", -1},       {"-1", -1},
                          {"12.0", -1},       {" 7", -1},     {"7 ", -1},
                          {"7a", -1},         {"\u00e9", -1}, {"0", 0}};
    GridTable t(3);
    for (const Case& c : cases) {
        t.setRow(0, {QStringLiteral("x"), c.text, QStringLiteral("y")});
        EXPECT_EQ(t.cellDigits(0, 1), c.digits) << c.text.toStdString();
        if (c.digits >= 0) {
            EXPECT_EQ(t.cellNumber(0, 1), c.digits) << c.text.toStdString();
        }
    }
    t.setRow(0, {QStringLiteral("\u0141"), QStringLiteral("8")}); // kept in UTF-16
    EXPECT_EQ(t.cellDigits(0, 1), -1);
    EXPECT_EQ(t.cellDigits(5, 1), -1);
    EXPECT_EQ(t.cellDigits(0, 9), -1);
}
