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

signals:
    void infoChanged();

private:
    QString nomBaseLabel_;
    QString nbreFeuilleLabel_;
};

} // namespace zolta
