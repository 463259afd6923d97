#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <span>
#include <vector>

namespace zolta {

// A cell's text as a table keeps it: Windows-1252 bytes, or UTF-16 in a row holding a
// character that Windows-1252 lacks. A view: valid until the table changes.
class CellText {
public:
    CellText() = default;
    explicit CellText(QByteArrayView windows1252) : bytes_(windows1252) {}
    explicit CellText(QStringView utf16) : utf16_(utf16), wide_(true) {}

    bool isWide() const { return wide_; }
    QByteArrayView windows1252() const { return bytes_; }
    QStringView utf16() const { return utf16_; }
    qsizetype size() const { return wide_ ? utf16_.size() : bytes_.size(); }
    bool isEmpty() const { return size() == 0; }
    QString toString() const;
    // dValeur of the text, without building a string for a short cell.
    double number() const;

private:
    QByteArrayView bytes_;
    QStringView utf16_;
    bool wide_ = false;
};

// A rectangular table of string cells with a fixed number of columns and at least
// one row. A large hardware base must stay close to the size of its file in memory, so
// a row is a run of length-prefixed Windows-1252 cells in large shared blocks (a row
// holding a character beyond Windows-1252 keeps UTF-16 strings instead), and a row is
// one 64-bit word of the row list. Row and column indices are 32-bit.
class GridTable {
public:
    explicit GridTable(int cols, int firstRow = 0);
    GridTable(const GridTable& other);
    GridTable& operator=(const GridTable& other);
    GridTable(GridTable&&) noexcept = default;
    GridTable& operator=(GridTable&&) noexcept = default;
    ~GridTable();

    int rows() const { return static_cast<int>(rows_.size()); }
    int cols() const { return cols_; }
    int firstRow() const { return firstRow_; }

    // Out-of-range reads give an empty text; out-of-range writes do nothing.
    QString cell(int row, int col) const;
    CellText cellText(int row, int col) const;
    // Every cell of a row at once (cols() of them), for readers of whole rows.
    void rowCells(int row, std::vector<CellText>& cells) const;
    bool cellEmpty(int row, int col) const { return cellText(row, col).isEmpty(); }
    // dValeur of the cell, without building a string for a short cell.
    double cellNumber(int row, int col) const;
    // The cell read as a plain run of one to nine digits (a sheet number), or -1 for any
    // other text: the quick way for indexes over a whole table, which read the others with
    // cellNumber. Where it is not -1, it equals cellNumber.
    int cellDigits(int row, int col) const;
    void setCell(int row, int col, const QString& text);

    void appendRow();
    void removeRow(int row);
    void setRowCount(int count);
    void swapRows(int a, int b);
    void fillRow(int row, const QString& text);
    // Sets every cell of a row at once (missing cells become empty, extra ones are
    // ignored), for readers that fill a row whole.
    void setRow(int row, const QStringList& cells);
    // The same from Windows-1252 bytes. withoutLineFeeds: the caller knows that no cell
    // holds a line feed (cells cut from the lines of a file), which spares looking for one.
    void setRowWindows1252(int row, std::span<const QByteArrayView> cells,
                           bool withoutLineFeeds = false);
    // The cells of a row as Windows-1252 bytes (cols() views, empty for a blank row), for
    // writers that put each cell on a line of its own: false, with nothing read, for a row
    // kept in UTF-16 or one where a cell holds a line feed.
    bool plainRowCells(int row, QByteArrayView* cells) const;
    // Removes many rows in one pass; rows must be valid, in any order. At least one
    // row always remains (the last survivor is emptied instead of removed).
    void removeRows(std::vector<int> rows);
    // Puts the rows from `from` in the given order: order[k] is the old index of the
    // row that goes to position from + k, and must be a permutation of from..rows-1.
    void reorderRows(int from, const std::vector<int>& order);

    // The look-up hint of iGetLigneFeuille (a hint only: it never changes a result
    // where keys are unique).
    int hint() const { return hint_; }
    void setHint(int row) const { hint_ = row; }

private:
    struct Block {
        std::unique_ptr<char[]> data;
        quint32 size = 0;
        quint32 used = 0;
    };
    // A row word: kBlank (every cell empty), a wide row (kWide | index into wide_), or
    // the place of the row's bytes (block index << 32 | offset), with kLineFeed when a
    // cell of the row holds a line feed.
    static constexpr quint64 kBlank = ~quint64(0);
    static constexpr quint64 kWide = quint64(1) << 63;
    static constexpr quint64 kLineFeed = quint64(1) << 62;

    const char* rowBytes(quint64 word) const;
    qsizetype rowSize(quint64 word) const;
    char* allocate(qsizetype size, quint64& word);
    void release(quint64 word);
    void storeNarrow(int row, std::span<const QByteArrayView> cells, bool withoutLineFeeds);
    void storeWide(int row, QStringList cells);
    void compactIfWasteful();
    void copyRows(const GridTable& other);

    int cols_;
    int firstRow_;
    std::vector<quint64> rows_;
    std::vector<Block> blocks_;
    std::vector<QStringList> wide_;
    std::vector<quint32> freeWide_;
    qint64 live_ = 0;
    qint64 garbage_ = 0;
    mutable int hint_ = 0;
};

// True when the key cell of the row is empty or reads -1 or -2.
bool bLigneLibre(const GridTable& table, int row, int keyCol);

int iGetClearLineGrid(GridTable& table, int keyCol, bool reuseFree,
                      const QString& fill = QStringLiteral("-1"));
void InitLineGridWithString(GridTable& table, int row, const QString& text);
void ClearGridWithString(GridTable& table, const QString& text);
void ClearGrid(GridTable& table);
void DeleteLinesGrid(GridTable& table, int number, int keyCol);
int iGetLigneFeuille(const GridTable& table, int keyCol, int number);
int iNbFeuilleBase(const GridTable& table);
int iGetMaxGrid(const GridTable& table, int col);
void SwapLinesGrid(GridTable& table, int row1, int row2);
// Stable ascending sort of the rows (from firstRow) on the numeric value of a column.
void SortedGrid(GridTable& table, int col);

} // namespace zolta
