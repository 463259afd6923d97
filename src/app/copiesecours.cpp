/*
 * Keeps recovery copies of unsaved work: one owner-only folder per workspace under a state root
 * taken from the environment. ecrit prepares the root and the workspace's folder, silences the Ui
 * port, writes the plans, then the base or the removal of an older base copy, and last infos.ini,
 * each through a SafeFile that is committed and then restricted to the owner. lit reads infos.ini
 * back and accepts the copy only when it names this very folder and its files are of the program's
 * own kind. sQuestionSecours turns what lit returns into the offer, with a warning for each
 * original changed on disk.
 */
#include "app/copiesecours.h"

#include "app/appstate.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/safefile.h"
#include "core/uiport.h"
#include "materiel/basereader.h"
#include "materiel/basewriter.h"
#include "plans/planstorage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace zolta {

namespace {

// The one section of infos.ini: ecrit writes it and lit requires it.
const QString kSection = QStringLiteral("Copie de secours");
constexpr QFile::Permissions kFichierPrive = QFile::ReadOwner | QFile::WriteOwner;
// A folder also needs the owner's execute bit, or the owner could not enter it.
constexpr QFile::Permissions kDossierPrive = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A path kept as the bytes the system knows it by, in ASCII: a name that Windows-1252
// cannot hold, or that holds a line end, reads back as it was.
QString sCheminEnClair(const QString& path) {
    // encodeName gives the bytes the system knows the path by; percent-encoding every byte except
    // '/' and the unreserved ASCII letters, digits and marks leaves only ASCII, so "/tmp/a b" is
    // kept as "/tmp/a%20b" and a line end becomes "%0A".
    return QString::fromLatin1(QFile::encodeName(path).toPercentEncoding("/"));
}

QString sCheminLu(const QString& value) {
    // The inverse of sCheminEnClair: the stored text is ASCII, so toLatin1 loses nothing before
    // the bytes are decoded back.
    return QFile::decodeName(QByteArray::fromPercentEncoding(value.toLatin1()));
}

// Written as "size;modifiedNs;hash in hex": a file of 1024 bytes, modified at 5 ns, whose hash
// holds the bytes 0xAB 0xCD, gives "1024;5;abcd"; a missing file gives "absent".
QString sEmpreinte(const FileFingerprint& f) {
    if (!f.exists)
        return QStringLiteral("absent");
    return QString::number(f.size) + QLatin1Char(';') + QString::number(f.modifiedNs) +
           QLatin1Char(';') + QString::fromLatin1(f.hash.toHex());
}

// Anything but three fields, "absent" included, returns a default-constructed fingerprint; with
// three fields, exists is set only when both numbers parse.
FileFingerprint empreinteLue(const QString& value) {
    FileFingerprint f;
    const QStringList parts = value.split(QLatin1Char(';'));
    if (parts.size() != 3)
        return f;
    bool size = false;
    bool time = false;
    f.size = parts[0].toLongLong(&size);
    f.modifiedNs = parts[1].toLongLong(&time);
    f.hash = QByteArray::fromHex(parts[2].toLatin1());
    f.exists = size && time;
    return f;
}

// The writers report through the Ui port: while a copy is written they talk to this one,
// which shows nothing, refuses every question and keeps the first failure for the status
// line. The user's Ui comes back when it goes.
class UiSilencieuse final : public Ui {
public:
    // The previous Ui is installed back by the destructor, so every return of ecrit, early or not,
    // gives the user's Ui back.
    UiSilencieuse() : avant_(&currentUi()) { installUi(this); }
    ~UiSilencieuse() override { installUi(avant_); }
    UiSilencieuse(const UiSilencieuse&) = delete;
    UiSilencieuse& operator=(const UiSilencieuse&) = delete;

    QString echec() const { return echec_; }

    int showBox(Box kind, const QString&, const QString& text) override {
        // Only the first error is kept, folded onto one line by simplified() for the status line;
        // every box, error or not, gets the same fixed answer.
        if (kind == Box::Error && echec_.isEmpty())
            echec_ = text.simplified();
        return 2;
    }
    void setBusyPointer(bool) override {}
    void setHelpText(const QString&) override {}
    QString helpText() const override { return {}; }
    // Each question, dialog and print request is declined with an empty or false answer, so a
    // writer can never wait on the user during a copy.
    bool promptText(const QString&, QString&) override { return false; }
    QString openFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        return {};
    }
    QString openOrNewFileDialog(const QString&, const QString&, const QString&,
                                const QString&) override {
        return {};
    }
    QString saveFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        return {};
    }
    bool printDialog(const QString&, int& copies) override {
        copies = 0;
        return false;
    }
    void beep() override {}
    int openDocument(const QString&) override { return 31; }

private:
    Ui* avant_;
    QString echec_;
};

// A folder of this user's that no one else may enter: created owner-only, a link or a
// folder of someone else's refused.
bool dossierPrive(const QString& path, QString* erreur) {
    // mkpath also creates the missing parents; the permissions it leaves are tightened below.
    if (!QFileInfo::exists(path) && !QDir().mkpath(path)) {
        *erreur = QStringLiteral("création du dossier <") + path + QStringLiteral("> impossible");
        return false;
    }
    struct stat st {};
    // lstat does not follow links, so a symbolic link at the path is not a directory and is
    // refused, as is a directory owned by another effective user.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid()) {
        *erreur =
            QStringLiteral("<") + path + QStringLiteral("> n'est pas un dossier de l'utilisateur");
        return false;
    }
    // 077 covers every group and other bit; when any is set, setPermissions replaces the whole
    // mode with owner read, write and execute.
    if ((st.st_mode & 077) != 0 && !QFile::setPermissions(path, kDossierPrive)) {
        *erreur = QStringLiteral("le dossier <") + path +
                  QStringLiteral("> ne peut pas être réservé à l'utilisateur");
        return false;
    }
    return true;
}

// A copy's file put in place: owner-only, or reported.
bool valide(SafeFile& file, QString* erreur) {
    // commit puts the file in place; the system's reason, when SafeFile has one, follows the path
    // in the message.
    if (!file.commit()) {
        *erreur = QStringLiteral("écriture de <") + file.path() + QStringLiteral("> impossible");
        if (const QString raison = file.erreur().description(); !raison.isEmpty())
            *erreur += QStringLiteral(" : ") + raison;
        return false;
    }
    // The mode is set after the commit, on the file now in place.
    if (!QFile::setPermissions(file.path(), kFichierPrive)) {
        *erreur = QStringLiteral("le fichier <") + file.path() +
                  QStringLiteral("> ne peut pas être réservé à l'utilisateur");
        return false;
    }
    return true;
}

// Each change gives a warning that starts with its own line break, so several warnings stack one
// per line.
QString sAttention(const QString& fichier, FileFingerprint::Change change) {
    switch (change) {
    case FileFingerprint::Change::None:
        return {};
    case FileFingerprint::Change::Modified:
        return sLF + QStringLiteral("Attention : le fichier ") + fichier +
               QStringLiteral(" a été modifié sur le disque depuis cette copie.");
    case FileFingerprint::Change::Removed:
        return sLF + QStringLiteral("Attention : le fichier ") + fichier +
               QStringLiteral(" a été supprimé depuis cette copie.");
    }
    // Reached only for a value outside the enum's three cases.
    return {};
}

} // namespace

bool InfosSecours::espaceChange() const {
    return empreinteEspace.changeOf(espace) != FileFingerprint::Change::None;
}

// No base recorded means nothing of it can have changed.
bool InfosSecours::baseChange() const {
    return !base.isEmpty() && empreinteBase.changeOf(base) != FileFingerprint::Change::None;
}

// With HOME=/home/u and no absolute XDG_STATE_HOME, the root is /home/u/.local/state/zolta-micro;
// when racine_ stays empty, actives() is false and every method does nothing.
CopiesSecours::CopiesSecours(const QProcessEnvironment& env) {
    // A relative XDG_STATE_HOME is to be ignored; without HOME either, no state folder.
    QString etat = env.value(QStringLiteral("XDG_STATE_HOME"));
    if (etat.isEmpty() || QDir::isRelativePath(etat)) {
        const QString home = env.value(QStringLiteral("HOME"));
        etat = home.isEmpty() || QDir::isRelativePath(home)
                   ? QString()
                   : home + QStringLiteral("/.local/state");
    }
    if (!etat.isEmpty())
        racine_ = QDir::cleanPath(etat + QStringLiteral("/zolta-micro"));
}

QString CopiesSecours::dossier(const QString& espace) const {
    // A relative workspace path is first made absolute from the current folder, so the same file
    // gives the same folder wherever it was named from.
    const QByteArray chemin = QFile::encodeName(QFileInfo(espace).absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(chemin, QCryptographicHash::Sha256).toHex();
    // The first 24 hex characters (96 bits) of the SHA-256 of the path's bytes name the folder, so
    // a workspace always maps to the same folder and the folder name holds nothing of the path.
    return racine_ + QLatin1Char('/') + QString::fromLatin1(hash.left(24));
}

QString CopiesSecours::fichierEspace(const QString& dossier) {
    return dossier + QStringLiteral("/espace.zlt");
}

QString CopiesSecours::fichierBase(const QString& dossier) {
    return dossier + QStringLiteral("/base.mkb");
}

QString CopiesSecours::fichierInfos(const QString& dossier) {
    return dossier + QStringLiteral("/infos.ini");
}

bool CopiesSecours::prepareDossier(const QString& dossier, QString* erreur) const {
    // The root is checked before the workspace's folder, and both on every write, so a folder
    // replaced by a link or made readable by others between two copies is caught.
    return dossierPrive(racine_, erreur) && dossierPrive(dossier, erreur);
}

bool CopiesSecours::ecrit(const AppState& etat, const FileFingerprint& espace,
                          const FileFingerprint& base, QString* erreur) {
    QString raison;
    // A caller may pass no string; the reason then goes to a local one, so every later *erreur
    // stays valid.
    if (!erreur)
        erreur = &raison;
    const EspaceTravail& t = etat.travail;
    if (!actives() || !t.ouvert()) {
        *erreur = QStringLiteral("aucun dossier d'état");
        return false;
    }
    const QString d = dossier(t.sNomBaseZolta);
    if (!prepareDossier(d, erreur))
        return false;
    // Installed only after the folders are ready: from here the writers' own error boxes are kept,
    // and echec prefers the writer's first one to the generic reason.
    UiSilencieuse silence;
    const auto echec = [&](const QString& quoi) {
        *erreur = silence.echec().isEmpty() ? quoi : silence.echec();
        return false;
    };
    InfosSecours infos;
    infos.espace = QFileInfo(t.sNomBaseZolta).absoluteFilePath();
    // When no base is loaded, the name the workspace keeps in sBaseNonChargee is recorded instead.
    infos.base = t.sNomBaseM.isEmpty() ? t.sBaseNonChargee : t.sNomBaseM;
    // The base is copied only when one is loaded and its iModifie flag is set.
    infos.baseCopiee = !t.sNomBaseM.isEmpty() && etat.base.info.iModifie != 0;
    // A workspace never written, or whose original was absent when read, has nothing on disk to
    // compare with later.
    infos.espaceNeuf = t.bFichierNeuf || !espace.exists;
    infos.date = horloge();
    infos.empreinteEspace = espace;
    infos.empreinteBase = base;

    // The workspace's copy starts from an empty file: it holds the plans as they are now.
    const std::unique_ptr<SafeFile> plans = EcritPlans(etat.plans, fichierEspace(d), infos.base,
                                                       /*fichierNeuf=*/true);
    if (!plans)
        return echec(QStringLiteral("écriture de <") + fichierEspace(d) +
                     QStringLiteral("> impossible"));
    if (!valide(*plans, erreur))
        return false;
    // The base copy is written after the workspace copy has been committed.
    if (infos.baseCopiee) {
        const std::unique_ptr<SafeFile> fichier = EcritBaseM(etat.base, fichierBase(d));
        if (!fichier)
            return echec(QStringLiteral("écriture de <") + fichierBase(d) +
                         QStringLiteral("> impossible"));
        if (!valide(*fichier, erreur))
            return false;
    } else if (QFileInfo::exists(fichierBase(d)) && !QFile::remove(fichierBase(d))) {
        // The base's changes were saved: an older copy of it must not come back.
        *erreur =
            QStringLiteral("suppression de <") + fichierBase(d) + QStringLiteral("> impossible");
        return false;
    }

    // infos.ini is written after the data files, so it describes files already in place.
    IniDocument doc;
    doc.setValue(kSection, QStringLiteral("Espace"), sCheminEnClair(infos.espace));
    doc.setValue(kSection, QStringLiteral("Base"), sCheminEnClair(infos.base));
    doc.setValue(kSection, QStringLiteral("BaseCopiee"),
                 infos.baseCopiee ? QStringLiteral("1") : QStringLiteral("0"));
    doc.setValue(kSection, QStringLiteral("EspaceNeuf"),
                 infos.espaceNeuf ? QStringLiteral("1") : QStringLiteral("0"));
    doc.setValue(kSection, QStringLiteral("Date"), infos.date.toString(Qt::ISODate));
    doc.setValue(kSection, QStringLiteral("EmpreinteEspace"), sEmpreinte(espace));
    doc.setValue(kSection, QStringLiteral("EmpreinteBase"), sEmpreinte(base));
    SafeFile info(fichierInfos(d));
    const QByteArray bytes = doc.toBytes();
    // A short write counts as a failure; cancel leaves any older infos.ini in place.
    if (!info.open(QIODevice::WriteOnly) || info.write(bytes) != bytes.size()) {
        info.cancel();
        *erreur = QStringLiteral("écriture de <") + info.path() + QStringLiteral("> impossible");
        return false;
    }
    return valide(info, erreur);
}

std::optional<InfosSecours> CopiesSecours::lit(const QString& dossier) const {
    IniDocument doc;
    // A missing or unreadable infos.ini, or one without the section, means no copy.
    if (!doc.load(fichierInfos(dossier)) || !doc.hasSection(kSection))
        return std::nullopt;
    InfosSecours infos;
    infos.espace = sCheminLu(doc.value(kSection, QStringLiteral("Espace")));
    infos.base = sCheminLu(doc.value(kSection, QStringLiteral("Base")));
    infos.baseCopiee = doc.value(kSection, QStringLiteral("BaseCopiee")) == QLatin1String("1");
    infos.espaceNeuf = doc.value(kSection, QStringLiteral("EspaceNeuf")) == QLatin1String("1");
    infos.date = QDateTime::fromString(doc.value(kSection, QStringLiteral("Date")), Qt::ISODate);
    infos.empreinteEspace = empreinteLue(doc.value(kSection, QStringLiteral("EmpreinteEspace")));
    infos.empreinteBase = empreinteLue(doc.value(kSection, QStringLiteral("EmpreinteBase")));
    // A copy is taken back only when it is the copy of that workspace, whole.
    if (infos.espace.isEmpty() || !infos.date.isValid() || this->dossier(infos.espace) != dossier)
        return std::nullopt;
    // The workspace copy must read as one of the program's own workspace files, and a base
    // recorded as copied must be named and read as one of its own bases.
    if (workspaceFileKind(fichierEspace(dossier)) != FileKind::Ours)
        return std::nullopt;
    if (infos.baseCopiee &&
        (infos.base.isEmpty() || baseFileKind(fichierBase(dossier)) != FileKind::Ours))
        return std::nullopt;
    return infos;
}

bool CopiesSecours::existe(const QString& espace) const {
    // Only tells that the folder is there; whether it holds a readable copy is for lit to say.
    return actives() && QFileInfo::exists(dossier(espace));
}

QStringList CopiesSecours::dossiers() const {
    if (!actives())
        return {};
    // QDir::Time sorts by modification time, newest first; links are left out, so a link planted
    // under the root is never offered or removed.
    const QFileInfoList entrees = QDir(racine_).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time);
    QStringList liste;
    for (const QFileInfo& e : entrees)
        liste << e.absoluteFilePath();
    return liste;
}

void CopiesSecours::supprime(const QString& dossier) const {
    // Only a direct child of the root is removed: racine_/abc passes, while racine_/abc/def, the
    // root itself or a path elsewhere returns without touching anything.
    if (!actives() || QFileInfo(dossier).absolutePath() != QFileInfo(racine_).absoluteFilePath())
        return;
    QDir(dossier).removeRecursively();
}

QString sQuestionSecours(const InfosSecours& infos) {
    const QString fichier = QFileInfo(infos.espace).fileName();
    QString texte = QStringLiteral("Récupérer les modifications non enregistrées de ") + fichier +
                    QStringLiteral(" du ") + infos.date.toString(QStringLiteral("dd/MM")) +
                    QStringLiteral(" à ") + infos.date.toString(QStringLiteral("HH:mm")) +
                    QStringLiteral(" ?");
    QString attention;
    // A workspace never written has no original to compare, so no warning about it.
    if (!infos.espaceNeuf)
        attention += sAttention(fichier, infos.empreinteEspace.changeOf(infos.espace));
    // The base is compared only when one was recorded and it existed when read.
    if (!infos.base.isEmpty() && infos.empreinteBase.exists)
        attention +=
            sAttention(QFileInfo(infos.base).fileName(), infos.empreinteBase.changeOf(infos.base));
    if (!attention.isEmpty())
        texte += sLF + attention;
    return texte;
}

} // namespace zolta
