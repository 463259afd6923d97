#include "ui/inventory/importcsvform.h"

#include "app/inventaireservice.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/twips.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zolta {

namespace {

const QColor kFondRejete(255, 228, 225);
const QColor kTexteErreur(176, 0, 32);
const QColor kTexteIgnore(128, 128, 128);

QString pluriel(int n, const char* singulier, const char* pluriel) {
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? pluriel : singulier);
}

QString sSeparateur(QChar separateur) {
    if (separateur == u';')
        return QStringLiteral("point-virgule");
    if (separateur == u',')
        return QStringLiteral("virgule");
    return QStringLiteral("tabulation");
}

} // namespace

ImportCsvForm::ImportCsvForm(InventaireService& service, ApercuImport apercu, QWidget* parent)
    : QDialog(parent), service_(service), apercu_(std::move(apercu)) {
    setObjectName(QStringLiteral("ImportCsvForm"));
    setWindowTitle(QStringLiteral("Importer des feuilles (CSV)"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* fichier = new QLabel(this);
    fichier->setObjectName(QStringLiteral("FichierLabel"));
    fichier->setTextFormat(Qt::PlainText);
    fichier->setText(QStringLiteral("Fichier : ") + QFileInfo(apercu_.fichier).fileName() +
                     QStringLiteral("   (séparateur : ") + sSeparateur(apercu_.separateur) + ')');
    fichier->setToolTip(plainToolTip(apercu_.fichier));
    layout->addWidget(fichier);

    auto* codage = new QLabel(this);
    codage->setObjectName(QStringLiteral("CodageLabel"));
    codage->setTextFormat(Qt::PlainText);
    codage->setText(QStringLiteral("Codage des caractères : ") + apercu_.codage);
    layout->addWidget(codage);

    resume_ = plainLabel(new QLabel(this));
    resume_->setObjectName(QStringLiteral("ResumeLabel"));
    resume_->setWordWrap(true);
    layout->addWidget(resume_);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("ApercuTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    layout->addWidget(table_, 3);

    auto* titreProblemes = new QLabel(QStringLiteral("Problèmes relevés :"), this);
    titreProblemes->setObjectName(QStringLiteral("ProblemesLabel"));
    layout->addWidget(titreProblemes);
    problemes_ = new QListWidget(this);
    problemes_->setObjectName(QStringLiteral("ProblemesListe"));
    layout->addWidget(problemes_, 1);

    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    importer_ = new QPushButton(QStringLiteral("&Importer"), this);
    importer_->setObjectName(QStringLiteral("ImporterComm"));
    auto* annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    annuler->setObjectName(QStringLiteral("AnnulerComm"));
    bas->addWidget(importer_);
    bas->addWidget(annuler);
    layout->addLayout(bas);
    connect(importer_, &QPushButton::clicked, this, &ImportCsvForm::importer);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

    const int lues = apercu_.lues;
    const int rejetees = apercu_.nbRejetees();
    QString resume = pluriel(lues, "ligne lue", "lignes lues") + QStringLiteral(" : ") +
                     pluriel(apercu_.nbAImporter(), "feuille à importer", "feuilles à importer");
    if (rejetees > 0)
        resume += QStringLiteral(", ") + pluriel(rejetees, "ligne rejetée", "lignes rejetées") +
                  QStringLiteral(" (sur fond rouge)");
    resume += QStringLiteral(". Les feuilles reçoivent des numéros à la suite de ceux de la base.");
    if (lues > LignesApercu)
        resume += QStringLiteral(" Aperçu des %1 premières lignes.").arg(LignesApercu);
    resume_->setText(resume);
    importer_->setEnabled(apercu_.nbAImporter() > 0);

    remplitTable();
    remplitProblemes();
    new WindowConventions(this, nullptr);
    resize(twipsToPixels(13500, 8200));
}

void ImportCsvForm::remplitTable() {
    const QStringList& entete = apercu_.entete;
    const int colonnes = static_cast<int>(entete.size());
    const int lignes = std::min(LignesApercu, static_cast<int>(apercu_.feuilles.size()));
    table_->setColumnCount(colonnes + 1);
    table_->setRowCount(lignes);
    auto* titreLigne = new QTableWidgetItem(QStringLiteral("Ligne"));
    table_->setHorizontalHeaderItem(0, titreLigne);
    for (int c = 0; c < colonnes; ++c) {
        const bool lue =
            c < static_cast<int>(apercu_.champs.size()) && apercu_.champs[static_cast<size_t>(c)];
        auto* titre =
            new QTableWidgetItem(lue ? entete[c] : entete[c] + QStringLiteral(" (ignorée)"));
        if (!lue) {
            titre->setForeground(kTexteIgnore);
            QFont italique = titre->font();
            italique.setItalic(true);
            titre->setFont(italique);
        }
        table_->setHorizontalHeaderItem(c + 1, titre);
    }
    for (int r = 0; r < lignes; ++r) {
        const FeuilleImport& f = apercu_.feuilles[static_cast<size_t>(r)];
        const QStringList& valeurs = f.valeurs;
        auto* numero = new QTableWidgetItem(QString::number(f.ligne));
        table_->setItem(r, 0, numero);
        for (int c = 0; c < colonnes; ++c) {
            auto* item = new QTableWidgetItem(valeurs.value(c).simplified());
            const auto problemes = apercu_.problemesDe(r, c);
            if (!problemes.empty()) {
                QStringList textes;
                for (const ProblemeImport* p : problemes)
                    textes << p->texte;
                item->setToolTip(plainToolTip(textes.join(u'\n')));
                item->setForeground(kTexteErreur);
                QFont gras = item->font();
                gras.setBold(true);
                item->setFont(gras);
            }
            table_->setItem(r, c + 1, item);
        }
        if (f.rejetee) {
            for (int c = 0; c <= colonnes; ++c)
                table_->item(r, c)->setBackground(kFondRejete);
            numero->setToolTip(QStringLiteral("Ligne rejetée : elle ne sera pas importée."));
        }
    }
    table_->resizeColumnsToContents();
    for (int c = 1; c <= colonnes; ++c)
        table_->setColumnWidth(c, std::min(table_->columnWidth(c), twipsToPixels(3000)));
}

void ImportCsvForm::remplitProblemes() {
    const QIcon erreur = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon avertissement = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const ProblemeImport& p : apercu_.problemes) {
        auto* item = new QListWidgetItem(p.bloquant ? erreur : avertissement, p.texte, problemes_);
        if (p.bloquant)
            item->setForeground(kTexteErreur);
    }
    if (const qint64 autres =
            apercu_.problemesTrouves - static_cast<qint64>(apercu_.problemes.size());
        autres > 0)
        new QListWidgetItem(QStringLiteral("… et %1 autres problèmes, non affichés.").arg(autres),
                            problemes_);
    if (apercu_.problemes.empty())
        new QListWidgetItem(QStringLiteral("Aucun problème : toutes les lignes seront importées."),
                            problemes_);
}

void ImportCsvForm::importer() {
    if (service_.ValideImport(apercu_))
        accept();
}

} // namespace zolta
