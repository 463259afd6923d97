/*
 * Copies one equipment sheet between the editor state (SaisieFeuilleM and its section forms) and
 * the base's grid tables. Every section table is keyed by the sheet number in kColonneNumero.
 * Writing goes through UpdateFeuilleM: the header row in Grille_M comes first, then each section
 * writer, each under its own garde so a failing section is reported and the rest still run.
 * One-row sections claim or reuse a row, list sections are rewritten row by row, and the note's
 * text lives in the base's text store under a block number. ChargeFeuilleM reads the header first,
 * then each section; deletion and emptying remove rows from every table and free note blocks.
 */
#include "materiel/feuilleops.h"

#include "core/messages.h"
#include "core/strings.h"
#include "core/zoltaerror.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"
#include "materiel/controlesfeuille.h"

#include <QHash>
#include <optional>
#include <tuple>
#include <vector>

namespace zolta {

namespace {

// The no-value text. It is written for a ticked box and for a removed sheet's key, and it is what
// sNouveauTexte's result is compared against to detect a failed store.
const QString kMoinsUn = QStringLiteral("-1");

// Round trip with estCoche: true writes "-1", which reads back ticked because -1 is not 0; false
// writes "0", which reads back unticked.
QString coche(bool ticked) {
    return ticked ? kMoinsUn : QStringLiteral("0");
}

// A check box is ticked by any number other than 0, the no-value "-1" included.
bool estCoche(const QString& cell) {
    return dValeur(cell) != 0;
}

// The sheet number is parsed from the header's label text, so every writer finds its row through
// whatever LabelNumero holds at the time of the call.
int numeroSaisie(SaisieFeuilleM& saisie) {
    return iValeur(saisie.M_Form().LabelNumero);
}

// The sheet's row of a one-row table, claimed (reusing free rows) when it has none.
int ligneFeuille(GridTable& table, int numero) {
    // A negative result from the lookup means no row holds this number, so a free row is asked
    // for; a second negative result is raised as an error, which the calling garde reports.
    int row = iGetLigneFeuille(table, kColonneNumero, numero);
    if (row < 0)
        row = iGetClearLineGrid(table, kColonneNumero, true);
    if (row < 0)
        throw ZoltaError(err::OutOfMemory, QStringLiteral("Aucune ligne disponible"));
    return row;
}

// Runs one writer, reporting what it raises under its own message.
template <typename Fn> void garde(const QString& message, Fn&& fn) {
    // Nothing escapes: a std::exception is reported with its details and anything else with the
    // message alone. Callers therefore learn of a failure only through state that fn itself sets,
    // as ecritFeuille does with its flag.
    try {
        fn();
    } catch (const std::exception& e) {
        MsgErreur(message, e);
    } catch (...) {
        MsgErreur(message);
    }
}

// Every row keyed with the number is deleted first, then one fresh row is claimed per entry. The
// table ends up holding exactly these entries, and an empty list leaves none. Deletion matches the
// numeric number, while the key written is the header's label text. A throw part way through
// leaves the earlier entries written and the later ones missing.
void ecritListe(GridTable& table, int numero, const QString& cle, const QStringList& entrees) {
    DeleteLinesGrid(table, numero, kColonneNumero);
    for (const QString& entree : entrees) {
        const int row = iGetClearLineGrid(table, kColonneNumero, true);
        if (row < 0)
            throw ZoltaError(err::OutOfMemory, QStringLiteral("Aucune ligne disponible"));
        table.setCell(row, ColListe::Numero, cle);
        table.setCell(row, ColListe::Entree, entree);
    }
}

// A key cell that holds this sheet's number (the rule of iGetLigneFeuille).
bool cleDeFeuille(QStringView cell, int numero) {
    // An empty cell never counts as a key, whatever dValeur would make of it.
    return !cell.isEmpty() && dValeur(cell) == numero;
}

// The list is cleared first and then filled from every matching row of the whole table. AjouteTrie
// inserts in sorted order, so the list reads back sorted rather than in the order it was written.
void litListe(const GridTable& table, int numero, QStringList& liste) {
    liste.clear();
    for (int row = 0; row < table.rows(); ++row) {
        if (!cleDeFeuille(table.cell(row, kColonneNumero), numero))
            continue;
        const QString entree = table.cell(row, ColListe::Entree);
        // An empty text or the no-value is not an entry.
        if (entree.isEmpty() || dValeur(entree) == -1)
            continue;
        AjouteTrie(liste, entree);
    }
}

// A note cell naming a block of the text store (blocks are numbered from 1).
bool tientBloc(const QString& cell) {
    return !cell.isEmpty() && dValeur(cell) >= 1;
}

// The range test comes before the cast so the conversion stays within int. For example, 3.0 gives
// 3 and true, 3.5 gives 3 and false, and 1e10 gives false without casting.
bool estEntier(double value, int& entier) {
    if (value < -2147483648.0 || value > 2147483647.0)
        return false;
    entier = static_cast<int>(value);
    return entier == value;
}

// The steps of deleting every sheet one by one, done table by table in one pass each.
// Sheets go in the order of the bottom-up walk of Grille_M; a table's matching rows are
// removed in that order (each sheet's rows from the last up) while it keeps three rows or
// more, and the rest only lose their key, as DeleteLinesGrid does.
void retireFeuilles(GridTable& table, const QHash<int, int>& rang) {
    // First pass: each row whose key is a whole number found in rang gets that sheet's rank. Rows
    // are counted per rank one slot up (parRang[rank + 1]) so the prefix sum below yields each
    // rank's starting position.
    const int rows = table.rows();
    std::vector<int> rangLigne(rows, -1);
    std::vector<int> parRang(static_cast<size_t>(rang.size()) + 1, 0);
    int nbCorrespond = 0;
    for (int row = 0; row < rows; ++row) {
        int numero = 0;
        if (!estEntier(table.cellNumber(row, kColonneNumero), numero))
            continue;
        const auto it = rang.constFind(numero);
        if (it == rang.constEnd())
            continue;
        rangLigne[row] = it.value();
        ++parRang[it.value() + 1];
        ++nbCorrespond;
    }
    if (nbCorrespond == 0)
        return;
    // Prefix sum. With ranks 0 and 1 holding 2 and 1 rows, parRang goes from [0,2,1] to [0,2,3]:
    // rank 0 rows take positions 0 and 1, and the rank 1 row takes position 2.
    for (size_t i = 1; i < parRang.size(); ++i)
        parRang[i] += parRang[i - 1];
    // Position of each matching row in the order of deletion.
    std::vector<int> ordre(rows, -1);
    // The rows are walked bottom-up, so each sheet's lower rows receive its earlier positions,
    // which gives the "from the last up" order.
    for (int row = rows - 1; row >= 0; --row) {
        if (rangLigne[row] >= 0)
            ordre[row] = parRang[rangLigne[row]]++;
    }
    // At most rows - 2 rows are removed, so a table keeps at least two. With 5 rows and 4 matches,
    // min(4, 3) = 3 rows are removed and the fourth in order only loses its key; a table of fewer
    // than 3 rows removes none.
    const int aRetirer = rows >= 3 ? std::min(nbCorrespond, rows - 2) : 0;
    std::vector<int> retirees;
    retirees.reserve(static_cast<size_t>(aRetirer));
    // Rows are collected top-down, so the indexes passed to removeRows are ascending and all refer
    // to the table as it was before removal.
    for (int row = 0; row < rows; ++row) {
        if (ordre[row] < 0)
            continue;
        if (ordre[row] < aRetirer)
            retirees.push_back(row);
        else
            table.setCell(row, kColonneNumero, kMoinsUn);
    }
    table.removeRows(std::move(retirees));
}

// Frees the text block of each sheet being emptied. This must run before NOTE_Grille loses its
// rows, because those rows are the only place the block numbers are kept.
void libereNotes(BaseM& base, const QHash<int, int>& rang) {
    GridTable& notes = base.grilles.NOTE_Grille;
    // Only the first matching row from the top frees a block, so a sheet with several note rows
    // frees at most one.
    QHash<int, bool> vu;
    for (int row = 0; row < notes.rows(); ++row) {
        const QString cle = notes.cell(row, kColonneNumero);
        int numero = 0;
        if (cle.isEmpty() || !estEntier(dValeur(cle), numero) || !rang.contains(numero))
            continue;
        if (vu.contains(numero))
            continue;
        vu.insert(numero, true);
        const QString bloc = notes.cell(row, ColNote::Bloc);
        // The block cell is replaced by whatever sLibereTexte returns for the freed block.
        if (!bloc.isEmpty() && dValeur(bloc) >= 0)
            notes.setCell(row, ColNote::Bloc, base.textes.sLibereTexte(iValeur(bloc)));
    }
}

// ---- The editor fields of each section and their columns --------------------------------
//
// One table per section says which field goes into which column; the writer and the
// reader both walk it. Columns whose value needs more than a text or a tick (option
// codes, the mouse, the buses, the header copies) are written and read beside it.

// A text goes into its cell trimmed, or with its trailing blanks removed only.
enum class Rognage { Complet, Droite };

// One text field and its column. Rognage defaults to Complet, so entries name Droite only where
// the leading blanks must be kept.
template <typename F> struct ChampTexte {
    int colonne;
    QString F::*champ;
    Rognage rognage = Rognage::Complet;
};

// One tick box and its column, written and read through coche and estCoche.
template <typename F> struct ChampCoche {
    int colonne;
    bool F::*champ;
};

// An option stored as a code: the first option's code, then one more for each next one.
template <typename F, typename E> struct ChampOption {
    // With kAssurance (first code 6, two options), option 0 is written as "6" and option 1 as "7".
    // Reading "8" gives 2, which is outside the options, so it reads as horsListe.
    int colonne;
    E F::*champ;
    int premierCode;
    int nbOptions;
    std::optional<E> horsListe; // what a code outside the options reads as; none: kept
};

QString rogne(const QString& text, Rognage rognage) {
    return rognage == Rognage::Complet ? sTrim(text) : sTrimRight(text);
}

// The code of an option or position cell; a value that is not a whole number reads as
// no code at all.
int code(const QString& cell) {
    // -9999 stands for "no code". The range checks in lit, litEntete and litECS all reject it,
    // because each one requires 0 or more.
    int value = 0;
    return estEntier(dValeur(cell), value) ? value : -9999;
}

// Texts are written trimmed by each entry's rule; the reader below does no trimming of its own and
// takes the cell through sValeurCellule.
template <typename F, std::size_t N>
void ecrit(GridTable& t, int row, const F& f, const ChampTexte<F> (&champs)[N]) {
    for (const ChampTexte<F>& c : champs)
        t.setCell(row, c.colonne, rogne(f.*c.champ, c.rognage));
}

template <typename F, std::size_t N>
void lit(const GridTable& t, int row, F& f, const ChampTexte<F> (&champs)[N]) {
    for (const ChampTexte<F>& c : champs)
        f.*c.champ = sValeurCellule(t.cell(row, c.colonne));
}

// Ticks are written as "-1" or "0"; see coche.
template <typename F, std::size_t N>
void ecrit(GridTable& t, int row, const F& f, const ChampCoche<F> (&champs)[N]) {
    for (const ChampCoche<F>& c : champs)
        t.setCell(row, c.colonne, coche(f.*c.champ));
}

template <typename F, std::size_t N>
void lit(const GridTable& t, int row, F& f, const ChampCoche<F> (&champs)[N]) {
    for (const ChampCoche<F>& c : champs)
        f.*c.champ = estCoche(t.cell(row, c.colonne));
}

// The stored code is the first code plus the enum's integer value; with kCouleur (first code 1),
// value 2 is written as "3".
template <typename F, typename E>
void ecrit(GridTable& t, int row, const F& f, const ChampOption<F, E>& c) {
    t.setCell(row, c.colonne, QString::number(c.premierCode + static_cast<int>(f.*c.champ)));
}

// An out-of-range code with no horsListe leaves the field as it was. For kTouches (first code 1,
// two options), reading "5" gives 4, so the field is kept.
template <typename F, typename E>
void lit(const GridTable& t, int row, F& f, const ChampOption<F, E>& c) {
    const int option = code(t.cell(row, c.colonne)) - c.premierCode;
    if (option >= 0 && option < c.nbOptions)
        f.*c.champ = static_cast<E>(option);
    else if (c.horsListe)
        f.*c.champ = *c.horsListe;
}

// Grille_M: the header's texts; number and dates are kept as they are, and the icon kind
// is read with its own rule.
const ChampTexte<EnteteFeuille> kTextesEntete[] = {
    {ColM::Nom, &EnteteFeuille::NomText},
    {ColM::NumSerie, &EnteteFeuille::NumSerieText},
    {ColM::UniteCentrale, &EnteteFeuille::UCText},
    {ColM::Departement, &EnteteFeuille::DepartementText},
    {ColM::Fournisseur, &EnteteFeuille::FournisseurText},
    {ColM::Adresse, &EnteteFeuille::TextReseau},
    {ColM::Cout, &EnteteFeuille::CoutText},
};

// These three boxes are the only ECS ticks; the mouse and key options are handled beside them in
// UpdateECS and litECS.
const ChampCoche<EcsForm> kCochesEcs[] = {
    {ColEcs::Tactile, &EcsForm::CheckTactile},
    {ColEcs::AudioVideo, &EcsForm::CheckAV},
    {ColEcs::Plat, &EcsForm::CheckPlat},
};
// TextECS: 0 numeric keypad, 1 keyboard, 2 mouse designation.
const std::pair<int, std::size_t> kTextesEcs[] = {
    {ColEcs::PaveNumerique, 0},
    {ColEcs::DesignationClavier, 1},
    {ColEcs::DesignationSouris, 2},
};
// Colour codes run from 1 to 3, and any other value reads as OptionCouleur. The key zone and
// keyboard type below use codes 1 and 2 and keep their current value on any other code.
const ChampOption<EcsForm, CouleurEcran> kCouleur{ColEcs::Couleur, &EcsForm::Couleur, 1, 3,
                                                  CouleurEcran::OptionCouleur};
const ChampOption<EcsForm, ToucheClavier> kTouches{ColEcs::Touches, &EcsForm::ZoneToucheClavier, 1,
                                                   2, std::nullopt};
const ChampOption<EcsForm, TypeClavier> kTypeClavier{ColEcs::TypeClavier, &EcsForm::ZoneTypeClavier,
                                                     1, 2, std::nullopt};

// The network address is the header's; the name is written here and read from Grille_M.
const ChampTexte<EnteteFeuille> kEnteteReseau[] = {
    {ColReseau::Adresse, &EnteteFeuille::TextReseau}};
// The other address loses only its trailing blanks, so any leading blanks survive the round trip.
const ChampTexte<ReseauForm> kTextesReseau[] = {
    {ColReseau::AutreAdresse, &ReseauForm::TextAutreAdresse, Rognage::Droite},
    {ColReseau::Physique, &ReseauForm::PhysiqueText},
    {ColReseau::Logique, &ReseauForm::LogiqueText},
    {ColReseau::DescriptionModem, &ReseauForm::ModemText},
};
// Each of these boxes stores "-1" or "0" in its own RESEAU column.
const ChampCoche<ReseauForm> kCochesReseau[] = {
    {ColReseau::Nfs, &ReseauForm::CheckNFS},
    {ColReseau::Modem, &ReseauForm::CheckModem},
    {ColReseau::Fax, &ReseauForm::CheckFax},
    {ColReseau::Fichiers, &ReseauForm::CheckFile},
    {ColReseau::Impression, &ReseauForm::CheckPrint},
    {ColReseau::Applications, &ReseauForm::CheckAppl},
    {ColReseau::Sna, &ReseauForm::CheckSNA},
};

// The three lists that grow with what users type (their text changes raise the
// lists-changed mark); the chipset is written and read beside them.
const std::pair<int, ListeDeroulante InterneForm::*> kListesInterne[] = {
    {ColInterne::Cpu, &InterneForm::ListeCpu},
    {ColInterne::Frequence, &InterneForm::ListeFrequence},
    {ColInterne::Bios, &InterneForm::ListeBios},
};
// All of these are trimmed on both sides when written.
const ChampTexte<InterneForm> kTextesInterne[] = {
    {ColInterne::Memoire, &InterneForm::TextRAM},
    {ColInterne::Cache, &InterneForm::TextCache},
    {ColInterne::SlotsLibres, &InterneForm::TextSlotLibre},
    {ColInterne::SlotsOccupes, &InterneForm::TextSlotOccupe},
    {ColInterne::CarteGraphique, &InterneForm::TextCarteGraphique},
    {ColInterne::CarteSon, &InterneForm::TextSon},
    {ColInterne::CarteDisque, &InterneForm::TextCarteDisque},
    {ColInterne::Carte1, &InterneForm::TextCarte1},
    {ColInterne::Carte2, &InterneForm::TextCarte2},
    {ColInterne::TypeRam, &InterneForm::TextTypeRam},
    {ColInterne::CarteMere, &InterneForm::TextTypeCM},
};
// These three ticks share the INTERNE row with the lists, texts and bus string.
const ChampCoche<InterneForm> kCochesInterne[] = {
    {ColInterne::Zif, &InterneForm::CheckZif},
    {ColInterne::Coprocesseur, &InterneForm::CheckCopro},
    {ColInterne::PlugAndPlay, &InterneForm::CheckPNP},
};

// Each medium: its box and its description, the cell empty when the box is not ticked.
const std::tuple<int, bool SupportsForm::*, QString SupportsForm::*> kSupports[] = {
    {ColSupports::Streamer, &SupportsForm::CheckStreamer, &SupportsForm::TextStreamer},
    {ColSupports::Dat, &SupportsForm::CheckDAT, &SupportsForm::TextDat},
    {ColSupports::Don, &SupportsForm::CheckDON, &SupportsForm::TextDon},
    {ColSupports::CdRom, &SupportsForm::CheckCDROM, &SupportsForm::TextCD_ROM},
    {ColSupports::AutreSupport, &SupportsForm::CheckAutre, &SupportsForm::TextAutreSupport},
};

// Copies of the header's unit and serial texts. litSYSTEME runs after litEntete in ChargeFeuilleM,
// so on load these copies overwrite what the header read from Grille_M.
const ChampTexte<EnteteFeuille> kEnteteSysteme[] = {
    {ColSysteme::UniteCentrale, &EnteteFeuille::UCText},
    {ColSysteme::NumSerie, &EnteteFeuille::NumSerieText},
};
// Written from each list's current text, trimmed, and read back into that text directly.
const std::pair<int, ListeDeroulante SystemeForm::*> kListesSysteme[] = {
    {ColSysteme::Os, &SystemeForm::ListeOS},
    {ColSysteme::Constructeur, &SystemeForm::ListeConstructeur},
};
// The phone masks are trimmed fully like the other texts.
const ChampTexte<SystemeForm> kTextesSysteme[] = {
    {ColSysteme::NumEntreprise, &SystemeForm::TextNumEntreprise},
    {ColSysteme::Contrat, &SystemeForm::TextContrat},
    {ColSysteme::TelephoneContrat, &SystemeForm::MaskTel},
    {ColSysteme::Installateur, &SystemeForm::TextInstallateur},
};
// Acquisition codes run from 1 to 3, and any other value reads as OptionAchat.
const ChampOption<SystemeForm, Acquisition> kAcquisition{
    ColSysteme::Acquisition, &SystemeForm::ModeAcquisition, 1, 3, Acquisition::OptionAchat};
// Insurance codes are 6 and 7, and any other value reads as OptionAssOui.
const ChampOption<SystemeForm, Assurance> kAssurance{
    ColSysteme::Assurance, &SystemeForm::MaterielAssure, 6, 2, Assurance::OptionAssOui};

// A copy of the header's department. litUSER reads it back over the value taken from Grille_M.
const ChampTexte<EnteteFeuille> kEnteteUser[] = {
    {ColUser::Departement, &EnteteFeuille::DepartementText}};
const ChampTexte<UserForm> kTextesUser[] = {
    {ColUser::Batiment, &UserForm::TextBatiment},
    {ColUser::Etage, &UserForm::TextEtage},
    {ColUser::Bureau, &UserForm::TextBureau},
    {ColUser::Responsable, &UserForm::TextResponsable},
    {ColUser::TelephoneResponsable, &UserForm::MaskTelResponsable},
    {ColUser::Utilisateurs, &UserForm::TextUser},
    {ColUser::TelephoneUtilisateurs, &UserForm::MaskTelUser},
};

// The two PERIPH ticks, written after appliqueOnduleur has run in UpdatePERIPH.
const ChampCoche<PeriphForm> kCochesPeriph[] = {
    {ColPeriph::Onduleur, &PeriphForm::CheckOnduleur},
    {ColPeriph::Atx, &PeriphForm::CheckATX},
};
// All trimmed on both sides when written.
const ChampTexte<PeriphForm> kTextesPeriph[] = {
    {ColPeriph::OnduleurPersonnel, &PeriphForm::TextOnduleur},
    {ColPeriph::Scanner, &PeriphForm::TextScanner},
    {ColPeriph::Tablette, &PeriphForm::TextTablette},
    {ColPeriph::Autre1, &PeriphForm::TextAutre1},
    {ColPeriph::Autre2, &PeriphForm::TextAutre2},
    {ColPeriph::Alimentation, &PeriphForm::TextAlimentation},
};
// Case codes run from 1 to 6, and any other value reads as OptionDesktop.
const ChampOption<PeriphForm, Boitier> kBoitier{ColPeriph::Boitier, &PeriphForm::SSFrame1, 1, 6,
                                                Boitier::OptionDesktop};

} // namespace

// Takes the same path as an update; the outer garde reports only what UpdateFeuilleM itself lets
// escape, since each section writer already catches its own failures.
void InsereNewFeuilleM(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans InsereNewFeuilleM()"), [&] { UpdateFeuilleM(base, saisie); });
}

namespace {

// Every row of the sheet the editor state holds, written into the tables: false when the
// header could not be written (reported), the other sections then left alone.
bool ecritFeuille(BaseM& base, SaisieFeuilleM& saisie) {
    // The flag is set as the last step inside garde, so a throw anywhere in writing the header
    // returns false. Failures in the sections do not change the result, because each section runs
    // under its own garde.
    bool ecrit = false;
    garde(QStringLiteral("Erreur dans UpdateFeuilleM()"), [&] {
        const EnteteFeuille& h = saisie.M_Form();
        GridTable& grille = base.grilles.Grille_M;
        // The row is found or claimed by the numeric number, and the Numero cell then receives the
        // label text itself.
        const int row = ligneFeuille(grille, numeroSaisie(saisie));
        grille.setCell(row, ColM::Numero, h.LabelNumero);
        grille.setCell(row, ColM::DateCreation, h.LabelDate);
        grille.setCell(row, ColM::DateModif, h.LabelModif);
        zolta::ecrit(grille, row, h, kTextesEntete);
        // The icon kind is stored as its number; on load, litEntete turns anything outside 0 to 9
        // into 0.
        grille.setCell(row, ColM::Icone, QString::number(h.ScrollListe));
        ecrit = true;
    });
    if (!ecrit)
        return false;
    UpdateECS(base, saisie);
    UpdateRESEAU(base, saisie);
    UpdateINTERNE(base, saisie);
    UpdateSUPPORTS(base, saisie);
    UpdatePRINTER(base, saisie);
    UpdateSYSTEME(base, saisie);
    UpdateUSER(base, saisie);
    UpdatePERIPH(base, saisie);
    UpdateSOFT(base, saisie);
    UpdateNOTE(base, saisie);
    return true;
}

} // namespace

// The base is marked modified and the sheet announced only when the header was written; a sheet
// whose section writers failed still counts as updated.
void UpdateFeuilleM(BaseM& base, SaisieFeuilleM& saisie) {
    MsgAttente(QStringLiteral("Mise à jour des données..."));
    if (!ecritFeuille(base, saisie))
        return;
    base.info.iModifie = 1;
    base.annonceFeuille(numeroSaisie(saisie));
}

// Writes the editor state into a fresh BaseM with its own TextStore, so the real base is
// untouched. Each row becomes its cells joined by 0x1F, and an empty string closes each table.
// NOTE_Grille is left out because it holds only a block number in the scratch store; the trimmed
// note text is appended instead. Writing runs UpdatePERIPH, so appliqueOnduleur also acts on the
// editor's PERIPH form here.
QStringList EmpreinteFeuilleM(SaisieFeuilleM& saisie) {
    TextStore textes;
    BaseM feuille(textes);
    ecritFeuille(feuille, saisie);
    QStringList empreinte;
    GrilleForm& g = feuille.grilles;
    for (const GridTable* table :
         {&g.Grille_M, &g.SYSTEME_Grille, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille,
          &g.SUPPORTS_Grille, &g.USER_Grille, &g.PERIPH_Grille, &g.SOFT_Grille, &g.Locale_Grille,
          &g.Remote_Grille, &g.ListeDD_Grille, &g.ListeFloppy_Grille}) {
        for (int row = 0; row < table->rows(); ++row) {
            QStringList cellules;
            for (int col = 0; col < table->cols(); ++col)
                cellules << table->cell(row, col);
            empreinte << cellules.join(QChar(0x1F));
        }
        // The empty marker keeps tables apart, so rows cannot slide from one table into the next
        // without changing the result.
        empreinte << QString();
    }
    empreinte << sTrim(saisie.M_NoteForm().TextNote);
    return empreinte;
}

// The ECS row stores the screen list's text as is, while the three ECS texts below are trimmed.
void UpdateECS(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur lors de la mise à jour des données ECS"), [&] {
        const EcsForm& f = saisie.M_ECS_Form();
        GridTable& t = base.grilles.ECS_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        t.setCell(row, ColEcs::Numero, saisie.M_Form().LabelNumero);
        t.setCell(row, ColEcs::Ecran, f.ListeEcran.text);
        ecrit(t, row, f, kCochesEcs);
        ecrit(t, row, f, kCouleur);
        ecrit(t, row, f, kTouches);
        ecrit(t, row, f, kTypeClavier);
        // With no mouse, the model is written as "6" and the buttons as "0". Otherwise the model
        // is Souris + 1 and the buttons are the enum value + 1. litECS turns 6 back into
        // ChoisitSouris(5) and turns 0 into a disabled button zone.
        if (f.Souris == EcsForm::SourisAucune) {
            t.setCell(row, ColEcs::ModeleSouris, QStringLiteral("6"));
            t.setCell(row, ColEcs::BoutonsSouris, QStringLiteral("0"));
        } else {
            t.setCell(row, ColEcs::ModeleSouris, QString::number(f.Souris + 1));
            t.setCell(row, ColEcs::BoutonsSouris,
                      QString::number(static_cast<int>(f.ZoneBoutons) + 1));
        }
        // Each pair gives a column and an index into TextECS.
        for (const auto& [colonne, i] : kTextesEcs)
            t.setCell(row, colonne, sTrim(f.TextECS[i]));
    });
}

// The name is written into this row from the header, but litRESEAU does not read it; on load the
// name comes from Grille_M alone.
void UpdateRESEAU(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateRESEAU()"), [&] {
        const EnteteFeuille& h = saisie.M_Form();
        const ReseauForm& f = saisie.M_ReseauForm();
        GridTable& t = base.grilles.RESEAU_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        t.setCell(row, ColReseau::Numero, h.LabelNumero);
        t.setCell(row, ColReseau::Nom, sTrim(h.NomText));
        ecrit(t, row, h, kEnteteReseau);
        ecrit(t, row, f, kTextesReseau);
        ecrit(t, row, f, kCochesReseau);
    });
}

// The bus cell is one character per BusInterne flag, for example {true, false, true} becomes
// "101". litINTERNE reads back the first nine positions, counting from 1.
void UpdateINTERNE(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateINTERNE()"), [&] {
        const InterneForm& f = saisie.M_InterneForm();
        GridTable& t = base.grilles.INTERNE_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        QString bus;
        for (bool ticked : f.BusInterne)
            bus += ticked ? QLatin1Char('1') : QLatin1Char('0');
        t.setCell(row, ColInterne::Numero, saisie.M_Form().LabelNumero);
        // Each list stores its current text, trimmed.
        for (const auto& [colonne, liste] : kListesInterne)
            t.setCell(row, colonne, sTrim((f.*liste).text));
        t.setCell(row, ColInterne::Chipset, sTrim(f.ListeChipset.text));
        t.setCell(row, ColInterne::Bus, bus);
        ecrit(t, row, f, kTextesInterne);
        ecrit(t, row, f, kCochesInterne);
    });
}

// Both list tables are rewritten before the SUPPORTS row, so a throw from ecritListe leaves that
// row unwritten. A medium is stored only through its description: an unticked box writes an empty
// cell, and litSUPPORTS treats any cell that is neither empty nor "-1" as ticked. A ticked box
// with an empty description therefore reads back unticked.
void UpdateSUPPORTS(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateSUPPORTS()"), [&] {
        const SupportsForm& f = saisie.M_SupportsForm();
        const QString cle = saisie.M_Form().LabelNumero;
        const int numero = numeroSaisie(saisie);
        ecritListe(base.grilles.ListeFloppy_Grille, numero, cle, f.ListeFloppy);
        ecritListe(base.grilles.ListeDD_Grille, numero, cle, f.ListeDD);
        GridTable& t = base.grilles.SUPPORTS_Grille;
        const int row = ligneFeuille(t, numero);
        t.setCell(row, ColSupports::Numero, cle);
        for (const auto& [colonne, cochee, description] : kSupports)
            t.setCell(row, colonne, f.*cochee ? sTrim(f.*description) : QString());
    });
}

// The local and remote printer lists are rewritten whole, each through ecritListe.
void UpdatePRINTER(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdatePRINTER()"), [&] {
        const ImprimantesForm& f = saisie.M_ImprimantesForm();
        const QString cle = saisie.M_Form().LabelNumero;
        const int numero = numeroSaisie(saisie);
        ecritListe(base.grilles.Locale_Grille, numero, cle, f.ListeLocale);
        ecritListe(base.grilles.Remote_Grille, numero, cle, f.ListeRemote);
    });
}

// The state is stored as the selection index of its list. datesSysteme pairs each date column with
// its index in MaskLaDate.
void UpdateSYSTEME(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateSYSTEME()"), [&] {
        const EnteteFeuille& h = saisie.M_Form();
        const SystemeForm& f = saisie.M_SystemeForm();
        GridTable& t = base.grilles.SYSTEME_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        t.setCell(row, ColSysteme::Numero, h.LabelNumero);
        ecrit(t, row, h, kEnteteSysteme);
        for (const auto& [colonne, liste] : kListesSysteme)
            t.setCell(row, colonne, sTrim((f.*liste).text));
        t.setCell(row, ColSysteme::Etat, QString::number(f.ListeEtatMicro.selection));
        ecrit(t, row, f, kTextesSysteme);
        for (const DateSysteme& d : datesSysteme())
            t.setCell(row, d.colonne, sTrim(f.MaskLaDate[static_cast<size_t>(d.masque)]));
        ecrit(t, row, f, kAcquisition);
        ecrit(t, row, f, kAssurance);
    });
}

// The USER row holds its own copy of the header's department beside the user texts.
void UpdateUSER(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateUSER()"), [&] {
        const EnteteFeuille& h = saisie.M_Form();
        const UserForm& f = saisie.M_UserForm();
        GridTable& t = base.grilles.USER_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        t.setCell(row, ColUser::Numero, h.LabelNumero);
        ecrit(t, row, h, kEnteteUser);
        ecrit(t, row, f, kTextesUser);
    });
}

// f is taken non-const because appliqueOnduleur updates the form before any cell is written, so
// the cells reflect its changes.
void UpdatePERIPH(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdatePERIPH()"), [&] {
        PeriphForm& f = saisie.M_PeriphForm();
        GridTable& t = base.grilles.PERIPH_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        f.appliqueOnduleur();
        t.setCell(row, ColPeriph::Numero, saisie.M_Form().LabelNumero);
        ecrit(t, row, f, kCochesPeriph);
        ecrit(t, row, f, kTextesPeriph);
        ecrit(t, row, f, kBoitier);
    });
}

// The software list is rewritten whole, one row per entry.
void UpdateSOFT(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateSOFT()"), [&] {
        const LogicielForm& f = saisie.M_LogicielForm();
        ecritListe(base.grilles.SOFT_Grille, numeroSaisie(saisie), saisie.M_Form().LabelNumero,
                   f.ListeSoft);
    });
}

// An empty note (after trimming) frees the block named in the row, if any, and deletes the sheet's
// note rows. A non-empty note is stored in place when the row already names a block of 1 or more,
// and in a new block otherwise. A block cell of 0 is freed on an empty note, but here it counts as
// naming no block.
void UpdateNOTE(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateNOTE()"), [&] {
        const int numero = numeroSaisie(saisie);
        GridTable& t = base.grilles.NOTE_Grille;
        int row = iGetLigneFeuille(t, kColonneNumero, numero);
        const QString note = sTrim(saisie.M_NoteForm().TextNote);
        if (note.trimmed().isEmpty()) {
            if (row < 0)
                return;
            const QString bloc = t.cell(row, ColNote::Bloc);
            if (!bloc.isEmpty() && dValeur(bloc) >= 0)
                t.setCell(row, ColNote::Bloc, base.textes.sLibereTexte(iValeur(bloc)));
            DeleteLinesGrid(t, numero, kColonneNumero);
            return;
        }
        const QString stocke = sNoteVersStockage(note);
        if (row >= 0 && tientBloc(t.cell(row, ColNote::Bloc))) {
            base.textes.ChangeOneText(stocke, iValeur(t.cell(row, ColNote::Bloc)));
            return;
        }
        // No row yet, or a row that names no block: the note gets a new block rather
        // than being dropped.
        if (row < 0) {
            row = iGetClearLineGrid(t, kColonneNumero, true);
            if (row < 0)
                throw ZoltaError(err::OutOfMemory, QStringLiteral("Aucune ligne disponible"));
            t.setCell(row, ColNote::Numero, saisie.M_Form().LabelNumero);
        }
        const QString bloc = base.textes.sNouveauTexte(stocke);
        t.setCell(row, ColNote::Bloc, bloc);
        // A "-1" result means the text was not stored: the cell keeps "-1", and the failure is
        // reported here directly rather than through garde.
        if (bloc == kMoinsUn)
            MsgErreur(QStringLiteral("Impossible de sauver le contenu du texte de la note."));
    });
}

// Only Grille_M decides whether the sheet exists; the other tables lose whatever rows carry the
// number. The note block is freed before its row goes. The last number is then recomputed as the
// highest number left in Grille_M.
bool SupprimeFeuilleM(BaseM& base, int numero) {
    GrilleForm& g = base.grilles;
    if (iGetLigneFeuille(g.Grille_M, kColonneNumero, numero) < 0) {
        MsgErreur(QStringLiteral("Feuille M n° <") + QString::number(numero) +
                  QStringLiteral("> inconnue. Suppression impossible"));
        return false;
    }
    for (GridTable* table :
         {&g.Grille_M, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SUPPORTS_Grille,
          &g.ListeFloppy_Grille, &g.ListeDD_Grille, &g.Locale_Grille, &g.Remote_Grille,
          &g.SYSTEME_Grille, &g.USER_Grille, &g.PERIPH_Grille, &g.SOFT_Grille})
        DeleteLinesGrid(*table, numero, kColonneNumero);
    const int row = iGetLigneFeuille(g.NOTE_Grille, kColonneNumero, numero);
    if (row >= 0) {
        const QString bloc = g.NOTE_Grille.cell(row, ColNote::Bloc);
        if (!bloc.isEmpty() && dValeur(bloc) >= 0)
            g.NOTE_Grille.setCell(row, ColNote::Bloc, base.textes.sLibereTexte(iValeur(bloc)));
        DeleteLinesGrid(g.NOTE_Grille, numero, kColonneNumero);
    }
    base.info.iNbFeuille -= 1;
    base.info.iDernierNumero = iGetMaxGrid(g.Grille_M, ColM::Numero);
    base.info.iModifie = 1;
    base.annonceFeuille(numero);
    return true;
}

// rang maps each sheet number to the order in which the bottom-up walk of Grille_M would delete
// it. Keys that are empty, "-1" or not whole numbers are skipped, and a repeated number keeps its
// first rank, which belongs to its lowest row. Notes are freed before NOTE_Grille loses its rows;
// the info is then reset and Grille_M cleared. The function returns true in every case.
bool VideBaseM(BaseM& base) {
    GrilleForm& g = base.grilles;
    // The sheets in the order the bottom-up walk of Grille_M deletes them: each number
    // at its lowest row.
    QHash<int, int> rang;
    for (int row = g.Grille_M.rows() - 1; row >= 0; --row) {
        const QString cle = g.Grille_M.cell(row, kColonneNumero);
        if (cle.isEmpty() || dValeur(cle) == -1)
            continue;
        int numero = 0;
        if (!estEntier(dValeur(cle), numero) || rang.contains(numero))
            continue;
        rang.insert(numero, static_cast<int>(rang.size()));
    }
    for (GridTable* table :
         {&g.Grille_M, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SUPPORTS_Grille,
          &g.ListeFloppy_Grille, &g.ListeDD_Grille, &g.Locale_Grille, &g.Remote_Grille,
          &g.SYSTEME_Grille, &g.USER_Grille, &g.PERIPH_Grille, &g.SOFT_Grille})
        retireFeuilles(*table, rang);
    libereNotes(base, rang);
    retireFeuilles(g.NOTE_Grille, rang);
    base.info.iModifie = 0;
    base.info.sNomCourt.clear();
    base.info.sChemin.clear();
    base.info.iDernierNumero = 0;
    base.info.iNbFeuille = 0;
    base.info.codage = CodageBase::Windows1252;
    ClearGrid(g.Grille_M);
    base.annonceBase();
    return true;
}

// Returns -1 when the count is zero. Otherwise it scans bottom-up and returns at once the first
// number at or above the sheet count, or failing that the largest number seen. With a count of 3,
// keys 2 then 5 give 5 on reaching it, while keys 1 and 2 give 2.
int iGetDerniereFeuilleM(const BaseM& base) {
    if (base.info.iNbFeuille == 0)
        return -1;
    const GridTable& grille = base.grilles.Grille_M;
    int plusGrand = -1;
    for (int row = grille.rows() - 1; row >= 0; --row) {
        const QString cle = grille.cell(row, kColonneNumero);
        if (cle.isEmpty() || dValeur(cle) == -1)
            continue;
        const int numero = iValeur(cle);
        if (numero >= base.info.iNbFeuille)
            return numero;
        plusGrand = std::max(plusGrand, numero);
    }
    return plusGrand;
}

bool bExisteFeuilleM(const BaseM& base, int numero) {
    return iGetLigneFeuille(base.grilles.Grille_M, kColonneNumero, numero) >= 0;
}

// Creating without emptying loads the last sheet as a template, but only when its number is above
// 0, then gives the editor the next free number, today's date and "aucune." as modification. When
// a template was loaded the dialogs keep its content and the function returns. Otherwise every
// dialog gets the initial support texts and, when both options are set, each dialog is unloaded,
// then the header.
void ERROR_InitialiseFeuilleM(BaseM& base, SaisieFeuilleM& saisie, bool bCreation,
                              const OptionsInitFeuille& options) {
    const bool videSaisie = options.init_feuille && options.init_val;
    try {
        if (bCreation && !videSaisie) {
            const int derniere = iGetDerniereFeuilleM(base);
            if (derniere > 0)
                ChargeFeuilleM(base, saisie, derniere);
            EnteteFeuille& h = saisie.M_Form();
            h.LabelNumero = QString::number(base.info.iDernierNumero + 1);
            h.LabelDate = sAujourdhui();
            h.LabelModif = QStringLiteral("aucune.");
            if (derniere > 0)
                return;
        }
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("Erreur dans ERROR_InitialiseFeuilleM()"), e);
        return;
    }
    for (FenetreM fenetre :
         {FenetreM::M_ECS_Form, FenetreM::M_ImprimantesForm, FenetreM::M_InterneForm,
          FenetreM::M_LogicielForm, FenetreM::M_NoteForm, FenetreM::M_PeriphForm,
          FenetreM::M_ReseauForm, FenetreM::M_SupportsForm, FenetreM::M_SystemeForm,
          FenetreM::M_UserForm}) {
        try {
            if (fenetre == FenetreM::M_SupportsForm) {
                SupportsForm& supports = saisie.M_SupportsForm();
                supports.TextDD = kTexteDDInitialise;
                supports.TextLecteur = kTexteLecteurInitialise;
            }
            if (videSaisie)
                saisie.Decharge(fenetre);
        } catch (const std::exception&) {
            // One dialog that cannot be reset does not keep the others from it.
        }
    }
    if (videSaisie)
        saisie.Decharge(FenetreM::M_Form);
}

namespace {

// LabelModif is set to today on every load. A stored icon of "-1" is replaced by "0" in the grid
// itself, which is why the table is not const. A given icone takes the place of the stored kind,
// and any kind outside 0 to 9 becomes 0.
void litEntete(GridTable& grille, int row, EnteteFeuille& h, std::optional<int> icone) {
    h.LabelNumero = grille.cell(row, ColM::Numero);
    h.LabelDate = grille.cell(row, ColM::DateCreation);
    h.LabelModif = sAujourdhui();
    lit(grille, row, h, kTextesEntete);
    if (dValeur(grille.cell(row, ColM::Icone)) == -1)
        grille.setCell(row, ColM::Icone, QStringLiteral("0"));
    const int type = icone ? *icone : code(grille.cell(row, ColM::Icone));
    h.ScrollListe = type >= 0 && type <= 9 ? type : 0;
}

// Model codes 1 to 6 choose mouse 0 to 5, and any other value chooses 0. Button codes 1 to 3 set
// the enum to 0 to 2; 0 disables the zone and leaves the enum as it is; anything else sets
// Bouton2.
void litECS(const GridTable& t, int row, EcsForm& f) {
    f.ListeEcran.text = sValeurCellule(t.cell(row, ColEcs::Ecran));
    lit(t, row, f, kCochesEcs);
    lit(t, row, f, kCouleur);
    lit(t, row, f, kTouches);
    lit(t, row, f, kTypeClavier);
    const int modele = code(t.cell(row, ColEcs::ModeleSouris));
    f.ChoisitSouris(modele >= 1 && modele <= 6 ? modele - 1 : 0);
    const int boutons = code(t.cell(row, ColEcs::BoutonsSouris));
    if (boutons >= 1 && boutons <= 3)
        f.ZoneBoutons = static_cast<BoutonsSouris>(boutons - 1);
    else if (boutons == 0)
        f.ZoneBoutonsEnabled = false;
    else
        f.ZoneBoutons = BoutonsSouris::Bouton2;
    for (const auto& [colonne, i] : kTextesEcs)
        f.TextECS[i] = sValeurCellule(t.cell(row, colonne));
}

void litRESEAU(const GridTable& t, int row, EnteteFeuille& h, ReseauForm& f) {
    lit(t, row, h, kEnteteReseau);
    lit(t, row, f, kTextesReseau);
    lit(t, row, f, kCochesReseau);
}

// The three growing lists go through changeTexte, while the chipset text is set directly. All nine
// bus flags are read whatever the stored length.
void litINTERNE(const GridTable& t, int row, InterneForm& f) {
    for (const auto& [colonne, liste] : kListesInterne)
        f.changeTexte(f.*liste, sValeurCellule(t.cell(row, colonne)));
    f.ListeChipset.text = sValeurCellule(t.cell(row, ColInterne::Chipset));
    const QString bus = sValeurCellule(t.cell(row, ColInterne::Bus));
    for (int i = 0; i < 9; ++i)
        f.BusInterne[i] = bCaractereActif(bus, i + 1);
    lit(t, row, f, kTextesInterne);
    lit(t, row, f, kCochesInterne);
}

// A medium whose cell reads as unticked keeps the description already in the form.
void litSUPPORTS(const GridTable& t, int row, SupportsForm& f) {
    for (const auto& [colonne, cochee, description] : kSupports) {
        const QString cell = t.cell(row, colonne);
        f.*cochee = !cell.isEmpty() && dValeur(cell) != -1;
        if (f.*cochee)
            f.*description = cell;
    }
}

// The header copies are read back first, over the values taken from Grille_M.
void litSYSTEME(const GridTable& t, int row, EnteteFeuille& h, SystemeForm& f) {
    lit(t, row, h, kEnteteSysteme);
    for (const auto& [colonne, liste] : kListesSysteme)
        (f.*liste).text = sValeurCellule(t.cell(row, colonne));
    // A state outside the list selects nothing; the sheet stays loadable and saves "-1".
    f.ListeEtatMicro.select(code(t.cell(row, ColSysteme::Etat)));
    lit(t, row, f, kTextesSysteme);
    for (const DateSysteme& d : datesSysteme())
        f.MaskLaDate[static_cast<size_t>(d.masque)] = sValeurCellule(t.cell(row, d.colonne));
    lit(t, row, f, kAcquisition);
    lit(t, row, f, kAssurance);
}

void litUSER(const GridTable& t, int row, EnteteFeuille& h, UserForm& f) {
    lit(t, row, h, kEnteteUser);
    lit(t, row, f, kTextesUser);
}

void litPERIPH(const GridTable& t, int row, PeriphForm& f) {
    lit(t, row, f, kCochesPeriph);
    lit(t, row, f, kTextesPeriph);
    lit(t, row, f, kBoitier);
}

// A sheet without a note shows an empty note, not the one of the sheet shown before.
void litNOTE(BaseM& base, int numero, NoteForm& f) {
    GridTable& t = base.grilles.NOTE_Grille;
    const int row = iGetLigneFeuille(t, kColonneNumero, numero);
    f.TextNote.clear();
    if (row < 0)
        return;
    const QString bloc = t.cell(row, ColNote::Bloc);
    if (bloc.isEmpty() || dValeur(bloc) < 0) {
        t.setCell(row, ColNote::Numero, QString());
        return;
    }
    f.TextNote = sNoteVersAffichage(base.textes.sGetTexte(iValeur(bloc)));
}

} // namespace

// An unknown number is reported, the header unloaded and false returned. ECS is looked up by the
// number given, while the later sections use the number parsed from the loaded header. A section
// with no row leaves its form as it was; the lists and the note are always cleared first. The
// header is read first so that the section copies read later overwrite it.
bool ChargeFeuilleM(BaseM& base, SaisieFeuilleM& saisie, int numero, std::optional<int> icone) {
    GrilleForm& g = base.grilles;
    EnteteFeuille& h = saisie.M_Form();
    const int ligne = iGetLigneFeuille(g.Grille_M, kColonneNumero, numero);
    AfficheAide(QStringLiteral("Chargement d'une Feuille..."));
    if (ligne < 0) {
        MsgErreur(QStringLiteral("Impossible de récupérer la Feuille M n° <") +
                  QString::number(numero) + QStringLiteral("> !?!"));
        saisie.Decharge(FenetreM::M_Form);
        return false;
    }
    litEntete(g.Grille_M, ligne, h, icone);
    const int n = iValeur(h.LabelNumero);
    if (const int row = iGetLigneFeuille(g.ECS_Grille, kColonneNumero, numero); row >= 0)
        litECS(g.ECS_Grille, row, saisie.M_ECS_Form());
    if (const int row = iGetLigneFeuille(g.RESEAU_Grille, kColonneNumero, n); row >= 0)
        litRESEAU(g.RESEAU_Grille, row, h, saisie.M_ReseauForm());
    if (const int row = iGetLigneFeuille(g.INTERNE_Grille, kColonneNumero, n); row >= 0)
        litINTERNE(g.INTERNE_Grille, row, saisie.M_InterneForm());
    SupportsForm& supports = saisie.M_SupportsForm();
    litListe(g.ListeFloppy_Grille, n, supports.ListeFloppy);
    litListe(g.ListeDD_Grille, n, supports.ListeDD);
    if (const int row = iGetLigneFeuille(g.SUPPORTS_Grille, kColonneNumero, n); row >= 0)
        litSUPPORTS(g.SUPPORTS_Grille, row, supports);
    ImprimantesForm& imprimantes = saisie.M_ImprimantesForm();
    litListe(g.Locale_Grille, n, imprimantes.ListeLocale);
    litListe(g.Remote_Grille, n, imprimantes.ListeRemote);
    if (const int row = iGetLigneFeuille(g.SYSTEME_Grille, kColonneNumero, n); row >= 0)
        litSYSTEME(g.SYSTEME_Grille, row, h, saisie.M_SystemeForm());
    if (const int row = iGetLigneFeuille(g.USER_Grille, kColonneNumero, n); row >= 0)
        litUSER(g.USER_Grille, row, h, saisie.M_UserForm());
    if (const int row = iGetLigneFeuille(g.PERIPH_Grille, kColonneNumero, n); row >= 0)
        litPERIPH(g.PERIPH_Grille, row, saisie.M_PeriphForm());
    litListe(g.SOFT_Grille, n, saisie.M_LogicielForm().ListeSoft);
    litNOTE(base, n, saisie.M_NoteForm());
    return true;
}

} // namespace zolta
