#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <vector>

namespace zolta {

// Numbered free-text blocks (the notes of the sheets), held in memory or in a
// temporary file of fixed 30000-byte records in Windows-1252.
class TextStore {
public:
    static constexpr int RecordSize = 30000;
    static constexpr int InitialBlocks = 200;

    TextStore();
    ~TextStore();
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // Start-up: memory mode when "ram_textes" of iniFile is true; the temporary file
    // is created exclusively at tempPath (another name beside it on a clash).
    void InitTextes(const QString& iniFile, const QString& tempPath);

    int iGetLeTexteVide();
    QString sNouveauTexte(const QString& text);
    QString sGetTexte(int n) const;
    void ChangeOneText(const QString& text, int n);
    void AjouteTexte(const QString& text, int n);
    QString sLibereTexte(int n);
    // Switches; TextesEnMemoire writes "ram_textes" back as false into iniFile on failure
    // and returns false then.
    bool TextesEnMemoire(const QString& iniFile);
    void TextesEnFichier();

    bool memoryMode() const { return memoryMode_; }
    bool fileOpen() const;
    QString filePath() const;
    int blockCount() const { return static_cast<int>(blocks_.size()); }
    bool isInFile(int n) const;
    // Closes and deletes the temporary file (end of the run).
    void closeAndRemove();

private:
    struct Block {
        bool used = false;
        bool inFile = false;
        QString text;
        // Bytes of text the block's record holds before its padding: -1 while the record
        // has never been written. Reads and rewrites then touch only those bytes.
        int recordLength = -1;
    };
    bool validBlock(int n) const { return n >= 1 && n <= blockCount(); }
    // Puts the text in the block's record when it can live there whole; otherwise, or
    // when the write fails, the text stays in memory. True when the record holds it.
    bool storeInFile(int n, const QString& text);
    bool writeRecord(int n, const QByteArray& bytes);
    void blankRecord(int n);
    QString readRecord(int n) const;
    void reportWriteFailure(int systemError);
    bool openTemporaryFile(const QString& tempPath);

    std::vector<Block> blocks_;
    std::unique_ptr<QFile> file_;
    QString filePath_;
    size_t firstFree_ = 0; // no free block below this index
    bool memoryMode_ = true;
    bool writeFailureReported_ = false;
};

} // namespace zolta
