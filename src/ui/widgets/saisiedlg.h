#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zolta {

// The one-line prompt: a question, an answer box, Valider and Annuler. Enter is
// Valider, Escape is Annuler; the answer code "1" or "0" is kept in the hidden label
// `reponse`, and the text typed is kept whichever button closed the window.
class SaisieDlg : public QDialog {
    Q_OBJECT
public:
    explicit SaisieDlg(QWidget* parent = nullptr);

    void setQuestion(const QString& question, const QString& answer);
    QString answer() const;
    bool validated() const;

    // Shows the window modal and returns the answer code (true for Valider).
    static bool ask(QWidget* parent, const QString& question, QString& answer);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void close(const QString& code);

    QLabel* label_;
    QLineEdit* text_;
    QLabel* reponse_;
};

} // namespace zolta
