/*
 * Manages the drop-down lists of the hardware editor. ListeDeroulante keeps its items, the
 * selected position, the last position a search found and the edited text; addItem, select and
 * iCherchePosListe keep those positions consistent. Fixed value lists fill the lists. Four of them
 * (processor, frequency, BIOS, chipset) are user lists described by listesUtilisateur: each has a
 * settings section with one numbered key per entry, a count key holding the last index and a key
 * holding the current text. ChargeListesInternes writes the built-in values when the file is
 * absent, then merges the stored entries, skipping any already present; SauveListesInternes writes
 * them back in one save.
 */
#include "materiel/listesvaleurs.h"

#include "core/collation.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/strings.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <map>

namespace zolta {

namespace {

// Example: prefix "cpu" at position 3 gives the key "cpu3".
QString cleINI(const QString& prefix, int position) {
    return prefix + QString::number(position);
}

// How one user list is stored: the member of ListesInternes it fills, its section, the prefix of
// its entry keys, the key holding its last index (its size minus one), the key holding its text,
// the value read for an absent entry, and the function filling it with built-in values.
struct ListeUtilisateur {
    ListeDeroulante ListesInternes::*field;
    QString section;
    QString prefix;
    QString countKey;
    QString lastKey;
    QString defaultValue;
    void (*remplit)(ListeDeroulante&);
};

const std::array<ListeUtilisateur, 4>& listesUtilisateur() {
    // Built once on first call; the front entry is also the one reporteEchec names in its message.
    static const std::array<ListeUtilisateur, 4> lists{{
        {&ListesInternes::ListeCpu, QStringLiteral("liste_cpu"), QStringLiteral("cpu"),
         QStringLiteral("nb_cpu"), QStringLiteral("der_cpu"), QStringLiteral("Pentium"),
         &RemplitListeCpu},
        {&ListesInternes::ListeFrequence, QStringLiteral("liste_frequence"),
         QStringLiteral("frequence"), QStringLiteral("nb_freq"), QStringLiteral("der_frequence"),
         QStringLiteral("133 MHz"), &RemplitListeFrequences},
        {&ListesInternes::ListeBios, QStringLiteral("liste_bios"), QStringLiteral("bios"),
         QStringLiteral("nb_bios"), QStringLiteral("der_bios"), QStringLiteral("Ami"),
         &RemplitListeBios},
        {&ListesInternes::ListeChipset, QStringLiteral("liste_chipset"), QStringLiteral("chipset"),
         QStringLiteral("nb_chipset"), QStringLiteral("der_chipset"), QStringLiteral("430 TX"),
         &RemplitListeChipsets},
    }};
    return lists;
}

// The values of the entry keys 0 to last, from key 0 upward so that an insertion-ordered
// list reads back in the order it was saved in. An absent key reads as the list's
// default; only the first absent key matters, since the default is added once. Walking
// the keys present rather than every number up to the count keeps a damaged count
// (two billion) from stalling the dialog.
QStringList entreesStockees(const IniDocument& doc, const ListeUtilisateur& list, int last) {
    std::map<int, QString> present;
    for (const QString& name : doc.itemNames(list.section)) {
        // The prefix is matched without case, so "CPU3" counts as entry 3 of "cpu".
        if (!name.startsWith(list.prefix, Qt::CaseInsensitive))
            continue;
        const QString digits = name.mid(list.prefix.size());
        bool ok = false;
        const int index = digits.toInt(&ok);
        // Only digits that write back the same are kept, so "03" or "+3" are skipped, as is any
        // index outside 0 to last; with no count key (last -1) nothing is kept.
        if (ok && index >= 0 && index <= last && QString::number(index) == digits)
            present.emplace(index, name);
    }
    // The first index missing from 0 upward. Example: keys 0, 1 and 3 with last 4 give firstAbsent
    // 2.
    int firstAbsent = 0;
    for (const auto& [index, name] : present) {
        if (index != firstAbsent)
            break;
        ++firstAbsent;
    }
    QStringList values;
    bool defaultAdded = false;
    for (const auto& [index, name] : present) {
        // The default takes the place of the first gap: with keys 0, 1 and 3 the values read v0,
        // v1, default, v3.
        if (!defaultAdded && index > firstAbsent && firstAbsent <= last) {
            values.append(list.defaultValue);
            defaultAdded = true;
        }
        values.append(
            GetIniString(doc, list.section, cleINI(list.prefix, index), list.defaultValue));
    }
    // With no key after the gap, as keys 0 and 1 with last 4, the default goes at the end. When
    // every key from 0 to last is present, firstAbsent is last plus one and no default is added.
    if (!defaultAdded && firstAbsent <= last)
        values.append(list.defaultValue);
    return values;
}

// A write that fails is reported as the first item's write would be.
void reporteEchec(const QString& fichierIni, const ListesInternes& listes,
                  const ZoltaError& raison) {
    // Whichever list failed, the message names the first list's section, its text key and its
    // text.
    const ListeUtilisateur& premiere = listesUtilisateur().front();
    const QString texte =
        QStringList{QStringLiteral("* ERREUR ECRITURE INI *"),
                    QString(),
                    fichierIni,
                    QString(),
                    sTab + QStringLiteral("Section : ") + premiere.section,
                    sTab + QStringLiteral("Item : ") + premiere.lastKey,
                    sTab + QStringLiteral("Infos : ") + sTrim((listes.*premiere.field).text)}
            .join(sCRLF);
    MsgErreur(texte, raison);
}

// The position is taken among the items as they stand after the additions, sorted ones included; a
// position out of range clears the selection without touching the text.
void remplit(ListeDeroulante& liste, const QStringList& entries, int position) {
    for (const QString& entry : entries)
        liste.addItem(entry);
    liste.select(position);
}

} // namespace

// upper_bound under French collation, so the list must already be in that order; an entry equal to
// existing ones goes after them. Example: inserting "486" into ["386", "486"] returns 2.
int AjouteTrie(QStringList& liste, const QString& entree) {
    const auto it = std::upper_bound(
        liste.begin(), liste.end(), entree,
        [](const QString& a, const QString& b) { return iCompareFrancais(a, b) < 0; });
    const int position = static_cast<int>(it - liste.begin());
    liste.insert(position, entree);
    return position;
}

int ListeDeroulante::addItem(const QString& item) {
    // Appending places the item at the old size, past the selection and lastFound, so neither
    // moves.
    int position = static_cast<int>(items.size());
    if (sorted)
        position = AjouteTrie(items, item);
    else
        items.append(item);
    // An insertion at or before a stored position shifts it by one so it keeps naming the same
    // item: with [a, c] sorted and c selected at 1, adding b at 1 moves the selection to 2.
    if (selection >= position)
        ++selection;
    if (lastFound >= position)
        ++lastFound;
    return position;
}

void ListeDeroulante::select(int position) {
    // Out of range, -1 included, clears the selection but leaves text as it was.
    if (position < 0 || position >= items.size()) {
        selection = -1;
        return;
    }
    selection = position;
    text = items.at(position);
}

// The edited text is kept.
void ListeDeroulante::clear() {
    items.clear();
    selection = -1;
    lastFound = -1;
}

int iCherchePosListe(ListeDeroulante& liste, const QString& text, bool select) {
    const int count = static_cast<int>(liste.items.size());
    if (count == 0)
        return -1;
    // Every hit records lastFound, and moves the selection and text only when select is set.
    const auto found = [&](int index) {
        if (select)
            liste.select(index);
        liste.lastFound = index;
        return index;
    };
    const int h = liste.lastFound;
    // The quick check compares the last hit and the item after it, untrimmed, so lookups walking
    // the list in order skip the scan; it runs only when lastFound is above 0 and is not the last
    // item. Example: lastFound 4 and text equal to item 5 return 5 at the second check.
    if (h > 0 && h + 1 < count) {
        if (liste.items.at(h) == text)
            return found(h);
        if (liste.items.at(h + 1) == text)
            return found(h + 1);
    }
    // Otherwise both sides are compared trimmed and the first match wins; no match returns -1 and
    // leaves lastFound unchanged.
    const QString wanted = sTrim(text);
    for (int i = 0; i < count; ++i) {
        if (sTrim(liste.items.at(i)) == wanted)
            return found(i);
    }
    return -1;
}

// Each built-in list is built once, on first call, and shared by every caller.
const QStringList& listeEtats() {
    static const QStringList list{QStringLiteral("En service"), QStringLiteral("Immobilisé"),
                                  QStringLiteral("En réparation"), QStringLiteral("Hors service")};
    return list;
}

const QStringList& listeEcrans() {
    static const QStringList list{
        QStringLiteral("9 pouces"),  QStringLiteral("10 pouces"), QStringLiteral("11 pouces"),
        QStringLiteral("12 pouces"), QStringLiteral("13 pouces"), QStringLiteral("14 pouces"),
        QStringLiteral("15 pouces"), QStringLiteral("17 pouces"), QStringLiteral("19 pouces"),
        QStringLiteral("20 pouces"), QStringLiteral("21 pouces"), QStringLiteral("A3"),
        QStringLiteral("A4")};
    return list;
}

const QStringList& listeConstructeurs() {
    static const QStringList list{
        QStringLiteral("Compaq"),          QStringLiteral("Amstrad"),
        QStringLiteral("Psion"),           QStringLiteral("Acer"),
        QStringLiteral("Escom"),           QStringLiteral("Packard Bell"),
        QStringLiteral("Hewlett Packard"), QStringLiteral("Gateway"),
        QStringLiteral("Toshiba"),         QStringLiteral("Texas Instruments"),
        QStringLiteral("Siemens/Nixdorf"), QStringLiteral("Bull"),
        QStringLiteral("Apple"),           QStringLiteral("IBM"),
        QStringLiteral("IBM Aptiva"),      QStringLiteral("Sun"),
        QStringLiteral("Modulux"),         QStringLiteral("Novotec"),
        QStringLiteral("Digital"),         QStringLiteral("Silicon Graphics"),
        QStringLiteral("Targa"),           QStringLiteral("Fujitsu"),
        QStringLiteral("Twinhead")};
    return list;
}

const QStringList& listeOS() {
    static const QStringList list{QStringLiteral("MS-DOS"),
                                  QStringLiteral("OS/2"),
                                  QStringLiteral("Netware"),
                                  QStringLiteral("Novell"),
                                  QStringLiteral("Finder"),
                                  QStringLiteral("MacOS"),
                                  QStringLiteral("HP-UX"),
                                  QStringLiteral("SunOS"),
                                  QStringLiteral("Solaris"),
                                  QStringLiteral("FreeBSD Unix"),
                                  QStringLiteral("Linux"),
                                  QStringLiteral("Linux Yggdrasil"),
                                  QStringLiteral("Linux Kheops"),
                                  QStringLiteral("Linux Red Hat"),
                                  QStringLiteral("SCO Unix"),
                                  QStringLiteral("Unix"),
                                  QStringLiteral("IRIX"),
                                  QStringLiteral("AIX"),
                                  QStringLiteral("Next Step"),
                                  QStringLiteral("BeOS"),
                                  QStringLiteral("Windows 3.10"),
                                  QStringLiteral("Windows 3.11"),
                                  QStringLiteral("Windows 95 A"),
                                  QStringLiteral("Windows 95 B"),
                                  QStringLiteral("Windows 95 OSR2"),
                                  QStringLiteral("Windows 98"),
                                  QStringLiteral("Windows NT 3"),
                                  QStringLiteral("Windows NT 4"),
                                  QStringLiteral("Windows NT 5"),
                                  QStringLiteral("Windows CE")};
    return list;
}

const QStringList& listeCpu() {
    static const QStringList list{
        QStringLiteral("386"),           QStringLiteral("386 SX"),
        QStringLiteral("386 DX"),        QStringLiteral("486 SLC"),
        QStringLiteral("486 SX"),        QStringLiteral("486 SX2"),
        QStringLiteral("486 DX"),        QStringLiteral("486 DX2 SL"),
        QStringLiteral("486 DX2"),       QStringLiteral("486 DX4"),
        QStringLiteral("586"),           QStringLiteral("Evergreen"),
        QStringLiteral("Evergreen 586"), QStringLiteral("Evergreen MXPRO"),
        QStringLiteral("AMD"),           QStringLiteral("AMD K6"),
        QStringLiteral("AMD K7"),        QStringLiteral("Cyrix"),
        QStringLiteral("Cyrix 6x86+"),   QStringLiteral("Cyrix 6x86MX"),
        QStringLiteral("Pentium"),       QStringLiteral("Pentium Overdrive"),
        QStringLiteral("Pentium Pro"),   QStringLiteral("Pentium MMX"),
        QStringLiteral("Pentium II"),    QStringLiteral("Pentium II MMX"),
        QStringLiteral("Pentium III"),   QStringLiteral("68000"),
        QStringLiteral("68020"),         QStringLiteral("68030"),
        QStringLiteral("68LC040"),       QStringLiteral("68040"),
        QStringLiteral("PowerPC 601"),   QStringLiteral("PowerPC 603"),
        QStringLiteral("PowerPC 603e"),  QStringLiteral("PowerPC 604"),
        QStringLiteral("PowerPC 701"),   QStringLiteral("PowerPC 801"),
        QStringLiteral("RISC"),          QStringLiteral("PA-RISC"),
        QStringLiteral("MIPS"),          QStringLiteral("R4000"),
        QStringLiteral("R8000"),         QStringLiteral("Sparc")};
    return list;
}

const QStringList& listeFrequences() {
    static const QStringList list{
        QStringLiteral("20 MHz"),  QStringLiteral("25 MHz"),  QStringLiteral("33 MHz"),
        QStringLiteral("40 MHz"),  QStringLiteral("50 MHz"),  QStringLiteral("60 MHz"),
        QStringLiteral("66 MHz"),  QStringLiteral("75 MHz"),  QStringLiteral("80 MHz"),
        QStringLiteral("90 MHz"),  QStringLiteral("100 MHz"), QStringLiteral("110 MHz"),
        QStringLiteral("115 MHz"), QStringLiteral("120 MHz"), QStringLiteral("133 MHz"),
        QStringLiteral("150 MHz"), QStringLiteral("180 MHz"), QStringLiteral("200 MHz"),
        QStringLiteral("210 MHz"), QStringLiteral("233 MHz"), QStringLiteral("250 MHz"),
        QStringLiteral("266 MHz"), QStringLiteral("290 MHz"), QStringLiteral("300 MHz"),
        QStringLiteral("333 MHz"), QStringLiteral("400 MHz"), QStringLiteral("450 MHz"),
        QStringLiteral("500 MHz"), QStringLiteral("550 MHz"), QStringLiteral("600 MHz")};
    return list;
}

const QStringList& listeBios() {
    static const QStringList list{
        QStringLiteral("ACER"),  QStringLiteral("ALR"),     QStringLiteral("Ami"),
        QStringLiteral("AST"),   QStringLiteral("AWARD"),   QStringLiteral("COMPAQ"),
        QStringLiteral("DELL"),  QStringLiteral("DTK"),     QStringLiteral("IBM"),
        QStringLiteral("INTEL"), QStringLiteral("PHOENIX"), QStringLiteral("WESTERN"),
        QStringLiteral("WYSE")};
    return list;
}

const QStringList& listeChipsets() {
    static const QStringList list{
        QStringLiteral("Intel Triton HX"),    QStringLiteral("Intel 430 HX"),
        QStringLiteral("Intel 430 NX"),       QStringLiteral("Intel 430 TX"),
        QStringLiteral("Intel 430 VX"),       QStringLiteral("Intel 440 FX"),
        QStringLiteral("Intel 440 KX"),       QStringLiteral("Intel 440 GX"),
        QStringLiteral("Intel 440 LX"),       QStringLiteral("Intel 440 BX"),
        QStringLiteral("SiS Super TX"),       QStringLiteral("SiS trinity"),
        QStringLiteral("SiS 551x"),           QStringLiteral("SiS 5571"),
        QStringLiteral("SiS 5581/82"),        QStringLiteral("SiS 5591/95"),
        QStringLiteral("SiS 5597/98"),        QStringLiteral("VIA Apollo Master"),
        QStringLiteral("VIA VP-1"),           QStringLiteral("VIA VPX/97"),
        QStringLiteral("VIA VP2/97"),         QStringLiteral("VIA 590 VP2"),
        QStringLiteral("VIA 590 VP3"),        QStringLiteral("VIA MVP3"),
        QStringLiteral("VIA P6/97"),          QStringLiteral("ALI Super TX"),
        QStringLiteral("ALI Alladdin III"),   QStringLiteral("ALI Alladdin IV"),
        QStringLiteral("ALI Alladdin IV+"),   QStringLiteral("ALI Alladdin V"),
        QStringLiteral("ALI Alladdin Pro I"), QStringLiteral("ALI Alladdin Pro II")};
    return list;
}

void RemplitListeEtats(ListeDeroulante& liste) {
    // Selects position 0, "En service" when the list is not sorted.
    remplit(liste, listeEtats(), 0);
}

void RemplitListeEcrans(ListeDeroulante& liste) {
    // Position 5 is "14 pouces" in an unsorted list.
    remplit(liste, listeEcrans(), 5);
}

void RemplitListeConstructeurs(ListeDeroulante& liste) {
    // No position is selected here.
    for (const QString& entry : listeConstructeurs())
        liste.addItem(entry);
}

void RemplitListeOS(ListeDeroulante& liste) {
    for (const QString& entry : listeOS())
        liste.addItem(entry);
    // The text is set without selecting any item.
    liste.text = kTexteOSInitial;
}

void RemplitListeCpu(ListeDeroulante& liste) {
    // Position 6 is "486 DX" in an unsorted list, while the value read for an absent stored entry
    // is "Pentium".
    remplit(liste, listeCpu(), 6);
}

void RemplitListeFrequences(ListeDeroulante& liste) {
    // Position 2 is "33 MHz" in an unsorted list.
    remplit(liste, listeFrequences(), 2);
}

void RemplitListeBios(ListeDeroulante& liste) {
    // Position 9 is "INTEL" in an unsorted list.
    remplit(liste, listeBios(), 9);
}

void RemplitListeChipsets(ListeDeroulante& liste) {
    // Position 2 is "Intel 430 NX" in an unsorted list.
    remplit(liste, listeChipsets(), 2);
}

void InitListesInternes(ListesInternes& listes) {
    // Only the four user lists are filled, their items added to whatever the lists already hold.
    for (const ListeUtilisateur& list : listesUtilisateur())
        list.remplit(listes.*list.field);
}

void SauveListesInternes(const ListesInternes& listes, const QString& fichierIni) {
    // A blank path, or a file on read-only support, writes nothing and reports nothing.
    if (sTrim(fichierIni).isEmpty() || bSupportLectureSeule(fichierIni))
        return;
    // The items a write per key would give, committed at once: closing the dialog then
    // rewrites the settings file once instead of once per entry.
    IniDocument doc;
    // Cleared so a failed load reports its own error code rather than an earlier one.
    errno = 0;
    // An existing file is loaded first so its other sections and keys survive the rewrite; an
    // absent file starts from an empty document.
    if (QFileInfo::exists(fichierIni) && !doc.load(fichierIni)) {
        reporteEchec(fichierIni, listes, erreurFichier(errno));
        return;
    }
    for (const ListeUtilisateur& list : listesUtilisateur()) {
        const ListeDeroulante& liste = listes.*list.field;
        PutIniString(doc, list.section, list.lastKey, sTrim(liste.text), fichierIni);
        // Keys are numbered by position in the list, and a blank entry writes no key: its index
        // becomes a gap that the next load fills with the default.
        for (int i = 0; i < liste.items.size(); ++i) {
            const QString entry = sTrim(liste.items.at(i));
            if (!entry.isEmpty())
                PutIniString(doc, list.section, cleINI(list.prefix, i), entry, fichierIni);
        }
        // The count key stores the last index: 8 items write 7, an empty list writes -1. Keys left
        // from an older, longer list (cpu8, cpu9) stay in the loaded document but lie beyond that
        // index and are never read.
        PutIniInt(doc, list.section, list.countKey, static_cast<int>(liste.items.size()) - 1);
    }
    ZoltaError raison(0, QString());
    // One save for the whole document; its failure is reported with the error it returned.
    if (!doc.save(fichierIni, &raison))
        reporteEchec(fichierIni, listes, raison);
}

void ChargeListesInternes(ListesInternes& listes, const QString& fichierIni,
                          const std::function<void()>& sauvePreferences) {
    // With no settings file, the sauvePreferences callback runs first when given, then the
    // built-in values are written so the read below finds them; the lists then already hold those
    // values.
    if (!bFichierExiste(fichierIni)) {
        if (sauvePreferences)
            sauvePreferences();
        InitListesInternes(listes);
        SauveListesInternes(listes, fichierIni);
    }
    IniDocument doc;
    // A failed load leaves an empty document: every count reads -1, no entry is taken, and each
    // empty list falls back to its built-in values.
    doc.load(fichierIni);
    for (const ListeUtilisateur& list : listesUtilisateur()) {
        ListeDeroulante& liste = listes.*list.field;
        const int last = GetIniInt(doc, list.section, list.countKey, -1);
        for (const QString& entry : entreesStockees(doc, list, last)) {
            if (sTrim(entry).isEmpty())
                continue;
            // An entry already present, compared trimmed, is not added again, whether it came from
            // the built-in values or from an earlier stored key.
            if (iCherchePosListe(liste, entry, false) < 0)
                liste.addItem(entry);
        }
        // A list still empty gets its built-in values and their selection; otherwise its text
        // comes from the text key, or from the default when that key is absent.
        if (liste.items.isEmpty())
            list.remplit(liste);
        else
            liste.text = GetIniString(doc, list.section, list.lastKey, list.defaultValue);
    }
}

} // namespace zolta
