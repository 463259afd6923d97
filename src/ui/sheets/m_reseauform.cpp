#include "ui/sheets/m_reseauform.h"

#include "core/strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

M_ReseauForm::M_ReseauForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_ReseauForm", QStringLiteral("Réseau"), parent) {
    const auto f = [this]() -> ReseauForm& { return this->saisie().M_ReseauForm(); };
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(
        panneauTitre(this, "ZoneReseauGeneral", QStringLiteral("Description Logique")));
    auto* general = new QGridLayout;
    textNom_ = new QLineEdit(this);
    textNom_->setObjectName(QStringLiteral("TextNom"));
    textAdresse_ = new QLineEdit(this);
    textAdresse_->setObjectName(QStringLiteral("TextAdresse"));
    general->addWidget(libelle("Label2", QStringLiteral("Nom réseau (ou nom connexion) :")), 0, 0);
    general->addWidget(textNom_, 0, 1);
    general->addWidget(libelle("Label1", QStringLiteral("Adresse réseau :")), 1, 0);
    general->addWidget(textAdresse_, 1, 1);
    general->addWidget(libelle("Label3", QStringLiteral("Autre adresse réseau :")), 2, 0);
    general->addWidget(
        texte("TextAutreAdresse", [f]() -> QString& { return f().TextAutreAdresse; }), 2, 1);
    // One grid for both parts, so that their fields line up.
    general->addWidget(
        panneauTitre(this, "ZoneReseauPhysique", QStringLiteral("Réseau physique et logiciel")), 3,
        0, 1, 2);
    QGridLayout* physique = general;
    physique->addWidget(libelle("Label4", QStringLiteral("Réseau physique :")), 4, 0);
    physique->addWidget(texte("PhysiqueText", [f]() -> QString& { return f().PhysiqueText; }), 4,
                        1);
    physique->addWidget(libelle("Label5", QStringLiteral("Réseau logiciel :")), 5, 0);
    physique->addWidget(texte("LogiqueText", [f]() -> QString& { return f().LogiqueText; }), 5, 1);
    physique->addWidget(libelle("Label(70)", QStringLiteral("Modem :")), 6, 0);
    QLineEdit* modem = texte("ModemText", [f]() -> QString& { return f().ModemText; });
    physique->addWidget(modem, 6, 1);
    general->setColumnStretch(1, 1);
    layout->addLayout(general);

    layout->addWidget(panneauTitre(this, "ZoneReseauConnexion", QStringLiteral("Connexion(s)")));
    auto* connexions = new QGridLayout;
    checkModem_ = coche("CheckModem", QStringLiteral(" Accès Modem"),
                        [f]() -> bool& { return f().CheckModem; });
    connexions->addWidget(coche("CheckNFS", QStringLiteral(" Accès NFS Unix"),
                                [f]() -> bool& { return f().CheckNFS; }),
                          0, 0);
    connexions->addWidget(checkModem_, 1, 0);
    connexions->addWidget(
        coche("CheckFax", QStringLiteral(" Accès Fax"), [f]() -> bool& { return f().CheckFax; }), 2,
        0);
    connexions->addWidget(coche("CheckFile", QStringLiteral(" Serveur de fichiers"),
                                [f]() -> bool& { return f().CheckFile; }),
                          0, 1);
    connexions->addWidget(coche("CheckPrint", QStringLiteral(" Serveur d'imprimantes"),
                                [f]() -> bool& { return f().CheckPrint; }),
                          1, 1);
    connexions->addWidget(coche("CheckAppl", QStringLiteral(" Serveur d'applications"),
                                [f]() -> bool& { return f().CheckAppl; }),
                          2, 1);
    connexions->addWidget(
        coche("CheckSNA", QStringLiteral(" SNA"), [f]() -> bool& { return f().CheckSNA; }), 0, 2);
    layout->addLayout(connexions);
    // After the field took the text: the editor's rule may tick the box.
    connect(modem, &QLineEdit::textChanged, this, [this, f] {
        if (enChargement())
            return;
        f().appliqueModem();
        checkModem_->setChecked(f().CheckModem);
    });

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(6600, 5400);
}

void M_ReseauForm::activation() {
    const EnteteFeuille& h = saisie().M_Form();
    textNom_->setText(h.NomText);
    textAdresse_->setText(h.TextReseau);
    textNom_->setFocus();
}

void M_ReseauForm::fermeture() {
    EnteteFeuille& h = saisie().M_Form();
    h.NomText = textNom_->text();
    h.TextReseau = textAdresse_->text();
}

} // namespace zolta
