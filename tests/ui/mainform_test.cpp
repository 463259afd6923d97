/*
 * Qt Test suite for the main window, driven through a `Shell` that owns the form and records the
 * dialogs it is asked to show. It checks the menu tree and toolbar layout against fixed tables and
 * pixel sizes, the help texts shown on hover, and the enabling of commands as a workspace is
 * created, saved, closed and reopened. It also covers shortcuts, quitting with unsaved changes,
 * printing without sheets, restoring the placement, tiling child windows and the right-click
 * popups. Each test builds its own `Shell`, so tests share only the constant tables below. Each
 * `_data` slot declares columns that its test fetches in the same order.
 */
#include "shell.h"

#include "core/messages.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

using namespace zolta;
using namespace zolta::test;

namespace {

// One expected menu action as `menuTree` checks it, found by object name. `parent` names the
// `QMenu` that must contain it, and an empty caption skips the text check.
struct ItemRow {
    const char* name;
    const char* parent; // "" for a menu of the bar
    const char* caption;
    // Parsed with `QKeySequence(QString)`, so the text uses the portable form such as `"Ctrl+N"`;
    // an empty string yields an empty sequence, so those rows require that the action has no
    // shortcut.
    const char* shortcut;
    // Compared only when `visible` is true, because a hidden action always reads as disabled.
    bool enabled;
    bool visible;
};

// The menu tree as the user sees it at start-up, before any rule has run.
// clang-format off
const ItemRow kTree[] = {
    {"MenuBase", "", "&Base", "", true, true},
    {"MenuBaseNouvelle", "MenuBase", "&Nouvelle...", "Ctrl+N", true, true},
    {"MenuBaseOuvrir", "MenuBase", "&Ouvrir...", "Ctrl+O", true, true},
    {"MenuBaseFermer", "MenuBase", "&Fermer", "Ctrl+F", false, true},
    {"MenuBaseSauver", "MenuBase", "&Sauver", "Ctrl+S", false, true},
    {"MenuBaseSauverSous", "MenuBase", "S&auver sous...", "", false, true},
    {"MenuBaseLier", "MenuBase", "&Lier une base", "", true, true},
    {"MenuBaseLierM", "MenuBaseLier", "&Matériel...", "Ctrl+L", false, true},
    {"MenuBaseLierP", "MenuBaseLier", "&Périphérique...", "", false, false},
    {"MenuBaseImprimer", "MenuBase", "&Imprimer la Base", "", true, true},
    {"MenuBaseImprimerM", "MenuBaseImprimer", "&Matériel...", "Ctrl+M", false, true},
    {"MenuBaseImprimerP", "MenuBaseImprimer", "&Périphérique...", "", false, false},
    {"MenuOptionPreference", "MenuBase", "&Préférences...", "Ctrl+P", true, true},
    {"MenuAncienFichier1", "MenuBase", "", "", true, false},
    {"MenuAncienFichier5", "MenuBase", "", "", true, false},
    {"MenuSeparateurAncienFichier", "MenuBase", "", "", true, false},
    {"MenuBaseQuitter", "MenuBase", "&Quitter", "Ctrl+Q", true, true},
    {"MenuPlan", "", "&Plan", "", true, true},
    {"MenuPlanNouveau", "MenuPlan", "&Nouveau...", "", false, true},
    {"MenuPlanRenomer", "MenuPlan", "&Renommer...", "", false, true},
    {"MenuPlanSupprimer", "MenuPlan", "&Supprimer...", "", false, true},
    {"MenuPlanImprimer", "MenuPlan", "&Imprimer...", "", false, true},
    {"MenuPlanImprimerDessin", "MenuPlan", "Imprimer le &dessin du plan...", "", false, true},
    {"MenuPlanExporter", "MenuPlan", "E&xporter le plan...", "", false, true},
    {"MenuPlanFond", "MenuPlan", "Image de fond du &Plan", "", false, true},
    {"MenuPlanImage", "MenuPlanFond", "&Insérer une image...", "", true, true},
    {"MenuPlanFondAuto", "MenuPlanFond", "&Dimensionner le Plan sur l'image", "", true, true},
    {"MenuMateriel", "", "&Matériel", "", true, true},
    {"MenuM_AjouterIcone", "MenuMateriel", "Ajouter une Icone...", "", false, true},
    {"MenuM_LierIcone", "MenuMateriel", "Lier &Icone/Feuille...", "", false, true},
    {"MenuMaterielNouveau", "MenuMateriel", "&Nouvelle", "", false, true},
    {"MenuM_NouveauIcone", "MenuMaterielNouveau", "&Icone...", "", false, true},
    {"MenuM_NouveauFeuille", "MenuMaterielNouveau", "&Feuille...", "", false, true},
    {"MenuMaterielModifier", "MenuMateriel", "&Modifier", "", false, true},
    {"MenuM_ModifierIcone", "MenuMaterielModifier", "&Icone...", "", false, true},
    {"MenuM_ModifierFeuille", "MenuMaterielModifier", "&Feuille...", "", false, true},
    {"MenuMaterielSupprimer", "MenuMateriel", "&Supprimer", "", false, true},
    {"MenuM_SupprimerIcone", "MenuMaterielSupprimer", "&Icone...", "", false, true},
    {"MenuM_SupprimerFeuille", "MenuMaterielSupprimer", "&Feuille...", "", false, true},
    {"MenuMaterielConsulter", "MenuMateriel", "&Consulter", "", false, true},
    {"MenuM_ConsulterIcone", "MenuMaterielConsulter", "&Icone...", "", false, true},
    {"MenuM_ConsulterFeuille", "MenuMaterielConsulter", "&Feuille...", "", false, true},
    {"MenuMaterielImprimer", "MenuMateriel", "Im&primer", "", false, true},
    {"MenuM_ImprimerIcone", "MenuMaterielImprimer", "&Icone...", "", false, true},
    {"MenuM_ImprimerFeuille", "MenuMaterielImprimer", "&Feuille...", "", false, true},
    {"MenuFenetre", "", "&Fenêtre", "", true, true},
    {"MenuFenetreInfos", "MenuFenetre", "&Informations générales", "", true, true},
    {"MenuFenetreCascade", "MenuFenetre", "&Cascade", "Shift+F5", false, true},
    {"MenuFenetreMosaicH", "MenuFenetre", "Mosaïc &horizontale", "", false, true},
    {"MenuFenetreMosaicV", "MenuFenetre", "Mosaïc &verticale", "Shift+F4", false, true},
    {"MenuFenetreIcones", "MenuFenetre", "Ré&organiser les icônes", "", false, true},
    {"MenuFenetreIconifier", "MenuFenetre", "&Iconifier", "", false, true},
    {"MenuAide", "", "&?", "", true, true},
    {"MenuAideManuel", "MenuAide", "&Manuel", "F1", true, true},
    {"MenuAideAide", "MenuAide", "Principe &genéral...", "", true, true},
    {"MenuAideInfo", "MenuAide", "Inf&ormations système...", "F2", true, true},
    {"MenuAideAbout", "MenuAide", "A propos de Zolta...", "Ctrl+A", true, true},
};
// clang-format on

const char* const kNoWorkspaceOn[] = {"MenuBaseNouvelle", "MenuBaseOuvrir", "PushNew", "PushOpen"};
// Names that must be enabled exactly while a workspace is open, the reverse of `kNoWorkspaceOn`.
// Both lists mix menu actions and toolbar buttons, so `shell.enabled` is called with either kind
// of name.
const char* const kWorkspaceOn[] = {"MenuBaseFermer", "MenuBaseLierM", "MenuPlanNouveau",
                                    "PushClose",      "PushSave",      "PushPrint"};

} // namespace

// Each private slot runs as its own test case. A slot ending in `_data` supplies the rows for the
// slot of the same name without the suffix.
class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the top-level menu order, then every `kTree` row, then the checkable Fond Auto item,
    // then the full order of the Base menu including items the table does not list.
    void menuTree() {
        Shell shell;
        const QList<QMenu*> bar =
            shell.form->menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        QStringList topMenus;
        // The bar's actions are the menus' own actions, and the comparison expects each to carry
        // its menu's object name.
        for (QAction* a : shell.form->menuBar()->actions())
            topMenus << a->objectName();
        QCOMPARE(topMenus,
                 (QStringList{"MenuBase", "MenuPlan", "MenuMateriel", "MenuFenetre", "MenuAide"}));
        for (const ItemRow& row : kTree) {
            const QString name = QString::fromUtf8(row.name);
            QAction* action = shell.action(name);
            QVERIFY2(action, row.name);
            // Rows with an empty caption, such as the recent-file slots and their separator, have
            // no fixed text to compare.
            if (!QByteArray(row.caption).isEmpty())
                QVERIFY2(action->text() == QString::fromUtf8(row.caption), row.name);
            QVERIFY2(action->shortcut() == QKeySequence(QString::fromUtf8(row.shortcut)), row.name);
            QVERIFY2(action->isVisible() == row.visible, row.name);
            // Qt reports a hidden action as disabled whatever its own state.
            if (row.visible)
                QVERIFY2(action->isEnabled() == row.enabled, row.name);
            // An empty parent marks a menu of the bar, whose placement the `topMenus` comparison
            // already covers.
            if (row.parent[0] != '\0') {
                // `findChild` searches the whole form recursively, so submenus such as
                // `MenuBaseLier` and `MenuPlanFond` are found as parents too.
                QMenu* parent = shell.form->findChild<QMenu*>(QString::fromUtf8(row.parent));
                QVERIFY2(parent && parent->actions().contains(action), row.name);
            }
        }
        QAction* fondAuto = shell.action(QStringLiteral("MenuPlanFondAuto"));
        // The only checkable item in the table; it must start checked.
        QVERIFY(fondAuto->isCheckable() && fondAuto->isChecked());
        // The Base menu's order, separators included; the inventory items stand together
        // between the printing and the preferences.
        QStringList order;
        // Only unnamed separators become `"-"`. `MenuSeparateurAncienFichier` is a named
        // separator, so it appears by its name at the end of the recent-file block.
        for (QAction* a : shell.form->findChild<QMenu*>(QStringLiteral("MenuBase"))->actions())
            order << (a->isSeparator() && a->objectName().isEmpty() ? QStringLiteral("-")
                                                                    : a->objectName());
        // This list also holds items absent from `kTree` (`MenuBaseVerifier`, `MenuBaseExporter`,
        // `MenuBaseImporter`, `MenuAncienFichier2` to `4`), so it is their only check of presence
        // and position.
        QCOMPARE(order, (QStringList{"MenuBaseNouvelle",
                                     "MenuBaseOuvrir",
                                     "MenuBaseFermer",
                                     "-",
                                     "MenuBaseSauver",
                                     "MenuBaseSauverSous",
                                     "-",
                                     "MenuBaseLier",
                                     "MenuBaseImprimer",
                                     "-",
                                     "MenuBaseVerifier",
                                     "MenuBaseExporter",
                                     "MenuBaseImporter",
                                     "-",
                                     "MenuOptionPreference",
                                     "-",
                                     "MenuAncienFichier1",
                                     "MenuAncienFichier2",
                                     "MenuAncienFichier3",
                                     "MenuAncienFichier4",
                                     "MenuAncienFichier5",
                                     "MenuSeparateurAncienFichier",
                                     "MenuBaseQuitter"}));
    }

    // Fixed pixel sizes of the toolbar and status areas, the hidden label holder, the start-up
    // title, and the layout after `show()`.
    void controls() {
        Shell shell;
        const QStringList buttons{"PushNew",   "PushOpen", "PushClose", "PushSave",
                                  "PushPrint", "PushQuit", "PushHelp",  "PushAbout"};
        auto* zone = shell.form->findChild<QWidget*>(QStringLiteral("ZoneCommandesMenu"));
        // The toolbar strip is 28 px high and holds buttons of 24 by 22 px, each parented directly
        // to it and each with an icon.
        QCOMPARE(zone->height(), 28);
        for (const QString& name : buttons) {
            QToolButton* b = shell.button(name);
            QVERIFY2(b && b->parentWidget() == zone, qPrintable(name));
            QCOMPARE(b->size(), QSize(24, 22));
            QVERIFY(!b->icon().isNull());
        }
        QCOMPARE(shell.form->findChild<QWidget*>(QStringLiteral("ZoneInfo"))->height(), 31);
        QCOMPARE(shell.form->infoPlan()->width(), 149);
        auto* hidden = shell.form->findChild<QWidget*>(QStringLiteral("ZoneObjetACopier"));
        QVERIFY(hidden && hidden->isHidden());
        // These labels must exist inside the hidden zone even though the user never sees them.
        for (const char* name : {"ImageAppli", "NbreFeuilleLabel", "NomBaseLabel"})
            QVERIFY2(hidden->findChild<QLabel*>(QString::fromLatin1(name)), name);
        QCOMPARE(shell.form->windowTitle(), QStringLiteral("Zolta Micro"));

        // Positions are compared only after `show()`. Each left edge must be strictly greater than
        // the previous one, so the order of `buttons` is the left-to-right order on screen.
        shell.show();
        int left = -1;
        for (const QString& name : buttons) {
            QVERIFY2(shell.button(name)->geometry().left() > left, qPrintable(name));
            left = shell.button(name)->geometry().left();
        }
        // A size far below the minimum; the form must stay at least 530 by 334.
        shell.form->resize(200, 100);
        QVERIFY(shell.form->width() >= 530 && shell.form->height() >= 334);
        // The help panel runs to 65 twips from the window's inner edge.
        const QRect panel = shell.form->panelAide()->geometry();
        // `QRect::right()` is `left + width - 1`, so adding one gives the exclusive edge. For
        // example, with a width of 530 and a panel right of 525, `530 - 526 = 4` px of margin.
        QCOMPARE(shell.form->width() - (panel.right() + 1), 4);
    }

    // Each row pairs a control's object name with the help text expected after hovering it. Rows
    // with an empty text expect the panel to be cleared, and the disabled Save button still gives
    // its text.
    void toolbarHelpTexts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("PushNew") << "PushNew"
                                 << "Créer une nouvelle Base.";
        QTest::newRow("PushOpen") << "PushOpen"
                                  << "Ouvrir une Base.";
        QTest::newRow("PushQuit") << "PushQuit"
                                  << "Quitte l'application.";
        QTest::newRow("PushHelp") << "PushHelp"
                                  << "Consulter le principe de fonctionnement.";
        QTest::newRow("disabled PushSave") << "PushSave"
                                           << "Enregistre la Base en cours.";
        QTest::newRow("PushAbout") << "PushAbout"
                                   << "";
        QTest::newRow("InfoPlan") << "InfoPlan"
                                  << "Zone d'informations des Plans.";
        QTest::newRow("PanelAide")
            << "PanelAide"
            << "Zone d'affichage de l'aide liée aux déplacements du curseur de la souris";
        QTest::newRow("toolbar background") << "ZoneCommandesMenu"
                                            << "Zone des commandes racourcis des menus déroulants.";
        QTest::newRow("status bar background") << "ZoneInfo"
                                               << "";
    }

    void toolbarHelpTexts() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Shell shell;
        shell.show();
        // Seeding a known text means a row expecting an empty string proves the panel was
        // overwritten rather than left as it was.
        shell.form->panelAide()->setText(QStringLiteral("avant"));
        auto* widget = shell.form->findChild<QWidget*>(control);
        QVERIFY(widget);
        // A move over the control's corner that no child covers.
        QTest::mouseMove(widget, QPoint(1, 1));
        // Retries while processing events, since the help text only arrives once the move has gone
        // through event handling.
        QTRY_COMPARE(shell.form->panelAide()->text(), text);
        // A toolbar button also says it as its tooltip.
        if (auto* button = qobject_cast<QToolButton*>(widget))
            QCOMPARE(button->toolTip(), text);
        // Only the `PushNew` row also requires that this button holds the keyboard focus at this
        // point.
        if (control == QLatin1String("PushNew")) {
            QCOMPARE(QApplication::focusWidget(), widget);
        }
    }

    // The enabled states of the menus and buttons along a workspace's life.
    void stateAfterCommands() {
        // One `Shell` goes through the whole life of a workspace: none, new, saved, closed,
        // reopened. The enabled sets are checked after each step.
        Shell shell;
        shell.show();
        const QString path = shell.dir.file(QStringLiteral("parc.zlt"));
        for (const char* name : kNoWorkspaceOn)
            QVERIFY2(shell.enabled(QString::fromLatin1(name)), name);
        for (const char* name : kWorkspaceOn)
            QVERIFY2(!shell.enabled(QString::fromLatin1(name)), name);

        // Gives `ui` the path used by the commands that follow; the file check after `PushSave`
        // depends on it.
        shell.ui.saveFile(path);
        shell.click(QStringLiteral("PushNew"));
        // `value(0)` yields an empty string when no dialog was recorded, so a missing dialog fails
        // the comparison instead of indexing out of range.
        QCOMPARE(shell.ui.dialogTitles.value(0), QStringLiteral("Nouvelle Base Zolta micro"));
        for (const char* name : kNoWorkspaceOn)
            QVERIFY2(!shell.enabled(QString::fromLatin1(name)), name);
        for (const char* name : kWorkspaceOn)
            QVERIFY2(shell.enabled(QString::fromLatin1(name)), name);
        QVERIFY(shell.enabled(QStringLiteral("MenuM_NouveauFeuille")));
        QVERIFY(shell.enabled(QStringLiteral("MenuMaterielNouveau")));
        // Sauver waits for something to be opened; the toolbar button does not.
        QVERIFY(!shell.enabled(QStringLiteral("MenuBaseSauver")));
        QVERIFY(!shell.enabled(QStringLiteral("MenuBaseSauverSous")));
        QVERIFY(shell.button(QStringLiteral("PushSave"))->isEnabled());

        shell.click(QStringLiteral("PushSave"));
        QVERIFY(QFile::exists(path));
        // Clicking Save must not leave the button in a checked state.
        QVERIFY(!shell.button(QStringLiteral("PushSave"))->isChecked());

        // Menu commands go through `trigger` on the action, toolbar commands through `click` on
        // the button.
        shell.trigger(QStringLiteral("MenuBaseFermer"));
        for (const char* name : kNoWorkspaceOn)
            QVERIFY2(shell.enabled(QString::fromLatin1(name)), name);
        for (const char* name : kWorkspaceOn)
            QVERIFY2(!shell.enabled(QString::fromLatin1(name)), name);
        for (const char* name : {"MenuBaseSauver", "MenuMaterielNouveau", "MenuM_NouveauFeuille"})
            QVERIFY2(!shell.enabled(QString::fromLatin1(name)), name);
        // After closing, the title is `"Zolta"`, unlike the `"Zolta Micro"` that `controls`
        // expects at start-up.
        QCOMPARE(shell.form->windowTitle(), QStringLiteral("Zolta"));

        // Reopens the file the Save step just wrote.
        shell.ui.openFile(path);
        shell.trigger(QStringLiteral("MenuBaseOuvrir"));
        for (const char* name : kWorkspaceOn)
            QVERIFY2(shell.enabled(QString::fromLatin1(name)), name);
        for (const char* name :
             {"MenuBaseSauver", "MenuBaseSauverSous", "MenuMaterielNouveau", "MenuMaterielModifier",
              "MenuMaterielSupprimer", "MenuMaterielConsulter", "MenuMaterielImprimer",
              "MenuM_NouveauFeuille"})
            QVERIFY2(shell.enabled(QString::fromLatin1(name)), name);
        // No sheet, no plan, no icon yet.
        for (const char* name : {"MenuM_ModifierFeuille", "MenuBaseImprimer", "MenuPlanSupprimer",
                                 "MenuFenetreCascade", "MenuM_ModifierIcone", "MenuM_AjouterIcone"})
            QVERIFY2(!shell.enabled(QString::fromLatin1(name)), name);
        // The first recent-file slot becomes visible with a `"&1 "` mnemonic prefix before the
        // full path, and the separator after the list shows with it.
        QAction* recent = shell.action(QStringLiteral("MenuAncienFichier1"));
        QVERIFY(recent->isVisible());
        QCOMPARE(recent->text(), QStringLiteral("&1 ") + path);
        QVERIFY(shell.action(QStringLiteral("MenuSeparateurAncienFichier"))->isVisible());
        // No error may have been reported during any step of the sequence.
        QCOMPARE(shell.ui.errors(), QStringList());
    }

    // `keyClick` sends the key to the form, and the form must be the active window for Ctrl+N to
    // reach the shortcut.
    void shortcutRunsItsCommand() {
        Shell shell;
        shell.show();
        QApplication::setActiveWindow(shell.form.get());
        QVERIFY(QTest::qWaitForWindowActive(shell.form.get()));
        shell.ui.saveFile(QString());
        QTest::keyClick(shell.form.get(), Qt::Key_N, Qt::ControlModifier);
        // Exactly one recorded title shows the shortcut ran the New command once.
        QCOMPARE(shell.ui.dialogTitles, QStringList{"Nouvelle Base Zolta micro"});
    }

    // Quitting with unsaved changes: only cancel keeps the program running; yes saves
    // the workspace, no saves the preferences alone.
    void quitWithUnsavedChanges_data() {
        // The answer given to the save question, one of `IDYES`, `IDNO` or `IDCANCEL`, or `0` for
        // a box that failed.
        QTest::addColumn<int>("answer");
        // True quits through the Quitter toolbar button, false through `close()` as the close box
        // would.
        QTest::addColumn<bool>("viaButton");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("workspaceWritten");
        QTest::addColumn<bool>("settingsWritten");
        QTest::newRow("yes, close box") << IDYES << false << true << true << true;
        QTest::newRow("no, close box") << IDNO << false << true << false << true;
        QTest::newRow("cancel, close box") << IDCANCEL << false << false << false << false;
        QTest::newRow("yes, Quitter button") << IDYES << true << true << true << true;
        QTest::newRow("cancel, Quitter button") << IDCANCEL << true << false << false << false;
        // An answer outside the three buttons must behave as cancel: the window stays and nothing
        // is written.
        QTest::newRow("box failed counts as cancel") << 0 << false << false << false << false;
    }

    void quitWithUnsavedChanges() {
        QFETCH(int, answer);
        QFETCH(bool, viaButton);
        QFETCH(bool, closed);
        QFETCH(bool, workspaceWritten);
        QFETCH(bool, settingsWritten);
        Shell shell;
        shell.show();
        const QString path = shell.dir.file(QStringLiteral("parc.zlt"));
        shell.ui.saveFile(path);
        shell.trigger(QStringLiteral("MenuBaseNouvelle"));
        // New leaves the workspace marked as modified, which is what makes quitting ask the
        // question.
        QCOMPARE(shell.app->etat().iModifie(), 1);
        // Removing the settings file lets its existence after quitting show whether the
        // preferences were saved.
        QFile::remove(shell.ini());
        // Attached before quitting so its count shows whether the form emitted `termine`.
        QSignalSpy ended(shell.form.get(), &MainForm::termine);

        shell.ui.answer(answer);
        if (viaButton)
            shell.click(QStringLiteral("PushQuit"));
        else
            shell.form->close();
        QCOMPARE(shell.ui.questions(),
                 QStringList{QStringLiteral("Une partie des données n'est pas sauvegardée\n"
                                            "Souhaitez-vous les sauvegarder ?")});
        // The window is hidden exactly when the quit went through.
        QCOMPARE(!shell.form->isVisible(), closed);
        QCOMPARE(ended.count(), closed ? 1 : 0);
        QCOMPARE(QFile::exists(path), workspaceWritten);
        QCOMPARE(QFile::exists(shell.ini()), settingsWritten);
    }

    // The print button runs the base printout, which offers to link a base when the
    // workspace has no sheet.
    void printButtonWithoutSheets() {
        Shell shell;
        shell.show();
        shell.ui.saveFile(shell.dir.file(QStringLiteral("parc.zlt")));
        shell.click(QStringLiteral("PushNew"));
        // Declines the offer to open a base, given before the click that asks it.
        shell.ui.answer(IDNO);
        shell.click(QStringLiteral("PushPrint"));
        QCOMPARE(shell.ui.questions(),
                 QStringList{QStringLiteral("Impression impossible, aucune base Matériel ouverte. "
                                            "Souhaitez-vous en ouvrir une ?")});
        // Only New's dialog is recorded, so declining the offer opens no further dialog.
        QCOMPARE(shell.ui.dialogTitles.size(), 1);
    }

    // The placement saved in the settings is given back to the window at start-up.
    void placementRestored_data() {
        // `settings` holds raw file bytes with CRLF line ends. In the first row the expected
        // rectangle is each stored value divided by 15: `1500→100`, `1200→80`, `9000→600`,
        // `6000→400`.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("position kept")
            << QByteArray("[Options]\r\nposition=-1\r\nleft=1500\r\ntop=1200\r\n"
                          "width=9000\r\nheight=6000\r\nwindowstate=0\r\n")
            << QRect(100, 80, 600, 400) << false;
        // Without a placement of its own, four fifths of the screen, centred.
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        // Integer arithmetic. For example, an available area of 1920 by 1040 gives 1536 by 832,
        // offset by `(192, 104)` from the area's corner.
        const QSize taille = ecran.size() * 4 / 5;
        const QRect centree(ecran.topLeft() + QPoint((ecran.width() - taille.width()) / 2,
                                                     (ecran.height() - taille.height()) / 2),
                            taille);
        QTest::newRow("position off: a useful size, centred")
            << QByteArray("[Options]\r\nposition=0\r\nleft=1500\r\ntop=1200\r\n"
                          "width=9000\r\nheight=6000\r\nwindowstate=0\r\n")
            << centree << false;
        // An empty array means no file is written, so start-up finds no settings at all.
        QTest::newRow("no settings file") << QByteArray() << centree << false;
        // The rectangle is not compared for a maximised window, so an empty one serves.
        QTest::newRow("maximised")
            << QByteArray("[Options]\r\nposition=-1\r\nwindowstate=2\r\n") << QRect() << true;
    }

    void placementRestored() {
        QFETCH(QByteArray, settings);
        QFETCH(QRect, geometry);
        QFETCH(bool, maximized);
        Shell shell;
        // Written before `show()` so the file is already present when the window is placed.
        if (!settings.isEmpty())
            shell.dir.write(QStringLiteral("Zolta32.ini"), settings);
        shell.show();
        // Retried because maximising may only take effect after further events.
        QTRY_COMPARE(shell.form->isMaximized(), maximized);
        if (!maximized) {
            QCOMPARE(shell.form->pos(), geometry.topLeft());
            QCOMPARE(shell.form->size(), geometry.size());
        }
        // The placement kept in the application state must match: 2 when maximised, 0 otherwise.
        QCOMPARE(shell.app->etat().placement.windowState, maximized ? 2 : 0);
    }

    // The arrangements of the Fenêtre menu and its list of windows.
    void windowArrangements() {
        Shell shell;
        shell.show();
        QMdiArea* mdi = shell.form->mdiArea();
        QList<QMdiSubWindow*> windows;
        // The `"&"` in the second title checks that the window list escapes it as `"&&"`, so it is
        // not read as a mnemonic.
        for (const char* title : {"Bureau", "Atelier & stock", "Accueil"}) {
            QMdiSubWindow* w = mdi->addSubWindow(new QWidget);
            w->setWindowTitle(QString::fromUtf8(title));
            w->show();
            windows << w;
        }
        // The viewport size the tilings below are measured against.
        const QRect area = mdi->viewport()->rect();
        shell.form->runCommand(QStringLiteral("MenuFenetreMosaicH"));
        // Horizontal tiling gives each window the full width in equal bands. For example, a height
        // of 300 gives `y` values of 0, 100 and 200.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i]->width(), area.width());
            QCOMPARE(windows[i]->y(), i * (area.height() / 3));
        }
        shell.form->runCommand(QStringLiteral("MenuFenetreMosaicV"));
        // Vertical tiling gives each window the full height in equal columns, placed at `i *
        // (width / 3)`.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i]->height(), area.height());
            QCOMPARE(windows[i]->x(), i * (area.width() / 3));
        }
        mdi->setActiveSubWindow(windows[1]);
        // Iconifying acts on the active child window, which is `windows[1]` here.
        shell.form->runCommand(QStringLiteral("MenuFenetreIconifier"));
        QVERIFY(windows[1]->isMinimized());
        shell.form->runCommand(QStringLiteral("MenuFenetreIcones"));
        // After rearranging icons, the minimised window sits at the bottom: its lower edge is
        // inside the viewport and less than its own height above the viewport's bottom.
        QVERIFY(windows[1]->geometry().bottom() <= area.bottom());
        QVERIFY(windows[1]->geometry().bottom() > area.bottom() - windows[1]->height() - 1);

        QMenu* fenetre = shell.form->findChild<QMenu*>(QStringLiteral("MenuFenetre"));
        // Window entries are the unnamed, non-separator actions, numbered from `&1`.
        emit fenetre->aboutToShow();
        QStringList listed;
        for (QAction* a : fenetre->actions())
            if (a->objectName().isEmpty() && !a->isSeparator())
                listed << a->text();
        QCOMPARE(listed, (QStringList{"&1 Bureau", "&2 Atelier && stock", "&3 Accueil"}));
        // A second showing must rebuild the list rather than append to it, so there are still
        // three entries.
        emit fenetre->aboutToShow();
        int count = 0;
        for (QAction* a : fenetre->actions())
            count += a->objectName().isEmpty() && !a->isSeparator() ? 1 : 0;
        QCOMPARE(count, 3);
    }

    // A right click on the empty child-window background pops up the Fenêtre menu; with Shift held
    // it pops up the Aide menu.
    void backgroundPopups() {
        Shell shell;
        shell.show();
        QWidget* background = shell.form->mdiArea()->viewport();
        QTest::mouseClick(background, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("MenuFenetre"));
        // Each popup is closed before the next click, so the next `activePopupWidget` check cannot
        // be satisfied by the old menu.
        QApplication::activePopupWidget()->close();
        QTest::mouseClick(background, Qt::RightButton, Qt::ShiftModifier, QPoint(20, 20));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("MenuAide"));
        QApplication::activePopupWidget()->close();
    }
};

// Generates `main`, which builds the application and runs every test slot. The moc include follows
// because this `Q_OBJECT` class is defined in a `.cpp` file.
QTEST_MAIN(MainFormTest)
#include "mainform_test.moc"
