#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace zolta {

// A rectangular table of string cells with a fixed number of columns and at least
// one row. Each row keeps its cells packed in one string with their end offsets,
// so that a large hardware base stays close to the size of its file in memory.
// Row and column indices are 32-bit.
class GridTable {
public:
    explicit GridTable(int cols, int firstRow = 0);

    int rows() const { return static_cast<int>(rows_.size()); }
    int cols() const { return cols_; }
    int firstRow() const { return firstRow_; }

    // Out-of-range reads give an empty text; out-of-range writes do nothing.
    QString cell(int row, int col) const;
    QStringView cellView(int row, int col) const;
    void setCell(int row, int col, const QString& text);

    void appendRow();
    void removeRow(int row);
    void setRowCount(int count);
    void swapRows(int a, int b);
    void fillRow(int row, const QString& text);
    // Sets every cell of a row at once (missing cells become empty, extra ones are
    // ignored): one allocation for the whole row, for readers that fill a row whole.
    void setRow(int row, const QStringList& cells);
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
    // Row r's cells are packed in rows_[r]; cell c ends at ends_[r * cols + c]. The end
    // offsets of all rows share one array, which spares a heap block per row.
    quint32* endsOf(int row) { return ends_.data() + static_cast<size_t>(row) * cols_; }
    const quint32* endsOf(int row) const { return ends_.data() + static_cast<size_t>(row) * cols_; }
    void fill(int row, const QString& text);

    int cols_;
    int firstRow_;
    std::vector<QString> rows_;
    std::vector<quint32> ends_;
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
