/*
 * Describes the fields of a hardware sheet in one static table: each entry gives its title, its
 * key, its section, its kind, and the grid and column of the base that hold it, plus the labels of
 * its codes when it has them. sTexteChamp turns a stored cell into the text the sheet shows.
 * sCelluleChamp turns typed or imported text back into cell content and reports what it could not
 * read. LecteurFeuilles indexes the base's grids by sheet number once, at construction, so the
 * value of any field of any sheet is found by binary search rather than by scanning the grid.
 */
#include "app/champsfeuille.h"

#include "core/collation.h"
#include "core/strings.h"
#include "materiel/basem.h"
#include "materiel/cellules.h"
#include "plans/typeicone.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace zolta {

namespace {

using G = GrilleForm;
using S = SectionFeuille;
using K = GenreChamp;

// The numbers are what the cells hold and the labels are what the sheet shows, so changing a
// number here changes how cells already stored are read.
constexpr std::array kEtats = {CodeChamp{0, "En service"}, CodeChamp{1, "Immobilisé"},
                               CodeChamp{2, "En réparation"}, CodeChamp{3, "Hors service"}};
constexpr std::array kAcquisitions = {CodeChamp{1, "Achat"}, CodeChamp{2, "Location"},
                                      CodeChamp{3, "Location/Achat"}};
constexpr std::array kAssurances = {CodeChamp{6, "Assuré"}, CodeChamp{7, "Non assuré"}};
constexpr std::array kCouleurs = {CodeChamp{1, "Couleur"}, CodeChamp{2, "Niveaux de gris"},
                                  CodeChamp{3, "Monochrome"}};
constexpr std::array kTouches = {CodeChamp{1, "AZERTY"}, CodeChamp{2, "QWERTY"}};
constexpr std::array kClaviers = {CodeChamp{1, "Standard"}, CodeChamp{2, "Étendu"}};
constexpr std::array kSouris = {CodeChamp{1, "Standard"}, CodeChamp{2, "Microsoft"},
                                CodeChamp{3, "EasyBall"}, CodeChamp{4, "TrackBall"},
                                CodeChamp{5, "PenBall"},  CodeChamp{6, "Aucune"}};
constexpr std::array kBoitiers = {CodeChamp{1, "Desktop"},     CodeChamp{2, "Socle pour portable"},
                                  CodeChamp{3, "Mini tour"},   CodeChamp{4, "Moyenne tour"},
                                  CodeChamp{5, "Grande tour"}, CodeChamp{6, "Maxi tour"}};

// The nine buses of the internal components, in the order of their characters.
constexpr std::array kBus = {"ISA", "EISA", "VLB", "PCI", "SCSI", "Nubus", "AGP", "USB", "Autre"};
// Also the length of a bus cell, as celluleBus writes it and as the raw digits it accepts.
constexpr int kNbBus = static_cast<int>(kBus.size());

// The helpers fill in the kind for each family of entries. copie stays -1 unless an entry gives a
// Grille_M column, as the header fields do.
constexpr ChampFeuille texte(const char* titre, const char* cle, S section, GridTable G::*table,
                             int colonne, int copie = -1) {
    return {titre, cle, section, K::Texte, table, colonne, copie};
}
constexpr ChampFeuille date(const char* titre, const char* cle, S section, GridTable G::*table,
                            int colonne) {
    return {titre, cle, section, K::Date, table, colonne};
}
constexpr ChampFeuille ouiNon(const char* titre, const char* cle, S section, GridTable G::*table,
                              int colonne) {
    return {titre, cle, section, K::OuiNon, table, colonne};
}
// Templated on N so that code tables of any length can be given.
template <size_t N>
constexpr ChampFeuille code(const char* titre, const char* cle, S section, GridTable G::*table,
                            int colonne, const std::array<CodeChamp, N>& codes) {
    return {titre, cle, section, K::Code, table, colonne, -1, codes};
}
// A list field reads its entries from the Entree column of its own grid: one row per entry, each
// carrying the sheet's number (see cellulesEntrees).
constexpr ChampFeuille liste(const char* titre, const char* cle, S section, GridTable G::*table) {
    return {titre, cle, section, K::Liste, table, ColListe::Entree};
}

// clang-format off
constexpr std::array kChamps = {
    ChampFeuille{"N°", "numero", S::EnTete, K::Numero, &G::Grille_M, ColM::Numero},
    date("Date de création", "date", S::EnTete, &G::Grille_M, ColM::DateCreation),
    date("Date de modification", "date_modif", S::EnTete, &G::Grille_M, ColM::DateModif),
    texte("Nom", "nom", S::EnTete, &G::RESEAU_Grille, ColReseau::Nom, ColM::Nom),
    texte("Numéro de série", "nserie", S::EnTete, &G::SYSTEME_Grille, ColSysteme::NumSerie,
          ColM::NumSerie),
    texte("Modèle, unité centrale", "uc", S::EnTete, &G::SYSTEME_Grille,
          ColSysteme::UniteCentrale, ColM::UniteCentrale),
    texte("Département", "departement", S::EnTete, &G::USER_Grille, ColUser::Departement,
          ColM::Departement),
    texte("Adresse réseau", "adr_1", S::EnTete, &G::RESEAU_Grille, ColReseau::Adresse,
          ColM::Adresse),
    texte("Fournisseur", "liste_fournisseur", S::EnTete, &G::Grille_M, ColM::Fournisseur),
    texte("Coût", "cout", S::EnTete, &G::Grille_M, ColM::Cout),
    ChampFeuille{"Type d'icône", "icone_m", S::EnTete, K::TypeIcone, &G::Grille_M, ColM::Icone},

    texte("Système d'exploitation", "os", S::Systeme, &G::SYSTEME_Grille, ColSysteme::Os),
    texte("Constructeur", "constructeur", S::Systeme, &G::SYSTEME_Grille, ColSysteme::Constructeur),
    code("État", "etat_sys", S::Systeme, &G::SYSTEME_Grille, ColSysteme::Etat, kEtats),
    texte("Code entreprise", "cd_entreprise", S::Systeme, &G::SYSTEME_Grille,
          ColSysteme::NumEntreprise),
    date("Date d'achat", "achat", S::Systeme, &G::SYSTEME_Grille, ColSysteme::DateAchat),
    date("Fin de garantie", "garantie", S::Systeme, &G::SYSTEME_Grille, ColSysteme::FinGarantie),
    texte("Contrat de maintenance", "contrat", S::Systeme, &G::SYSTEME_Grille,
          ColSysteme::Contrat),
    texte("Téléphone de la maintenance", "telcontrat", S::Systeme, &G::SYSTEME_Grille,
          ColSysteme::TelephoneContrat),
    date("Fin du contrat de maintenance", "fin_contrat", S::Systeme, &G::SYSTEME_Grille,
         ColSysteme::FinContrat),
    texte("Installé par", "installateur", S::Systeme, &G::SYSTEME_Grille,
          ColSysteme::Installateur),
    date("Date d'installation", "installer_le", S::Systeme, &G::SYSTEME_Grille,
         ColSysteme::DateInstallation),
    code("Mode d'acquisition", "acquis", S::Systeme, &G::SYSTEME_Grille, ColSysteme::Acquisition,
         kAcquisitions),
    code("Assurance", "assurance", S::Systeme, &G::SYSTEME_Grille, ColSysteme::Assurance,
         kAssurances),

    texte("Écran", "ecran", S::Ecran, &G::ECS_Grille, ColEcs::Ecran),
    ouiNon("Écran tactile", "tactile", S::Ecran, &G::ECS_Grille, ColEcs::Tactile),
    ouiNon("Écran audio-vidéo", "av", S::Ecran, &G::ECS_Grille, ColEcs::AudioVideo),
    ouiNon("Écran plat", "plat", S::Ecran, &G::ECS_Grille, ColEcs::Plat),
    code("Couleurs de l'écran", "couleur", S::Ecran, &G::ECS_Grille, ColEcs::Couleur, kCouleurs),
    code("Touches du clavier", "clavier", S::Ecran, &G::ECS_Grille, ColEcs::Touches, kTouches),
    code("Type de clavier", "tp_clavier", S::Ecran, &G::ECS_Grille, ColEcs::TypeClavier,
         kClaviers),
    texte("Désignation du clavier", "des_clavier", S::Ecran, &G::ECS_Grille,
          ColEcs::DesignationClavier),
    texte("Pavé numérique", "pave", S::Ecran, &G::ECS_Grille, ColEcs::PaveNumerique),
    code("Modèle de souris", "tp_souris", S::Ecran, &G::ECS_Grille, ColEcs::ModeleSouris, kSouris),
    texte("Boutons de la souris", "souris", S::Ecran, &G::ECS_Grille, ColEcs::BoutonsSouris),
    texte("Désignation de la souris", "des_souris", S::Ecran, &G::ECS_Grille,
          ColEcs::DesignationSouris),

    texte("Adresse réseau n°2", "adr_2", S::Reseau, &G::RESEAU_Grille, ColReseau::AutreAdresse),
    texte("Description physique", "physique", S::Reseau, &G::RESEAU_Grille, ColReseau::Physique),
    texte("Description logique", "logique", S::Reseau, &G::RESEAU_Grille, ColReseau::Logique),
    texte("Description du modem", "des_modem", S::Reseau, &G::RESEAU_Grille,
          ColReseau::DescriptionModem),
    ouiNon("Accès NFS Unix", "nfs", S::Reseau, &G::RESEAU_Grille, ColReseau::Nfs),
    ouiNon("Accès modem", "modem", S::Reseau, &G::RESEAU_Grille, ColReseau::Modem),
    ouiNon("Accès fax", "fax", S::Reseau, &G::RESEAU_Grille, ColReseau::Fax),
    ouiNon("Serveur de fichiers", "file", S::Reseau, &G::RESEAU_Grille, ColReseau::Fichiers),
    ouiNon("Serveur d'impressions", "print", S::Reseau, &G::RESEAU_Grille, ColReseau::Impression),
    ouiNon("Serveur d'applications", "appletalk", S::Reseau, &G::RESEAU_Grille,
           ColReseau::Applications),
    ouiNon("Accès SNA", "sna", S::Reseau, &G::RESEAU_Grille, ColReseau::Sna),

    texte("Processeur", "cpu", S::Interne, &G::INTERNE_Grille, ColInterne::Cpu),
    texte("Fréquence", "frequence", S::Interne, &G::INTERNE_Grille, ColInterne::Frequence),
    ouiNon("Support ZIF", "zif", S::Interne, &G::INTERNE_Grille, ColInterne::Zif),
    ouiNon("Coprocesseur", "copro", S::Interne, &G::INTERNE_Grille, ColInterne::Coprocesseur),
    texte("Mémoire vive (Mo)", "memoire", S::Interne, &G::INTERNE_Grille, ColInterne::Memoire),
    texte("Mémoire cache (Ko)", "cache", S::Interne, &G::INTERNE_Grille, ColInterne::Cache),
    texte("Type de RAM et cache", "type_ram", S::Interne, &G::INTERNE_Grille, ColInterne::TypeRam),
    ChampFeuille{"Bus", "bus", S::Interne, K::Bus, &G::INTERNE_Grille, ColInterne::Bus},
    texte("Slots libres", "slot_libre", S::Interne, &G::INTERNE_Grille, ColInterne::SlotsLibres),
    texte("Slots occupés", "slot_occup", S::Interne, &G::INTERNE_Grille,
          ColInterne::SlotsOccupes),
    texte("Carte mère", "carte_mere", S::Interne, &G::INTERNE_Grille, ColInterne::CarteMere),
    texte("BIOS", "bios", S::Interne, &G::INTERNE_Grille, ColInterne::Bios),
    texte("Chipset", "chipset", S::Interne, &G::INTERNE_Grille, ColInterne::Chipset),
    ouiNon("Plug'n Play", "plug_play", S::Interne, &G::INTERNE_Grille, ColInterne::PlugAndPlay),
    texte("Carte graphique", "video", S::Interne, &G::INTERNE_Grille, ColInterne::CarteGraphique),
    texte("Carte son", "son", S::Interne, &G::INTERNE_Grille, ColInterne::CarteSon),
    texte("Contrôleur disque", "carte_disque", S::Interne, &G::INTERNE_Grille,
          ColInterne::CarteDisque),
    texte("Autre carte n°1", "autres_int", S::Interne, &G::INTERNE_Grille, ColInterne::Carte1),
    texte("Autre carte n°2", "carte_2", S::Interne, &G::INTERNE_Grille, ColInterne::Carte2),

    liste("Lecteurs de disquettes", "lecteur", S::Supports, &G::ListeFloppy_Grille),
    liste("Disques durs", "disque", S::Supports, &G::ListeDD_Grille),
    texte("Lecteur de CD-ROM", "cd_rom", S::Supports, &G::SUPPORTS_Grille, ColSupports::CdRom),
    texte("Streamer", "streamer", S::Supports, &G::SUPPORTS_Grille, ColSupports::Streamer),
    texte("Lecteur DAT", "dat", S::Supports, &G::SUPPORTS_Grille, ColSupports::Dat),
    texte("Lecteur DON", "don", S::Supports, &G::SUPPORTS_Grille, ColSupports::Don),
    texte("Autre support", "sup_autre", S::Supports, &G::SUPPORTS_Grille,
          ColSupports::AutreSupport),

    liste("Imprimantes locales", "locale", S::Imprimantes, &G::Locale_Grille),
    liste("Imprimantes distantes", "remote", S::Imprimantes, &G::Remote_Grille),

    texte("Bâtiment", "batiment", S::Emplacement, &G::USER_Grille, ColUser::Batiment),
    texte("Étage", "etage", S::Emplacement, &G::USER_Grille, ColUser::Etage),
    texte("Bureau", "bureau", S::Emplacement, &G::USER_Grille, ColUser::Bureau),
    texte("Responsable", "responsable", S::Emplacement, &G::USER_Grille, ColUser::Responsable),
    texte("Téléphone du responsable", "telrespons", S::Emplacement, &G::USER_Grille,
          ColUser::TelephoneResponsable),
    texte("Utilisateurs", "user", S::Emplacement, &G::USER_Grille, ColUser::Utilisateurs),
    texte("Téléphone des utilisateurs", "teluser", S::Emplacement, &G::USER_Grille,
          ColUser::TelephoneUtilisateurs),

    ouiNon("Sur circuit onduleur", "onduleur", S::Peripheriques, &G::PERIPH_Grille,
           ColPeriph::Onduleur),
    texte("Onduleur personnel", "onduleur_perso", S::Peripheriques, &G::PERIPH_Grille,
          ColPeriph::OnduleurPersonnel),
    code("Type de boîtier", "boitier", S::Peripheriques, &G::PERIPH_Grille, ColPeriph::Boitier,
         kBoitiers),
    ouiNon("Boîtier ATX", "atx", S::Peripheriques, &G::PERIPH_Grille, ColPeriph::Atx),
    texte("Alimentation", "perif_alim", S::Peripheriques, &G::PERIPH_Grille,
          ColPeriph::Alimentation),
    texte("Scanner", "scanner", S::Peripheriques, &G::PERIPH_Grille, ColPeriph::Scanner),
    texte("Tablette graphique", "tablette", S::Peripheriques, &G::PERIPH_Grille,
          ColPeriph::Tablette),
    texte("Autre périphérique n°1", "autresP", S::Peripheriques, &G::PERIPH_Grille,
          ColPeriph::Autre1),
    texte("Autre périphérique n°2", "perif_2", S::Peripheriques, &G::PERIPH_Grille,
          ColPeriph::Autre2),

    liste("Logiciels", "soft", S::Logiciels, &G::SOFT_Grille),
    ChampFeuille{"Notes", "notes", S::Notes, K::Note, &G::NOTE_Grille, ColNote::Bloc},
};
// clang-format on

QString depuis(const char* texte) {
    // The table's literals are UTF-8, accents included, hence fromUtf8.
    return QString::fromUtf8(texte);
}

// Lists the names of the buses whose character bCaractereActif reports as set, positions counted
// from 1 in kBus order. When none is reported, the text is "Aucun".
QString sBus(QStringView cellule) {
    QStringList noms;
    for (int i = 0; i < kNbBus; ++i)
        if (bCaractereActif(cellule.toString(), i + 1))
            noms << depuis(kBus[static_cast<size_t>(i)]);
    return noms.isEmpty() ? QStringLiteral("Aucun") : noms.join(QStringLiteral(", "));
}

// A cell the field reads as no value: empty, or reading -1.
bool sansValeur(QStringView cellule) {
    return !bCellulePresente(cellule);
}

// True only when the whole text reads as an int: "12" and "-3" pass, while "1.5", "12a" and "" do
// not.
bool estEntier(const QString& texte) {
    bool ok = false;
    texte.toInt(&ok);
    return ok;
}

// The value of a named field: the code whose name is given (without case or accents),
// or a whole number, which the field keeps as it is.
QString celluleCode(std::span<const CodeChamp> codes, const QString& texte, QString& erreur) {
    // Both sides are folded, so "en reparation" matches "En réparation" and gives "2" in kEtats.
    const QString plie = sTextePlie(texte);
    for (const CodeChamp& c : codes)
        if (sTextePlie(depuis(c.libelle)) == plie)
            return QString::number(c.code);
    // A whole number is kept even when no code carries it, e.g. "9" for État, so codes this table
    // does not know survive an import.
    if (estEntier(texte))
        return texte;
    QStringList noms;
    for (const CodeChamp& c : codes)
        noms << depuis(c.libelle);
    erreur =
        QStringLiteral("valeur inconnue ; valeurs possibles : ") + noms.join(QStringLiteral(", "));
    return {};
}

QString celluleOuiNon(const QString& texte, QString& erreur) {
    const QString plie = sTextePlie(texte);
    // -1 stands for yes and 0 for no, the two values sTexteChamp shows as Oui and Non.
    for (const char* oui : {"oui", "o", "x", "vrai", "yes", "true"})
        if (plie == QLatin1String(oui))
            return QStringLiteral("-1");
    for (const char* non : {"non", "n", "faux", "no", "false"})
        if (plie == QLatin1String(non))
            return QStringLiteral("0");
    // Any other whole number is stored as typed, and sTexteChamp shows it back unchanged.
    if (estEntier(texte))
        return texte;
    erreur = QStringLiteral("« Oui » ou « Non » attendu");
    return {};
}

QString celluleBus(const QString& texte, QString& erreur) {
    // Nine '0' characters, one per bus in kBus order; "aucun" returns them untouched.
    QString bits(kNbBus, u'0');
    if (sTextePlie(texte) == QLatin1String("aucun"))
        return bits;
    // The nine characters of the base file are taken as they are.
    if (texte.size() <= kNbBus && !texte.isEmpty() &&
        std::all_of(texte.cbegin(), texte.cend(), [](QChar c) { return c == u'0' || c == u'1'; }))
        return texte;
    // Strings of up to nine 0/1 digits were returned above as given, without padding (e.g.
    // "0001"). Anything else is read here as bus names separated by , ; / or +.
    const QStringList noms = texte.split(QRegularExpression(QStringLiteral("[,;/+]")));
    for (const QString& nom : noms) {
        const QString plie = sTextePlie(nom.trimmed());
        // Empty pieces, as in "PCI,,USB" or after a trailing comma, are skipped rather than
        // rejected.
        if (plie.isEmpty())
            continue;
        int trouve = -1;
        for (int i = 0; i < kNbBus; ++i)
            if (sTextePlie(depuis(kBus[static_cast<size_t>(i)])) == plie)
                trouve = i;
        if (trouve < 0) {
            QStringList connus;
            for (const char* b : kBus)
                connus << depuis(b);
            erreur = QStringLiteral("bus inconnu « ") + nom.trimmed() +
                     QStringLiteral(" » ; bus possibles : ") + connus.join(QStringLiteral(", "));
            return {};
        }
        // E.g. "PCI, usb" sets positions 3 and 7 and gives "000100010"; a bus named twice is
        // simply set again.
        bits[trouve] = u'1';
    }
    return bits;
}

// Accepts an icon type by its legend, folded like the other names, or by its number when
// bTypeIconeValide admits it. A number is returned as typed, not reformatted.
QString celluleTypeIcone(const QString& texte, QString& erreur) {
    const QString plie = sTextePlie(texte);
    QStringList noms;
    for (int type = 0; type < NbTypesIcone; ++type) {
        const QString& legende = typeIcone(type).legende;
        if (sTextePlie(legende) == plie)
            return QString::number(type);
        noms << legende;
    }
    bool ok = false;
    const int type = texte.toInt(&ok);
    if (ok && bTypeIconeValide(type))
        return texte;
    erreur = QStringLiteral("type inconnu ; types possibles : ") + noms.join(QStringLiteral(", "));
    return {};
}

// "31/1/1999", "1999-01-31" or "31/01/1999" as "31/01/1999".
QString celluleDate(const QString& texte, QString& erreur) {
    // Any form dDateTexte parses is stored in the single form sDateTexte writes.
    const QDate date = dDateTexte(texte);
    if (!date.isValid()) {
        erreur = QStringLiteral("date incorrecte (jj/mm/aaaa attendu)");
        return {};
    }
    return sDateTexte(date);
}

} // namespace

// Display names of the sections; the empty return after the switch is reached only by a value
// outside the enumeration.
QString sNomSection(SectionFeuille section) {
    switch (section) {
    case S::EnTete:
        return QStringLiteral("En-tête");
    case S::Systeme:
        return QStringLiteral("Système");
    case S::Ecran:
        return QStringLiteral("Écran, clavier, souris");
    case S::Reseau:
        return QStringLiteral("Réseau");
    case S::Interne:
        return QStringLiteral("Interne");
    case S::Supports:
        return QStringLiteral("Supports");
    case S::Imprimantes:
        return QStringLiteral("Imprimantes");
    case S::Emplacement:
        return QStringLiteral("Emplacement et utilisateurs");
    case S::Peripheriques:
        return QStringLiteral("Périphériques");
    case S::Logiciels:
        return QStringLiteral("Logiciels");
    case S::Notes:
        return QStringLiteral("Notes");
    }
    return {};
}

// The span views the static table, so it stays valid for the whole run, as do pointers taken from
// it.
std::span<const ChampFeuille> champsFeuille() {
    return kChamps;
}

// Compares the trimmed, folded text with each entry's title and key, and returns the first entry
// in table order that matches, or nullptr. E.g. " numero " finds the N° entry by its key.
const ChampFeuille* champParTitre(QStringView titre) {
    const QString plie = sTextePlie(titre.trimmed());
    for (const ChampFeuille& champ : kChamps)
        if (sTextePlie(depuis(champ.titre)) == plie || plie == sTextePlie(depuis(champ.cle)))
            return &champ;
    return nullptr;
}

// The entry's position in the table, found by pointer difference. champ must be an entry of the
// table itself (as from champsFeuille or champParTitre), not a copy of one.
int indexChamp(const ChampFeuille& champ) {
    return static_cast<int>(&champ - kChamps.data());
}

// Turns a stored cell into what the sheet shows: codes and yes/no values become their labels, bus
// digits become names, and the other kinds go through sValeurCellule.
QString sTexteChamp(const ChampFeuille& champ, QStringView cellule) {
    switch (champ.genre) {
    case K::Numero:
    case K::Texte:
    case K::Date:
    case K::Liste:
    case K::Note:
        return sValeurCellule(cellule);
    case K::OuiNon:
        // Only the exact texts "-1" and "0" become Oui and Non; any other content is shown raw.
        if (cellule == u"-1")
            return QStringLiteral("Oui");
        if (cellule == u"0")
            return QStringLiteral("Non");
        return cellule.toString();
    case K::Code:
        // A number with no label here falls back to sValeurCellule, matching celluleCode letting
        // such numbers in.
        for (const CodeChamp& c : champ.codes)
            if (cellule == QString::number(c.code))
                return depuis(c.libelle);
        return sValeurCellule(cellule);
    case K::Bus:
        return sansValeur(cellule) ? QString() : sBus(cellule);
    case K::TypeIcone: {
        bool ok = false;
        const int type = cellule.toInt(&ok);
        // The comparison with QString::number(type) admits only the plain form, so "03" is not
        // shown as a legend even though it reads as 3.
        if (ok && bTypeIconeValide(type) && cellule == QString::number(type))
            return typeIcone(type).legende;
        return sValeurCellule(cellule);
    }
    }
    return cellule.toString();
}

// The reverse of sTexteChamp, for text that is typed or imported: returns the cell content, or an
// empty string with erreur set when the text is rejected. An empty text is accepted for every
// kind, so a caller must check erreur, not the return, to tell a rejection from a cleared field.
QString sCelluleChamp(const ChampFeuille& champ, const QString& texte, QString& erreur) {
    // Cleared first, so a message left by an earlier call does not read as a failure of this one.
    erreur.clear();
    switch (champ.genre) {
    case K::Numero:
    case K::Texte:
    case K::Liste:
    case K::Note:
        return texte;
    case K::Date:
        // The literal "aucune." is let through for the modification date only; every other
        // non-empty date must parse.
        if (texte.isEmpty() || (champ.colonne == ColM::DateModif && texte == u"aucune."))
            return texte;
        return celluleDate(texte, erreur);
    case K::OuiNon:
        return texte.isEmpty() ? texte : celluleOuiNon(texte, erreur);
    case K::Code:
        return texte.isEmpty() ? texte : celluleCode(champ.codes, texte, erreur);
    case K::Bus:
        return texte.isEmpty() ? texte : celluleBus(texte, erreur);
    case K::TypeIcone:
        return texte.isEmpty() ? texte : celluleTypeIcone(texte, erreur);
    }
    return texte;
}

// ---- LecteurFeuilles ---------------------------------------------------------------------

LecteurFeuilles::LecteurFeuilles(const BaseM& base) : base_(base) {
    // Indexes each grid the fields use, once: tables_ keeps, for each grid, its (number, row)
    // pairs sorted by number. Fields that share a grid share its index, hence the early return.
    // Row positions are taken now, so the index does not follow later changes to the grids.
    const auto ajoute = [this](GridTable G::*table) {
        for (const auto& [t, l] : tables_)
            if (t == table)
                return;
        const GridTable& grille = base_.grilles.*table;
        Lignes lignes;
        lignes.reserve(static_cast<size_t>(grille.rows()));
        for (int row = 0; row < grille.rows(); ++row) {
            // Rows with no number, or whose number does not read as an int, belong to no sheet and
            // are left out.
            if (!bCellulePresente(grille, row, kColonneNumero))
                continue;
            const CellText cle = grille.cellText(row, kColonneNumero);
            bool ok = false;
            // A cell holds either wide text or Windows-1252 text, and each is read as a number in
            // its own form.
            const int numero = cle.isWide() ? cle.utf16().toInt(&ok) : cle.windows1252().toInt(&ok);
            if (ok)
                lignes.emplace_back(numero, row);
        }
        // Stable so that the rows of one sheet keep their grid order, which is the order
        // cellulesEntrees gives their list entries.
        std::stable_sort(lignes.begin(), lignes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        tables_.emplace_back(table, std::move(lignes));
    };
    // Grille_M is indexed first because numeros_ is built from it.
    ajoute(&G::Grille_M);
    for (const ChampFeuille& champ : kChamps)
        ajoute(champ.table);
    // The pairs are sorted, so skipping a number equal to the last one kept leaves numeros_
    // ascending and without duplicates, as the binary search in existe needs. E.g. numbers 4, 4, 9
    // give {4, 9}.
    for (const auto& [numero, row] : lignes(&G::Grille_M))
        if (numeros_.empty() || numeros_.back() != numero)
            numeros_.push_back(numero);
}

// Linear search over the indexed grids. A grid that was never indexed gets a static empty list, so
// lookups on it find no row.
const LecteurFeuilles::Lignes& LecteurFeuilles::lignes(GridTable G::*table) const {
    for (const auto& [t, l] : tables_)
        if (t == table)
            return l;
    static const Lignes aucune;
    return aucune;
}

// (numero, -1) sorts before every pair with that number, since rows are never negative, so
// lower_bound lands on the sheet's first row. E.g. with {(3,5), (7,2), (7,9)}, sheet 7 gives row 2
// and sheet 5 gives -1.
int LecteurFeuilles::ligne(GridTable G::*table, int numero) const {
    const Lignes& l = lignes(table);
    const auto it = std::lower_bound(l.cbegin(), l.cend(), std::make_pair(numero, -1));
    return it != l.cend() && it->first == numero ? it->second : -1;
}

// True when Grille_M has a row with that number; a row found only in another grid does not count.
bool LecteurFeuilles::existe(int numero) const {
    return std::binary_search(numeros_.cbegin(), numeros_.cend(), numero);
}

// The raw cell, or nullopt when the field's grid has no row for that sheet; when there are several
// rows, the first is read.
std::optional<CellText> LecteurFeuilles::cellule(int numero, const ChampFeuille& champ) const {
    const int row = ligne(champ.table, numero);
    if (row < 0)
        return {};
    return (base_.grilles.*champ.table).cellText(row, champ.colonne);
}

// Empty both when the sheet has no row and when the cell shows as empty; cellule tells the two
// cases apart.
QString LecteurFeuilles::texte(int numero, const ChampFeuille& champ) const {
    const int row = ligne(champ.table, numero);
    if (row < 0)
        return {};
    return sTexteChamp(champ, (base_.grilles.*champ.table).cellText(row, champ.colonne).toString());
}

// Collects the Entree cells of every row of the sheet in grid order, skipping rows where that cell
// is absent. The vector is cleared first, so one vector can be reused from sheet to sheet.
void LecteurFeuilles::cellulesEntrees(int numero, const ChampFeuille& champ,
                                      std::vector<CellText>& cellules) const {
    const Lignes& l = lignes(champ.table);
    const GridTable& grille = base_.grilles.*champ.table;
    cellules.clear();
    auto it = std::lower_bound(l.cbegin(), l.cend(), std::make_pair(numero, -1));
    for (; it != l.cend() && it->first == numero; ++it)
        if (bCellulePresente(grille, it->second, ColListe::Entree))
            cellules.push_back(grille.cellText(it->second, ColListe::Entree));
}

// The same entries as strings, in the same order.
QStringList LecteurFeuilles::entrees(int numero, const ChampFeuille& champ) const {
    std::vector<CellText> cellules;
    cellulesEntrees(numero, champ, cellules);
    QStringList entrees;
    entrees.reserve(static_cast<qsizetype>(cellules.size()));
    for (const CellText& c : cellules)
        entrees << c.toString();
    return entrees;
}

// The note cell holds a number, rounded to the key under which the base's text store keeps the
// note. No row or no cell gives an empty note.
QString LecteurFeuilles::note(int numero) const {
    const int row = ligne(&G::NOTE_Grille, numero);
    const GridTable& notes = base_.grilles.NOTE_Grille;
    if (row < 0 || !bCellulePresente(notes, row, ColNote::Bloc))
        return {};
    return base_.textes.sGetTexte(iArrondi(notes.cellNumber(row, ColNote::Bloc)));
}

QString LecteurFeuilles::valeur(int numero, const ChampFeuille& champ) const {
    switch (champ.genre) {
    case K::Liste:
        // A list reads as its entries one per line, e.g. two disks as "A\nB".
        return entrees(numero, champ).join(u'\n');
    case K::Note:
        // Notes stored with CRLF line ends come back with LF, like the list values.
        return note(numero).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    default:
        return texte(numero, champ);
    }
}

} // namespace zolta
