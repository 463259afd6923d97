#include "ui/shell/programme.h"

#include "app/application.h"
#include "app/commandesimpression.h"
#include "app/printservice.h"
#include "app/version.h"
#include "ui/plans/backgroundpicture.h"
#include "ui/ports/documenttarget.h"
#include "ui/ports/qtui.h"
#include "ui/shell/chargementform.h"
#include "ui/shell/fenetresprogramme.h"
#include "ui/shell/instanceunique.h"
#include "ui/shell/mainform.h"
#include "ui/shell/safeapplication.h"
#include "ui/shell/translation.h"
#include "ui/widgets/polices.h"
#include "ui/widgets/twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <vector>

namespace zolta {

namespace {

void identifieProgramme() {
    QCoreApplication::setApplicationName(kTitreProgramme);
    QGuiApplication::setDesktopFileName(QStringLiteral(ZOLTA_ID_BUREAU));
    chargePolicesPapier();
}

// The PDF file a batch printout writes, every job in one document.
std::unique_ptr<PrintTarget> documentPdf(const QString& chemin) {
    return std::make_unique<DocumentTarget>(chemin, DocumentTarget::Format::Pdf);
}

} // namespace

std::span<const CommandeLigne> commandesProgramme() {
    static const std::vector<CommandeLigne> table = [] {
        std::vector<CommandeLigne> t(commandesZolta().begin(), commandesZolta().end());
        for (CommandeLigne& c : commandesImpression(&documentPdf))
            t.push_back(std::move(c));
        return t;
    }();
    return table;
}

int lanceZolta(int argc, char* argv[], std::span<const CommandeLigne> table) {
    // A write past the user's file-size limit (ulimit -f) fails with EFBIG, which the save
    // reports and survives, instead of ending the program by a signal with the work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // The program drawing a metafile for itself, apart (see dessineMetafichierSepare).
    if (const std::optional<int> code = traiteDessinMetafichier(argc, argv))
        return *code;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString programme = QFileInfo(args.value(0, QStringLiteral("zolta"))).fileName();
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    Lancement lancement = analyseLigneCommande(args, table, QDir::currentPath());
    const CommandeLigne* commande = lancement.erreur.isEmpty() ? lancement.commande : nullptr;
    // Wrong arguments are told without a window system, unless an unknown option may be
    // one of Qt's own, which only the application object takes out.
    if ((commande && commande->genre == CommandeLigne::Genre::Information) ||
        (!lancement.erreur.isEmpty() && !lancement.optionInconnue))
        return executeLancement(lancement, programme, table, sortie, erreurs);
    if (commande && commande->genre == CommandeLigne::Genre::Traitement) {
        // Batch work draws its pages without a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        loadFrenchTranslation(app);
        identifieProgramme();
        return executeLancement(lancement, programme, table, sortie, erreurs);
    }

    SafeApplication app(argc, argv);
    // Qt has taken its own options (-platform, -style...) out of the arguments.
    lancement = analyseLigneCommande(QCoreApplication::arguments(), table, QDir::currentPath());
    if (!lancement.erreur.isEmpty() || lancement.commande)
        return executeLancement(lancement, programme, table, sortie, erreurs);
    InstanceUnique instance;
    if (!lancement.fichier.isEmpty()) {
        switch (instance.remet(lancement.fichier)) {
        case InstanceUnique::Remise::Remis:
            return kSortieSucces;
        case InstanceUnique::Remise::SansReponse:
            erreurs << programme << " : " << kTitreProgramme
                    << " est déjà lancé mais ne répond pas ; le fichier <" << lancement.fichier
                    << "> ne lui a pas été confié.\n";
            return kSortieEchec;
        case InstanceUnique::Remise::AucuneInstance:
            break;
        }
    }
    instance.ecoute();
    return lanceProgramme(app, lancement.fichier, instance);
}

int lanceProgramme(QApplication& app, const QString& fichier, InstanceUnique& instance) {
    loadFrenchTranslation(app);
    identifieProgramme();
    QtUi ui;
    installUi(&ui);
    ui.setBusyPointer(true);

    Application application;
    application.InitialiseApplication();
    ui.setDossierDepart([&application] { return application.sDossierDialogues(); });
    application.setFichierDemarrage(fichier);

    ChargementForm chargement;
    QObject::connect(&application, &Application::chargementMessage, &chargement,
                     &ChargementForm::afficheChargement);
    QObject::connect(&application, &Application::chargementTermine, &chargement, &QWidget::close);
    chargement.show();
    centreWindow(&chargement);
    chargement.repaint();
    QApplication::processEvents();
    chargement.afficheChargement(QStringLiteral("Initialisation..."));
    application.ChargeFichiersRecents();
    chargement.afficheChargement(QStringLiteral("Chargement de la fenêtre principale..."));

    int code = 0;
    {
        FenetresProgramme fenetres(application);
        MainForm& main = fenetres.main();
        ui.setHelpPanel(main.panelAide());
        brancheFichiersRemis(instance, application, main);
        QObject::connect(&main, &MainForm::termine, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        main.show();
        main.activateWindow();
        // Without a window manager the window may never be told it is active: start-up
        // completes all the same.
        QTimer::singleShot(400, &main, [&main, &application] {
            if (application.etat().bChargement)
                main.activation();
        });
        code = app.exec();
        ui.setDossierDepart({});
        instance.setDestinataire({}, {});
        ui.setHelpPanel(nullptr);
    }
    installUi(nullptr);
    return code;
}

} // namespace zolta
