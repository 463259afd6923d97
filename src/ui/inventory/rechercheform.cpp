/*
 * Builds the inventory search window. Each keystroke in the field runs the index's search, and the
 * occurrences it returns go into a table model that fills its rows lazily; the third column is
 * painted with the searched part highlighted. The model keeps the response and the searched text,
 * and turns an occurrence into its displayed row only when a view first asks for it. Activating a
 * row by double click, Entrée or Ouvrir maps the occurrence's kind to one of three signals; the
 * window opens nothing itself. Changes to the index schedule one deferred re-search, so a burst of
 * changes costs a single pass.
 */
#include "ui/inventory/rechercheform.h"

#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace zolta {

namespace {

// Custom roles on the text column hold the offset and the length of the matched part within the
// shown text, and the delegate below reads them.
constexpr int RoleDebut = Qt::UserRole;
constexpr int RoleLongueur = Qt::UserRole + 1;

// The found text with the part searched marked.
class DelegueSurligne : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the item's background, selection and focus with the text removed, then the
    // text is drawn as rich text over the style's text rectangle. It is split into before, matched
    // and after parts, each HTML-escaped so that characters such as < or & in the found text stay
    // literal.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString texte = o.text;
        // Clearing the text keeps the style from drawing it a second time under the rich text.
        o.text.clear();
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        const auto debut = index.data(RoleDebut).toLongLong();
        const auto longueur = index.data(RoleLongueur).toLongLong();
        // With debut 3 and longueur 2 on "abcdefg", the parts are "abc", the marked "de" and "fg";
        // a zero length adds no span and leaves the whole text plain.
        QString html = texte.left(debut).toHtmlEscaped();
        if (longueur > 0)
            html += QStringLiteral("<span style=\"background-color:#ffe066;font-weight:bold\">") +
                    texte.mid(debut, longueur).toHtmlEscaped() + QStringLiteral("</span>");
        html += texte.mid(debut + longueur).toHtmlEscaped();
        QTextDocument document;
        document.setDefaultFont(o.font);
        document.setDocumentMargin(0);
        // white-space:pre keeps runs of spaces as they are and stops the text wrapping, where
        // plain HTML would collapse them.
        document.setHtml(QStringLiteral("<span style=\"white-space:pre\">") + html +
                         QStringLiteral("</span>"));
        const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
        painter->save();
        painter->setClipRect(zone);
        // Centres the document vertically in the text rectangle; the clip keeps a long text from
        // drawing past its column.
        painter->translate(zone.left(),
                           zone.top() + (zone.height() - document.size().height()) / 2);
        document.drawContents(painter);
        painter->restore();
    }
};

} // namespace

// The results of the last search, each row read from the index when first shown.
class ModeleResultats : public QAbstractTableModel {
public:
    // Holds a reference to the index, which must outlive the model, because rows are described
    // through it on demand.
    ModeleResultats(IndexRecherche& index, QObject* parent)
        : QAbstractTableModel(parent), index_(index) {}

    // Resetting the model drops every cached row description: lignes_ gets one empty slot per
    // occurrence, so the view reads each visible row again through ligne().
    void setReponse(ReponseRecherche reponse, const QString& texte) {
        beginResetModel();
        reponse_ = std::move(reponse);
        texte_ = texte;
        lignes_.assign(reponse_.occurrences.size(), std::nullopt);
        endResetModel();
    }
    const ReponseRecherche& reponse() const { return reponse_; }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(reponse_.occurrences.size());
    }
    // A flat table: only the invisible root has rows and three columns (place, field, found text).
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case 0:
            return QStringLiteral("Où");
        case 1:
            return QStringLiteral("Rubrique");
        default:
            return QStringLiteral("Texte trouvé");
        }
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // A row beyond the response yields an empty variant and never reaches ligne().
        if (!index.isValid() || index.row() >= rowCount(QModelIndex()))
            return {};
        const LigneResultat& l = ligne(index.row());
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            const QString& texte = index.column() == 0   ? l.lieu
                                   : index.column() == 1 ? l.champ
                                                         : l.texte;
            return role == Qt::ToolTipRole ? plainToolTip(texte) : texte;
        }
        // Only the found-text column carries the match offsets, matching the delegate set on
        // column 2.
        if (index.column() == 2 && role == RoleDebut)
            return static_cast<qlonglong>(l.debut);
        if (index.column() == 2 && role == RoleLongueur)
            return static_cast<qlonglong>(l.longueur);
        return {};
    }

private:
    // Describes the row's occurrence through the index the first time it is asked for and keeps
    // the result; lignes_ is mutable so that this caching works from the const data().
    const LigneResultat& ligne(int row) const {
        auto& l = lignes_[static_cast<size_t>(row)];
        if (!l)
            l = index_.decrit(reponse_.occurrences[static_cast<size_t>(row)], texte_);
        return *l;
    }

    IndexRecherche& index_;
    ReponseRecherche reponse_;
    QString texte_;
    // One slot per occurrence, empty until the row is first shown; after setReponse its size
    // matches reponse_.occurrences.
    mutable std::vector<std::optional<LigneResultat>> lignes_;
};

RechercheForm::RechercheForm(IndexRecherche& index, QWidget* parent)
    : QDialog(parent), index_(index) {
    setObjectName(QStringLiteral("RechercheForm"));
    setWindowTitle(QStringLiteral("Rechercher dans l'inventaire"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* haut = new QHBoxLayout;
    auto* invite = new QLabel(QStringLiteral("&Rechercher :"), this);
    invite->setObjectName(QStringLiteral("RechercheLabel"));
    champ_ = new QLineEdit(this);
    champ_->setObjectName(QStringLiteral("RechercheText"));
    champ_->setPlaceholderText(QStringLiteral(
        "nom, numéro de série, adresse, service, logiciel, note, étiquette d'un plan..."));
    champ_->setClearButtonEnabled(true);
    // The filter lets Down or Page Down move the focus from the field to the list, and lets Entrée
    // open the current result from either widget.
    champ_->installEventFilter(this);
    invite->setBuddy(champ_);
    haut->addWidget(invite);
    haut->addWidget(champ_, 1);
    layout->addLayout(haut);

    nombre_ = new QLabel(this);
    nombre_->setObjectName(QStringLiteral("NbResultatsLabel"));
    layout->addWidget(nombre_);

    modele_ = new ModeleResultats(index_, this);
    liste_ = new QTreeView(this);
    liste_->setObjectName(QStringLiteral("ListeResultats"));
    liste_->setModel(modele_);
    liste_->setRootIsDecorated(false);
    liste_->setUniformRowHeights(true);
    liste_->setAlternatingRowColors(true);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the found-text column gets the highlighting delegate, which is parented to the list and
    // deleted with it.
    liste_->setItemDelegateForColumn(2, new DelegueSurligne(liste_));
    liste_->header()->setStretchLastSection(true);
    liste_->header()->resizeSection(0, twipsToPixels(3000));
    liste_->header()->resizeSection(1, twipsToPixels(3300));
    liste_->installEventFilter(this);
    layout->addWidget(liste_, 1);

    auto* bas = new QHBoxLayout;
    auto* aide = new QLabel(
        QStringLiteral("Sans distinction de majuscules ni d'accents. Double-cliquez sur un "
                       "résultat pour l'ouvrir."),
        this);
    aide->setObjectName(QStringLiteral("AideLabel"));
    aide->setEnabled(false);
    ouvrir_ = new QPushButton(QStringLiteral("&Ouvrir"), this);
    ouvrir_->setObjectName(QStringLiteral("OuvrirComm"));
    auto* fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    fermer->setObjectName(QStringLiteral("FermerComm"));
    bas->addWidget(aide, 1);
    bas->addWidget(ouvrir_);
    bas->addWidget(fermer);
    layout->addLayout(bas);

    // Every edit runs the search again, including on an empty field; majEtat then shows the prompt
    // instead of a count.
    connect(champ_, &QLineEdit::textChanged, this, &RechercheForm::cherche);
    connect(liste_, &QTreeView::activated, this, [this](const QModelIndex& i) { ouvre(i.row()); });
    connect(liste_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RechercheForm::majEtat);
    connect(ouvrir_, &QPushButton::clicked, this, &RechercheForm::ouvreCourant);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    // A sheet or a label changed while the window is open: the list is read again once
    // the change is over.
    connect(&index_, &IndexRecherche::change, this, [this] {
        // Several change signals before the event loop turns again share one zero-delay timer;
        // aRefaire_ stays true until that timer fires.
        if (aRefaire_)
            return;
        aRefaire_ = true;
        QTimer::singleShot(0, this, [this] {
            aRefaire_ = false;
            // A hidden window or an empty field is left as it is.
            if (isVisible() && !champ_->text().trimmed().isEmpty())
                cherche();
        });
    });

    new WindowConventions(this, nullptr);
    resize(twipsToPixels(12000, 7200));
    // Sets the first count text and disables Ouvrir, since no row is current yet.
    majEtat();
}

const ReponseRecherche& RechercheForm::reponse() const {
    return modele_->reponse();
}

void RechercheForm::cherche() {
    const QString texte = champ_->text();
    // At most MaxResultats occurrences come back, while total still counts them all; the text is
    // kept with them so rows can be described later.
    modele_->setReponse(index_.cherche(texte, MaxResultats), texte);
    if (modele_->rowCount(QModelIndex()) > 0)
        liste_->setCurrentIndex(modele_->index(0, 0));
    majEtat();
}

void RechercheForm::majEtat() {
    const ReponseRecherche& r = modele_->reponse();
    if (champ_->text().trimmed().isEmpty())
        nombre_->setText(QStringLiteral("Tapez le texte à rechercher."));
    else if (r.total == 0)
        nombre_->setText(QStringLiteral("Aucun résultat."));
    else if (r.total == 1)
        nombre_->setText(QStringLiteral("1 résultat."));
    else if (r.total <= static_cast<int>(r.occurrences.size()))
        nombre_->setText(QStringLiteral("%1 résultats.").arg(r.total));
    else
        nombre_->setText(QStringLiteral("%1 résultats ; les %2 premiers sont affichés : précisez "
                                        "la recherche.")
                             .arg(r.total)
                             .arg(r.occurrences.size()));
    ouvrir_->setEnabled(liste_->currentIndex().isValid());
}

void RechercheForm::ouvre(int ligne) {
    const auto& occurrences = modele_->reponse().occurrences;
    // Rows out of range, including the -1 of an invalid current index, do nothing.
    if (ligne < 0 || ligne >= static_cast<int>(occurrences.size()))
        return;
    const Occurrence o = occurrences[static_cast<size_t>(ligne)];
    // The occurrence's kind picks the signal: a sheet by its number, an icon by its plan slot and
    // icon, a plan by its slot.
    switch (o.genre) {
    case Occurrence::Genre::Feuille:
        emit ouvreFeuille(o.numero);
        break;
    case Occurrence::Genre::Icone:
        emit montreIcone(o.numero, o.icone);
        break;
    case Occurrence::Genre::Plan:
        emit montrePlan(o.numero);
        break;
    }
}

void RechercheForm::ouvreCourant() {
    ouvre(liste_->currentIndex().row());
}

// Filters both the field and the list; other events, and key presses not handled below, go on to
// QDialog's handling.
bool RechercheForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int touche = static_cast<QKeyEvent*>(event)->key();
    if (watched == champ_ && (touche == Qt::Key_Down || touche == Qt::Key_PageDown)) {
        liste_->setFocus();
        return true;
    }
    // Return or Enter is consumed here, so neither the watched widget nor the dialog ever handles
    // it.
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        ouvreCourant();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zolta
