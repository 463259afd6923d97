/*
 * Checks a sheet's input before it is saved: one-line fields that hold a line break, texts the
 * base would read as "no value", impossible system dates, and identity values already used by
 * other sheets. Two tables, kChampsLigne and kListes, give each field its record, its place
 * (section and control) and its French name. Every check skips the records that were never loaded
 * and stops at the first hit in table order. Each hit carries its place so the caller can point
 * the user at the field. The French questions all end with "Enregistrer quand même ?".
 */
#include "materiel/controlesfeuille.h"

#include "core/strings.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace zolta {

namespace {

using S = SaisieFeuilleM;

// A field kept on one line: the record that holds it, where it is shown, its name.
struct ChampLigne {
    // The record that must be loaded (estCharge) before texte may be read.
    FenetreM fenetre;
    // The dialog that shows the field; empty for the header fields of the main form.
    const char* section;
    // The control's name, with the index in brackets for control arrays, as in "MaskLaDate(2)".
    const char* controle;
    // The French name used in messages, stored as UTF-8 and read with fromUtf8.
    const char* nom;
    // A plain function pointer; each entry's captureless lambda converts to it.
    const QString& (*texte)(S&);
};

// Every one-line field that a sheet keeps, the header first, then the dialogs in the
// order of the editor's buttons.
// clang-format off
const ChampLigne kChampsLigne[] = {
    {FenetreM::M_Form, "", "NomText", "Nom", [](S& s) -> const QString& { return s.M_Form().NomText; }},
    {FenetreM::M_Form, "", "NumSerieText", "Numéro de série", [](S& s) -> const QString& { return s.M_Form().NumSerieText; }},
    {FenetreM::M_Form, "", "UCText", "Modèle, Unité centrale", [](S& s) -> const QString& { return s.M_Form().UCText; }},
    {FenetreM::M_Form, "", "TextReseau", "Adresse réseau", [](S& s) -> const QString& { return s.M_Form().TextReseau; }},
    {FenetreM::M_Form, "", "DepartementText", "Département", [](S& s) -> const QString& { return s.M_Form().DepartementText; }},
    {FenetreM::M_Form, "", "CoutText", "Cout d'origine", [](S& s) -> const QString& { return s.M_Form().CoutText; }},
    {FenetreM::M_Form, "", "FournisseurText", "Fournisseur", [](S& s) -> const QString& { return s.M_Form().FournisseurText; }},

    {FenetreM::M_SystemeForm, "Systeme_Comm", "ListeOS", "Système d'exploitation", [](S& s) -> const QString& { return s.M_SystemeForm().ListeOS.text; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "ListeConstructeur", "Constructeur", [](S& s) -> const QString& { return s.M_SystemeForm().ListeConstructeur.text; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "TextNumEntreprise", "Code interne entreprise", [](S& s) -> const QString& { return s.M_SystemeForm().TextNumEntreprise; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "MaskLaDate(0)", "Date d'achat", [](S& s) -> const QString& { return s.M_SystemeForm().MaskLaDate[0]; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "MaskLaDate(2)", "Fin de garantie", [](S& s) -> const QString& { return s.M_SystemeForm().MaskLaDate[2]; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "TextContrat", "N° de contrat et contact", [](S& s) -> const QString& { return s.M_SystemeForm().TextContrat; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "MaskTel", "Tél. maintenance", [](S& s) -> const QString& { return s.M_SystemeForm().MaskTel; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "MaskLaDate(3)", "Fin de contrat", [](S& s) -> const QString& { return s.M_SystemeForm().MaskLaDate[3]; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "TextInstallateur", "Matériel installé par", [](S& s) -> const QString& { return s.M_SystemeForm().TextInstallateur; }},
    {FenetreM::M_SystemeForm, "Systeme_Comm", "MaskLaDate(1)", "Date d'installation", [](S& s) -> const QString& { return s.M_SystemeForm().MaskLaDate[1]; }},

    {FenetreM::M_ECS_Form, "ECS_Comm", "ListeEcran", "Taille écran", [](S& s) -> const QString& { return s.M_ECS_Form().ListeEcran.text; }},
    {FenetreM::M_ECS_Form, "ECS_Comm", "TextECS(1)", "Désignation du clavier", [](S& s) -> const QString& { return s.M_ECS_Form().TextECS[1]; }},
    {FenetreM::M_ECS_Form, "ECS_Comm", "TextECS(0)", "Pavé numérique", [](S& s) -> const QString& { return s.M_ECS_Form().TextECS[0]; }},
    {FenetreM::M_ECS_Form, "ECS_Comm", "TextECS(2)", "Désignation de la souris", [](S& s) -> const QString& { return s.M_ECS_Form().TextECS[2]; }},

    {FenetreM::M_InterneForm, "Interne_Comm", "ListeCpu", "Type CPU", [](S& s) -> const QString& { return s.M_InterneForm().ListeCpu.text; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "ListeFrequence", "Fréquence", [](S& s) -> const QString& { return s.M_InterneForm().ListeFrequence.text; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "ListeBios", "BIOS", [](S& s) -> const QString& { return s.M_InterneForm().ListeBios.text; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "ListeChipset", "Chipset", [](S& s) -> const QString& { return s.M_InterneForm().ListeChipset.text; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextRAM", "Mémoire RAM", [](S& s) -> const QString& { return s.M_InterneForm().TextRAM; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextCache", "Mémoire Cache", [](S& s) -> const QString& { return s.M_InterneForm().TextCache; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextTypeRam", "Type RAM et Cache", [](S& s) -> const QString& { return s.M_InterneForm().TextTypeRam; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextTypeCM", "Modèle carte mère", [](S& s) -> const QString& { return s.M_InterneForm().TextTypeCM; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextSlotLibre", "Slots libres", [](S& s) -> const QString& { return s.M_InterneForm().TextSlotLibre; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextSlotOccupe", "Slots occupés", [](S& s) -> const QString& { return s.M_InterneForm().TextSlotOccupe; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextCarteGraphique", "Carte graphique", [](S& s) -> const QString& { return s.M_InterneForm().TextCarteGraphique; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextSon", "Carte son", [](S& s) -> const QString& { return s.M_InterneForm().TextSon; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextCarteDisque", "Carte contrôleur disque", [](S& s) -> const QString& { return s.M_InterneForm().TextCarteDisque; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextCarte1", "Autre carte n°1", [](S& s) -> const QString& { return s.M_InterneForm().TextCarte1; }},
    {FenetreM::M_InterneForm, "Interne_Comm", "TextCarte2", "Autre carte n°2", [](S& s) -> const QString& { return s.M_InterneForm().TextCarte2; }},

    {FenetreM::M_SupportsForm, "Support_Comm", "TextCD_ROM", "CD-ROM", [](S& s) -> const QString& { return s.M_SupportsForm().TextCD_ROM; }},
    {FenetreM::M_SupportsForm, "Support_Comm", "TextStreamer", "Streamer", [](S& s) -> const QString& { return s.M_SupportsForm().TextStreamer; }},
    {FenetreM::M_SupportsForm, "Support_Comm", "TextDat", "DAT", [](S& s) -> const QString& { return s.M_SupportsForm().TextDat; }},
    {FenetreM::M_SupportsForm, "Support_Comm", "TextDon", "DON", [](S& s) -> const QString& { return s.M_SupportsForm().TextDon; }},
    {FenetreM::M_SupportsForm, "Support_Comm", "TextAutreSupport", "Autre support", [](S& s) -> const QString& { return s.M_SupportsForm().TextAutreSupport; }},

    {FenetreM::M_PeriphForm, "Perifs_Comm", "TextOnduleur", "Onduleur personnel", [](S& s) -> const QString& { return s.M_PeriphForm().TextOnduleur; }},
    {FenetreM::M_PeriphForm, "Perifs_Comm", "TextScanner", "Scanner", [](S& s) -> const QString& { return s.M_PeriphForm().TextScanner; }},
    {FenetreM::M_PeriphForm, "Perifs_Comm", "TextTablette", "Tablette graphique", [](S& s) -> const QString& { return s.M_PeriphForm().TextTablette; }},
    {FenetreM::M_PeriphForm, "Perifs_Comm", "TextAutre1", "Autre périphérique n°1", [](S& s) -> const QString& { return s.M_PeriphForm().TextAutre1; }},
    {FenetreM::M_PeriphForm, "Perifs_Comm", "TextAutre2", "Autre périphérique n°2", [](S& s) -> const QString& { return s.M_PeriphForm().TextAutre2; }},
    {FenetreM::M_PeriphForm, "Perifs_Comm", "TextAlimentation", "Alimentation", [](S& s) -> const QString& { return s.M_PeriphForm().TextAlimentation; }},

    {FenetreM::M_ReseauForm, "Reseau_Comm", "TextAutreAdresse", "Autre adresse réseau", [](S& s) -> const QString& { return s.M_ReseauForm().TextAutreAdresse; }},
    {FenetreM::M_ReseauForm, "Reseau_Comm", "PhysiqueText", "Réseau physique", [](S& s) -> const QString& { return s.M_ReseauForm().PhysiqueText; }},
    {FenetreM::M_ReseauForm, "Reseau_Comm", "LogiqueText", "Réseau logiciel", [](S& s) -> const QString& { return s.M_ReseauForm().LogiqueText; }},
    {FenetreM::M_ReseauForm, "Reseau_Comm", "ModemText", "Modem", [](S& s) -> const QString& { return s.M_ReseauForm().ModemText; }},

    {FenetreM::M_UserForm, "User_Comm", "TextBatiment", "Bâtiment, hall", [](S& s) -> const QString& { return s.M_UserForm().TextBatiment; }},
    {FenetreM::M_UserForm, "User_Comm", "TextEtage", "Etage", [](S& s) -> const QString& { return s.M_UserForm().TextEtage; }},
    {FenetreM::M_UserForm, "User_Comm", "TextBureau", "Bureau", [](S& s) -> const QString& { return s.M_UserForm().TextBureau; }},
    {FenetreM::M_UserForm, "User_Comm", "TextResponsable", "Responsable", [](S& s) -> const QString& { return s.M_UserForm().TextResponsable; }},
    {FenetreM::M_UserForm, "User_Comm", "MaskTelResponsable", "Tél. du responsable", [](S& s) -> const QString& { return s.M_UserForm().MaskTelResponsable; }},
    {FenetreM::M_UserForm, "User_Comm", "TextUser", "Utilisateur(s)", [](S& s) -> const QString& { return s.M_UserForm().TextUser; }},
    {FenetreM::M_UserForm, "User_Comm", "MaskTelUser", "Tél. des utilisateurs", [](S& s) -> const QString& { return s.M_UserForm().MaskTelUser; }},
};
// clang-format on

// The lists of a sheet: each entry is one line of the base file.
struct ListeLignes {
    // Same layout as ChampLigne, except that entrees returns the whole list, and each entry is
    // checked on its own.
    FenetreM fenetre;
    const char* section;
    const char* controle;
    const char* nom;
    const QStringList& (*entrees)(S&);
};
// clang-format off
const ListeLignes kListes[] = {
    {FenetreM::M_SupportsForm, "Support_Comm", "ListeFloppy", "Lecteurs", [](S& s) -> const QStringList& { return s.M_SupportsForm().ListeFloppy; }},
    {FenetreM::M_SupportsForm, "Support_Comm", "ListeDD", "Disques durs", [](S& s) -> const QStringList& { return s.M_SupportsForm().ListeDD; }},
    {FenetreM::M_ImprimantesForm, "Imprimante_Comm", "ListeLocale", "Imprimantes locales", [](S& s) -> const QStringList& { return s.M_ImprimantesForm().ListeLocale; }},
    {FenetreM::M_ImprimantesForm, "Imprimante_Comm", "ListeRemote", "Imprimantes distantes", [](S& s) -> const QStringList& { return s.M_ImprimantesForm().ListeRemote; }},
    {FenetreM::M_LogicielForm, "Soft_Comm", "ListeSoft", "Logiciels", [](S& s) -> const QStringList& { return s.M_LogicielForm().ListeSoft; }},
};
// clang-format on

bool retourLigne(const QString& texte) {
    // Both characters are tested, so a lone carriage return from pasted text also counts as a
    // break.
    return texte.contains(u'\n') || texte.contains(u'\r');
}

// MaskLaDate: 0 purchase, 1 installation, 2 end of warranty, 3 end of maintenance.
constexpr std::array kDatesSysteme = {
    DateSysteme{0, ColSysteme::DateAchat, "la date d'achat"},
    DateSysteme{2, ColSysteme::FinGarantie, "la date de fin de garantie"},
    DateSysteme{3, ColSysteme::FinContrat, "la date de fin de contrat"},
    DateSysteme{1, ColSysteme::DateInstallation, "la date d'installation"},
};

// Builds the control name in the same form as the table, e.g. 3 gives "MaskLaDate(3)".
QString controleDate(int masque) {
    return QStringLiteral("MaskLaDate(%1)").arg(masque);
}

// Only the first character is raised: "la date d'achat" becomes "La date d'achat". An empty text
// is returned as it is.
QString majuscule(QString texte) {
    if (!texte.isEmpty())
        texte[0] = texte[0].toUpper();
    return texte;
}

// Shared by every question, so all of them end with the same words.
const QString kEnregistrerQuandMeme = QStringLiteral("Enregistrer quand même ?");

// "Une ligne. Enregistrer quand même ?", or the lines one under the other, then the question.
QString question(const QStringList& lignes) {
    // One line gives "Ligne. Enregistrer quand même ?". Two lines give "L1\nL2\nEnregistrer quand
    // même ?", so the question then sits on its own line.
    return lignes.join(u'\n') + (lignes.size() > 1 ? u'\n' : u' ') + kEnregistrerQuandMeme;
}

// "de la feuille n° 12 (PC-COMPTA-1)", "des feuilles n° 12 (PC-A) et n° 14 (PC-B)".
QString sFeuilles(const std::vector<Doublon::Occurrence>& autres) {
    QStringList noms;
    for (const Doublon::Occurrence& o : autres) {
        QString n = QStringLiteral("n° ") + QString::number(o.numero);
        if (!o.nom.isEmpty())
            n += QStringLiteral(" (") + o.nom + u')';
        noms << n;
    }
    // The last sheet is split off so that it is joined with " et ". For 12 (PC-A), 14 (PC-B) and
    // 15 with no name, the result is "des feuilles n° 12 (PC-A), n° 14 (PC-B) et n° 15".
    const QString fin = noms.takeLast();
    return (noms.isEmpty() ? QStringLiteral("de la feuille ")
                           : QStringLiteral("des feuilles ") + noms.join(QStringLiteral(", ")) +
                                 QStringLiteral(" et ")) +
           fin;
}

// An unloaded record gives an empty text instead of its initial values, so it cannot take part in
// a duplicate.
QString texteOuVide(SaisieFeuilleM& saisie, FenetreM fenetre, const QString& (*texte)(S&)) {
    return saisie.estCharge(fenetre) ? sTrim(texte(saisie)) : QString();
}

} // namespace

// Gives the first one-line field or list entry holding a line break, header first. The third
// member is true only for a list entry, so the message can speak of an entry.
std::optional<ChampMultiligne> champAvecRetourLigne(SaisieFeuilleM& saisie) {
    for (const ChampLigne& c : kChampsLigne) {
        // A record never opened holds its initial values.
        if (!saisie.estCharge(c.fenetre))
            continue;
        if (retourLigne(c.texte(saisie)))
            return ChampMultiligne{
                QString::fromUtf8(c.nom),
                {QString::fromLatin1(c.section), QString::fromLatin1(c.controle)}};
    }
    // An entry of a list is one line too (pasted into its field before Ajouter).
    for (const ListeLignes& l : kListes) {
        if (!saisie.estCharge(l.fenetre))
            continue;
        const QStringList& entrees = l.entrees(saisie);
        // retourLigne is passed straight to any_of, because it takes a const QString&.
        if (std::any_of(entrees.begin(), entrees.end(), retourLigne))
            return ChampMultiligne{
                QString::fromUtf8(l.nom),
                {QString::fromLatin1(l.section), QString::fromLatin1(l.controle)},
                true};
    }
    return std::nullopt;
}

// An empty text is only a missing value and is not flagged. Only a non-empty text that the cell
// rule reads as -1 is caught, because it would be stored empty without a word to the user.
bool bLuCommeAucuneValeur(QStringView texte) {
    return !texte.isEmpty() && !bCellulePresente(texte);
}

QString sRaisonAucuneValeur() {
    return QStringLiteral("la base lit un texte qui commence par le nombre -1 comme « aucune "
                          "valeur » : il serait enregistré vide. Écrivez-le autrement (par "
                          "exemple « Niveau -1 » ou « sous-sol »).");
}

// Walks the same tables in the same order as champAvecRetourLigne. The untrimmed text is tested,
// and the trimmed text is reported.
std::optional<ChampAucuneValeur> champLuCommeAucuneValeur(SaisieFeuilleM& saisie) {
    for (const ChampLigne& c : kChampsLigne) {
        if (!saisie.estCharge(c.fenetre))
            continue;
        // The reference binds to the accessor's field and is only alive within the if statement.
        if (const QString& texte = c.texte(saisie); bLuCommeAucuneValeur(texte))
            return ChampAucuneValeur{
                QString::fromUtf8(c.nom),
                sTrim(texte),
                {QString::fromLatin1(c.section), QString::fromLatin1(c.controle)}};
    }
    for (const ListeLignes& l : kListes) {
        if (!saisie.estCharge(l.fenetre))
            continue;
        for (const QString& entree : l.entrees(saisie))
            if (bLuCommeAucuneValeur(entree))
                return ChampAucuneValeur{
                    QString::fromUtf8(l.nom),
                    sTrim(entree),
                    {QString::fromLatin1(l.section), QString::fromLatin1(l.controle)},
                    true};
    }
    return std::nullopt;
}

// Starts with "Une entrée de la liste « Logiciels »" for a list, otherwise "Le champ « Etage »",
// then quotes the text and appends the shared reason.
QString sRefusAucuneValeur(const ChampAucuneValeur& champ) {
    return (champ.liste ? QStringLiteral("Une entrée de la liste « ")
                        : QStringLiteral("Le champ « ")) +
           champ.nom + QStringLiteral(" » contient « ") + champ.texte + QStringLiteral(" » : ") +
           sRaisonAucuneValeur();
}

// One sentence per impossible date, in the order of kDatesSysteme. With more than one date,
// question puts each sentence on its own line.
QString sQuestionDates(const std::vector<DateImpossible>& dates) {
    QStringList lignes;
    for (const DateImpossible& d : dates)
        lignes << majuscule(d.nom) + QStringLiteral(" « ") + d.texte +
                      QStringLiteral(" » n'est pas une date possible (jj/mm/aaaa attendu).");
    return question(lignes);
}

// Exposes the dates in checking order (purchase, end of warranty, end of contract, installation),
// which is not the order of the mask index.
std::span<const DateSysteme> datesSysteme() {
    return kDatesSysteme;
}

// Returns nothing when the system dialog was never loaded. An empty date (bDateVide) is accepted,
// as is any text dDateTexte can parse; each other date is reported with its name, its trimmed text
// and its control.
std::vector<DateImpossible> datesImpossibles(SaisieFeuilleM& saisie) {
    std::vector<DateImpossible> dates;
    if (!saisie.estCharge(FenetreM::M_SystemeForm))
        return dates;
    const SystemeForm& f = saisie.M_SystemeForm();
    for (const DateSysteme& d : kDatesSysteme) {
        // masque is an int index into MaskLaDate, so it is cast to the array's index type.
        const QString& texte = f.MaskLaDate[static_cast<size_t>(d.masque)];
        if (bDateVide(texte) || dDateTexte(texte).isValid())
            continue;
        dates.push_back({QString::fromUtf8(d.nom),
                         sTrim(texte),
                         {QStringLiteral("Systeme_Comm"), controleDate(d.masque)}});
    }
    return dates;
}

// Rewrites each of the four dates that dDateTexte can parse into the form sDateTexte writes. Empty
// and unparseable texts stay as they are.
void normaliseDates(SaisieFeuilleM& saisie) {
    if (!saisie.estCharge(FenetreM::M_SystemeForm))
        return;
    // Iterates by reference, so the record's own texts are changed.
    for (QString& texte : saisie.M_SystemeForm().MaskLaDate)
        if (const QDate date = dDateTexte(texte); date.isValid())
            texte = sDateTexte(date);
}

// Collects the values that must be unique across sheets. The header record is read directly and
// trimmed. The company code and the second address are read only if their dialogs were loaded, and
// are empty otherwise.
IdentiteFeuille identiteSaisie(SaisieFeuilleM& saisie) {
    IdentiteFeuille f;
    const EnteteFeuille& h = saisie.M_Form();
    // The sheet's own number, so that questionDoublons can tell this sheet's matches from those of
    // other sheets.
    f.numero = iValeur(h.LabelNumero);
    f.valeur(ChampIdentite::Nom) = sTrim(h.NomText);
    f.valeur(ChampIdentite::NumeroSerie) = sTrim(h.NumSerieText);
    f.valeur(ChampIdentite::Adresse) = sTrim(h.TextReseau);
    f.valeur(ChampIdentite::CodeEntreprise) =
        texteOuVide(saisie, FenetreM::M_SystemeForm,
                    [](S& s) -> const QString& { return s.M_SystemeForm().TextNumEntreprise; });
    f.valeur(ChampIdentite::AutreAdresse) =
        texteOuVide(saisie, FenetreM::M_ReseauForm,
                    [](S& s) -> const QString& { return s.M_ReseauForm().TextAutreAdresse; });
    return f;
}

// Header fields have an empty section, matching kChampsLigne. AutreAdresse breaks out of the
// switch to the return after it, and that return also serves any value the switch does not list.
PlaceChamp placeIdentite(ChampIdentite champ) {
    switch (champ) {
    case ChampIdentite::Nom:
        return {QString(), QStringLiteral("NomText")};
    case ChampIdentite::NumeroSerie:
        return {QString(), QStringLiteral("NumSerieText")};
    case ChampIdentite::CodeEntreprise:
        return {QStringLiteral("Systeme_Comm"), QStringLiteral("TextNumEntreprise")};
    case ChampIdentite::Adresse:
        return {QString(), QStringLiteral("TextReseau")};
    case ChampIdentite::AutreAdresse:
        break;
    }
    return {QStringLiteral("Reseau_Comm"), QStringLiteral("TextAutreAdresse")};
}

// Builds one line for each duplicate group that involves both this sheet and at least one other
// sheet. The first field that matched is returned so the caller can focus it.
std::optional<QuestionDoublons> questionDoublons(const BaseM& base, SaisieFeuilleM& saisie) {
    const IdentiteFeuille feuille = identiteSaisie(saisie);
    QStringList lignes;
    std::optional<ChampIdentite> premier;
    for (const Doublon& d : doublonsFeuille(base, feuille)) {
        std::optional<ChampIdentite> champ;
        std::vector<Doublon::Occurrence> autres;
        for (const Doublon::Occurrence& o : d.occurrences) {
            // Among this sheet's own occurrences, only the first one's field is kept: value_or
            // leaves champ unchanged once it is set.
            if (o.numero == feuille.numero) {
                champ = champ.value_or(o.champ);
            } else if (std::none_of(autres.cbegin(), autres.cend(),
                                    [&o](const auto& a) { return a.numero == o.numero; })) {
                autres.push_back(o);
            }
        }
        // A group that this sheet takes no part in, or that only repeats this sheet, does not make
        // a line.
        if (!champ || autres.empty())
            continue;
        premier = premier.value_or(*champ);
        // The agreement follows the identifier: a network address takes "celle" and every other
        // identifier takes "celui".
        const bool feminin = d.identifiant == Identifiant::AdresseReseau;
        lignes << majuscule(sNomChampIdentite(*champ)) + u' ' + feuille.valeur(*champ) +
                      (feminin ? QStringLiteral(" est déjà celle ")
                               : QStringLiteral(" est déjà celui ")) +
                      sFeuilles(autres) + u'.';
    }
    // No group involved another sheet, so there is nothing to ask and the sheet can be saved
    // without a question.
    if (!premier)
        return std::nullopt;
    return QuestionDoublons{question(lignes), *premier};
}

} // namespace zolta
