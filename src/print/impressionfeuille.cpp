#include "print/impressionfeuille.h"

#include "core/gridtable.h"
#include "core/messages.h"
#include "core/strings.h"
#include "materiel/basem.h"
#include "materiel/cellules.h"
#include "materiel/colonnes.h"
#include "materiel/textefeuille.h"
#include "print/moteurimpression.h"

namespace zolta {

namespace {

const QString kCinqBlancs = QStringLiteral("     ");
constexpr double kMargeGauche = 1.5; // cm, where a new page of a sheet starts
constexpr int kLigneDepart = 3;      // the line count of a fresh page

// The line count of the current page and its page breaks.
class PageFeuille {
public:
    PageFeuille(PrintTarget& p, int& y) : p_(p), y_(y) {}

    // Before a block of n lines.
    void bloc(int n) {
        if (y_ >= LignesParPageFeuille)
            saut(kLigneDepart);
        y_ += n;
        // The physical test covers a page whose top was used by other output (the head of
        // the base printout) or a font taller than the count assumes.
        if (y_ >= LignesParPageFeuille || !tient(n))
            saut(kLigneDepart + n);
    }

    // True when n lines fit on a fresh page.
    bool tientSurUnePage(int n) const {
        return kLigneDepart + n < LignesParPageFeuille && n * p_.textHeight() <= p_.scaleHeight();
    }

    // A section text: whole on one page when it fits there, otherwise paragraph by
    // paragraph from page to page.
    void texte(const QString& texte) {
        const int n = p_.lineCount(texte);
        if (tientSurUnePage(n)) {
            bloc(n);
            p_.print(texte);
            return;
        }
        const QStringList paragraphes = texte.split(sCRLF);
        for (const QString& paragraphe : paragraphes) {
            bloc(p_.lineCount(paragraphe));
            p_.print(paragraphe);
        }
    }

    void ajoute(int n) { y_ += n; }

private:
    bool tient(int n) const {
        return p_.currentY() + n * p_.textHeight() <= p_.scaleHeight() + 1e-9;
    }

    void saut(int y) {
        p_.newPage();
        p_.setCurrentX(kMargeGauche);
        y_ = y;
    }

    PrintTarget& p_;
    int& y_;
};

// The rule across the page that opens and closes a sheet.
void regle(PrintTarget& p) {
    p.box(p.currentX(), p.currentY(), 19, 0.1, true);
}

} // namespace

void AppliquePoliceFeuille(PrintTarget& imprimante) {
    imprimante.setFontName(QStringLiteral("Arial"));
    double taille = 10;
    imprimante.setFontSize(taille);
    while (taille > 5 &&
           LignesParPageFeuille * imprimante.textHeight() > imprimante.scaleHeight()) {
        taille -= 0.5;
        imprimante.setFontSize(taille);
    }
}

bool ImprimeFeuilleM(BaseM& base, int row, int& y, PrintTarget& imprimante) {
    PrintTarget& p = imprimante;
    try {
        const GridTable& m = base.grilles.Grille_M;
        const QString numero = m.cell(row, ColM::Numero);
        p.setUnit(PrintTarget::Unit::Centimetre);
        PageFeuille page(p, y);

        page.bloc(5);
        regle(p);
        p.print(QString());
        p.setFontBold(true);
        p.print(QStringLiteral("Feuille numéro : ") + numero + sTab + m.cell(row, ColM::Nom));
        p.print(QString());
        p.setFontBold(false);
        p.print(QStringLiteral("Date de création : ") + m.cell(row, ColM::DateCreation) +
                kCinqBlancs + QStringLiteral("Date de dernière modification : ") +
                m.cell(row, ColM::DateModif));
        p.print(QString());

        if (dValeur(m.cell(row, ColM::Cout)) != -1) {
            page.bloc(3);
            p.print(QString());
            p.print(QStringLiteral("Coût du Matériel : ") + m.cell(row, ColM::Cout));
            p.print(QString());
        }
        if (bCellulePresente(m.cell(row, ColM::Fournisseur))) {
            page.bloc(2);
            p.print(QStringLiteral("Fournisseur : ") + m.cell(row, ColM::Fournisseur));
            p.print(QString());
        }

        const QStringList sections = sTextesSectionsFeuilleM(base, iValeur(numero));
        for (const QString& texte : sections) {
            if (!texte.isEmpty())
                page.texte(texte);
        }

        page.ajoute(2);
        p.print(QString());
        regle(p);
        p.print(QString());
        return true;
    } catch (const std::exception& e) {
        p.setFontBold(false);
        p.killDoc();
        MsgErreur(QStringLiteral("Anomalie lors de l'impression de la Feuille M. Position n° ") +
                      QString::number(row),
                  e);
        return false;
    }
}

bool EditeFeuilleM(BaseM& base, int numero, PrintTarget& imprimante) {
    try {
        const GridTable& m = base.grilles.Grille_M;
        const int row = iGetLigneFeuille(m, ColM::Numero, numero);
        if (row < 0)
            return true;
        int copies = 0;
        if (!bDialogueImprimer(QStringLiteral("Impression d'une Feuille M"), copies))
            return true;
        MsgAttente();
        for (int copie = 0; copie < copies; ++copie) {
            try {
                imprimante.setJobName(QStringLiteral("Feuille M n° ") + QString::number(numero));
                imprimante.setUnit(PrintTarget::Unit::Centimetre);
                AppliquePoliceFeuille(imprimante);
                int y = 3;
                if (!ImprimeFeuilleM(base, row, y, imprimante)) {
                    FinAttente();
                    return false;
                }
                imprimante.endDoc();
            } catch (const std::exception& e) {
                imprimante.killDoc();
                FinAttente();
                MsgErreur(
                    QStringLiteral("Erreur de traitement lors de l'impression de la feuille M"), e);
                return false;
            }
        }
        FinAttente();
        return true;
    } catch (const std::exception& e) {
        FinAttente();
        MsgErreur(QStringLiteral("Erreur de traitement sur la feuille M (impression/sauvegarde)"),
                  e);
        return false;
    }
}

void ImprimeConsultationFeuilleM(const QString& texte1, const QString& texte2,
                                 PrintTarget& imprimante) {
    int copies = 0;
    if (!bDialogueImprimer(QStringLiteral("Impression d'une Feuille M"), copies))
        return;
    MoteurImpression moteur(imprimante);
    try {
        for (int copie = 0; copie < copies; ++copie) {
            MsgAttente();
            imprimante.setJobName(QStringLiteral("Feuille M"));
            // Each step reports its own failure; the copies stop there.
            const bool ok = moteur.InitImpression() &&
                            moteur.ImprimeTitre(QStringLiteral("FEUILLE Matériel")) &&
                            moteur.ImprimeTexte(texte1) && moteur.ImprimeTexte(texte2);
            moteur.FinImpression();
            FinAttente();
            if (!ok)
                return;
        }
    } catch (const std::exception& e) {
        moteur.FinImpression();
        FinAttente();
        MsgErreur(QStringLiteral("Impression de la Feuille interrompue, une erreur est intervenue"),
                  e);
    }
}

} // namespace zolta
