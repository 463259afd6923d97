/*
 * Builds the frameless start-up window with fixed pixel places for its parts: a drawing cut from
 * the left of a wider SVG, a framed box with the loading line, the program icon, the title and the
 * displayed version, and a message line near the bottom. The constructor lays everything out once.
 * After that, only afficheChargement changes the window, by rewriting the message line.
 */
#include "ui/shell/chargementform.h"

#include "app/version.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/polices.h"
#include "ui/widgets/twips.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace zolta {

namespace {

// The start-up picture is wide, with the drawing on its left and the title on its right;
// the window shows the title itself, so it takes the drawing only.
QPixmap leftOfPicture(const QString& path, int width) {
    // A resource that is missing or is not valid SVG returns a null pixmap, so the label stays
    // empty and start-up goes on.
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize full = renderer.defaultSize();
    // The view box keeps the left 53% of the picture at full height; only that part is drawn,
    // stretched over the whole pixmap.
    const QRectF drawing(0, 0, full.width() * 0.53, full.height());
    renderer.setViewBox(drawing);
    // The height keeps the drawing's proportions. For a 400×200 picture the drawing is 212×200, so
    // a width of 150 gives qRound(150×200/212) = 142.
    QPixmap pixmap(width, qRound(width * drawing.height() / drawing.width()));
    // Without this fill, the parts of the SVG that draw nothing would show whatever the new pixmap
    // already held.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

} // namespace

ChargementForm::ChargementForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ChargementForm"));
    setWindowTitle(kTitreProgramme);
    setFixedSize(twipsToPixels(6885, 3495));

    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Panel | QFrame::Raised);
    border->setLineWidth(2);
    border->setGeometry(rect());

    // The label is 150 wide, the same width the pixmap is rendered at, so the drawing needs no
    // scaling.
    auto* picture = label(this, "Limage", QString(), QRect(10, 10, 150, 213));
    picture->setPixmap(leftOfPicture(QStringLiteral(":/images/chargement.svg"), 150));
    picture->setAlignment(Qt::AlignCenter);

    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setGeometry(168, 10, 281, 213);

    label(this, "LabelChargement", QStringLiteral("Chargement version 32 bits en cours..."),
          QRect(176, 16, 266, 20));

    const QIcon icon(QStringLiteral(":/images/zolta.svg"));
    auto* icon32 = label(this, "ImageAppli32", QString(), QRect(292, 48, 32, 32));
    icon32->setPixmap(icon.pixmap(32, 32));
    auto* icon16 = label(this, "ImageAppli16", QString(), QRect(300, 56, 16, 16));
    icon16->setPixmap(icon.pixmap(16, 16));
    // The 16-pixel icon sits inside the 32-pixel one's square and is hidden, so only the large
    // icon shows.
    icon16->hide();

    auto* nom = label(this, "LabelNom", kTitreProgramme, QRect(168, 88, 281, 34));
    nom->setFont(policeTitre(15.75));
    nom->setAlignment(Qt::AlignCenter);
    auto* version = label(this, "LabelVersion", sVersionAffichee(), QRect(168, 124, 281, 26));
    version->setFont(policeTitre(12));
    version->setAlignment(Qt::AlignCenter);

    labelMsg_ = plainLabel(label(this, "LabelMsg", QString(), QRect(176, 194, 266, 22)));
}

void ChargementForm::afficheChargement(const QString& text) {
    labelMsg_->setText(text);
    // repaint() paints at once instead of queueing an update, so each step shows while start-up
    // work keeps the event loop from painting.
    labelMsg_->repaint();
}

} // namespace zolta
