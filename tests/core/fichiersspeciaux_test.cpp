// Names that designate something other than a regular file: a pipe, a device, a socket, or
// a link to one of them. Nothing reads them as data, blocks on them or replaces them.
#include "core/filelock.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/safefile.h"
#include "support/fakeui.h"
#include "support/tempdir.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::TempDir;

namespace {

// A folder holding one name of each kind.
struct Noms {
    TempDir dir;
    QString fichier = dir.write(QStringLiteral("Parc.zlt"), "[Infos Plans]\r\nNbPlan=0\r\n");
    QString tube = dir.file(QStringLiteral("tube"));
    QString lienPeripherique = dir.file(QStringLiteral("null"));
    QString lienTube = dir.file(QStringLiteral("lien-tube"));
    QString lienFichier = dir.file(QStringLiteral("lien-fichier"));
    QString socket = dir.file(QStringLiteral("socket"));
    QString dossier = dir.path();
    int fdSocket = -1;

    Noms() {
        EXPECT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), lienPeripherique));
        EXPECT_TRUE(QFile::link(tube, lienTube));
        EXPECT_TRUE(QFile::link(fichier, lienFichier));
        fdSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(socket);
        std::memcpy(addr.sun_path, p.constData(), std::min<size_t>(p.size(), 100));
        EXPECT_EQ(::bind(fdSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    }
    ~Noms() { ::close(fdSocket); }
};

bool estPeripherique(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

} // namespace

TEST(FichiersSpeciaux, OnlyRegularFilesAreRead) {
    Noms n;
    const struct {
        QString path;
        qint64 limite;
        RefusLecture refus;
    } cas[] = {
        {n.fichier, kTailleMaxIni, RefusLecture::Aucun},
        {n.lienFichier, kTailleMaxIni, RefusLecture::Aucun},
        {n.fichier, 4, RefusLecture::TropGros},
        {n.tube, kTailleMaxIni, RefusLecture::PasOrdinaire},
        {n.lienTube, kTailleMaxIni, RefusLecture::PasOrdinaire},
        {n.lienPeripherique, kTailleMaxIni, RefusLecture::PasOrdinaire},
        {QStringLiteral("/dev/zero"), kTailleMaxIni, RefusLecture::PasOrdinaire},
        {n.socket, kTailleMaxIni, RefusLecture::PasOrdinaire},
        {n.dossier, kTailleMaxIni, RefusLecture::PasOrdinaire},
        {n.dir.file(QStringLiteral("absent.zlt")), kTailleMaxIni, RefusLecture::Absent},
    };
    for (const auto& c : cas) {
        QFile file;
        RefusLecture refus = RefusLecture::Illisible;
        EXPECT_EQ(ouvreFichierOrdinaire(file, c.path, c.limite, &refus),
                  c.refus == RefusLecture::Aucun)
            << c.path.toStdString();
        EXPECT_EQ(refus, c.refus) << c.path.toStdString();
        EXPECT_EQ(file.isOpen(), c.refus == RefusLecture::Aucun) << c.path.toStdString();
        if (file.isOpen()) {
            EXPECT_TRUE(file.readAll().startsWith("[Infos Plans]"));
        }
    }
    EXPECT_EQ(sTexteRefusLecture(RefusLecture::PasOrdinaire, n.tube, kTailleMaxIni),
              QStringLiteral("Le fichier <") + n.tube +
                  QStringLiteral("> n'est pas un fichier ordinaire (périphérique, tube ou "
                                 "socket) : il n'est pas lu."));
    EXPECT_TRUE(sTexteRefusLecture(RefusLecture::TropGros, n.fichier, kTailleMaxIni)
                    .endsWith(QStringLiteral("dépasse la taille qu'il peut avoir (256 Mo) : il "
                                             "n'est pas lu.")));

    // The readers built on it: a settings file or a base that is a pipe is not read (and does
    // not wait for a writer), and is told as such.
    FakeUi ui;
    IniDocument ini;
    EXPECT_FALSE(ini.load(n.tube));
    EXPECT_EQ(iOuvreFichierLecture(n.lienTube), nullptr);
    ASSERT_EQ(ui.errors().size(), 1);
    EXPECT_TRUE(ui.errors()[0].contains(QStringLiteral("n'est pas un fichier ordinaire")));
    QFile base(n.tube);
    EXPECT_EQ(ouvrePourReconnaitre(base), FileKind::Foreign);
}

TEST(FichiersSpeciaux, NothingButARegularFileIsReplaced) {
    Noms n;
    for (const QString& cible : {n.tube, n.lienTube, n.lienPeripherique, n.socket}) {
        SafeFile file(cible);
        EXPECT_FALSE(file.open(QIODevice::WriteOnly)) << cible.toStdString();
        EXPECT_EQ(file.systemError(), kFichierSpecial);
        EXPECT_EQ(file.erreur().description(),
                  QStringLiteral("Le nom désigne un périphérique, un tube ou une socket, pas un "
                                 "fichier ordinaire"));
        EXPECT_FALSE(ecritFichierEntier(cible, "x"));
    }
    EXPECT_TRUE(estPeripherique(QStringLiteral("/dev/null")));
    EXPECT_TRUE(QFileInfo(n.lienPeripherique).isSymLink());
    EXPECT_FALSE(QFileInfo(n.tube).isFile());
    // A link to a regular file is written through, as before.
    EXPECT_TRUE(ecritFichierEntier(n.lienFichier, "nouveau"));
    EXPECT_EQ(TempDir::read(n.fichier), QByteArray("nouveau"));
}

// A lock file planted as a pipe: the file is taken by someone unknown, told at once, never
// read (which would wait forever).
TEST(FichiersSpeciaux, ALockPlantedAsAPipeDoesNotFreeze) {
    TempDir dir;
    const QString espace = dir.write(QStringLiteral("Parc.zlt"), "[Infos Plans]\r\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(FileLock::lockPath(espace)).constData(), 0600), 0);
    EXPECT_EQ(FileLock::status(espace), FileLock::Status::Taken);
    FileLock verrou;
    EXPECT_FALSE(verrou.acquire(espace));
}

// A name the settings file could not hold as it is (a line break) or that the system would
// not find again (bytes that are not UTF-8, read as U+FFFD) is refused where it is chosen,
// as a cancelled choice, with the reason.
TEST(FichiersSpeciaux, NamesThatCannotBeKeptAreRefusedWhereChosen) {
    const QString saut = QStringLiteral("/parc/Site\nB.zlt");
    const QString octets = QStringLiteral("/parc/plan\uFFFD.pdf");
    EXPECT_TRUE(sNomFichierIllisible(QStringLiteral("/parc/Siège social.zlt")).isEmpty());
    EXPECT_TRUE(sNomFichierIllisible(saut).contains(QStringLiteral("retour à la ligne")));
    EXPECT_TRUE(sNomFichierIllisible(octets).contains(QStringLiteral("pas du texte UTF-8")));

    FakeUi ui;
    ui.openFile(saut).saveFile(octets).saveFile(QStringLiteral("/parc/Siège social.zlt"));
    EXPECT_EQ(sDialogueOuvrir(QString(), QString(), QString(), QString()), QString());
    EXPECT_EQ(sDialogueEnregistrer(QString(), QString(), QString(), QString()), QString());
    EXPECT_EQ(sDialogueEnregistrer(QString(), QString(), QString(), QString()),
              QStringLiteral("/parc/Siège social.zlt"));
    ASSERT_EQ(ui.errors().size(), 2);
    EXPECT_TRUE(ui.errors()[0].startsWith(QStringLiteral("Le nom de fichier </parc/Site\nB.zlt>")));
    EXPECT_TRUE(ui.errors()[1].contains(QStringLiteral("Renommez le fichier")));
}
