#include "ui/shell/safeapplication.h"

#include "core/messages.h"

#include <new>

namespace zolta {

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        FinAttente();
        MsgErreur(sMemoireInsuffisante());
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("La commande a été interrompue par une erreur ; ce qui était "
                                 "ouvert est gardé."),
                  e);
    }
    return false;
}

} // namespace zolta
