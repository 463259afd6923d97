#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zolta {

class InfosSysteme;

// "Informations Windows": facts about the computer the program runs on and its
// running processes. The program's own "Windows" folders have no equivalent here and
// keep the unfilled text.
class System32Form : public QDialog {
    Q_OBJECT
public:
    // programInfo: the system-information program found at start-up (sProgInfoSysteme);
    // empty hides its button.
    explicit System32Form(const QString& programInfo, QWidget* parent = nullptr);
    System32Form(const QString& programInfo, InfosSysteme& infos, QWidget* parent = nullptr);

    static const QString sNonRempli; // "_______"

    // Fills ListProcess with the processes running now.
    void AfficheProcessus();

private:
    void construit();
    void charge();
    void lanceInfoSysteme();
    void ligne(int row, int captionIndex, int valueIndex, const QString& caption);

    QString programInfo_;
    InfosSysteme& infos_;
    QGroupBox* zoneInfos_ = nullptr;
    QListWidget* listProcess_ = nullptr;
    QPushButton* commandMSInfo_ = nullptr;
};

} // namespace zolta
