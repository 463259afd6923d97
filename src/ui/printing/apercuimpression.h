#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace zolta {

struct Impression;

// "Aperçu avant impression": the pages of a printout as they will come out, before paper
// is used, with the printer and the paper the print dialog set. Imprimer prints them (the
// dialog is accepted), Fermer goes back to the print dialog.
class ApercuImpression : public QDialog {
    Q_OBJECT
public:
    using Peintre = std::function<void(QPrinter& printer)>;

    ApercuImpression(QPrinter& printer, Peintre peintre, QWidget* parent = nullptr);

    QPrintPreviewWidget* apercu() const { return apercu_; }
    int nombrePages() const;

private:
    void majPage();

    Peintre peintre_;
    QPrintPreviewWidget* apercu_;
    QLabel* numeroPage_;
};

// Draws every page of a printout on the printer of a preview: the printout runs as if its
// print dialog had asked for one copy, and its notices of a printout done are not shown.
void peintApercu(const Impression& impression, QPrinter& printer);

} // namespace zolta
