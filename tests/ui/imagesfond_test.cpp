// The plans' background pictures a file or a co-user may plant: special files, files too
// large in bytes or in pixels, corrupt pictures and metafiles. Each is refused with its
// reason in French, without blocking, swelling or crashing, and a plan whose picture is
// refused opens without it and says why once.
#include "core/files.h"
#include "core/messages.h"
#include "core/uiport.h"
#include "plans/etatplans.h"
#include "ui/plans/backgroundpicture.h"
#include "ui/ports/qtui.h"
#include "ui/printing/plandrawing.h"

#include "planshell.h"
#include "realdialogs.h"

#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

using namespace zolta;
using namespace zolta::test;

namespace {

QByteArray mot(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray double_mot(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray grand(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// A bitmap header announcing largeur × hauteur pixels of 24 bits, with no pixels after it.
QByteArray enteteBmp(quint32 largeur, quint32 hauteur) {
    return "BM" + double_mot(54) + double_mot(0) + double_mot(54) + double_mot(40) +
           double_mot(largeur) + double_mot(hauteur) + mot(1) + mot(24) + double_mot(0) +
           double_mot(0) + double_mot(2835) + double_mot(2835) + double_mot(0) + double_mot(0);
}

// A GIF whose screen and first picture announce largeur × hauteur, then a few codes.
QByteArray enteteGif(quint16 largeur, quint16 hauteur) {
    return "GIF89a" + mot(largeur) + mot(hauteur) + QByteArray("\x00\x00\x00", 3) + ',' + mot(0) +
           mot(0) + mot(largeur) + mot(hauteur) + QByteArray("\x00\x02\x02\x4c\x01\x00;", 7);
}

quint32 crc32(const QByteArray& octets) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : octets) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray morceauPng(const QByteArray& type, const QByteArray& donnees) {
    return grand(quint32(donnees.size())) + type + donnees + grand(crc32(type + donnees));
}

// A PNG cut after its header (and what follows it).
QByteArray debutPng(quint32 largeur, quint32 hauteur, const QByteArray& suite = {}) {
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           morceauPng("IHDR",
                      grand(largeur) + grand(hauteur) + QByteArray("\x08\x02\x00\x00\x00", 5)) +
           suite;
}

// A placeable metafile: its frame (in units of `unites` a inch), its header, then `corps`.
QByteArray metafichier(quint16 droite, quint16 bas, quint16 unites, const QByteArray& corps,
                       quint32 taille = 0) {
    QByteArray cle = double_mot(0x9AC6CDD7u) + mot(0) + mot(0) + mot(0) + mot(droite) + mot(bas) +
                     mot(unites) + double_mot(0);
    quint16 somme = 0;
    for (int k = 0; k < 10; ++k)
        somme ^= qFromLittleEndian<quint16>(cle.constData() + 2 * k);
    cle += mot(somme);
    const QByteArray fin = double_mot(3) + mot(0);
    const quint32 mots = taille ? taille : quint32(9 + (corps.size() + fin.size()) / 2);
    return cle + mot(1) + mot(9) + mot(0x0300) + double_mot(mots) + mot(0) + double_mot(3) +
           mot(0) + corps + fin;
}

// A plan window test's workspace: plans named by their pictures' paths.
QByteArray espaceDe(const QStringList& fonds) {
    QByteArray texte =
        "[Infos Plans]\r\nDataPlan=\r\nNbPlan=" + QByteArray::number(fonds.size()) + "\r\n\r\n";
    for (int k = 0; k < fonds.size(); ++k)
        texte +=
            "[Plan" + QByteArray::number(k) + "]\r\nNomPlan=\xC9tage " + QByteArray::number(k + 1) +
            "\r\nFondPlan=" + QFile::encodeName(fonds[k]) +
            "\r\nDiversPlan=0#@#0\r\nTaillePlan=0#@#0#@#0#@#6000#@#4000\r\nNbIconePlan=0\r\n\r\n";
    return texte;
}

QString tropDePixels(int largeur, int hauteur) {
    return QStringLiteral("est trop grande (%1 × %2 pixels, au plus 50 millions de pixels)")
        .arg(largeur)
        .arg(hauteur);
}
const QString TropDePixels = tropDePixels(60000, 60000);
const QString Illisible = QStringLiteral(
    "n'est pas une image lisible (BMP, GIF, PNG, JPEG ou WMF) ou elle est endommagée");

QString refusImage(const QString& chemin, const QString& pourquoi) {
    return QStringLiteral("L'image <") + chemin + QStringLiteral("> ") + pourquoi +
           QStringLiteral(" : elle n'est pas affichée.");
}

} // namespace

class ImagesFondTest : public QObject {
    Q_OBJECT
private slots:
    void refusees_data();
    void refusees();
    void lues();
    void dessinApart();
    void planDitUneFois();
    void planDitUneFoisDansLaVraieBoite();
};

void ImagesFondTest::refusees_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison"); // empty: the file-level refusal of core

    QTest::newRow("bitmap of 10000 × 10000")
        << "vaste.bmp" << enteteBmp(10000, 10000) << tropDePixels(10000, 10000);
    // Past what Qt's reader takes for a bitmap at all.
    QTest::newRow("bitmap of 60000 × 60000")
        << "immense.bmp" << enteteBmp(60000, 60000) << Illisible;
    QTest::newRow("GIF of 60000 × 60000") << "vaste.gif" << enteteGif(60000, 60000) << TropDePixels;
    QTest::newRow("PNG of 60000 × 60000")
        << "vaste.png"
        << debutPng(60000, 60000, morceauPng("IDAT", "\x78\x9c") + morceauPng("IEND", {}))
        << TropDePixels;
    QTest::newRow("metafile of 32767 inches")
        << "vaste.wmf" << metafichier(32767, 32767, 1, {})
        << QStringLiteral("est trop grande (3145632 × 3145632 pixels, au plus 50 millions "
                          "de pixels)");
    QTest::newRow("truncated PNG")
        << "coupe.png" << debutPng(40, 30, morceauPng("IDAT", "\x78\x9c\x01\x02")) << Illisible;
    QTest::newRow("PNG with a wrong check sum")
        << "abime.png" << debutPng(40, 30).replace(29, 1, "X") << Illisible;
    QTest::newRow("bitmap without its pixels") << "vide.bmp" << enteteBmp(400, 300) << Illisible;
    QTest::newRow("metafile of garbage")
        << "brouille.wmf" << metafichier(800, 600, 1440, QByteArray(600, '\xA5')) << Illisible;
    QTest::newRow("metafile that lies on its length")
        << "menteur.wmf" << metafichier(800, 600, 1440, mot(5) + mot(0x7FFF), 0x7FFFFFFF)
        << Illisible;
    // The library would allocate its largest record, as the header gives it, first.
    QTest::newRow("metafile whose largest record is 3 Go")
        << "gourmand.wmf" << QByteArray::fromHex("010009000003016500000000207565000000") + mot(0)
        << Illisible;
    QTest::newRow("placeable metafile whose largest record is 3 Go")
        << "gourmand2.wmf"
        << metafichier(800, 600, 1440, QByteArray(64, '\0')).replace(34, 4, double_mot(0x60710000))
        << Illisible;
    QTest::newRow("text") << "notes.bmp" << QByteArray("date de la panne : 03/05\n") << Illisible;
    QTest::newRow("vector picture")
        << "plan.svg"
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>")
        << Illisible;
    QTest::newRow("pipe") << "tube.bmp" << QByteArray() << QString();
    QTest::newRow("device") << "/dev/zero" << QByteArray() << QString();
    QTest::newRow("folder") << "dossier.gif" << QByteArray() << QString();
    QTest::newRow("too large a file") << "enorme.bmp" << QByteArray() << QString();
}

// Each planted picture is refused with its reason, and nothing of it is shown.
void ImagesFondTest::refusees() {
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    TempDir dir;
    const QString chemin = nom.startsWith(u'/') ? nom : dir.file(nom);
    QString attendu = refusImage(chemin, raison);
    if (!contenu.isEmpty()) {
        dir.write(nom, contenu);
    } else if (nom == QStringLiteral("tube.bmp")) {
        QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        attendu = sTexteRefusLecture(RefusLecture::PasOrdinaire, chemin, kTailleMaxImage);
    } else if (nom == QStringLiteral("dossier.gif")) {
        QVERIFY(QDir(dir.path()).mkdir(nom));
        attendu = sTexteRefusLecture(RefusLecture::PasOrdinaire, chemin, kTailleMaxImage);
    } else if (nom == QStringLiteral("enorme.bmp")) {
        // Sparse: it takes no room on the disk.
        QFile gros(chemin);
        QVERIFY(gros.open(QIODevice::WriteOnly) && gros.write(enteteBmp(10, 10)) > 0 &&
                gros.resize(kTailleMaxImage + 1));
        gros.close();
        attendu = sTexteRefusLecture(RefusLecture::TropGros, chemin, kTailleMaxImage);
    } else {
        attendu = sTexteRefusLecture(RefusLecture::PasOrdinaire, chemin, kTailleMaxImage);
    }
    const ImageFond fond = ChargeImageFond(chemin);
    QVERIFY(!fond.valide());
    QVERIFY(fond.tailleTwips.isEmpty());
    QCOMPARE(fond.refus, attendu);
}

// The pictures of the fixtures are read, the metafile drawn apart; a missing file is not
// shown and not refused (a plan whose picture is gone opens without a word).
void ImagesFondTest::lues() {
    const struct {
        const char* nom;
        QSize pixels;
    } cas[] = {{"petit.bmp", {120, 80}},
               {"petit.gif", {120, 80}},
               {"petit.png", {120, 80}},
               {"petit.jpg", {120, 80}},
               {"etage.wmf", {800, 480}}};
    for (const auto& c : cas) {
        const ImageFond fond =
            ChargeImageFond(Donnees + QStringLiteral("/pictures/") + QLatin1String(c.nom));
        QVERIFY2(fond.valide(), qPrintable(fond.refus));
        QCOMPARE(fond.image.size(), c.pixels);
        QCOMPARE(fond.tailleTwips, c.pixels * 15);
        QVERIFY(fond.refus.isEmpty());
    }
    TempDir dir;
    const ImageFond absente = ChargeImageFond(dir.file(QStringLiteral("partie.bmp")));
    QVERIFY(!absente.valide());
    QVERIFY(absente.refus.isEmpty());
}

// The program draws a metafile for its parent: the PNG on its output, or its reason in
// French on its error stream and a failure code; the same drawing as in the process.
void ImagesFondTest::dessinApart() {
    const QString zolta = QCoreApplication::applicationDirPath() + QStringLiteral("/zolta");
    const QByteArray etage = TempDir::read(Donnees + QStringLiteral("/pictures/etage.wmf"));
    const struct {
        const char* cas;
        QByteArray entree;
        int code;
        QString erreur;
    } cas[] = {
        {"a floor plan", etage, 0, {}},
        {"garbage", metafichier(800, 600, 1440, QByteArray(600, '\xA5')), 1, Illisible},
        {"too large a frame", metafichier(32767, 32767, 1, {}), 1,
         QStringLiteral("est trop grande (3145632 × 3145632 pixels, au plus 50 millions de "
                        "pixels)")},
    };
    for (const auto& c : cas) {
        QProcess dessin;
        dessin.start(zolta, {QStringLiteral("--zolta-dessine-wmf")});
        QVERIFY2(dessin.waitForStarted(), c.cas);
        dessin.write(c.entree);
        dessin.closeWriteChannel();
        QVERIFY2(dessin.waitForFinished(), c.cas);
        QCOMPARE(dessin.exitCode(), c.code);
        QCOMPARE(QString::fromUtf8(dessin.readAllStandardError()), c.erreur);
        const QByteArray png = dessin.readAllStandardOutput();
        if (c.code == 0) {
            QString refus;
            QCOMPARE(png, dessineMetafichier(etage, &refus));
            QCOMPARE(QImage::fromData(png, "PNG").size(), QSize(800, 480));
        } else {
            QVERIFY2(png.isEmpty(), c.cas);
        }
    }
}

// A workspace whose plans have refused pictures opens them without their pictures and says
// why once, in one message for all; a missing picture is not said. Drawing the plans again,
// zooming, arranging the windows, printing them and bringing a deleted plan back say nothing
// more.
void ImagesFondTest::planDitUneFois() {
    PlanShell s;
    const QString vaste = s.dir.write(QStringLiteral("vaste.gif"), enteteGif(60000, 60000));
    const QString tube = s.dir.file(QStringLiteral("tube.gif"));
    QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString absente = s.dir.file(QStringLiteral("partie.bmp"));
    const QString espace =
        s.dir.write(QStringLiteral("site.zlt"), espaceDe({vaste, tube, absente, vaste}));
    s.ui.openFile(espace);
    s.trigger(QStringLiteral("MenuBaseOuvrir"));
    QCOMPARE(s.etat().iNbrePlan(), 4);
    QTRY_COMPARE(s.ui.errors().size(), 1);
    const QString refusVaste = QStringLiteral(" » s'affiche sans son image de fond.\r\n") +
                               refusImage(vaste, TropDePixels);
    QCOMPARE(s.ui.errors().first(),
             QStringLiteral("Le plan « Étage 1") + refusVaste + QStringLiteral("\r\n\r\n") +
                 QStringLiteral("Le plan « Étage 2 » s'affiche sans son image de fond.\r\n") +
                 sTexteRefusLecture(RefusLecture::PasOrdinaire, tube, kTailleMaxImage) +
                 QStringLiteral("\r\n\r\n") + QStringLiteral("Le plan « Étage 4") + refusVaste +
                 QStringLiteral("\r\n\r\n"));
    for (int slot = 0; slot < 4; ++slot) {
        PlanForm* form = s.plans->planForm(slot);
        QVERIFY(form->surface()->image().isNull());
        QVERIFY(form->tailleImage().isEmpty());
        // The path stays, for the next save.
        QCOMPARE(form->plan()->sFondPlan(), QStringList({vaste, tube, absente, vaste})[slot]);
    }

    // Drawn again, zoomed, arranged, printed.
    for (const char* commande :
         {"MenuPlanZoomAvant", "MenuPlanZoomArriere", "MenuFenetreCascade", "MenuFenetreMosaicH"})
        s.trigger(QString::fromLatin1(commande));
    s.surface()->repaint();
    DessinateurPlan dessinateur;
    QImage page(400, 300, QImage::Format_RGB32);
    QPainter peintre(&page);
    dessinateur.dessine(peintre, *s.plans->planForm(0)->plan(), QRectF(0, 0, 6000, 4000),
                        QRectF(0, 0, 400, 300));
    peintre.end();
    QCOMPARE(dessinateur.refus(), QStringList{refusImage(vaste, TropDePixels)});

    // Deleted, then brought back by Annuler.
    s.plans->mdiArea()->setActiveSubWindow(s.plans->fenetre(0));
    QCOMPARE(s.etat().iIdPlan(), 0);
    s.ui.answer(IDYES);
    s.trigger(QStringLiteral("MenuPlanSupprimer"));
    QTRY_COMPARE(s.etat().iNbrePlan(), 3);
    s.trigger(QStringLiteral("MenuPlanAnnuler"));
    QTRY_COMPARE(s.etat().iNbrePlan(), 4);
    QVERIFY(s.plans->planForm(0));
    QTest::qWait(50);
    QCOMPARE(s.ui.errors().size(), 1);
}

// The same through the real message box: one box, its French text, then the plan without
// its picture.
void ImagesFondTest::planDitUneFoisDansLaVraieBoite() {
    PlanShell s;
    const QString vaste = s.dir.write(QStringLiteral("vaste.gif"), enteteGif(60000, 60000));
    const QString espace = s.dir.write(QStringLiteral("site.zlt"), espaceDe({vaste}));
    QtUi qtUi;
    installUi(&qtUi);
    QStringList boites;
    // Every box is counted and closed, for as long as the test runs.
    QTimer veille;
    connect(&veille, &QTimer::timeout, this, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite)
            return;
        boites << boite->text();
        const QString captures = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
        if (boites.size() == 1 && !captures.isEmpty())
            boite->grab().save(QDir(captures).filePath(QStringLiteral("image-refusee.png")));
        QTest::keyClick(boite, Qt::Key_Return);
    });
    veille.start(10);
    choisitFichier(this, espace);
    s.trigger(QStringLiteral("MenuBaseOuvrir"));
    QTRY_COMPARE(boites.size(), 1);
    s.trigger(QStringLiteral("MenuPlanZoomAvant"));
    s.surface()->repaint();
    QTest::qWait(100);
    installUi(&s.ui);
    QCOMPARE(boites.size(), 1);
    QCOMPARE(boites.first(),
             QStringLiteral("Le plan « Étage 1 » s'affiche sans son image de fond.\r\n") +
                 refusImage(vaste, TropDePixels) + QStringLiteral("\r\n\r\n"));
    QCOMPARE(s.etat().iNbrePlan(), 1);
    QVERIFY(s.surface()->image().isNull());
    QVERIFY(s.surface()->isVisible());
}

QTEST_MAIN(ImagesFondTest)
#include "imagesfond_test.moc"
