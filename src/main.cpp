#include "ui/programme.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return zolta::lanceProgramme(app);
}
