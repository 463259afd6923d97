#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace zolta {

class Application;
struct InfosAffichees;

// "Informations générales": the open workspace, its base and their counts. A window of
// its own beside the main window, placed at the bottom right of the screen; its height
// is fixed and its width never goes below 4725 twips.
class InfosForm : public QWidget {
    Q_OBJECT
public:
    InfosForm(Application& app, QWidget* parent = nullptr);

    static constexpr int kHauteurTwips = 2250;
    static constexpr int kLargeurMinTwips = 4725;

    // Normal state, shown without waiting, in front. Shown by the program (a new
    // workspace, a link, the start), it leaves the keyboard where it is, even on a desktop
    // that would give it to a new window; asked for by the user, it takes it.
    void affiche();
    void prendClavier();
    void afficheInfos(const InfosAffichees& infos);
    // The size saved with the preferences.
    void appliquePlacement();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Application& app_;
    QLabel* nomZolta_;
    QLabel* nomBase_;
    QLabel* nbreFeuille_;
    QLabel* nbrePlan_;
    QLabel* nbreIcones_;
    bool placed_ = false;
    // Shown by the program: an activation right after it is the desktop's doing, and goes
    // back to the window that had it.
    QElapsedTimer montreSansClavier_;
    QPointer<QWidget> fenetreActive_;
};

} // namespace zolta
