/*
 * Holds the single table of base-file keywords and the lookup that tells whether a line's first
 * word is one of them. kKeys gives each key the sheet table, column, cleanup and optional Grille_M
 * copy column it maps to, and kSheetTables gives each per-sheet table the text its fresh row
 * starts with. A KeyIndex, built once on first use, hashes every case-exact spelling into a fixed
 * open-addressing table. It keeps the case-insensitive spellings in a short list that is checked
 * only after the table misses. Both findBaseKey overloads reduce their input to the same byte
 * lookup, and needsEscape uses it to decide which lines must be written behind a non-breaking
 * space.
 */
#include "materiel/basekeys.h"
#include "materiel/colonnes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace zolta {

namespace {

using G = GrilleForm;
using C = ValueCleanup;

// A header key names no table, so its column and copy column are -1, it has no alias, and its name
// is compared exactly.
constexpr BaseKey header(const char* name, KeyKind kind) {
    return {name, kind, nullptr, -1, -1, C::None, KeyCase::Exact, nullptr, KeyCase::Exact};
}

// A cell key puts its value in column of table. A copyColumn other than -1 is the Grille_M column
// that receives the same value, as for nom, adr_1, uc, nserie and departement.
constexpr BaseKey value(const char* name, GridTable G::*table, int column, C cleanup = C::None,
                        int copyColumn = -1) {
    return {name,    KeyKind::Value, table,   column,        copyColumn,
            cleanup, KeyCase::Exact, nullptr, KeyCase::Exact};
}

// A list key turns the following plain lines into entries of table. Its column is
// ColListe::Entree, and no cleanup or copy column applies.
constexpr BaseKey list(const char* name, GridTable G::*table) {
    return {name,    KeyKind::List,  table,   ColListe::Entree, -1,
            C::None, KeyCase::Exact, nullptr, KeyCase::Exact};
}

// Takes key by value and returns the copy with a second spelling, which the index compares by
// aliasCase instead of nameCase.
constexpr BaseKey withAlias(BaseKey key, const char* alias, KeyCase aliasCase) {
    key.alias = alias;
    key.aliasCase = aliasCase;
    return key;
}

// The order matters twice: baseKeys() hands it out as the writer's order, and a spelling entered
// twice with the same KeyCase resolves to its earlier key. FEUILLE is the only name compared in
// any case, and Adresse is the only such alias.
constexpr std::array kKeys = {
    header("BASE_M", KeyKind::BaseMarker),
    header("nb_feuille", KeyKind::SheetCount),
    header("fichier_plan", KeyKind::WorkspacePath),
    BaseKey{"FEUILLE", KeyKind::Sheet, nullptr, -1, -1, C::None, KeyCase::Any, nullptr,
            KeyCase::Exact},
    BaseKey{"numero", KeyKind::Number, &G::Grille_M, kColonneNumero, -1, C::None, KeyCase::Exact,
            nullptr, KeyCase::Exact},
    value("date", &G::Grille_M, ColM::DateCreation),
    value("date_modif", &G::Grille_M, ColM::DateModif),
    value("cout", &G::Grille_M, ColM::Cout, C::Underscores),
    value("icone_m", &G::Grille_M, ColM::Icone),
    value("liste_fournisseur", &G::Grille_M, ColM::Fournisseur),

    value("ecran", &G::ECS_Grille, ColEcs::Ecran),
    value("tactile", &G::ECS_Grille, ColEcs::Tactile),
    value("av", &G::ECS_Grille, ColEcs::AudioVideo),
    value("plat", &G::ECS_Grille, ColEcs::Plat),
    value("couleur", &G::ECS_Grille, ColEcs::Couleur),
    value("clavier", &G::ECS_Grille, ColEcs::Touches),
    value("tp_clavier", &G::ECS_Grille, ColEcs::TypeClavier),
    value("des_clavier", &G::ECS_Grille, ColEcs::DesignationClavier),
    value("pave", &G::ECS_Grille, ColEcs::PaveNumerique),
    value("tp_souris", &G::ECS_Grille, ColEcs::ModeleSouris),
    value("souris", &G::ECS_Grille, ColEcs::BoutonsSouris),
    value("des_souris", &G::ECS_Grille, ColEcs::DesignationSouris),

    value("nom", &G::RESEAU_Grille, ColReseau::Nom, C::None, ColM::Nom),
    withAlias(value("adr_1", &G::RESEAU_Grille, ColReseau::Adresse, C::None, ColM::Adresse),
              "Adresse", KeyCase::Any),
    value("adr_2", &G::RESEAU_Grille, ColReseau::AutreAdresse),
    value("physique", &G::RESEAU_Grille, ColReseau::Physique),
    value("logique", &G::RESEAU_Grille, ColReseau::Logique),
    value("des_modem", &G::RESEAU_Grille, ColReseau::DescriptionModem),
    value("nfs", &G::RESEAU_Grille, ColReseau::Nfs),
    value("modem", &G::RESEAU_Grille, ColReseau::Modem),
    value("fax", &G::RESEAU_Grille, ColReseau::Fax),
    value("file", &G::RESEAU_Grille, ColReseau::Fichiers),
    value("print", &G::RESEAU_Grille, ColReseau::Impression),
    value("appletalk", &G::RESEAU_Grille, ColReseau::Applications),
    value("sna", &G::RESEAU_Grille, ColReseau::Sna),

    value("cpu", &G::INTERNE_Grille, ColInterne::Cpu),
    value("zif", &G::INTERNE_Grille, ColInterne::Zif),
    value("frequence", &G::INTERNE_Grille, ColInterne::Frequence),
    value("bios", &G::INTERNE_Grille, ColInterne::Bios),
    value("chipset", &G::INTERNE_Grille, ColInterne::Chipset),
    value("copro", &G::INTERNE_Grille, ColInterne::Coprocesseur),
    value("memoire", &G::INTERNE_Grille, ColInterne::Memoire, C::Underscores),
    value("cache", &G::INTERNE_Grille, ColInterne::Cache, C::Underscores),
    value("type_ram", &G::INTERNE_Grille, ColInterne::TypeRam),
    value("bus", &G::INTERNE_Grille, ColInterne::Bus),
    value("carte_mere", &G::INTERNE_Grille, ColInterne::CarteMere),
    value("plug_play", &G::INTERNE_Grille, ColInterne::PlugAndPlay),
    value("slot_libre", &G::INTERNE_Grille, ColInterne::SlotsLibres, C::Underscores),
    value("slot_occup", &G::INTERNE_Grille, ColInterne::SlotsOccupes, C::Underscores),
    value("video", &G::INTERNE_Grille, ColInterne::CarteGraphique),
    value("son", &G::INTERNE_Grille, ColInterne::CarteSon),
    value("carte_disque", &G::INTERNE_Grille, ColInterne::CarteDisque),
    value("autres_int", &G::INTERNE_Grille, ColInterne::Carte1),
    value("carte_2", &G::INTERNE_Grille, ColInterne::Carte2),

    list("lecteur", &G::ListeFloppy_Grille),
    list("disque", &G::ListeDD_Grille),

    withAlias(value("cd_rom", &G::SUPPORTS_Grille, ColSupports::CdRom), "cdrom", KeyCase::Exact),
    value("streamer", &G::SUPPORTS_Grille, ColSupports::Streamer),
    value("dat", &G::SUPPORTS_Grille, ColSupports::Dat),
    value("don", &G::SUPPORTS_Grille, ColSupports::Don),
    value("sup_autre", &G::SUPPORTS_Grille, ColSupports::AutreSupport),

    list("locale", &G::Locale_Grille),
    list("remote", &G::Remote_Grille),

    value("uc", &G::SYSTEME_Grille, ColSysteme::UniteCentrale, C::None, ColM::UniteCentrale),
    value("os", &G::SYSTEME_Grille, ColSysteme::Os),
    value("constructeur", &G::SYSTEME_Grille, ColSysteme::Constructeur),
    value("etat_sys", &G::SYSTEME_Grille, ColSysteme::Etat),
    value("nserie", &G::SYSTEME_Grille, ColSysteme::NumSerie, C::None, ColM::NumSerie),
    value("cd_entreprise", &G::SYSTEME_Grille, ColSysteme::NumEntreprise),
    value("achat", &G::SYSTEME_Grille, ColSysteme::DateAchat, C::MaskedDate),
    value("garantie", &G::SYSTEME_Grille, ColSysteme::FinGarantie),
    value("contrat", &G::SYSTEME_Grille, ColSysteme::Contrat),
    value("telcontrat", &G::SYSTEME_Grille, ColSysteme::TelephoneContrat, C::MaskedPhone),
    value("fin_contrat", &G::SYSTEME_Grille, ColSysteme::FinContrat),
    value("installateur", &G::SYSTEME_Grille, ColSysteme::Installateur),
    value("installer_le", &G::SYSTEME_Grille, ColSysteme::DateInstallation, C::MaskedDate),
    value("acquis", &G::SYSTEME_Grille, ColSysteme::Acquisition),
    value("assurance", &G::SYSTEME_Grille, ColSysteme::Assurance),

    value("departement", &G::USER_Grille, ColUser::Departement, C::None, ColM::Departement),
    value("batiment", &G::USER_Grille, ColUser::Batiment),
    value("etage", &G::USER_Grille, ColUser::Etage),
    value("bureau", &G::USER_Grille, ColUser::Bureau),
    value("responsable", &G::USER_Grille, ColUser::Responsable),
    value("telrespons", &G::USER_Grille, ColUser::TelephoneResponsable, C::MaskedPhone),
    value("user", &G::USER_Grille, ColUser::Utilisateurs),
    value("teluser", &G::USER_Grille, ColUser::TelephoneUtilisateurs, C::MaskedPhone),

    value("onduleur", &G::PERIPH_Grille, ColPeriph::Onduleur),
    value("onduleur_perso", &G::PERIPH_Grille, ColPeriph::OnduleurPersonnel),
    value("scanner", &G::PERIPH_Grille, ColPeriph::Scanner),
    value("tablette", &G::PERIPH_Grille, ColPeriph::Tablette),
    value("autresP", &G::PERIPH_Grille, ColPeriph::Autre1),
    value("perif_2", &G::PERIPH_Grille, ColPeriph::Autre2),
    value("perif_alim", &G::PERIPH_Grille, ColPeriph::Alimentation),
    value("boitier", &G::PERIPH_Grille, ColPeriph::Boitier),
    value("atx", &G::PERIPH_Grille, ColPeriph::Atx),

    list("soft", &G::SOFT_Grille),
    BaseKey{"notes", KeyKind::Note, &G::NOTE_Grille, ColNote::Bloc, -1, C::None, KeyCase::Exact,
            nullptr, KeyCase::Exact},
};

// ECS_Grille and RESEAU_Grille rows start empty, the others hold the no-value "-1".
constexpr std::array kSheetTables = {
    SheetTable{&G::Grille_M, "-1"},        SheetTable{&G::ECS_Grille, ""},
    SheetTable{&G::RESEAU_Grille, ""},     SheetTable{&G::INTERNE_Grille, "-1"},
    SheetTable{&G::SUPPORTS_Grille, "-1"}, SheetTable{&G::SYSTEME_Grille, "-1"},
    SheetTable{&G::USER_Grille, "-1"},     SheetTable{&G::PERIPH_Grille, "-1"},
    SheetTable{&G::NOTE_Grille, "-1"},
};

// This is the longest word find() considers. Every spelling in kKeys is shorter, so a longer word
// is rejected before hashing, and the UTF-16 overload sizes its byte buffer by it.
constexpr size_t kLongestKey = 24;

// Folds only A to Z, so bytes beyond ASCII must match exactly, and different lengths fail at once.
// It serves the KeyCase::Any spellings.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Every line of a base is looked up here: an open-addressing table with a hash computed
// inline costs a fraction of a node-based map.
struct KeyIndex {
    // Being a power of two, the size lets a mask pick the slot and wrap the probe. Free slots
    // always remain, and reaching one ends every probe.
    static constexpr size_t kSlots = 1024; // a power of two, several times the spellings
    // A word by its length and its first and last eight bytes (the same bytes for a word
    // of eight bytes or less): for a word of sixteen bytes or less, these are all its
    // bytes, so that most look-ups compare three integers and no string.
    struct Print {
        quint64 head = 0;
        quint64 tail = 0;
        size_t size = 0;
        // For "numero" (six bytes) the loop packs byte i into bits 8*i of head and tail copies it.
        // For "liste_fournisseur" (17 bytes) head and tail hold bytes 0-7 and 9-16, skipping byte
        // 8, so find must also compare the spelling.
        explicit Print(std::string_view word) : size(word.size()) {
            if (size >= 8) {
                std::memcpy(&head, word.data(), 8);
                std::memcpy(&tail, word.data() + size - 8, 8);
            } else {
                for (size_t i = 0; i < size; ++i)
                    head |= static_cast<quint64>(static_cast<unsigned char>(word[i])) << (8 * i);
                tail = head;
            }
        }
        Print() = default;
        // The defaulted equality compares head, tail and size, which is all find needs for words
        // of sixteen bytes or less.
        bool operator==(const Print&) const = default;
        // Mixes both halves and the size into one value. The final shift-xor feeds high bits into
        // the low bits that the slot mask keeps.
        size_t hash() const {
            const quint64 h =
                (head * 0x9E3779B97F4A7C15ull) ^ (tail + size) * 0xC2B2AE3D27D4EB4Full;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    // These are parallel arrays indexed by slot: a null in keys marks the slot free, prints make
    // most comparisons cheap, and spellings settle those longer than sixteen bytes.
    std::array<Print, kSlots> prints{};
    std::array<std::string_view, kSlots> spellings{};
    std::array<const BaseKey*, kSlots> keys{};
    // The spellings compared in any case, scanned one by one only after the hashed table misses.
    std::vector<std::pair<std::string_view, const BaseKey*>> anyCase; // a handful

    // Enters every name and every alias, each under its own KeyCase.
    KeyIndex() {
        for (const BaseKey& key : kKeys) {
            add(key.name, key.nameCase, &key);
            if (key.alias)
                add(key.alias, key.aliasCase, &key);
        }
    }
    void add(std::string_view spelling, KeyCase keyCase, const BaseKey* key) {
        if (keyCase != KeyCase::Exact) {
            anyCase.emplace_back(spelling, key);
            return;
        }
        const Print print(spelling);
        size_t i = print.hash() & (kSlots - 1);
        // Probes linearly from the hashed slot until it finds a free slot or the same spelling. A
        // spelling already present keeps its first key, and the later one is dropped.
        while (keys[i] && spellings[i] != spelling)
            i = (i + 1) & (kSlots - 1);
        if (!keys[i]) {
            prints[i] = print;
            spellings[i] = spelling;
            keys[i] = key;
        }
    }
    const BaseKey* find(std::string_view word) const {
        // Empty or overlong words fail without hashing.
        if (word.empty() || word.size() > kLongestKey)
            return nullptr;
        const Print print(word);
        // Nothing is ever removed, so a free slot proves the word is not among the exact
        // spellings. Only then is the any-case list tried, so an exact spelling always wins over
        // an any-case one.
        for (size_t i = print.hash() & (kSlots - 1); keys[i]; i = (i + 1) & (kSlots - 1))
            if (prints[i] == print && (word.size() <= 16 || spellings[i] == word))
                return keys[i];
        for (const auto& [spelling, key] : anyCase)
            if (equalsIgnoringAsciiCase(word, spelling))
                return key;
        return nullptr;
    }
};

// A function-local static is built once, on the first call, and shared by every later lookup. The
// language makes that first initialization thread-safe.
const KeyIndex& keyIndex() {
    static const KeyIndex index;
    return index;
}

} // namespace

// The span views kKeys itself, so a key's position is its address minus data(); the reader uses
// this to map each key to its sheet table.
std::span<const BaseKey> baseKeys() {
    return kKeys;
}

// Has nine entries, matching the reader's nine-element arrays of sheet rows, which it indexes in
// this order.
std::span<const SheetTable> sheetTables() {
    return kSheetTables;
}

// The bytes are looked up as they stand: no trimming or case folding happens here.
const BaseKey* findBaseKey(QByteArrayView word) {
    return keyIndex().find(std::string_view(word.data(), static_cast<size_t>(word.size())));
}

const BaseKey* findBaseKey(QStringView word) {
    // The length check comes before the copy, so the fixed buffer below never overflows.
    if (word.isEmpty() || static_cast<size_t>(word.size()) > kLongestKey)
        return nullptr;
    std::array<char, kLongestKey> bytes{};
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        // A character at or above 0x80 cannot match any key, since every spelling is ASCII, so it
        // ends the lookup.
        if (c >= 0x80)
            return nullptr;
        bytes[static_cast<size_t>(i)] = static_cast<char>(c);
    }
    return keyIndex().find(std::string_view(bytes.data(), static_cast<size_t>(word.size())));
}

bool needsEscape(QByteArrayView line) {
    if (line.isEmpty())
        return false;
    const auto first = static_cast<unsigned char>(line.front());
    // A leading space or A0 byte decides at once. Otherwise the text before the first space is
    // looked up, and a key there means a reader would take the line for a key. An empty line
    // returns false.
    return first == ' ' || first == 0xA0 || findBaseKey(firstWord(line));
}

bool needsEscape(QStringView line) {
    if (line.isEmpty())
        return false;
    const char16_t first = line.front().unicode();
    // The same test on UTF-16 text, where the non-breaking space is the single character
    // kEscapeChar.
    return first == u' ' || first == kEscapeChar || findBaseKey(firstWord(line));
}

} // namespace zolta
