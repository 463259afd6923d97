// An error a command lets through, out of memory first of all, ends at the program's
// application object with a French message; the program goes on with what was open.
#include "support/fakeui.h"
#include "ui/shell/safeapplication.h"

#include <QtTest>

#include <new>
#include <stdexcept>

using namespace zolta;
using zolta::test::FakeUi;

namespace {

// A command that fails the way a real one can.
class Commande : public QObject {
public:
    enum class Echec { Memoire, Autre, Aucun };
    Echec echec = Echec::Aucun;
    int executions = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++executions;
        if (echec == Echec::Memoire)
            throw std::bad_alloc();
        if (echec == Echec::Autre)
            throw std::runtime_error("vector::_M_range_check");
        return true;
    }
};

} // namespace

class SafeApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void anErrorEndsTheCommandNotTheProgram() {
        FakeUi ui;
        Commande commande;
        QEvent evenement(QEvent::User);
        commande.echec = Commande::Echec::Memoire;
        QVERIFY(!QCoreApplication::sendEvent(&commande, &evenement));
        commande.echec = Commande::Echec::Autre;
        QVERIFY(!QCoreApplication::sendEvent(&commande, &evenement));
        commande.echec = Commande::Echec::Aucun;
        QVERIFY(QCoreApplication::sendEvent(&commande, &evenement));
        QCOMPARE(commande.executions, 3);
        const QStringList erreurs = ui.errors();
        QCOMPARE(erreurs.size(), 2);
        QVERIFY(erreurs[0].startsWith(QString::fromUtf8("Mémoire insuffisante : la commande est "
                                                        "abandonnée ; ce qui était ouvert est "
                                                        "gardé.")));
        QVERIFY(erreurs[1].startsWith(QString::fromUtf8("La commande a été interrompue")));
        QVERIFY(!ui.busy);
    }
};

int main(int argc, char** argv) {
    SafeApplication app(argc, argv);
    SafeApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "safeapplication_test.moc"
