#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zolta {

// Facts about the computer the program runs on, read from the kernel's and the
// distribution's own files. The folder they are read below is "/" for this computer;
// tests give a folder laid out the same way (etc/os-release, proc/...).

// A value of an os-release file (KEY=value, the value possibly quoted and escaped);
// empty when the key is absent.
QString sValeurOsRelease(const QString& osRelease, const QString& key);
// The distribution's name: NAME, else PRETTY_NAME, else "Linux" (the file format's
// own default).
QString sNomDistribution(const QString& osRelease);
// A kernel release such as "6.1.0-18-amd64" as "6.1 (Build 0)": major, minor and
// patch level; empty when the text does not start with a version number.
QString sVersionNoyau(const QString& kernelRelease);
// The processor's model name from /proc/cpuinfo, "(inconnue)" when none is given.
QString sProcesseur(const QString& cpuinfo);

// Memory totals in Ko (1024 bytes), -1 when the kernel does not give them.
struct MemoireSysteme {
    qint64 physiqueTotale = -1;
    qint64 physiqueLibre = -1;
    qint64 virtuelleTotale = -1; // memory + swap
    qint64 virtuelleLibre = -1;
};
MemoireSysteme memoireDepuisMeminfo(const QString& meminfo);
// A count of Ko with its digits grouped by three, separated by blanks: "65 536 Ko".
QString sFormatKo(qint64 ko);

// The name a process is listed by: its command name, or the file name of its
// executable when the kernel cut the command name (15 characters) and the executable
// is readable.
QString sNomProcessus(const QString& comm, const QString& executable);

class InfosSysteme {
public:
    explicit InfosSysteme(QString racine = QStringLiteral("/"));

    // This computer, shared by every window of the run, so that the name and version
    // of the system are asked only once.
    static InfosSysteme& machine();

    // Name and version of the system; once found they are kept for the rest of the
    // run. On failure the user is told and both stay empty.
    bool bNomVersionSysteme(QString& nom, QString& version);
    QString sProcesseur() const;
    MemoireSysteme memoire() const;
    // The running processes by name, in process-number order.
    QStringList processus() const;

private:
    QString lit(const QString& relatif) const;
    QString sVersionNoyauBrute() const;

    QString racine_;
    QString sNomSysteme_;
    QString sVersionSysteme_;
};

} // namespace zolta
