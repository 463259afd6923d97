#pragma once

#include "core/files.h"
#include "core/zoltaerror.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

namespace zolta {

// An INI file as the Windows profile functions see it: Windows-1252 lines, section and
// item names compared without case, values replaced in place, every other line kept
// byte for byte. Used directly for bulk reads and writes (a workspace), and by the
// Get/Put functions below for single items.
class IniDocument {
public:
    IniDocument() = default;

    bool read(QIODevice& device);
    // False when the file does not exist or cannot be read (the document is then empty).
    bool load(const QString& path);
    QByteArray toBytes() const;
    // False when the device took less than the whole text.
    bool write(QIODevice& device) const;
    // Whole or not at all (SafeFile): on failure the previous file stays as it was and
    // error gets the reason.
    bool save(const QString& path, ZoltaError* error = nullptr,
              SafeFile::DirectWrite directWrite = SafeFile::DirectWrite::Never) const;

    // The raw value, one pair of surrounding quotes removed, leading and trailing
    // blanks removed; found tells whether the item exists.
    QString value(const QString& section, const QString& item, bool* found = nullptr) const;
    void setValue(const QString& section, const QString& item, const QString& value);
    bool hasSection(const QString& section) const;
    // True when every line is blank (an empty file).
    bool isBlank() const;
    QStringList sectionNames() const;
    QStringList itemNames(const QString& section) const;
    void removeSection(const QString& section);
    void clear();

private:
    // Lines are grouped by section (the first group holds the lines before any section
    // header) and indexed by lower-case name, so that reading or writing an item costs
    // the same in a file of 10 items or of 10,000.
    struct Line {
        QByteArray raw; // the original bytes, CR LF excluded
        bool isItem = false;
    };
    struct Section {
        QString name;              // as written, trimmed; empty for the lines before any header
        std::vector<Line> lines;   // lines[0] is the header line, except in the first group
        QHash<QString, int> items; // lower-case item name -> its first line
    };
    const Section* findSection(const QString& section) const;
    Section* findSection(const QString& section);
    void indexSections();
    void addLine(const QByteArray& raw);

    std::vector<Section> sections_;
    QHash<QString, int> sectionIndex_; // lower-case section name -> its first group
};

// The typed reads of a document, with the rules of the Get functions below. A string read
// is cut where a write would cut it.
QString GetIniString(const IniDocument& doc, const QString& section, const QString& item,
                     const QString& defaultValue);
bool GetIniBoolean(const IniDocument& doc, const QString& section, const QString& item,
                   bool defaultValue);
int GetIniInt(const IniDocument& doc, const QString& section, const QString& item,
              int defaultValue);
// Writes into a document with the 255-character rule; fileName names the file in the
// warning. Returns the value actually stored.
QString PutIniString(IniDocument& doc, const QString& section, const QString& item,
                     const QString& value, const QString& fileName);
void PutIniInt(IniDocument& doc, const QString& section, const QString& item, int value);
void PutIniBoolean(IniDocument& doc, const QString& section, const QString& item, bool value);

// Single-item access to a file. Reads never report; writes report in French and return
// false on failure (a write skipped on a read-only medium for the settings file is silent
// and returns true).
QString GetIniString(const QString& section, const QString& item, const QString& defaultValue,
                     const QString& file);
bool GetIniBoolean(const QString& section, const QString& item, bool defaultValue,
                   const QString& file);
int GetIniInt(const QString& section, const QString& item, int defaultValue, const QString& file);
bool PutIniString(const QString& section, const QString& item, const QString& value,
                  const QString& file);
bool PutIniInt(const QString& section, const QString& item, int value, const QString& file);
bool PutIniBoolean(const QString& section, const QString& item, bool value, const QString& file);

// What an INI text is to a reader that expects the given section: Ours when it holds
// that section, Empty when it holds nothing but blank lines, Foreign otherwise.
FileKind iniFileKind(const IniDocument& doc, const QString& section);
// The same for a file, read only as far as needed (a workspace's section comes first).
FileKind iniFileKind(const QString& path, const QString& section);

// The longest value written whole.
constexpr int IniMaxValue = 255;

// A value as a write stores it and a read gives it back: line breaks become blanks,
// characters Windows-1252 cannot hold become "?", surrounding blanks go and the text is
// cut to IniMaxValue. Texts that must read back as they are shown (plan titles) take
// this form when they are typed or loaded, never only when they are written.
QString sValeurIni(const QString& value);

// True when the folder of the file lies on a read-only or optical-disc file system.
bool bSupportLectureSeule(const QString& file);

} // namespace zolta
