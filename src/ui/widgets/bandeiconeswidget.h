#pragma once

#include "plans/bandeicones.h"

#include <QFrame>

#include <array>

class QLabel;
class QScrollBar;

namespace zolta {

// One kind panel ChoixMateriel(i): its picture IconeMateriel(i) over its strip caption.
class PanneauType : public QFrame {
    Q_OBJECT
public:
    static constexpr int LargeurTwips = BandeIcones::LargeurPanneau;
    static constexpr int HauteurTwips = 870;

    PanneauType(int type, QWidget* parent);
    int type() const { return type_; }
    // Pressed in, black shadow and bold caption when chosen; raised otherwise.
    void setChoisi(bool choisi);
    bool choisi() const { return choisi_; }
    // The keyboard is on the strip: the chosen panel shows it.
    void setMarqueFocus(bool marque);

signals:
    void clique(int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int type_;
    bool choisi_ = false;
    bool marqueFocus_ = false;
    QLabel* image_;
    QLabel* legende_;
};

// The strip of the ten kinds: the panels on PictureListe, seen through this frame, and
// the scroll bar ScrollListe below them (range 0 to 16, its "tag" property the kind
// chosen). It shows a BandeIcones and changes it only through the strip's operations.
// Tab reaches the strip; the arrow keys (and Home, End) then choose the kind beside.
class BandeIconesWidget : public QFrame {
    Q_OBJECT
public:
    static constexpr int HauteurTwips = PanneauType::HauteurTwips + 255;

    BandeIconesWidget(BandeIcones& bande, QWidget* parent);

    // Shows the strip's state again after a change made elsewhere.
    void rafraichit();
    PanneauType* panneau(int type) const { return panneaux_[static_cast<std::size_t>(type)]; }
    QScrollBar* scrollListe() const { return scroll_; }

signals:
    void typeChoisi(int type);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void choisit(int type);

    BandeIcones& bande_;
    QWidget* pictureListe_;
    std::array<PanneauType*, NbTypesIcone> panneaux_{};
    QScrollBar* scroll_;
};

} // namespace zolta
