/*
 * Tests whole-file writing through SafeFile. New content is written beside the target and replaces
 * it only once complete, so a write that fails at any point leaves the previous file whole and no
 * temporary file behind. SmallDisk limits the room left. The errno of a failure becomes a
 * ZoltaError with a code and a French description. Settings writes and backup copies go through
 * the same checks and report through FakeUi. In a folder that refuses new files, a document is
 * written in place only after the user agrees.
 */
#include "core/files.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/safefile.h"
#include "support/fakeui.h"
#include "support/smalldisk.h"
#include "support/tempdir.h"
#include "support/userrights.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace zolta;
using zolta::test::FakeUi;
using zolta::test::SmallDisk;
using zolta::test::TempDir;

namespace {

// The file's content before each failing write, expected back unchanged afterwards.
const QByteArray kAncien = "[Infos Plans]\r\nDataPlan=\r\nNbPlan=0\r\n";

// Bigger than the room a test leaves, whatever the form of the small disk.
QByteArray grosTexte(qsizetype size) {
    // Appends numbered sections until the size is reached. Each number is the current length, so
    // lines differ, and the result can pass the requested size by one section.
    QByteArray text;
    while (text.size() < size)
        text += "[Plan" + QByteArray::number(text.size()) + "]\r\nNomPlan=Atelier\r\n";
    return text;
}

} // namespace

// The room left on the disk, and what was written when it ran out: the previous file
// is always whole afterwards, the failure names its cause, and no temporary file stays.
TEST(SafeFile, AWriteThatDoesNotFitLeavesThePreviousFile) {
    // room is what is left on the disk and size what the write needs. 4096 bytes of room makes the
    // write stop in the middle of a line, and 512 KB against 1 MB fails only near the end.
    const struct {
        const char* name;
        qint64 room;
        qsizetype size;
    } cases[] = {
        {"full disk, a small file", 0, 13 * 1024},
        {"4 KB left, cut mid-line", 4096, 13 * 1024},
        {"the last piece does not fit", 512 * 1024, 1024 * 1024},
    };
    for (const auto& c : cases) {
        SmallDisk disk;
        const QString path = disk.write("X.zlt", kAncien);
        disk.fill(c.room);
        ZoltaError error(0, QString());
        EXPECT_FALSE(ecritFichierEntier(path, grosTexte(c.size), &error)) << c.name;
        // The room is released before the checks, so the retry below has room.
        disk.release();
        EXPECT_EQ(TempDir::read(path), kAncien) << c.name;
        EXPECT_EQ(error.systemError(), disk.expectedError()) << c.name;
        EXPECT_EQ(error.description(), disk.expectedDescription()) << c.name;
        // Only the original file is left, so the temporary file was removed after the failure.
        EXPECT_EQ(disk.files(), QStringList{"X.zlt"}) << c.name;

        // With room again the same write goes through.
        const QByteArray text = grosTexte(c.size);
        EXPECT_TRUE(ecritFichierEntier(path, text)) << c.name;
        EXPECT_EQ(TempDir::read(path), text) << c.name;
    }
}

TEST(SafeFile, FailuresBeforeAnyByteKeepTheirCause) {
    TempDir dir;
    const struct {
        const char* name;
        QString path;
        int error;
    } cases[] = {
        {"missing folder", dir.file("absent/X.zlt"), ENOENT},
        {"a folder of that name", dir.path(), EISDIR},
        {"no name", QString(), ENOENT},
    };
    for (const auto& c : cases) {
        // A missing folder and an empty name both give ENOENT, and a folder path gives EISDIR.
        // After a failed open, commit fails too.
        SafeFile file(c.path);
        EXPECT_FALSE(file.open(QIODevice::WriteOnly)) << c.name;
        EXPECT_EQ(file.systemError(), c.error) << c.name;
        EXPECT_FALSE(file.commit()) << c.name;
    }
    // Dropped before the end: nothing appears, the old file stays.
    const QString path = dir.write("B.mkb", "BASE_M\r\n");
    {
        // The file leaves scope without commit, so the partial write is discarded and the target
        // keeps its bytes.
        SafeFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("moitié");
    }
    EXPECT_EQ(TempDir::read(path), "BASE_M\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"B.mkb"});
}

// The settings file and the backups go through the same checks, and say so in French.
TEST(SafeFile, SettingsAndBackupsOnAFullDisk) {
    FakeUi ui;
    SmallDisk disk;
    const QString ini = disk.write("Zolta32.ini", "[Options]\r\nbak_file=-1\r\n");
    const QString source = disk.write("X.zlt", grosTexte(64 * 1024));
    const QString backup = disk.write("X.bak", kAncien);
    disk.fill();

    // Each of the three writes fails on the full disk, and each leaves its file as it was.
    EXPECT_FALSE(PutIniString("Options", "Nom", QString(300, u'n'), ini));
    EXPECT_FALSE(PutIniInt("Options", "top", 7, ini));
    EXPECT_FALSE(bCopieFichier(source, backup));
    disk.release();

    EXPECT_EQ(TempDir::read(ini), "[Options]\r\nbak_file=-1\r\n");
    EXPECT_EQ(TempDir::read(backup), kAncien);
    EXPECT_EQ(disk.files(), QStringList({"X.bak", "X.zlt", "Zolta32.ini"}));
    // The common ending of each error: code 61, the disk's description, then the French system
    // text.
    const QString cause = " : 61\r\n\r\n" + disk.expectedDescription() + "\r\n\r\n" +
                          sMessageSysteme(disk.expectedError());
    const QStringList errors = ui.errors();
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors[0].startsWith("* ERREUR ECRITURE INI *\r\n\r\n" + ini))
        << qPrintable(errors[0]);
    EXPECT_TRUE(errors[0].endsWith(cause)) << qPrintable(errors[0]);
    EXPECT_TRUE(errors[1].startsWith("PutIniInt() : Erreur d'écriture dans le fichier <" + ini));
    EXPECT_TRUE(errors[1].endsWith(cause)) << qPrintable(errors[1]);
    EXPECT_EQ(errors[2],
              "Copie du fichier <" + source + "> vers <" + backup + "> impossible" + cause);
}

TEST(SafeFile, SystemErrorsAreToldInFrench) {
    const struct {
        int error;
        int code;
        const char* description;
    } cases[] = {
        {ENOSPC, 61, "Disque plein"},
        {EDQUOT, 61, "Quota disque dépassé"},
        {EFBIG, 61, "Fichier trop volumineux"},
        {EROFS, 70, "Support en lecture seule"},
        {EACCES, 70, "Permission refusée"},
        {EIO, 57, "Erreur d'entrée-sortie sur le disque"},
        {ENOENT, 76, "Chemin d'accès introuvable"},
        {0, 75, "Erreur d'accès chemin/fichier"},
    };
    for (const auto& c : cases) {
        // erreurFichier maps errno to a code: 61 for lack of room, 70 for a read-only medium or a
        // refused right, 57 for I/O, 76 for a missing path, and 75 for 0.
        const ZoltaError e = erreurFichier(c.error);
        EXPECT_EQ(e.code(), c.code) << c.description;
        EXPECT_EQ(e.description(), QString::fromUtf8(c.description));
        EXPECT_EQ(e.systemError(), c.error);
    }
    // Never the C library's English, nor "Unknown error", whatever the number.
    for (int error : {ENOSPC, EDQUOT, EROFS, EACCES, EIO, EFBIG, ENOENT, EXDEV, ESTALE, 4242}) {
        const QString text = sMessageSysteme(error);
        EXPECT_FALSE(text.isEmpty()) << error;
        EXPECT_NE(text, QString::fromLocal8Bit(std::strerror(error))) << error;
        EXPECT_FALSE(text.contains("rror")) << qPrintable(text);
    }
    EXPECT_EQ(sMessageSysteme(4242), "Erreur système n° 4242.");
    EXPECT_TRUE(sMessageSysteme(0).isEmpty());
}

// A folder that takes no new file while the file itself may be rewritten (a share where
// documents may be changed but not added): the user's documents are written straight
// into the file only once the user agrees; other files are simply not saved.
TEST(SafeFile, AFolderThatTakesNoNewFileAsksBeforeWritingInPlace) {
    TempDir dir;
    const QString folder = dir.file("partage");
    QDir().mkpath(folder);
    const QString path = folder + "/site.zlt";
    QFile::copy(dir.write("modele", kAncien), path);
    // The file can be written, but the folder is limited to read and search below, so no new file
    // can be created beside it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                    QFile::WriteOther);
    QFile::setPermissions(folder,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString question =
        "Le dossier du fichier <" + path +
        "> n'accepte pas de nouveau fichier : il ne peut pas être enregistré sans risque (une "
        "nouvelle version est d'ordinaire écrite à côté, puis mise à sa place une fois "
        "complète).\n\nOui : écrire directement dans le fichier (un incident pendant "
        "l'écriture, un disque plein, pourrait le laisser incomplet).\nNon ou Annuler : ne pas "
        "l'enregistrer.";
    {
        test::UserRights user;
        struct Case {
            const char* name;
            SafeFile::DirectWrite mode;
            int answer; // 0: no question expected
            bool written;
        };
        const Case cases[] = {
            {"settings or backup: not asked", SafeFile::DirectWrite::Never, 0, false},
            {"document, refused", SafeFile::DirectWrite::AskUser, IDNO, false},
            {"document, agreed", SafeFile::DirectWrite::AskUser, IDYES, true},
        };
        for (const Case& c : cases) {
            FakeUi ui;
            if (c.answer)
                ui.answer(c.answer);
            ZoltaError error(0, QString());
            const QByteArray nouveau = QByteArray("[Infos Plans]\r\nNbPlan=1\r\n") + c.name;
            // With Never the write fails with EACCES and nothing is asked. With AskUser the
            // question is asked: IDNO keeps the old file and IDYES writes straight into it.
            EXPECT_EQ(ecritFichierEntier(path, nouveau, &error, c.mode), c.written) << c.name;
            EXPECT_EQ(ui.questions(), c.answer ? QStringList{question} : QStringList()) << c.name;
            EXPECT_EQ(TempDir::read(path), c.written ? nouveau : kAncien) << c.name;
            if (!c.written) {
                EXPECT_EQ(error.systemError(), EACCES) << c.name;
            }
        }
    }
    // Write permission is given back so the listing, and the later cleanup of the folder, can
    // work. The listing shows that no temporary file was left.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"site.zlt"});
}
