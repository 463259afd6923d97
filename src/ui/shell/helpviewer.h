#pragma once

#include "app/environment.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace zolta {

// Help keywords find their topic through sAncreAide (app/environment.h): "Table" ->
// "table" (the table of contents), "Introduction", "Preferences", "Feuille Matériel" ->
// "feuille-materiel", "Plan".

// The program's own help window, "Aide de Zolta Micro": the HTML manual with back,
// forward and table-of-contents buttons.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the manual at the topic of the keyword (at its top for an empty or unknown
    // keyword). False when the file cannot be read.
    bool ouvre(const QString& file, const QString& keyword = QString());

    QTextBrowser* texte() const { return texte_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montreSommaire();
    static bool contientAncre(const QString& file, const QString& anchor);

    QTextBrowser* texte_ = nullptr;
    QPushButton* precedent_ = nullptr;
    QPushButton* suivant_ = nullptr;
    QPushButton* sommaire_ = nullptr;
    QUrl manuel_;
};

} // namespace zolta
