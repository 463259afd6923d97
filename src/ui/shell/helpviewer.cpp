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

const QString ancreSommaire = QStringLiteral("table");

QPushButton* bouton(QWidget* parent, const char* name, const QString& text,
                    const QKeySequence& key) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setShortcut(key);
    b->setAutoDefault(false);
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
    precedent_->setEnabled(false);
    suivant_->setEnabled(false);

    texte_ = new QTextBrowser(this);
    texte_->setObjectName(QStringLiteral("TexteAide"));
    texte_->setOpenExternalLinks(true);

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
    manuel_ = QUrl::fromLocalFile(info.absoluteFilePath());
    QUrl page = manuel_;
    const QString anchor = sAncreAide(keyword);
    page.setFragment(!anchor.isEmpty() && contientAncre(file, anchor) ? anchor : ancreSommaire);
    texte_->setSource(page);
    return true;
}

void HelpViewer::montreSommaire() {
    if (manuel_.isEmpty())
        return;
    QUrl page = manuel_;
    page.setFragment(ancreSommaire);
    texte_->setSource(page);
}

bool HelpViewer::contientAncre(const QString& file, const QString& anchor) {
    QFile f;
    if (!ouvreFichierOrdinaire(f, file, kTailleMaxPage))
        return false;
    const QRegularExpression target(
        QStringLiteral(R"((name|id)\s*=\s*"%1")").arg(QRegularExpression::escape(anchor)));
    return target.match(QString::fromUtf8(f.readAll())).hasMatch();
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zolta
