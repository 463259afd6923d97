#pragma once

#include <QDialog>

namespace zolta {

// "A propos de  Zolta Micro": the title, the version, the maker's web address and the
// version information box.
class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(QWidget* parent = nullptr);

    static const QString kAdresseWeb;
    // The text of the version information box.
    static QString sTexteVersion();

    // Shows the window modal.
    static void AfficheAPropos(QWidget* parent);
};

} // namespace zolta
