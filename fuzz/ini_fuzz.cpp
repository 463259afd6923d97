// The INI engine on any bytes: reading never fails, a document written and read again
// gives the same bytes, and every value read and written back reads back the same.
#include "core/inifile.h"
#include "silentui.h"

#include <QBuffer>

using namespace zolta;

namespace {

IniDocument readDocument(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    IniDocument doc;
    doc.read(buffer);
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SilentUi ui;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument doc = readDocument(input);
    const QByteArray first = doc.toBytes();
    if (readDocument(first).toBytes() != first)
        fuzz::fail("document relu", first, readDocument(first).toBytes());

    for (const QString& section : doc.sectionNames()) {
        for (const QString& item : doc.itemNames(section)) {
            const QString value = GetIniString(doc, section, item, QString());
            (void)GetIniInt(doc, section, item, 0);
            (void)GetIniBoolean(doc, section, item, false);
            PutIniString(doc, section, item, value, QStringLiteral("f.ini"));
            if (GetIniString(doc, section, item, QString()) != value)
                fuzz::fail("valeur réécrite", value.toUtf8(),
                           GetIniString(doc, section, item, QString()).toUtf8());
        }
    }
    const QByteArray rewritten = doc.toBytes();
    const IniDocument again = readDocument(rewritten);
    for (const QString& section : doc.sectionNames())
        for (const QString& item : doc.itemNames(section))
            if (GetIniString(again, section, item, QString()) !=
                GetIniString(doc, section, item, QString()))
                fuzz::fail("valeur relue du fichier", rewritten, again.toBytes());
    return 0;
}
