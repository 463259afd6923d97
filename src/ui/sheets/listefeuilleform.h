#pragma once

#include "app/sheetlist.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace zolta {

class GridTable;

// The sheets of Grille_M as the sheet grid shows them: one row per sheet in table order,
// six columns read from the table when drawn. Filling walks the table once and keeps
// only the row indices, so that a base of a hundred thousand sheets fills in linear time.
// An empty base still shows the one empty row the grid is designed with.
// A click on a heading sorts the rows by that column; the ranks of a column are found at
// its first sort after a fill and kept, so that sorting again (the other way, or after
// another column) only reorders indices. A fill keeps the order the user chose.
class GrilleFeuillesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GrilleFeuillesModel(const GridTable& grilleM, QObject* parent = nullptr);

    void remplit();
    int nbFeuilles() const { return static_cast<int>(lignes_.size()); }
    const GridTable& grilleM() const { return grilleM_; }
    // The rows of Grille_M shown, in grid order.
    const std::vector<int>& lignes() const { return lignes_; }
    // The six cells of a grid row, as shown.
    QStringList ligne(int row) const;
    // The sheet number of a grid row, 0 for the empty row of an empty base.
    int numero(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // column -1 gives back the table order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    std::vector<int> lignesTriees() const;

    const GridTable& grilleM_;
    std::vector<int> lignesTable_; // in table order
    std::vector<int> lignes_;      // in the order shown
    mutable std::vector<std::vector<int>> rangs_;
    int colonneTri_ = -1;
    Qt::SortOrder ordreTri_ = Qt::AscendingOrder;
};

// RemplitListeFeuilles: fills a sheet grid (the list window's, or the one of the window
// that links an icon to a sheet) with the sheets of Grille_M: columns, headings, widths
// and row heights, the whole row selected at a time, sorted by a click on a heading.
// Returns the grid's model.
GrilleFeuillesModel* RemplitListeFeuilles(QTableView* grille, const GridTable& grilleM);
// Each column at least as wide as designed, and as wide as its longest cells.
void ajusteColonnes(QTableView* grille, const GrilleFeuillesModel& model);

// "Liste des feuilles": picks one sheet for the command of its mode. Valider (the button
// or a double click) and Fermer (the button or Escape) are acted on by the command.
class ListeFeuilleForm : public QDialog {
    Q_OBJECT
public:
    ListeFeuilleForm(const GridTable& grilleM, QWidget* parent);

    void setMode(ModeListe mode);
    GrilleFeuillesModel* RemplitListeFeuilles();
    // The integer value of column 0 of the current row.
    int numeroChoisi() const;
    QTableView* grille() const { return grille_; }
    QPushButton* validerComm() const { return valider_; }
    QPushButton* annulerComm() const { return annuler_; }

signals:
    void valide();
    void annule();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    const GridTable& grilleM_;
    QLabel* titre_ = nullptr;
    QTableView* grille_ = nullptr;
    QPushButton* valider_ = nullptr;
    QPushButton* annuler_ = nullptr;
    GrilleFeuillesModel* modele_ = nullptr;
};

} // namespace zolta
