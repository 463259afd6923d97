#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zolta Micro"));
    window.resize(577, 343);
    window.show();
    return app.exec();
}
