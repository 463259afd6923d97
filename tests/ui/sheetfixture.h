#pragma once

// A program in a private folder with the scripted Ui, its sheet commands and helpers to
// drive the sheet windows by object name.

#include "app/application.h"
#include "core/gridtable.h"
#include "core/strings.h"
#include "materiel/feuilleops.h"
#include "support/fakeui.h"
#include "support/tempdir.h"
#include "ui/sheets/listefeuilleform.h"
#include "ui/sheets/m_consulterform.h"
#include "ui/sheets/m_form.h"
#include "ui/sheets/sectiondialog.h"
#include "ui/sheets/sheetcommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>

namespace zolta::test {

struct Poste {
    TempDir dir;
    FakeUi ui;
    std::unique_ptr<Application> app;
    std::unique_ptr<SheetCommands> sheets;

    Poste() {
        QProcessEnvironment env;
        env.insert(QStringLiteral("TMP"), dir.path());
        app = std::make_unique<Application>(dir.path(), env);
        app->InitialiseApplication();
        sheets = std::make_unique<SheetCommands>(*app, nullptr);
    }
    ~Poste() {
        sheets.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    BaseM& base() { return app->etat().base; }
    Preferences& prefs() { return app->etat().prefs; }
    QString ini() const { return dir.file(QStringLiteral("Zolta32.ini")); }

    // A base linked in memory, as a workspace with a new base file would have it.
    void lieBase() {
        const QString path = dir.file(QStringLiteral("parc.mkb"));
        app->etat().travail.sNomBaseM = path;
        app->NouvelleBaseM(path);
    }

    // A sheet written straight into the tables, as a loaded base would hold it.
    void ajouteFeuille(int numero, const QString& nom, const QString& reseau = QString()) {
        ContexteSaisie contexte;
        contexte.sFichierIni = ini();
        SaisieFeuilleM saisie(contexte);
        EnteteFeuille& h = saisie.M_Form();
        h.LabelNumero = QString::number(numero);
        h.LabelDate = QStringLiteral("02/03/1999");
        h.NomText = nom;
        h.NumSerieText = QStringLiteral("SN-%1").arg(numero);
        h.DepartementText = QStringLiteral("Service %1").arg(numero);
        h.TextReseau = reseau;
        InsereNewFeuilleM(base(), saisie);
        InfoBaseM& info = base().info;
        info.iNbFeuille += 1;
        info.iDernierNumero = std::max(info.iDernierNumero, numero);
        base().UpdateInfoBaseM();
    }

    M_Form* editeur() { return sheets->m_Form(); }
    template <typename T = QWidget> T* dans(QWidget* fenetre, const QString& name) {
        T* w = fenetre->findChild<T*>(name);
        if (!w)
            qWarning() << "no control" << name << "in" << fenetre->objectName();
        return w;
    }
    template <typename T = QWidget> T* e(const QString& name) { return dans<T>(editeur(), name); }
    SectionDialog* section(const QString& bouton) { return editeur()->dialogue(bouton); }

    // Opens a section dialog through its button in the editor.
    SectionDialog* ouvre(const QString& bouton) {
        e<QAbstractButton>(bouton)->click();
        SectionDialog* d = section(bouton);
        QCoreApplication::processEvents();
        return d;
    }
    void processEvents() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The error reports without the blank lines an error box ends with.
inline QStringList erreurs(const FakeUi& ui) {
    QStringList out;
    for (const QString& e : ui.errors())
        out << e.trimmed();
    return out;
}

// The mouse coming over a control and moving on it. Sent to the control itself: the
// offscreen platform hands pointer moves to the first window under the pointer, which
// is the blocked editor when a dialog is over it.
inline void survole(QWidget* w) {
    const QPointF local(2, 2);
    const QPointF global = w->mapToGlobal(local);
    QEnterEvent enter(local, local, global);
    QApplication::sendEvent(w, &enter);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Typing into a field, as the user does it.
inline void tape(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Key by key, accented letters included (which QTest::keyClicks cannot type).
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

inline void tape(QComboBox* combo, const QString& text) {
    tape(combo->lineEdit(), text);
}

// Picking the entry of a drop-down, as the user does it from the open list.
inline void choisit(QComboBox* combo, const QString& entry) {
    const int index = combo->findText(entry);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace zolta::test
