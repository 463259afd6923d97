// The sheet windows filled with a realistic machine: every caption is shown whole, and
// with ZOLTA_SCREENSHOTS set each window's picture is written into that folder.

#include "coupes.h"
#include "sheetfixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

using namespace zolta;
using zolta::test::coupes;
using zolta::test::Poste;

namespace {

// Waits until the window is on screen and lets pending events run, so captions are checked as laid
// out; coupes must then give an empty list. Only when ZOLTA_SCREENSHOTS is set and not empty is
// the picture saved there under nom plus .png, and a failed save fails the test.
void photo(QWidget* fenetre, const QString& nom) {
    QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    QCoreApplication::processEvents();
    QCOMPARE(coupes(fenetre), QStringList());
    const QString dossier = qEnvironmentVariable("ZOLTA_SCREENSHOTS");
    if (!dossier.isEmpty())
        QVERIFY(fenetre->grab().save(QDir(dossier).filePath(nom + ".png")));
}

// A workstation of the accounting department, as a technician would describe it.
void decritPoste(SaisieFeuilleM& s) {
    // Writes the values straight into each section of the entry, header first, without going
    // through the windows; the callers load them into the editor afterwards.
    EnteteFeuille& h = s.M_Form();
    h.NomText = QStringLiteral("PC Comptabilité 3");
    h.NumSerieText = QStringLiteral("6807BK2Q0118");
    h.UCText = QStringLiteral("Compaq Deskpro 4000");
    h.TextReseau = QStringLiteral("192.168.10.23");
    h.DepartementText = QStringLiteral("Comptabilité");
    h.CoutText = QStringLiteral("12 500 F");
    h.FournisseurText = QStringLiteral("Bureau Vallée Informatique");
    h.ScrollListe = 0;

    SystemeForm& sys = s.M_SystemeForm();
    sys.ListeOS.text = QStringLiteral("Windows 95 OSR2");
    sys.ListeConstructeur.text = QStringLiteral("Compaq");
    sys.TextNumEntreprise = QStringLiteral("INV-1998-0342");
    // Four dates in one field, each in day/month/year form.
    sys.MaskLaDate = {QStringLiteral("12/01/1998"), QStringLiteral("19/01/1998"),
                      QStringLiteral("12/01/2001"), QStringLiteral("31/12/2000")};
    sys.TextContrat = QStringLiteral("Contrat 4471, M. Durand");
    sys.MaskTel = QStringLiteral("01 46 55 12 12");
    sys.TextInstallateur = QStringLiteral("Service informatique");

    EcsForm& ecs = s.M_ECS_Form();
    ecs.ListeEcran.select(7);
    ecs.CheckAV = true;
    ecs.TextECS = {QStringLiteral("Intégré"), QStringLiteral("Compaq 105 touches"),
                   QStringLiteral("Microsoft IntelliMouse")};
    ecs.ChoisitSouris(1);

    ReseauForm& net = s.M_ReseauForm();
    net.TextAutreAdresse = QStringLiteral("PC-COMPTA3");
    net.PhysiqueText = QStringLiteral("Ethernet 10 Base T");
    net.LogiqueText = QStringLiteral("Novell Netware 4.11");
    net.ModemText = QStringLiteral("Olitec 56k");
    net.CheckModem = true;
    net.CheckFile = true;

    InterneForm& in = s.M_InterneForm();
    in.ListeCpu.text = QStringLiteral("Pentium MMX");
    in.ListeFrequence.text = QStringLiteral("200 MHz");
    in.ListeBios.text = QStringLiteral("PHOENIX");
    in.ListeChipset.text = QStringLiteral("Intel 430 TX");
    in.TextRAM = QStringLiteral("32");
    in.TextCache = QStringLiteral("512");
    in.TextTypeRam = QStringLiteral("EDO 60 ns, pipeline burst");
    in.BusInterne[0] = in.BusInterne[3] = in.BusInterne[7] = true;
    in.TextTypeCM = QStringLiteral("Compaq 007D");
    in.TextSlotLibre = QStringLiteral("3");
    in.TextSlotOccupe = QStringLiteral("2");
    in.TextCarteGraphique = QStringLiteral("Matrox Millennium 4 Mo");
    in.TextSon = QStringLiteral("Sound Blaster 16");
    in.TextCarteDisque = QStringLiteral("IDE intégré");
    in.TextCarte1 = QStringLiteral("3Com Etherlink III");
    in.CheckPNP = true;
    in.listesModifiees = false;

    SupportsForm& sup = s.M_SupportsForm();
    sup.ListeFloppy = {QStringLiteral("Lecteur interne 3\"1/2 de 1,4 Mo")};
    sup.ListeDD = {QStringLiteral("Disque Dur Interne IDE de 2,1 Go"),
                   QStringLiteral("Disque Dur Interne IDE de 850 Mo")};
    sup.CheckCDROM = true;
    sup.TextCD_ROM = QStringLiteral("Lecteur 24x IDE");
    sup.CheckStreamer = true;
    sup.TextStreamer = QStringLiteral("Colorado 800 Mo");

    ImprimantesForm& imp = s.M_ImprimantesForm();
    imp.ListeLocale = {QStringLiteral("HP LaserJet 6L")};
    // Each doubled backslash in the literal stands for one, so the texts read as \\SERVEUR\HP5SI
    // and \\SERVEUR\LQ2550.
    imp.ListeRemote = {QStringLiteral("\\\\SERVEUR\\HP5SI"), QStringLiteral("\\\\SERVEUR\\LQ2550")};

    UserForm& u = s.M_UserForm();
    u.TextBatiment = QStringLiteral("Bâtiment B");
    u.TextEtage = QStringLiteral("2e");
    u.TextBureau = QStringLiteral("214");
    u.TextResponsable = QStringLiteral("Mme Martin");
    u.MaskTelResponsable = QStringLiteral("poste 2140");
    u.TextUser = QStringLiteral("M. Lefèvre, Mlle Roux");
    u.MaskTelUser = QStringLiteral("poste 2147");

    PeriphForm& per = s.M_PeriphForm();
    per.CheckOnduleur = true;
    per.TextOnduleur = QStringLiteral("MGE Pulsar 500");
    per.TextScanner = QStringLiteral("HP ScanJet 4c");
    per.TextAlimentation = QStringLiteral("200 W");
    per.SSFrame1 = Boitier::OptionDesktop;

    s.M_LogicielForm().ListeSoft = {QStringLiteral("Ciel Compta 98"),
                                    QStringLiteral("Microsoft Office 97 Pro"),
                                    QStringLiteral("Norton Antivirus 4")};
    // The \n makes a note of two lines.
    s.M_NoteForm().TextNote = QStringLiteral(
        "Ecran changé le 02/03/1999 (garantie).\nPrévoir l'extension mémoire à 64 Mo.");
}

} // namespace

class SheetScreensTest : public QObject {
    Q_OBJECT

private slots:
    void editorAndDialogs();
    void listAndConsultation();
};

// Needs a linked base before CommandeCreerFeuille; chargeEntete is called only after decritPoste
// has filled the entry, so the editor is loaded from the filled entry before its picture.
void SheetScreensTest::editorAndDialogs() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    decritPoste(p.sheets->saisie());
    M_Form* form = p.editeur();
    form->chargeEntete();
    photo(form, "m_form");
    // Each row pairs a button's object name in the editor with the file name its dialog's picture
    // takes.
    const char* dialogues[][2] = {
        {"Systeme_Comm", "m_systemeform"},  {"ECS_Comm", "m_ecs_form"},
        {"Reseau_Comm", "m_reseauform"},    {"Interne_Comm", "m_interneform"},
        {"Support_Comm", "m_supportsform"}, {"Imprimante_Comm", "m_imprimantesform"},
        {"User_Comm", "m_userform"},        {"Perifs_Comm", "m_periphform"},
        {"Soft_Comm", "m_logicielform"},    {"Notes_Comm", "m_noteform"},
    };
    for (const auto& [bouton, nom] : dialogues) {
        SectionDialog* d = p.ouvre(QString::fromLatin1(bouton));
        // Only the software dialog gets text typed into its entry field before its picture.
        if (QString::fromLatin1(bouton) == "Soft_Comm")
            p.dans<QLineEdit>(d, "TextSoft")->setText("Lotus Notes 4.6");
        photo(d, QString::fromLatin1(nom));
        // Each dialog is closed before the next button is clicked.
        d->fermer();
    }
}

// Saves a first sheet through the editor, adds five more straight into the tables, then takes
// pictures of the sheet list opened for consultation and of the consultation window it leads to.
void SheetScreensTest::listAndConsultation() {
    Poste p;
    p.lieBase();
    p.sheets->CommandeCreerFeuille();
    decritPoste(p.sheets->saisie());
    p.editeur()->chargeEntete();
    p.editeur()->enregistrer();
    const char* postes[][3] = {
        {"Serveur de fichiers", "Service informatique", "192.168.10.2"},
        {"PC Accueil", "Accueil", "192.168.10.41"},
        {"Portable direction", "Direction", ""},
        {"Station CAO", "Bureau d'études", "192.168.10.77"},
        {"Imprimante réseau 2e", "Comptabilité", "192.168.10.250"},
    };
    // Numbers run from 2 to 6, after the sheet saved through the editor.
    int n = 2;
    for (const auto& [nom, service, reseau] : postes) {
        // The third machine has an empty network text, as with the default argument.
        p.ajouteFeuille(n, QString::fromUtf8(nom), QString::fromUtf8(reseau));
        GridTable& g = p.base().grilles.Grille_M;
        // Column 6 of the row that iGetLigneFeuille gives for sheet n takes the service name.
        g.setCell(iGetLigneFeuille(g, 0, n), 6, QString::fromUtf8(service));
        ++n;
    }
    p.sheets->CommandeListeFeuilles(ModeListe::Consulter);
    ListeFeuilleForm* liste = p.sheets->listeFeuilles();
    photo(liste, "listefeuilleform");
    // Validating the list opens the consultation; processEvents runs what the click queued,
    // deferred deletions included, before the window is looked up.
    p.dans<QAbstractButton>(liste, "ValiderComm")->click();
    p.processEvents();
    M_ConsulterForm* c = p.sheets->consultation();
    // The consultation window must exist before its picture can be taken.
    QVERIFY(c);
    photo(c, "m_consulterform");
}

QTEST_MAIN(SheetScreensTest)
#include "sheetscreens_test.moc"
