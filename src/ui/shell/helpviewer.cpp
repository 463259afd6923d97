/*
 * Shows the HTML manual in a browser widget that loads pages and pictures itself. Relative names
 * resolve against the manual's canonical folder, and anything outside it reads as empty. Clicked
 * links go through one handler, which follows only links inside that folder. ouvre sets the folder
 * and the start page, and picks the keyword's anchor when the file contains it, otherwise the
 * table of contents. Back and forward buttons follow the browser's history signals.
 */
#include "ui/shell/helpviewer.h"

#include "core/files.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zolta {

namespace {

// The anchor of the table of contents. Both a missing topic and the Sommaire button lead to it.
const QString ancreSommaire = QStringLiteral("table");

// The manual's pages and pictures are read from its own folder and from the program's
// resources only, each a regular file of a page's size: a link or a picture that names
// another file, a device or a pipe gives nothing.
class PagesAide : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Must hold the canonical path, because dansLeDossier compares it with canonicalFilePath
    // results.
    void setDossier(const QString& dossier) { dossier_ = dossier; }

    // A file of the manual's folder (links followed).
    bool dansLeDossier(const QUrl& url) const {
        if (dossier_.isEmpty() || !url.isLocalFile())
            return false;
        // canonicalFilePath resolves symbolic links and is empty for a file that does not exist,
        // so links out of the folder and missing files both fail the test below.
        const QString chemin = QFileInfo(url.toLocalFile()).canonicalFilePath();
        // The added slash keeps a sibling folder from passing: with a folder of /doc/manuel, the
        // path /doc/manuel2/x.html does not start with "/doc/manuel/".
        return chemin.startsWith(dossier_ + QLatin1Char('/'));
    }

    QVariant loadResource(int type, const QUrl& name) override {
        // The trailing slash makes resolution keep the folder's last part: resolving "img/a.png"
        // against ".../manuel/" gives ".../manuel/img/a.png", not ".../img/a.png".
        const QUrl url = name.isRelative()
                             ? QUrl::fromLocalFile(dossier_ + QLatin1Char('/')).resolved(name)
                             : name;
        // Pictures and pages from the program's resources go to the base loader unchecked.
        if (url.scheme() == QLatin1String("qrc"))
            return QTextBrowser::loadResource(type, url);
        // Nothing, rather than no answer: the document would then read the file itself.
        QFile f;
        if (!dansLeDossier(url) || !ouvreFichierOrdinaire(f, url.toLocalFile(), kTailleMaxPage))
            return QByteArray();
        return f.readAll();
    }

private:
    QString dossier_;
};

QPushButton* bouton(QWidget* parent, const char* name, const QString& text,
                    const QKeySequence& key) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setShortcut(key);
    // Not auto-default, so Enter in the window does not press a navigation button.
    b->setAutoDefault(false);
    // The tooltip shows the button name followed by its shortcut, in the platform's own key
    // notation.
    b->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + ')');
    return b;
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Aide de Zolta Micro"));
    setWindowIcon(QIcon(QStringLiteral(":/images/zolta.svg")));

    precedent_ = bouton(this, "AidePrecedent", QStringLiteral("Précédent"), QKeySequence::Back);
    suivant_ = bouton(this, "AideSuivant", QStringLiteral("Suivant"), QKeySequence::Forward);
    sommaire_ = bouton(this, "AideSommaire", QStringLiteral("Sommaire"),
                       QKeySequence(Qt::ALT | Qt::Key_Home));
    // The buttons start disabled; the history signals below enable them once there is somewhere to
    // go.
    precedent_->setEnabled(false);
    suivant_->setEnabled(false);

    texte_ = new PagesAide(this);
    texte_->setObjectName(QStringLiteral("TexteAide"));
    // A link is followed only within the manual's folder: nothing else is opened or run.
    texte_->setOpenExternalLinks(false);
    // With openLinks off, the browser only emits anchorClicked and never navigates on its own.
    texte_->setOpenLinks(false);
    connect(texte_, &QTextBrowser::anchorClicked, this, [this](const QUrl& lien) {
        // A link outside the manual's folder is ignored silently.
        if (static_cast<PagesAide*>(texte_)->dansLeDossier(lien))
            texte_->setSource(lien);
    });

    connect(precedent_, &QPushButton::clicked, texte_, &QTextBrowser::backward);
    connect(suivant_, &QPushButton::clicked, texte_, &QTextBrowser::forward);
    connect(sommaire_, &QPushButton::clicked, this, &HelpViewer::montreSommaire);
    connect(texte_, &QTextBrowser::backwardAvailable, precedent_, &QWidget::setEnabled);
    connect(texte_, &QTextBrowser::forwardAvailable, suivant_, &QWidget::setEnabled);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(precedent_);
    boutons->addWidget(suivant_);
    boutons->addWidget(sommaire_);
    boutons->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(boutons);
    page->addWidget(texte_, 1);
    resize(720, 560);
}

bool HelpViewer::ouvre(const QString& file, const QString& keyword) {
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return false;
    // manuel_ keeps the absolute, unresolved path as the base for every later page, including the
    // table of contents.
    manuel_ = QUrl::fromLocalFile(info.absoluteFilePath());
    static_cast<PagesAide*>(texte_)->setDossier(info.canonicalPath());
    QUrl page = manuel_;
    const QString anchor = sAncreAide(keyword);
    // An empty topic, or one whose anchor is not in the file, opens at "table". Example: "Feuille
    // Matériel" maps to "feuille-materiel" and opens there only if that name or id appears in the
    // file.
    page.setFragment(!anchor.isEmpty() && contientAncre(file, anchor) ? anchor : ancreSommaire);
    texte_->setSource(page);
    return true;
}

void HelpViewer::montreSommaire() {
    // Before the first successful ouvre there is no manual, and the button does nothing.
    if (manuel_.isEmpty())
        return;
    QUrl page = manuel_;
    page.setFragment(ancreSommaire);
    texte_->setSource(page);
}

bool HelpViewer::contientAncre(const QString& file, const QString& anchor) {
    QFile f;
    // The same regular-file and size limits as page loading apply. An unreadable file counts as
    // having no anchor.
    if (!ouvreFichierOrdinaire(f, file, kTailleMaxPage))
        return false;
    const QRegularExpression target(
        QStringLiteral(R"((name|id)\s*=\s*"%1")").arg(QRegularExpression::escape(anchor)));
    return target.match(QString::fromUtf8(f.readAll())).hasMatch();
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    // Escape closes the viewer; the history is kept for the next showing.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zolta
