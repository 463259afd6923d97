#include "ui/sheets/m_interneform.h"

#include "core/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

namespace {

// What the user types is replaced at once by its normal form; a value set by the program
// is shown as it is.
void normalise(QLineEdit* edit, QString (*regle)(const QString&)) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, regle](const QString& text) {
        const QString normal = regle(text);
        if (normal != text)
            edit->setText(normal);
    });
}

} // namespace

M_InterneForm::M_InterneForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_InterneForm", QStringLiteral("Particularités interne du Matériel"),
                    parent) {
    const auto f = [this]() -> InterneForm& { return this->saisie().M_InterneForm(); };
    // A typed processor, frequency or BIOS raises the lists-changed mark.
    const auto tape = [f](ListeDeroulante InterneForm::*liste) {
        return [f, liste](const QString& text) {
            InterneForm& form = f();
            form.changeTexte(form.*liste, text);
        };
    };
    const auto acces = [f](ListeDeroulante InterneForm::*liste) {
        return [f, liste]() -> ListeDeroulante& { return f().*liste; };
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panneauTitre(this, "ZoneInterne", QStringLiteral("Description Interne")));

    auto* grille = new QGridLayout;
    grille->addWidget(libelle("Label2", QStringLiteral("Type CPU :")), 0, 0);
    grille->addWidget(
        liste("ListeCpu", true, acces(&InterneForm::ListeCpu), tape(&InterneForm::ListeCpu)), 0, 1);
    grille->addWidget(
        coche("CheckZif", QStringLiteral("Support ZIF"), [f]() -> bool& { return f().CheckZif; }),
        0, 2);
    grille->addWidget(libelle("Label1", QStringLiteral("Fréquence :")), 1, 0);
    grille->addWidget(liste("ListeFrequence", true, acces(&InterneForm::ListeFrequence),
                            tape(&InterneForm::ListeFrequence)),
                      1, 1);
    grille->addWidget(coche("CheckCopro", QStringLiteral("Coprocesseur"),
                            [f]() -> bool& { return f().CheckCopro; }),
                      1, 2);
    grille->addWidget(libelle("Label16", QStringLiteral("BIOS et Chipset :")), 2, 0);
    grille->addWidget(
        liste("ListeBios", true, acces(&InterneForm::ListeBios), tape(&InterneForm::ListeBios)), 2,
        1);
    grille->addWidget(liste("ListeChipset", true, acces(&InterneForm::ListeChipset),
                            tape(&InterneForm::ListeChipset)),
                      2, 2);

    const auto memoire = [&](const char* name, QString InterneForm::*champ, const char* unite,
                             const QString& texteUnite) {
        QLineEdit* edit = texte(name, [f, champ]() -> QString& { return f().*champ; });
        normalise(edit, &sNormaliseMemoire);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        auto* box = new QHBoxLayout;
        box->addWidget(edit);
        box->addWidget(libelle(unite, texteUnite));
        box->addStretch(1);
        return std::pair{edit, box};
    };
    auto [ram, ramBox] = memoire("TextRAM", &InterneForm::TextRAM, "Label4", QStringLiteral("Mo"));
    textRAM_ = ram;
    grille->addWidget(libelle("Label3", QStringLiteral("Mémoire RAM :")), 3, 0);
    grille->addLayout(ramBox, 3, 1);
    auto [cache, cacheBox] =
        memoire("TextCache", &InterneForm::TextCache, "Label7", QStringLiteral("Ko"));
    Q_UNUSED(cache);
    grille->addWidget(libelle("Label6", QStringLiteral("Mémoire Cache :")), 4, 0);
    grille->addLayout(cacheBox, 4, 1);
    grille->addWidget(libelle("Label17", QStringLiteral("Type RAM et Cache :")), 5, 0);
    grille->addWidget(texte("TextTypeRam", [f]() -> QString& { return f().TextTypeRam; }), 5, 1, 1,
                      2);

    grille->addWidget(libelle("Label5", QStringLiteral("Bus/Connecteurs :")), 6, 0, Qt::AlignTop);
    auto* bus = new QGridLayout;
    const QString noms[] = {QStringLiteral("ISA"), QStringLiteral("EISA"), QStringLiteral("VLB"),
                            QStringLiteral("PCI"), QStringLiteral("SCSI"), QStringLiteral("Nubus"),
                            QStringLiteral("AGP"), QStringLiteral("USB"),  QStringLiteral("Autre")};
    for (int i = 0; i < 9; ++i) {
        const QByteArray name = QStringLiteral("BusInterne(%1)").arg(i).toLatin1();
        bus->addWidget(
            coche(name.constData(), noms[i], [f, i]() -> bool& { return f().BusInterne[i]; }),
            i / 5, i % 5);
    }
    grille->addLayout(bus, 6, 1, 1, 2);
    grille->addWidget(libelle("Label18", QStringLiteral("Modèle carte mère :")), 7, 0);
    grille->addWidget(texte("TextTypeCM", [f]() -> QString& { return f().TextTypeCM; }), 7, 1);
    grille->addWidget(
        coche("CheckPNP", QStringLiteral("Plug'n Play"), [f]() -> bool& { return f().CheckPNP; }),
        7, 2);
    grille->setColumnStretch(1, 3);
    grille->setColumnStretch(2, 2);
    layout->addLayout(grille);

    layout->addWidget(panneauTitre(this, "ZoneCarte", QStringLiteral("Carte(s) installée(s)")));
    auto* cartes = new QGridLayout;
    auto* emplacements = new QHBoxLayout;
    const auto champSlot = [&](const char* name, QString InterneForm::*champ) {
        QLineEdit* edit = texte(name, [f, champ]() -> QString& { return f().*champ; });
        normalise(edit, &sNormaliseSlots);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        return edit;
    };
    emplacements->addWidget(libelle("Label9", QStringLiteral("Libre(s) :")));
    emplacements->addWidget(champSlot("TextSlotLibre", &InterneForm::TextSlotLibre));
    emplacements->addSpacing(12);
    emplacements->addWidget(libelle("Label10", QStringLiteral("Occupé(s) :")));
    emplacements->addWidget(champSlot("TextSlotOccupe", &InterneForm::TextSlotOccupe));
    emplacements->addStretch(1);
    cartes->addWidget(libelle("Label8", QStringLiteral("Nbre slots d'extension :")), 0, 0);
    cartes->addLayout(emplacements, 0, 1);
    const struct {
        const char* label;
        const char* caption;
        const char* name;
        QString InterneForm::*champ;
    } lignes[] = {
        {"Label11", "Carte graphique :", "TextCarteGraphique", &InterneForm::TextCarteGraphique},
        {"Label15", "Carte son :", "TextSon", &InterneForm::TextSon},
        {"Label12", "Carte contrôleur disque :", "TextCarteDisque", &InterneForm::TextCarteDisque},
        {"Label13", "Autre carte n°1 :", "TextCarte1", &InterneForm::TextCarte1},
        {"Label14", "Autre carte n°2 :", "TextCarte2", &InterneForm::TextCarte2},
    };
    int row = 1;
    for (const auto& ligne : lignes) {
        const auto champ = ligne.champ;
        cartes->addWidget(libelle(ligne.label, QString::fromUtf8(ligne.caption)), row, 0);
        cartes->addWidget(texte(ligne.name, [f, champ]() -> QString& { return f().*champ; }), row,
                          1);
        ++row;
    }
    cartes->setColumnStretch(1, 1);
    layout->addLayout(cartes);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(7800, 7200);
}

void M_InterneForm::activation() {
    textRAM_->setFocus();
}

void M_InterneForm::fermeture() {
    MsgAttente();
    FermeM_InterneForm(saisie().M_InterneForm(), saisie().contexte().sFichierIni);
    FinAttente();
}

} // namespace zolta
