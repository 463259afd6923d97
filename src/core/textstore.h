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
    };
    bool writeRecord(int n, const QString& text);
    QString readRecord(int n) const;

    std::vector<Block> blocks_;
    std::unique_ptr<QFile> file_;
    bool memoryMode_ = true;
    bool writeFailureReported_ = false;
};

} // namespace zolta
