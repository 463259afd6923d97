/*
 * Builds the printable text of an equipment sheet from the base's grid tables, with one writer per
 * section. One-row writers find the sheet's row through ligne and return an empty string when
 * there is none; list writers gather every row carrying the sheet's number through lignesListe.
 * Cells read -1 for a ticked box or an unset text, and small numeric codes select fixed labels.
 * kSections fixes the section order: sGetTexteFeuilleM splits it into a header part holding the
 * first two sections and a second part holding the rest, while sTextesSectionsFeuilleM returns
 * each section on its own. The software and note writers also change their tables while reading
 * them.
 */
#include "materiel/textefeuille.h"

#include "core/messages.h"
#include "core/strings.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"

#include <array>
#include <utility>
#include <vector>

namespace zolta {

namespace {

// Five spaces, used both to separate items on one line and to indent section titles.
const QString SP5 = QStringLiteral("     ");

// True when the cell reads -1, the value a ticked check cell holds and an unset text cell holds.
bool litMoinsUn(const QString& cell) {
    return dValeur(cell) == -1;
}

// Any non-zero reading counts as ticked; only the three screen options are read this way.
bool litNonZero(const QString& cell) {
    return dValeur(cell) != 0;
}

bool lit(const QString& cell, double value) {
    return dValeur(cell) == value;
}

// Title preceded by an empty line and indented by SP5 between "> " and " <"; H1 puts only one line
// end before it.
QString H2(const QString& titre) {
    return sCRLF + sCRLF + SP5 + QStringLiteral("> ") + titre + QStringLiteral(" <") + sCRLF;
}

QString H1(const QString& titre) {
    return sCRLF + SP5 + QStringLiteral("> ") + titre + QStringLiteral(" <") + sCRLF;
}

// The cells of the sheet's row of a one-row table, or an empty list without a row.
struct Ligne {
    // Held by reference, so a Ligne must not outlive the table it reads.
    const GridTable& table;
    int row;
    // A negative row means the sheet has no row in this table, and each writer tests it before
    // reading any cell.
    explicit operator bool() const { return row >= 0; }
    QString operator[](int col) const { return table.cell(row, col); }
};

Ligne ligne(const GridTable& table, int numero) {
    return Ligne{table, iGetLigneFeuille(table, kColonneNumero, numero)};
}

// The rows of a list table that belong to the sheet, in table order.
std::vector<int> lignesListe(const GridTable& table, int numero) {
    // Every row is scanned; an empty key is skipped before the numeric comparison, so rows whose
    // number was cleared never match.
    std::vector<int> rows;
    for (int row = 0; row < table.rows(); ++row) {
        const QString cle = table.cell(row, kColonneNumero);
        if (!cle.isEmpty() && dValeur(cle) == numero)
            rows.push_back(row);
    }
    return rows;
}

} // namespace

QString sTexteECS(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.ECS_Grille, numero);
    if (!c)
        return {};
    // Monitor and screen options come first, then the keyboard keys, type and designation, then
    // the mouse model and its buttons.
    QString t = H2(QStringLiteral("ECRAN, CLAVIER, SOURIS"));
    if (!litMoinsUn(c[ColEcs::Ecran]))
        t += QStringLiteral("Moniteur : ") + c[ColEcs::Ecran];
    if (litNonZero(c[ColEcs::Tactile]))
        t += QStringLiteral(", Tactile");
    if (litNonZero(c[ColEcs::AudioVideo]))
        t += QStringLiteral(", Audio-Vidéo");
    if (litNonZero(c[ColEcs::Plat]))
        t += QStringLiteral(", Plat");
    // The comma and the colour are always written; colour code 2 is grey, 3 monochrome, and any
    // other reading gives colour.
    t += QStringLiteral(", ");
    if (lit(c[ColEcs::Couleur], 2))
        t += QStringLiteral("niveau de gris");
    else if (lit(c[ColEcs::Couleur], 3))
        t += QStringLiteral("monochrome");
    else
        t += QStringLiteral("couleur");
    t += SP5 + QStringLiteral("Clavier : ");
    // Key code 1 is AZERTY and 2 QWERTY; any other reading writes no layout, and the same holds
    // for the keyboard type codes 1 and 2.
    if (lit(c[ColEcs::Touches], 1))
        t += QStringLiteral("AZERTY");
    else if (lit(c[ColEcs::Touches], 2))
        t += QStringLiteral("QWERTY");
    if (lit(c[ColEcs::TypeClavier], 1))
        t += QStringLiteral(" standard");
    else if (lit(c[ColEcs::TypeClavier], 2))
        t += QStringLiteral(" étendu");
    if (bCellulePresente(c[ColEcs::DesignationClavier]))
        t += sCRLF + c[ColEcs::DesignationClavier];
    if (bCellulePresente(c[ColEcs::PaveNumerique]))
        t += SP5 + QStringLiteral("Pavé numérique : ") + c[ColEcs::PaveNumerique];
    t += sCRLF + QStringLiteral("Souris : ");
    // Indexed directly by the stored code, so entries 0 and 1 are never read: a cell reading 4
    // gives "TrackBall", while 0, 1 or any other reading keeps "standard".
    static const std::array<QString, 7> modeles{QString(),
                                                QString(),
                                                QStringLiteral("MicroSoft"),
                                                QStringLiteral("EasyBall"),
                                                QStringLiteral("TrackBall"),
                                                QStringLiteral("PenBall"),
                                                QStringLiteral("aucune")};
    QString modele = QStringLiteral("standard");
    for (int code = 2; code <= 6; ++code) {
        if (lit(c[ColEcs::ModeleSouris], code))
            modele = modeles[code];
    }
    t += modele + QStringLiteral(" ");
    // Button code 2 or 3 gives that count; any other reading, including an unset cell, gives one
    // button.
    if (lit(c[ColEcs::BoutonsSouris], 2))
        t += QStringLiteral("2 boutons");
    else if (lit(c[ColEcs::BoutonsSouris], 3))
        t += QStringLiteral("3 boutons");
    else
        t += QStringLiteral("1 bouton");
    if (bCellulePresente(c[ColEcs::DesignationSouris]))
        t += sCRLF + c[ColEcs::DesignationSouris];
    return t + sCRLF;
}

QString sTexteReseau(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.RESEAU_Grille, numero);
    if (!c)
        return {};
    // The name is written even when its cell is empty; the addresses and descriptions appear only
    // when present.
    QString t = H2(QStringLiteral("RESEAU")) + QStringLiteral("Nom : ") + c[ColReseau::Nom];
    if (bCellulePresente(c[ColReseau::Adresse]))
        t += SP5 + QStringLiteral("Adresse n°1 : ") + c[ColReseau::Adresse];
    if (bCellulePresente(c[ColReseau::AutreAdresse]))
        t += SP5 + QStringLiteral("Adresse n°2 : ") + c[ColReseau::AutreAdresse];
    if (bCellulePresente(c[ColReseau::Physique]))
        t += sCRLF + QStringLiteral("Description physique : ") + c[ColReseau::Physique];
    if (bCellulePresente(c[ColReseau::Logique]))
        t += sCRLF + QStringLiteral("Description logique : ") + c[ColReseau::Logique];
    if (bCellulePresente(c[ColReseau::DescriptionModem]))
        t += SP5 + QStringLiteral("Description modem : ") + c[ColReseau::DescriptionModem];
    // The connections title is written once, before the first ticked access, with an extra line
    // end in front of it.
    const QString connexions = sCRLF + QStringLiteral("* CONNEXION(S) : ") + sCRLF;
    bool premier = true;
    // Writes a label only for a cell reading -1; premier is shared by all seven calls, so the
    // title appears once.
    const auto acces = [&](int col, const QString& libelle) {
        if (!litMoinsUn(c[col]))
            return;
        if (premier)
            t += sCRLF + connexions;
        premier = false;
        t += libelle;
    };
    acces(ColReseau::Nfs, QStringLiteral(" - Accès NFS Unix"));
    acces(ColReseau::Modem, QStringLiteral(" - Accès modem"));
    acces(ColReseau::Fax, QStringLiteral(" - Accès Fax"));
    // Separates the access labels from the server labels and is written whether or not any box is
    // ticked.
    t += sCRLF;
    acces(ColReseau::Fichiers, QStringLiteral(" - Serveur de fichiers"));
    acces(ColReseau::Impression, QStringLiteral(" - Serveur d'impressions"));
    acces(ColReseau::Applications, QStringLiteral(" - Serveur d'applications"));
    // SNA's label carries its own line end, so it starts a new line after the server labels.
    acces(ColReseau::Sna, sCRLF + QStringLiteral(" - Accès SNA"));
    return t + sCRLF;
}

QString sTexteInterne(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.INTERNE_Grille, numero);
    if (!c)
        return {};
    // Processor line first, then BIOS, memory and type, bus, motherboard, slots and cards; each
    // item is written only when its cell holds a value.
    QString t = H1(QStringLiteral("INTERNE"));
    if (bCellulePresente(c[ColInterne::Cpu]))
        t += QStringLiteral("CPU : ") + c[ColInterne::Cpu];
    if (bCellulePresente(c[ColInterne::Frequence]))
        t += QStringLiteral(" ") + c[ColInterne::Frequence];
    if (litMoinsUn(c[ColInterne::Zif]))
        t += QStringLiteral(" avec support ZIF");
    if (litMoinsUn(c[ColInterne::Coprocesseur]))
        t += SP5 + QStringLiteral("coprocesseur présent");
    t += sCRLF;
    // BIOS and bus are tested like every other cell: "-1" holds no value.
    if (bCellulePresente(c[ColInterne::Bios])) {
        t += QStringLiteral("BIOS/Chipset : ") + c[ColInterne::Bios] + QStringLiteral("/");
        // The chipset is read only after a BIOS is written, so a chipset without a BIOS never
        // appears; a BIOS without a chipset leaves the line ending with "/".
        if (bCellulePresente(c[ColInterne::Chipset]))
            t += c[ColInterne::Chipset];
    }
    if (bCellulePresente(c[ColInterne::Memoire]))
        t += sTab + QStringLiteral("RAM : ") + c[ColInterne::Memoire] + QStringLiteral(" Mo");
    if (bCellulePresente(c[ColInterne::Cache]))
        t += sTab + QStringLiteral("Cache : ") + c[ColInterne::Cache] + QStringLiteral(" Ko");
    if (bCellulePresente(c[ColInterne::TypeRam]))
        t += sTab + QStringLiteral("Type RAM et Cache : ") + c[ColInterne::TypeRam];
    if (bCellulePresente(c[ColInterne::Bus])) {
        static const std::array<QString, 9> bus{
            QStringLiteral("ISA"), QStringLiteral("EISA"), QStringLiteral("Vesa Local Bus"),
            QStringLiteral("PCI"), QStringLiteral("SCSI"), QStringLiteral("Nubus"),
            QStringLiteral("AGP"), QStringLiteral("USB"),  QStringLiteral("Autre")};
        t += sCRLF + QStringLiteral("BUS : ");
        // Position i + 1 of the bus cell is tested for each of the nine names, in the order of
        // BusInterne: positions 1 and 4 active give " - ISA - PCI".
        for (int i = 0; i < 9; ++i) {
            if (bCaractereActif(c[ColInterne::Bus], i + 1))
                t += QStringLiteral(" - ") + bus[i];
        }
        t += sCRLF;
    }
    if (bCellulePresente(c[ColInterne::CarteMere]))
        t += sCRLF + QStringLiteral("Type de la carte mère : ") + c[ColInterne::CarteMere];
    if (litMoinsUn(c[ColInterne::PlugAndPlay]))
        t += sCRLF + QStringLiteral("Plug'n Play") + sCRLF;
    // The free-slot count ends with a tab so the occupied count can follow on the same line.
    if (bCellulePresente(c[ColInterne::SlotsLibres]))
        t += sCRLF + QStringLiteral("Nombre slot(s) libre(s) : ") + c[ColInterne::SlotsLibres] +
             sTab;
    if (bCellulePresente(c[ColInterne::SlotsOccupes]))
        t += QStringLiteral("Nombre slot(s) occupé(s) : ") + c[ColInterne::SlotsOccupes];
    if (bCellulePresente(c[ColInterne::CarteGraphique]))
        t += sCRLF + sCRLF + QStringLiteral("Carte Graphique : ") + c[ColInterne::CarteGraphique] +
             sCRLF;
    if (bCellulePresente(c[ColInterne::CarteSon]))
        t += QStringLiteral("Carte Son : ") + c[ColInterne::CarteSon] + sCRLF;
    if (bCellulePresente(c[ColInterne::CarteDisque]))
        t += QStringLiteral("Contrôleur disque : ") + c[ColInterne::CarteDisque] + sCRLF;
    if (bCellulePresente(c[ColInterne::Carte1]))
        t += QStringLiteral("Autre carte n°1 : ") + c[ColInterne::Carte1] + sCRLF;
    if (bCellulePresente(c[ColInterne::Carte2]))
        t += QStringLiteral("Autre carte n°2 : ") + c[ColInterne::Carte2];
    return t + sCRLF;
}

QString sTexteSupports(BaseM& base, int numero) {
    const GrilleForm& g = base.grilles;
    const Ligne c = ligne(g.SUPPORTS_Grille, numero);
    if (!c)
        return {};
    // Rien while t holds no title yet, Listes after a list row, Article after a single item; each
    // later step picks its separator from it.
    enum class Ecrit { Rien, Listes, Article };
    Ecrit ecrit = Ecrit::Rien;
    const QString h = H2(QStringLiteral("SUPPORTS D'ARCHIVAGE OU DE SAUVEGARDE"));
    QString t;
    bool lecteurs = false;
    // The first floppy row replaces t with the section title and the list title; a row reading -1
    // writes nothing but still counts as written.
    for (int row : lignesListe(g.ListeFloppy_Grille, numero)) {
        if (!lecteurs)
            t = h + QStringLiteral("Le(s) lecteur(s) de disquette : ") + sCRLF;
        lecteurs = true;
        ecrit = Ecrit::Listes;
        const QString entree = g.ListeFloppy_Grille.cell(row, ColListe::Entree);
        if (!litMoinsUn(entree))
            t += SP5 + entree;
    }
    bool disques = false;
    for (int row : lignesListe(g.ListeDD_Grille, numero)) {
        // The disk title starts the section when nothing came before, or follows the floppies on a
        // new line.
        if (!disques) {
            if (ecrit == Ecrit::Rien)
                t = h + QStringLiteral("Le(s) disque(s) dur(s) : ") + sCRLF;
            else if (lecteurs)
                t += sCRLF + QStringLiteral("Le(s) disque(s) dur(s) : ") + sCRLF;
        }
        disques = true;
        ecrit = Ecrit::Listes;
        const QString entree = g.ListeDD_Grille.cell(row, ColListe::Entree);
        if (!litMoinsUn(entree))
            t += SP5 + entree;
    }
    // Added in every case; when nothing has been written yet, the first item below replaces t and
    // this line end is dropped.
    t += sCRLF;
    // Starts the section with the item when nothing was written, otherwise puts it on a new line,
    // and records that an item came before.
    const auto article = [&](const QString& texte) {
        if (ecrit == Ecrit::Rien)
            t = h + texte;
        else
            t += sCRLF + texte;
        ecrit = Ecrit::Article;
    };
    if (bCellulePresente(c[ColSupports::CdRom]))
        article(QStringLiteral("CD-ROM : ") + c[ColSupports::CdRom]);
    if (bCellulePresente(c[ColSupports::Streamer]))
        article(QStringLiteral("Streamer : ") + c[ColSupports::Streamer]);
    // At the start of the section or after the lists, DAT gets an empty line before it; after
    // another item it only starts a new line.
    if (bCellulePresente(c[ColSupports::Dat])) {
        if (ecrit == Ecrit::Rien)
            t = h;
        if (ecrit != Ecrit::Article)
            t += sCRLF;
        t += sCRLF + QStringLiteral("DAT : ") + c[ColSupports::Dat];
        ecrit = Ecrit::Article;
    }
    if (bCellulePresente(c[ColSupports::Don])) {
        if (ecrit == Ecrit::Rien)
            t = h;
        t += sCRLF + QStringLiteral("DON : ") + c[ColSupports::Don];
        ecrit = Ecrit::Article;
    }
    // The last item sets no state, as nothing follows it.
    if (bCellulePresente(c[ColSupports::AutreSupport])) {
        if (ecrit == Ecrit::Rien)
            t = h;
        t += sCRLF + QStringLiteral("Autre support : ") + c[ColSupports::AutreSupport];
    }
    return t.isEmpty() ? QString() : t + sCRLF;
}

QString sTexteImprimantes(BaseM& base, int numero) {
    const GrilleForm& g = base.grilles;
    // No one-row table here: the text comes only from the local and remote lists and is empty when
    // the sheet has rows in neither.
    QString t;
    bool premier = true;
    for (int row : lignesListe(g.Locale_Grille, numero)) {
        if (premier)
            t = sCRLF + QStringLiteral("> IMPRIMANTE(S) LOCALE(S)") + sCRLF;
        premier = false;
        const QString entree = g.Locale_Grille.cell(row, ColListe::Entree);
        // Each entry goes on its own tab-indented line; an entry reading -1 is skipped, though its
        // row has already produced the title.
        if (!litMoinsUn(entree))
            t += sCRLF + sTab + entree;
    }
    // The local group gets a closing line end only when it was written, so a remote group alone
    // starts with its own title.
    if (!t.isEmpty())
        t += sCRLF;
    premier = true;
    for (int row : lignesListe(g.Remote_Grille, numero)) {
        if (premier)
            t += sCRLF + sCRLF + SP5 + QStringLiteral("> IMPRIMANTE(S) DISTANTE(S) <") + sCRLF;
        premier = false;
        const QString entree = g.Remote_Grille.cell(row, ColListe::Entree);
        if (!litMoinsUn(entree))
            t += sCRLF + sTab + entree;
    }
    return t.isEmpty() ? QString() : t + sCRLF;
}

QString sTexteSysteme(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.SYSTEME_Grille, numero);
    if (!c)
        return {};
    // Unit, operating system, maker, state and numbers come first, then dates, contract and
    // installer, then the acquisition and insurance codes.
    QString t = H2(QStringLiteral("SYSTEME"));
    // The central unit and the serial number are tested only against -1, while the other cells
    // here go through bCellulePresente.
    if (!litMoinsUn(c[ColSysteme::UniteCentrale]))
        t += QStringLiteral("Unité Centrale : ") + c[ColSysteme::UniteCentrale] + sCRLF;
    if (bCellulePresente(c[ColSysteme::Os]))
        t += QStringLiteral("Système d'exploitation : ") + c[ColSysteme::Os] + sCRLF;
    if (bCellulePresente(c[ColSysteme::Constructeur]))
        t += QStringLiteral("Constructeur : ") + c[ColSysteme::Constructeur] + sCRLF;
    if (bCellulePresente(c[ColSysteme::Etat])) {
        // The state code 0 to 3 selects the label by index, so 2 gives "En réparation"; any other
        // reading writes only the "Etat : " prefix.
        static const std::array<QString, 4> etats{
            QStringLiteral("En service"), QStringLiteral("Immobilisé"),
            QStringLiteral("En réparation"), QStringLiteral("Hors service")};
        t += QStringLiteral("Etat : ");
        for (int code = 0; code < 4; ++code) {
            if (lit(c[ColSysteme::Etat], code))
                t += etats[code];
        }
        t += SP5;
    }
    if (!litMoinsUn(c[ColSysteme::NumSerie]))
        t += QStringLiteral("Numéro de série : ") + c[ColSysteme::NumSerie] + sCRLF;
    if (bCellulePresente(c[ColSysteme::NumEntreprise]))
        t += QStringLiteral("Code entreprise : ") + c[ColSysteme::NumEntreprise] + sCRLF;
    t += sCRLF;
    if (bCellulePresente(c[ColSysteme::DateAchat]))
        t += QStringLiteral("Date d'achat du Matériel : ") + c[ColSysteme::DateAchat] + SP5;
    if (bCellulePresente(c[ColSysteme::FinGarantie]))
        t += QStringLiteral("Date fin de garantie : ") + c[ColSysteme::FinGarantie] + sCRLF;
    if (bCellulePresente(c[ColSysteme::Contrat]))
        t += QStringLiteral("Numéro contrat maintenance : ") + c[ColSysteme::Contrat] + SP5;
    if (bCellulePresente(c[ColSysteme::TelephoneContrat]))
        t += QStringLiteral("Téléphone maintenance : ") + c[ColSysteme::TelephoneContrat] + sCRLF;
    if (bCellulePresente(c[ColSysteme::FinContrat]))
        t += QStringLiteral("Date fin de contrat maintenance : ") + c[ColSysteme::FinContrat] + SP5;
    if (bCellulePresente(c[ColSysteme::Installateur]))
        t += sCRLF + QStringLiteral("Matériel installé par : ") + c[ColSysteme::Installateur] +
             sCRLF;
    if (bCellulePresente(c[ColSysteme::DateInstallation]))
        t += QStringLiteral("Date d'installation : ") + c[ColSysteme::DateInstallation] + SP5;
    static const std::array<QString, 3> acquisitions{QStringLiteral("acheté."),
                                                     QStringLiteral("en Location."),
                                                     QStringLiteral("en Location/Achat.")};
    // Acquisition codes start at 1, hence the index code - 1: code 3 gives "en Location/Achat.".
    for (int code = 1; code <= 3; ++code) {
        if (lit(c[ColSysteme::Acquisition], code))
            t += sCRLF + QStringLiteral("Matériel ") + acquisitions[code - 1] + SP5;
    }
    // Insurance code 6 means insured and 7 not insured; any other reading writes nothing.
    if (lit(c[ColSysteme::Assurance], 6))
        t += QStringLiteral("Matériel assuré.") + sCRLF;
    else if (lit(c[ColSysteme::Assurance], 7))
        t += QStringLiteral("Matériel non assuré.") + sCRLF;
    // No further line end is added; the text ends with whatever the last written item ended with.
    return t;
}

QString sTexteEmplacement(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.USER_Grille, numero);
    if (!c)
        return {};
    // Location lines go under an EMPLACEMENT title and people under a UTILISATEURS title; each
    // title appears only with its first present cell, so the text is empty when no cell is
    // present.
    QString t;
    static const std::array<std::pair<int, QString>, 4> lieux{{
        {ColUser::Departement, QStringLiteral("Département")},
        {ColUser::Batiment, QStringLiteral("Bâtiment")},
        {ColUser::Etage, QStringLiteral("Etage")},
        {ColUser::Bureau, QStringLiteral("Bureau")},
    }};
    bool titreLieu = false;
    for (const auto& [col, libelle] : lieux) {
        if (!bCellulePresente(c[col]))
            continue;
        if (!titreLieu)
            t = H1(QStringLiteral("EMPLACEMENT"));
        titreLieu = true;
        t += libelle + QStringLiteral(" : ") + c[col] + sCRLF;
    }
    bool titreUtilisateurs = false;
    // Adds the users title once, before the first present person or phone cell, whether or not any
    // location lines came before.
    const auto titre = [&] {
        if (!titreUtilisateurs)
            t += sCRLF + sCRLF + SP5 + QStringLiteral("> UTILISATEURS <") + sCRLF;
        titreUtilisateurs = true;
    };
    static const std::array<std::pair<int, QString>, 3> personnes{{
        {ColUser::Responsable, QStringLiteral("Responsable du matériel")},
        {ColUser::TelephoneResponsable, QStringLiteral("Téléphone du responsable")},
        {ColUser::Utilisateurs, QStringLiteral("Utilisateur(s) du matériel")},
    }};
    for (const auto& [col, libelle] : personnes) {
        if (!bCellulePresente(c[col]))
            continue;
        titre();
        t += libelle + QStringLiteral(" : ") + c[col] + sCRLF;
    }
    if (bCellulePresente(c[ColUser::TelephoneUtilisateurs])) {
        titre();
        // The users' phone is written last and without its own line end; the closing one is added
        // on return.
        t += QStringLiteral("Téléphone utilisateur(s) : ") + c[ColUser::TelephoneUtilisateurs];
    }
    return t.isEmpty() ? QString() : t + sCRLF;
}

QString sTextePeripheriques(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.PERIPH_Grille, numero);
    if (!c)
        return {};
    QString t = H2(QStringLiteral("AUTRES PERIPHERIQUES"));
    // A -1 in the UPS-circuit cell writes the sentence; the personal UPS name is a separate line
    // below.
    if (litMoinsUn(c[ColPeriph::Onduleur]))
        t += sCRLF + QStringLiteral("Matériel sur circuit onduleur.");
    static const std::array<std::pair<int, QString>, 6> lignes{{
        {ColPeriph::OnduleurPersonnel, QStringLiteral("Onduleur personnel : ")},
        {ColPeriph::Scanner, QStringLiteral("Scanner : ")},
        {ColPeriph::Tablette, QStringLiteral("Tablette graphique : ")},
        {ColPeriph::Autre1, QStringLiteral("Autre périphérique n°1 : ")},
        {ColPeriph::Autre2, QStringLiteral("Autre périphérique n°2 : ")},
        {ColPeriph::Alimentation, QStringLiteral("Alimentation : ")},
    }};
    for (const auto& [col, libelle] : lignes) {
        if (bCellulePresente(c[col]))
            t += sCRLF + libelle + c[col];
    }
    // Case codes 2 to 6 index the names, so code 5 gives "Grande Tour"; any other reading,
    // including 0 and 1, gives "Desktop".
    static const std::array<QString, 7> boitiers{QString(),
                                                 QString(),
                                                 QStringLiteral("Socle pour portable"),
                                                 QStringLiteral("Mini Tour"),
                                                 QStringLiteral("Moyenne Tour"),
                                                 QStringLiteral("Grande Tour"),
                                                 QStringLiteral("Maxi Tour")};
    QString boitier = QStringLiteral("Desktop");
    for (int code = 2; code <= 6; ++code) {
        if (lit(c[ColPeriph::Boitier], code))
            boitier = boitiers[code];
    }
    t += sCRLF + QStringLiteral("Type du boîtier : ") + boitier;
    if (litMoinsUn(c[ColPeriph::Atx]))
        t += QStringLiteral(" ATX");
    return t + sCRLF;
}

QString sTexteLogiciels(BaseM& base, int numero) {
    // Taken by non-const reference because rows are rewritten while the text is built.
    GridTable& soft = base.grilles.SOFT_Grille;
    QString t;
    for (int row : lignesListe(soft, numero)) {
        const QString entree = soft.cell(row, ColListe::Entree);
        // The title comes with the first non-empty entry, even one reading -1 that is itself not
        // written.
        if (!entree.isEmpty() && t.isEmpty())
            t = H2(QStringLiteral("LOGICIEL(S) INSTALLE(S)"));
        // An empty or -1 entry has its ColListe::Numero cell emptied; the row list was collected
        // beforehand, so clearing cells does not disturb the loop.
        if (entree.isEmpty() || litMoinsUn(entree))
            soft.setCell(row, ColListe::Numero, QString());
        else
            t += sCRLF + entree;
    }
    return t.isEmpty() ? QString() : t + sCRLF;
}

QString sTexteNotes(BaseM& base, int numero) {
    GridTable& notes = base.grilles.NOTE_Grille;
    // The note row is found on ColNote::Numero, and its Bloc cell gives the index of the note's
    // text in base.textes.
    const int row = iGetLigneFeuille(notes, ColNote::Numero, numero);
    if (row < 0)
        return {};
    const QString bloc = notes.cell(row, ColNote::Bloc);
    // An empty or negative block means there is no stored text: the row's number is set to -1 and
    // nothing is written.
    if (bloc.isEmpty() || dValeur(bloc) < 0) {
        notes.setCell(row, ColNote::Numero, QStringLiteral("-1"));
        return {};
    }
    // The stored text is passed through sCoupeTexte with 75 before being placed under the title.
    return H2(QStringLiteral("NOTE(S), MEMO(S)")) +
           sCoupeTexte(base.textes.sGetTexte(iValeur(bloc)), 75) + sCRLF;
}

namespace {

using TexteSection = QString (*)(BaseM&, int);

// Order of the sections in the printed sheet: indices 0 and 1 (screen and network) belong to part
// 1, indices 2 to 9 to part 2.
constexpr std::array<TexteSection, 10> kSections{
    &sTexteECS,     &sTexteReseau,      &sTexteInterne,       &sTexteSupports,  &sTexteImprimantes,
    &sTexteSysteme, &sTexteEmplacement, &sTextePeripheriques, &sTexteLogiciels, &sTexteNotes};

// Concatenates the sections in [debut, fin); a section with no data adds nothing.
QString sections(BaseM& base, int numero, size_t debut, size_t fin) {
    QString t;
    for (size_t i = debut; i < fin; ++i)
        t += kSections[i](base, numero);
    return t;
}

} // namespace

QStringList sTextesSectionsFeuilleM(BaseM& base, int numero) {
    // Always ten entries in kSections order, empty ones included, so callers can index them; the
    // software and note writers still update their tables.
    QStringList textes;
    for (TexteSection section : kSections)
        textes.append(section(base, numero));
    return textes;
}

QString sGetTexteFeuilleM(BaseM& base, int numero, int partie) {
    const Ligne r = ligne(base.grilles.Grille_M, numero);
    // Only parts 1 and 2 exist, and both require the sheet's row in Grille_M; anything else gives
    // an empty result.
    if (!r || (partie != 1 && partie != 2))
        return {};
    // Part 2 is every section from the third on, without the header lines.
    if (partie == 2)
        return sections(base, numero, 2, kSections.size());
    QString t = QStringLiteral(" Feuille numéro : ") + r[ColM::Numero] + sCRLF;
    t += sCRLF + QStringLiteral(" Date de création : ") + r[ColM::DateCreation] + SP5 +
         QStringLiteral(" Date de dernière modification : ") + r[ColM::DateModif] + sCRLF;
    // Cost and supplier are trimmed and written only when non-empty and not -1.
    const QString cout = sTrim(r[ColM::Cout]);
    if (!cout.isEmpty() && dValeur(cout) != -1)
        t += sCRLF + QStringLiteral("Prix du Matériel : ") + cout + sCRLF;
    const QString fournisseur = sTrim(r[ColM::Fournisseur]);
    if (!fournisseur.isEmpty() && dValeur(fournisseur) != -1)
        t += QStringLiteral("Fournisseur : ") + fournisseur;
    // Part 1 ends with the screen and network sections.
    return t + sections(base, numero, 0, 2);
}

} // namespace zolta
