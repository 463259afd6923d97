#pragma once

#include "app/echangecsv.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zolta {

class InventaireService;

// "Importer des feuilles (CSV)": the first rows of the file as they will be read, the
// columns that are not sheet fields marked ignored, the rows that will be rejected marked,
// the encoding the file was read in, and the list of the problems found (how many more
// when there are too many to list). Importer adds the sheets (after a question when
// some rows are rejected); Annuler adds nothing.
class ImportCsvForm : public QDialog {
    Q_OBJECT
public:
    // The rows shown in the preview; the problems of every row are listed below it.
    static constexpr int LignesApercu = kLignesApercuCsv;

    ImportCsvForm(InventaireService& service, ApercuImport apercu, QWidget* parent);

    const ApercuImport& apercu() const { return apercu_; }
    QTableWidget* table() const { return table_; }
    QListWidget* problemes() const { return problemes_; }
    void importer();

private:
    void remplitTable();
    void remplitProblemes();

    InventaireService& service_;
    ApercuImport apercu_;
    QLabel* resume_;
    QTableWidget* table_;
    QListWidget* problemes_;
    QPushButton* importer_;
};

} // namespace zolta
