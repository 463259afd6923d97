#pragma once

#include <QDialog>

namespace zolta {

class Application;

// "Principe général": why the program exists, in three paragraphs, with buttons to
// print the text, open the manual at its introduction and close.
class AideForm : public QDialog {
    Q_OBJECT
public:
    AideForm(Application& app, QWidget* parent = nullptr);

    static const QString kTexte;

    // Shows the window without waiting; one at a time.
    static AideForm* affiche(Application& app, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void imprime();

    Application& app_;
};

} // namespace zolta
