#include "ui/shell/aideform.h"

#include "app/application.h"
#include "app/printservice.h"
#include "core/messages.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/twips.h"

#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace zolta {

const QString AideForm::kTexte =
    QStringLiteral("\n"
                   "La gestion quotidienne d'un parc informatique\n"
                   "demande de la rigueur : il faut suivre dans le\n"
                   "temps le matériel et les interventions dont il a\n"
                   "fait l'objet, donner aux administrateurs une\n"
                   "information rapide et cohérente, faciliter la\n"
                   "communication entre les différents intervenants,\n"
                   "conserver l'expérience acquise et s'inscrire dans\n"
                   "une démarche de qualité.\n"
                   "\n"
                   "C'est dans ce but que ce logiciel a été conçu :\n"
                   "stocker et gérer l'ensemble des informations d'un\n"
                   "parc de micro-ordinateurs, machine par machine,\n"
                   "dans des Feuilles Matériel regroupées en Bases.\n"
                   "\n"
                   "Cette application présente le matériel\n"
                   "informatique par situation géographique, sur un ou\n"
                   "plusieurs plans des locaux : chaque machine y est\n"
                   "une icone, reliée à sa Feuille Matériel.");

AideForm::AideForm(Application& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("AideForm"));
    setWindowTitle(QStringLiteral("Principe général"));
    makeFixedDialog(this, 6375, 5700);
    setWindowFlag(Qt::WindowCloseButtonHint, true);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QIcon(QStringLiteral(":/images/zolta.svg")).pixmap(32, 32));
    image->setGeometry(12, 10, 32, 32);

    auto* title = new QLabel(QStringLiteral("Informations générales"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont font = title->font();
    font.setPointSizeF(13.5);
    font.setBold(true);
    title->setFont(font);
    title->setGeometry(56, 10, 356, 32);

    auto* text = new QPlainTextEdit(kTexte, this);
    text->setObjectName(QStringLiteral("TextAide"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setGeometry(12, 50, 401, 280);

    auto* imprimer = new QPushButton(QStringLiteral("Imprimer"), this);
    imprimer->setObjectName(QStringLiteral("CommImprimer"));
    imprimer->setGeometry(12, 340, 90, 28);
    auto* manuel = new QPushButton(QStringLiteral("Manuel"), this);
    manuel->setObjectName(QStringLiteral("AideComm"));
    manuel->setGeometry(223, 340, 90, 28);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("FermerComm"));
    fermer->setGeometry(323, 340, 90, 28);
    for (QPushButton* b : {imprimer, manuel, fermer})
        b->setAutoDefault(false);

    connect(imprimer, &QPushButton::clicked, this, &AideForm::imprime);
    connect(manuel, &QPushButton::clicked, this,
            [this] { app_.AfficheAideFichier(QStringLiteral("Introduction")); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    new WindowConventions(this, nullptr);
}

AideForm* AideForm::affiche(Application& app, QWidget* parent) {
    static QPointer<AideForm> shown;
    if (!shown) {
        shown = new AideForm(app, parent);
        shown->setAttribute(Qt::WA_DeleteOnClose);
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

void AideForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    findChild<QPushButton*>(QStringLiteral("CommImprimer"))->setFocus();
    FinAttente();
}

void AideForm::imprime() {
    MsgAttente();
    app_.printService().ImprimeTexte(windowTitle(), kTexte);
    FinAttente();
}

} // namespace zolta
