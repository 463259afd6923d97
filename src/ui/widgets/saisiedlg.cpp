/*
 * A modal one-line prompt. ask builds the dialog, fills it through setQuestion, runs it, then
 * reads back the typed text and whether it was validated. Valider, Annuler, Escape and closing the
 * window all go through close, which writes "1" or "0" into the hidden label reponse before
 * accepting or rejecting; validated reads that label.
 */
#include "ui/widgets/saisiedlg.h"

#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/plaintext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace zolta {

SaisieDlg::SaisieDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaisieDlg"));
    setWindowTitle(QStringLiteral("Renseignez le champ de saisie"));
    // The size is fixed in twips; the geometries below are in pixels inside it.
    makeFixedDialog(this, 6750, 1860);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture2"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    picture->setGeometry(8, 10, 32, 32);

    label_ = plainLabel(new QLabel(QStringLiteral("Affichage du texte..."), this));
    label_->setObjectName(QStringLiteral("Label"));
    label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label_->setWordWrap(true);
    label_->setMargin(3);
    label_->setGeometry(48, 8, 394, 38);

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("TextReponse"));
    QFont bold = text_->font();
    bold.setBold(true);
    text_->setFont(bold);
    text_->setGeometry(48, 52, 394, 26);

    auto* oui = new QPushButton(QStringLiteral("Valider"), this);
    oui->setObjectName(QStringLiteral("Oui"));
    oui->setGeometry(262, 86, 86, 28);
    // As the default button, Valider is pressed by QDialog when Enter is typed in the answer box.
    oui->setDefault(true);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("Annuler"));
    annuler->setGeometry(356, 86, 86, 28);

    reponse_ = new QLabel(QStringLiteral("0"), this);
    reponse_->setObjectName(QStringLiteral("reponse"));
    // The code starts at "0", so any close that skips close() reads as not validated.
    reponse_->hide();

    connect(oui, &QPushButton::clicked, this, [this] { close(QStringLiteral("1")); });
    connect(annuler, &QPushButton::clicked, this, [this] { close(QStringLiteral("0")); });

    auto* conventions = new WindowConventions(this, nullptr);
    conventions->focusOnHover(text_);
}

void SaisieDlg::setQuestion(const QString& question, const QString& answer) {
    label_->setText(question);
    text_->setText(answer);
    text_->selectAll();
    // Resetting the code keeps a reused dialog from reading as validated before it closes again.
    reponse_->setText(QStringLiteral("0"));
}

QString SaisieDlg::answer() const {
    return text_->text();
}

bool SaisieDlg::validated() const {
    return reponse_->text() == QLatin1String("1");
}

// Escape and closing the window reach reject, so they give code "0".
void SaisieDlg::reject() {
    close(QStringLiteral("0"));
}

void SaisieDlg::close(const QString& code) {
    reponse_->setText(code);
    // Only "1" accepts; any other code rejects.
    if (code == QLatin1String("1"))
        QDialog::accept();
    else
        QDialog::reject();
}

void SaisieDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The answer box takes the keyboard on each show; setQuestion selected its text, so typing
    // replaces it.
    text_->setFocus(Qt::ActiveWindowFocusReason);
}

bool SaisieDlg::ask(QWidget* parent, const QString& question, QString& answer) {
    SaisieDlg dialog(parent);
    dialog.setQuestion(question, answer);
    dialog.exec();
    // The text is written back even when the dialog was cancelled.
    answer = dialog.answer();
    return dialog.validated();
}

} // namespace zolta
