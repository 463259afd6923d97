#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace zolta {

class Application;

// The copy of the program that runs for a user receives the files of later launches
// (a double click in the file manager, "zolta FICHIER.zlt"), so that one workspace is
// not opened by two copies that would overwrite each other's saves. A launch with a file
// first offers it through a local socket in the user's private runtime folder, and starts
// its own windows only when no copy listens there.
class InstanceUnique : public QObject {
    Q_OBJECT
public:
    explicit InstanceUnique(const QString& socketPath = cheminParDefaut(),
                            QObject* parent = nullptr);
    ~InstanceUnique() override;

    // The socket of this display in the user's runtime folder (XDG_RUNTIME_DIR,
    // owner-only).
    static QString cheminParDefaut();

    enum class Remise {
        Remis,          // the running copy has the file
        AucuneInstance, // no copy listens: this launch opens the windows
        SansReponse,    // a copy listens but did not take the file in time
    };
    // A later launch: hands the file to the running copy, waiting at most delaiMs for it
    // to take the file.
    Remise remet(const QString& file, int delaiMs = 30000) const;

    // The running copy: serves later launches, unless another copy already does (a
    // launch without a file beside a running copy), whose socket is then left alone, so
    // that only the copy that made the socket removes it. A socket left by a copy that
    // ended abruptly is replaced. Returns whether this copy serves.
    bool ecoute();

    // Received files go to open(), one at a time, whenever ready() says the program can
    // take one (start-up over, no modal window open); until then they wait.
    void setDestinataire(std::function<bool()> ready, std::function<void(const QString&)> open);
    // The files received and not yet given to open(), oldest first.
    const QStringList& fichiersEnAttente() const { return enAttente_; }

private:
    void nouvelleConnexion();
    void lit(QLocalSocket* socket);
    void distribue();

    QString chemin_;
    QLocalServer* serveur_;
    QStringList enAttente_;
    QTimer relance_;
    std::function<bool()> pret_;
    std::function<void(const QString&)> ouvre_;
    bool enCours_ = false;
};

// The running program's reception: a received file brings the main window to the front
// and replaces the open workspace (Application::OuvreFichierDemande), once start-up is
// over and no dialog is open.
void brancheFichiersRemis(InstanceUnique& instance, Application& application, QWidget& fenetre);

} // namespace zolta
