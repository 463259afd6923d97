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
constexpr int kLigneDepart = 3; // the line count of a fresh page
// The lines of a section that follow its heading at the foot of a page.
constexpr int kLignesApresTitre = 2;
constexpr double kEpsilon = 1e-9;

// The rule across the column that opens and closes a sheet.
void regle(PrintTarget& p) {
    p.box(p.currentX(), p.currentY(), LargeurRapport, 0.1, true);
}

// The line count of the current page and its page breaks.
class PageFeuille {
public:
    PageFeuille(PrintTarget& p, int& y) : p_(p), y_(y) {}

    // Whether n lines fit from the current place: below the 70th line and on the paper.
    bool tientIci(int n) const {
        return y_ + n < LignesParPageFeuille &&
               p_.currentY() + n * p_.textHeight() <= p_.scaleHeight() + kEpsilon;
    }

    bool tientSurPageNeuve(int n) const {
        return kLigneDepart + n < LignesParPageFeuille &&
               n * p_.textHeight() <= p_.scaleHeight() + kEpsilon;
    }

    // The next n lines go together: to the next page when they do not fit on this one.
    void garde(int n) {
        if (y_ >= LignesParPageFeuille || !tientIci(n))
            saut();
    }

    // Before a block of n lines.
    void bloc(int n) {
        garde(n);
        y_ += n;
    }

    // A section text: whole on this page, or whole on the next when it fits there (unless
    // it follows the sheet's heading, which it must not leave alone), otherwise from page
    // to page with its heading kept with the lines after it.
    void texte(const QString& texte, bool suitEntete) {
        const int n = p_.lineCount(texte);
        if (tientIci(n) || (!suitEntete && tientSurPageNeuve(n))) {
            bloc(n);
            p_.print(texte);
            return;
        }
        const QStringList paragraphes = texte.split(sCRLF);
        const qsizetype tete = paragraphesTete(paragraphes);
        int lignesTete = 0;
        for (qsizetype i = 0; i < tete; ++i)
            lignesTete += p_.lineCount(paragraphes.at(i));
        bloc(lignesTete);
        for (qsizetype i = 0; i < paragraphes.size(); ++i) {
            const QString& paragraphe = paragraphes.at(i);
            if (i >= tete) {
                const int n = p_.lineCount(paragraphe);
                // An empty line that does not fit is the foot of the page: it would start
                // a page of its own, holding nothing but the sheet's closing rule.
                if (paragraphe.trimmed().isEmpty() && (y_ >= LignesParPageFeuille || !tientIci(n)))
                    continue;
                bloc(n);
            }
            p_.print(paragraphe);
        }
    }

    // The lines a section needs at the foot of a page: its heading and what follows it.
    int lignesTete(const QString& texte) const {
        const QStringList paragraphes = texte.split(sCRLF);
        const qsizetype tete = paragraphesTete(paragraphes);
        int n = 0;
        for (qsizetype i = 0; i < tete; ++i)
            n += p_.lineCount(paragraphes.at(i));
        return n;
    }

    // The empty line, the rule and the empty line that close a sheet, when the page has
    // room for them; otherwise the foot of the page closes it.
    void fin() {
        // At the top of a page the text flow just turned to, the foot of the last page
        // closed the sheet: the rule alone would take a page of its own.
        if (!tientIci(2) || p_.currentY() <= kEpsilon) {
            y_ = LignesParPageFeuille;
            return;
        }
        y_ += 2;
        p_.print(QString());
        regle(p_);
        p_.print(QString());
    }

private:
    // The empty lines before a section's heading, the heading and the lines after it.
    static qsizetype paragraphesTete(const QStringList& paragraphes) {
        qsizetype titre = 0;
        while (titre < paragraphes.size() && paragraphes.at(titre).trimmed().isEmpty())
            ++titre;
        return std::min(paragraphes.size(), titre + 1 + kLignesApresTitre);
    }

    void saut() {
        p_.newPage();
        p_.setCurrentX(0);
        y_ = kLigneDepart;
    }

    PrintTarget& p_;
    int& y_;
};

} // namespace

QString sSuiteFeuille(const QString& numero) {
    return QStringLiteral("Feuille n° ") + numero + QStringLiteral(" (suite)");
}

bool ImprimeFeuilleM(BaseM& base, int row, int& y, PrintTarget& imprimante) {
    PrintTarget& p = imprimante;
    try {
        const GridTable& m = base.grilles.Grille_M;
        const QString numero = m.cell(row, ColM::Numero);
        p.setUnit(PrintTarget::Unit::Centimetre);
        p.setSuite(QString());
        PageFeuille page(p, y);

        const bool cout = dValeur(m.cell(row, ColM::Cout)) != -1;
        const bool fournisseur = bCellulePresente(m.cell(row, ColM::Fournisseur));
        QStringList sections = sTextesSectionsFeuilleM(base, iValeur(numero));
        sections.removeAll(QString());
        // The heading goes to the next page with the first section, or with the start of it
        // when the section runs on from page to page.
        int entete = 5 + (cout ? 3 : 0) + (fournisseur ? 2 : 0);
        if (!sections.isEmpty()) {
            const int premiere = p.lineCount(sections.front());
            entete += page.tientSurPageNeuve(entete + premiere) ? premiere
                                                                : page.lignesTete(sections.front());
        }
        page.garde(entete);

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
        // Every page the sheet goes on to says which sheet it continues.
        p.setSuite(sSuiteFeuille(numero));

        if (cout) {
            page.bloc(3);
            p.print(QString());
            p.print(QStringLiteral("Coût du Matériel : ") + m.cell(row, ColM::Cout));
            p.print(QString());
        }
        if (fournisseur) {
            page.bloc(2);
            p.print(QStringLiteral("Fournisseur : ") + m.cell(row, ColM::Fournisseur));
            p.print(QString());
        }

        for (qsizetype i = 0; i < sections.size(); ++i)
            page.texte(sections.at(i), i == 0);

        page.fin();
        p.setSuite(QString());
        return true;
    } catch (const std::exception& e) {
        p.setFontBold(false);
        p.setSuite(QString());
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
        const QString nom = sValeurCellule(m.cell(row, ColM::Nom)).trimmed();
        for (int copie = 0; copie < copies; ++copie) {
            try {
                imprimante.setJobName(QStringLiteral("Feuille M n° ") + QString::number(numero));
                PreparePageRapport(
                    imprimante, QStringLiteral("Feuille Matériel n° ") + QString::number(numero),
                    nom.isEmpty() ? base.info.sNomCourt
                                  : nom + QStringLiteral(" — ") + base.info.sNomCourt);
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
                                 PrintTarget& imprimante, const QString& objet) {
    int copies = 0;
    if (!bDialogueImprimer(QStringLiteral("Impression d'une Feuille M"), copies))
        return;
    MoteurImpression moteur(imprimante);
    try {
        for (int copie = 0; copie < copies; ++copie) {
            MsgAttente();
            imprimante.setJobName(objet.isEmpty() ? QStringLiteral("Feuille M")
                                                  : QStringLiteral("Feuille M ") + objet);
            PreparePageRapport(imprimante, QStringLiteral("Feuille Matériel"), objet);
            // Each step reports its own failure; the copies stop there.
            const bool ok = moteur.InitImpression() &&
                            moteur.ImprimeTitre(QStringLiteral("FEUILLE Matériel")) &&
                            moteur.ImprimeTexte(texte1) && moteur.ImprimeTexte(texte2);
            const bool fini = moteur.FinImpression();
            FinAttente();
            if (!ok || !fini)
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
