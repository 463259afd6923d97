// The INI engine on any bytes: reading never fails, a document written and read again
// gives the same bytes, and every value read and written back reads back the same.
#include "core/inifile.h"
#include "fuzzsupport.h"

using namespace zolta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument doc = fuzz::documentOf(input);
    const QByteArray first = doc.toBytes();
    if (fuzz::documentOf(first).toBytes() != first)
        fuzz::fail("document relu", first, fuzz::documentOf(first).toBytes());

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
    const IniDocument again = fuzz::documentOf(rewritten);
    for (const QString& section : doc.sectionNames())
        for (const QString& item : doc.itemNames(section))
            if (GetIniString(again, section, item, QString()) !=
                GetIniString(doc, section, item, QString()))
                fuzz::fail("valeur relue du fichier", rewritten, again.toBytes());
    return 0;
}
