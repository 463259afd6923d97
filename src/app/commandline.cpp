/*
 * Parses the program's arguments against a table of CommandeLigne, runs the chosen command and
 * writes the help from the same table. analyseLigneCommande turns the arguments into a Lancement,
 * which holds either an error, one command with exactly its arguments, or at most one file to
 * open. executeLancement then prints the error with a hint to --help, or runs the command through
 * a ContexteCommande. A failed flush of the output turns a success into a failure. Since the help,
 * the parser and the run all read the same table, an entry added there is parsed, documented and
 * run.
 */
#include "app/commandline.h"

#include "app/inventaireservice.h"
#include "app/version.h"
#include "core/files.h"
#include "core/messages.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>
#include <QUrl>

namespace zolta {

namespace {

// Names longer than this push the description to a line of its own.
constexpr qsizetype kLargeurColonneMax = 30;

int afficheAide(ContexteCommande& c) {
    // c.table is the table the parser was given, so the help lists exactly the options accepted.
    c.sortie << texteAide(c.programme, c.table);
    return kSortieSucces;
}

int afficheVersion(ContexteCommande& c) {
    c.sortie << kTitreProgramme << ' ' << sVersionAffichee() << '\n';
    return kSortieSucces;
}

// The sheets of a base into a spreadsheet file, without a window.
int exporteCsv(ContexteCommande& c) {
    const QString dossier = QDir::currentPath();
    QString raison;
    // Reasons are gathered in a string so they can be prefixed; the flush at the next step is
    // needed because QTextStream buffers before writing into raison.
    QTextStream flux(&raison);
    if (ExporteBaseEnCsv(sCheminFichierArgument(c.arguments.value(0), dossier),
                         sCheminFichierArgument(c.arguments.value(1), dossier), flux))
        return kSortieSucces;
    flux.flush();
    if (!raison.isEmpty())
        c.erreurs << c.programme << " : " << raison;
    return kSortieEchec;
}

// The rows of a spreadsheet file added to a base, without a window.
int importeCsv(ContexteCommande& c) {
    const QString dossier = QDir::currentPath();
    QString raison;
    QTextStream flux(&raison);
    const bool fait =
        ImporteCsvDansBase(sCheminFichierArgument(c.arguments.value(0), dossier),
                           sCheminFichierArgument(c.arguments.value(1), dossier), c.sortie, flux);
    flux.flush();
    for (const QStringView ligne : QStringView(raison).split(u'\n', Qt::SkipEmptyParts))
        c.erreurs << c.programme << " : " << ligne << '\n';
    return fait ? kSortieSucces : kSortieEchec;
}

QString nomOption(const QString& nom) {
    // One letter takes one dash, longer names two: "h" gives "-h", "export-csv" gives
    // "--export-csv".
    return (nom.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nom;
}

// "-h, --help" followed by the arguments the command takes.
QString syntaxe(const CommandeLigne& commande) {
    // For example "--export-csv BASE.mkb SORTIE.csv", or "-h, --help" for a command without
    // arguments.
    QStringList noms;
    for (const QString& nom : commande.noms)
        noms << nomOption(nom);
    QString texte = noms.join(QStringLiteral(", "));
    if (!commande.arguments.isEmpty())
        texte += QLatin1Char(' ') + commande.arguments.join(QLatin1Char(' '));
    return texte;
}

QString guillemets(const QString& text) {
    return QStringLiteral("« ") + text + QStringLiteral(" »");
}

QString erreurArguments(const CommandeLigne& commande, qsizetype donnes) {
    // last() is the long name when there are two. With export-csv and one argument this gives "«
    // --export-csv » attend 2 arguments (BASE.mkb SORTIE.csv) et en a reçu 1.", with the plural
    // "s" only above one.
    const QString nom = guillemets(nomOption(commande.noms.last()));
    if (commande.arguments.isEmpty())
        return nom + QStringLiteral(" ne prend aucun argument.");
    const qsizetype attendus = commande.arguments.size();
    return nom + QStringLiteral(" attend %1 argument%2 (%3) et en a reçu %4.")
                     .arg(attendus)
                     .arg(attendus > 1 ? QStringLiteral("s") : QString())
                     .arg(commande.arguments.join(QLatin1Char(' ')))
                     .arg(donnes);
}

// The commands given, in table order.
std::vector<const CommandeLigne*> commandesDonnees(const QCommandLineParser& parser,
                                                   std::span<const CommandeLigne> table) {
    std::vector<const CommandeLigne*> donnees;
    // The first name is enough to test, as an option with several names is set by any of them; the
    // order kept is the table's, not the command line's.
    for (const CommandeLigne& commande : table)
        if (parser.isSet(commande.noms.first()))
            donnees.push_back(&commande);
    return donnees;
}

} // namespace

std::span<const CommandeLigne> commandesZolta() {
    using Genre = CommandeLigne::Genre;
    // Static, so the span returned points at storage that lasts for the whole program.
    static const CommandeLigne table[] = {
        {{QStringLiteral("h"), QStringLiteral("help")},
         {},
         QStringLiteral("Affiche cette aide."),
         Genre::Information,
         afficheAide},
        {{QStringLiteral("v"), QStringLiteral("version")},
         {},
         QStringLiteral("Affiche la version du programme."),
         Genre::Information,
         afficheVersion},
        {{QStringLiteral("export-csv")},
         {QStringLiteral("BASE.mkb"), QStringLiteral("SORTIE.csv")},
         QStringLiteral("Exporte les feuilles de la base dans un tableau CSV."),
         Genre::Traitement,
         exporteCsv},
        {{QStringLiteral("import-csv")},
         {QStringLiteral("BASE.mkb"), QStringLiteral("FICHIER.csv")},
         QStringLiteral("Ajoute à la base les feuilles d'un tableau CSV, toutes ou aucune."),
         Genre::Traitement,
         importeCsv},
    };
    return table;
}

QString sCheminFichierArgument(const QString& arg, const QString& dossierCourant) {
    if (arg.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive)) {
        const QUrl url(arg);
        if (url.isLocalFile())
            return QDir::cleanPath(url.toLocalFile());
    }
    return QDir::cleanPath(QDir(dossierCourant).absoluteFilePath(arg));
}

Lancement analyseLigneCommande(const QStringList& args, std::span<const CommandeLigne> table,
                               const QString& dossierCourant) {
    QCommandLineParser parser;
    // The options take no values, so a command's arguments arrive as positional arguments and are
    // counted below.
    for (const CommandeLigne& commande : table)
        parser.addOption(QCommandLineOption(commande.noms, commande.description));
    Lancement l;
    // optionInconnue lets the caller tell an unknown option apart from other parse errors, which
    // quote the parser's own text.
    if (!parser.parse(args)) {
        const QStringList inconnues = parser.unknownOptionNames();
        l.optionInconnue = !inconnues.isEmpty();
        l.erreur = inconnues.isEmpty()
                       ? QStringLiteral("arguments incorrects (") + parser.errorText() + ')'
                       : QStringLiteral("option inconnue ") +
                             guillemets(nomOption(inconnues.first())) + QLatin1Char('.');
        return l;
    }
    const QStringList positionnels = parser.positionalArguments();
    for (const QString& argument : positionnels) {
        // The first unreadable name stops the analysis; its reason gets a lowercase first letter
        // to read after "programme : ".
        if (const QString raison = sNomFichierIllisible(argument); !raison.isEmpty()) {
            l.erreur = raison.front().toLower() + raison.mid(1);
            return l;
        }
    }
    const auto donnees = commandesDonnees(parser, table);
    // Only the first two commands, in table order, are named even when more are given.
    if (donnees.size() > 1) {
        l.erreur = QStringLiteral("une seule option à la fois : ") +
                   guillemets(nomOption(donnees[0]->noms.last())) + QStringLiteral(" et ") +
                   guillemets(nomOption(donnees[1]->noms.last())) + QLatin1Char('.');
        return l;
    }
    if (donnees.size() == 1) {
        const CommandeLigne& commande = *donnees.front();
        // The count must match exactly, so "--help x" is refused like a missing argument.
        if (positionnels.size() != commande.arguments.size()) {
            l.erreur = erreurArguments(commande, positionnels.size());
            return l;
        }
        l.commande = &commande;
        l.arguments = positionnels;
        return l;
    }
    // Without a command, the only positional allowed is the file to open, and a blank one is
    // refused.
    if (positionnels.size() > 1) {
        l.erreur = QStringLiteral("un seul fichier peut être ouvert à la fois.");
        return l;
    }
    if (!positionnels.isEmpty()) {
        if (positionnels.front().trimmed().isEmpty()) {
            l.erreur = QStringLiteral("le nom du fichier à ouvrir est vide.");
            return l;
        }
        l.fichier = sCheminFichierArgument(positionnels.front(), dossierCourant);
    }
    return l;
}

int executeLancement(const Lancement& lancement, const QString& programme,
                     std::span<const CommandeLigne> table, QTextStream& sortie,
                     QTextStream& erreurs) {
    int code = kSortieSucces;
    // An error wins over a command; with neither, nothing runs here and only the output is
    // flushed.
    if (!lancement.erreur.isEmpty()) {
        erreurs << programme << " : " << lancement.erreur << '\n'
                << "Saisissez " << guillemets(programme + QStringLiteral(" --help"))
                << " pour voir les options.\n";
        // kSortieUsage keeps misuse distinct from kSortieEchec, a command that failed.
        code = kSortieUsage;
    } else if (lancement.commande) {
        ContexteCommande contexte{programme, lancement.arguments, table, sortie, erreurs};
        try {
            code = lancement.commande->execute(contexte);
        } catch (const std::bad_alloc&) {
            erreurs << programme << " : " << sMemoireInsuffisante() << '\n';
            code = kSortieEchec;
        }
    }
    // Flushing first makes a write error still in the buffer show in status(). It downgrades only
    // a success, so a usage or failure code is kept.
    sortie.flush();
    if (sortie.status() != QTextStream::Ok) {
        erreurs << programme << " : écriture de la sortie impossible.\n";
        if (code == kSortieSucces)
            code = kSortieEchec;
    }
    erreurs.flush();
    return code;
}

QString texteAide(const QString& programme, std::span<const CommandeLigne> table) {
    // The column width is the longest syntax not over 30 characters. With syntaxes of 10 and 35,
    // largeur is 10, and the 35-character one goes on its own line with its description indented
    // by 14 spaces (largeur + 4).
    qsizetype largeur = 0;
    bool avecArguments = false;
    for (const CommandeLigne& commande : table) {
        const qsizetype l = syntaxe(commande).size();
        if (l <= kLargeurColonneMax)
            largeur = std::max(largeur, l);
        avecArguments = avecArguments || !commande.arguments.isEmpty();
    }
    const QString utilisation = QStringLiteral("Utilisation : ");
    QString texte;
    QTextStream out(&texte);
    // The second usage line is indented by the length of "Utilisation : " to align under the
    // first; " [ARGUMENTS...]" appears only when some command takes arguments.
    out << utilisation << programme << " [FICHIER]\n"
        << QString(utilisation.size(), QLatin1Char(' ')) << programme << " OPTION"
        << (avecArguments ? " [ARGUMENTS...]" : "") << "\n\n"
        << kTitreProgramme
        << " tient l'inventaire d'un parc de micro-ordinateurs par leur place sur les plans\n"
           "du site.\n\n"
           "FICHIER, une base Zolta (.zlt) ou une base Matériel (.mkb), est ouvert au démarrage\n"
           "à la place de la dernière base ouverte. Quand "
        << kTitreProgramme
        << " est déjà lancé, c'est lui qui\n"
           "ouvre le fichier.\n\n"
           "Options :\n";
    for (const CommandeLigne& commande : table) {
        const QString gauche = syntaxe(commande);
        out << "  " << gauche;
        if (gauche.size() > largeur)
            out << '\n' << QString(largeur + 4, QLatin1Char(' '));
        else
            out << QString(largeur - gauche.size() + 2, QLatin1Char(' '));
        out << commande.description << '\n';
    }
    out.flush();
    return texte;
}

} // namespace zolta
