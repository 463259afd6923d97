// The program with one batch command more, as a batch command would be added: the tests
// run it to see such a command work offscreen, without a window, and answer with its exit
// code and its French message.
#include "ui/shell/programme.h"

#include <QApplication>
#include <QSaveFile>
#include <QTextStream>

#include <vector>

using namespace zolta;

namespace {

// Writes the display platform and the count of windows into the file named.
int essai(ContexteCommande& c) {
    const QString path = c.arguments.front();
    QSaveFile file(path);
    const QByteArray text = QGuiApplication::platformName().toUtf8() + ' ' +
                            QByteArray::number(QApplication::topLevelWidgets().size());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        c.erreurs << "Écriture du fichier <" << path << "> impossible.\n";
        return kSortieEchec;
    }
    return kSortieSucces;
}

} // namespace

int main(int argc, char* argv[]) {
    std::vector<CommandeLigne> table(commandesZolta().begin(), commandesZolta().end());
    table.push_back({{QStringLiteral("essai")},
                     {QStringLiteral("SORTIE.txt")},
                     QStringLiteral("Écrit la plateforme d'affichage dans SORTIE.txt."),
                     CommandeLigne::Genre::Traitement,
                     essai});
    return lanceZolta(argc, argv, table);
}
