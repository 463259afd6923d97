#include "ui/shell/instanceunique.h"

#include "app/application.h"

#include <QApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

namespace zolta {

namespace {

constexpr quint32 kSignature = 0x5a4f4c31; // "ZOL1"
constexpr char kRecu = '1';
// A request is one path: anything longer is not one of ours.
constexpr qint64 kTailleMax = 64 * 1024;
// While the program cannot take a file, it looks again this often.
constexpr int kIntervalleRelanceMs = 200;
// How long a launch waits for another one to have made or found the socket.
constexpr int kAttenteVerrouMs = 5000;

QDataStream& prepare(QDataStream& stream) {
    stream.setVersion(QDataStream::Qt_6_0);
    return stream;
}

} // namespace

InstanceUnique::InstanceUnique(const QString& socketPath, QObject* parent)
    : QObject(parent), chemin_(socketPath), serveur_(new QLocalServer(this)) {
    relance_.setSingleShot(true);
    connect(&relance_, &QTimer::timeout, this, &InstanceUnique::distribue);
    connect(serveur_, &QLocalServer::newConnection, this, &InstanceUnique::nouvelleConnexion);
}

InstanceUnique::~InstanceUnique() = default;

QString InstanceUnique::cheminParDefaut() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    // One copy per display: a file handed to a copy shown on another screen would open
    // where the user cannot see it.
    QString ecran = QGuiApplication::platformName();
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString valeur = qEnvironmentVariable(variable);
        if (!valeur.isEmpty()) {
            ecran += QLatin1Char('-') + valeur;
            break;
        }
    }
    static const QRegularExpression horsNom(QStringLiteral("[^A-Za-z0-9._-]"));
    ecran.replace(horsNom, QStringLiteral("_"));
    return folder + QStringLiteral("/zolta-micro-") + ecran + QStringLiteral(".socket");
}

InstanceUnique::Remise InstanceUnique::remet(const QString& file, int delaiMs) const {
    if (chemin_.isEmpty())
        return Remise::AucuneInstance;
    QLocalSocket socket;
    socket.connectToServer(chemin_);
    if (!socket.waitForConnected(1000))
        return Remise::AucuneInstance;
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    prepare(out) << kSignature << file;
    const QDeadlineTimer deadline(delaiMs);
    socket.write(request);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return Remise::SansReponse;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return Remise::SansReponse;
    return socket.read(1) == QByteArray(1, kRecu) ? Remise::Remis : Remise::SansReponse;
}

bool InstanceUnique::ecoute() {
    if (chemin_.isEmpty())
        return false;
    // Two launches at the same moment take turns: only one of them may find the socket
    // free and make it.
    QLockFile verrou(chemin_ + QStringLiteral(".lock"));
    if (!verrou.tryLock(kAttenteVerrouMs))
        return false;
    // A copy that serves keeps its socket. Listening would replace its file (Qt makes the
    // socket aside and renames it over the path), and the copy that quits first would then
    // remove the file the other still serves on.
    QLocalSocket essai;
    essai.connectToServer(chemin_);
    if (essai.waitForConnected(1000))
        return false;
    // No copy answers: what is there was left by a copy that ended abruptly.
    QLocalServer::removeServer(chemin_);
    // The runtime folder is the user's alone: the socket needs no rights of its own.
    serveur_->setSocketOptions(QLocalServer::NoOptions);
    return serveur_->listen(chemin_);
}

void InstanceUnique::setDestinataire(std::function<bool()> ready,
                                     std::function<void(const QString&)> open) {
    pret_ = std::move(ready);
    ouvre_ = std::move(open);
    distribue();
}

void InstanceUnique::nouvelleConnexion() {
    while (QLocalSocket* socket = serveur_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { lit(socket); });
        if (socket->bytesAvailable() > 0)
            lit(socket);
    }
}

void InstanceUnique::lit(QLocalSocket* socket) {
    QDataStream in(socket);
    prepare(in).startTransaction();
    quint32 signature = 0;
    QString file;
    in >> signature >> file;
    if (!in.commitTransaction()) {
        if (socket->bytesAvailable() > kTailleMax)
            socket->abort();
        return;
    }
    if (signature != kSignature || file.isEmpty()) {
        socket->abort();
        return;
    }
    enAttente_ << file;
    socket->write(QByteArray(1, kRecu));
    socket->flush();
    socket->disconnectFromServer();
    relance_.start(0);
}

void InstanceUnique::distribue() {
    if (enCours_ || enAttente_.isEmpty() || !ouvre_)
        return;
    if (pret_ && !pret_()) {
        relance_.start(kIntervalleRelanceMs);
        return;
    }
    enCours_ = true;
    ouvre_(enAttente_.takeFirst());
    enCours_ = false;
    if (!enAttente_.isEmpty())
        relance_.start(0);
}

void brancheFichiersRemis(InstanceUnique& instance, Application& application, QWidget& fenetre) {
    instance.setDestinataire(
        [&application] {
            return !application.etat().bChargement && !QApplication::activeModalWidget() &&
                   !QApplication::activePopupWidget();
        },
        [&application, &fenetre](const QString& file) {
            fenetre.setWindowState(fenetre.windowState() & ~Qt::WindowMinimized);
            fenetre.raise();
            fenetre.activateWindow();
            application.OuvreFichierDemande(file);
        });
}

} // namespace zolta
