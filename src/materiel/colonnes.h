#pragma once

// The columns of the tables of a hardware base, one map per table. Column 0 of every table
// holds the number of the sheet its row belongs to. Every reader and writer of these
// tables (the base file, the sheet editor, the sheet texts, the printouts, the sheet grids
// and the plans' labels) names a column through these maps, never by its number. The
// comments give the keyword of the base file.

namespace zolta {

// The sheet number, the key of every table of a base.
constexpr int kColonneNumero = 0;

// Grille_M: the sheet's header, with copies of section columns so that a sheet can be
// listed from this table alone.
namespace ColM {
enum : int {
    Numero = kColonneNumero, // numero
    DateCreation,            // date
    DateModif,               // date_modif, "aucune." for a sheet never modified
    Nom,                     // copy of ColReseau::Nom
    NumSerie,                // copy of ColSysteme::NumSerie
    UniteCentrale,           // copy of ColSysteme::UniteCentrale
    Departement,             // copy of ColUser::Departement
    Fournisseur,             // liste_fournisseur
    Adresse,                 // copy of ColReseau::Adresse
    Cout,                    // cout
    Icone,                   // icone_m: the kind of icon that stands for the sheet, 0 to 9
    NbColonnes
};
} // namespace ColM

// ECS_Grille: screen, keyboard, mouse.
namespace ColEcs {
enum : int {
    Numero = kColonneNumero,
    Ecran,              // ecran
    Tactile,            // tactile
    AudioVideo,         // av
    Couleur,            // couleur: 1 colour, 2 grey levels, 3 monochrome
    Touches,            // clavier: 1 AZERTY, 2 QWERTY
    TypeClavier,        // tp_clavier: 1 standard, 2 extended
    ModeleSouris,       // tp_souris: 1 to 5 the models, 6 none
    BoutonsSouris,      // souris: 1 to 3, 0 without a mouse
    PaveNumerique,      // pave
    Plat,               // plat
    DesignationSouris,  // des_souris
    DesignationClavier, // des_clavier
    Inutilisee,
    NbColonnes
};
} // namespace ColEcs

// RESEAU_Grille: network.
namespace ColReseau {
enum : int {
    Numero = kColonneNumero,
    Nom,              // nom
    Adresse,          // adr_1
    AutreAdresse,     // adr_2
    Physique,         // physique
    Logique,          // logique
    Nfs,              // nfs
    Modem,            // modem
    Fax,              // fax
    Fichiers,         // file
    Impression,       // print
    Applications,     // appletalk
    Sna,              // sna
    DescriptionModem, // des_modem
    NbColonnes
};
} // namespace ColReseau

// INTERNE_Grille: internal components.
namespace ColInterne {
enum : int {
    Numero = kColonneNumero,
    Cpu,            // cpu
    Zif,            // zif
    Frequence,      // frequence
    Coprocesseur,   // copro
    Memoire,        // memoire, in Mo
    Cache,          // cache, in Ko
    Bus,            // bus: nine characters, one per bus
    SlotsLibres,    // slot_libre
    SlotsOccupes,   // slot_occup
    CarteGraphique, // video
    CarteSon,       // son
    CarteDisque,    // carte_disque
    Carte1,         // autres_int
    Carte2,         // carte_2
    Bios,           // bios
    TypeRam,        // type_ram
    CarteMere,      // carte_mere
    PlugAndPlay,    // plug_play
    Chipset,        // chipset
    Inutilisee,
    NbColonnes
};
} // namespace ColInterne

// SUPPORTS_Grille: storage media, each empty when the sheet has none.
namespace ColSupports {
enum : int {
    Numero = kColonneNumero,
    Streamer,     // streamer
    Dat,          // dat
    Don,          // don
    CdRom,        // cd_rom
    AutreSupport, // sup_autre
    NbColonnes
};
} // namespace ColSupports

// SYSTEME_Grille: system, warranty and maintenance.
namespace ColSysteme {
enum : int {
    Numero = kColonneNumero,
    UniteCentrale,    // uc
    Os,               // os
    Constructeur,     // constructeur
    Etat,             // etat_sys: 0 to 3
    NumSerie,         // nserie
    NumEntreprise,    // cd_entreprise
    DateAchat,        // achat
    FinGarantie,      // garantie
    Contrat,          // contrat
    TelephoneContrat, // telcontrat
    FinContrat,       // fin_contrat
    Installateur,     // installateur
    DateInstallation, // installer_le
    Acquisition,      // acquis: 1 bought, 2 rented, 3 rent-to-buy
    Assurance,        // assurance: 6 insured, 7 not insured
    NbColonnes
};
} // namespace ColSysteme

// USER_Grille: location and users.
namespace ColUser {
enum : int {
    Numero = kColonneNumero,
    Departement,           // departement
    Batiment,              // batiment
    Etage,                 // etage
    Bureau,                // bureau
    Responsable,           // responsable
    TelephoneResponsable,  // telrespons
    Utilisateurs,          // user
    TelephoneUtilisateurs, // teluser
    NbColonnes
};
} // namespace ColUser

// PERIPH_Grille: other peripherals.
namespace ColPeriph {
enum : int {
    Numero = kColonneNumero,
    Onduleur,          // onduleur
    OnduleurPersonnel, // onduleur_perso
    Atx,               // atx
    Scanner,           // scanner
    Tablette,          // tablette
    Autre1,            // autresP
    Autre2,            // perif_2
    Alimentation,      // perif_alim
    Boitier,           // boitier: 1 to 6
    NbColonnes
};
} // namespace ColPeriph

// NOTE_Grille: the number of the sheet's note block in the text store.
namespace ColNote {
enum : int { Numero = kColonneNumero, Bloc, NbColonnes };
} // namespace ColNote

// The list tables (ListeFloppy_Grille, ListeDD_Grille, Locale_Grille, Remote_Grille,
// SOFT_Grille): one row per entry.
namespace ColListe {
enum : int { Numero = kColonneNumero, Entree, NbColonnes };
} // namespace ColListe

// Grille_I: the interventions, never filled.
namespace ColIntervention {
enum : int { NbColonnes = 22 };
} // namespace ColIntervention

} // namespace zolta
