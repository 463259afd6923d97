#include "ui/ports/cupsjobs.h"

#include "core/zoltaerror.h"

#include <QElapsedTimer>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>

namespace zolta::cups {

namespace {

constexpr int kPrinterError = 482;
// How long the fate of a job just created is followed: a queue that turns it down does so
// at once; a printer that takes it prints it at its pace.
constexpr int kSuiviMs = 1500;

// The queue's name without the instance Qt appends ("PDF/brouillon").
QByteArray nomFile(const QString& imprimante) {
    return imprimante.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
}

QString guillemets(const QString& titre) {
    return QStringLiteral("« ") + titre + QStringLiteral(" »");
}

ZoltaError erreur(const QString& texte) {
    return ZoltaError(kPrinterError, texte);
}

struct Travail {
    int id = 0;
    ipp_jstate_t etat = IPP_JSTATE_PENDING;
};

// The newest of the job's own jobs on the queue above `avant` with that title.
Travail cherche(const QByteArray& file, const QByteArray& titre, int avant) {
    cups_job_t* travaux = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &travaux, file.constData(), 1, CUPS_WHICHJOBS_ALL);
    Travail trouve;
    for (int i = 0; i < n; ++i) {
        const cups_job_t& t = travaux[i];
        if (t.id > avant && t.id > trouve.id && t.title && titre == t.title)
            trouve = {t.id, t.state};
    }
    cupsFreeJobs(n, travaux);
    return trouve;
}

// The state the queue announces ("printer-state": 5 when stopped).
bool fileArretee(const QByteArray& file) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, file.constData(), nullptr);
    if (!dest)
        return false;
    const char* etat = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool arretee = etat && QByteArray(etat) == "5";
    cupsFreeDests(1, dest);
    return arretee;
}

} // namespace

int dernierTravail(const QString& imprimante) {
    cups_job_t* travaux = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &travaux, nomFile(imprimante).constData(), 0,
                               CUPS_WHICHJOBS_ALL);
    int dernier = 0;
    for (int i = 0; i < n; ++i)
        dernier = std::max(dernier, travaux[i].id);
    cupsFreeJobs(n, travaux);
    return dernier;
}

void verifieTravail(const QString& imprimante, const QString& titre, int avant) {
    // Qt hands the job over with the print system's own call and keeps its answer to
    // itself; the answer is still the last one of this thread.
    const ipp_status_t statut = cupsLastError();
    if (statut == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        throw erreur(QStringLiteral("L'imprimante <") + imprimante +
                     QStringLiteral("> a refusé le travail d'impression ") + guillemets(titre) +
                     QStringLiteral(" : elle n'accepte plus de travaux."));
    if (statut > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw erreur(QStringLiteral("L'imprimante <") + imprimante +
                     QStringLiteral("> a refusé le travail d'impression ") + guillemets(titre) +
                     QStringLiteral(" : ") + QString::fromLocal8Bit(cupsLastErrorString()));

    const QByteArray file = nomFile(imprimante);
    const QByteArray nom = titre.toLocal8Bit();
    QElapsedTimer temps;
    temps.start();
    Travail travail = cherche(file, nom, avant);
    while (travail.id > 0 && travail.etat < IPP_JSTATE_STOPPED && temps.elapsed() < kSuiviMs) {
        QThread::msleep(100);
        travail = cherche(file, nom, avant);
    }
    if (travail.id == 0)
        return;
    switch (travail.etat) {
    case IPP_JSTATE_ABORTED:
        throw erreur(QStringLiteral("Le travail d'impression ") + guillemets(titre) +
                     QStringLiteral(" a échoué sur l'imprimante <") + imprimante +
                     QStringLiteral(">."));
    case IPP_JSTATE_CANCELED:
        throw erreur(QStringLiteral("Le travail d'impression ") + guillemets(titre) +
                     QStringLiteral(" a été annulé sur l'imprimante <") + imprimante +
                     QStringLiteral(">."));
    case IPP_JSTATE_STOPPED:
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
        if (travail.etat == IPP_JSTATE_STOPPED || fileArretee(file))
            throw erreur(QStringLiteral("L'imprimante <") + imprimante +
                         QStringLiteral("> est arrêtée : le travail d'impression ") +
                         guillemets(titre) +
                         QStringLiteral(" attend qu'elle soit remise en service."));
        return;
    default:
        return;
    }
}

} // namespace zolta::cups
