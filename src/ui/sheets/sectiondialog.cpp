#include "ui/sheets/sectiondialog.h"

#include "core/messages.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zolta {

void fixeTailleDialogue(QWidget* dialog, int widthTwips, int heightTwips) {
    QSize besoin = dialog->layout() ? dialog->layout()->totalMinimumSize() : QSize();
    besoin = besoin.expandedTo(dialog->sizeHint());
    makeFixedDialog(dialog, std::max(widthTwips, pixelsToTwips(besoin.width())),
                    std::max(heightTwips, pixelsToTwips(besoin.height())));
}

QLabel* panneauTitre(QWidget* parent, const char* name, const QString& text) {
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button).darker(108));
    panel->setPalette(palette);
    QFont font = panel->font();
    font.setBold(true);
    panel->setFont(font);
    panel->setMinimumHeight(twipsToPixels(330));
    return panel;
}

QPushButton* bouton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QIcon iconeCalendrier() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x26, 0x34, 0x45));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(0xC0, 0x30, 0x30));
    painter.drawLine(4, 1, 4, 3);
    painter.drawLine(11, 1, 11, 3);
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            painter.fillRect(x, y, 2, 1, QColor(0x26, 0x34, 0x45));
    return QIcon(pixmap);
}

void metEnJaune(QWidget* control) {
    QPalette palette = control->palette();
    const QColor jaune(255, 255, 128);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, jaune);
        palette.setColor(group, QPalette::Button, jaune);
    }
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

BlocListe blocListe(QWidget* parent, const char* label, const QString& texteLabel,
                    const char* liste, const char* labelChamp, const QString& texteChamp,
                    const char* champ, const char* ajouter, const char* modifier,
                    const char* supprimer, int lignes) {
    BlocListe b{};
    b.layout = new QGridLayout;
    b.liste = new QListWidget(parent);
    b.liste->setObjectName(QString::fromLatin1(liste));
    // A few entries high: the lists rarely hold more, and the list scrolls beyond.
    const int hauteur =
        b.liste->fontMetrics().lineSpacing() * lignes + 2 * b.liste->frameWidth() + 4;
    b.liste->setMinimumHeight(hauteur);
    b.liste->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* libelleChamp = new QLabel(texteChamp, parent);
    libelleChamp->setObjectName(QString::fromLatin1(labelChamp));
    b.champ = new QLineEdit(parent);
    b.champ->setObjectName(QString::fromLatin1(champ));
    b.ajouter = bouton(parent, ajouter, QStringLiteral("Ajouter"));
    b.modifier = bouton(parent, modifier, QStringLiteral("Modifier"));
    b.supprimer = bouton(parent, supprimer, QStringLiteral("Supprimer"));
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(b.ajouter);
    boutons->addWidget(b.modifier);
    boutons->addWidget(b.supprimer);
    boutons->addStretch(1);
    if (label) {
        auto* titre = new QLabel(texteLabel, parent);
        titre->setObjectName(QString::fromLatin1(label));
        b.layout->addWidget(titre, 0, 0, 1, 2);
    }
    b.layout->addWidget(b.liste, 1, 0, 1, 2);
    b.layout->addLayout(boutons, 1, 2);
    b.layout->addWidget(libelleChamp, 2, 0);
    b.layout->addWidget(b.champ, 2, 1, 1, 2);
    b.layout->setColumnStretch(1, 1);
    return b;
}

SectionDialog::SectionDialog(SaisieFeuilleM& saisie, const char* name, const QString& caption,
                             QWidget* parent)
    : QDialog(parent), saisie_(saisie) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
    fermer_ = bouton(this, "FermerComm", QStringLiteral("Fermer"));
    connect(fermer_, &QPushButton::clicked, this, &SectionDialog::fermer);
    connect(this, &QDialog::finished, this, &SectionDialog::fermee);
}

void SectionDialog::ouvre() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void SectionDialog::fermer() {
    fermeture();
    done(QDialog::Accepted);
}

void SectionDialog::reject() {
    fermer();
}

void SectionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    charge();
    activation();
    FinAttente();
}

void SectionDialog::charge() {
    chargement_ = true;
    for (const auto& chargeur : chargeurs_)
        chargeur();
    chargeAutres();
    chargement_ = false;
}

QLineEdit* SectionDialog::texte(const char* name, std::function<QString&()> champ) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    chargeurs_.push_back([edit, champ] {
        edit->setText(champ());
        edit->setCursorPosition(0);
    });
    // The field's own text: a rule may have replaced the change just signalled.
    connect(edit, &QLineEdit::textChanged, this, [this, edit, champ] {
        if (!chargement_)
            champ() = edit->text();
    });
    return edit;
}

QCheckBox* SectionDialog::coche(const char* name, const QString& caption,
                                std::function<bool&()> champ) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    chargeurs_.push_back([box, champ] { box->setChecked(champ()); });
    connect(box, &QCheckBox::toggled, this, [this, champ](bool checked) {
        if (!chargement_)
            champ() = checked;
    });
    return box;
}

QComboBox* SectionDialog::liste(const char* name, bool editable,
                                std::function<ListeDeroulante&()> champ,
                                std::function<void(const QString&)> tape) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(editable);
    combo->setMaxVisibleItems(12);
    if (editable) {
        // A typed value stays the field's text: no completion, no entry added on Enter.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [champ, tape](const QString& t) {
            if (tape)
                tape(t);
            else
                champ().text = t;
        });
    }
    chargeurs_.push_back([combo, champ, editable] {
        const ListeDeroulante& l = champ();
        combo->clear();
        combo->addItems(l.items);
        combo->setCurrentIndex(l.selection);
        if (editable)
            combo->setEditText(l.text);
    });
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, champ](int index) {
        if (!chargement_)
            champ().select(index);
    });
    return combo;
}

QRadioButton* SectionDialog::option(const char* name, const QString& caption) {
    auto* radio = new QRadioButton(caption, this);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

void SectionDialog::connectOption(QRadioButton* option, std::function<void()> choisi) {
    connect(option, &QRadioButton::toggled, this, [this, choisi](bool checked) {
        if (checked && !chargement_)
            choisi();
    });
}

QLabel* SectionDialog::libelle(const char* name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void SectionDialog::termine(int widthTwips, int heightTwips) {
    fixeTailleDialogue(this, widthTwips, heightTwips);
    conventions_ = new WindowConventions(this, nullptr);
}

} // namespace zolta
