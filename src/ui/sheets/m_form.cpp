#include "ui/sheets/m_form.h"

#include "app/application.h"
#include "core/messages.h"
#include "core/strings.h"
#include "ui/sheets/m_ecs_form.h"
#include "ui/sheets/m_imprimantesform.h"
#include "ui/sheets/m_interneform.h"
#include "ui/sheets/m_logicielform.h"
#include "ui/sheets/m_noteform.h"
#include "ui/sheets/m_periphform.h"
#include "ui/sheets/m_reseauform.h"
#include "ui/sheets/m_supportsform.h"
#include "ui/sheets/m_systemeform.h"
#include "ui/sheets/m_userform.h"
#include "ui/sheets/sectiondialog.h"
#include "ui/sheets/sheetcommands.h"
#include "ui/widgets/bandeiconeswidget.h"
#include "ui/widgets/boutonplacements.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zolta {

namespace {

// The ten section buttons, in the order of the window.
const QStringList& boutonsSections() {
    static const QStringList boutons{
        QStringLiteral("Systeme_Comm"),    QStringLiteral("ECS_Comm"),
        QStringLiteral("Interne_Comm"),    QStringLiteral("Support_Comm"),
        QStringLiteral("Perifs_Comm"),     QStringLiteral("Reseau_Comm"),
        QStringLiteral("Imprimante_Comm"), QStringLiteral("User_Comm"),
        QStringLiteral("Soft_Comm"),       QStringLiteral("Notes_Comm")};
    return boutons;
}

QString caption(const QString& name) {
    for (const auto& [nom, texte] : captionsM_Form()) {
        if (nom == name)
            return texte;
    }
    return {};
}

} // namespace

M_Form::M_Form(SheetCommands& commandes, QWidget* parent) : QDialog(parent), commandes_(commandes) {
    setObjectName(QStringLiteral("M_Form"));
    setWindowTitle(kCaptionCreation);
    setModal(true);

    // PagePrincipale: the background shared by the program's windows, under every control.
    page_ = new QWidget(this);
    page_->setObjectName(QStringLiteral("PagePrincipale"));
    page_->setAutoFillBackground(true);
    QLinearGradient fond(0, 0, 0, 1);
    fond.setCoordinateMode(QGradient::ObjectMode);
    fond.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    fond.setColorAt(1, QColor(0xD6, 0xE4, 0xF3));
    QPalette palette = page_->palette();
    palette.setBrush(QPalette::Window, QBrush(fond));
    page_->setPalette(palette);

    const auto label = [this](const char* name) {
        auto* l = new QLabel(caption(QString::fromLatin1(name)), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* layout = new QVBoxLayout(this);

    auto* entete = new QFrame(this);
    entete->setObjectName(QStringLiteral("ZoneEntete"));
    entete->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* enteteLayout = new QHBoxLayout(entete);
    numero_ = label("LabelNumero");
    date_ = label("LabelDate");
    modif_ = label("LabelModif");
    for (QLabel* valeur : {numero_, date_, modif_}) {
        plainLabel(valeur);
        QFont font = valeur->font();
        font.setBold(true);
        valeur->setFont(font);
    }
    numero_->setMinimumWidth(numero_->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    enteteLayout->addWidget(label("Label4"));
    enteteLayout->addWidget(numero_);
    enteteLayout->addSpacing(12);
    enteteLayout->addWidget(label("Label1"));
    enteteLayout->addWidget(date_);
    enteteLayout->addSpacing(12);
    enteteLayout->addWidget(label("Label2"));
    enteteLayout->addWidget(modif_);
    enteteLayout->addStretch(1);
    auto* image = new QLabel(entete);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QIcon(QStringLiteral(":/kinds/kind0.svg")).pixmap(28, 28));
    enteteLayout->addWidget(image);
    layout->addWidget(entete);

    auto* ligneNom = new QHBoxLayout;
    ligneNom->addWidget(label("Label3"));
    ligneNom->addWidget(champ("NomText", &EnteteFeuille::NomText), 1);
    layout->addLayout(ligneNom);
    auto* champs = new QGridLayout;
    champs->addWidget(label("Label5"), 0, 0);
    champs->addWidget(champ("NumSerieText", &EnteteFeuille::NumSerieText), 0, 1);
    champs->addWidget(label("Label6"), 0, 2);
    QLineEdit* uc = champ("UCText", &EnteteFeuille::UCText);
    // Its tag holds the model a cancelled sheet goes back to.
    uc->setProperty("tag", QStringLiteral("PC compatible"));
    champs->addWidget(uc, 0, 3);
    champs->addWidget(label("Label9"), 1, 0);
    champs->addWidget(champ("TextReseau", &EnteteFeuille::TextReseau), 1, 1);
    champs->addWidget(label("Label7"), 1, 2);
    champs->addWidget(champ("DepartementText", &EnteteFeuille::DepartementText), 1, 3);
    champs->addWidget(label("Label8"), 2, 0);
    champs->addWidget(champ("CoutText", &EnteteFeuille::CoutText), 2, 1);
    champs->addWidget(label("LabelEditeur"), 2, 2);
    champs->addWidget(champ("FournisseurText", &EnteteFeuille::FournisseurText), 2, 3);
    champs->addWidget(label("SousLabelEditeur"), 3, 0, 1, 3, Qt::AlignRight);
    // No supplier directory on this system: the list of known suppliers stays empty.
    auto* fournisseurs = new QComboBox(this);
    fournisseurs->setObjectName(QStringLiteral("ListeFournisseur"));
    metEnJaune(fournisseurs);
    fournisseurs->setEnabled(false);
    auto* consulter = bouton(this, "ConsulterFournisseur", caption("ConsulterFournisseur"));
    consulter->setEnabled(false);
    auto* ligneFournisseurs = new QHBoxLayout;
    ligneFournisseurs->addWidget(fournisseurs, 1);
    ligneFournisseurs->addWidget(consulter);
    champs->addLayout(ligneFournisseurs, 3, 3);
    champs->setColumnStretch(1, 1);
    champs->setColumnStretch(3, 1);
    layout->addLayout(champs);

    bande_ = new BandeIconesWidget(etatBande_, this);
    bande_->setObjectName(QStringLiteral("ZoneIconeScroll"));
    connect(bande_, &BandeIconesWidget::typeChoisi, this,
            [this](int type) { commandes_.saisie().M_Form().ScrollListe = type; });
    layout->addWidget(bande_);

    auto* titreSections = label("Label11");
    titreSections->setAlignment(Qt::AlignCenter);
    QFont gras = titreSections->font();
    gras.setBold(true);
    titreSections->setFont(gras);
    layout->addWidget(titreSections);
    auto* sections = new QHBoxLayout;
    sections->addStretch(1);
    for (const QString& nom : boutonsSections()) {
        auto* b = new QToolButton(this);
        b->setObjectName(nom);
        b->setIcon(QIcon(QStringLiteral(":/sections/%1.svg").arg(nom)));
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(twipsToPixels(690), twipsToPixels(690));
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QToolButton::clicked, this, [this, nom] { ouvreSection(nom); });
        sections->addWidget(b);
    }
    sections->addStretch(1);
    layout->addLayout(sections);

    auto* boutons = new QHBoxLayout;
    placeSur_ = new BoutonPlacements(this);
    connect(placeSur_, &BoutonPlacements::choisi, this, &M_Form::allerA);
    boutons->addWidget(placeSur_);
    boutons->addStretch(1);
    enregistrer_ = bouton(this, "EnregistrerComm", kCaptionEnregistrer);
    enregistrer_->setProperty("tag", QStringLiteral("0"));
    auto* annuler = bouton(this, "AnnulerComm", caption("AnnulerComm"));
    auto* aide = bouton(this, "AideFeuille", caption("AideFeuille"));
    for (QPushButton* b : {enregistrer_, annuler, aide}) {
        b->setMinimumWidth(twipsToPixels(1455));
        boutons->addWidget(b);
    }
    connect(enregistrer_, &QPushButton::clicked, this, &M_Form::enregistrer);
    connect(annuler, &QPushButton::clicked, this, &M_Form::annuler);
    connect(aide, &QPushButton::clicked, this, [this] {
        commandes_.application().AfficheAideFichier(QStringLiteral("Feuille Matériel"));
    });
    layout->addLayout(boutons);

    panelAide_ = label("PanelAide");
    panelAide_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panelAide_->setFixedHeight(twipsToPixels(330));
    layout->addWidget(panelAide_);

    fixeTailleDialogue(this, 10200, 6900);
    page_->setGeometry(rect());
    page_->lower();

    conventions_ = new WindowConventions(this, panelAide_);
    conventions_->setHelp(this, QString());
    conventions_->setHelp(page_, QString());
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString aide = sAideM_Form(w->objectName());
        if (!aide.isEmpty())
            conventions_->setHelp(w, aide);
    }
}

QLineEdit* M_Form::champ(const char* name, QString EnteteFeuille::*field) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    champs_.insert(edit->objectName(), edit);
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        if (!chargement_)
            commandes_.saisie().M_Form().*field = text;
    });
    return edit;
}

void M_Form::chargeEntete() {
    const EnteteFeuille& h = commandes_.saisie().M_Form();
    chargement_ = true;
    numero_->setText(h.LabelNumero);
    date_->setText(h.LabelDate);
    modif_->setText(h.LabelModif);
    const std::pair<const char*, QString EnteteFeuille::*> champs[] = {
        {"NomText", &EnteteFeuille::NomText},
        {"NumSerieText", &EnteteFeuille::NumSerieText},
        {"UCText", &EnteteFeuille::UCText},
        {"TextReseau", &EnteteFeuille::TextReseau},
        {"DepartementText", &EnteteFeuille::DepartementText},
        {"CoutText", &EnteteFeuille::CoutText},
        {"FournisseurText", &EnteteFeuille::FournisseurText},
    };
    for (const auto& [nom, field] : champs) {
        QLineEdit* edit = champs_.value(QString::fromLatin1(nom));
        if (edit->text() != h.*field) {
            edit->setText(h.*field);
            edit->setCursorPosition(0);
        }
    }
    ChoisitTypeIcone(etatBande_, h.ScrollListe);
    bande_->rafraichit();
    // A sheet being modified shows where it stands, unless the editor was opened over the
    // new-hardware dialog, which must close first.
    const bool modification = commandes_.editeur().etat() == EtatEditeur::Modification &&
                              !commandes_.service().enDetails();
    placeSur_->setVisible(modification);
    if (modification)
        placeSur_->setPlacements(commandes_.placements(iValeur(h.LabelNumero)));
    chargement_ = false;
}

void M_Form::allerA(int slot, int icone) {
    if (MsgQuestion(QStringLiteral("Fermer la feuille sans enregistrer ses modifications pour "
                                   "aller à son icône ?")) != IDYES)
        return;
    abandonne();
    commandes_.allerA(slot, icone);
}

void M_Form::ouvre(std::function<void()> ferme) {
    ferme_ = std::move(ferme);
    const EditeurFeuille& e = commandes_.editeur();
    setWindowTitle(e.caption());
    enregistrer_->setText(e.captionEnregistrer());
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // Each sheet starts on its name, wherever the last one was left.
    champs_.value(QStringLiteral("NomText"))->setFocus(Qt::OtherFocusReason);
}

void M_Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activation();
}

void M_Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    page_->setGeometry(rect());
}

void M_Form::activation() {
    panelAide_->setVisible(commandes_.options().affiche_aide);
    commandes_.service().Activation();
    // The first activation of a new sheet empties its supplier.
    chargeEntete();
}

void M_Form::ouvreSection(const QString& nom) {
    MsgAttente();
    SectionDialog* d = dialogue(nom);
    if (auto* users = qobject_cast<M_UserForm*>(d))
        users->prepare(commandes_.application().etat().bChargement);
    d->ouvre();
}

SectionDialog* M_Form::dialogue(const QString& nom) {
    if (SectionDialog* d = dialogues_.value(nom))
        return d;
    SaisieFeuilleM& s = commandes_.saisie();
    SectionDialog* d = nullptr;
    if (nom == QLatin1String("Systeme_Comm"))
        d = new M_SystemeForm(s, this);
    else if (nom == QLatin1String("ECS_Comm"))
        d = new M_ECS_Form(s, this);
    else if (nom == QLatin1String("Interne_Comm"))
        d = new M_InterneForm(s, this);
    else if (nom == QLatin1String("Support_Comm"))
        d = new M_SupportsForm(s, this);
    else if (nom == QLatin1String("Perifs_Comm"))
        d = new M_PeriphForm(s, this);
    else if (nom == QLatin1String("Reseau_Comm"))
        d = new M_ReseauForm(s, this);
    else if (nom == QLatin1String("Imprimante_Comm"))
        d = new M_ImprimantesForm(s, this);
    else if (nom == QLatin1String("User_Comm"))
        d = new M_UserForm(s, this);
    else if (nom == QLatin1String("Soft_Comm"))
        d = new M_LogicielForm(s, this);
    else
        d = new M_NoteForm(s, this);
    // Back in the editor: the header copies the dialog handed back are shown.
    connect(d, &SectionDialog::fermee, this, [this] {
        if (isVisible())
            activation();
    });
    dialogues_.insert(nom, d);
    return d;
}

void M_Form::enregistrer() {
    const ResultatEnregistrement r = commandes_.service().Enregistrer();
    enregistrer_->setProperty("tag", commandes_.editeur().tagEnregistrer());
    if (!r.enregistre) {
        // A field of a section dialog: the dialog opens on it.
        QWidget* fenetre = this;
        if (!r.section.isEmpty()) {
            ouvreSection(r.section);
            fenetre = dialogue(r.section);
        }
        if (QWidget* w = fenetre->findChild<QWidget*>(r.focus))
            w->setFocus();
        return;
    }
    ferme();
}

void M_Form::annuler() {
    if (commandes_.service().bAbandonAccepte())
        abandonne();
}

void M_Form::abandonne() {
    commandes_.service().Annuler();
    enregistrer_->setProperty("tag", commandes_.editeur().tagEnregistrer());
    ferme();
}

// Escape cancels, as AnnulerComm does.
void M_Form::reject() {
    annuler();
}

void M_Form::ferme() {
    done(QDialog::Accepted);
    if (auto suite = std::exchange(ferme_, {}))
        suite();
}

} // namespace zolta
