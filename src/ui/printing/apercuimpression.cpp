#include "ui/printing/apercuimpression.h"

#include "app/printservice.h"
#include "core/uiport.h"
#include "print/printtarget.h"
#include "ui/ports/qtprinttarget.h"
#include "ui/widgets/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

namespace {

// The Ui while a printout draws its preview: its print dialog answers one copy at once
// and its end notices stay unsaid; everything else goes to the program's Ui.
class UiApercu final : public Ui {
public:
    UiApercu() : ui_(currentUi()) { installUi(this); }
    ~UiApercu() override { installUi(&ui_); }
    UiApercu(const UiApercu&) = delete;
    UiApercu& operator=(const UiApercu&) = delete;

    int showBox(Box kind, const QString& title, const QString& text) override {
        return kind == Box::Info ? 1 : ui_.showBox(kind, title, text);
    }
    int showQuestion(const QString& title, const QString& text, int defaultReply) override {
        return ui_.showQuestion(title, text, defaultReply);
    }
    void setBusyPointer(bool busy) override { ui_.setBusyPointer(busy); }
    void setHelpText(const QString& text) override { ui_.setHelpText(text); }
    QString helpText() const override { return ui_.helpText(); }
    bool promptText(const QString& question, QString& answer) override {
        return ui_.promptText(question, answer);
    }
    QString openFileDialog(const QString& fileName, const QString& title, const QString& filter,
                           const QString& extension) override {
        return ui_.openFileDialog(fileName, title, filter, extension);
    }
    QString openOrNewFileDialog(const QString& fileName, const QString& title,
                                const QString& filter, const QString& extension) override {
        return ui_.openOrNewFileDialog(fileName, title, filter, extension);
    }
    QString saveFileDialog(const QString& fileName, const QString& title, const QString& filter,
                           const QString& extension) override {
        return ui_.saveFileDialog(fileName, title, filter, extension);
    }
    bool printDialog(const QString&, int& copies) override {
        copies = 1;
        return true;
    }
    void beep() override { ui_.beep(); }
    int openDocument(const QString& pathOrAddress) override {
        return ui_.openDocument(pathOrAddress);
    }

private:
    Ui& ui_;
};

QPushButton* bouton(const QString& texte, const char* nom, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setAutoDefault(false);
    return b;
}

} // namespace

void peintApercu(const Impression& impression, QPrinter& printer) {
    UiApercu ui;
    QtPrintTarget target(printer, QtPrintTarget::Mode::Apercu);
    impression.imprime(target);
    target.finDocument();
}

ApercuImpression::ApercuImpression(QPrinter& printer, Peintre peintre, QWidget* parent)
    : QDialog(parent), peintre_(std::move(peintre)) {
    setObjectName(QStringLiteral("ApercuImpression"));
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    apercu_ = new QPrintPreviewWidget(&printer, this);
    apercu_->setObjectName(QStringLiteral("Apercu"));
    connect(apercu_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (peintre_)
            peintre_(*p);
    });
    connect(apercu_, &QPrintPreviewWidget::previewChanged, this, &ApercuImpression::majPage);

    QPushButton* precedente = bouton(QStringLiteral("< Page précédente"), "PagePrecedente", this);
    QPushButton* suivante = bouton(QStringLiteral("Page suivante >"), "PageSuivante", this);
    numeroPage_ = new QLabel(this);
    numeroPage_->setObjectName(QStringLiteral("NumeroPage"));
    numeroPage_->setMinimumWidth(90);
    numeroPage_->setAlignment(Qt::AlignCenter);
    QPushButton* entiere = bouton(QStringLiteral("Page entière"), "PageEntiere", this);
    QPushButton* largeur = bouton(QStringLiteral("Largeur de la page"), "LargeurPage", this);
    QPushButton* plus = bouton(QStringLiteral("Zoom +"), "ZoomPlus", this);
    QPushButton* moins = bouton(QStringLiteral("Zoom -"), "ZoomMoins", this);
    QPushButton* imprimer = bouton(QStringLiteral("Imprimer"), "ImprimerComm", this);
    imprimer->setDefault(true);
    QPushButton* fermer = bouton(QStringLiteral("Fermer"), "FermerComm", this);

    connect(precedente, &QPushButton::clicked, this, [this] {
        apercu_->setCurrentPage(apercu_->currentPage() - 1);
        majPage();
    });
    connect(suivante, &QPushButton::clicked, this, [this] {
        apercu_->setCurrentPage(apercu_->currentPage() + 1);
        majPage();
    });
    connect(entiere, &QPushButton::clicked, apercu_, &QPrintPreviewWidget::fitInView);
    connect(largeur, &QPushButton::clicked, apercu_, &QPrintPreviewWidget::fitToWidth);
    connect(plus, &QPushButton::clicked, this, [this] { apercu_->zoomIn(); });
    connect(moins, &QPushButton::clicked, this, [this] { apercu_->zoomOut(); });
    connect(imprimer, &QPushButton::clicked, this, &QDialog::accept);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* barre = new QHBoxLayout;
    barre->addWidget(precedente);
    barre->addWidget(numeroPage_);
    barre->addWidget(suivante);
    barre->addSpacing(12);
    barre->addWidget(entiere);
    barre->addWidget(largeur);
    barre->addWidget(plus);
    barre->addWidget(moins);
    barre->addStretch(1);
    barre->addWidget(imprimer);
    barre->addWidget(fermer);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barre);
    layout->addWidget(apercu_, 1);
    resize(900, 720);
    centreWindow(this);
}

int ApercuImpression::nombrePages() const {
    return apercu_->pageCount();
}

void ApercuImpression::majPage() {
    numeroPage_->setText(
        sNumeroPage(std::max(1, apercu_->currentPage()), std::max(1, apercu_->pageCount())));
}

} // namespace zolta
