#include "core/gridtable.h"

#include "core/messages.h"
#include "core/strings.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace zolta {

GridTable::GridTable(int cols, int firstRow)
    : cols_(std::max(cols, 1)), firstRow_(std::max(firstRow, 0)) {
    appendRow();
}

void GridTable::fill(int row, const QString& text) {
    rows_[static_cast<size_t>(row)] = text.isEmpty() ? QString() : text.repeated(cols_);
    quint32* ends = endsOf(row);
    const auto len = static_cast<quint32>(text.size());
    for (int c = 0; c < cols_; ++c)
        ends[c] = len * static_cast<quint32>(c + 1);
}

QStringView GridTable::cellView(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_)
        return {};
    const quint32* ends = endsOf(row);
    const quint32 start = col == 0 ? 0 : ends[col - 1];
    return QStringView(rows_[static_cast<size_t>(row)]).mid(start, ends[col] - start);
}

QString GridTable::cell(int row, int col) const {
    return cellView(row, col).toString();
}

void GridTable::setCell(int row, int col, const QString& text) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_)
        return;
    QString& r = rows_[static_cast<size_t>(row)];
    quint32* ends = endsOf(row);
    const qsizetype start = col == 0 ? 0 : ends[col - 1];
    const qsizetype end = ends[col];
    const qsizetype oldLen = end - start;
    if (oldLen == text.size()) {
        if (oldLen > 0)
            std::copy(text.cbegin(), text.cend(), r.begin() + start);
        return;
    }
    // Built at its exact size: a row is written a few times and then kept for the
    // whole run, so spare capacity would only cost memory.
    QString updated(r.size() - oldLen + text.size(), Qt::Uninitialized);
    QChar* out = updated.data();
    const QChar* in = r.constData();
    out = std::copy(in, in + start, out);
    out = std::copy(text.cbegin(), text.cend(), out);
    std::copy(in + end, in + r.size(), out);
    r = std::move(updated);
    const auto delta = static_cast<qint64>(text.size()) - oldLen;
    for (int c = col; c < cols_; ++c)
        ends[c] = static_cast<quint32>(static_cast<qint64>(ends[c]) + delta);
}

void GridTable::setRow(int row, const QStringList& cells) {
    if (row < 0 || row >= rows())
        return;
    qsizetype total = 0;
    const int n = std::min(cols_, static_cast<int>(cells.size()));
    for (int c = 0; c < n; ++c)
        total += cells[c].size();
    QString text(total, Qt::Uninitialized);
    QChar* out = text.data();
    quint32* ends = endsOf(row);
    quint32 pos = 0;
    for (int c = 0; c < cols_; ++c) {
        if (c < n) {
            out = std::copy(cells[c].cbegin(), cells[c].cend(), out);
            pos += static_cast<quint32>(cells[c].size());
        }
        ends[c] = pos;
    }
    rows_[static_cast<size_t>(row)] = std::move(text);
}

void GridTable::appendRow() {
    rows_.emplace_back();
    ends_.resize(ends_.size() + static_cast<size_t>(cols_), 0);
}

void GridTable::removeRow(int row) {
    if (row < 0 || row >= rows() || rows() <= 1)
        return;
    rows_.erase(rows_.begin() + row);
    const auto first = ends_.begin() + static_cast<qsizetype>(row) * cols_;
    ends_.erase(first, first + cols_);
}

void GridTable::setRowCount(int count) {
    count = std::max(count, 1);
    rows_.resize(static_cast<size_t>(count));
    ends_.resize(static_cast<size_t>(count) * static_cast<size_t>(cols_), 0);
}

void GridTable::swapRows(int a, int b) {
    if (a < 0 || a >= rows() || b < 0 || b >= rows() || a == b)
        return;
    std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
    std::swap_ranges(endsOf(a), endsOf(a) + cols_, endsOf(b));
}

void GridTable::fillRow(int row, const QString& text) {
    if (row < 0 || row >= rows())
        return;
    fill(row, text);
}

void GridTable::removeRows(std::vector<int> rows) {
    std::vector<bool> doomed(rows_.size(), false);
    for (int r : rows)
        if (r >= 0 && r < this->rows())
            doomed[static_cast<size_t>(r)] = true;
    int kept = 0;
    for (int i = 0; i < this->rows(); ++i) {
        if (doomed[static_cast<size_t>(i)])
            continue;
        if (kept != i) {
            rows_[static_cast<size_t>(kept)] = std::move(rows_[static_cast<size_t>(i)]);
            std::copy(endsOf(i), endsOf(i) + cols_, endsOf(kept));
        }
        ++kept;
    }
    if (kept == 0) {
        rows_.resize(1);
        ends_.resize(static_cast<size_t>(cols_));
        fill(0, QString());
        return;
    }
    rows_.resize(static_cast<size_t>(kept));
    ends_.resize(static_cast<size_t>(kept) * static_cast<size_t>(cols_));
}

void GridTable::reorderRows(int from, const std::vector<int>& order) {
    if (from < 0 || static_cast<size_t>(from) + order.size() != rows_.size())
        return;
    std::vector<QString> texts;
    std::vector<quint32> ends;
    texts.reserve(order.size());
    ends.reserve(order.size() * static_cast<size_t>(cols_));
    for (int old : order) {
        texts.push_back(std::move(rows_[static_cast<size_t>(old)]));
        ends.insert(ends.end(), endsOf(old), endsOf(old) + cols_);
    }
    std::move(texts.begin(), texts.end(), rows_.begin() + from);
    std::copy(ends.begin(), ends.end(), endsOf(from));
}

// ---------------------------------------------------------------------------------------

namespace {

bool keyIsFree(QStringView key) {
    if (key.isEmpty())
        return true;
    const double v = dValeur(key);
    return v == -1.0 || v == -2.0;
}

bool keyMatches(const GridTable& table, int row, int keyCol, int number) {
    const QStringView key = table.cellView(row, keyCol);
    return !key.isEmpty() && dValeur(key) == static_cast<double>(number);
}

} // namespace

bool bLigneLibre(const GridTable& table, int row, int keyCol) {
    return keyIsFree(table.cellView(row, keyCol));
}

int iGetClearLineGrid(GridTable& table, int keyCol, bool reuseFree, const QString& fill) {
    try {
        if (reuseFree || table.rows() < 2) {
            for (int row = table.rows() - 1; row >= 0; --row) {
                if (bLigneLibre(table, row, keyCol)) {
                    table.fillRow(row, fill);
                    return row;
                }
            }
        }
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("Erreur dans iGetClearLineGrid()"), e);
        return -1;
    }
    try {
        table.appendRow();
        const int row = table.rows() - 1;
        table.fillRow(row, fill);
        return row;
    } catch (const std::exception&) {
        MsgErreur(QStringLiteral(
            "iGetClearLineGrid() : allocation nouvelle ligne d'un tableau impossible."));
        return -1;
    }
}

void InitLineGridWithString(GridTable& table, int row, const QString& text) {
    try {
        table.fillRow(row, text);
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("Erreur dans InitLineGridWithString()"), e);
    }
}

void ClearGridWithString(GridTable& table, const QString& text) {
    for (int row = table.rows() - 1; row >= table.firstRow(); --row) {
        if (table.rows() < 3)
            InitLineGridWithString(table, row, text);
        else
            table.removeRow(row);
    }
}

void ClearGrid(GridTable& table) {
    ClearGridWithString(table, QStringLiteral("-1"));
}

void DeleteLinesGrid(GridTable& table, int number, int keyCol) {
    // Rows go from the bottom up while at least 3 rows remain; the matches met once the
    // table is down to its floor are only marked free. Done in one pass so that deleting
    // a sheet of a long multi-row table stays linear.
    std::vector<int> matches;
    for (int row = table.rows() - 1; row >= table.firstRow(); --row) {
        const QStringView key = table.cellView(row, keyCol);
        if (dValeur(key) == static_cast<double>(number))
            matches.push_back(row);
    }
    const size_t removable =
        std::min(matches.size(), static_cast<size_t>(std::max(table.rows() - 2, 0)));
    for (size_t k = removable; k < matches.size(); ++k)
        table.setCell(matches[k], keyCol, QStringLiteral("-1"));
    matches.resize(removable);
    if (!matches.empty())
        table.removeRows(std::move(matches));
}

int iGetLigneFeuille(const GridTable& table, int keyCol, int number) {
    const int hint = table.hint();
    if (hint > 0 && hint + 1 < table.rows()) {
        if (keyMatches(table, hint, keyCol, number))
            return hint;
        if (keyMatches(table, hint + 1, keyCol, number)) {
            table.setHint(hint + 1);
            return hint + 1;
        }
    }
    for (int row = 0; row < table.rows(); ++row) {
        if (keyMatches(table, row, keyCol, number)) {
            table.setHint(row);
            return row;
        }
    }
    return -1;
}

int iNbFeuilleBase(const GridTable& table) {
    int count = 0;
    for (int row = 0; row < table.rows(); ++row) {
        const QStringView key = table.cellView(row, 0);
        if (!key.isEmpty() && dValeur(key) != -1.0)
            ++count;
    }
    return count;
}

int iGetMaxGrid(const GridTable& table, int col) {
    double best = 0;
    for (int row = table.firstRow(); row < table.rows(); ++row)
        best = std::max(best, dValeur(table.cellView(row, col)));
    if (best >= 2147483647.0)
        return 2147483647;
    return static_cast<int>(std::lround(best));
}

void SwapLinesGrid(GridTable& table, int row1, int row2) {
    table.swapRows(row1, row2);
}

void SortedGrid(GridTable& table, int col) {
    try {
        const int from = table.firstRow();
        if (from >= table.rows())
            return;
        std::vector<std::pair<double, int>> keys;
        keys.reserve(static_cast<size_t>(table.rows() - from));
        for (int row = from; row < table.rows(); ++row)
            keys.emplace_back(dValeur(table.cellView(row, col)), row);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> order;
        order.reserve(keys.size());
        for (const auto& k : keys)
            order.push_back(k.second);
        table.reorderRows(from, order);
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("Erreur dans SortedGrid()"), e);
    }
}

} // namespace zolta
