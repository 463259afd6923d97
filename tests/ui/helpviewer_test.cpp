#include "ui/shell/helpviewer.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include <sys/stat.h>

using namespace zolta;

namespace {

const QString manual = QStringLiteral(TEST_DATA_DIR "/../../docs/aide/zolta.html");

QString manualText() {
    QFile f(manual);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Where the anchor's text starts in the laid-out document, -1 when it has no such anchor.
int anchorTop(const QTextBrowser* browser, const QString& anchor) {
    const QTextDocument* doc = browser->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return int(doc->documentLayout()->blockBoundingRect(block).top());
        }
    }
    return -1;
}

QPushButton* button(const HelpViewer& v, const char* name) {
    return v.findChild<QPushButton*>(name);
}

// A picture the document holds: the bytes read, or the image made of them.
bool imageLue(const QVariant& v) {
    return !v.value<QImage>().isNull() || !v.value<QPixmap>().isNull() ||
           !v.toByteArray().isEmpty();
}

// A click on the link to href, as the user clicks it.
void cliqueLien(QTextBrowser* browser, const QString& href) {
    for (QTextBlock b = browser->document()->begin(); b != browser->document()->end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref() == href) {
                QTextCursor c(browser->document());
                c.setPosition(it.fragment().position() + it.fragment().length() / 2);
                browser->setTextCursor(c);
                browser->ensureCursorVisible();
                const QPoint point = browser->cursorRect(c).center();
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
                return;
            }
    QFAIL(qPrintable("no link to " + href));
}

} // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

private slots:
    void keywordAnchors_data();
    void keywordAnchors();
    void opensAtEachKeyword_data();
    void opensAtEachKeyword();
    void backForwardAndTableOfContents();
    void missingFileAndUnknownKeyword();
    void manualLinksAndPictures();
    void onlyItsOwnFolder();
    void screenshot();
};

void HelpViewerTest::keywordAnchors_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("Table") << "Table"
                           << "table";
    QTest::newRow("Introduction") << "Introduction"
                                  << "introduction";
    QTest::newRow("Preferences") << "Preferences"
                                 << "preferences";
    QTest::newRow("Feuille Matériel") << "Feuille Matériel"
                                      << "feuille-materiel";
    QTest::newRow("Plan") << "Plan"
                          << "plan";
    QTest::newRow("blanks and accents") << "  Éditeur   de  Plan "
                                        << "editeur-de-plan";
    QTest::newRow("empty") << ""
                           << "";
}

void HelpViewerTest::keywordAnchors() {
    QFETCH(QString, keyword);
    QFETCH(QString, anchor);
    QCOMPARE(sAncreAide(keyword), anchor);
}

void HelpViewerTest::opensAtEachKeyword_data() {
    QTest::addColumn<QString>("keyword");
    for (const char* k : {"Table", "Introduction", "Preferences", "Feuille Matériel", "Plan"})
        QTest::newRow(k) << QString::fromUtf8(k);
}

void HelpViewerTest::opensAtEachKeyword() {
    QFETCH(QString, keyword);
    HelpViewer viewer;
    QVERIFY(viewer.ouvre(manual, keyword));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCOMPARE(viewer.windowTitle(), QString("Aide de Zolta Micro"));
    QTextBrowser* browser = viewer.texte();
    const QString anchor = sAncreAide(keyword);
    QCOMPARE(browser->source().fragment(), anchor);
    const int top = anchorTop(browser, anchor);
    QVERIFY2(top >= 0, qPrintable(anchor));
    const QScrollBar* bar = browser->verticalScrollBar();
    QTRY_COMPARE(bar->value(), std::min(top, bar->maximum()));
    if (anchor != "table")
        QVERIFY(bar->value() > 0); // the topic is not the top of the manual
}

void HelpViewerTest::backForwardAndTableOfContents() {
    HelpViewer viewer;
    QVERIFY(viewer.ouvre(manual, "Plan"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTextBrowser* browser = viewer.texte();
    QVERIFY(!button(viewer, "AidePrecedent")->isEnabled());

    QTest::mouseClick(button(viewer, "AideSommaire"), Qt::LeftButton);
    QCOMPARE(browser->source().fragment(), QString("table"));
    QTRY_COMPARE(browser->verticalScrollBar()->value(), anchorTop(browser, "table"));

    QVERIFY(button(viewer, "AidePrecedent")->isEnabled());
    QTest::mouseClick(button(viewer, "AidePrecedent"), Qt::LeftButton);
    QCOMPARE(browser->source().fragment(), QString("plan"));
    QVERIFY(button(viewer, "AideSuivant")->isEnabled());
    QTest::mouseClick(button(viewer, "AideSuivant"), Qt::LeftButton);
    QCOMPARE(browser->source().fragment(), QString("table"));

    // A second request reuses the window.
    QVERIFY(viewer.ouvre(manual, "Preferences"));
    QCOMPARE(browser->source().fragment(), QString("preferences"));

    QTest::keyClick(&viewer, Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
}

void HelpViewerTest::missingFileAndUnknownKeyword() {
    HelpViewer viewer;
    QVERIFY(!viewer.ouvre(manual + ".absent", "Plan"));
    QVERIFY(!viewer.ouvre(QString(), "Plan"));
    QVERIFY(viewer.ouvre(manual, "Sujet inconnu"));
    QCOMPARE(viewer.texte()->source().fragment(), QString("table"));
    QVERIFY(viewer.ouvre(manual));
    QCOMPARE(viewer.texte()->source().fragment(), QString("table"));
}

// Every link of the manual leads to one of its topics and every picture is one of the
// program's.
void HelpViewerTest::manualLinksAndPictures() {
    const QString html = manualText();
    QVERIFY(!html.isEmpty());
    QSet<QString> anchors;
    static const QRegularExpression name(R"re(<a name="([^"]+)")re");
    for (const auto& m : name.globalMatch(html))
        anchors.insert(m.captured(1));
    for (const char* k : {"Table", "Introduction", "Preferences", "Feuille Matériel", "Plan"})
        QVERIFY2(anchors.contains(sAncreAide(QString::fromUtf8(k))), k);

    static const QRegularExpression link(R"re(href="#([^"]+)")re");
    for (const auto& m : link.globalMatch(html))
        QVERIFY2(anchors.contains(m.captured(1)), qPrintable(m.captured(1)));

    static const QRegularExpression picture(R"re(src="qrc:([^"]+)")re");
    int pictures = 0;
    for (const auto& m : picture.globalMatch(html)) {
        QVERIFY2(QFile::exists(':' + m.captured(1)), qPrintable(m.captured(1)));
        ++pictures;
    }
    QVERIFY(pictures > 0);
}

// The manual's pages and pictures come from its own folder and the program's resources only,
// and no link leads out of it: a page that names a device, a pipe or a file elsewhere shows at
// once, without them, and a click on such a link does nothing.
void HelpViewerTest::onlyItsOwnFolder() {
    QTemporaryDir dir;
    const QString aide = dir.filePath("aide");
    QVERIFY(QDir().mkpath(aide));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(aide + "/dedans.png"));
    QVERIFY(image.save(dir.filePath("dehors.png")));
    QVERIFY(::mkfifo(QFile::encodeName(aide + "/tube.png").constData(), 0600) == 0);
    QVERIFY(QFile::link("/dev/zero", aide + "/zero.png"));
    QFile dehors(dir.filePath("dehors.html"));
    QVERIFY(dehors.open(QIODevice::WriteOnly) && dehors.write("<p>Dehors</p>") > 0);
    dehors.close();
    QFile page(aide + "/page.html");
    QVERIFY(page.open(QIODevice::WriteOnly));
    QVERIFY(page.write("<html><body><a name=\"table\"></a><p>Sommaire</p>"
                       "<p><img src=\"dedans.png\"><img src=\"../dehors.png\">"
                       "<img src=\"tube.png\"><img src=\"zero.png\"><img src=\"/dev/zero\">"
                       "<img src=\"qrc:/images/zolta.svg\"></p>"
                       "<p><a href=\"file:///etc/passwd\">passwd</a> "
                       "<a href=\"../dehors.html\">dehors</a> <a href=\"#suite\">suite</a></p>"
                       "<p style=\"margin-top:2000px\"><a name=\"suite\"></a>Suite</p>"
                       "</body></html>") > 0);
    page.close();

    QElapsedTimer chrono;
    chrono.start();
    HelpViewer viewer;
    QVERIFY(viewer.ouvre(page.fileName()));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.grab();
    QVERIFY2(chrono.elapsed() < 3000, qPrintable(QString::number(chrono.elapsed())));
    QTextBrowser* browser = viewer.texte();
    QTextDocument* doc = browser->document();
    const auto lue = [doc](const char* nom) {
        return imageLue(doc->resource(QTextDocument::ImageResource, QUrl(nom)));
    };
    for (const char* dehors : {"../dehors.png", "zero.png", "tube.png", "/dev/zero"})
        QVERIFY2(!lue(dehors), dehors);
    QVERIFY(lue("dedans.png"));
    QVERIFY(lue("qrc:/images/zolta.svg"));
    QVERIFY(!browser->openExternalLinks());

    const QUrl source = browser->source();
    cliqueLien(browser, "file:///etc/passwd");
    QCOMPARE(browser->source(), source);
    cliqueLien(browser, "../dehors.html");
    QCOMPARE(browser->source(), source);
    QVERIFY(browser->toPlainText().contains("Sommaire"));
    cliqueLien(browser, "#suite");
    QCOMPARE(browser->source().fragment(), QString("suite"));
    QVERIFY2(chrono.elapsed() < 3000, qPrintable(QString::number(chrono.elapsed())));
}

// ZOLTA_SCREENSHOTS names a folder to keep a picture of the window in.
void HelpViewerTest::screenshot() {
    const QString folder = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("no screenshot folder");
    HelpViewer viewer;
    QVERIFY(viewer.ouvre(manual, "Feuille Matériel"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.grab().save(QDir(folder).filePath("helpviewer.png")));
}

QTEST_MAIN(HelpViewerTest)
#include "helpviewer_test.moc"
