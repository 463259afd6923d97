/*
 * Keeps the base's shown labels in step with its descriptor.
 */
#include "materiel/basem.h"

namespace zolta {

BaseM::BaseM(TextStore& store, QObject* parent) : QObject(parent), textes(store) {}

void BaseM::UpdateInfoBaseM() {
    // An empty short name leaves the count label empty too.
    nbreFeuilleLabel_ = info.sNomCourt.isEmpty() ? QString() : QString::number(info.iNbFeuille);
    nomBaseLabel_ = info.sNomCourt;
    emit infoChanged();
}

} // namespace zolta
