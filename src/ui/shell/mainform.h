#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;

namespace zolta {

class Application;
class AboutForm;
class AideForm;
class HelpViewer;
class InfosForm;
class PreferenceForm;
class WindowConventions;

// The MDI frame "Zolta Micro": menus and toolbar built from the logic's table and kept in
// step with its command state, the status bar with InfoPlan and the help panel, and the
// plan windows inside. Every item runs one command of the application; the rules that
// enable, hide and check the items belong to the logic.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(Application& app, QWidget* parent = nullptr);
    ~MainForm() override;

    Application& application() { return app_; }
    QMdiArea* mdiArea() const { return mdi_; }
    QLabel* panelAide() const { return panelAide_; }
    // Who holds the files opened read-only; hidden while every file may be saved.
    QLabel* infoLectureSeule() const { return infoLectureSeule_; }
    QLabel* infoSecours() const { return infoSecours_; }
    QLabel* infoPlan() const { return infoPlan_; }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QAction* action(const QString& name) const { return actions_.value(name); }
    QToolButton* toolButton(const QString& name) const { return buttons_.value(name); }

    // The command an item or a toolbar button runs; the windows of the plans, the
    // sheets and the printouts plug theirs in here.
    void setCommand(const QString& name, std::function<void()> command);
    // Runs the command of an item as its menu item or toolbar button would.
    void runCommand(const QString& name);

    // The window the base printing command opens when the base has sheets.
    void setBasePrintWindow(std::function<void()> open) { basePrint_ = std::move(open); }

    PreferenceForm* preferenceForm();
    InfosForm* infosForm();

    // Asks the unsaved-changes question; on consent ends the run.
    void quitter();
    // Every activation of the window: the first one completes start-up.
    void activation();

signals:
    // The run ends: sent before the other windows are closed.
    void dechargement();
    // The run is over: every window is closed.
    void termine();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar(QWidget* zone);
    QFrame* buildStatusZone();
    void buildHiddenZone();
    void defaultCommands();
    void mirror(const QString& name);
    void mirrorAll();
    void fillWindowList();
    void tileRows();
    void tileColumns();
    void arrangeIcons();
    void applyPlacement();
    void recordPlacement();
    void unload();
    void updateInfos();
    void afficheLectureSeule(const QString& texte);
    void afficheSecours(const QString& texte);
    // The clock of the recovery copy: not while a modal window is open, whose command may
    // have left the document half changed.
    void minuterieSecours();
    bool showHelp(const QString& file, const QString& anchor);

    Application& app_;
    QMdiArea* mdi_ = nullptr;
    QLabel* infoPlan_ = nullptr;
    QLabel* panelAide_ = nullptr;
    QLabel* infoLectureSeule_ = nullptr;
    QLabel* infoSecours_ = nullptr;
    QLabel* nbreFeuilleLabel_ = nullptr;
    QLabel* nomBaseLabel_ = nullptr;
    QFrame* zoneCommandes_ = nullptr;
    QFrame* zoneInfo_ = nullptr;
    WindowConventions* conventions_ = nullptr;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QToolButton*> buttons_;
    QHash<QString, std::function<void()>> commands_;
    QList<QAction*> windowList_;
    std::function<void()> basePrint_;
    QPointer<PreferenceForm> preference_;
    QPointer<InfosForm> infos_;
    QPointer<HelpViewer> helpViewer_;
    bool activating_ = false;
    bool unloading_ = false;
    bool applyingPlacement_ = false;
};

} // namespace zolta
