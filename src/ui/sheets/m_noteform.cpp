#include "ui/sheets/m_noteform.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolta {

M_NoteForm::M_NoteForm(SaisieFeuilleM& saisie, QWidget* parent)
    : SectionDialog(saisie, "M_NoteForm", QStringLiteral("Mémo, Notes"), parent) {
    auto* layout = new QVBoxLayout(this);
    textNote_ = new QPlainTextEdit(this);
    textNote_->setObjectName(QStringLiteral("TextNote"));
    textNote_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textNote_->setTabChangesFocus(true);
    layout->addWidget(textNote_, 1);
    connect(textNote_, &QPlainTextEdit::textChanged, this, [this] {
        if (!enChargement())
            this->saisie().M_NoteForm().TextNote = textNote_->toPlainText();
    });
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(fermerComm());
    layout->addLayout(bas);
    termine(6600, 4800);
}

void M_NoteForm::chargeAutres() {
    textNote_->setPlainText(sNoteVersAffichage(saisie().M_NoteForm().TextNote));
}

void M_NoteForm::activation() {
    textNote_->setFocus();
}

} // namespace zolta
