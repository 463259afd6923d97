#include "materiel/basekeys.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zolta {

namespace {

using G = GrilleForm;
using C = ValueCleanup;

constexpr BaseKey header(const char* name, KeyKind kind) {
    return {name, kind, nullptr, -1, -1, C::None, KeyCase::Exact, nullptr, KeyCase::Exact};
}

constexpr BaseKey value(const char* name, GridTable G::*table, int column, C cleanup = C::None,
                        int copyColumn = -1) {
    return {name,    KeyKind::Value, table,   column,        copyColumn,
            cleanup, KeyCase::Exact, nullptr, KeyCase::Exact};
}

constexpr BaseKey list(const char* name, GridTable G::*table) {
    return {name, KeyKind::List, table, 1, -1, C::None, KeyCase::Exact, nullptr, KeyCase::Exact};
}

constexpr BaseKey withAlias(BaseKey key, const char* alias, KeyCase aliasCase) {
    key.alias = alias;
    key.aliasCase = aliasCase;
    return key;
}

constexpr std::array kKeys = {
    header("BASE_M", KeyKind::BaseMarker),
    header("nb_feuille", KeyKind::SheetCount),
    header("fichier_plan", KeyKind::WorkspacePath),
    BaseKey{"FEUILLE", KeyKind::Sheet, nullptr, -1, -1, C::None, KeyCase::Any, nullptr,
            KeyCase::Exact},
    BaseKey{"numero", KeyKind::Number, &G::Grille_M, 0, -1, C::None, KeyCase::Exact, nullptr,
            KeyCase::Exact},
    value("date", &G::Grille_M, 1),
    value("date_modif", &G::Grille_M, 2),
    value("cout", &G::Grille_M, 9, C::Underscores),
    value("icone_m", &G::Grille_M, 10),
    value("liste_fournisseur", &G::Grille_M, 7),

    value("ecran", &G::ECS_Grille, 1),
    value("tactile", &G::ECS_Grille, 2),
    value("av", &G::ECS_Grille, 3),
    value("plat", &G::ECS_Grille, 10),
    value("couleur", &G::ECS_Grille, 4),
    value("clavier", &G::ECS_Grille, 5),
    value("tp_clavier", &G::ECS_Grille, 6),
    value("des_clavier", &G::ECS_Grille, 12),
    value("pave", &G::ECS_Grille, 9),
    value("tp_souris", &G::ECS_Grille, 7),
    value("souris", &G::ECS_Grille, 8),
    value("des_souris", &G::ECS_Grille, 11),

    value("nom", &G::RESEAU_Grille, 1, C::None, 3),
    withAlias(value("adr_1", &G::RESEAU_Grille, 2, C::None, 8), "Adresse", KeyCase::Any),
    value("adr_2", &G::RESEAU_Grille, 3),
    value("physique", &G::RESEAU_Grille, 4),
    value("logique", &G::RESEAU_Grille, 5),
    value("des_modem", &G::RESEAU_Grille, 13),
    value("nfs", &G::RESEAU_Grille, 6),
    value("modem", &G::RESEAU_Grille, 7),
    value("fax", &G::RESEAU_Grille, 8),
    value("file", &G::RESEAU_Grille, 9),
    value("print", &G::RESEAU_Grille, 10),
    value("appletalk", &G::RESEAU_Grille, 11),
    value("sna", &G::RESEAU_Grille, 12),

    value("cpu", &G::INTERNE_Grille, 1),
    value("zif", &G::INTERNE_Grille, 2),
    value("frequence", &G::INTERNE_Grille, 3),
    value("bios", &G::INTERNE_Grille, 15),
    value("chipset", &G::INTERNE_Grille, 19),
    value("copro", &G::INTERNE_Grille, 4),
    value("memoire", &G::INTERNE_Grille, 5, C::Underscores),
    value("cache", &G::INTERNE_Grille, 6, C::Underscores),
    value("type_ram", &G::INTERNE_Grille, 16),
    value("bus", &G::INTERNE_Grille, 7),
    value("carte_mere", &G::INTERNE_Grille, 17),
    value("plug_play", &G::INTERNE_Grille, 18),
    value("slot_libre", &G::INTERNE_Grille, 8, C::Underscores),
    value("slot_occup", &G::INTERNE_Grille, 9, C::Underscores),
    value("video", &G::INTERNE_Grille, 10),
    value("son", &G::INTERNE_Grille, 11),
    value("carte_disque", &G::INTERNE_Grille, 12),
    value("autres_int", &G::INTERNE_Grille, 13),
    value("carte_2", &G::INTERNE_Grille, 14),

    list("lecteur", &G::ListeFloppy_Grille),
    list("disque", &G::ListeDD_Grille),

    withAlias(value("cd_rom", &G::SUPPORTS_Grille, 4), "cdrom", KeyCase::Exact),
    value("streamer", &G::SUPPORTS_Grille, 1),
    value("dat", &G::SUPPORTS_Grille, 2),
    value("don", &G::SUPPORTS_Grille, 3),
    value("sup_autre", &G::SUPPORTS_Grille, 5),

    list("locale", &G::Locale_Grille),
    list("remote", &G::Remote_Grille),

    value("uc", &G::SYSTEME_Grille, 1, C::None, 5),
    value("os", &G::SYSTEME_Grille, 2),
    value("constructeur", &G::SYSTEME_Grille, 3),
    value("etat_sys", &G::SYSTEME_Grille, 4),
    value("nserie", &G::SYSTEME_Grille, 5, C::None, 4),
    value("cd_entreprise", &G::SYSTEME_Grille, 6),
    value("achat", &G::SYSTEME_Grille, 7, C::MaskedDate),
    value("garantie", &G::SYSTEME_Grille, 8),
    value("contrat", &G::SYSTEME_Grille, 9),
    value("telcontrat", &G::SYSTEME_Grille, 10, C::MaskedPhone),
    value("fin_contrat", &G::SYSTEME_Grille, 11),
    value("installateur", &G::SYSTEME_Grille, 12),
    value("installer_le", &G::SYSTEME_Grille, 13, C::MaskedDate),
    value("acquis", &G::SYSTEME_Grille, 14),
    value("assurance", &G::SYSTEME_Grille, 15),

    value("departement", &G::USER_Grille, 1, C::None, 6),
    value("batiment", &G::USER_Grille, 2),
    value("etage", &G::USER_Grille, 3),
    value("bureau", &G::USER_Grille, 4),
    value("responsable", &G::USER_Grille, 5),
    value("telrespons", &G::USER_Grille, 6, C::MaskedPhone),
    value("user", &G::USER_Grille, 7),
    value("teluser", &G::USER_Grille, 8, C::MaskedPhone),

    value("onduleur", &G::PERIPH_Grille, 1),
    value("onduleur_perso", &G::PERIPH_Grille, 2),
    value("scanner", &G::PERIPH_Grille, 4),
    value("tablette", &G::PERIPH_Grille, 5),
    value("autresP", &G::PERIPH_Grille, 6),
    value("perif_2", &G::PERIPH_Grille, 7),
    value("perif_alim", &G::PERIPH_Grille, 8),
    value("boitier", &G::PERIPH_Grille, 9),
    value("atx", &G::PERIPH_Grille, 3),

    list("soft", &G::SOFT_Grille),
    BaseKey{"notes", KeyKind::Note, &G::NOTE_Grille, 1, -1, C::None, KeyCase::Exact, nullptr,
            KeyCase::Exact},
};

// ECS_Grille and RESEAU_Grille rows start empty, the others hold the no-value "-1".
constexpr std::array kSheetTables = {
    SheetTable{&G::Grille_M, "-1"},        SheetTable{&G::ECS_Grille, ""},
    SheetTable{&G::RESEAU_Grille, ""},     SheetTable{&G::INTERNE_Grille, "-1"},
    SheetTable{&G::SUPPORTS_Grille, "-1"}, SheetTable{&G::SYSTEME_Grille, "-1"},
    SheetTable{&G::USER_Grille, "-1"},     SheetTable{&G::PERIPH_Grille, "-1"},
    SheetTable{&G::NOTE_Grille, "-1"},
};

constexpr size_t kLongestKey = 24;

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

struct KeyIndex {
    std::unordered_map<std::string_view, const BaseKey*> exact;
    std::vector<std::pair<std::string_view, const BaseKey*>> anyCase; // a handful

    KeyIndex() {
        for (const BaseKey& key : kKeys) {
            add(key.name, key.nameCase, &key);
            if (key.alias)
                add(key.alias, key.aliasCase, &key);
        }
    }
    void add(std::string_view spelling, KeyCase keyCase, const BaseKey* key) {
        if (keyCase == KeyCase::Exact)
            exact.emplace(spelling, key);
        else
            anyCase.emplace_back(spelling, key);
    }
    const BaseKey* find(std::string_view word) const {
        if (word.empty() || word.size() > kLongestKey)
            return nullptr;
        if (const auto it = exact.find(word); it != exact.end())
            return it->second;
        for (const auto& [spelling, key] : anyCase)
            if (equalsIgnoringAsciiCase(word, spelling))
                return key;
        return nullptr;
    }
};

const KeyIndex& keyIndex() {
    static const KeyIndex index;
    return index;
}

} // namespace

std::span<const BaseKey> baseKeys() {
    return kKeys;
}

std::span<const SheetTable> sheetTables() {
    return kSheetTables;
}

const BaseKey* findBaseKey(QByteArrayView word) {
    return keyIndex().find(std::string_view(word.data(), static_cast<size_t>(word.size())));
}

const BaseKey* findBaseKey(QStringView word) {
    if (word.isEmpty() || static_cast<size_t>(word.size()) > kLongestKey)
        return nullptr;
    std::array<char, kLongestKey> bytes{};
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c >= 0x80)
            return nullptr;
        bytes[static_cast<size_t>(i)] = static_cast<char>(c);
    }
    return keyIndex().find(std::string_view(bytes.data(), static_cast<size_t>(word.size())));
}

} // namespace zolta
