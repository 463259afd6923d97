#include "materiel/basewriter.h"

#include "core/encoding.h"
#include "core/files.h"
#include "core/gridtable.h"
#include "core/messages.h"
#include "core/strings.h"
#include "core/zoltaerror.h"
#include "materiel/basekeys.h"
#include "materiel/basereader.h"

#include <QFileInfo>
#include <QIODevice>

#include <array>
#include <cmath>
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
            const QStringView key = table.cellView(row, 0);
            if (key.isEmpty())
                continue;
            int& head = slot(dValeur(key));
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
        if (number < 0 || number >= static_cast<double>(directLimit_) ||
            number != std::floor(number))
            return -1;
        return static_cast<qint64>(number);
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

// Bytes for the device, in Windows-1252, gathered in a buffer and handed over in large
// pieces.
class Output {
public:
    // The characters whose Windows-1252 byte is their own code.
    static bool sameByte(QChar c) {
        return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
    }

    explicit Output(QIODevice& device) : device_(device) { buffer_.reserve(kFlushSize + 4096); }

    void ascii(const char* text) { buffer_.append(text); }
    void space() { buffer_.append(' '); }

    // Returns the characters that had to be replaced by "?".
    QString text(QStringView text) {
        QString lost;
        qsizetype i = 0;
        while (i < text.size()) {
            if (sameByte(text[i])) {
                buffer_.append(static_cast<char>(text[i].unicode()));
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            while (end < text.size() && !sameByte(text[end]))
                ++end;
            const QStringView run = text.sliced(i, end - i);
            int missing = 0;
            buffer_.append(encodeWindows1252(run, &missing));
            if (missing > 0)
                lost += unrepresentableCharacters(run);
            i = end;
        }
        return lost;
    }

    void endLine() {
        buffer_.append("\r\n", 2);
        if (buffer_.size() >= kFlushSize)
            flush();
    }

    void flush() {
        if (buffer_.isEmpty())
            return;
        if (device_.write(buffer_) != buffer_.size())
            throw ZoltaError(err::DeviceIo, device_.errorString());
        buffer_.truncate(0); // keeps the capacity for the next piece
    }

private:
    QIODevice& device_;
    QByteArray buffer_;
};

QStringView trimmedView(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

// Writes the sheet blocks and remembers what will not come back as it is stored.
class BaseWriter {
public:
    BaseWriter(const BaseM& base, QIODevice& device) : base_(base), out_(device) {
        for (const SheetTable& sheet : sheetTables())
            index(sheet.table);
        for (const BaseKey& key : baseKeys())
            if (key.kind == KeyKind::List)
                index(key.table);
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
        const GridTable& grilleM = base_.grilles.Grille_M;
        for (int row = 0; row < grilleM.rows(); ++row) {
            const QStringView key = grilleM.cellView(row, 0);
            if (!key.isEmpty() && dValeur(key) != -1.0)
                writeSheet(row);
        }
        out_.flush();
    }

    void warn(const QString& path) const {
        const QString file = QStringLiteral("<") + path + QStringLiteral(">");
        if (!lostCharacters_.isEmpty())
            MsgInfo(QStringLiteral("Certains caractères ne peuvent pas être enregistrés dans "
                                   "la base ") +
                    file + QStringLiteral(" ; ils y sont remplacés par « ? » :") +
                    listed(lostCharacters_));
        if (!unreadable_.isEmpty())
            MsgInfo(QStringLiteral("Certaines valeurs de la base ") + file +
                    QStringLiteral(" ne seront pas relues telles quelles (elles commencent par "
                                   "un mot clé du fichier ou tiennent sur plusieurs lignes) :") +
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
        if (sheet_.isEmpty())
            return QStringLiteral("en-tête, ") + name;
        return QStringLiteral("feuille n° ") + sheet_ + QStringLiteral(", ") + name;
    }

    void field(QStringView text, const char* fieldName) {
        const QString lost = out_.text(text);
        if (!lost.isEmpty())
            lostCharacters_ << where(fieldName) + QStringLiteral(" : ") + lost;
        if (text.contains(u'\n'))
            unreadable_ << where(fieldName) + QStringLiteral(" : « ") + text.toString() +
                               QStringLiteral(" »");
    }

    // A list entry or a note line: its own line of the file, read back as a key when its
    // first word is one.
    void ownLine(QStringView text, const char* fieldName) {
        field(text, fieldName);
        if (findBaseKey(firstWord(trimmedView(text))))
            unreadable_ << where(fieldName) + QStringLiteral(" : « ") + text.toString() +
                               QStringLiteral(" »");
        out_.endLine();
    }

    void writeSheet(int grilleMRow) {
        const GrilleForm& g = base_.grilles;
        sheet_ = g.Grille_M.cell(grilleMRow, 0);
        const double number = dValeur(sheet_);
        for (const BaseKey& key : baseKeys()) {
            switch (key.kind) {
            case KeyKind::BaseMarker:
            case KeyKind::SheetCount:
            case KeyKind::WorkspacePath:
                break;
            case KeyKind::Sheet:
                out_.ascii(key.name);
                out_.endLine();
                break;
            case KeyKind::Number:
            case KeyKind::Value: {
                const GridTable& table = g.*key.table;
                const int row =
                    key.table == &GrilleForm::Grille_M ? grilleMRow : rowsOf(&table).first(number);
                if (row < 0)
                    break;
                out_.ascii(key.name);
                out_.space();
                field(table.cellView(row, key.column), key.name);
                out_.endLine();
                break;
            }
            case KeyKind::List:
                writeList(key, number);
                break;
            case KeyKind::Note:
                writeNote(key, number);
                break;
            }
        }
    }

    void writeList(const BaseKey& key, double number) {
        const GridTable& table = base_.grilles.*key.table;
        const RowsByNumber& rows = rowsOf(&table);
        const int first = rows.first(number);
        if (first < 0)
            return;
        out_.ascii(key.name);
        out_.endLine();
        for (int row = first; row >= 0; row = rows.next(row))
            ownLine(table.cellView(row, 1), key.name);
    }

    void writeNote(const BaseKey& key, double number) {
        const GridTable& table = base_.grilles.*key.table;
        const int row = rowsOf(&table).first(number);
        if (row < 0)
            return;
        const QStringView block = table.cellView(row, 1);
        if (block.isEmpty() || dValeur(block) < 0)
            return;
        out_.ascii(key.name);
        out_.endLine();
        // One line of the file per line of the note; a line end typed as a lone LF is
        // written as CR LF like the others.
        const QString text = base_.textes.sGetTexte(static_cast<int>(dValeur(block)));
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            ownLine(line, key.name);
        }
    }

    const BaseM& base_;
    Output out_;
    std::unordered_map<const GridTable*, RowsByNumber> indexes_;
    QString sheet_;
    QStringList lostCharacters_;
    QStringList unreadable_;
};

bool sameFile(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

bool SauveBaseM(const BaseM& base, QIODevice& device, const QString& path) {
    BaseWriter writer(base, device);
    try {
        writer.write();
    } catch (const ZoltaError&) {
        return false;
    }
    writer.warn(path);
    return true;
}

bool SauveBaseM(BaseM& base, const QString& path, const BaseSaveOptions& options) {
    MsgAttente();
    const QString failure =
        QStringLiteral("Erreur de traitement de la base M <") + path + QStringLiteral(">");
    if (baseFileKind(path) == FileKind::Foreign) {
        MsgErreur(QStringLiteral("Le fichier <") + path +
                  QStringLiteral("> n'est pas une base Matériel micro : il n'est pas remplacé."));
        return false;
    }
    try {
        if (options.backup &&
            (options.workspacePath.isEmpty() ||
             !sameFile(sNomSauvegarde(path), sNomSauvegarde(options.workspacePath))))
            CopieSauvegarde(path);
        const std::unique_ptr<SafeFile> file =
            iOuvreFichierEcriture(path, SafeFile::DirectWrite::AskUser);
        if (!file) {
            MsgErreur(QStringLiteral("Erreur fichier : ") + path +
                      QStringLiteral(" Ouverture impossible"));
            return false;
        }
        if (!SauveBaseM(base, *file, path) || !file->commit()) {
            file->cancel();
            MsgErreur(failure, file->erreur());
            return false;
        }
    } catch (const std::exception& e) {
        MsgErreur(failure, e);
        return false;
    }
    base.info.iModifie = 0;
    base.info.sChemin = path;
    base.info.sNomCourt = sNomFichierDe(path).toUpper();
    FinAttente();
    return true;
}

} // namespace zolta
