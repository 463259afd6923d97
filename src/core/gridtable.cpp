/*
 * Holds a table of text cells whose rows are each one 64-bit word in rows_: blank, an index into
 * wide_ for rows that need UTF-16 strings, or the block and offset of a packed run of Windows-1252
 * cells, each cell prefixed by its varint length. Stores append to blocks that grow by doubling; a
 * rewritten row's old bytes stay as garbage until compactIfWasteful repacks the live rows. Every
 * setter ends in storeNarrow or storeWide, and cellText, rowCells and plainRowCells decode the
 * word the same way. Its methods never drop the last row. The free functions read a key column in
 * which an empty cell, -1 or -2 marks a free row.
 */
#include "core/gridtable.h"

#include "core/encoding.h"
#include "core/messages.h"
#include "core/strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

namespace zolta {

namespace {

// Blocks grow from a small first one (a small table costs little) to this size; a row
// larger than that gets a block of its own.
constexpr quint32 kFirstBlock = 4096;
// Block sizes run 4096, 8192, 16384 and so on up to 1 MiB; a 3 MiB row gets a block of exactly 3
// MiB.
constexpr quint32 kLargestBlock = 1 << 20;
// Garbage left by rewritten rows is swept once it outweighs the live rows and this.
constexpr qint64 kSweptGarbage = 1 << 20;

// Bytes putVarint writes for value, one per started group of 7 bits: 127 takes 1, 128 and 300 take
// 2.
int varintSize(qsizetype value) {
    int n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

// Little-endian base 128: the low 7 bits go first, and every byte but the last has its high bit
// set, so 300 becomes 0xAC 0x02. Returns the byte after the last one written.
char* putVarint(char* out, qsizetype value) {
    while (value >= 0x80) {
        *out++ = static_cast<char>(0x80 | (value & 0x7F));
        value >>= 7;
    }
    *out++ = static_cast<char>(value);
    return out;
}

// Reads until the first byte below 0x80, so 0xAC 0x02 gives 44 + (2 << 7) = 300. There is no end
// bound: in must point at a length that putVarint wrote.
const char* getVarint(const char* in, qsizetype& value) {
    value = 0;
    int shift = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(*in++);
        value |= static_cast<qsizetype>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return in;
        shift += 7;
    }
}

// The value of one to nine digits and nothing else, or -1.
int plainDigits(QByteArrayView bytes) {
    // Nine digits at most, so 999999999 still fits an int; "", "1.5", "-3" and ten digits all give
    // -1.
    if (bytes.isEmpty() || bytes.size() > 9)
        return -1;
    int value = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A packed row holds, for each of the cols cells, its varint and then its bytes: cells "ab", ""
// and "x" take 3 + 1 + 2 = 6 bytes.
qsizetype packedSize(const char* row, int cols) {
    const char* p = row;
    for (int c = 0; c < cols; ++c) {
        qsizetype len = 0;
        p = getVarint(p, len) + len;
    }
    return p - row;
}

} // namespace

QString CellText::toString() const {
    return wide_ ? utf16_.toString() : decodeWindows1252(bytes_.data(), bytes_.size());
}

// A table has at least 1 column and a firstRow of at least 0, and it starts with one blank row.
GridTable::GridTable(int cols, int firstRow)
    : cols_(std::max(cols, 1)), firstRow_(std::max(firstRow, 0)) {
    appendRow();
}

GridTable::GridTable(const GridTable& other) : cols_(other.cols_), firstRow_(other.firstRow_) {
    copyRows(other);
}

// The copy is built before this table is touched, so a throw while copying leaves it as it was.
GridTable& GridTable::operator=(const GridTable& other) {
    if (this != &other) {
        GridTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

GridTable::~GridTable() = default;

// Narrow rows are copied one at a time into fresh blocks, so the copy holds no garbage. Wide rows
// are appended in row order, so they get new indices and other's free slots are not carried over.
// The line-feed flag is kept from the old word.
void GridTable::copyRows(const GridTable& other) {
    hint_ = other.hint_;
    rows_.reserve(other.rows_.size());
    for (const quint64 word : other.rows_) {
        if (word == kBlank) {
            rows_.push_back(kBlank);
        } else if (word & kWide) {
            wide_.push_back(other.wide_[static_cast<size_t>(word & ~kWide)]);
            rows_.push_back(kWide | (wide_.size() - 1));
        } else {
            const qsizetype size = other.rowSize(word);
            quint64 copied = 0;
            std::memcpy(allocate(size, copied), other.rowBytes(word), static_cast<size_t>(size));
            live_ += size;
            rows_.push_back(copied | (word & kLineFeed));
        }
    }
}

// The line-feed flag is masked off before the block index is taken from the high 32 bits; the low
// 32 bits are the offset within that block.
const char* GridTable::rowBytes(quint64 word) const {
    return blocks_[static_cast<size_t>((word & ~kLineFeed) >> 32)].data.get() +
           (word & 0xFFFFFFFFu);
}

qsizetype GridTable::rowSize(quint64 word) const {
    return packedSize(rowBytes(word), cols_);
}

// Reserves size bytes at the end of the last block and sets word to that block's index and the
// offset; the caller fills the bytes. When the last block is too small, its unused tail is left
// and a new block is made, at the doubled size capped at kLargestBlock, or at size when that is
// larger. Each block's bytes sit behind their own pointer, so growing blocks_ never moves rows
// already stored.
char* GridTable::allocate(qsizetype size, quint64& word) {
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < size) {
        const quint32 grown =
            blocks_.empty() ? kFirstBlock : std::min(kLargestBlock, blocks_.back().size * 2);
        const auto blockSize = static_cast<quint32>(std::max<qsizetype>(size, grown));
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(blockSize), blockSize, 0});
    }
    Block& block = blocks_.back();
    word = (static_cast<quint64>(blocks_.size() - 1) << 32) | block.used;
    char* out = block.data.get() + block.used;
    block.used += static_cast<quint32>(size);
    return out;
}

// Narrow bytes are not freed here: their size only moves from live_ to garbage_ until
// compactIfWasteful runs. A wide row's list is cleared and its slot queued for storeWide to reuse.
void GridTable::release(quint64 word) {
    if (word == kBlank)
        return;
    if (word & kWide) {
        wide_[static_cast<size_t>(word & ~kWide)].clear();
        freeWide_.push_back(static_cast<quint32>(word & ~kWide));
        return;
    }
    const qsizetype size = rowSize(word);
    live_ -= size;
    garbage_ += size;
}

// Each missing cell still takes one byte for its zero length, hence the cols_ - n start, and cells
// past cols_ are dropped. A row whose cells are all empty is stored as blank and takes no bytes.
// withoutLineFeeds lets a caller that knows no cell holds "\n" skip the search; otherwise the flag
// is set whenever a cell holds one.
void GridTable::storeNarrow(int row, std::span<const QByteArrayView> cells, bool withoutLineFeeds) {
    const auto n = std::min(cells.size(), static_cast<size_t>(cols_));
    qsizetype size = cols_ - static_cast<qsizetype>(n);
    qsizetype text = 0;
    bool lineFeed = false;
    for (size_t c = 0; c < n; ++c) {
        size += varintSize(cells[c].size()) + cells[c].size();
        text += cells[c].size();
        if (!withoutLineFeeds && !cells[c].isEmpty())
            lineFeed = lineFeed || std::memchr(cells[c].data(), '\n',
                                               static_cast<size_t>(cells[c].size())) != nullptr;
    }
    Q_ASSERT(!withoutLineFeeds || std::none_of(cells.begin(), cells.end(),
                                               [](QByteArrayView v) { return v.contains('\n'); }));
    quint64 word = kBlank;
    if (text > 0) {
        char* out = allocate(size, word);
        if (lineFeed)
            word |= kLineFeed;
        for (int c = 0; c < cols_; ++c) {
            const QByteArrayView cell = static_cast<size_t>(c) < n ? cells[c] : QByteArrayView();
            out = putVarint(out, cell.size());
            if (!cell.isEmpty())
                out = std::copy(cell.begin(), cell.end(), out);
        }
        live_ += size;
    }
    // The old row is let go only now: the new cells may be read from it.
    release(rows_[static_cast<size_t>(row)]);
    rows_[static_cast<size_t>(row)] = word;
    compactIfWasteful();
}

// cells is padded with empty strings, or cut, to cols_. Unlike storeNarrow, this never compacts,
// so the bytes of a narrow row it replaces wait for a later narrow store, setRowCount or
// removeRows.
void GridTable::storeWide(int row, QStringList cells) {
    cells.resize(cols_);
    size_t index = wide_.size();
    if (freeWide_.empty()) {
        wide_.push_back(std::move(cells));
    } else {
        index = freeWide_.back();
        freeWide_.pop_back();
        wide_[index] = std::move(cells);
    }
    release(rows_[static_cast<size_t>(row)]);
    rows_[static_cast<size_t>(row)] = kWide | index;
}

// Sweeps only when garbage is at least 1 MiB and no less than the live bytes: 1.2 MiB of garbage
// beside 600 KiB live is swept, beside 3 MiB live it is not. Live rows are repacked in row order
// into new blocks and the old blocks are freed on return, so byte views taken from the table
// before then no longer point into it.
void GridTable::compactIfWasteful() {
    if (garbage_ < kSweptGarbage || garbage_ < live_)
        return;
    std::vector<Block> old = std::move(blocks_);
    blocks_.clear();
    live_ = 0;
    garbage_ = 0;
    for (quint64& word : rows_) {
        if (word == kBlank || (word & kWide))
            continue;
        const quint64 lineFeed = word & kLineFeed;
        const char* bytes =
            old[static_cast<size_t>((word & ~kLineFeed) >> 32)].data.get() + (word & 0xFFFFFFFFu);
        const qsizetype size = packedSize(bytes, cols_);
        std::memcpy(allocate(size, word), bytes, static_cast<size_t>(size));
        // allocate overwrote the whole word, so the flag is put back.
        word |= lineFeed;
        live_ += size;
    }
}

// An out-of-range or blank cell gives an empty CellText. In a packed row a cell is found by
// skipping the cells before it, so reading column c takes c varint steps.
CellText GridTable::cellText(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_)
        return {};
    const quint64 word = rows_[static_cast<size_t>(row)];
    if (word == kBlank)
        return {};
    if (word & kWide)
        return CellText(QStringView(wide_[static_cast<size_t>(word & ~kWide)][col]));
    const char* p = rowBytes(word);
    qsizetype len = 0;
    for (int c = 0; c < col; ++c)
        p = getVarint(p, len) + len;
    p = getVarint(p, len);
    return CellText(QByteArrayView(p, len));
}

// An out-of-range row gives cols_ empty cells, as a blank row does.
void GridTable::rowCells(int row, std::vector<CellText>& cells) const {
    const quint64 word = row < 0 || row >= rows() ? kBlank : rows_[static_cast<size_t>(row)];
    if (word == kBlank) {
        cells.assign(static_cast<size_t>(cols_), CellText());
        return;
    }
    // Every cell is set below: the vector is only sized, not cleared first.
    cells.resize(static_cast<size_t>(cols_));
    if (word & kWide) {
        const QStringList& wide = wide_[static_cast<size_t>(word & ~kWide)];
        for (int c = 0; c < cols_; ++c)
            cells[static_cast<size_t>(c)] = CellText(QStringView(wide[c]));
        return;
    }
    const char* p = rowBytes(word);
    for (int c = 0; c < cols_; ++c) {
        qsizetype len = 0;
        p = getVarint(p, len);
        cells[static_cast<size_t>(c)] = CellText(QByteArrayView(p, len));
        p += len;
    }
}

// cells must have room for cols_ views. Returns false and leaves cells as they were for a wide row
// or a row flagged with a line feed, so only Windows-1252 rows without "\n" are handed out as raw
// bytes. The views point into the blocks and last only until a store compacts them.
bool GridTable::plainRowCells(int row, QByteArrayView* cells) const {
    const quint64 word = row < 0 || row >= rows() ? kBlank : rows_[static_cast<size_t>(row)];
    if (word == kBlank) {
        std::fill(cells, cells + cols_, QByteArrayView());
        return true;
    }
    if (word & (kWide | kLineFeed))
        return false;
    const char* p = rowBytes(word);
    for (int c = 0; c < cols_; ++c) {
        qsizetype len = 0;
        p = getVarint(p, len);
        cells[c] = QByteArrayView(p, len);
        p += len;
    }
    return true;
}

QString GridTable::cell(int row, int col) const {
    return cellText(row, col).toString();
}

double GridTable::cellNumber(int row, int col) const {
    return cellText(row, col).number();
}

// -1 for a wide cell and for any cell that is not one to nine plain digits.
int GridTable::cellDigits(int row, int col) const {
    const CellText text = cellText(row, col);
    return text.isWide() ? -1 : plainDigits(text.windows1252());
}

// Windows-1252 maps each byte to one UTF-16 unit, so a cell of up to 64 bytes is decoded into a
// stack buffer instead of a QString; a longer cell takes the full decode.
double CellText::number() const {
    if (wide_)
        return dValeur(utf16_);
    // Sheet numbers, the most read cells of all: a few digits and nothing else.
    if (const int digits = plainDigits(bytes_); digits >= 0)
        return digits;
    constexpr qsizetype kShort = 64;
    if (bytes_.size() > kShort)
        return dValeur(toString());
    std::array<char16_t, kShort> buffer;
    for (qsizetype i = 0; i < bytes_.size(); ++i)
        buffer[static_cast<size_t>(i)] = windows1252Char(static_cast<unsigned char>(bytes_[i]));
    return dValeur(QStringView(buffer.data(), bytes_.size()));
}

// text is encoded at one byte per UTF-16 unit. When the row is wide, or text has a character
// outside Windows-1252, the whole row is rebuilt as strings and goes through setRow, which stores
// it narrow again if every cell now encodes. Otherwise the other cells are views into the current
// row, which storeNarrow reads before it releases that row.
void GridTable::setCell(int row, int col, const QString& text) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_)
        return;
    const quint64 word = rows_[static_cast<size_t>(row)];
    QByteArray encoded(text.size(), Qt::Uninitialized);
    if ((word & kWide) || !encodeWindows1252Into(text, encoded.data())) {
        QStringList cells;
        for (int c = 0; c < cols_; ++c)
            cells << (c == col ? text : cell(row, c));
        setRow(row, cells);
        return;
    }
    std::vector<QByteArrayView> cells(static_cast<size_t>(cols_));
    for (int c = 0; c < cols_; ++c)
        cells[static_cast<size_t>(c)] =
            c == col ? QByteArrayView(encoded) : cellText(row, c).windows1252();
    storeNarrow(row, cells, false);
}

// Cells past cols_ are ignored. All cells are encoded into one buffer at one byte per UTF-16 unit,
// and the first cell that does not encode makes the whole row wide. The buffer lives until
// storeNarrow has copied the bytes.
void GridTable::setRow(int row, const QStringList& cells) {
    if (row < 0 || row >= rows())
        return;
    const int n = std::min(cols_, static_cast<int>(cells.size()));
    qsizetype total = 0;
    for (int c = 0; c < n; ++c)
        total += cells[c].size();
    QByteArray encoded(total, Qt::Uninitialized);
    std::vector<QByteArrayView> views(static_cast<size_t>(n));
    qsizetype at = 0;
    for (int c = 0; c < n; ++c) {
        if (!encodeWindows1252Into(cells[c], encoded.data() + at)) {
            storeWide(row, cells.first(n));
            return;
        }
        views[static_cast<size_t>(c)] = QByteArrayView(encoded.constData() + at, cells[c].size());
        at += cells[c].size();
    }
    storeNarrow(row, views, false);
}

// The cells are stored as Windows-1252 bytes, with no conversion.
void GridTable::setRowWindows1252(int row, std::span<const QByteArrayView> cells,
                                  bool withoutLineFeeds) {
    if (row < 0 || row >= rows())
        return;
    storeNarrow(row, cells, withoutLineFeeds);
}

void GridTable::appendRow() {
    rows_.push_back(kBlank);
}

// The last remaining row is never removed. Later rows move up, and the removed row's bytes stay as
// garbage because nothing is compacted here.
void GridTable::removeRow(int row) {
    if (row < 0 || row >= rows() || rows() <= 1)
        return;
    release(rows_[static_cast<size_t>(row)]);
    rows_.erase(rows_.begin() + row);
}

// Rows beyond count are released before the cut, and added rows are blank; a count below 1 gives
// one row.
void GridTable::setRowCount(int count) {
    count = std::max(count, 1);
    for (size_t r = static_cast<size_t>(count); r < rows_.size(); ++r)
        release(rows_[r]);
    rows_.resize(static_cast<size_t>(count), kBlank);
    compactIfWasteful();
}

// Only the two words change places; no cell bytes move.
void GridTable::swapRows(int a, int b) {
    if (a < 0 || a >= rows() || b < 0 || b >= rows() || a == b)
        return;
    std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
}

void GridTable::fillRow(int row, const QString& text) {
    if (row < 0 || row >= rows())
        return;
    setRow(row, QStringList(cols_, text));
}

// Out-of-range and repeated indices are ignored, and the rows kept move up in one pass without
// changing order. When every row goes, one row stays and is reset to blank, because it still holds
// a released word.
void GridTable::removeRows(std::vector<int> rows) {
    std::vector<bool> doomed(rows_.size(), false);
    for (int r : rows)
        if (r >= 0 && r < this->rows())
            doomed[static_cast<size_t>(r)] = true;
    size_t kept = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (doomed[i])
            release(rows_[i]);
        else
            rows_[kept++] = rows_[i];
    }
    rows_.resize(std::max<size_t>(kept, 1));
    if (kept == 0)
        rows_[0] = kBlank;
    compactIfWasteful();
}

// order gives, for each position from `from` to the end, the old row to put there; nothing happens
// unless its length matches. The words are gathered first, so that no source row is overwritten
// before it is read.
void GridTable::reorderRows(int from, const std::vector<int>& order) {
    if (from < 0 || static_cast<size_t>(from) + order.size() != rows_.size())
        return;
    std::vector<quint64> words;
    words.reserve(order.size());
    for (int old : order)
        words.push_back(rows_[static_cast<size_t>(old)]);
    std::copy(words.begin(), words.end(), rows_.begin() + from);
}

// ---------------------------------------------------------------------------------------

namespace {

// An empty key cell never matches, whatever number it would read as.
bool keyMatches(const GridTable& table, int row, int keyCol, int number) {
    return !table.cellEmpty(row, keyCol) &&
           table.cellNumber(row, keyCol) == static_cast<double>(number);
}

} // namespace

// A row is free when its key cell is empty or reads -1 or -2.
bool bLigneLibre(const GridTable& table, int row, int keyCol) {
    if (table.cellEmpty(row, keyCol))
        return true;
    const double v = table.cellNumber(row, keyCol);
    return v == -1.0 || v == -2.0;
}

// Free rows are searched from the bottom up only when reuseFree is set or the table has a single
// row, and the first free row found is filled with fill and returned. Otherwise a row is appended
// and filled. The search also covers rows before firstRow. Returns -1 after a message if either
// step throws.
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

// Works from the last row up to firstRow, removing rows while at least 3 remain and filling the
// others with text: with 5 rows and firstRow 1, rows 4, 3 and 2 go, row 1 is filled and row 0 is
// left untouched.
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
        if (table.cellNumber(row, keyCol) == static_cast<double>(number))
            matches.push_back(row);
    }
    // Matches are listed bottom-up, so the lowest ones are removed and two rows always remain:
    // with 4 rows, firstRow 0 and every row matching, rows 3 and 2 go and rows 1 and 0 get the key
    // -1.
    const size_t removable =
        std::min(matches.size(), static_cast<size_t>(std::max(table.rows() - 2, 0)));
    for (size_t k = removable; k < matches.size(); ++k)
        table.setCell(matches[k], keyCol, QStringLiteral("-1"));
    matches.resize(removable);
    if (!matches.empty())
        table.removeRows(std::move(matches));
}

// The hint is tried first, then the row after it, so reading sheets in order finds each one
// without a scan; a scan from row 0 records the row it finds. Row 0 is never tried as a hint.
// Returns -1 when no row has the number.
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

// Counts, from row 0, the rows whose first cell is filled and not -1; a row marked -2 is counted.
int iNbFeuilleBase(const GridTable& table) {
    int count = 0;
    for (int row = 0; row < table.rows(); ++row) {
        if (!table.cellEmpty(row, 0) && table.cellNumber(row, 0) != -1.0)
            ++count;
    }
    return count;
}

// The search starts from 0, so a column of negative numbers gives 0; values at or above 2147483647
// are clamped before rounding to int.
int iGetMaxGrid(const GridTable& table, int col) {
    double best = 0;
    for (int row = table.firstRow(); row < table.rows(); ++row)
        best = std::max(best, table.cellNumber(row, col));
    if (best >= 2147483647.0)
        return 2147483647;
    return static_cast<int>(std::lround(best));
}

void SwapLinesGrid(GridTable& table, int row1, int row2) {
    table.swapRows(row1, row2);
}

// Rows from firstRow on are ordered by the number in col. The stable sort keeps rows with equal
// numbers in their order, and reorderRows moves only the row words.
void SortedGrid(GridTable& table, int col) {
    try {
        const int from = table.firstRow();
        if (from >= table.rows())
            return;
        std::vector<std::pair<double, int>> keys;
        keys.reserve(static_cast<size_t>(table.rows() - from));
        for (int row = from; row < table.rows(); ++row)
            keys.emplace_back(table.cellNumber(row, col), row);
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
