/*
 * Keeps numbered text blocks, counted from 1, each in memory or in its own fixed record at offset
 * (n-1)*RecordSize of an exclusively created temporary file. InitTextes runs first: it opens the
 * file and picks the mode. sNouveauTexte hands out a number as a string ("-1" on failure);
 * sGetTexte, ChangeOneText and AjouteTexte read and rewrite it, and sLibereTexte frees it. Each
 * block's inFile flag says where its text lives, and TextesEnFichier and TextesEnMemoire move used
 * blocks across.
 */
#include "core/textstore.h"

#include "core/encoding.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/leftovers.h"
#include "core/messages.h"
#include "core/strings.h"

#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zolta {

namespace {

constexpr qint64 kRecord = TextStore::RecordSize;

QString trailingBlanksRemoved(const QString& text) {
    qsizetype end = text.size();
    // Both the blank padding and trailing zero bytes are dropped, so trailing spaces of the text
    // itself do not come back from a record.
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == QChar(0)))
        --end;
    return text.left(end);
}

// Creates a new file only (never opens or replaces an existing one, nor follows a
// link planted under its name), readable by its owner alone. -1 with errno on failure.
int createExclusive(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

} // namespace

TextStore::TextStore() : blocks_(InitialBlocks) {}

TextStore::~TextStore() {
    closeAndRemove();
}

bool TextStore::fileOpen() const {
    return file_ && file_->isOpen();
}

QString TextStore::filePath() const {
    return filePath_;
}

bool TextStore::isInFile(int n) const {
    return validBlock(n) && blocks_[static_cast<size_t>(n - 1)].inFile;
}

bool TextStore::openTemporaryFile(const QString& tempPath) {
    int fd = createExclusive(tempPath);
    QString path = tempPath;
    if (fd < 0 && errno == EEXIST) {
        // Another copy of the program, or anyone else, holds that name: take a free one
        // beside it rather than touch that file.
        const QString folder = sAjouteSeparateur(sRepertoireDe(tempPath));
        const int start = static_cast<int>(QRandomGenerator::global()->bounded(1000));
        // Up to 1000 names, ~ZOLTA000.tmp to ~ZOLTA999.tmp, are tried from a random start,
        // wrapping (998, 999, 000...); the loop stops at a success or at any failure other than
        // EEXIST.
        for (int i = 0; i < 1000 && fd < 0 && (i == 0 || errno == EEXIST); ++i) {
            path = folder + QStringLiteral("~ZOLTA") +
                   QStringLiteral("%1").arg((start + i) % 1000, 3, 10, QLatin1Char('0')) +
                   QStringLiteral(".tmp");
            fd = createExclusive(path);
        }
    }
    if (fd < 0)
        return false;
    // Held for the whole run: a run that starts later leaves a locked file alone.
    lockTextStore(fd);
    auto file = std::make_unique<QFile>();
    // Unbuffered keeps Qt from holding writes back; if QFile cannot take the descriptor, the new
    // file is closed and removed.
    if (!file->open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        QFile::remove(path);
        return false;
    }
    file_ = std::move(file);
    filePath_ = path;
    return true;
}

void TextStore::InitTextes(const QString& iniFile, const QString& tempPath) {
    closeAndRemove();
    memoryMode_ =
        GetIniBoolean(QStringLiteral("Options"), QStringLiteral("ram_textes"), false, iniFile);
    writeFailureReported_ = false;
    if (!tempPath.isEmpty() && !openTemporaryFile(tempPath))
        MsgErreur(QStringLiteral("Création du fichier <") + tempPath +
                  QStringLiteral("> temporaire impossible."));
    blocks_.assign(InitialBlocks, Block{});
    firstFree_ = 0;
    // Only these initial blocks are marked for the file; a block appended later or released gets
    // inFile false, so its next text stays in memory.
    const bool inFile = !memoryMode_ && fileOpen();
    for (Block& b : blocks_)
        b.inFile = inFile;
}

void TextStore::closeAndRemove() {
    if (file_) {
        file_->close();
        file_.reset();
        QFile::remove(filePath_);
    }
    filePath_.clear();
    // What the records held is gone with the file.
    for (Block& b : blocks_) {
        // Only blocks whose text was in the file lose it and become free; recordLength returns to
        // -1 so a new file's records are first written whole.
        if (b.inFile && b.used)
            b.used = false;
        b.inFile = false;
        b.recordLength = -1;
    }
    firstFree_ = 0;
}

// ---------------------------------------------------------------------------------------
// Records

bool TextStore::writeRecord(int n, const QByteArray& bytes) {
    Block& b = blocks_[static_cast<size_t>(n - 1)];
    // The record is padded with blanks; once written whole, a rewrite only needs to
    // cover the longer of the old and new texts.
    const qsizetype span =
        b.recordLength < 0 ? kRecord : std::max<qsizetype>(bytes.size(), b.recordLength);
    QByteArray record = bytes;
    record.append(span - bytes.size(), ' ');
    if (!file_->seek((n - 1) * kRecord) || file_->write(record) != record.size())
        return false;
    b.recordLength = static_cast<int>(bytes.size());
    return true;
}

void TextStore::blankRecord(int n) {
    Block& b = blocks_[static_cast<size_t>(n - 1)];
    // Nothing to clear when the record was never written (-1) or holds no text (0).
    if (!fileOpen() || b.recordLength <= 0)
        return;
    writeRecord(n, QByteArray());
}

QString TextStore::readRecord(int n) const {
    const Block& b = blocks_[static_cast<size_t>(n - 1)];
    const qint64 length = b.recordLength < 0 ? kRecord : b.recordLength;
    if (length == 0 || !file_->seek((n - 1) * kRecord))
        return {};
    return trailingBlanksRemoved(decodeWindows1252(file_->read(length)));
}

void TextStore::reportWriteFailure(int systemError) {
    if (writeFailureReported_)
        return;
    writeFailureReported_ = true;
    MsgErreur(QStringLiteral("Ecriture dans le fichier <") + filePath_ +
                  QStringLiteral("> temporaire impossible, les textes sont gardés en mémoire."),
              erreurFichier(systemError));
}

bool TextStore::storeInFile(int n, const QString& text) {
    Block& b = blocks_[static_cast<size_t>(n - 1)];
    if (fileOpen()) {
        int missing = 0;
        const QByteArray bytes = encodeWindows1252(text, &missing);
        // A text longer than a record, or holding characters the record's code page
        // cannot, would come back altered: it stays in memory.
        if (missing == 0 && bytes.size() <= kRecord) {
            if (writeRecord(n, bytes)) {
                b.inFile = true;
                b.text = QString();
                return true;
            }
            // The errno left by the failed seek or write; the block falls back to memory and its
            // record's old bytes are no longer read.
            reportWriteFailure(errno);
        }
    }
    b.inFile = false;
    b.text = text;
    return false;
}

// ---------------------------------------------------------------------------------------
// Blocks

int TextStore::iGetLeTexteVide() {
    try {
        // The scan starts at firstFree_, which moves past the block taken: with blocks 1 to 3 used
        // and firstFree_ 3, block 4 is returned and firstFree_ becomes 4. With none free, one is
        // appended.
        for (size_t i = firstFree_; i < blocks_.size(); ++i) {
            if (!blocks_[i].used) {
                blocks_[i].used = true;
                firstFree_ = i + 1;
                return static_cast<int>(i + 1);
            }
        }
        blocks_.emplace_back();
        blocks_.back().used = true;
        firstFree_ = blocks_.size();
        return blockCount();
    } catch (const std::exception&) {
        MsgErreur(QStringLiteral("iGetLeTexteVide() : allocation mémoire d'un objet Texte "
                                 "impossible"));
        return -1;
    }
}

QString TextStore::sNouveauTexte(const QString& text) {
    if (sTrim(text).isEmpty())
        return QStringLiteral("-1");
    const int n = iGetLeTexteVide();
    if (n < 0)
        return QStringLiteral("-1");
    Block& b = blocks_[static_cast<size_t>(n - 1)];
    try {
        if (b.inFile && fileOpen())
            storeInFile(n, text);
        else
            b.text = text;
        return QString::number(n);
    } catch (const std::bad_alloc&) {
        sLibereTexte(n);
        MsgErreur(QStringLiteral(
            "Chargement des données en mémoire impossible Espace mémoire Texte saturé"));
        MsgInfo(QStringLiteral("Il est préférable de modifier le paramêtre de chargement "
                               "mémoire sur la fenêtre \"Préférences\" et de relancer "
                               "l'application."));
        return QStringLiteral("-1");
    }
}

QString TextStore::sGetTexte(int n) const {
    if (!validBlock(n))
        return {};
    const Block& b = blocks_[static_cast<size_t>(n - 1)];
    if (!b.used)
        return {};
    if (b.inFile && fileOpen())
        return readRecord(n);
    return b.text;
}

void TextStore::ChangeOneText(const QString& text, int n) {
    // An empty text leaves the block as it was, as does an unused block or a number out of range.
    if (!validBlock(n) || text.isEmpty())
        return;
    Block& b = blocks_[static_cast<size_t>(n - 1)];
    if (!b.used)
        return;
    try {
        if (b.inFile && fileOpen())
            storeInFile(n, text);
        else
            b.text = text;
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("Erreur dans ChangeOneText()"), e);
    }
}

void TextStore::AjouteTexte(const QString& text, int n) {
    if (!validBlock(n) || text.isEmpty())
        return;
    // The whole text is read, extended and rewritten; if it outgrows the record, storeInFile keeps
    // it in memory.
    ChangeOneText(sGetTexte(n) + text, n);
}

QString TextStore::sLibereTexte(int n) {
    if (!validBlock(n))
        return QStringLiteral("-1");
    Block& b = blocks_[static_cast<size_t>(n - 1)];
    // Blanked over its known length so nothing of the text remains in the file.
    if (b.inFile)
        blankRecord(n);
    b.used = false;
    b.inFile = false;
    b.text = QString();
    // Lowered so the next allocation finds this block; the result is always "-1".
    firstFree_ = std::min(firstFree_, static_cast<size_t>(n - 1));
    return QStringLiteral("-1");
}

// ---------------------------------------------------------------------------------------
// Switches

void TextStore::TextesEnFichier() {
    if (!fileOpen())
        return;
    MsgAttente();
    for (size_t i = 0; i < blocks_.size(); ++i) {
        Block& b = blocks_[i];
        // Texts too long for a record or not encodable in Windows-1252 stay in memory.
        if (b.used && !b.inFile)
            storeInFile(static_cast<int>(i + 1), b.text);
    }
    memoryMode_ = false;
    FinAttente();
}

bool TextStore::TextesEnMemoire(const QString& iniFile) {
    if (!fileOpen())
        return true;
    MsgAttente();
    std::vector<size_t> loaded;
    try {
        for (size_t i = 0; i < blocks_.size(); ++i) {
            Block& b = blocks_[i];
            if (!b.used || !b.inFile)
                continue;
            // Blocks moved so far, so a failure can send them back; their records are not blanked
            // on the way.
            loaded.push_back(i);
            b.text = readRecord(static_cast<int>(i + 1));
            b.inFile = false;
        }
    } catch (const std::bad_alloc&) {
        // The records still hold every text read so far: those blocks go back to the file.
        for (size_t i : loaded) {
            blocks_[i].inFile = true;
            blocks_[i].text = QString();
        }
        // Written back as false so the next InitTextes starts in file mode.
        PutIniBoolean(QStringLiteral("Options"), QStringLiteral("ram_textes"), false, iniFile);
        MsgErreur(QStringLiteral(
            "Chargement des données en mémoire impossible Fichier temporaire utilisé."));
        FinAttente();
        return false;
    }
    memoryMode_ = true;
    FinAttente();
    return true;
}

} // namespace zolta
