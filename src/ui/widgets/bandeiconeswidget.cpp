/*
 * Shows a BandeIcones strip as a row of clickable kind panels over a horizontal scroll bar. Each
 * PanneauType draws its kind's SVG picture and caption, and emits clique on a left press.
 * BandeIconesWidget routes every panel's clique, the arrow keys and the scroll bar into the
 * strip's own operations (ChoisitTypeIcone, iTypeVoisin, DefileBandeIcones), then calls
 * rafraichit. rafraichit redraws the panels, the offset of PictureListe and the bar from the
 * BandeIcones. The widget keeps no selection or scroll position of its own, so a change made to
 * the BandeIcones elsewhere shows only once rafraichit is called.
 */
#include "ui/widgets/bandeiconeswidget.h"

#include "ui/widgets/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <cmath>

namespace zolta {

namespace {

// Renders the kind's SVG resource, named by its number, scaled into a transparent square 480 twips
// on a side.
QPixmap imageType(int type) {
    const int cote = twipsToPixels(480);
    QPixmap pixmap(cote, cote);
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/kinds/kind%1.svg").arg(type));
    QPainter p(&pixmap);
    svg.render(&p, QRectF(0, 0, cote, cote));
    return pixmap;
}

} // namespace

PanneauType::PanneauType(int type, QWidget* parent) : QFrame(parent), type_(type) {
    setObjectName(QStringLiteral("ChoixMateriel(%1)").arg(type));
    // The fixed size lets panels placed at multiples of LargeurTwips touch with no gap and no
    // overlap.
    setFixedSize(twipsToPixels(LargeurTwips, HauteurTwips));
    setLineWidth(2);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(2, 4, 2, 2);
    colonne->setSpacing(1);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("IconeMateriel(%1)").arg(type));
    image_->setPixmap(imageType(type));
    image_->setAlignment(Qt::AlignCenter);
    image_->installEventFilter(this);
    legende_ = new QLabel(typeIcone(type).legende, this);
    legende_->setAlignment(Qt::AlignCenter);
    colonne->addWidget(image_, 1);
    colonne->addWidget(legende_);
    // legende_ must already exist here, since setChoisi changes its font; the panel starts raised,
    // with a dark grey shadow and a normal caption.
    setChoisi(false);
}

void PanneauType::setChoisi(bool choisi) {
    choisi_ = choisi;
    setFrameStyle(QFrame::Panel | (choisi ? QFrame::Sunken : QFrame::Raised));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Dark, choisi ? QColor(Qt::black) : QColor(Qt::darkGray));
    setPalette(palette);
    QFont police = legende_->font();
    police.setBold(choisi);
    legende_->setFont(police);
}

void PanneauType::setMarqueFocus(bool marque) {
    // rafraichit calls this for every panel on each refresh, so an unchanged mark costs no
    // repaint.
    if (marque == marqueFocus_)
        return;
    marqueFocus_ = marque;
    update();
}

void PanneauType::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!marqueFocus_)
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // QFrame::paintEvent has drawn the frame first, so the focus rectangle lies one pixel inside
    // the contents, over the picture.
    option.rect = contentsRect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void PanneauType::mousePressEvent(QMouseEvent* event) {
    // A disabled panel, whose kind is inactive in the strip, emits nothing; the press still
    // reaches QFrame.
    if (event->button() == Qt::LeftButton && isEnabled())
        emit clique(type_);
    QFrame::mousePressEvent(event);
}

// A click on the picture chooses the kind as a click on its panel does.
bool PanneauType::eventFilter(QObject* watched, QEvent* event) {
    // Consuming the press here stops it at the picture, so one click gives one clique.
    if (watched == image_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled()) {
        emit clique(type_);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

BandeIconesWidget::BandeIconesWidget(BandeIcones& bande, QWidget* parent)
    : QFrame(parent), bande_(bande) {
    setFrameStyle(QFrame::NoFrame);
    pictureListe_ = new QWidget(this);
    pictureListe_->setObjectName(QStringLiteral("PictureListe"));
    // PictureListe is as wide as every panel side by side, so it is wider than the strip;
    // rafraichit scrolls by moving it.
    pictureListe_->resize(
        twipsToPixels(NbTypesIcone * PanneauType::LargeurTwips, PanneauType::HauteurTwips));
    for (int type = 0; type < NbTypesIcone; ++type) {
        auto* panneau = new PanneauType(type, pictureListe_);
        // Panel i is placed at i * LargeurTwips twips converted to pixels, e.g. panel 3 at 3 *
        // LargeurPanneau twips.
        panneau->move(twipsToPixels(type * PanneauType::LargeurTwips), 0);
        connect(panneau, &PanneauType::clique, this, &BandeIconesWidget::choisit);
        panneaux_[static_cast<std::size_t>(type)] = panneau;
    }
    // The keyboard chooses on the strip itself: its scroll bar only follows.
    setFocusPolicy(Qt::StrongFocus);
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QStringLiteral("ScrollListe"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The bar's values are the strip's own 0 to ValeurMax; a page step of 1 makes a click in the
    // trough move one step.
    scroll_->setRange(0, BandeIcones::ValeurMax);
    scroll_->setPageStep(1);
    // Every change and every movement of the thumb scrolls the strip.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int valeur) {
        // rafraichit sets the bar back under a QSignalBlocker, so this lambda does not run again
        // from its own refresh.
        DefileBandeIcones(bande_, valeur);
        rafraichit();
    });
    setFixedHeight(twipsToPixels(HauteurTwips));
    rafraichit();
}

void BandeIconesWidget::choisit(int type) {
    // Inactive kinds are ignored whether they are reached by click or by key.
    if (!bande_.actifs[static_cast<std::size_t>(type)])
        return;
    // Keeping the previous tag emits typeChoisi only on a real change: clicking the panel already
    // chosen redraws but emits nothing.
    const int avant = bande_.tag;
    ChoisitTypeIcone(bande_, type);
    rafraichit();
    if (bande_.tag != avant)
        emit typeChoisi(bande_.tag);
}

void BandeIconesWidget::rafraichit() {
    for (int type = 0; type < NbTypesIcone; ++type) {
        PanneauType* p = panneau(type);
        p->setChoisi(bande_.estChoisi(type));
        // Only the chosen panel shows the mark, and only while the strip has the keyboard;
        // focusInEvent and focusOutEvent refresh to keep this true.
        p->setMarqueFocus(hasFocus() && bande_.estChoisi(type));
        p->setEnabled(bande_.actifs[static_cast<std::size_t>(type)]);
    }
    // leftImage is in twips; dividing by kTwipsPerPixel and rounding gives the pixel offset of
    // PictureListe.
    pictureListe_->move(static_cast<int>(std::lround(bande_.leftImage / kTwipsPerPixel)), 0);
    // Without the blocker, setValue would emit valueChanged and scroll the strip again from the
    // value just read from it.
    const QSignalBlocker bloque(scroll_);
    scroll_->setValue(bande_.valeur);
    scroll_->setProperty("tag", QString::number(bande_.tag));
}

void BandeIconesWidget::keyPressEvent(QKeyEvent* event) {
    int pas = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        pas = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        pas = 1;
        break;
    case Qt::Key_Home:
        // Home and End give a step the size of the whole count; iTypeVoisin turns it into a kind,
        // which choisit drops if inactive.
        pas = -NbTypesIcone;
        break;
    case Qt::Key_End:
        pas = NbTypesIcone;
        break;
    default:
        // Other keys go on to QFrame, so they reach the parent as usual.
        QFrame::keyPressEvent(event);
        return;
    }
    choisit(iTypeVoisin(bande_, pas));
}

void BandeIconesWidget::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    rafraichit();
}

void BandeIconesWidget::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    rafraichit();
}

void BandeIconesWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int hauteurBarre = twipsToPixels(255);
    // The bar takes the bottom 255 twips at full width, which HauteurTwips keeps free under the
    // panels.
    scroll_->setGeometry(0, height() - hauteurBarre, width(), hauteurBarre);
}

} // namespace zolta
