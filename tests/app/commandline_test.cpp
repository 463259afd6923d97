#include "app/commandline.h"
#include "app/version.h"

#include <QDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace zolta;

namespace {

const QString kDossier = QStringLiteral("/home/anne/plans");

QStringList ligne(std::initializer_list<const char*> args) {
    QStringList l{QStringLiteral("zolta")};
    for (const char* a : args)
        l << QString::fromUtf8(a);
    return l;
}

QString nom(const Lancement& l) {
    return l.commande ? l.commande->noms.last() : QString();
}

// A table as a batch command would extend it.
struct TableEssai {
    QStringList vus;
    std::vector<CommandeLigne> commandes;
    TableEssai() {
        for (const CommandeLigne& c : commandesZolta())
            commandes.push_back(c);
        commandes.push_back({{QStringLiteral("essai")},
                             {QStringLiteral("ENTREE.mkb"), QStringLiteral("SORTIE.csv")},
                             QStringLiteral("Essaie une commande de traitement."),
                             CommandeLigne::Genre::Traitement,
                             [this](ContexteCommande& c) {
                                 vus = c.arguments;
                                 c.erreurs << "Base Matériel illisible.\n";
                                 return kSortieEchec;
                             }});
        commandes.push_back({{QStringLiteral("exporte-une-base-vers-un-tableur")},
                             {QStringLiteral("BASE.mkb"), QStringLiteral("SORTIE.csv")},
                             QStringLiteral("Une commande au nom long."),
                             CommandeLigne::Genre::Traitement,
                             [](ContexteCommande&) { return kSortieSucces; }});
    }
    std::span<const CommandeLigne> table() const { return commandes; }
};

// A standard output that refuses every write (a closed pipe, a full disk).
class SortieFermee : public QIODevice {
public:
    SortieFermee() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

struct Execution {
    int code = -1;
    QString sortie;
    QString erreurs;
};

Execution execute(const QStringList& args, std::span<const CommandeLigne> table) {
    Execution e;
    QTextStream sortie(&e.sortie);
    QTextStream erreurs(&e.erreurs);
    e.code = executeLancement(analyseLigneCommande(args, table, kDossier), QStringLiteral("zolta"),
                              table, sortie, erreurs);
    return e;
}

} // namespace

TEST(LigneCommande, WhatALaunchAsksFor) {
    const struct {
        const char* cas;
        QStringList args;
        QString commande;
        QString fichier;
        QString erreur;
    } cases[] = {
        {"no argument: the windows", ligne({}), {}, {}, {}},
        {"a workspace, relative", ligne({"Parc.zlt"}), {}, kDossier + "/Parc.zlt", {}},
        {"a base, cleaned", ligne({"/srv/../data/Parc.mkb"}), {}, "/data/Parc.mkb", {}},
        {"a file manager's address",
         ligne({"file:///srv/Parc%20B%C3%A2t.zlt"}),
         {},
         QString::fromUtf8("/srv/Parc Bât.zlt"),
         {}},
        {"a name that looks like an option", ligne({"--", "-v.zlt"}), {}, kDossier + "/-v.zlt", {}},
        {"long version", ligne({"--version"}), "version", {}, {}},
        {"short version", ligne({"-v"}), "version", {}, {}},
        {"long help", ligne({"--help"}), "help", {}, {}},
        {"short help", ligne({"-h"}), "help", {}, {}},
        {"unknown long option",
         ligne({"--ouvrir", "a.zlt"}),
         {},
         {},
         QString::fromUtf8("option inconnue « --ouvrir ».")},
        {"unknown short option",
         ligne({"-x"}),
         {},
         {},
         QString::fromUtf8("option inconnue « -x ».")},
        {"two files",
         ligne({"a.zlt", "b.mkb"}),
         {},
         {},
         QString::fromUtf8("un seul fichier peut être ouvert à la fois.")},
        {"an empty name",
         ligne({"  "}),
         {},
         {},
         QString::fromUtf8("le nom du fichier à ouvrir est vide.")},
        {"an option with a file",
         ligne({"--version", "a.zlt"}),
         {},
         {},
         QString::fromUtf8("« --version » ne prend aucun argument.")},
        {"two options",
         ligne({"-h", "--version"}),
         {},
         {},
         QString::fromUtf8("une seule option à la fois : « --help » et « --version ».")},
    };
    for (const auto& c : cases) {
        const Lancement l = analyseLigneCommande(c.args, commandesZolta(), kDossier);
        EXPECT_EQ(nom(l), c.commande) << c.cas;
        EXPECT_EQ(l.fichier, c.fichier) << c.cas;
        EXPECT_EQ(l.erreur, c.erreur) << c.cas;
        EXPECT_TRUE(l.arguments.isEmpty()) << c.cas;
    }
}

TEST(LigneCommande, VersionAndHelpOnStandardOutput) {
    const Execution version = execute(ligne({"--version"}), commandesZolta());
    EXPECT_EQ(version.code, kSortieSucces);
    EXPECT_EQ(version.sortie, "Zolta Micro " + sVersionAffichee() + "\n");
    EXPECT_EQ(version.sortie, "Zolta Micro v2.0.8\n");
    EXPECT_TRUE(version.erreurs.isEmpty());

    const Execution aide = execute(ligne({"-h"}), commandesZolta());
    EXPECT_EQ(aide.code, kSortieSucces);
    EXPECT_TRUE(aide.erreurs.isEmpty());
    EXPECT_TRUE(aide.sortie.startsWith("Utilisation : zolta [FICHIER]\n"
                                       "              zolta OPTION [ARGUMENTS...]\n\n"))
        << aide.sortie.toStdString();
    EXPECT_TRUE(aide.sortie.endsWith(QString::fromUtf8("Options :\n"
                                                       "  -h, --help     Affiche cette aide.\n"
                                                       "  -v, --version  Affiche la version du "
                                                       "programme.\n"
                                                       "  --export-csv BASE.mkb SORTIE.csv\n"
                                                       "                 Exporte les feuilles de "
                                                       "la base dans un tableau CSV.\n"
                                                       "  --import-csv BASE.mkb FICHIER.csv\n"
                                                       "                 Ajoute à la base les "
                                                       "feuilles d'un tableau CSV, toutes ou "
                                                       "aucune.\n")))
        << aide.sortie.toStdString();
    EXPECT_TRUE(aide.sortie.contains(".zlt") && aide.sortie.contains(".mkb"));
}

TEST(LigneCommande, WrongArgumentsExitWithAHint) {
    const Execution e = execute(ligne({"--imprimer"}), commandesZolta());
    EXPECT_EQ(e.code, kSortieUsage);
    EXPECT_TRUE(e.sortie.isEmpty());
    EXPECT_EQ(e.erreurs, QString::fromUtf8("zolta : option inconnue « --imprimer ».\n"
                                           "Saisissez « zolta --help » pour voir les options.\n"));
}

TEST(LigneCommande, OutputThatCannotBeWrittenFailsTheRun) {
    SortieFermee fermee;
    QTextStream sortie(&fermee);
    QString texteErreurs;
    QTextStream erreurs(&texteErreurs);
    const auto table = commandesZolta();
    const int code = executeLancement(analyseLigneCommande(ligne({"--version"}), table, kDossier),
                                      "zolta", table, sortie, erreurs);
    EXPECT_EQ(code, kSortieEchec);
    EXPECT_EQ(texteErreurs, QString::fromUtf8("zolta : écriture de la sortie impossible.\n"));
}

TEST(LigneCommande, ABatchCommandIsOneMoreEntry) {
    TableEssai essai;
    const Lancement l =
        analyseLigneCommande(ligne({"--essai", "Parc.mkb", "Parc.csv"}), essai.table(), kDossier);
    ASSERT_EQ(nom(l), "essai");
    EXPECT_EQ(l.commande->genre, CommandeLigne::Genre::Traitement);
    EXPECT_EQ(l.arguments, QStringList({"Parc.mkb", "Parc.csv"}));

    const Execution e = execute(ligne({"--essai", "Parc.mkb", "Parc.csv"}), essai.table());
    EXPECT_EQ(e.code, kSortieEchec) << "the handler's own code";
    EXPECT_EQ(essai.vus, QStringList({"Parc.mkb", "Parc.csv"}));
    EXPECT_EQ(e.erreurs, QString::fromUtf8("Base Matériel illisible.\n"));

    const struct {
        QStringList args;
        QString erreur;
    } fautes[] = {
        {ligne({"--essai", "Parc.mkb"}),
         QString::fromUtf8("« --essai » attend 2 arguments (ENTREE.mkb SORTIE.csv) et en a reçu "
                           "1.")},
        {ligne({"--essai", "a", "b", "c"}),
         QString::fromUtf8("« --essai » attend 2 arguments (ENTREE.mkb SORTIE.csv) et en a reçu "
                           "3.")},
        {ligne({"--essai", "a", "b", "--version"}),
         QString::fromUtf8("une seule option à la fois : « --version » et « --essai ».")},
    };
    for (const auto& f : fautes)
        EXPECT_EQ(analyseLigneCommande(f.args, essai.table(), kDossier).erreur, f.erreur)
            << f.args.join(' ').toStdString();

    // The help lists it with what it takes; a long synopsis puts its text below.
    const QString aide = texteAide("zolta", essai.table());
    EXPECT_TRUE(aide.contains("              zolta OPTION [ARGUMENTS...]\n"));
    EXPECT_TRUE(aide.contains("  --essai ENTREE.mkb SORTIE.csv  Essaie une commande de "
                              "traitement.\n"))
        << aide.toStdString();
    EXPECT_TRUE(aide.contains("  --exporte-une-base-vers-un-tableur BASE.mkb SORTIE.csv\n" +
                              QString(33, ' ') + "Une commande au nom long.\n"))
        << aide.toStdString();
}
