#include "materiel/textefeuille.h"

#include "core/messages.h"
#include "core/strings.h"

#include <array>
#include <utility>
#include <vector>

namespace zolta {

namespace {

const QString SP5 = QStringLiteral("     ");

// A cell holds a value when it is not empty and does not read -1.
bool present(const QString& cell) {
    return !cell.isEmpty() && dValeur(cell) != -1;
}

bool litMoinsUn(const QString& cell) {
    return dValeur(cell) == -1;
}

bool litNonZero(const QString& cell) {
    return dValeur(cell) != 0;
}

bool lit(const QString& cell, double value) {
    return dValeur(cell) == value;
}

QString H2(const QString& titre) {
    return sCRLF + sCRLF + SP5 + QStringLiteral("> ") + titre + QStringLiteral(" <") + sCRLF;
}

QString H1(const QString& titre) {
    return sCRLF + SP5 + QStringLiteral("> ") + titre + QStringLiteral(" <") + sCRLF;
}

// The cells of the sheet's row of a one-row table, or an empty list without a row.
struct Ligne {
    const GridTable& table;
    int row;
    explicit operator bool() const { return row >= 0; }
    QString operator[](int col) const { return table.cell(row, col); }
};

Ligne ligne(const GridTable& table, int numero) {
    return Ligne{table, iGetLigneFeuille(table, 0, numero)};
}

// The rows of a list table that belong to the sheet, in table order.
std::vector<int> lignesListe(const GridTable& table, int numero) {
    std::vector<int> rows;
    for (int row = 0; row < table.rows(); ++row) {
        const QStringView cle = table.cellView(row, 0);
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
    QString t = H2(QStringLiteral("ECRAN, CLAVIER, SOURIS"));
    if (!litMoinsUn(c[1]))
        t += QStringLiteral("Moniteur : ") + c[1];
    if (litNonZero(c[2]))
        t += QStringLiteral(", Tactile");
    if (litNonZero(c[3]))
        t += QStringLiteral(", Audio-Vidéo");
    if (litNonZero(c[10]))
        t += QStringLiteral(", Plat");
    t += QStringLiteral(", ");
    if (lit(c[4], 2))
        t += QStringLiteral("niveau de gris");
    else if (lit(c[4], 3))
        t += QStringLiteral("monochrome");
    else
        t += QStringLiteral("couleur");
    t += SP5 + QStringLiteral("Clavier : ");
    if (lit(c[5], 1))
        t += QStringLiteral("AZERTY");
    else if (lit(c[5], 2))
        t += QStringLiteral("QWERTY");
    if (lit(c[6], 1))
        t += QStringLiteral(" standard");
    else if (lit(c[6], 2))
        t += QStringLiteral(" étendu");
    if (present(c[12]))
        t += sCRLF + c[12];
    if (present(c[9]))
        t += SP5 + QStringLiteral("Pavé numérique : ") + c[9];
    t += sCRLF + QStringLiteral("Souris : ");
    static const std::array<QString, 7> modeles{QString(),
                                                QString(),
                                                QStringLiteral("MicroSoft"),
                                                QStringLiteral("EasyBall"),
                                                QStringLiteral("TrackBall"),
                                                QStringLiteral("PenBall"),
                                                QStringLiteral("aucune")};
    QString modele = QStringLiteral("standard");
    for (int code = 2; code <= 6; ++code) {
        if (lit(c[7], code))
            modele = modeles[code];
    }
    t += modele + QStringLiteral(" ");
    if (lit(c[8], 2))
        t += QStringLiteral("2 boutons");
    else if (lit(c[8], 3))
        t += QStringLiteral("3 boutons");
    else
        t += QStringLiteral("1 bouton");
    if (present(c[11]))
        t += sCRLF + c[11];
    return t + sCRLF;
}

QString sTexteReseau(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.RESEAU_Grille, numero);
    if (!c)
        return {};
    QString t = H2(QStringLiteral("RESEAU")) + QStringLiteral("Nom : ") + c[1];
    if (present(c[2]))
        t += SP5 + QStringLiteral("Adresse n°1 : ") + c[2];
    if (present(c[3]))
        t += SP5 + QStringLiteral("Adresse n°2 : ") + c[3];
    if (present(c[4]))
        t += sCRLF + QStringLiteral("Description physique : ") + c[4];
    if (present(c[5]))
        t += sCRLF + QStringLiteral("Description logique : ") + c[5];
    if (present(c[13]))
        t += SP5 + QStringLiteral("Description modem : ") + c[13];
    const QString connexions = sCRLF + QStringLiteral("* CONNEXION(S) : ") + sCRLF;
    bool premier = true;
    const auto acces = [&](int col, const QString& libelle) {
        if (!litMoinsUn(c[col]))
            return;
        if (premier)
            t += sCRLF + connexions;
        premier = false;
        t += libelle;
    };
    acces(6, QStringLiteral(" - Accès NFS Unix"));
    acces(7, QStringLiteral(" - Accès modem"));
    acces(8, QStringLiteral(" - Accès Fax"));
    t += sCRLF;
    acces(9, QStringLiteral(" - Serveur de fichiers"));
    acces(10, QStringLiteral(" - Serveur d'impressions"));
    acces(11, QStringLiteral(" - Serveur d'applications"));
    acces(12, sCRLF + QStringLiteral(" - Accès SNA"));
    return t + sCRLF;
}

QString sTexteInterne(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.INTERNE_Grille, numero);
    if (!c)
        return {};
    QString t = H1(QStringLiteral("INTERNE"));
    if (present(c[1]))
        t += QStringLiteral("CPU : ") + c[1];
    if (present(c[3]))
        t += QStringLiteral(" ") + c[3];
    if (litMoinsUn(c[2]))
        t += QStringLiteral(" avec support ZIF");
    if (litMoinsUn(c[4]))
        t += SP5 + QStringLiteral("coprocesseur présent");
    t += sCRLF;
    // BIOS and bus are tested like every other cell: "-1" holds no value.
    if (present(c[15])) {
        t += QStringLiteral("BIOS/Chipset : ") + c[15] + QStringLiteral("/");
        if (present(c[19]))
            t += c[19];
    }
    if (present(c[5]))
        t += sTab + QStringLiteral("RAM : ") + c[5] + QStringLiteral(" Mo");
    if (present(c[6]))
        t += sTab + QStringLiteral("Cache : ") + c[6] + QStringLiteral(" Ko");
    if (present(c[16]))
        t += sTab + QStringLiteral("Type RAM et Cache : ") + c[16];
    if (present(c[7])) {
        static const std::array<QString, 9> bus{
            QStringLiteral("ISA"), QStringLiteral("EISA"), QStringLiteral("Vesa Local Bus"),
            QStringLiteral("PCI"), QStringLiteral("SCSI"), QStringLiteral("Nubus"),
            QStringLiteral("AGP"), QStringLiteral("USB"),  QStringLiteral("Autre")};
        t += sCRLF + QStringLiteral("BUS : ");
        for (int i = 0; i < 9; ++i) {
            if (bCaractereActif(c[7], i + 1))
                t += QStringLiteral(" - ") + bus[i];
        }
        t += sCRLF;
    }
    if (present(c[17]))
        t += sCRLF + QStringLiteral("Type de la carte mère : ") + c[17];
    if (litMoinsUn(c[18]))
        t += sCRLF + QStringLiteral("Plug'n Play") + sCRLF;
    if (present(c[8]))
        t += sCRLF + QStringLiteral("Nombre slot(s) libre(s) : ") + c[8] + sTab;
    if (present(c[9]))
        t += QStringLiteral("Nombre slot(s) occupé(s) : ") + c[9];
    if (present(c[10]))
        t += sCRLF + sCRLF + QStringLiteral("Carte Graphique : ") + c[10] + sCRLF;
    if (present(c[11]))
        t += QStringLiteral("Carte Son : ") + c[11] + sCRLF;
    if (present(c[12]))
        t += QStringLiteral("Contrôleur disque : ") + c[12] + sCRLF;
    if (present(c[13]))
        t += QStringLiteral("Autre carte n°1 : ") + c[13] + sCRLF;
    if (present(c[14]))
        t += QStringLiteral("Autre carte n°2 : ") + c[14];
    return t + sCRLF;
}

QString sTexteSupports(BaseM& base, int numero) {
    const GrilleForm& g = base.grilles;
    const Ligne c = ligne(g.SUPPORTS_Grille, numero);
    if (!c)
        return {};
    enum class Ecrit { Rien, Listes, Article };
    Ecrit ecrit = Ecrit::Rien;
    const QString h = H2(QStringLiteral("SUPPORTS D'ARCHIVAGE OU DE SAUVEGARDE"));
    QString t;
    bool lecteurs = false;
    for (int row : lignesListe(g.ListeFloppy_Grille, numero)) {
        if (!lecteurs)
            t = h + QStringLiteral("Le(s) lecteur(s) de disquette : ") + sCRLF;
        lecteurs = true;
        ecrit = Ecrit::Listes;
        const QString entree = g.ListeFloppy_Grille.cell(row, 1);
        if (!litMoinsUn(entree))
            t += SP5 + entree;
    }
    bool disques = false;
    for (int row : lignesListe(g.ListeDD_Grille, numero)) {
        if (!disques) {
            if (ecrit == Ecrit::Rien)
                t = h + QStringLiteral("Le(s) disque(s) dur(s) : ") + sCRLF;
            else if (lecteurs)
                t += sCRLF + QStringLiteral("Le(s) disque(s) dur(s) : ") + sCRLF;
        }
        disques = true;
        ecrit = Ecrit::Listes;
        const QString entree = g.ListeDD_Grille.cell(row, 1);
        if (!litMoinsUn(entree))
            t += SP5 + entree;
    }
    t += sCRLF;
    const auto article = [&](const QString& texte) {
        if (ecrit == Ecrit::Rien)
            t = h + texte;
        else
            t += sCRLF + texte;
        ecrit = Ecrit::Article;
    };
    if (present(c[4]))
        article(QStringLiteral("CD-ROM : ") + c[4]);
    if (present(c[1]))
        article(QStringLiteral("Streamer : ") + c[1]);
    if (present(c[2])) {
        if (ecrit == Ecrit::Rien)
            t = h;
        if (ecrit != Ecrit::Article)
            t += sCRLF;
        t += sCRLF + QStringLiteral("DAT : ") + c[2];
        ecrit = Ecrit::Article;
    }
    if (present(c[3])) {
        if (ecrit == Ecrit::Rien)
            t = h;
        t += sCRLF + QStringLiteral("DON : ") + c[3];
        ecrit = Ecrit::Article;
    }
    if (present(c[5])) {
        if (ecrit == Ecrit::Rien)
            t = h;
        t += sCRLF + QStringLiteral("Autre support : ") + c[5];
    }
    return t.isEmpty() ? QString() : t + sCRLF;
}

QString sTexteImprimantes(BaseM& base, int numero) {
    const GrilleForm& g = base.grilles;
    QString t;
    bool premier = true;
    for (int row : lignesListe(g.Locale_Grille, numero)) {
        if (premier)
            t = sCRLF + QStringLiteral("> IMPRIMANTE(S) LOCALE(S)") + sCRLF;
        premier = false;
        const QString entree = g.Locale_Grille.cell(row, 1);
        if (!litMoinsUn(entree))
            t += sCRLF + sTab + entree;
    }
    if (!t.isEmpty())
        t += sCRLF;
    premier = true;
    for (int row : lignesListe(g.Remote_Grille, numero)) {
        if (premier)
            t += sCRLF + sCRLF + SP5 + QStringLiteral("> IMPRIMANTE(S) DISTANTE(S) <") + sCRLF;
        premier = false;
        const QString entree = g.Remote_Grille.cell(row, 1);
        if (!litMoinsUn(entree))
            t += sCRLF + sTab + entree;
    }
    return t.isEmpty() ? QString() : t + sCRLF;
}

QString sTexteSysteme(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.SYSTEME_Grille, numero);
    if (!c)
        return {};
    QString t = H2(QStringLiteral("SYSTEME"));
    if (!litMoinsUn(c[1]))
        t += QStringLiteral("Unité Centrale : ") + c[1] + sCRLF;
    if (present(c[2]))
        t += QStringLiteral("Système d'exploitation : ") + c[2] + sCRLF;
    if (present(c[3]))
        t += QStringLiteral("Constructeur : ") + c[3] + sCRLF;
    if (present(c[4])) {
        static const std::array<QString, 4> etats{
            QStringLiteral("En service"), QStringLiteral("Immobilisé"),
            QStringLiteral("En réparation"), QStringLiteral("Hors service")};
        t += QStringLiteral("Etat : ");
        for (int code = 0; code < 4; ++code) {
            if (lit(c[4], code))
                t += etats[code];
        }
        t += SP5;
    }
    if (!litMoinsUn(c[5]))
        t += QStringLiteral("Numéro de série : ") + c[5] + sCRLF;
    if (present(c[6]))
        t += QStringLiteral("Code entreprise : ") + c[6] + sCRLF;
    t += sCRLF;
    if (present(c[7]))
        t += QStringLiteral("Date d'achat du Matériel : ") + c[7] + SP5;
    if (present(c[8]))
        t += QStringLiteral("Date fin de garantie : ") + c[8] + sCRLF;
    if (present(c[9]))
        t += QStringLiteral("Numéro contrat maintenance : ") + c[9] + SP5;
    if (present(c[10]))
        t += QStringLiteral("Téléphone maintenance : ") + c[10] + sCRLF;
    if (present(c[11]))
        t += QStringLiteral("Date fin de contrat maintenance : ") + c[11] + SP5;
    if (present(c[12]))
        t += sCRLF + QStringLiteral("Matériel installé par : ") + c[12] + sCRLF;
    if (present(c[13]))
        t += QStringLiteral("Date d'installation : ") + c[13] + SP5;
    static const std::array<QString, 3> acquisitions{QStringLiteral("acheté."),
                                                     QStringLiteral("en Location."),
                                                     QStringLiteral("en Location/Achat.")};
    for (int code = 1; code <= 3; ++code) {
        if (lit(c[14], code))
            t += sCRLF + QStringLiteral("Matériel ") + acquisitions[code - 1] + SP5;
    }
    if (lit(c[15], 6))
        t += QStringLiteral("Matériel assuré.") + sCRLF;
    else if (lit(c[15], 7))
        t += QStringLiteral("Matériel non assuré.") + sCRLF;
    return t;
}

QString sTexteEmplacement(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.USER_Grille, numero);
    if (!c)
        return {};
    QString t;
    static const std::array<std::pair<int, QString>, 4> lieux{{
        {1, QStringLiteral("Département")},
        {2, QStringLiteral("Bâtiment")},
        {3, QStringLiteral("Etage")},
        {4, QStringLiteral("Bureau")},
    }};
    bool titreLieu = false;
    for (const auto& [col, libelle] : lieux) {
        if (!present(c[col]))
            continue;
        if (!titreLieu)
            t = H1(QStringLiteral("EMPLACEMENT"));
        titreLieu = true;
        t += libelle + QStringLiteral(" : ") + c[col] + sCRLF;
    }
    bool titreUtilisateurs = false;
    const auto titre = [&] {
        if (!titreUtilisateurs)
            t += sCRLF + sCRLF + SP5 + QStringLiteral("> UTILISATEURS <") + sCRLF;
        titreUtilisateurs = true;
    };
    static const std::array<std::pair<int, QString>, 3> personnes{{
        {5, QStringLiteral("Responsable du matériel")},
        {6, QStringLiteral("Téléphone du responsable")},
        {7, QStringLiteral("Utilisateur(s) du matériel")},
    }};
    for (const auto& [col, libelle] : personnes) {
        if (!present(c[col]))
            continue;
        titre();
        t += libelle + QStringLiteral(" : ") + c[col] + sCRLF;
    }
    if (present(c[8])) {
        titre();
        t += QStringLiteral("Téléphone utilisateur(s) : ") + c[8];
    }
    return t.isEmpty() ? QString() : t + sCRLF;
}

QString sTextePeripheriques(BaseM& base, int numero) {
    const Ligne c = ligne(base.grilles.PERIPH_Grille, numero);
    if (!c)
        return {};
    QString t = H2(QStringLiteral("AUTRES PERIPHERIQUES"));
    if (litMoinsUn(c[1]))
        t += sCRLF + QStringLiteral("Matériel sur circuit onduleur.");
    static const std::array<std::pair<int, QString>, 6> lignes{{
        {2, QStringLiteral("Onduleur personnel : ")},
        {4, QStringLiteral("Scanner : ")},
        {5, QStringLiteral("Tablette graphique : ")},
        {6, QStringLiteral("Autre périphérique n°1 : ")},
        {7, QStringLiteral("Autre périphérique n°2 : ")},
        {8, QStringLiteral("Alimentation : ")},
    }};
    for (const auto& [col, libelle] : lignes) {
        if (present(c[col]))
            t += sCRLF + libelle + c[col];
    }
    static const std::array<QString, 7> boitiers{QString(),
                                                 QString(),
                                                 QStringLiteral("Socle pour portable"),
                                                 QStringLiteral("Mini Tour"),
                                                 QStringLiteral("Moyenne Tour"),
                                                 QStringLiteral("Grande Tour"),
                                                 QStringLiteral("Maxi Tour")};
    QString boitier = QStringLiteral("Desktop");
    for (int code = 2; code <= 6; ++code) {
        if (lit(c[9], code))
            boitier = boitiers[code];
    }
    t += sCRLF + QStringLiteral("Type du boîtier : ") + boitier;
    if (litMoinsUn(c[3]))
        t += QStringLiteral(" ATX");
    return t + sCRLF;
}

QString sTexteLogiciels(BaseM& base, int numero) {
    GridTable& soft = base.grilles.SOFT_Grille;
    QString t;
    for (int row : lignesListe(soft, numero)) {
        const QString entree = soft.cell(row, 1);
        if (!entree.isEmpty() && t.isEmpty())
            t = H2(QStringLiteral("LOGICIEL(S) INSTALLE(S)"));
        if (entree.isEmpty() || litMoinsUn(entree))
            soft.setCell(row, 0, QString());
        else
            t += sCRLF + entree;
    }
    return t.isEmpty() ? QString() : t + sCRLF;
}

QString sTexteNotes(BaseM& base, int numero) {
    GridTable& notes = base.grilles.NOTE_Grille;
    const int row = iGetLigneFeuille(notes, 0, numero);
    if (row < 0)
        return {};
    const QString bloc = notes.cell(row, 1);
    if (bloc.isEmpty() || dValeur(bloc) < 0) {
        notes.setCell(row, 0, QStringLiteral("-1"));
        return {};
    }
    return H2(QStringLiteral("NOTE(S), MEMO(S)")) +
           sCoupeTexte(base.textes.sGetTexte(iValeur(bloc)), 75) + sCRLF;
}

namespace {

using TexteSection = QString (*)(BaseM&, int);

constexpr std::array<TexteSection, 10> kSections{
    &sTexteECS,     &sTexteReseau,      &sTexteInterne,       &sTexteSupports,  &sTexteImprimantes,
    &sTexteSysteme, &sTexteEmplacement, &sTextePeripheriques, &sTexteLogiciels, &sTexteNotes};

QString sections(BaseM& base, int numero, size_t debut, size_t fin) {
    QString t;
    for (size_t i = debut; i < fin; ++i)
        t += kSections[i](base, numero);
    return t;
}

} // namespace

QStringList sTextesSectionsFeuilleM(BaseM& base, int numero) {
    QStringList textes;
    for (TexteSection section : kSections)
        textes.append(section(base, numero));
    return textes;
}

QString sGetTexteFeuilleM(BaseM& base, int numero, int partie) {
    const Ligne r = ligne(base.grilles.Grille_M, numero);
    if (!r || (partie != 1 && partie != 2))
        return {};
    if (partie == 2)
        return sections(base, numero, 2, kSections.size());
    QString t = QStringLiteral(" Feuille numéro : ") + r[0] + sCRLF;
    t += sCRLF + QStringLiteral(" Date de création : ") + r[1] + SP5 +
         QStringLiteral(" Date de dernière modification : ") + r[2] + sCRLF;
    const QString cout = sTrim(r[9]);
    if (!cout.isEmpty() && dValeur(cout) != -1)
        t += sCRLF + QStringLiteral("Prix du Matériel : ") + cout + sCRLF;
    const QString fournisseur = sTrim(r[7]);
    if (!fournisseur.isEmpty() && dValeur(fournisseur) != -1)
        t += QStringLiteral("Fournisseur : ") + fournisseur;
    return t + sections(base, numero, 0, 2);
}

} // namespace zolta
