#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QTextStream;

namespace zolta {

struct CommandeLigne;

// What a command of the command line is given when it runs.
struct ContexteCommande {
    QString programme;                    // the name the program was started by
    QStringList arguments;                // the command's own arguments, as typed
    std::span<const CommandeLigne> table; // every command, for the help
    QTextStream& sortie;                  // standard output
    QTextStream& erreurs;                 // standard error: French messages
};

// One command of the command line. A command runs instead of the windows and its result
// is the process's exit code. Adding one is one more entry of commandesZolta() and its
// handler: an Information command answers at once and needs no window system; a
// Traitement command works on files offscreen, without showing a window, and reports
// its failures in French on the error stream (messages of the logic go there too, as
// no window is installed).
struct CommandeLigne {
    enum class Genre { Information, Traitement };
    QStringList noms;      // "h", "help": a one-letter name gives -h, a longer one --help
    QStringList arguments; // what it takes, in order, as the help names them
    QString description;   // one line of the help
    Genre genre;
    std::function<int(ContexteCommande&)> execute;
};

// Exit codes.
constexpr int kSortieSucces = 0;
constexpr int kSortieEchec = 1; // the command could not do its work
constexpr int kSortieUsage = 2; // the arguments are wrong

// The program's commands.
std::span<const CommandeLigne> commandesZolta();

// What a launch asks for.
struct Lancement {
    const CommandeLigne* commande = nullptr; // nullptr: the windows
    QStringList arguments;                   // the command's arguments
    QString fichier; // the windows: the file to open at start, absolute; empty when none
    QString erreur;  // not empty: the arguments are wrong, and why (French)
    // The error is an option this table does not know, which may be one of the window
    // system's own (-platform, -style...): only Qt can tell.
    bool optionInconnue = false;
};

// Reads the arguments (the program's name first). A file is made absolute from
// dossierCourant, the folder the program was started in.
Lancement analyseLigneCommande(const QStringList& args, std::span<const CommandeLigne> table,
                               const QString& dossierCourant);

// Runs the launch's command, or reports its error with a hint at --help; returns the exit
// code. Output that cannot be written makes the run fail.
int executeLancement(const Lancement& lancement, const QString& programme,
                     std::span<const CommandeLigne> table, QTextStream& sortie,
                     QTextStream& erreurs);

// The text of --help.
QString texteAide(const QString& programme, std::span<const CommandeLigne> table);

// A file named on the command line, as an absolute path: a "file:" address (what some
// file managers pass) or a path, relative ones taken from dossierCourant.
QString sCheminFichierArgument(const QString& arg, const QString& dossierCourant);

} // namespace zolta
