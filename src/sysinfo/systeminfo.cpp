#include "sysinfo/systeminfo.h"

#include "core/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <utility>

namespace zolta {

namespace {

const QString inconnue = QStringLiteral("(inconnue)");
// The kernel keeps at most this many characters of a command name.
constexpr int longueurCommMax = 15;

QString sansGuillemets(const QString& value) {
    if (value.size() >= 2 && value.startsWith('\'') && value.endsWith('\''))
        return value.mid(1, value.size() - 2);
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return value;
    QString out;
    const QString inner = value.mid(1, value.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\' && i + 1 < inner.size())
            ++i;
        out += inner[i];
    }
    return out;
}

// The value after "key :" in a /proc/cpuinfo-like text, key compared without case.
QString valeurDeuxPoints(const QString& text, const QString& key) {
    for (const QString& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        if (line.left(colon).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).simplified();
    }
    return {};
}

} // namespace

QString sValeurOsRelease(const QString& osRelease, const QString& key) {
    for (const QString& raw : osRelease.split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == key)
            return sansGuillemets(line.mid(eq + 1).trimmed());
    }
    return {};
}

QString sNomDistribution(const QString& osRelease) {
    for (const char* key : {"NAME", "PRETTY_NAME"}) {
        const QString value = sValeurOsRelease(osRelease, QString::fromLatin1(key));
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("Linux");
}

QString sVersionNoyau(const QString& kernelRelease) {
    static const QRegularExpression version(QStringLiteral(R"(^(\d+)\.(\d+)(?:\.(\d+))?)"));
    const auto m = version.match(kernelRelease.trimmed());
    if (!m.hasMatch())
        return {};
    const QString build = m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3);
    return m.captured(1) + '.' + m.captured(2) + " (Build " + build + ')';
}

QString sProcesseur(const QString& cpuinfo) {
    // x86 says "model name"; ARM, MIPS and POWER name the processor differently.
    for (const char* key : {"model name", "Processor", "cpu model", "cpu"}) {
        const QString value = valeurDeuxPoints(cpuinfo, QString::fromLatin1(key));
        // Some ARM kernels give "Processor : 0" (a number) besides the model.
        if (!value.isEmpty() && value.front().isLetter())
            return value;
    }
    return inconnue;
}

MemoireSysteme memoireDepuisMeminfo(const QString& meminfo) {
    auto ko = [&](const char* key) -> qint64 {
        const QString value = valeurDeuxPoints(meminfo, QString::fromLatin1(key));
        bool ok = false;
        const qint64 n = value.section(' ', 0, 0).toLongLong(&ok);
        return ok && n >= 0 ? n : -1;
    };
    MemoireSysteme m;
    m.physiqueTotale = ko("MemTotal");
    m.physiqueLibre = ko("MemAvailable");
    if (m.physiqueLibre < 0)
        m.physiqueLibre = ko("MemFree"); // kernels before 3.14
    const qint64 swapTotal = ko("SwapTotal");
    const qint64 swapLibre = ko("SwapFree");
    if (m.physiqueTotale >= 0 && swapTotal >= 0)
        m.virtuelleTotale = m.physiqueTotale + swapTotal;
    if (m.physiqueLibre >= 0 && swapLibre >= 0)
        m.virtuelleLibre = m.physiqueLibre + swapLibre;
    return m;
}

QString sFormatKo(qint64 ko) {
    const QString digits = QString::number(std::max<qint64>(ko, 0));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped + QStringLiteral(" Ko");
}

QString sNomProcessus(const QString& comm, const QString& executable) {
    const QString name = comm.trimmed();
    QString exe = QFileInfo(executable).fileName();
    exe.remove(QStringLiteral(" (deleted)"));
    if (name.size() >= longueurCommMax && exe.startsWith(name))
        return exe;
    return name.isEmpty() ? exe : name;
}

InfosSysteme::InfosSysteme(QString racine) : racine_(std::move(racine)) {}

InfosSysteme& InfosSysteme::machine() {
    static InfosSysteme instance;
    return instance;
}

QString InfosSysteme::lit(const QString& relatif) const {
    QFile f(QDir(racine_).filePath(relatif));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString InfosSysteme::sVersionNoyauBrute() const {
    const QString release = lit(QStringLiteral("proc/sys/kernel/osrelease")).trimmed();
    if (!release.isEmpty() || QDir(racine_) != QDir::root())
        return release;
    return QSysInfo::kernelVersion(); // uname() when /proc is not mounted
}

bool InfosSysteme::bNomVersionSysteme(QString& nom, QString& version) {
    if (sNomSysteme_.isEmpty() || sVersionSysteme_.isEmpty()) {
        const QString v = sVersionNoyau(sVersionNoyauBrute());
        if (v.isEmpty()) {
            MsgErreur(QStringLiteral("Erreur lors de la récupération des informations systèmes"));
            nom.clear();
            version.clear();
            return false;
        }
        QString osRelease = lit(QStringLiteral("etc/os-release"));
        if (osRelease.isEmpty())
            osRelease = lit(QStringLiteral("usr/lib/os-release"));
        sNomSysteme_ = sNomDistribution(osRelease);
        sVersionSysteme_ = v;
    }
    nom = sNomSysteme_;
    version = sVersionSysteme_;
    return true;
}

QString InfosSysteme::sProcesseur() const {
    return zolta::sProcesseur(lit(QStringLiteral("proc/cpuinfo")));
}

MemoireSysteme InfosSysteme::memoire() const {
    return memoireDepuisMeminfo(lit(QStringLiteral("proc/meminfo")));
}

QStringList InfosSysteme::processus() const {
    const QDir proc(QDir(racine_).filePath(QStringLiteral("proc")));
    std::vector<std::pair<qint64, QString>> found;
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QString comm = lit(QStringLiteral("proc/%1/comm").arg(entry));
        const QString exe =
            QFileInfo(proc.filePath(entry + QStringLiteral("/exe"))).symLinkTarget();
        const QString name = sNomProcessus(comm, exe);
        // A process that ended while the folder was read leaves nothing to show.
        if (!name.isEmpty())
            found.emplace_back(pid, name);
    }
    std::sort(found.begin(), found.end());
    QStringList names;
    for (const auto& p : found)
        names << p.second;
    return names;
}

} // namespace zolta
