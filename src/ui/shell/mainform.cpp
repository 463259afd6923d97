/*
 * Builds the main window from menuItemSpecs: a menu bar, a row of toolbar buttons, the MDI area
 * for child windows and a status line. It also holds a hidden zone of labels. Every menu item and
 * button runs a named command from commands_, whose defaults come from defaultCommands and which
 * setCommand can replace. After each change, mirror copies the application's CommandState onto the
 * matching menu, action or button. The window also keeps its placement in twips in the
 * application's state, creates the preference, infos and help windows on first use, and runs
 * start-up on activation and the close sequence on unload.
 */
#include "ui/shell/mainform.h"

#include "app/application.h"
#include "app/menuspec.h"
#include "app/version.h"
#include "core/messages.h"
#include "ui/shell/aboutform.h"
#include "ui/shell/aideform.h"
#include "ui/shell/helpviewer.h"
#include "ui/shell/infosform.h"
#include "ui/shell/preferenceform.h"
#include "ui/shell/retourfocus.h"
#include "ui/shell/system32form.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zolta {

namespace {

QString nameOf(const MenuItemSpec& entry) {
    return QString::fromUtf8(entry.name);
}

// Each toolbar button runs the command of a menu item. The print button runs the base
// printout, which asks to link a base when there is none.
const QHash<QString, QString>& buttonCommands() {
    // runCommand looks a name up here and falls back to the name itself. Example: "PushSave" runs
    // the command of "MenuBaseSauver", while "MenuBaseSauver" runs its own.
    static const QHash<QString, QString> map{
        {QStringLiteral("PushNew"), QStringLiteral("MenuBaseNouvelle")},
        {QStringLiteral("PushOpen"), QStringLiteral("MenuBaseOuvrir")},
        {QStringLiteral("PushClose"), QStringLiteral("MenuBaseFermer")},
        {QStringLiteral("PushSave"), QStringLiteral("MenuBaseSauver")},
        {QStringLiteral("PushPrint"), QStringLiteral("MenuBaseImprimerM")},
        {QStringLiteral("PushQuit"), QStringLiteral("MenuBaseQuitter")},
        {QStringLiteral("PushHelp"), QStringLiteral("MenuAideAide")},
        {QStringLiteral("PushAbout"), QStringLiteral("MenuAideAbout")},
    };
    return map;
}

QLabel* panel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(2);
    // Plain text, so names shown in the status panels are never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

MainForm::MainForm(Application& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setObjectName(QStringLiteral("MainForm"));
    setProperty("tag", kTagFenetrePrincipale);
    setWindowTitle(app_.caption());
    setWindowIcon(QIcon(QStringLiteral(":/images/zolta.svg")));
    setMinimumSize(twipsToPixels(7950, 5010));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    zoneCommandes_ = new QFrame(central);
    zoneCommandes_->setObjectName(QStringLiteral("ZoneCommandesMenu"));
    zoneCommandes_->setFixedHeight(twipsToPixels(420));
    zoneCommandes_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(zoneCommandes_);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter catches right clicks on the empty MDI background; see eventFilter.
    mdi_->viewport()->installEventFilter(this);
    layout->addWidget(mdi_, 1);
    layout->addWidget(buildStatusZone());
    setCentralWidget(central);

    // The order matters: buttons_ must be filled before the help loop below, and default commands
    // exist before FenetresProgramme replaces or adds any.
    buildMenus();
    buildToolbar(zoneCommandes_);
    buildHiddenZone();
    defaultCommands();

    new RetourFocus(this, mdi_);
    new EnterPressesButton(this);
    conventions_ = new WindowConventions(this, panelAide_);
    for (QToolButton* button : std::as_const(buttons_)) {
        // The help line of each button comes from its own spec entry, found by the button's object
        // name.
        const MenuItemSpec* entry = menuItemSpec(button->objectName());
        const QString aide = QString::fromUtf8(entry->helpText);
        conventions_->setHelp(button, aide);
        // A picture alone says little: the help line is also its tooltip.
        button->setToolTip(aide);
    }
    conventions_->setHelp(infoPlan_, kAideInfoPlan);
    conventions_->setHelp(panelAide_, kAidePanelAide);
    conventions_->setHelp(zoneCommandes_, kAideZoneCommandes);
    // The status zone itself gets an empty help line.
    conventions_->setHelp(zoneInfo_, QString());

    // Each state change names its item, and mirror updates just that one.
    connect(&app_.commandes(), &CommandState::changed, this, &MainForm::mirror);
    connect(&app_, &Application::captionChanged, this, &QWidget::setWindowTitle);
    connect(&app_, &Application::lectureSeuleChanged, this, &MainForm::afficheLectureSeule);
    connect(&app_, &Application::secoursChanged, this, &MainForm::afficheSecours);
    // A recovery copy is attempted every kMinutesSecours minutes while the program runs;
    // minuterieSecours skips the ticks that fall during a modal dialog.
    auto* secours = new QTimer(this);
    secours->setObjectName(QStringLiteral("MinuterieSecours"));
    secours->setInterval(Application::kMinutesSecours * 60 * 1000);
    connect(secours, &QTimer::timeout, this, &MainForm::minuterieSecours);
    secours->start();
    connect(&app_, &Application::placementChanged, this, &MainForm::applyPlacement);
    connect(&app_, &Application::afficheAideChanged, panelAide_, &QWidget::setVisible);
    connect(&app_, &Application::infosChanged, this, &MainForm::updateInfos);
    connect(&app_, &Application::afficheInfosDemande, this, [this] { infosForm()->affiche(); });
    connect(&app_, &Application::fermeInfosDemande, this, [this] {
        if (infos_)
            infos_->close();
    });
    connect(&app_, &Application::fermetureDemandee, this, &MainForm::unload);
    app_.setVisionneurAide(
        [this](const QString& file, const QString& anchor) { return showHelp(file, anchor); });
    // All items start in the application's current state, not in the enabled, unchecked defaults
    // Qt gives them.
    mirrorAll();
    updateInfos();

    // The default placement gets the primary screen's free area, without taskbars, converted to
    // twips. Without a primary screen this step is skipped.
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect libre = ecran->availableGeometry();
        app_.PlaceParDefaut(QRect(pixelsToTwips(libre.left()), pixelsToTwips(libre.top()),
                                  pixelsToTwips(libre.width()), pixelsToTwips(libre.height())));
    }
    const Placement& p = app_.etat().placement;
    // The window starts at the saved normal size and position; applyPlacement later brings back
    // the saved state.
    resize(twipsToPixels(p.width, p.height));
    move(twipsToPixels(p.left), twipsToPixels(p.top));
    // The load of the window: the plan slots start empty.
    app_.InitialiseEtatPlans();
}

MainForm::~MainForm() {
    app_.setVisionneurAide({});
}

// ---- Construction ----------------------------------------------------------------------

void MainForm::buildMenus() {
    // Menus are found by parent name in menus_, so a parent must come before its entries in the
    // spec list. An item whose parent menu is not found is left out, and a menu whose parent is
    // not found goes on the menu bar.
    for (const MenuItemSpec& entry : menuItemSpecs()) {
        if (entry.kind == MenuItemSpec::Kind::ToolButton)
            continue;
        const QString name = nameOf(entry);
        const QString parentName = QString::fromUtf8(entry.parent);
        QMenu* parentMenu = menus_.value(parentName);
        if (entry.kind == MenuItemSpec::Kind::Menu) {
            auto* menu = parentMenu ? parentMenu->addMenu(QString::fromUtf8(entry.caption))
                                    : menuBar()->addMenu(QString::fromUtf8(entry.caption));
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus_.insert(name, menu);
            continue;
        }
        if (!parentMenu)
            continue;
        if (entry.kind == MenuItemSpec::Kind::Separator) {
            QAction* separator = parentMenu->addSeparator();
            // Only named separators go into actions_, where mirror can show or hide them.
            if (!name.isEmpty()) {
                separator->setObjectName(name);
                actions_.insert(name, separator);
            }
            continue;
        }
        auto* action = new QAction(QString::fromUtf8(entry.caption), parentMenu);
        action->setObjectName(name);
        // An empty shortcut string in the spec means no shortcut.
        if (entry.shortcut[0] != '\0')
            action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
        action->setCheckable(entry.checkable);
        parentMenu->addAction(action);
        actions_.insert(name, action);
        connect(action, &QAction::triggered, this, [this, name] {
            runCommand(name);
            // Clicking a checkable action flips its check itself, so it is set back to the state
            // the command left.
            mirror(name); // a check mark follows the logic, not the click
        });
    }
    // The window list is rebuilt each time the Window menu opens, so it always lists the current
    // child windows.
    if (QMenu* fenetre = menus_.value(QStringLiteral("MenuFenetre")))
        connect(fenetre, &QMenu::aboutToShow, this, &MainForm::fillWindowList);
}

void MainForm::buildToolbar(QWidget* zone) {
    auto* row = new QHBoxLayout(zone);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(1);
    // Buttons are 360×330 twips, and their icons are 6 pixels smaller each way to leave a border.
    const QSize size = twipsToPixels(360, 330);
    for (const MenuItemSpec& entry : menuItemSpecs()) {
        if (entry.kind != MenuItemSpec::Kind::ToolButton)
            continue;
        const QString name = nameOf(entry);
        auto* button = new QToolButton(zone);
        button->setObjectName(name);
        button->setProperty("tag", QString::fromUtf8(entry.caption));
        button->setAccessibleName(QString::fromUtf8(entry.caption));
        // Each button's picture is the resource named after the button, under :/toolbar/.
        button->setIcon(QIcon(QStringLiteral(":/toolbar/") + name + QStringLiteral(".svg")));
        button->setIconSize(size - QSize(6, 6));
        button->setFixedSize(size);
        // A button that stays down when pressed: it runs its command while down, then
        // comes back up.
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);
        // Unchecking the button emits toggled(false), which returns at once, so the command runs
        // once per press.
        connect(button, &QToolButton::toggled, this, [this, button, name](bool down) {
            if (!down)
                return;
            runCommand(name);
            if (button)
                button->setChecked(false);
        });
        row->addWidget(button);
        buttons_.insert(name, button);
    }
    row->addStretch(1);
}

QFrame* MainForm::buildStatusZone() {
    auto* zone = new QFrame(this);
    zone->setObjectName(QStringLiteral("ZoneInfo"));
    zone->setFixedHeight(twipsToPixels(465));
    auto* row = new QHBoxLayout(zone);
    // The help panel ends 65 twips before the window's inner edge.
    row->setContentsMargins(2, 3, twipsToPixels(65), 3);
    row->setSpacing(3);
    infoPlan_ = panel(QStringLiteral("InfoPlan"), zone);
    // The plan panel has a fixed width; the help panel, with an ignored width and stretch 1, takes
    // whatever is left and can shrink to 1 pixel.
    infoPlan_->setFixedWidth(twipsToPixels(2235));
    panelAide_ = panel(QStringLiteral("PanelAide"), zone);
    panelAide_->setMinimumWidth(1);
    panelAide_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Who holds the files is said whole while the window is wide enough, its end given up
    // otherwise (the tooltip holds it all); the help panel has the rest.
    infoLectureSeule_ = new ElidedLabel(Qt::ElideRight, zone);
    infoLectureSeule_->setObjectName(QStringLiteral("InfoLectureSeule"));
    infoLectureSeule_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    infoLectureSeule_->setMargin(2);
    infoLectureSeule_->hide();
    // A recovery copy that could not be written: one quiet line, no box.
    infoSecours_ = new ElidedLabel(Qt::ElideRight, zone);
    infoSecours_->setObjectName(QStringLiteral("InfoSecours"));
    infoSecours_->setTextFormat(Qt::PlainText);
    infoSecours_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    infoSecours_->setMargin(2);
    infoSecours_->hide();
    row->addWidget(infoPlan_);
    row->addWidget(infoLectureSeule_);
    row->addWidget(infoSecours_);
    // The read-only and recovery labels stay hidden until they get text, so the help panel has
    // their room meanwhile.
    row->addWidget(panelAide_, 1);
    zoneInfo_ = zone;
    return zone;
}

void MainForm::buildHiddenZone() {
    auto* zone = new QWidget(this);
    zone->setObjectName(QStringLiteral("ZoneObjetACopier"));
    // The zone never shows. Two of its labels hold the sheet count and the base name, kept up to
    // date by updateInfos.
    zone->hide();
    auto* image = new QLabel(zone);
    image->setObjectName(QStringLiteral("ImageAppli"));
    image->setPixmap(QIcon(QStringLiteral(":/images/zolta.svg")).pixmap(32, 32));
    nbreFeuilleLabel_ = plainLabel(new QLabel(zone));
    nbreFeuilleLabel_->setObjectName(QStringLiteral("NbreFeuilleLabel"));
    nomBaseLabel_ = plainLabel(new QLabel(zone));
    nomBaseLabel_->setObjectName(QStringLiteral("NomBaseLabel"));
    for (const char* name : {"CopieImage", "CopieLabelImage", "CopieShapeImage", "ImageSupprimer",
                             "LabelSupprimer", "ShapeSupprimer", "TypeAnnuler"})
        (new QLabel(zone))->setObjectName(QString::fromLatin1(name));
}

void MainForm::defaultCommands() {
    Application& a = app_;
    setCommand(QStringLiteral("MenuBaseNouvelle"), [&a] { a.NouvelleBaseZolta(); });
    setCommand(QStringLiteral("MenuBaseOuvrir"), [&a] { a.CommandeOuvrir(); });
    setCommand(QStringLiteral("MenuBaseFermer"), [&a] { a.FermeBaseZolta(); });
    setCommand(QStringLiteral("MenuBaseSauver"), [&a] { a.SauveTout(); });
    setCommand(QStringLiteral("MenuBaseSauverSous"), [&a] { a.SauveSous(); });
    setCommand(QStringLiteral("MenuBaseLierM"), [&a] { a.CommandeLierMateriel(); });
    // The base printout opens only when the application accepts the request and a base print
    // window has been set through setBasePrintWindow; otherwise the command stops there.
    setCommand(QStringLiteral("MenuBaseImprimerM"), [this] {
        if (app_.CommandeImprimerBase() && basePrint_)
            basePrint_();
    });
    setCommand(QStringLiteral("MenuOptionPreference"), [this] {
        MsgAttente();
        // exec() blocks until the modal preference dialog closes; the same dialog is kept and
        // reused for later runs.
        preferenceForm()->exec();
        FinAttente();
    });
    // The recent-file entries 1 to 5 each open their own slot, with k captured by value.
    for (int k = 1; k <= 5; ++k)
        setCommand(sNomMenuAncienFichier(k), [&a, k] { a.OuvreFichierRecent(k); });
    setCommand(QStringLiteral("MenuBaseQuitter"), [this] { quitter(); });

    // Asked for, the window takes the keyboard; shown by the program, it never does.
    setCommand(QStringLiteral("MenuFenetreInfos"), [this, &a] {
        a.AfficheInfos();
        // infos_ exists only once the infos window has been created; if not, the keyboard is left
        // where it is.
        if (infos_)
            infos_->prendClavier();
    });
    setCommand(QStringLiteral("MenuFenetreCascade"), [this] { mdi_->cascadeSubWindows(); });
    setCommand(QStringLiteral("MenuFenetreMosaicH"), [this] { tileRows(); });
    setCommand(QStringLiteral("MenuFenetreMosaicV"), [this] { tileColumns(); });
    setCommand(QStringLiteral("MenuFenetreIcones"), [this] { arrangeIcons(); });
    setCommand(QStringLiteral("MenuFenetreIconifier"), [this] {
        if (QMdiSubWindow* active = mdi_->activeSubWindow())
            active->showMinimized();
    });

    setCommand(QStringLiteral("MenuAideManuel"),
               [&a] { a.AfficheAideFichier(QStringLiteral("Table")); });
    setCommand(QStringLiteral("MenuAideAide"), [this] {
        MsgAttente();
        AideForm::affiche(app_, this);
        FinAttente();
    });
    setCommand(QStringLiteral("MenuAideInfo"), [this] {
        MsgAttente();
        // A new information window is made on each run and deleted when closed, so several can be
        // open at once.
        auto* form = new System32Form(app_.etat().env.sProgInfoSysteme, this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        FinAttente();
    });
    setCommand(QStringLiteral("MenuAideAbout"), [this] { AboutForm::AfficheAPropos(this); });
}

void MainForm::setCommand(const QString& name, std::function<void()> command) {
    // insert replaces a command already stored under the name, so the last command set wins.
    commands_.insert(name, std::move(command));
}

void MainForm::runCommand(const QString& name) {
    const QString target = buttonCommands().value(name, name);
    const auto command = commands_.constFind(target);
    // An unknown name or an empty function does nothing.
    if (command != commands_.constEnd() && *command)
        (*command)();
}

// ---- The command state -----------------------------------------------------------------

void MainForm::mirror(const QString& name) {
    const CommandState& state = app_.commandes();
    // A name is looked for as a menu, then an action, then a button, and only the first match is
    // updated.
    if (QMenu* menu = menus_.value(name)) {
        menu->setEnabled(state.isEnabled(name));
        // A menu's own enabled state and that of its entry in the parent menu are both set, so the
        // entry greys out as well.
        menu->menuAction()->setEnabled(state.isEnabled(name));
        menu->menuAction()->setVisible(state.isVisible(name));
        return;
    }
    if (QAction* action = actions_.value(name)) {
        action->setEnabled(state.isEnabled(name));
        action->setVisible(state.isVisible(name));
        if (action->isCheckable())
            action->setChecked(state.isChecked(name));
        const QString caption = state.caption(name);
        // An empty caption keeps the spec's text, and a separator never gets one.
        if (!caption.isEmpty() && !action->isSeparator() && action->text() != caption)
            action->setText(caption);
        return;
    }
    if (QToolButton* button = buttons_.value(name)) {
        button->setEnabled(state.isEnabled(name));
        button->setVisible(state.isVisible(name));
    }
}

void MainForm::mirrorAll() {
    for (auto it = menus_.cbegin(); it != menus_.cend(); ++it)
        mirror(it.key());
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        mirror(it.key());
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        mirror(it.key());
}

void MainForm::updateInfos() {
    const InfosAffichees infos = app_.infos();
    // Updates the hidden labels, then the infos window, but only if it has been created; infosForm
    // fills a new one itself.
    nbreFeuilleLabel_->setText(infos.nbreFeuille);
    nomBaseLabel_->setText(infos.nomBase);
    if (infos_)
        infos_->afficheInfos(infos);
}

void MainForm::afficheLectureSeule(const QString& texte) {
    infoLectureSeule_->setText(texte);
    infoLectureSeule_->setToolTip(plainToolTip(texte));
    // An empty text hides the label, so the help panel takes its room back.
    infoLectureSeule_->setVisible(!texte.isEmpty());
}

void MainForm::afficheSecours(const QString& texte) {
    infoSecours_->setText(texte);
    infoSecours_->setToolTip(texte);
    infoSecours_->setVisible(!texte.isEmpty());
}

void MainForm::minuterieSecours() {
    // A tick during a modal dialog is skipped and the next one tries again.
    if (!QApplication::activeModalWidget())
        app_.EcritCopieSecours();
}

// ---- The child windows -----------------------------------------------------------------

void MainForm::fillWindowList() {
    QMenu* fenetre = menus_.value(QStringLiteral("MenuFenetre"));
    // Entries from the last opening are removed first, so none are listed twice.
    for (QAction* old : std::as_const(windowList_)) {
        fenetre->removeAction(old);
        old->deleteLater();
    }
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    // With no child window the menu ends with no separator.
    if (windows.isEmpty())
        return;
    windowList_ << fenetre->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        QString title = window->windowTitle();
        // '&' is doubled so a title shows its ampersands instead of making them shortcuts.
        // Example: window 1 titled "A&B" reads "&1 A&&B", shown as "1 A&B" with 1 as its key.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only entries 1 to 9 get a keyboard mnemonic; from 10 on the number is plain text.
        QAction* item = fenetre->addAction((i < 9 ? QStringLiteral("&") : QString()) +
                                           QString::number(i + 1) + QLatin1Char(' ') + title);
        item->setCheckable(true);
        item->setChecked(window == mdi_->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, window] {
            // A minimized window is restored before it is activated.
            if (window->isMinimized())
                window->showNormal();
            mdi_->setActiveSubWindow(window);
        });
        windowList_ << item;
    }
}

namespace {
QList<QMdiSubWindow*> openWindows(QMdiArea* mdi) {
    QList<QMdiSubWindow*> list;
    for (QMdiSubWindow* w : mdi->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            list << w;
    return list;
}
} // namespace

void MainForm::tileRows() {
    const QList<QMdiSubWindow*> windows = openWindows(mdi_);
    if (windows.isEmpty())
        return;
    const QRect area = mdi_->viewport()->rect();
    // Integer division leaves the remainder empty at the bottom. Example: three windows in 500
    // pixels are 166 high each, leaving 2 pixels.
    const int height = area.height() / int(windows.size());
    for (int i = 0; i < windows.size(); ++i) {
        // showNormal comes first, so a maximized window can take its tile.
        windows[i]->showNormal();
        windows[i]->setGeometry(0, i * height, area.width(), height);
    }
}

void MainForm::tileColumns() {
    const QList<QMdiSubWindow*> windows = openWindows(mdi_);
    if (windows.isEmpty())
        return;
    const QRect area = mdi_->viewport()->rect();
    // As with rows, the remainder of the width stays empty at the right.
    const int width = area.width() / int(windows.size());
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(i * width, 0, width, area.height());
    }
}

void MainForm::arrangeIcons() {
    const QRect area = mdi_->viewport()->rect();
    int x = 0;
    // Rows start at the bottom, and each new row goes up by the height of the window that did not
    // fit.
    int y = area.bottom();
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        // The x > 0 test puts a window wider than the area alone in its row instead of leaving an
        // empty row under it.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        // bottom() is height − 1, so the +1 sets the window's lower edge on it. Example: a
        // 400-pixel area and a 30-pixel window give a top of 370, covering 370 to 399.
        w->move(x, y - size.height() + 1);
        x += size.width();
    }
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const bool shift = mouse->modifiers() & Qt::ShiftModifier;
            // Shift with a right click gives the Help menu; a plain right click gives the Window
            // menu. The click is consumed either way.
            QMenu* popup =
                menus_.value(shift ? QStringLiteral("MenuAide") : QStringLiteral("MenuFenetre"));
            popup->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Windows of the shell ----------------------------------------------------------------

PreferenceForm* MainForm::preferenceForm() {
    if (!preference_)
        preference_ = new PreferenceForm(app_, this);
    return preference_;
}

InfosForm* MainForm::infosForm() {
    if (!infos_) {
        infos_ = new InfosForm(app_, this);
        // A new infos window is filled at once, before anything shows it.
        infos_->afficheInfos(app_.infos());
    }
    return infos_;
}

bool MainForm::showHelp(const QString& file, const QString& anchor) {
    if (!helpViewer_)
        helpViewer_ = new HelpViewer(this);
    // When the manual cannot be read the viewer is not shown, and the caller gets false.
    if (!helpViewer_->ouvre(file, anchor))
        return false;
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
    return true;
}

// ---- Placement ---------------------------------------------------------------------------

void MainForm::applyPlacement() {
    const Placement& p = app_.etat().placement;
    // The flag keeps the move, resize and state events caused below from saving a half-applied
    // placement. One record is made at the end.
    applyingPlacement_ = true;
    // The state codes are 0 normal, 2 maximized, anything else minimized.
    if (p.windowState == 0) {
        showNormal();
        resize(twipsToPixels(p.width, p.height));
        move(twipsToPixels(p.left), twipsToPixels(p.top));
    } else if (p.windowState == 2) {
        // The geometry is set before maximizing, so leaving the maximized state brings back the
        // saved normal size and place.
        setGeometry(QRect(QPoint(twipsToPixels(p.left), twipsToPixels(p.top)),
                          twipsToPixels(p.width, p.height)));
        showMaximized();
    } else {
        showMinimized();
    }
    applyingPlacement_ = false;
    if (infos_)
        infos_->appliquePlacement();
    recordPlacement();
}

void MainForm::recordPlacement() {
    if (applyingPlacement_)
        return;
    Placement& p = app_.etat().placement;
    // Written in the codes applyPlacement reads: 1 minimized, 2 maximized, 0 normal.
    p.windowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // Left, top, width and height are always the normal placement of the window.
    const QRect normal = p.windowState == 0 ? QRect(pos(), size()) : normalGeometry();
    // A geometry that is not valid changes nothing, so the last good values stay.
    if (!normal.isValid())
        return;
    p.left = pixelsToTwips(normal.left());
    p.top = pixelsToTwips(normal.top());
    p.width = pixelsToTwips(normal.width());
    p.height = pixelsToTwips(normal.height());
}

void MainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    recordPlacement();
}

void MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    recordPlacement();
}

// ---- Activation and quitting -----------------------------------------------------------

void MainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        recordPlacement();
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        // Start-up may open a workspace and show boxes: not from inside the event.
        QTimer::singleShot(0, this, &MainForm::activation);
}

void MainForm::activation() {
    // activating_ stops a nested call while boxes shown by PremiereActivation change the
    // activation again, and nothing runs once unloading has begun.
    if (activating_ || unloading_)
        return;
    activating_ = true;
    app_.PremiereActivation();
    activating_ = false;
}

void MainForm::quitter() {
    // A refused confirmation leaves everything running.
    if (!app_.bConfirmeQuitter())
        return;
    // Set before QuitteApplication, so the close that follows is accepted without asking again.
    unloading_ = true;
    app_.QuitteApplication();
}

void MainForm::closeEvent(QCloseEvent* event) {
    // A close that is part of the quitting sequence goes through without a second confirmation.
    if (unloading_) {
        event->accept();
        return;
    }
    if (!app_.bConfirmeQuitter()) {
        event->ignore();
        return;
    }
    unloading_ = true;
    event->accept();
    app_.QuitteApplication();
}

void MainForm::unload() {
    unloading_ = true;
    // dechargement sets the plan commands to their closing mode, so plan windows closed next ask
    // nothing.
    emit dechargement();
    // The other windows are closed by identity: a plan may carry the program's title.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    // Child windows are closed one by one before the main window closes itself.
    for (QMdiSubWindow* child : mdi_->subWindowList())
        child->close();
    // unloading_ is already set, so closeEvent accepts this close without asking.
    close();
    emit termine();
}

} // namespace zolta
