#include "materiel/basewriter.h"

#include "core/encoding.h"
#include "core/files.h"
#include "core/gridtable.h"
#include "core/messages.h"
#include "core/progression.h"
#include "core/strings.h"
#include "core/zoltaerror.h"
#include "materiel/basekeys.h"
#include "materiel/basereader.h"
#include "materiel/colonnes.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zolta {

namespace {

constexpr qsizetype kFlushSize = 1 << 20;
constexpr int kReportedLines = 20;

// The rows of a table grouped by the number in their key cell, in table order. Built in
// one pass, so that writing a base costs no search through a table per sheet.
class RowsByNumber {
public:
    explicit RowsByNumber(const GridTable& table)
        : next_(static_cast<size_t>(table.rows()), -1),
          directLimit_(std::max<qint64>(1024, 4 * static_cast<qint64>(table.rows()))) {
        for (int row = table.rows() - 1; row >= 0; --row) {
            // Sheet numbers are plain digits, read without the general number reading.
            double number = table.cellDigits(row, kColonneNumero);
            if (number < 0) {
                const CellText key = table.cellText(row, kColonneNumero);
                if (key.isEmpty())
                    continue;
                number = key.number();
            }
            int& head = slot(number);
            next_[static_cast<size_t>(row)] = head;
            head = row;
        }
    }

    int first(double number) const {
        if (const qint64 i = directIndex(number); i >= 0)
            return i < static_cast<qint64>(direct_.size()) ? direct_[static_cast<size_t>(i)] : -1;
        const auto it = others_.find(number);
        return it == others_.end() ? -1 : it->second;
    }
    int next(int row) const { return next_[static_cast<size_t>(row)]; }

private:
    // Sheet numbers are small whole numbers: they index a vector; anything else is hashed.
    qint64 directIndex(double number) const {
        if (!(number >= 0 && number < static_cast<double>(directLimit_)))
            return -1;
        // Whole numbers only, told by a conversion rather than a call to floor.
        const auto i = static_cast<qint64>(number);
        return static_cast<double>(i) == number ? i : -1;
    }
    int& slot(double number) {
        const qint64 i = directIndex(number);
        if (i < 0)
            return others_.try_emplace(number, -1).first->second;
        if (i >= static_cast<qint64>(direct_.size()))
            direct_.resize(static_cast<size_t>(i) + 1, -1);
        return direct_[static_cast<size_t>(i)];
    }

    std::vector<int> next_;
    std::vector<int> direct_;
    std::unordered_map<double, int> others_;
    qint64 directLimit_;
};

// A plain line after the header, which every reader ignores, that holds a letter whose
// Windows-1252 byte no UTF-8 text can hold. Written only into a base whose bytes would
// otherwise all read as UTF-8 too (text such as "Ã©"), so that the next opening, which
// takes such a file for UTF-8, still reads it as Windows-1252.
const QString kMarqueWindows1252 = QStringLiteral("jeu de caractères Windows-1252");

// Bytes for the device in the base's encoding, gathered in a buffer (as UTF-8 for the
// Unicode encodings) and handed over in large pieces.
class Output {
public:
    // The characters whose Windows-1252 byte is their own code.
    static bool sameByte(QChar c) {
        return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
    }

    Output(QIODevice& device, CodageBase codage) : device_(device), codage_(codage) {
        // Grows to a piece only for a base that needs it: a small base costs little.
        buffer_.resize(4096);
        if (const auto marque = encodageMarque(codage))
            encoder_ = QStringEncoder(*marque, QStringConverter::Flag::WriteBom);
    }

    void ascii(const char* text) { put(QByteArrayView(text, qstrlen(text))); }
    void bytes(QByteArrayView bytes) { put(bytes); }

    void windows1252(QByteArrayView bytes) {
        if (codage_ == CodageBase::Windows1252 || !hasNonAscii(bytes))
            put(bytes);
        else
            unicode(decodeWindows1252(bytes.data(), bytes.size()));
    }

    // Returns the characters that had to be replaced by "?".
    QString text(QStringView text) {
        if (codage_ != CodageBase::Windows1252)
            return unicode(text);
        QString lost;
        qsizetype i = 0;
        while (i < text.size()) {
            // A run of characters that are their own byte goes straight into the buffer.
            if (sameByte(text[i])) {
                char* out = reserve(text.size() - i);
                while (i < text.size() && sameByte(text[i]))
                    *out++ = static_cast<char>(text[i++].unicode());
                used_ = out - buffer_.data();
                continue;
            }
            qsizetype end = i + 1;
            while (end < text.size() && !sameByte(text[end]))
                ++end;
            const QStringView run = text.sliced(i, end - i);
            int missing = 0;
            put(encodeWindows1252(run, &missing));
            if (missing > 0)
                lost += unrepresentableCharacters(run);
            i = end;
        }
        return lost;
    }

    void endLine() {
        put(QByteArrayView("\r\n", 2));
        if (used_ >= kFlushSize)
            flush();
    }

    // Room for size bytes written straight into the buffer, then handed back with
    // commitLines (which must end on a line end), for the lines of a whole table row.
    char* reserve(qsizetype size) {
        const qsizetype needed = used_ + size;
        if (needed > static_cast<qsizetype>(buffer_.size()))
            buffer_.resize(std::max(buffer_.size() * 2, static_cast<size_t>(needed)));
        return buffer_.data() + used_;
    }
    void commitLines(const char* end) {
        used_ = end - buffer_.data();
        if (used_ >= kFlushSize)
            flush();
    }
    // The bytes of the encoding written as they are: a table row's Windows-1252 bytes
    // may go straight into the buffer.
    bool bytesAsTheyAre() const { return codage_ == CodageBase::Windows1252; }

    void flush() {
        if (used_ == 0)
            return;
        const QByteArrayView piece(buffer_.data(), used_);
        // Pieces end with a line: no character is split between two of them.
        if (codage_ == CodageBase::Windows1252 && readsAsUtf8_) {
            readsAsUtf8_ = piece.isValidUtf8();
            nonAscii_ = nonAscii_ || hasNonAscii(piece);
        }
        const QByteArray bytes =
            encoder_.isValid() ? encoder_(decodeUtf8Text(piece)) : QByteArray();
        const QByteArrayView out = encoder_.isValid() ? QByteArrayView(bytes) : piece;
        if (device_.write(out.data(), out.size()) != out.size())
            throw ZoltaError(err::DeviceIo, device_.errorString());
        used_ = 0; // keeps the capacity for the next piece
    }

    // Windows-1252 bytes that a reader would take for UTF-8: valid UTF-8 throughout, with
    // bytes beyond ASCII.
    bool readsAsUtf8() const { return readsAsUtf8_ && nonAscii_; }

private:
    // Unicode holds every character: nothing is lost.
    QString unicode(QStringView text) {
        put(text.toUtf8());
        return {};
    }

    // The buffer is written through a plain pointer: a base is millions of small pieces.
    void put(char c) {
        if (used_ == static_cast<qsizetype>(buffer_.size()))
            buffer_.resize(buffer_.size() * 2);
        buffer_[static_cast<size_t>(used_++)] = c;
    }
    void put(QByteArrayView bytes) {
        if (bytes.isEmpty())
            return;
        const qsizetype needed = used_ + bytes.size();
        if (needed > static_cast<qsizetype>(buffer_.size()))
            buffer_.resize(std::max(buffer_.size() * 2, static_cast<size_t>(needed)));
        std::memcpy(buffer_.data() + used_, bytes.data(), static_cast<size_t>(bytes.size()));
        used_ = needed;
    }

    QIODevice& device_;
    CodageBase codage_;
    QStringEncoder encoder_;
    std::vector<char> buffer_;
    qsizetype used_ = 0;
    bool readsAsUtf8_ = true;
    bool nonAscii_ = false;
};

// Writes the sheet blocks and remembers what will not come back as it is stored.
class BaseWriter {
    // The sheet block as the keys describe it, prepared once: the value keys that follow
    // one another in one table are one step, written from one reading of the row.
    static constexpr qsizetype kPrefixRoom = 32;
    struct ValueLine {
        const BaseKey* key;
        int column;
        std::array<char, kPrefixRoom> prefix; // "name ", then zeros
        qsizetype prefixSize;
    };
    struct Step {
        KeyKind kind;
        const BaseKey* key;
        const GridTable* table = nullptr;
        const RowsByNumber* rows = nullptr; // none for Grille_M: the sheet's own row
        std::vector<ValueLine> lines;
    };

public:
    // marque: the plain line that keeps a Windows-1252 base from being read as UTF-8.
    BaseWriter(const BaseM& base, QIODevice& device, bool marque)
        : base_(base), out_(device, base.info.codage), marque_(marque) {
        for (const SheetTable& sheet : sheetTables())
            index(sheet.table);
        for (const BaseKey& key : baseKeys())
            if (key.kind == KeyKind::List)
                index(key.table);
        prepareSteps();
    }

    void write() {
        const InfoBaseM& info = base_.info;
        out_.ascii("BASE_M");
        out_.endLine();
        out_.ascii("nb_feuille ");
        out_.ascii(QByteArray::number(info.iNbFeuille).constData());
        out_.endLine();
        out_.ascii("fichier_plan ");
        field(info.sFichierPlan, "fichier_plan");
        out_.endLine();
        if (marque_) {
            out_.text(kMarqueWindows1252);
            out_.endLine();
        }
        const GridTable& grilleM = base_.grilles.Grille_M;
        Progression progression(QStringLiteral("Enregistrement de la base Matériel ") +
                                    info.sNomCourt + QStringLiteral("..."),
                                grilleM.rows());
        for (int row = 0; row < grilleM.rows(); ++row) {
            progression.avance(row);
            const CellText number = grilleM.cellText(row, ColM::Numero);
            if (!number.isEmpty() && number.number() != -1.0)
                writeSheet(row);
        }
        out_.flush();
    }

    // The bytes written would be read back as UTF-8: the base is to be written again
    // with the Windows-1252 line.
    bool readsAsUtf8() const { return out_.readsAsUtf8(); }

    void warn(const QString& path) const {
        const QString file = QStringLiteral("<") + path + QStringLiteral(">");
        if (!lostCharacters_.isEmpty())
            MsgInfo(QStringLiteral("Certains caractères ne peuvent pas être enregistrés dans "
                                   "la base ") +
                    file + QStringLiteral(" ; ils y sont remplacés par « ? » :") +
                    listed(lostCharacters_));
        if (!unreadable_.isEmpty())
            MsgInfo(QStringLiteral("Certaines valeurs de la base ") + file +
                    QStringLiteral(" ne seront pas relues telles quelles (elles tiennent sur "
                                   "plusieurs lignes) :") +
                    listed(unreadable_));
    }

private:
    void index(GridTable GrilleForm::*table) {
        const GridTable* t = &(base_.grilles.*table);
        if (!indexes_.contains(t))
            indexes_.emplace(t, RowsByNumber(*t));
    }
    const RowsByNumber& rowsOf(const GridTable* table) const { return indexes_.at(table); }

    static QString listed(const QStringList& lines) {
        QString text;
        for (qsizetype i = 0; i < lines.size() && i < kReportedLines; ++i)
            text += sLF + lines[i];
        if (lines.size() > kReportedLines)
            text += sLF + QStringLiteral("(et ") + QString::number(lines.size() - kReportedLines) +
                    QStringLiteral(" autres)");
        return text;
    }

    QString where(const char* fieldName) const {
        const QString name = QString::fromLatin1(fieldName);
        if (sheetRow_ < 0)
            return QStringLiteral("en-tête, ") + name;
        return QStringLiteral("feuille n° ") +
               base_.grilles.Grille_M.cell(sheetRow_, ColM::Numero) + QStringLiteral(", ") + name;
    }

    void field(QStringView text, const char* fieldName) {
        const QString lost = out_.text(text);
        if (!lost.isEmpty())
            lostCharacters_ << where(fieldName) + QStringLiteral(" : ") + lost;
        if (text.contains(u'\n'))
            unreadable_ << where(fieldName) + QStringLiteral(" : « ") + text.toString() +
                               QStringLiteral(" »");
    }

    // A cell kept in Windows-1252 holds no character that could be lost: its bytes go out
    // as they are when the base is written in Windows-1252.
    void field(const CellText& cell, const char* fieldName) {
        if (cell.isWide()) {
            field(cell.utf16(), fieldName);
            return;
        }
        const QByteArrayView bytes = cell.windows1252();
        if (!bytes.isEmpty() &&
            std::memchr(bytes.data(), '\n', static_cast<size_t>(bytes.size()))) {
            field(cell.toString(), fieldName);
            return;
        }
        out_.windows1252(bytes);
    }

    static bool needsEscape(const CellText& cell) {
        return cell.isWide() ? zolta::needsEscape(cell.utf16())
                             : zolta::needsEscape(cell.windows1252());
    }

    // A list or note key line; escaped: its lines that need it are behind the escape.
    void keyLine(const BaseKey& key, bool escaped) {
        out_.ascii(key.name);
        if (escaped) {
            out_.ascii(" ");
            out_.ascii(kEscapeMarker);
        }
        out_.endLine();
    }

    // A list entry or a note line: its own line of the file, behind the escape when a
    // reader would otherwise take it for a key or trim its leading blanks.
    void ownLine(const CellText& cell, const char* fieldName, bool escape) {
        if (cell.isWide()) {
            ownLine(cell.utf16(), fieldName, escape);
            return;
        }
        if (escape)
            out_.text(QStringView(&kEscapeChar, 1));
        field(cell, fieldName);
        out_.endLine();
    }

    void ownLine(QStringView text, const char* fieldName, bool escape) {
        if (escape)
            out_.text(QStringView(&kEscapeChar, 1));
        field(text, fieldName);
        out_.endLine();
    }

    void writeSheet(int grilleMRow) {
        sheetRow_ = grilleMRow;
        const double number = base_.grilles.Grille_M.cellNumber(grilleMRow, ColM::Numero);
        for (const Step& step : steps_) {
            switch (step.kind) {
            case KeyKind::Sheet:
                out_.ascii(step.key->name);
                out_.endLine();
                break;
            case KeyKind::List:
                writeList(*step.key, number);
                break;
            case KeyKind::Note:
                writeNote(*step.key, number);
                break;
            default: {
                const int row = step.rows ? step.rows->first(number) : grilleMRow;
                if (row >= 0)
                    writeRow(step, row);
                break;
            }
            }
        }
    }

    // The value keys of one table row, each on its line: the row is read once, and a
    // row of plain Windows-1252 cells is copied into the buffer in one piece.
    void writeRow(const Step& step, int row) {
        if (out_.bytesAsTheyAre() && step.table->plainRowCells(row, plain_.data())) {
            qsizetype size = 0;
            for (const ValueLine& line : step.lines)
                size += kPrefixRoom + plain_[static_cast<size_t>(line.column)].size() + 2;
            char* out = out_.reserve(size);
            for (const ValueLine& line : step.lines) {
                // The prefix is copied at its full padded width: a fixed-size copy, the
                // extra bytes being overwritten by the value.
                std::memcpy(out, line.prefix.data(), kPrefixRoom);
                out += line.prefixSize;
                const QByteArrayView bytes = plain_[static_cast<size_t>(line.column)];
                if (!bytes.isEmpty())
                    std::memcpy(out, bytes.data(), static_cast<size_t>(bytes.size()));
                out += bytes.size();
                std::memcpy(out, "\r\n", 2);
                out += 2;
            }
            out_.commitLines(out);
            return;
        }
        step.table->rowCells(row, cells_);
        for (const ValueLine& line : step.lines) {
            out_.bytes(QByteArrayView(line.prefix.data(), line.prefixSize));
            field(cells_[static_cast<size_t>(line.column)], line.key->name);
            out_.endLine();
        }
    }

    void writeList(const BaseKey& key, double number) {
        const GridTable& table = base_.grilles.*key.table;
        const RowsByNumber& rows = rowsOf(&table);
        const int first = rows.first(number);
        if (first < 0)
            return;
        bool escaped = false;
        for (int row = first; row >= 0 && !escaped; row = rows.next(row))
            escaped = needsEscape(table.cellText(row, key.column));
        keyLine(key, escaped);
        for (int row = first; row >= 0; row = rows.next(row)) {
            const CellText entry = table.cellText(row, key.column);
            ownLine(entry, key.name, escaped && needsEscape(entry));
        }
    }

    void writeNote(const BaseKey& key, double number) {
        const GridTable& table = base_.grilles.*key.table;
        const int row = rowsOf(&table).first(number);
        if (row < 0)
            return;
        const CellText cell = table.cellText(row, key.column);
        if (cell.isEmpty() || cell.number() < 0)
            return;
        const double block = cell.number();
        // One line of the file per line of the note; a line end typed as a lone LF is
        // written as CR LF like the others. The last line has no line end: a CR it ends
        // with is its own text, which the next opening must read back.
        const QString text = base_.textes.sGetTexte(static_cast<int>(block));
        QList<QStringView> lines = QStringView(text).split(u'\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].endsWith(u'\r'))
                lines[i].chop(1);
        // Blank lines before the first line of text are escaped too: the reader drops them
        // otherwise.
        escapes_.assign(static_cast<size_t>(lines.size()), false);
        bool escaped = false;
        bool textSeen = false;
        for (qsizetype i = 0; i < lines.size() && !text.isEmpty(); ++i) {
            const bool escape = zolta::needsEscape(lines[i]) || (lines[i].isEmpty() && !textSeen);
            textSeen = textSeen || !lines[i].isEmpty();
            escapes_[static_cast<size_t>(i)] = escape;
            escaped = escaped || escape;
        }
        keyLine(key, escaped);
        for (qsizetype i = 0; i < lines.size(); ++i)
            ownLine(lines[i], key.name, escapes_[static_cast<size_t>(i)]);
    }

    const BaseM& base_;
    Output out_;
    bool marque_;
    std::unordered_map<const GridTable*, RowsByNumber> indexes_;
    void prepareSteps() {
        for (const BaseKey& key : baseKeys()) {
            switch (key.kind) {
            case KeyKind::BaseMarker:
            case KeyKind::SheetCount:
            case KeyKind::WorkspacePath:
                break;
            case KeyKind::Sheet:
            case KeyKind::List:
            case KeyKind::Note:
                steps_.push_back({key.kind, &key, nullptr, nullptr, {}});
                break;
            case KeyKind::Number:
            case KeyKind::Value: {
                const GridTable* table = &(base_.grilles.*key.table);
                if (steps_.empty() || steps_.back().table != table ||
                    steps_.back().kind != KeyKind::Value) {
                    index(key.table);
                    plain_.resize(std::max(plain_.size(), static_cast<size_t>(table->cols())));
                    steps_.push_back({KeyKind::Value,
                                      &key,
                                      table,
                                      key.table == &GrilleForm::Grille_M ? nullptr : &rowsOf(table),
                                      {}});
                }
                ValueLine line{&key, key.column, {}, 0};
                const auto name = static_cast<qsizetype>(qstrlen(key.name));
                // Every key name is far shorter than the room kept for it.
                Q_ASSERT(name + 1 <= kPrefixRoom);
                line.prefixSize = std::min(name, kPrefixRoom - 1) + 1;
                std::memcpy(line.prefix.data(), key.name, static_cast<size_t>(line.prefixSize - 1));
                line.prefix[static_cast<size_t>(line.prefixSize - 1)] = ' ';
                steps_.back().lines.push_back(line);
                break;
            }
            }
        }
    }

    std::vector<Step> steps_;
    std::vector<CellText> cells_;
    std::vector<QByteArrayView> plain_; // as many as the widest table has columns
    std::vector<bool> escapes_;         // the lines of a note written behind the escape
    int sheetRow_ = -1;
    QStringList lostCharacters_;
    QStringList unreadable_;
};

bool sameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// One writing of the base; ambigu tells that its bytes would be read back as UTF-8.
bool ecritBase(const BaseM& base, QIODevice& device, const QString& path, bool marque,
               bool& ambigu) {
    BaseWriter writer(base, device, marque);
    try {
        writer.write();
    } catch (const ZoltaError&) {
        return false;
    }
    ambigu = writer.readsAsUtf8();
    if (!ambigu)
        writer.warn(path);
    return true;
}

} // namespace

bool SauveBaseM(const BaseM& base, QIODevice& device, const QString& path) {
    const qint64 start = device.pos();
    bool ambigu = false;
    if (!ecritBase(base, device, path, false, ambigu))
        return false;
    if (!ambigu)
        return true;
    // Written again from the start, one line longer: every byte of the first writing is
    // covered.
    return !device.isSequential() && device.seek(start) &&
           ecritBase(base, device, path, true, ambigu);
}

std::unique_ptr<SafeFile> EcritBaseM(const BaseM& base, const QString& path,
                                     const BaseSaveOptions& options) {
    MsgAttente();
    const QString failure =
        QStringLiteral("Erreur de traitement de la base M <") + path + QStringLiteral(">");
    if (baseFileKind(path) == FileKind::Foreign) {
        MsgErreur(QStringLiteral("Le fichier <") + path +
                  QStringLiteral("> n'est pas une base Matériel micro : il n'est pas remplacé."));
        return nullptr;
    }
    try {
        if (options.backup &&
            (options.workspacePath.isEmpty() ||
             !sameFile(sNomSauvegarde(path), sNomSauvegarde(options.workspacePath))))
            CopieSauvegarde(path);
        // A file on disk cannot be rewound: a base that needs the Windows-1252 line is
        // written a second time, into a new file.
        for (const bool marque : {false, true}) {
            std::unique_ptr<SafeFile> file =
                iOuvreFichierEcriture(path, SafeFile::DirectWrite::AskUser);
            if (!file) {
                MsgErreur(QStringLiteral("Erreur fichier : ") + path +
                          QStringLiteral(" Ouverture impossible"));
                return nullptr;
            }
            bool ambigu = false;
            if (!ecritBase(base, *file, path, marque, ambigu)) {
                file->cancel();
                MsgErreur(failure, file->erreur());
                return nullptr;
            }
            if (!ambigu)
                return file;
            file->cancel();
        }
    } catch (const std::exception& e) {
        MsgErreur(failure, e);
    }
    return nullptr;
}

bool ValideBaseM(BaseM& base, SafeFile& file) {
    const QString path = file.path();
    if (!file.commit()) {
        MsgErreur(QStringLiteral("Erreur de traitement de la base M <") + path +
                      QStringLiteral(">"),
                  file.erreur());
        return false;
    }
    base.info.iModifie = 0;
    base.info.sChemin = path;
    base.info.sNomCourt = sNomFichierDe(path).toUpper();
    FinAttente();
    return true;
}

bool SauveBaseM(BaseM& base, const QString& path, const BaseSaveOptions& options) {
    const std::unique_ptr<SafeFile> file = EcritBaseM(base, path, options);
    return file && ValideBaseM(base, *file);
}

} // namespace zolta
