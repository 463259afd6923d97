#pragma once

#include "core/textstore.h"
#include "materiel/grilleform.h"
#include "materiel/infobasem.h"

#include <QObject>
#include <QString>

namespace zolta {

// A hardware base in memory: its tables, its descriptor and the text store that holds
// its notes. Announces every change of the name or the sheet count shown to the user.
class BaseM : public QObject {
    Q_OBJECT
public:
    explicit BaseM(TextStore& textes, QObject* parent = nullptr);

    GrilleForm grilles;
    InfoBaseM info;
    TextStore& textes;

    // Refreshes the displayed name and sheet count (and tells the listeners).
    void UpdateInfoBaseM();
    QString nomBaseLabel() const { return nomBaseLabel_; }
    QString nbreFeuilleLabel() const { return nbreFeuilleLabel_; }

    // Tell the views that keep something of the sheets (the search index) what changed:
    // one sheet written or removed, or the whole base loaded, emptied or filled at once.
    void annonceFeuille(int numero) { emit feuilleChangee(numero); }
    void annonceBase() { emit baseChangee(); }

signals:
    void infoChanged();
    void feuilleChangee(int numero);
    void baseChangee();

private:
    QString nomBaseLabel_;
    QString nbreFeuilleLabel_;
};

} // namespace zolta
