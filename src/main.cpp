#include "ui/qtui.h"
#include "ui/translation.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zolta::loadFrenchTranslation(app);
    zolta::QtUi ui;
    zolta::installUi(&ui);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zolta Micro"));
    window.resize(577, 343);
    window.show();
    const int code = app.exec();
    zolta::installUi(nullptr);
    return code;
}
