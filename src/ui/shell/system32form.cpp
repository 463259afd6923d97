#include "ui/shell/system32form.h"

#include "core/files.h"
#include "sysinfo/systeminfo.h"
#include "ui/widgets/dialogconventions.h"
#include "ui/widgets/plaintext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

namespace {

constexpr int largeurTwips = 6735;
constexpr int hauteurTwips = 3975;

QString indexe(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

const QString System32Form::sNonRempli = QStringLiteral("_______");

System32Form::System32Form(const QString& programInfo, QWidget* parent)
    : System32Form(programInfo, InfosSysteme::machine(), parent) {}

System32Form::System32Form(const QString& programInfo, InfosSysteme& infos, QWidget* parent)
    : QDialog(parent), programInfo_(programInfo), infos_(infos) {
    setObjectName(QStringLiteral("System32Form"));
    setWindowTitle(QStringLiteral("Informations Windows"));
    construit();
    makeFixedDialog(this, largeurTwips, hauteurTwips);
    // No Fermer button in this window: its close box stays.
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    new WindowConventions(this, nullptr);
    charge();
    // The size is the designed one, unless the desktop's font or a long processor
    // name needs more: a fixed window must never cut its texts.
    setFixedSize(size().expandedTo(layout()->totalMinimumSize()));
}

void System32Form::ligne(int row, int captionIndex, int valueIndex, const QString& caption) {
    auto* grid = static_cast<QGridLayout*>(zoneInfos_->layout());
    auto* label = new QLabel(caption, zoneInfos_);
    label->setObjectName(indexe("Label2", captionIndex));
    auto* value = plainLabel(new QLabel(sNonRempli, zoneInfos_));
    value->setObjectName(indexe("LabelInfo", valueIndex));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
}

void System32Form::construit() {
    zoneInfos_ = new QGroupBox(QStringLiteral(" Informations Générales "), this);
    zoneInfos_->setObjectName(QStringLiteral("ZoneInfos"));
    auto* grid = new QGridLayout(zoneInfos_);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    grid->setColumnStretch(1, 1);
    ligne(0, 0, 0, QStringLiteral("Répertoire Windows :"));
    ligne(1, 1, 1, QStringLiteral("Répertoire System de Windows :"));
    ligne(2, 2, 2, QStringLiteral("Mémoire physique :"));
    ligne(3, 3, 3, QStringLiteral("Mémoire virtuelle :"));
    ligne(4, 6, 4, QStringLiteral("CPU :"));
    ligne(5, 4, 5, QStringLiteral("Système :"));
    ligne(6, 5, 7, QStringLiteral("Version :"));
    for (const char* hidden : {"Label2(3)", "LabelInfo(3)"})
        zoneInfos_->findChild<QLabel*>(QLatin1String(hidden))->hide();

    auto* label1 = new QLabel(QStringLiteral("Liste des Process Windows :"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    listProcess_ = new QListWidget(this);
    listProcess_->setObjectName(QStringLiteral("ListProcess"));
    auto* afficheProcess = new QPushButton(QStringLiteral("Rafraîchir la liste..."), this);
    afficheProcess->setObjectName(QStringLiteral("AfficheProcess"));
    afficheProcess->setAutoDefault(false);
    connect(afficheProcess, &QPushButton::clicked, this, &System32Form::AfficheProcessus);

    listProcess_->setMinimumHeight(64);
    commandMSInfo_ = new QPushButton(this);
    commandMSInfo_->setObjectName(QStringLiteral("CommandMSInfo"));
    commandMSInfo_->setIcon(QIcon(QStringLiteral(":/images/infosysteme.svg")));
    commandMSInfo_->setIconSize(QSize(32, 32));
    commandMSInfo_->setFixedSize(44, 44);
    commandMSInfo_->setToolTip(QStringLiteral("Informations système"));
    commandMSInfo_->setAutoDefault(false);
    commandMSInfo_->hide();
    connect(commandMSInfo_, &QPushButton::clicked, this, &System32Form::lanceInfoSysteme);

    auto* bas = new QGridLayout;
    bas->setVerticalSpacing(3);
    bas->addWidget(label1, 0, 0);
    bas->addWidget(listProcess_, 1, 0, 2, 1);
    bas->addWidget(commandMSInfo_, 1, 1, Qt::AlignRight | Qt::AlignTop);
    bas->addWidget(afficheProcess, 2, 1, Qt::AlignBottom);
    bas->setColumnStretch(0, 1);
    bas->setRowStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 6, 8, 8);
    page->setSpacing(4);
    page->addWidget(zoneInfos_);
    page->addLayout(bas, 1);
}

// Each fact that cannot be had leaves its value as it was.
void System32Form::charge() {
    auto montre = [this](int index, const QString& text) {
        if (!text.isEmpty())
            findChild<QLabel*>(indexe("LabelInfo", index))->setText(text);
    };
    const MemoireSysteme memoire = infos_.memoire();
    if (memoire.physiqueTotale >= 0)
        montre(2, sFormatKo(memoire.physiqueTotale));
    if (memoire.virtuelleTotale >= 0)
        montre(3, sFormatKo(memoire.virtuelleTotale));
    montre(4, infos_.sProcesseur());
    QString nom, version;
    if (infos_.bNomVersionSysteme(nom, version)) {
        montre(5, nom);
        montre(7, version);
    }
    commandMSInfo_->setVisible(!programInfo_.isEmpty());
    AfficheProcessus();
}

void System32Form::AfficheProcessus() {
    // Listed afresh each time: appending would repeat every process still running.
    listProcess_->clear();
    listProcess_->addItems(infos_.processus());
}

void System32Form::lanceInfoSysteme() {
    if (bFichierExiste(programInfo_))
        iExecuteShellWin(programInfo_);
    else
        MsgFichier(programInfo_, -30);
}

} // namespace zolta
