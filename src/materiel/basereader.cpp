#include "materiel/basereader.h"

#include "core/encoding.h"
#include "core/files.h"
#include "core/gridtable.h"
#include "core/messages.h"
#include "core/progression.h"
#include "core/strings.h"
#include "core/zoltaerror.h"
#include "materiel/basekeys.h"
#include "materiel/basesnapshot.h"
#include "materiel/colonnes.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QFile>
#include <QStringConverter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zolta {

namespace {

constexpr qsizetype kChunk = 1 << 20;
constexpr int kDeviceIoError = err::DeviceIo;
// Sheet numbers are 32-bit; a bigger one could not be given a successor.
constexpr double kHighestNumber = 2000000000.0;
// Reports list this many lines at most.
constexpr int kReportedLines = 20;

// The buffer a pass over the device needs: the whole rest of a small file, a piece of a
// large one. A small base then costs no large buffer to set up at every opening.
qsizetype bufferSizeFor(const QIODevice& device) {
    if (device.isSequential())
        return kChunk;
    const qint64 rest = device.size() - device.pos();
    return static_cast<qsizetype>(std::clamp<qint64>(rest + 8, 64, kChunk));
}

// Splits a device's bytes into lines ended by LF or CR LF, handing out views into one
// buffer, so that a large base is streamed without a string per line.
class LineSource {
public:
    explicit LineSource(QIODevice& device) : device_(device) {
        buffer_.resize(bufferSizeFor(device));
    }

    bool next(QByteArrayView& line) {
        for (;;) {
            const char* begin = buffer_.constData() + pos_;
            const auto* lf = static_cast<const char*>(
                std::memchr(begin, '\n', static_cast<size_t>(end_ - pos_)));
            if (lf) {
                line = QByteArrayView(begin, lf - begin);
                pos_ += line.size() + 1;
                break;
            }
            if (atEnd_) {
                if (pos_ == end_)
                    return false;
                line = QByteArrayView(begin, end_ - pos_);
                pos_ = end_;
                break;
            }
            refill();
        }
        ++lineNumber_;
        if (line.endsWith('\r'))
            line.chop(1);
        return true;
    }

    qint64 lineNumber() const { return lineNumber_; }
    // The bytes of the device read up to the line handed out last.
    qint64 position() const { return consumed_ + pos_; }

private:
    void refill() {
        const qsizetype rest = end_ - pos_;
        if (pos_ > 0) {
            consumed_ += pos_;
            std::memmove(buffer_.data(), buffer_.constData() + pos_, static_cast<size_t>(rest));
            pos_ = 0;
            end_ = rest;
        }
        if (end_ == buffer_.size())
            buffer_.resize(buffer_.size() * 2);
        const qint64 got = device_.read(buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0)
            throw ZoltaError(kDeviceIoError, device_.errorString(),
                             static_cast<int>(lineNumber_ + 1));
        if (got == 0)
            atEnd_ = true;
        end_ += got;
    }

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qsizetype end_ = 0;
    bool atEnd_ = false;
    qint64 lineNumber_ = 0;
    qint64 consumed_ = 0;
};

// Where a chunk can be cut without splitting a UTF-8 sequence.
qsizetype completeUtf8Prefix(const char* data, qsizetype size) {
    for (qsizetype back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(data[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

// Base files are Windows-1252, as the program has always written them. A file that is
// valid UTF-8 throughout and holds at least one non-ASCII byte was made or edited on a
// system working in UTF-8 (accented 1252 text almost never passes as UTF-8), so it is
// read as UTF-8 instead. The device is left where it was.
bool isUtf8Text(QIODevice& device) {
    const qint64 start = device.pos();
    QByteArray buffer(bufferSizeFor(device), Qt::Uninitialized);
    qsizetype kept = 0;
    bool nonAscii = false;
    bool valid = true;
    for (;;) {
        const qint64 got = device.read(buffer.data() + kept, buffer.size() - kept);
        if (got < 0)
            throw ZoltaError(kDeviceIoError, device.errorString());
        const qsizetype size = kept + got;
        const qsizetype cut = got == 0 ? size : completeUtf8Prefix(buffer.constData(), size);
        if (hasNonAscii(QByteArrayView(buffer.constData(), cut))) {
            nonAscii = true;
            if (!QByteArrayView(buffer.constData(), cut).isValidUtf8()) {
                valid = false;
                break;
            }
        }
        if (got == 0)
            break;
        kept = size - cut;
        std::memmove(buffer.data(), buffer.constData() + cut, static_cast<size_t>(kept));
    }
    if (!device.seek(start))
        throw ZoltaError(kDeviceIoError, device.errorString());
    return valid && nonAscii;
}

QString joinNumbers(const std::vector<qint64>& lines) {
    QStringList texts;
    for (size_t i = 0; i < lines.size() && i < kReportedLines; ++i)
        texts << QString::number(lines[i]);
    if (lines.size() > kReportedLines)
        texts << QStringLiteral("...");
    return texts.join(QStringLiteral(", "));
}

// The encoding a base was read in: the one its byte-order mark announces; without a
// mark, UTF-8 when the reader found the whole file to be valid UTF-8 holding letters
// beyond ASCII, Windows-1252 otherwise.
CodageBase codageLu(std::optional<QStringConverter::Encoding> marque, bool utf8) {
    if (marque)
        return codageDeMarque(*marque);
    return utf8 ? CodageBase::Utf8 : CodageBase::Windows1252;
}

// The whole text of a device in the given Unicode encoding, as UTF-8 without the mark.
QByteArray unicodeText(QIODevice& device, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding);
    QString text;
    for (;;) {
        const QByteArray chunk = device.read(kChunk);
        if (chunk.isEmpty()) {
            if (!device.atEnd())
                throw ZoltaError(err::DeviceIo, device.errorString());
            break;
        }
        text += decoder(chunk);
    }
    return text.toUtf8();
}

// A line as the reader sees it before looking for its key: its final CR and surrounding
// spaces removed.
QStringView markerCandidate(QStringView line) {
    if (line.endsWith(u'\r'))
        line.chop(1);
    while (!line.isEmpty() && line.front() == u' ')
        line = line.sliced(1);
    while (!line.isEmpty() && line.back() == u' ')
        line.chop(1);
    return line;
}

enum class FirstLine { Marker, Other, None };

// What the first line of the device that is not blank is, read only as far as needed
// (a huge first line is given up on: it cannot be the marker).
FirstLine firstLine(QIODevice& device) {
    constexpr qsizetype kLongestLine = 1 << 16;
    const auto encoding = QStringConverter::encodingForData(device.peek(4));
    QStringDecoder decoder(encoding.value_or(QStringConverter::Latin1));
    QString pending;
    for (;;) {
        const QByteArray chunk = device.read(kChunk / 16);
        const bool end = chunk.isEmpty();
        if (end && !device.atEnd())
            throw ZoltaError(err::DeviceIo, device.errorString());
        pending += decoder(chunk);
        qsizetype start = 0;
        for (qsizetype lf = pending.indexOf(u'\n'); lf >= 0 || end;
             lf = pending.indexOf(u'\n', start)) {
            const qsizetype stop = lf < 0 ? pending.size() : lf;
            const QStringView line =
                markerCandidate(QStringView(pending).sliced(start, stop - start));
            if (!line.isEmpty())
                return line == u"BASE_M" ? FirstLine::Marker : FirstLine::Other;
            if (lf < 0)
                return FirstLine::None;
            start = lf + 1;
        }
        pending.remove(0, start);
        if (pending.size() > kLongestLine)
            return FirstLine::Other;
    }
}

// A sheet block whose number was already taken (or is not a sheet number): its rows,
// renumbered once the whole file has been read.
struct Renumbering {
    QString number;
    qint64 line = 0;
    std::vector<std::pair<GridTable*, int>> rows;
};

class BaseLoader {
    struct Cell {
        quint32 begin;
        quint32 size;
    };
    using RowCells = std::vector<Cell>;
    static constexpr std::string_view kFills = "-10"; // "-1", "" and "0"

public:
    BaseLoader(BaseM& base, const QString& path) : base_(base), path_(path) {
        const auto sheets = sheetTables();
        for (size_t t = 0; t < sheets.size(); ++t) {
            GridTable& table = base_.grilles.*sheets[t].table;
            freshRows_[t] = RowCells(static_cast<size_t>(table.cols()), fill(sheets[t].fill));
            if (sheets[t].table == &GrilleForm::Grille_M)
                grilleM_ = t;
            else if (sheets[t].table == &GrilleForm::PERIPH_Grille)
                periph_ = t;
            else if (sheets[t].table == &GrilleForm::NOTE_Grille)
                note_ = t;
        }
        const auto keys = baseKeys();
        tableOfKey_.resize(keys.size());
        for (size_t k = 0; k < keys.size(); ++k)
            for (size_t t = 0; t < sheets.size(); ++t)
                if (sheets[t].table == keys[k].table)
                    tableOfKey_[k] = t;
        const GridTable& grilleM = base_.grilles.Grille_M;
        for (int row = 0; row < grilleM.rows(); ++row) {
            if (grilleM.cellEmpty(row, ColM::Numero))
                continue;
            const double key = grilleM.cellNumber(row, ColM::Numero);
            if (key != -1.0)
                takeNumber(key);
        }
    }

    // utf8: the text is known to be UTF-8 (it carries the byte-order mark). The progress is
    // told of the bytes read; a stop ends the read with TravailInterrompu.
    void read(QIODevice& device, bool utf8, Progression& progression) {
        utf8_ = utf8 || isUtf8Text(device);
        LineSource lines(device);
        QByteArrayView line;
        bool first = true;
        while (lines.next(line)) {
            if (!progression.avance(lines.position()))
                throw TravailInterrompu{};
            if (first && utf8_ && line.startsWith("\xEF\xBB\xBF"))
                line = line.sliced(3);
            first = false;
            lineNumber_ = lines.lineNumber();
            handleLine(trimSpaces(line));
        }
        closeSheet();
        renumber();
        InfoBaseM& info = base_.info;
        info.iDernierNumero = iGetMaxGrid(base_.grilles.Grille_M, ColM::Numero);
        info.iNbFeuille = iNbFeuilleBase(base_.grilles.Grille_M);
    }

    const std::vector<int>& createdBlocks() const { return createdBlocks_; }
    bool utf8() const { return utf8_; }

    void reportReadings() const {
        const QString file = QStringLiteral("<") + path_ + QStringLiteral(">");
        if (dropped_.size() == 1)
            MsgInfo(QStringLiteral("La feuille de la ligne ") + QString::number(dropped_[0]) +
                    QStringLiteral(" du fichier ") + file +
                    QStringLiteral(" n'a pas de numéro : elle est ignorée."));
        else if (!dropped_.empty())
            MsgInfo(QStringLiteral("Les feuilles des lignes ") + joinNumbers(dropped_) +
                    QStringLiteral(" du fichier ") + file +
                    QStringLiteral(" n'ont pas de numéro : elles sont ignorées."));
        if (renumbered_.empty())
            return;
        QString text = QStringLiteral("Des feuilles du fichier ") + file +
                       QStringLiteral(" portent un numéro déjà pris ou invalide ; elles "
                                      "reçoivent un nouveau numéro :");
        for (size_t i = 0; i < renumbered_.size() && i < kReportedLines; ++i)
            text += sLF + renumberedText_[i];
        if (renumbered_.size() > kReportedLines)
            text += sLF + QStringLiteral("(et ") +
                    QString::number(renumbered_.size() - kReportedLines) +
                    QStringLiteral(" autres)");
        MsgInfo(text);
    }

private:
    QString decode(QByteArrayView bytes) const {
        return utf8_ ? decodeUtf8Text(bytes) : decodeWindows1252(bytes.data(), bytes.size());
    }

    void handleLine(QByteArrayView line) {
        const auto* found =
            line.isEmpty() ? nullptr
                           : static_cast<const char*>(
                                 std::memchr(line.data(), ' ', static_cast<size_t>(line.size())));
        const qsizetype space = found ? found - line.data() : -1;
        const bool hasValue = space >= 0;
        const QByteArrayView value = hasValue ? line.sliced(space + 1) : QByteArrayView();
        const BaseKey* key = findBaseKey(hasValue ? line.first(space) : line);
        if (key && !handleKey(*key, hasValue, value))
            return;
        if (!listKey_)
            return;
        if (listActive_)
            addEntry(line);
        listActive_ = true;
    }

    // False when the line is to be ignored altogether.
    bool handleKey(const BaseKey& key, bool hasValue, QByteArrayView value) {
        InfoBaseM& info = base_.info;
        switch (key.kind) {
        case KeyKind::BaseMarker:
            info.sChemin = path_;
            info.sNomCourt = sNomFichierDe(path_).toUpper();
            info.iModifie = 0;
            // A base saved without a workspace writes an empty path, which reads back as
            // no value: the previous base's path must not survive it.
            if (!headerSeen_)
                info.sFichierPlan.clear();
            headerSeen_ = true;
            return true;
        case KeyKind::SheetCount:
            if (headerSeen_ && hasValue)
                info.iNbFeuille = static_cast<int>(
                    std::clamp(dValeur(decode(value)), -2147483647.0, 2147483647.0));
            return true;
        case KeyKind::WorkspacePath:
            // The first one is the header's: a list entry or a note line that begins with
            // the key (written as it stands) must not take its place at the next opening.
            if (headerSeen_ && hasValue && !workspacePathSeen_) {
                info.sFichierPlan = decode(value);
                workspacePathSeen_ = true;
            }
            return true;
        case KeyKind::Sheet:
            if (headerSeen_)
                openSheet();
            return true;
        case KeyKind::Number:
        case KeyKind::Value:
        case KeyKind::List:
        case KeyKind::Note:
            break;
        }
        if (!sheetOpen_)
            return false;
        listKey_ = nullptr;
        if (key.kind == KeyKind::List || key.kind == KeyKind::Note) {
            listKey_ = &key;
            listActive_ = false;
            listEscaped_ = hasValue && trimSpaces(value) == QByteArrayView(kEscapeMarker);
        } else if (hasValue) {
            if (key.kind == KeyKind::Number)
                setNumber(trimSpaces(value));
            else
                setValue(key, value);
        }
        return true;
    }

    void openSheet() {
        closeSheet();
        sheetOpen_ = true;
        sheetLine_ = lineNumber_;
        number_.clear();
        rows_ = freshRows_;
        sheetBytes_.assign(kFills);
        entries_.clear();
        entryBytes_.clear();
        noteText_.clear();
        noteStarted_ = false;
        listKey_ = nullptr;
        listActive_ = false;
    }

    void setNumber(QByteArrayView number) {
        number_ = decode(number);
        const Cell cell = keep(number);
        for (RowCells& row : rows_)
            row[kColonneNumero] = cell;
        rows_[periph_][ColPeriph::Atx] = fill("0");
    }

    size_t sheetTableOf(const BaseKey& key) const {
        return tableOfKey_[static_cast<size_t>(&key - baseKeys().data())];
    }

    // A fill value of a cell, from the first bytes of every sheet's bytes.
    static Cell fill(std::string_view text) {
        return {static_cast<quint32>(kFills.find(text)), static_cast<quint32>(text.size())};
    }
    // The bytes of a value, kept with the sheet's until its rows are stored.
    Cell keep(QByteArrayView bytes) {
        const Cell cell{static_cast<quint32>(sheetBytes_.size()),
                        static_cast<quint32>(bytes.size())};
        sheetBytes_.append(bytes.data(), static_cast<size_t>(bytes.size()));
        return cell;
    }
    QByteArrayView bytesOf(Cell cell) const {
        return QByteArrayView(sheetBytes_.data() + cell.begin, cell.size);
    }

    // The cleanups remove ASCII signs only: done on the bytes, they are the same in
    // Windows-1252 and in UTF-8, whose other characters hold no ASCII byte.
    void setValue(const BaseKey& key, QByteArrayView bytes) {
        QByteArrayView text = trimSpaces(bytes);
        if (key.cleanup != ValueCleanup::None && text.contains('_')) {
            cleaned_.assign(bytes.data(), static_cast<size_t>(bytes.size()));
            std::erase(cleaned_, '_');
            text = trimSpaces(cleaned_);
        }
        if (key.cleanup == ValueCleanup::MaskedDate || key.cleanup == ValueCleanup::MaskedPhone) {
            const std::string_view mark = key.cleanup == ValueCleanup::MaskedDate ? "//" : "----";
            if (text.indexOf(QByteArrayView(mark.data(), static_cast<qsizetype>(mark.size()))) >=
                0) {
                std::string removed;
                std::string_view rest(text.data(), static_cast<size_t>(text.size()));
                for (size_t at = rest.find(mark); at != std::string_view::npos;
                     at = rest.find(mark)) {
                    removed.append(rest.substr(0, at));
                    rest.remove_prefix(at + mark.size());
                }
                removed.append(rest);
                cleaned_ = std::move(removed);
                text = trimSpaces(cleaned_);
            }
        }
        const Cell value = keep(text);
        rows_[sheetTableOf(key)][static_cast<size_t>(key.column)] = value;
        if (key.copyColumn >= 0)
            rows_[grilleM_][static_cast<size_t>(key.copyColumn)] = value;
    }

    void addEntry(QByteArrayView line) {
        const QByteArrayView escape = utf8_ ? QByteArrayView("\xC2\xA0") : QByteArrayView("\xA0");
        const bool escaped = listEscaped_ && line.startsWith(escape);
        if (escaped)
            line = line.sliced(escape.size());
        if (listKey_->kind == KeyKind::List) {
            entries_.push_back({listKey_, entryBytes_.size(), static_cast<size_t>(line.size())});
            entryBytes_.append(line.data(), static_cast<size_t>(line.size()));
            return;
        }
        // Blank lines before the note's first line of text are dropped, unless escaped.
        if (!noteStarted_) {
            if (!line.isEmpty() || escaped) {
                noteText_ = decode(line);
                noteStarted_ = true;
            }
            return;
        }
        noteText_ += sCRLF;
        noteText_ += decode(line);
    }

    void closeSheet() {
        if (!sheetOpen_)
            return;
        sheetOpen_ = false;
        if (number_.isEmpty()) {
            dropped_.push_back(sheetLine_);
            return;
        }
        const double value = dValeur(number_);
        const bool valid = value >= 1.0 && value <= kHighestNumber && value == std::floor(value) &&
                           !numbers_.contains(value);
        if (valid)
            takeNumber(value);
        Renumbering renumbering{number_, sheetLine_, {}};
        const auto remember = [&](GridTable& table, int row) {
            if (!valid)
                renumbering.rows.emplace_back(&table, row);
        };
        if (!noteText_.isEmpty()) {
            noteText_.squeeze(); // the store keeps this very string
            const QString block = base_.textes.sNouveauTexte(noteText_);
            if (block != QStringLiteral("-1"))
                createdBlocks_.push_back(block.toInt());
            rows_[note_][ColNote::Bloc] = keep(block.toLatin1());
        }
        const auto sheets = sheetTables();
        for (size_t t = 0; t < sheets.size(); ++t) {
            GridTable& table = base_.grilles.*sheets[t].table;
            const int row = iLigneAjoutee(table);
            rowViews_.clear();
            for (const Cell cell : rows_[t])
                rowViews_.push_back(bytesOf(cell));
            store(table, row, rowViews_);
            remember(table, row);
        }
        const QByteArrayView number = bytesOf(rows_[grilleM_][kColonneNumero]);
        for (const Entry& entry : entries_) {
            GridTable& table = base_.grilles.*entry.key->table;
            const int row = iLigneAjoutee(table);
            const std::array<QByteArrayView, 2> cells = {
                number, QByteArrayView(entryBytes_.data() + entry.begin,
                                       static_cast<qsizetype>(entry.size))};
            store(table, row, cells);
            remember(table, row);
        }
        if (!valid)
            renumbered_.push_back(std::move(renumbering));
    }

    // Windows-1252 bytes go into the table as they are (cut from single lines, they hold
    // no line feed); UTF-8 text is decoded first.
    void store(GridTable& table, int row, std::span<const QByteArrayView> cells) {
        if (!utf8_) {
            table.setRowWindows1252(row, cells, true);
            return;
        }
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(cells.size()));
        for (const QByteArrayView view : cells)
            texts << decodeUtf8Text(view);
        table.setRow(row, texts);
    }

    void takeNumber(double value) {
        numbers_.insert(value);
        if (value <= kHighestNumber)
            highest_ = std::max(highest_, value);
    }

    // Numbers above every number of the file, so that no link to a sheet of the file
    // moves to another machine. A file whose numbers already reach the highest one a sheet
    // may carry gets the lowest free numbers instead: a number beyond it would be taken
    // away again at the next opening, and the sheet would change number at every save.
    void renumber() {
        auto next = static_cast<qint64>(highest_) + 1;
        qint64 free = 1;
        for (const Renumbering& r : renumbered_) {
            qint64 chosen = 0;
            if (next <= static_cast<qint64>(kHighestNumber)) {
                chosen = next++;
            } else {
                while (numbers_.contains(static_cast<double>(free)))
                    ++free;
                chosen = free;
            }
            numbers_.insert(static_cast<double>(chosen));
            const QString number = QString::number(chosen);
            for (const auto& [table, row] : r.rows)
                table->setCell(row, kColonneNumero, number);
            renumberedText_ << QStringLiteral("la feuille n° ") + r.number +
                                   QStringLiteral(" de la ligne ") + QString::number(r.line) +
                                   QStringLiteral(" devient la feuille n° ") + number;
        }
    }

    BaseM& base_;
    QString path_;
    bool utf8_ = false;
    qint64 lineNumber_ = 0;

    bool headerSeen_ = false;
    bool workspacePathSeen_ = false;
    bool sheetOpen_ = false;
    qint64 sheetLine_ = 0;
    QString number_;
    // A row of a sheet table while its block is read: each cell's bytes as in the file,
    // as a place in sheetBytes_, which begins with the fill values: a new sheet's rows are
    // a copy of a few words, not of a hundred strings.
    std::array<RowCells, 9> freshRows_;
    std::array<RowCells, 9> rows_;
    std::string sheetBytes_{kFills};
    std::vector<size_t> tableOfKey_;
    std::string cleaned_;
    std::vector<QByteArrayView> rowViews_;
    size_t grilleM_ = 0;
    size_t periph_ = 0;
    size_t note_ = 0;
    struct Entry {
        const BaseKey* key;
        size_t begin;
        size_t size;
    };
    std::vector<Entry> entries_;
    std::string entryBytes_;
    QString noteText_;
    bool noteStarted_ = false;
    const BaseKey* listKey_ = nullptr;
    bool listActive_ = false;
    bool listEscaped_ = false; // the list's key line carries the escape marker

    std::unordered_set<double> numbers_;
    double highest_ = 0;
    std::vector<qint64> dropped_;
    std::vector<Renumbering> renumbered_;
    QStringList renumberedText_;
    std::vector<int> createdBlocks_;
};

} // namespace

namespace {

QString texteProgression(const QString& path) {
    return QStringLiteral("Lecture de la base Matériel ") + sNomFichierDe(path) +
           QStringLiteral("...");
}

Chargement charge(BaseM& base, QIODevice& device, const QString& path, Progression::Arret arret) {
    BaseSnapshot snapshot(base);
    BaseLoader loader(base, path);
    try {
        const auto encoding = QStringConverter::encodingForData(device.peek(4));
        if (!encoding || *encoding == QStringConverter::Utf8) {
            Progression progression(texteProgression(path),
                                    device.isSequential() ? 0 : device.size(), arret);
            loader.read(device, encoding.has_value(), progression);
        } else {
            // A copy saved as UTF-16 (or UTF-32) by an editor: read as the same text in
            // UTF-8, and written back in its own encoding.
            QByteArray text = unicodeText(device, *encoding);
            QBuffer buffer(&text);
            buffer.open(QIODevice::ReadOnly);
            Progression progression(texteProgression(path), text.size(), arret);
            loader.read(buffer, true, progression);
        }
        base.info.codage = codageLu(encoding, loader.utf8());
    } catch (const TravailInterrompu&) {
        snapshot.restore(loader.createdBlocks());
        return Chargement::Arrete;
    } catch (const std::bad_alloc&) {
        snapshot.restore(loader.createdBlocks());
        MsgErreur(sMemoireInsuffisante(path));
        return Chargement::Echec;
    } catch (const std::exception& e) {
        snapshot.restore(loader.createdBlocks());
        MsgErreur(
            QStringLiteral("Erreur de traitement de la base M <") + path + QStringLiteral(">"), e);
        return Chargement::Echec;
    }
    base.annonceBase();
    loader.reportReadings();
    return Chargement::Fait;
}

Chargement charge(BaseM& base, const QString& path, Progression::Arret arret) {
    if (!bFichierExiste(path))
        return Chargement::Echec;
    MsgAttente();
    const std::unique_ptr<QFile> file = iOuvreFichierLecture(path);
    if (!file) {
        MsgErreur(QStringLiteral("Erreur fichier : ") + path +
                  QStringLiteral(" Ouverture impossible"));
        return Chargement::Echec;
    }
    return charge(base, *file, path, arret);
}

} // namespace

bool ChargeBaseM(BaseM& base, QIODevice& device, const QString& path) {
    return charge(base, device, path, Progression::Arret::Impossible) == Chargement::Fait;
}

Chargement ChargeBaseMInterruptible(BaseM& base, QIODevice& device, const QString& path) {
    return charge(base, device, path, Progression::Arret::Possible);
}

Chargement ChargeBaseMInterruptible(BaseM& base, const QString& path) {
    return charge(base, path, Progression::Arret::Possible);
}

FileKind baseFileKind(const QString& path) {
    QFile file(path);
    if (const auto known = ouvrePourReconnaitre(file))
        return *known;
    try {
        switch (firstLine(file)) {
        case FirstLine::Marker:
            return FileKind::Ours;
        case FirstLine::None:
            return FileKind::Empty;
        case FirstLine::Other:
            break;
        }
        return FileKind::Foreign;
    } catch (const ZoltaError&) {
        return FileKind::Unreadable;
    }
}

bool ChargeBaseM(BaseM& base, const QString& path) {
    return charge(base, path, Progression::Arret::Impossible) == Chargement::Fait;
}

} // namespace zolta
