/*
 * Builds the preferences dialog and keeps the application's preferences in step with its controls.
 * Two page buttons show either the general options group or the equipment options group, which sit
 * on the same rectangle. loadControls fills the controls from the application's preferences with
 * change handling switched off; after that, every edit goes through changed(), which applies the
 * display rules and writes the whole set back at once. Help texts are registered with
 * WindowConventions, and the application's aidePreferences signal writes into the help panel.
 * Closing the dialog by any route ends in valider().
 */
#include "ui/shell/preferenceform.h"

#include "app/application.h"
#include "core/messages.h"
#include "ui/widgets/dialogconventions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace zolta {

// A framed panel that acts as a page tab: a 32×32 picture above a caption, drawn raised or sunken
// by setPressed.
PageButton::PageButton(const QString& name, const QString& pictureName, const QString& caption,
                       const QIcon& icon, QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setLineWidth(2);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 6, 2, 4);
    column->setSpacing(2);
    auto* picture = new QLabel(this);
    picture->setObjectName(pictureName);
    picture->setPixmap(icon.pixmap(32, 32));
    picture->setAlignment(Qt::AlignCenter);
    // The picture is part of the button: its clicks reach the panel.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(caption, this);
    text->setAlignment(Qt::AlignCenter);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(picture);
    column->addWidget(text);
    // Starts raised; showPage later sinks the button of the visible page.
    setPressed(false);
}

void PageButton::setPressed(bool pressed) {
    setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised);
}

// Emits on press rather than on release, and only for the left button; the base handler still runs
// for every button.
void PageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QFrame::mousePressEvent(event);
}

PreferenceForm::PreferenceForm(Application& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("Preference"));
    setWindowTitle(QStringLiteral("Préférences"));
    makeFixedDialog(this, 8250, 4245);
    // The window's size is fixed and its captions are long: a small body text keeps
    // each on one line.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    build();
    // A wide system font can still cut a caption at that size: the text steps down until
    // every caption fits its page.
    const auto captionsFit = [this] {
        const auto buttons = findChildren<QAbstractButton*>();
        return std::all_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton* b) {
            return !b->parentWidget() || b->sizeHint().width() <= b->parentWidget()->width() - 10;
        });
    };
    // The size steps from 8 to 7.5, 7 and 6.5 and then stops whether or not the captions fit, so
    // the loop runs at most three times.
    while (!captionsFit() && small.pointSizeF() > 6.5) {
        small.setPointSizeF(small.pointSizeF() - 0.5);
        setFont(small);
    }

    conventions_ = new WindowConventions(this, panelAide_);
    // The dialog itself and both option groups are registered with an empty text.
    const std::pair<QWidget*, QString> helps[] = {
        {sauveAuto_, QStringLiteral("Permet de préciser une sauvegarde à intervale régulière.")},
        {checkSaveFeuille_, QStringLiteral("Valide ou non l'enregistrement fichier des Bases à "
                                           "chaque création de Feuille.")},
        {chargementAuto_,
         QStringLiteral("Ouvre les dernières bases utilisées au lancement de l'application.")},
        {checkSaveBak_, QStringLiteral("Création d'un fichier .BAK avant chaque enregistrement.")},
        {checkAide_,
         QStringLiteral("Valide ou non l'affichage des aides liées au déplacement de la souris.")},
        {checkMessage_,
         QStringLiteral("Affiche certains messages à la fin de certains traitements.")},
        {checkPos_,
         QStringLiteral("Valide ou non la sauvegarde de la position de la fenêtre principale.")},
        {checkTexteRam_,
         QStringLiteral("Charge ou non l'ensemble des données \"textuelles\" en mémoire.")},
        {checkInit_, QStringLiteral("Intialise ou non tous les champs après chaque création "
                                    "d'une Feuille M.")},
        {materiel_, QStringLiteral("Affiche les options pour les Feuilles M.")},
        {panelAide_, QStringLiteral("Zone d'affichage de l'aide liée au déplacement du curseur.")},
        {findChild<QWidget*>(QStringLiteral("FermerComm")),
         QStringLiteral("Valide les choix effectués, et ferme la fenêtre.")},
        {findChild<QWidget*>(QStringLiteral("AideComm")),
         QStringLiteral("Affiche le fichier help lié à la fenêtre.")},
        {this, QString()},
        {optionPanel_, QString()},
        {zoneMateriel_, QString()},
    };
    for (const auto& [control, text] : helps)
        conventions_->setHelp(control, text);

    connect(&app_, &Application::aidePreferences, this, [this](const QString& text) {
        panelAide_->setText(text);
        // repaint() paints at once instead of queuing an update, so the new text shows even before
        // control returns to the event loop.
        panelAide_->repaint();
    });
    loadControls();
    // The general page is the one shown first.
    showPage(true);
}

// Every check box made here reports its toggles to changed(), so a new option only needs a
// matching line in loadControls and in changed().
QCheckBox* PreferenceForm::check(QWidget* page, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(QString::fromLatin1(name));
    connect(box, &QCheckBox::toggled, this, &PreferenceForm::changed);
    return box;
}

void PreferenceForm::build() {
    const QIcon generalIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    const QIcon materielIcon = style()->standardIcon(QStyle::SP_ComputerIcon);
    general_ = new PageButton(QStringLiteral("General"), QStringLiteral("ImageG"),
                              QStringLiteral("Général"), generalIcon, this);
    general_->setGeometry(6, 8, 80, 72);
    materiel_ = new PageButton(QStringLiteral("Materiel"), QStringLiteral("ImageMC"),
                               QStringLiteral("Matériel"), materielIcon, this);
    materiel_->setGeometry(6, 86, 80, 72);
    connect(general_, &PageButton::clicked, this, [this] { showPage(true); });
    connect(materiel_, &PageButton::clicked, this, [this] { showPage(false); });

    // The general options and the equipment options groups share one geometry; showPage keeps
    // exactly one of them visible.
    optionPanel_ = new QGroupBox(QStringLiteral("Options Générales"), this);
    optionPanel_->setObjectName(QStringLiteral("OptionPanel"));
    optionPanel_->setGeometry(92, 2, 452, 238);
    auto* general = new QVBoxLayout(optionPanel_);
    general->setContentsMargins(8, 4, 6, 6);
    general->setSpacing(0);
    auto* minutesRow = new QHBoxLayout;
    minutesRow->setSpacing(6);
    sauveAuto_ = check(optionPanel_, "SauveAuto", QStringLiteral("Enregistrement automatique :"));
    label2_ = new QLabel(QStringLiteral("Toutes les"), optionPanel_);
    label2_->setObjectName(QStringLiteral("Label2"));
    textMinutes_ = new QLineEdit(optionPanel_);
    textMinutes_->setObjectName(QStringLiteral("TextMinutes"));
    textMinutes_->setFixedWidth(32);
    textMinutes_->setAlignment(Qt::AlignRight);
    label3_ = new QLabel(QStringLiteral("Minutes"), optionPanel_);
    label3_->setObjectName(QStringLiteral("Label3"));
    minutesRow->addWidget(sauveAuto_);
    minutesRow->addWidget(label2_);
    minutesRow->addWidget(textMinutes_);
    minutesRow->addWidget(label3_);
    minutesRow->addStretch(1);
    general->addLayout(minutesRow);
    checkSaveFeuille_ =
        check(optionPanel_, "CheckSaveFeuille",
              QStringLiteral("Sauvegarde de la base à chaque enregistrement d'une Feuille."));
    chargementAuto_ = check(optionPanel_, "ChargementAuto",
                            QStringLiteral("Chargement des dernières bases ouvertes au "
                                           "lancement de l'application."));
    checkSaveBak_ =
        check(optionPanel_, "CheckSaveBak",
              QStringLiteral("Effectuer une copie de sauvegarde à chaque enregistrement."));
    checkAide_ = check(optionPanel_, "CheckAide",
                       QStringLiteral("Visualiser ou non les zones d'affichage d'aide "
                                      "automatique."));
    checkMessage_ = check(optionPanel_, "CheckMessage",
                          QStringLiteral("Affichage de tous les messages de traitement."));
    checkPos_ = check(optionPanel_, "CheckPos",
                      QStringLiteral("Sauvegarder la dernière position de la fenêtre principale."));
    checkTexteRam_ = check(optionPanel_, "CheckTexteRam",
                           QStringLiteral("Charger en mémoire les données \"textes\"."));
    for (QCheckBox* box : {checkSaveFeuille_, chargementAuto_, checkSaveBak_, checkAide_,
                           checkMessage_, checkPos_, checkTexteRam_})
        general->addWidget(box);
    // When the filter alters the text, setText raises textChanged again with the filtered text,
    // and that second pass calls changed(). Returning here keeps the unfiltered text from being
    // stored.
    connect(textMinutes_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString filtered = sFiltreMinutes(text);
        if (filtered != text) {
            textMinutes_->setText(filtered);
            return;
        }
        changed();
    });

    zoneMateriel_ = new QGroupBox(QStringLiteral("Options Matériel"), this);
    zoneMateriel_->setObjectName(QStringLiteral("ZoneMateriel"));
    // Copies the general group's rectangle so the two pages overlap exactly.
    zoneMateriel_->setGeometry(optionPanel_->geometry());
    auto* materiel = new QVBoxLayout(zoneMateriel_);
    materiel->setContentsMargins(8, 6, 6, 4);
    materiel->setSpacing(2);
    checkInit_ = check(zoneMateriel_, "CheckInit",
                       QStringLiteral("Initialisation des champs de saisie Matériels après "
                                      "chaque enregistrement :"));
    optionInitVide_ =
        new QRadioButton(QStringLiteral("Initialiser les champs à \"vide\"."), zoneMateriel_);
    optionInitVide_->setObjectName(QStringLiteral("OptionInitVide"));
    optionInitFeuille_ = new QRadioButton(
        QStringLiteral("Initialiser avec les données de la dernière Feuille M."), zoneMateriel_);
    optionInitFeuille_->setObjectName(QStringLiteral("OptionInitFeuille"));
    // Only the first option is connected. Both radio buttons belong to the same group box and are
    // exclusive, so choosing the second one unchecks the first, and that toggle reaches changed()
    // as well.
    connect(optionInitVide_, &QRadioButton::toggled, this, &PreferenceForm::changed);
    materiel->addWidget(checkInit_);
    for (QRadioButton* option : {optionInitVide_, optionInitFeuille_}) {
        auto* row = new QHBoxLayout;
        row->addSpacing(24);
        row->addWidget(option);
        materiel->addLayout(row);
    }
    materiel->addStretch(1);

    panelAide_ = new QLabel(QStringLiteral("Zone d'affichage de l'aide..."), this);
    panelAide_->setObjectName(QStringLiteral("PanelAide"));
    panelAide_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panelAide_->setMargin(2);
    panelAide_->setGeometry(6, 248, 414, 28);

    auto* aide = new QPushButton(QStringLiteral("?"), this);
    aide->setObjectName(QStringLiteral("AideComm"));
    QFont bold = aide->font();
    bold.setBold(true);
    aide->setFont(bold);
    aide->setGeometry(426, 248, 34, 28);
    aide->setAutoDefault(false);
    connect(aide, &QPushButton::clicked, this,
            [this] { app_.AfficheAideFichier(QStringLiteral("Preferences")); });

    auto* valider = new QPushButton(QStringLiteral("Valider"), this);
    valider->setObjectName(QStringLiteral("FermerComm"));
    valider->setGeometry(466, 248, 78, 28);
    valider->setDefault(true);
    connect(valider, &QPushButton::clicked, this, &PreferenceForm::valider);
}

// true shows the general page, false the equipment page. The page buttons mirror the choice: the
// visible page's button is sunken.
void PreferenceForm::showPage(bool general) {
    optionPanel_->setVisible(general);
    zoneMateriel_->setVisible(!general);
    general_->setPressed(general);
    materiel_->setPressed(!general);
}

void PreferenceForm::loadControls() {
    // Each setChecked or setText below fires a change signal; with loading_ set, changed() returns
    // at once. Without it, the first control loaded would write back a set built from controls
    // that still hold old values.
    loading_ = true;
    const Preferences& p = app_.etat().prefs;
    sauveAuto_->setChecked(p.sauve_sauto);
    textMinutes_->setText(p.minutes);
    checkSaveFeuille_->setChecked(p.sauve_feuille);
    chargementAuto_->setChecked(p.open_appli);
    checkSaveBak_->setChecked(p.bak_file);
    checkAide_->setChecked(p.affiche_aide);
    checkMessage_->setChecked(p.message);
    checkPos_->setChecked(p.position);
    checkTexteRam_->setChecked(p.ram_textes);
    checkInit_->setChecked(p.init_feuille);
    (p.init_val ? optionInitVide_ : optionInitFeuille_)->setChecked(true);
    loading_ = false;
    // The rules run once, after all controls hold their loaded values, because changed() skipped
    // them during loading.
    applyRules();
}

// With auto-save off, the minutes field is disabled and its two labels are hidden. With init off,
// both init options are disabled. With help display off, the help panel is hidden.
void PreferenceForm::applyRules() {
    const bool auto_ = sauveAuto_->isChecked();
    textMinutes_->setEnabled(auto_);
    label2_->setVisible(auto_);
    label3_->setVisible(auto_);
    optionInitVide_->setEnabled(checkInit_->isChecked());
    optionInitFeuille_->setEnabled(checkInit_->isChecked());
    panelAide_->setVisible(checkAide_->isChecked());
}

void PreferenceForm::changed() {
    if (loading_)
        return;
    applyRules();
    // Starts from a copy of the current preferences, so any field this dialog does not show keeps
    // its value.
    Preferences p = app_.etat().prefs;
    p.sauve_sauto = sauveAuto_->isChecked();
    p.minutes = textMinutes_->text();
    p.sauve_feuille = checkSaveFeuille_->isChecked();
    p.open_appli = chargementAuto_->isChecked();
    p.bak_file = checkSaveBak_->isChecked();
    p.affiche_aide = checkAide_->isChecked();
    p.message = checkMessage_->isChecked();
    p.position = checkPos_->isChecked();
    p.ram_textes = checkTexteRam_->isChecked();
    p.init_feuille = checkInit_->isChecked();
    // Only the first option is read; with the second one chosen this is false.
    p.init_val = optionInitVide_->isChecked();
    app_.setPreferences(p);
}

void PreferenceForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The controls are reloaded on every show, after the application is told of the activation, so
    // they reflect the preferences as they stand at that moment.
    app_.ActivationPreferences();
    loadControls();
}

void PreferenceForm::valider() {
    app_.ValidePreferences();
    QDialog::accept();
}

// Escape and the title bar's close button come here and validate like Valider; each edit has
// already been written by changed().
void PreferenceForm::reject() {
    valider();
}

} // namespace zolta
