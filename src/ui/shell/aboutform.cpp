#include "ui/shell/aboutform.h"

#include "app/version.h"
#include "core/files.h"
#include "core/messages.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/polices.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace zolta {

const QString AboutForm::kAdresseWeb = QStringLiteral("https://www.zolta-micro.fr");

AboutForm::AboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setProperty("tag", QStringLiteral("A propos de "));
    setWindowTitle(property("tag").toString() + QLatin1Char(' ') + kTitreProgramme);
    makeFixedDialog(this, 7380, 4005);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("ImageAppli"));
    image->setPixmap(QIcon(QStringLiteral(":/images/zolta.svg")).pixmap(64, 64));
    image->setGeometry(20, 20, 64, 64);

    auto* nom = new QLabel(kTitreProgramme, this);
    nom->setObjectName(QStringLiteral("LabelNom"));
    nom->setFont(policeTitre(20.25));
    nom->setGeometry(104, 16, 370, 40);

    auto* version = new QLabel(sVersionAffichee(), this);
    version->setObjectName(QStringLiteral("LabelVersion"));
    version->setFont(policeTitre(14.25));
    version->setGeometry(104, 60, 200, 28);

    auto* bits = new QLabel(QStringLiteral("32 bits"), this);
    bits->setObjectName(QStringLiteral("Label1632"));
    bits->setGeometry(104, 92, 200, 20);

    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(20, 124, 452, 4);

    auto* description = new QLabel(QStringLiteral("Gestionnaire de micro-ordinateurs par situation "
                                                  "géographique sur plan(s)."),
                                   this);
    description->setWordWrap(true);
    description->setGeometry(20, 136, 452, 36);

    auto* url = new QPushButton(kAdresseWeb, this);
    url->setObjectName(QStringLiteral("CommUrl"));
    url->setFlat(true);
    url->setCursor(Qt::PointingHandCursor);
    QPalette palette = url->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 160));
    url->setPalette(palette);
    QFont underlined = url->font();
    underlined.setUnderline(true);
    url->setFont(underlined);
    url->setGeometry(20, 180, url->sizeHint().width(), 28);

    auto* infos = new QToolButton(this);
    infos->setObjectName(QStringLiteral("CommInfos"));
    infos->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    infos->setIconSize(QSize(28, 28));
    infos->setGeometry(20, 220, 36, 36);

    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("CommFermer"));
    fermer->setGeometry(382, 226, 90, 28);
    fermer->setDefault(true);

    connect(url, &QPushButton::clicked, this, [] { OuvreAdresseWeb(kAdresseWeb); });
    connect(infos, &QToolButton::clicked, this, [] { MsgInfo(sTexteVersion()); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    new WindowConventions(this, nullptr);
}

QString AboutForm::sTexteVersion() {
    const QString lf = sLF;
    return kTitreProgramme + lf + QStringLiteral("Zolta Micro pour Windows 32 bits") + lf + lf +
           QStringLiteral("Gestionnaire de micro-ordinateurs par situation géographique sur "
                          "plan(s). ") +
           lf + lf + QStringLiteral("Inventaire du parc informatique sur les plans du site.") + lf +
           QStringLiteral("Logiciel protégé par le droit d'auteur. Tous droits réservés.") + lf +
           lf + QStringLiteral("Zolta Micro - ") + kAdresseWeb + lf + lf +
           QStringLiteral("Version ") + sVersionComplete();
}

void AboutForm::AfficheAPropos(QWidget* parent) {
    MsgAttente();
    AboutForm form(parent);
    QApplication::processEvents();
    FinAttente();
    form.exec();
    FinAttente();
}

} // namespace zolta
