/*
 * Reads, edits and writes INI-style settings files while keeping every raw line as it was, so an
 * edit changes only the lines it touches. IniDocument splits the bytes into lines, classifies each
 * one after decoding it as Windows-1252, and groups the lines into sections. Section 0 holds the
 * lines before any header. Sections and items are indexed by trimmed, lowercased name, and the
 * first occurrence wins. The Get/Put functions add typed reads and value normalisation over a
 * document; the file overloads load the file on each call, and each write reloads the file,
 * changes one item and saves the whole file. iniFileKind tells whether a file holds a given
 * section, is blank, or is something else.
 */
#include "core/inifile.h"

#include "core/encoding.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/safefile.h"
#include "core/strings.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>

namespace zolta {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Trims only spaces and tabs, unlike QString::trimmed, so other whitespace at the ends of a value
// is kept.
QStringView trimBlanks(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// The key form for both lookup maps, trimmed and lowercased, so a header written "[ Paths ]" is
// found by "paths".
QString normalName(QStringView name) {
    return trimBlanks(name).toString().toLower();
}

// What a line is, read from its decoded text.
struct LineKind {
    enum { Other, Header, Item } kind = Other;
    QString name; // the section or item name, trimmed
};

// On the first line of the file, a UTF-8 byte-order mark is skipped. Because the bytes are decoded
// as single-byte Windows-1252, its three bytes become three characters, hence mid(3).
LineKind classify(const QByteArray& raw, bool first) {
    QStringView view;
    QString text = decodeWindows1252(raw);
    view = text;
    if (first && raw.startsWith("\xEF\xBB\xBF"))
        view = view.mid(3);
    const QStringView trimmed = trimBlanks(view);
    // A header needs no closing bracket, and text after ']' is ignored: "[Main" and "[Main] ; x"
    // both name "Main".
    if (trimmed.startsWith(u'[')) {
        qsizetype close = trimmed.indexOf(u']');
        if (close < 0)
            close = trimmed.size();
        return {LineKind::Header, trimBlanks(trimmed.mid(1, close - 1)).toString()};
    }
    // Lines starting with ';', and lines with no '=' or with '=' first, are kept as Other: neither
    // item nor header.
    if (trimmed.startsWith(u';'))
        return {};
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq <= 0)
        return {};
    const QStringView key = trimBlanks(trimmed.left(eq));
    if (key.isEmpty())
        return {};
    return {LineKind::Item, key.toString()};
}

// Either quote character counts, but both ends must match, and a lone quote of size 1 is not
// quoted.
bool isQuoted(QStringView text) {
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
           text.back() == text.front();
}

QString withoutLineBreaks(const QString& text) {
    QString clean = text;
    // A line break inside a value would split the item in two in the file.
    return clean.replace(u'\r', u' ').replace(u'\n', u' ');
}

// QByteArray::trimmed drops all ASCII whitespace, so a line of only whitespace, after an optional
// mark on the first line, is blank.
bool isBlankLine(QByteArrayView raw, bool first) {
    if (first && raw.startsWith("\xEF\xBB\xBF"))
        raw = raw.sliced(3);
    return raw.trimmed().isEmpty();
}

// The value is everything after the first '=', so "a=b=c" gives "b=c". It is then blank-trimmed
// and stripped of one surrounding quote pair: "'x'" gives x.
QString valueOf(const QByteArray& raw) {
    const qsizetype eq = raw.indexOf('=');
    if (eq < 0)
        return {};
    const QString text = decodeWindows1252(raw.constData() + eq + 1, raw.size() - eq - 1);
    QStringView v = trimBlanks(text);
    if (isQuoted(v))
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

// Builds "name=value" with the name trimmed by sTrim. A value "\"a\"" is written with doubled
// quotes and reads back as "\"a\"".
QByteArray itemLine(const QString& item, const QString& value) {
    const QString clean = withoutLineBreaks(value);
    const QStringView trimmed = trimBlanks(clean);
    // A read removes one pair of surrounding quotes: a value that has its own is given
    // another pair, so that it reads back with them (the profile service reads it so too).
    const QByteArray bytes =
        isQuoted(trimmed) ? '"' + encodeWindows1252(trimmed) + '"' : encodeWindows1252(trimmed);
    return encodeWindows1252(sTrim(item)) + '=' + bytes;
}

} // namespace

// ---------------------------------------------------------------------------------------
// IniDocument

void IniDocument::clear() {
    // Both maps go together, because the section index holds positions in sections_.
    sections_.clear();
    sectionIndex_.clear();
}

void IniDocument::addLine(const QByteArray& raw) {
    if (sections_.empty())
        sections_.emplace_back();
    const LineKind kind = classify(raw, sections_.size() == 1 && sections_[0].lines.empty());
    if (kind.kind == LineKind::Header) {
        Section section;
        section.name = kind.name;
        section.lines.push_back(Line{raw, false});
        sections_.push_back(std::move(section));
        return;
    }
    Section& current = sections_.back();
    const bool item = kind.kind == LineKind::Item;
    current.lines.push_back(Line{raw, item});
    // Items are indexed only in named sections, so lines before the first header are kept but
    // cannot be looked up. A repeated item stays in the file, while value and setValue use its
    // first occurrence.
    if (item && !current.name.isEmpty()) {
        const QString key = kind.name.toLower();
        if (!current.items.contains(key))
            current.items.insert(key, static_cast<int>(current.lines.size() - 1));
    }
}

// Starts at 1 because section 0 has no name. A repeated section name maps to its first occurrence,
// so the items of later copies cannot be reached by name.
void IniDocument::indexSections() {
    sectionIndex_.clear();
    for (size_t i = 1; i < sections_.size(); ++i) {
        const QString key = sections_[i].name.toLower();
        if (!sectionIndex_.contains(key))
            sectionIndex_.insert(key, static_cast<int>(i));
    }
}

// Splits on LF and drops one CR before it, so both CRLF and LF files read. A trailing line feed
// adds no empty last line: for "a\n" the loop stops with start equal to the size. Empty input
// leaves only the empty section 0.
bool IniDocument::read(QIODevice& device) {
    clear();
    if (!device.isReadable())
        return false;
    const QByteArray data = device.readAll();
    sections_.emplace_back();
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        const bool last = end < 0;
        if (last)
            end = data.size();
        qsizetype len = end - start;
        if (len > 0 && data[end - 1] == '\r')
            --len;
        addLine(data.mid(start, len));
        start = end + 1;
    }
    indexSections();
    return true;
}

bool IniDocument::load(const QString& path) {
    // Cleared first, so a failed open leaves the document empty rather than holding the previous
    // file.
    clear();
    QFile file;
    if (!ouvreFichierOrdinaire(file, path, kTailleMaxIni))
        return false;
    return read(file);
}

// Every line, the last one included, is written back with CRLF, whatever the file used. Sizes are
// summed first so that the buffer is reserved once.
QByteArray IniDocument::toBytes() const {
    QByteArray out;
    qsizetype size = 0;
    for (const Section& s : sections_)
        for (const Line& l : s.lines)
            size += l.raw.size() + 2;
    out.reserve(size);
    for (const Section& s : sections_) {
        for (const Line& l : s.lines) {
            out += l.raw;
            out += "\r\n";
        }
    }
    return out;
}

bool IniDocument::write(QIODevice& device) const {
    const QByteArray bytes = toBytes();
    // Succeeds only when one write call took every byte.
    return device.write(bytes) == bytes.size();
}

bool IniDocument::save(const QString& path, ZoltaError* error,
                       SafeFile::DirectWrite directWrite) const {
    return ecritFichierEntier(path, toBytes(), error, directWrite);
}

// The returned pointer points into sections_ and is invalidated when setValue appends a section or
// removeSection rebuilds the vector.
const IniDocument::Section* IniDocument::findSection(const QString& section) const {
    const auto it = sectionIndex_.constFind(normalName(section));
    return it == sectionIndex_.cend() ? nullptr : &sections_[static_cast<size_t>(*it)];
}

IniDocument::Section* IniDocument::findSection(const QString& section) {
    const auto it = sectionIndex_.constFind(normalName(section));
    return it == sectionIndex_.cend() ? nullptr : &sections_[static_cast<size_t>(*it)];
}

// found tells a missing item from one whose value is empty. The value is parsed again from the raw
// line on each call.
QString IniDocument::value(const QString& section, const QString& item, bool* found) const {
    if (found)
        *found = false;
    const Section* s = findSection(section);
    if (!s)
        return {};
    const auto it = s->items.constFind(normalName(item));
    if (it == s->items.cend())
        return {};
    if (found)
        *found = true;
    return valueOf(s->lines[static_cast<size_t>(*it)].raw);
}

void IniDocument::setValue(const QString& section, const QString& item, const QString& value) {
    // Blank section or item names are ignored.
    if (trimBlanks(section).isEmpty() || trimBlanks(item).isEmpty())
        return;
    // Section 0 is created first, so that an added section gets an index of at least 1, which
    // findSection can reach.
    if (sections_.empty())
        sections_.emplace_back();
    Section* s = findSection(section);
    if (!s) {
        Section added;
        added.name = trimBlanks(section).toString();
        added.lines.push_back(Line{'[' + encodeWindows1252(added.name) + ']', false});
        sections_.push_back(std::move(added));
        sectionIndex_.insert(normalName(section), static_cast<int>(sections_.size() - 1));
        s = &sections_.back();
    }
    const QString key = normalName(item);
    const auto it = s->items.constFind(key);
    if (it != s->items.cend()) {
        // Replaced in place, under the name as the file spells it.
        Line& line = s->lines[static_cast<size_t>(*it)];
        const QString written = decodeWindows1252(line.raw.left(line.raw.indexOf('=')));
        line.raw = itemLine(trimBlanks(written).toString(), value);
        return;
    }
    // A new item goes after the last line of the section that is not blank, so that the
    // blank line separating it from the next section stays in place.
    size_t at = s->lines.size();
    // Stops at 1 so that a new item never goes before the header line. With lines [header, "a=1",
    // "", ""], at ends at 2.
    while (at > 1 && s->lines[at - 1].raw.trimmed().isEmpty())
        --at;
    // Only blank lines follow: no item moves.
    s->lines.insert(s->lines.begin() + static_cast<qsizetype>(at),
                    Line{itemLine(item, value), true});
    s->items.insert(key, static_cast<int>(at));
}

bool IniDocument::hasSection(const QString& section) const {
    return findSection(section) != nullptr;
}

// An empty document is blank; a mark on the very first line is ignored.
bool IniDocument::isBlank() const {
    bool first = true;
    for (const Section& s : sections_) {
        for (const Line& l : s.lines) {
            if (!isBlankLine(l.raw, first))
                return false;
            first = false;
        }
    }
    return true;
}

// Lists each name once, in file order and with the spelling of its first occurrence: a section is
// listed only where the index points to it.
QStringList IniDocument::sectionNames() const {
    QStringList names;
    for (size_t i = 1; i < sections_.size(); ++i)
        if (sectionIndex_.value(sections_[i].name.toLower(), -1) == static_cast<int>(i))
            names << sections_[i].name;
    return names;
}

// Each item line is classified again to recover the item's spelling, and the item is listed only
// at its first occurrence.
QStringList IniDocument::itemNames(const QString& section) const {
    QStringList names;
    const Section* s = findSection(section);
    if (!s)
        return names;
    for (size_t i = 0; i < s->lines.size(); ++i) {
        if (!s->lines[i].isItem)
            continue;
        const QString name = classify(s->lines[i].raw, false).name;
        if (s->items.value(name.toLower(), -1) == static_cast<int>(i))
            names << name;
    }
    return names;
}

// Removes every section with that name, repeated copies included, then rebuilds the index because
// the positions have shifted. Section 0 is always kept.
void IniDocument::removeSection(const QString& section) {
    const QString key = normalName(section);
    if (key.isEmpty() || !sectionIndex_.contains(key))
        return;
    std::vector<Section> kept;
    kept.reserve(sections_.size());
    for (size_t i = 0; i < sections_.size(); ++i)
        if (i == 0 || sections_[i].name.toLower() != key)
            kept.push_back(std::move(sections_[i]));
    sections_ = std::move(kept);
    indexSections();
}

// ---------------------------------------------------------------------------------------
// Typed access to a document

namespace {

const QString kContact = QStringLiteral("support@zolta-micro.fr");

// Shows the full value as given, although only the form returned by sValeurIni is stored.
QString warningText(const QString& file, const QString& section, const QString& item,
                    const QString& value) {
    return QStringList{QStringLiteral("* ATTENTION *"),
                       sTab + QStringLiteral("Ecriture de plus de 255 caracteres dans :"),
                       file,
                       QString(),
                       sTab + QStringLiteral("Section : ") + section,
                       sTab + QStringLiteral("Item : ") + item,
                       sTab + QStringLiteral("Infos : ") + value,
                       QString(),
                       QStringLiteral("Les informations ne peuvent être complètement "
                                      "enregistrées, contactez l'auteur svp : ") +
                           kContact}
        .join(sCRLF);
}

QString writeErrorText(const QString& file, const QString& section, const QString& item,
                       const QString& value) {
    return QStringList{QStringLiteral("* ERREUR ECRITURE INI *"),
                       QString(),
                       file,
                       QString(),
                       sTab + QStringLiteral("Section : ") + section,
                       sTab + QStringLiteral("Item : ") + item,
                       sTab + QStringLiteral("Infos : ") + value}
        .join(sCRLF);
}

// The leading integer of a value, 0 when it has none, bounded to 32 bits.
int leadingInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    // Growth stops at INT_MAX+1 so that long digit runs cannot overflow. After the sign,
    // "-2147483648" gives INT_MIN and "99999999999" clamps to INT_MAX; "12abc" gives 12 and "abc"
    // gives 0.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > qint64(INT_MAX) + 1)
            value = qint64(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// "True" and "False" match in any case. Otherwise a text reads as a number when an ASCII digit
// follows an optional sign and optional point, and dValeur decides its value. Text such as "yes"
// keeps the default.
bool readBoolean(const QString& text, bool defaultValue) {
    const QString t = sTrim(text);
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    // A number: true when it is not 0. Any other text keeps the default.
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    if (i < t.size() && t[i] == u'.')
        ++i;
    if (i < t.size() && t[i].isDigit() && t[i].unicode() < 0x80)
        return dValeur(t) != 0;
    return defaultValue;
}

} // namespace

// Normalises a value as it will be stored: line breaks become spaces, the text is trimmed, cut to
// IniMaxValue characters and trimmed again. It then passes through Windows-1252 and back, so that
// the result equals what a later read returns.
QString sValeurIni(const QString& value) {
    const QString clean = withoutLineBreaks(value);
    const QStringView kept = trimBlanks(trimBlanks(clean).left(IniMaxValue));
    return trimBlanks(decodeWindows1252(encodeWindows1252(kept))).toString();
}

QString GetIniString(const IniDocument& doc, const QString& section, const QString& item,
                     const QString& defaultValue) {
    // Given in the form a write would store, so that writing it back changes nothing.
    const QString v = sValeurIni(doc.value(section, item));
    // An item whose stored value is empty counts as absent and gives the default.
    return v.isEmpty() ? defaultValue : v;
}

bool GetIniBoolean(const IniDocument& doc, const QString& section, const QString& item,
                   bool defaultValue) {
    // The default is passed as "True" or "False" text, so that a missing item reads back through
    // readBoolean as the default.
    const QString text = GetIniString(
        doc, section, item, defaultValue ? QStringLiteral("True") : QStringLiteral("False"));
    return readBoolean(text, defaultValue);
}

int GetIniInt(const IniDocument& doc, const QString& section, const QString& item,
              int defaultValue) {
    // Reads the raw value without sValeurIni. Only an empty value gives the default, so "abc"
    // gives 0.
    const QString v = doc.value(section, item);
    return v.isEmpty() ? defaultValue : leadingInteger(v);
}

QString PutIniString(IniDocument& doc, const QString& section, const QString& item,
                     const QString& value, const QString& fileName) {
    // Returns the stored form. The warning follows the write when the trimmed input was longer
    // than IniMaxValue.
    const QString stored = sValeurIni(value);
    doc.setValue(section, item, stored);
    if (sTrim(value).size() > IniMaxValue)
        MsgInfo(warningText(fileName, section, item, value));
    return stored;
}

void PutIniInt(IniDocument& doc, const QString& section, const QString& item, int value) {
    doc.setValue(section, item, QString::number(value));
}

void PutIniBoolean(IniDocument& doc, const QString& section, const QString& item, bool value) {
    // "-1" and "0" are read back by readBoolean as numbers.
    doc.setValue(section, item, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------
// Single items of a file

namespace {

// The last file a read found to exist: the settings file is read item by item, and
// this spares a look at the disk before each item.
QString sDernierFichierIni;

// The disk is checked only when the file differs from the last one found. A file deleted after
// being found still passes, and the load then fails.
bool fileCheck(const QString& file) {
    if (file != sDernierFichierIni && !bFichierExiste(file))
        return false;
    sDernierFichierIni = file;
    return true;
}

bool readFile(const QString& file, IniDocument& doc) {
    return fileCheck(file) && doc.load(file);
}

// Loads the file (absent: an empty document), sets the item and saves it atomically.
// False with errorCode set on failure.
bool writeItem(const QString& file, const QString& section, const QString& item,
               const QString& value, int& errorCode) {
    // errno is cleared before the load so that errorCode reflects that load alone. The whole file
    // is reloaded and rewritten for a single item.
    errorCode = 0;
    IniDocument doc;
    errno = 0;
    if (QFileInfo::exists(file) && !doc.load(file)) {
        errorCode = errno;
        return false;
    }
    doc.setValue(section, item, value);
    ZoltaError error(0, QString());
    if (!doc.save(file, &error)) {
        errorCode = error.systemError();
        return false;
    }
    return true;
}

void reportWrite(const QString& text, int errorCode) {
    MsgErreur(text, erreurFichier(errorCode));
}

} // namespace

QString GetIniString(const QString& section, const QString& item, const QString& defaultValue,
                     const QString& file) {
    // Each call loads and parses the whole file, so reading many items repeats that work.
    IniDocument doc;
    if (!readFile(file, doc))
        return defaultValue;
    return GetIniString(doc, section, item, defaultValue);
}

bool GetIniBoolean(const QString& section, const QString& item, bool defaultValue,
                   const QString& file) {
    const QString text = GetIniString(
        section, item, defaultValue ? QStringLiteral("True") : QStringLiteral("False"), file);
    return readBoolean(text, defaultValue);
}

int GetIniInt(const QString& section, const QString& item, int defaultValue, const QString& file) {
    IniDocument doc;
    if (!readFile(file, doc))
        return defaultValue;
    return GetIniInt(doc, section, item, defaultValue);
}

bool PutIniString(const QString& section, const QString& item, const QString& value,
                  const QString& file) {
    // An empty file name fails. When bSupportLectureSeule holds for the file, success is returned
    // with nothing written.
    if (sTrim(file).isEmpty())
        return false;
    if (bSupportLectureSeule(file))
        return true;
    // Exceptions thrown while writing are caught, shown through MsgErreur, and turned into false.
    try {
        int code = 0;
        if (!writeItem(file, section, item, sValeurIni(value), code)) {
            reportWrite(writeErrorText(file, section, item, value), code);
            return false;
        }
        // Warns only after a successful write.
        if (sTrim(value).size() > IniMaxValue)
            MsgInfo(warningText(file, section, item, value));
        return true;
    } catch (const std::exception& e) {
        MsgErreur(writeErrorText(file, section, item, value), e);
        return false;
    }
}

bool PutIniInt(const QString& section, const QString& item, int value, const QString& file) {
    // Follows the same guards as PutIniString, and reports failures with its own message.
    if (sTrim(file).isEmpty())
        return false;
    if (bSupportLectureSeule(file))
        return true;
    const QString text = QString::number(value);
    try {
        int code = 0;
        if (writeItem(file, section, item, text, code))
            return true;
        reportWrite(QStringLiteral("PutIniInt() : Erreur d'écriture dans le fichier <") + file +
                        QStringLiteral("> sur l'item <") + item +
                        QStringLiteral("> avec la valeur <") + text + QStringLiteral(">"),
                    code);
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("PutIniInt() : Erreur d'écriture dans le fichier <") + file +
                      QStringLiteral("> sur l'item <") + item +
                      QStringLiteral("> avec la valeur <") + text + QStringLiteral(">"),
                  e);
    }
    return false;
}

bool PutIniBoolean(const QString& section, const QString& item, bool value, const QString& file) {
    // Follows the same guards. The message shows the value as True or False, although it is stored
    // as -1 or 0.
    if (sTrim(file).isEmpty())
        return false;
    if (bSupportLectureSeule(file))
        return true;
    try {
        int code = 0;
        if (writeItem(file, section, item, value ? QStringLiteral("-1") : QStringLiteral("0"),
                      code))
            return true;
        reportWrite(
            QStringLiteral("PutIniBoolean() : Erreur d'écriture dans le fichier <") + file +
                QStringLiteral("> sur l'item <") + item + QStringLiteral("> avec la valeur <") +
                (value ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(">"),
            code);
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("Erreur d'écriture section ") + section + QStringLiteral(":") +
                      item + QStringLiteral(",") + sCRLF + QStringLiteral("dans le fichier ") +
                      file,
                  e);
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Recognition

FileKind iniFileKind(const IniDocument& doc, const QString& section) {
    // Ours when the section exists; otherwise Empty when every line is blank, and Foreign when it
    // is not.
    if (doc.hasSection(section))
        return FileKind::Ours;
    return doc.isBlank() ? FileKind::Empty : FileKind::Foreign;
}

// Reads line by line and stops at the first matching header. A result given by
// ouvrePourReconnaitre is returned as is.
FileKind iniFileKind(const QString& path, const QString& section) {
    QFile file(path);
    if (const auto known = ouvrePourReconnaitre(file))
        return *known;
    const QString wanted = normalName(section);
    bool first = true;
    bool blank = true;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // An empty readLine together with an error means a failed read, not a blank line, which
        // would still hold its '\n'.
        if (line.isEmpty() && file.error() != QFileDevice::NoError)
            return FileKind::Unreadable;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        const LineKind kind = classify(line, first);
        if (kind.kind == LineKind::Header && normalName(kind.name) == wanted)
            return FileKind::Ours;
        // blank stays true only while every line so far is blank. The mark is ignored only on the
        // first line.
        blank = blank && isBlankLine(line, first);
        first = false;
    }
    if (file.error() != QFileDevice::NoError)
        return FileKind::Unreadable;
    return blank ? FileKind::Empty : FileKind::Foreign;
}

} // namespace zolta
