#pragma once

#include "app/preferences.h"

#include <QDialog>
#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zolta {

class Application;
class WindowConventions;

// A panel that acts as a page button: its picture and caption, drawn pressed in while
// its page is shown.
class PageButton : public QFrame {
    Q_OBJECT
public:
    PageButton(const QString& name, const QString& pictureName, const QString& caption,
               const QIcon& icon, QWidget* parent);
    void setPressed(bool pressed);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// "Préférences": the general and the sheet options. Every change takes effect at once;
// Valider (or Escape) writes them and hides the window, which stays loaded.
class PreferenceForm : public QDialog {
    Q_OBJECT
public:
    PreferenceForm(Application& app, QWidget* parent = nullptr);

    void showPage(bool general);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* check(QWidget* page, const char* name, const QString& caption);
    void build();
    void loadControls();
    void applyRules();
    void changed();
    void valider();

    Application& app_;
    bool loading_ = false;
    PageButton* general_ = nullptr;
    PageButton* materiel_ = nullptr;
    QGroupBox* optionPanel_ = nullptr;
    QGroupBox* zoneMateriel_ = nullptr;
    QCheckBox* sauveAuto_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* textMinutes_ = nullptr;
    QLabel* label3_ = nullptr;
    QCheckBox* checkSaveFeuille_ = nullptr;
    QCheckBox* chargementAuto_ = nullptr;
    QCheckBox* checkSaveBak_ = nullptr;
    QCheckBox* checkAide_ = nullptr;
    QCheckBox* checkMessage_ = nullptr;
    QCheckBox* checkPos_ = nullptr;
    QCheckBox* checkTexteRam_ = nullptr;
    QCheckBox* checkInit_ = nullptr;
    QRadioButton* optionInitVide_ = nullptr;
    QRadioButton* optionInitFeuille_ = nullptr;
    QLabel* panelAide_ = nullptr;
    WindowConventions* conventions_ = nullptr;
};

} // namespace zolta
