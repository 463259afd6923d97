#include "materiel/feuilleops.h"

#include "core/messages.h"
#include "core/strings.h"
#include "core/zoltaerror.h"

#include <QHash>
#include <vector>

namespace zolta {

namespace {

const QString kMoinsUn = QStringLiteral("-1");

QString coche(bool ticked) {
    return ticked ? kMoinsUn : QStringLiteral("0");
}

// A check box is ticked by any number other than 0, the no-value "-1" included.
bool estCoche(const QString& cell) {
    return dValeur(cell) != 0;
}

// A text cell reading -1 holds no value: the field shows it empty.
QString texte(const QString& cell) {
    return dValeur(cell) == -1 ? QString() : cell;
}

int numeroSaisie(SaisieFeuilleM& saisie) {
    return iValeur(saisie.M_Form().LabelNumero);
}

// The sheet's row of a one-row table, claimed (reusing free rows) when it has none.
int ligneFeuille(GridTable& table, int numero) {
    int row = iGetLigneFeuille(table, 0, numero);
    if (row < 0)
        row = iGetClearLineGrid(table, 0, true);
    if (row < 0)
        throw ZoltaError(err::OutOfMemory, QStringLiteral("Aucune ligne disponible"));
    return row;
}

// Runs one writer, reporting what it raises under its own message.
template <typename Fn> void garde(const QString& message, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        MsgErreur(message, e);
    } catch (...) {
        MsgErreur(message);
    }
}

void ecritListe(GridTable& table, int numero, const QString& cle, const QStringList& entrees) {
    DeleteLinesGrid(table, numero, 0);
    for (const QString& entree : entrees) {
        const int row = iGetClearLineGrid(table, 0, true);
        if (row < 0)
            throw ZoltaError(err::OutOfMemory, QStringLiteral("Aucune ligne disponible"));
        table.setCell(row, 0, cle);
        table.setCell(row, 1, entree);
    }
}

// A key cell that holds this sheet's number (the rule of iGetLigneFeuille).
bool cleDeFeuille(QStringView cell, int numero) {
    return !cell.isEmpty() && dValeur(cell) == numero;
}

void litListe(const GridTable& table, int numero, QStringList& liste) {
    liste.clear();
    for (int row = 0; row < table.rows(); ++row) {
        if (!cleDeFeuille(table.cellView(row, 0), numero))
            continue;
        const QString entree = table.cell(row, 1);
        // An empty text or the no-value is not an entry.
        if (entree.isEmpty() || dValeur(entree) == -1)
            continue;
        AjouteTrie(liste, entree);
    }
}

// A note cell naming a block of the text store (blocks are numbered from 1).
bool tientBloc(const QString& cell) {
    return !cell.isEmpty() && dValeur(cell) >= 1;
}

bool estEntier(double value, int& entier) {
    if (value < -2147483648.0 || value > 2147483647.0)
        return false;
    entier = static_cast<int>(value);
    return entier == value;
}

// The steps of deleting every sheet one by one, done table by table in one pass each.
// Sheets go in the order of the bottom-up walk of Grille_M; a table's matching rows are
// removed in that order (each sheet's rows from the last up) while it keeps three rows or
// more, and the rest only lose their key, as DeleteLinesGrid does.
void retireFeuilles(GridTable& table, const QHash<int, int>& rang) {
    const int rows = table.rows();
    std::vector<int> rangLigne(rows, -1);
    std::vector<int> parRang(static_cast<size_t>(rang.size()) + 1, 0);
    int nbCorrespond = 0;
    for (int row = 0; row < rows; ++row) {
        int numero = 0;
        if (!estEntier(dValeur(table.cellView(row, 0)), numero))
            continue;
        const auto it = rang.constFind(numero);
        if (it == rang.constEnd())
            continue;
        rangLigne[row] = it.value();
        ++parRang[it.value() + 1];
        ++nbCorrespond;
    }
    if (nbCorrespond == 0)
        return;
    for (size_t i = 1; i < parRang.size(); ++i)
        parRang[i] += parRang[i - 1];
    // Position of each matching row in the order of deletion.
    std::vector<int> ordre(rows, -1);
    for (int row = rows - 1; row >= 0; --row) {
        if (rangLigne[row] >= 0)
            ordre[row] = parRang[rangLigne[row]]++;
    }
    const int aRetirer = rows >= 3 ? std::min(nbCorrespond, rows - 2) : 0;
    std::vector<int> retirees;
    retirees.reserve(static_cast<size_t>(aRetirer));
    for (int row = 0; row < rows; ++row) {
        if (ordre[row] < 0)
            continue;
        if (ordre[row] < aRetirer)
            retirees.push_back(row);
        else
            table.setCell(row, 0, kMoinsUn);
    }
    table.removeRows(std::move(retirees));
}

void libereNotes(BaseM& base, const QHash<int, int>& rang) {
    GridTable& notes = base.grilles.NOTE_Grille;
    QHash<int, bool> vu;
    for (int row = 0; row < notes.rows(); ++row) {
        const QStringView cle = notes.cellView(row, 0);
        int numero = 0;
        if (cle.isEmpty() || !estEntier(dValeur(cle), numero) || !rang.contains(numero))
            continue;
        if (vu.contains(numero))
            continue;
        vu.insert(numero, true);
        const QString bloc = notes.cell(row, 1);
        if (!bloc.isEmpty() && dValeur(bloc) >= 0)
            notes.setCell(row, 1, base.textes.sLibereTexte(iValeur(bloc)));
    }
}

} // namespace

void InsereNewFeuilleM(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans InsereNewFeuilleM()"), [&] { UpdateFeuilleM(base, saisie); });
}

void UpdateFeuilleM(BaseM& base, SaisieFeuilleM& saisie) {
    bool ecrit = false;
    garde(QStringLiteral("Erreur dans UpdateFeuilleM()"), [&] {
        const EnteteFeuille& h = saisie.M_Form();
        GridTable& grille = base.grilles.Grille_M;
        const int row = ligneFeuille(grille, numeroSaisie(saisie));
        MsgAttente(QStringLiteral("Mise à jour des données..."));
        grille.setCell(row, 0, h.LabelNumero);
        grille.setCell(row, 1, h.LabelDate);
        grille.setCell(row, 2, h.LabelModif);
        grille.setCell(row, 3, sTrim(h.NomText));
        grille.setCell(row, 4, sTrim(h.NumSerieText));
        grille.setCell(row, 5, sTrim(h.UCText));
        grille.setCell(row, 6, sTrim(h.DepartementText));
        grille.setCell(row, 7, sTrim(h.FournisseurText));
        grille.setCell(row, 8, sTrim(h.TextReseau));
        grille.setCell(row, 9, sTrim(h.CoutText));
        grille.setCell(row, 10, QString::number(h.ScrollListe));
        ecrit = true;
    });
    if (!ecrit)
        return;
    UpdateECS(base, saisie);
    UpdateRESEAU(base, saisie);
    UpdateINTERNE(base, saisie);
    UpdateSUPPORTS(base, saisie);
    UpdatePRINTER(base, saisie);
    UpdateSYSTEME(base, saisie);
    UpdateUSER(base, saisie);
    UpdatePERIPH(base, saisie);
    UpdateSOFT(base, saisie);
    UpdateNOTE(base, saisie);
    base.info.iModifie = 1;
}

void UpdateECS(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur lors de la mise à jour des données ECS"), [&] {
        const EcsForm& f = saisie.M_ECS_Form();
        GridTable& t = base.grilles.ECS_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        t.setCell(row, 0, saisie.M_Form().LabelNumero);
        t.setCell(row, 1, f.ListeEcran.text);
        t.setCell(row, 2, coche(f.CheckTactile));
        t.setCell(row, 3, coche(f.CheckAV));
        t.setCell(row, 4, QString::number(static_cast<int>(f.Couleur) + 1));
        t.setCell(row, 5, QString::number(static_cast<int>(f.ZoneToucheClavier) + 1));
        t.setCell(row, 6, QString::number(static_cast<int>(f.ZoneTypeClavier) + 1));
        if (f.Souris == EcsForm::SourisAucune) {
            t.setCell(row, 7, QStringLiteral("6"));
            t.setCell(row, 8, QStringLiteral("0"));
        } else {
            t.setCell(row, 7, QString::number(f.Souris + 1));
            t.setCell(row, 8, QString::number(static_cast<int>(f.ZoneBoutons) + 1));
        }
        t.setCell(row, 9, sTrim(f.TextECS[0]));
        t.setCell(row, 10, coche(f.CheckPlat));
        t.setCell(row, 11, sTrim(f.TextECS[2]));
        t.setCell(row, 12, sTrim(f.TextECS[1]));
    });
}

void UpdateRESEAU(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateRESEAU()"), [&] {
        const EnteteFeuille& h = saisie.M_Form();
        const ReseauForm& f = saisie.M_ReseauForm();
        GridTable& t = base.grilles.RESEAU_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        t.setCell(row, 0, h.LabelNumero);
        t.setCell(row, 1, sTrim(h.NomText));
        t.setCell(row, 2, sTrim(h.TextReseau));
        t.setCell(row, 3, sTrimRight(f.TextAutreAdresse));
        t.setCell(row, 4, sTrim(f.PhysiqueText));
        t.setCell(row, 5, sTrim(f.LogiqueText));
        t.setCell(row, 6, coche(f.CheckNFS));
        t.setCell(row, 7, coche(f.CheckModem));
        t.setCell(row, 8, coche(f.CheckFax));
        t.setCell(row, 9, coche(f.CheckFile));
        t.setCell(row, 10, coche(f.CheckPrint));
        t.setCell(row, 11, coche(f.CheckAppl));
        t.setCell(row, 12, coche(f.CheckSNA));
        t.setCell(row, 13, sTrim(f.ModemText));
    });
}

void UpdateINTERNE(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateINTERNE()"), [&] {
        const InterneForm& f = saisie.M_InterneForm();
        GridTable& t = base.grilles.INTERNE_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        QString bus;
        for (bool ticked : f.BusInterne)
            bus += ticked ? QLatin1Char('1') : QLatin1Char('0');
        t.setCell(row, 0, saisie.M_Form().LabelNumero);
        t.setCell(row, 1, sTrim(f.ListeCpu.text));
        t.setCell(row, 2, coche(f.CheckZif));
        t.setCell(row, 3, sTrim(f.ListeFrequence.text));
        t.setCell(row, 4, coche(f.CheckCopro));
        t.setCell(row, 5, sTrim(f.TextRAM));
        t.setCell(row, 6, sTrim(f.TextCache));
        t.setCell(row, 7, bus);
        t.setCell(row, 8, sTrim(f.TextSlotLibre));
        t.setCell(row, 9, sTrim(f.TextSlotOccupe));
        t.setCell(row, 10, sTrim(f.TextCarteGraphique));
        t.setCell(row, 11, sTrim(f.TextSon));
        t.setCell(row, 12, sTrim(f.TextCarteDisque));
        t.setCell(row, 13, sTrim(f.TextCarte1));
        t.setCell(row, 14, sTrim(f.TextCarte2));
        t.setCell(row, 15, sTrim(f.ListeBios.text));
        t.setCell(row, 16, sTrim(f.TextTypeRam));
        t.setCell(row, 17, sTrim(f.TextTypeCM));
        t.setCell(row, 18, coche(f.CheckPNP));
        t.setCell(row, 19, sTrim(f.ListeChipset.text));
    });
}

void UpdateSUPPORTS(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateSUPPORTS()"), [&] {
        const SupportsForm& f = saisie.M_SupportsForm();
        const QString cle = saisie.M_Form().LabelNumero;
        const int numero = numeroSaisie(saisie);
        ecritListe(base.grilles.ListeFloppy_Grille, numero, cle, f.ListeFloppy);
        ecritListe(base.grilles.ListeDD_Grille, numero, cle, f.ListeDD);
        GridTable& t = base.grilles.SUPPORTS_Grille;
        const int row = ligneFeuille(t, numero);
        const auto support = [](bool ticked, const QString& text) {
            return ticked ? sTrim(text) : QString();
        };
        t.setCell(row, 0, cle);
        t.setCell(row, 1, support(f.CheckStreamer, f.TextStreamer));
        t.setCell(row, 2, support(f.CheckDAT, f.TextDat));
        t.setCell(row, 3, support(f.CheckDON, f.TextDon));
        t.setCell(row, 4, support(f.CheckCDROM, f.TextCD_ROM));
        t.setCell(row, 5, support(f.CheckAutre, f.TextAutreSupport));
    });
}

void UpdatePRINTER(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdatePRINTER()"), [&] {
        const ImprimantesForm& f = saisie.M_ImprimantesForm();
        const QString cle = saisie.M_Form().LabelNumero;
        const int numero = numeroSaisie(saisie);
        ecritListe(base.grilles.Locale_Grille, numero, cle, f.ListeLocale);
        ecritListe(base.grilles.Remote_Grille, numero, cle, f.ListeRemote);
    });
}

void UpdateSYSTEME(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateSYSTEME()"), [&] {
        const EnteteFeuille& h = saisie.M_Form();
        const SystemeForm& f = saisie.M_SystemeForm();
        GridTable& t = base.grilles.SYSTEME_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        t.setCell(row, 0, h.LabelNumero);
        t.setCell(row, 1, sTrim(h.UCText));
        t.setCell(row, 2, sTrim(f.ListeOS.text));
        t.setCell(row, 3, sTrim(f.ListeConstructeur.text));
        t.setCell(row, 4, QString::number(f.ListeEtatMicro.selection));
        t.setCell(row, 5, sTrim(h.NumSerieText));
        t.setCell(row, 6, sTrim(f.TextNumEntreprise));
        t.setCell(row, 7, sTrim(f.MaskLaDate[0]));
        t.setCell(row, 8, sTrim(f.MaskLaDate[2]));
        t.setCell(row, 9, sTrim(f.TextContrat));
        t.setCell(row, 10, sTrim(f.MaskTel));
        t.setCell(row, 11, sTrim(f.MaskLaDate[3]));
        t.setCell(row, 12, sTrim(f.TextInstallateur));
        t.setCell(row, 13, sTrim(f.MaskLaDate[1]));
        t.setCell(row, 14, QString::number(static_cast<int>(f.ModeAcquisition) + 1));
        t.setCell(row, 15,
                  f.MaterielAssure == Assurance::OptionAssNon ? QStringLiteral("7")
                                                              : QStringLiteral("6"));
    });
}

void UpdateUSER(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateUSER()"), [&] {
        const EnteteFeuille& h = saisie.M_Form();
        const UserForm& f = saisie.M_UserForm();
        GridTable& t = base.grilles.USER_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        t.setCell(row, 0, h.LabelNumero);
        t.setCell(row, 1, sTrim(h.DepartementText));
        t.setCell(row, 2, sTrim(f.TextBatiment));
        t.setCell(row, 3, sTrim(f.TextEtage));
        t.setCell(row, 4, sTrim(f.TextBureau));
        t.setCell(row, 5, sTrim(f.TextResponsable));
        t.setCell(row, 6, sTrim(f.MaskTelResponsable));
        t.setCell(row, 7, sTrim(f.TextUser));
        t.setCell(row, 8, sTrim(f.MaskTelUser));
    });
}

void UpdatePERIPH(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdatePERIPH()"), [&] {
        PeriphForm& f = saisie.M_PeriphForm();
        GridTable& t = base.grilles.PERIPH_Grille;
        const int row = ligneFeuille(t, numeroSaisie(saisie));
        if (!sTrim(f.TextOnduleur).isEmpty())
            f.CheckOnduleur = true;
        t.setCell(row, 0, saisie.M_Form().LabelNumero);
        t.setCell(row, 1, coche(f.CheckOnduleur));
        t.setCell(row, 2, sTrim(f.TextOnduleur));
        t.setCell(row, 3, coche(f.CheckATX));
        t.setCell(row, 4, sTrim(f.TextScanner));
        t.setCell(row, 5, sTrim(f.TextTablette));
        t.setCell(row, 6, sTrim(f.TextAutre1));
        t.setCell(row, 7, sTrim(f.TextAutre2));
        t.setCell(row, 8, sTrim(f.TextAlimentation));
        t.setCell(row, 9, QString::number(static_cast<int>(f.SSFrame1) + 1));
    });
}

void UpdateSOFT(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateSOFT()"), [&] {
        const LogicielForm& f = saisie.M_LogicielForm();
        ecritListe(base.grilles.SOFT_Grille, numeroSaisie(saisie), saisie.M_Form().LabelNumero,
                   f.ListeSoft);
    });
}

void UpdateNOTE(BaseM& base, SaisieFeuilleM& saisie) {
    garde(QStringLiteral("Erreur dans UpdateNOTE()"), [&] {
        const int numero = numeroSaisie(saisie);
        GridTable& t = base.grilles.NOTE_Grille;
        int row = iGetLigneFeuille(t, 0, numero);
        const QString note = sTrim(saisie.M_NoteForm().TextNote);
        if (note.trimmed().isEmpty()) {
            if (row < 0)
                return;
            const QString bloc = t.cell(row, 1);
            if (!bloc.isEmpty() && dValeur(bloc) >= 0)
                t.setCell(row, 1, base.textes.sLibereTexte(iValeur(bloc)));
            DeleteLinesGrid(t, numero, 0);
            return;
        }
        const QString stocke = sNoteVersStockage(note);
        if (row >= 0 && tientBloc(t.cell(row, 1))) {
            base.textes.ChangeOneText(stocke, iValeur(t.cell(row, 1)));
            return;
        }
        // No row yet, or a row that names no block: the note gets a new block rather
        // than being dropped.
        if (row < 0) {
            row = iGetClearLineGrid(t, 0, true);
            if (row < 0)
                throw ZoltaError(err::OutOfMemory, QStringLiteral("Aucune ligne disponible"));
            t.setCell(row, 0, saisie.M_Form().LabelNumero);
        }
        const QString bloc = base.textes.sNouveauTexte(stocke);
        t.setCell(row, 1, bloc);
        if (bloc == kMoinsUn)
            MsgErreur(QStringLiteral("Impossible de sauver le contenu du texte de la note."));
    });
}

bool SupprimeFeuilleM(BaseM& base, int numero) {
    GrilleForm& g = base.grilles;
    if (iGetLigneFeuille(g.Grille_M, 0, numero) < 0) {
        MsgErreur(QStringLiteral("Feuille M n° <") + QString::number(numero) +
                  QStringLiteral("> inconnue. Suppression impossible"));
        return false;
    }
    for (GridTable* table :
         {&g.Grille_M, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SUPPORTS_Grille,
          &g.ListeFloppy_Grille, &g.ListeDD_Grille, &g.Locale_Grille, &g.Remote_Grille,
          &g.SYSTEME_Grille, &g.USER_Grille, &g.PERIPH_Grille, &g.SOFT_Grille})
        DeleteLinesGrid(*table, numero, 0);
    const int row = iGetLigneFeuille(g.NOTE_Grille, 0, numero);
    if (row >= 0) {
        const QString bloc = g.NOTE_Grille.cell(row, 1);
        if (!bloc.isEmpty() && dValeur(bloc) >= 0)
            g.NOTE_Grille.setCell(row, 1, base.textes.sLibereTexte(iValeur(bloc)));
        DeleteLinesGrid(g.NOTE_Grille, numero, 0);
    }
    base.info.iNbFeuille -= 1;
    base.info.iDernierNumero = iGetMaxGrid(g.Grille_M, 0);
    base.info.iModifie = 1;
    return true;
}

bool VideBaseM(BaseM& base) {
    GrilleForm& g = base.grilles;
    // The sheets in the order the bottom-up walk of Grille_M deletes them: each number
    // at its lowest row.
    QHash<int, int> rang;
    for (int row = g.Grille_M.rows() - 1; row >= 0; --row) {
        const QStringView cle = g.Grille_M.cellView(row, 0);
        if (cle.isEmpty() || dValeur(cle) == -1)
            continue;
        int numero = 0;
        if (!estEntier(dValeur(cle), numero) || rang.contains(numero))
            continue;
        rang.insert(numero, static_cast<int>(rang.size()));
    }
    for (GridTable* table :
         {&g.Grille_M, &g.ECS_Grille, &g.RESEAU_Grille, &g.INTERNE_Grille, &g.SUPPORTS_Grille,
          &g.ListeFloppy_Grille, &g.ListeDD_Grille, &g.Locale_Grille, &g.Remote_Grille,
          &g.SYSTEME_Grille, &g.USER_Grille, &g.PERIPH_Grille, &g.SOFT_Grille})
        retireFeuilles(*table, rang);
    libereNotes(base, rang);
    retireFeuilles(g.NOTE_Grille, rang);
    base.info.iModifie = 0;
    base.info.sNomCourt.clear();
    base.info.sChemin.clear();
    base.info.iDernierNumero = 0;
    base.info.iNbFeuille = 0;
    base.info.codage = CodageBase::Windows1252;
    ClearGrid(g.Grille_M);
    return true;
}

int iGetDerniereFeuilleM(const BaseM& base) {
    if (base.info.iNbFeuille == 0)
        return -1;
    const GridTable& grille = base.grilles.Grille_M;
    int plusGrand = -1;
    for (int row = grille.rows() - 1; row >= 0; --row) {
        const QStringView cle = grille.cellView(row, 0);
        if (cle.isEmpty() || dValeur(cle) == -1)
            continue;
        const int numero = iValeur(cle);
        if (numero >= base.info.iNbFeuille)
            return numero;
        plusGrand = std::max(plusGrand, numero);
    }
    return plusGrand;
}

bool bExisteFeuilleM(const BaseM& base, int numero) {
    return iGetLigneFeuille(base.grilles.Grille_M, 0, numero) >= 0;
}

void ERROR_InitialiseFeuilleM(BaseM& base, SaisieFeuilleM& saisie, bool bCreation,
                              const OptionsInitFeuille& options) {
    const bool videSaisie = options.init_feuille && options.init_val;
    try {
        if (bCreation && !videSaisie) {
            const int derniere = iGetDerniereFeuilleM(base);
            if (derniere > 0)
                ChargeFeuilleM(base, saisie, derniere);
            EnteteFeuille& h = saisie.M_Form();
            h.LabelNumero = QString::number(base.info.iDernierNumero + 1);
            h.LabelDate = sAujourdhui();
            h.LabelModif = QStringLiteral("aucune.");
            if (derniere > 0)
                return;
        }
    } catch (const std::exception& e) {
        MsgErreur(QStringLiteral("Erreur dans ERROR_InitialiseFeuilleM()"), e);
        return;
    }
    for (FenetreM fenetre :
         {FenetreM::M_ECS_Form, FenetreM::M_ImprimantesForm, FenetreM::M_InterneForm,
          FenetreM::M_LogicielForm, FenetreM::M_NoteForm, FenetreM::M_PeriphForm,
          FenetreM::M_ReseauForm, FenetreM::M_SupportsForm, FenetreM::M_SystemeForm,
          FenetreM::M_UserForm}) {
        try {
            if (fenetre == FenetreM::M_SupportsForm) {
                SupportsForm& supports = saisie.M_SupportsForm();
                supports.TextDD = kTexteDDInitialise;
                supports.TextLecteur = kTexteLecteurInitialise;
            }
            if (videSaisie)
                saisie.Decharge(fenetre);
        } catch (const std::exception&) {
            // One dialog that cannot be reset does not keep the others from it.
        }
    }
    if (videSaisie)
        saisie.Decharge(FenetreM::M_Form);
}

namespace {

// The code of an option or position cell; a value that is not a whole number reads as
// no code at all.
int code(const QString& cell) {
    int value = 0;
    return estEntier(dValeur(cell), value) ? value : -9999;
}

void litEntete(GridTable& grille, int row, EnteteFeuille& h, std::optional<int> icone) {
    h.LabelNumero = grille.cell(row, 0);
    h.LabelDate = grille.cell(row, 1);
    h.LabelModif = sAujourdhui();
    h.NomText = texte(grille.cell(row, 3));
    h.NumSerieText = texte(grille.cell(row, 4));
    h.UCText = texte(grille.cell(row, 5));
    h.DepartementText = texte(grille.cell(row, 6));
    h.TextReseau = texte(grille.cell(row, 8));
    h.CoutText.clear();
    h.CoutText = texte(grille.cell(row, 9));
    if (dValeur(grille.cell(row, 10)) == -1)
        grille.setCell(row, 10, QStringLiteral("0"));
    const int type = icone ? *icone : code(grille.cell(row, 10));
    h.ScrollListe = type >= 0 && type <= 9 ? type : 0;
    h.FournisseurText = texte(grille.cell(row, 7));
}

void litECS(const GridTable& t, int row, EcsForm& f) {
    f.ListeEcran.text = texte(t.cell(row, 1));
    f.CheckTactile = estCoche(t.cell(row, 2));
    f.CheckAV = estCoche(t.cell(row, 3));
    const int couleur = code(t.cell(row, 4));
    f.Couleur = couleur == 2   ? CouleurEcran::OptionGris
                : couleur == 3 ? CouleurEcran::OptionNoir
                               : CouleurEcran::OptionCouleur;
    const int touches = code(t.cell(row, 5));
    if (touches == 1 || touches == 2)
        f.ZoneToucheClavier = static_cast<ToucheClavier>(touches - 1);
    const int type = code(t.cell(row, 6));
    if (type == 1 || type == 2)
        f.ZoneTypeClavier = static_cast<TypeClavier>(type - 1);
    const int modele = code(t.cell(row, 7));
    f.ChoisitSouris(modele >= 1 && modele <= 6 ? modele - 1 : 0);
    const int boutons = code(t.cell(row, 8));
    if (boutons >= 1 && boutons <= 3)
        f.ZoneBoutons = static_cast<BoutonsSouris>(boutons - 1);
    else if (boutons == 0)
        f.ZoneBoutonsEnabled = false;
    else
        f.ZoneBoutons = BoutonsSouris::Bouton2;
    f.TextECS[0] = texte(t.cell(row, 9));
    f.CheckPlat = estCoche(t.cell(row, 10));
    f.TextECS[2] = texte(t.cell(row, 11));
    f.TextECS[1] = texte(t.cell(row, 12));
}

void litRESEAU(const GridTable& t, int row, EnteteFeuille& h, ReseauForm& f) {
    h.TextReseau = texte(t.cell(row, 2));
    f.TextAutreAdresse = texte(t.cell(row, 3));
    f.PhysiqueText = texte(t.cell(row, 4));
    f.LogiqueText = texte(t.cell(row, 5));
    f.CheckNFS = estCoche(t.cell(row, 6));
    f.CheckModem = estCoche(t.cell(row, 7));
    f.CheckFax = estCoche(t.cell(row, 8));
    f.CheckFile = estCoche(t.cell(row, 9));
    f.CheckPrint = estCoche(t.cell(row, 10));
    f.CheckAppl = estCoche(t.cell(row, 11));
    f.CheckSNA = estCoche(t.cell(row, 12));
    f.ModemText = texte(t.cell(row, 13));
}

void litINTERNE(const GridTable& t, int row, InterneForm& f) {
    f.changeTexte(f.ListeCpu, texte(t.cell(row, 1)));
    f.CheckZif = estCoche(t.cell(row, 2));
    f.changeTexte(f.ListeFrequence, texte(t.cell(row, 3)));
    f.CheckCopro = estCoche(t.cell(row, 4));
    f.TextRAM = texte(t.cell(row, 5));
    f.TextCache = texte(t.cell(row, 6));
    const QString bus = texte(t.cell(row, 7));
    for (int i = 0; i < 9; ++i)
        f.BusInterne[i] = bCaractereActif(bus, i + 1);
    f.TextSlotLibre = texte(t.cell(row, 8));
    f.TextSlotOccupe = texte(t.cell(row, 9));
    f.TextCarteGraphique = texte(t.cell(row, 10));
    f.TextSon = texte(t.cell(row, 11));
    f.TextCarteDisque = texte(t.cell(row, 12));
    f.TextCarte1 = texte(t.cell(row, 13));
    f.TextCarte2 = texte(t.cell(row, 14));
    f.changeTexte(f.ListeBios, texte(t.cell(row, 15)));
    f.TextTypeRam = texte(t.cell(row, 16));
    f.TextTypeCM = texte(t.cell(row, 17));
    f.CheckPNP = estCoche(t.cell(row, 18));
    f.ListeChipset.text = texte(t.cell(row, 19));
}

void litSUPPORTS(const GridTable& t, int row, SupportsForm& f) {
    const auto support = [&](int col, bool& check, QString& text) {
        const QString cell = t.cell(row, col);
        check = !cell.isEmpty() && dValeur(cell) != -1;
        if (check)
            text = cell;
    };
    support(1, f.CheckStreamer, f.TextStreamer);
    support(2, f.CheckDAT, f.TextDat);
    support(3, f.CheckDON, f.TextDon);
    support(4, f.CheckCDROM, f.TextCD_ROM);
    support(5, f.CheckAutre, f.TextAutreSupport);
}

void litSYSTEME(const GridTable& t, int row, EnteteFeuille& h, SystemeForm& f) {
    h.UCText = texte(t.cell(row, 1));
    f.ListeOS.text = texte(t.cell(row, 2));
    f.ListeConstructeur.text = texte(t.cell(row, 3));
    // A state outside the list selects nothing; the sheet stays loadable and saves "-1".
    f.ListeEtatMicro.select(code(t.cell(row, 4)));
    h.NumSerieText = texte(t.cell(row, 5));
    f.TextNumEntreprise = texte(t.cell(row, 6));
    f.MaskLaDate[0] = texte(t.cell(row, 7));
    f.MaskLaDate[2] = texte(t.cell(row, 8));
    f.TextContrat = texte(t.cell(row, 9));
    f.MaskTel = texte(t.cell(row, 10));
    f.MaskLaDate[3] = texte(t.cell(row, 11));
    f.TextInstallateur = texte(t.cell(row, 12));
    f.MaskLaDate[1] = texte(t.cell(row, 13));
    const int acquis = code(t.cell(row, 14));
    f.ModeAcquisition = acquis == 2   ? Acquisition::OptionLocation
                        : acquis == 3 ? Acquisition::OptionLocAchat
                                      : Acquisition::OptionAchat;
    f.MaterielAssure =
        code(t.cell(row, 15)) == 7 ? Assurance::OptionAssNon : Assurance::OptionAssOui;
}

void litUSER(const GridTable& t, int row, EnteteFeuille& h, UserForm& f) {
    h.DepartementText = texte(t.cell(row, 1));
    f.TextBatiment = texte(t.cell(row, 2));
    f.TextEtage = texte(t.cell(row, 3));
    f.TextBureau = texte(t.cell(row, 4));
    f.TextResponsable = texte(t.cell(row, 5));
    f.MaskTelResponsable = texte(t.cell(row, 6));
    f.TextUser = texte(t.cell(row, 7));
    f.MaskTelUser = texte(t.cell(row, 8));
}

void litPERIPH(const GridTable& t, int row, PeriphForm& f) {
    f.CheckOnduleur = estCoche(t.cell(row, 1));
    f.TextOnduleur = texte(t.cell(row, 2));
    f.CheckATX = estCoche(t.cell(row, 3));
    f.TextScanner = texte(t.cell(row, 4));
    f.TextTablette = texte(t.cell(row, 5));
    f.TextAutre1 = texte(t.cell(row, 6));
    f.TextAutre2 = texte(t.cell(row, 7));
    f.TextAlimentation = texte(t.cell(row, 8));
    const int boitier = code(t.cell(row, 9));
    f.SSFrame1 =
        boitier >= 2 && boitier <= 6 ? static_cast<Boitier>(boitier - 1) : Boitier::OptionDesktop;
}

// A sheet without a note shows an empty note, not the one of the sheet shown before.
void litNOTE(BaseM& base, int numero, NoteForm& f) {
    GridTable& t = base.grilles.NOTE_Grille;
    const int row = iGetLigneFeuille(t, 0, numero);
    f.TextNote.clear();
    if (row < 0)
        return;
    const QString bloc = t.cell(row, 1);
    if (bloc.isEmpty() || dValeur(bloc) < 0) {
        t.setCell(row, 0, QString());
        return;
    }
    f.TextNote = sNoteVersAffichage(base.textes.sGetTexte(iValeur(bloc)));
}

} // namespace

bool ChargeFeuilleM(BaseM& base, SaisieFeuilleM& saisie, int numero, std::optional<int> icone) {
    GrilleForm& g = base.grilles;
    EnteteFeuille& h = saisie.M_Form();
    const int ligne = iGetLigneFeuille(g.Grille_M, 0, numero);
    AfficheAide(QStringLiteral("Chargement d'une Feuille..."));
    if (ligne < 0) {
        MsgErreur(QStringLiteral("Impossible de récupérer la Feuille M n° <") +
                  QString::number(numero) + QStringLiteral("> !?!"));
        saisie.Decharge(FenetreM::M_Form);
        return false;
    }
    litEntete(g.Grille_M, ligne, h, icone);
    const int n = iValeur(h.LabelNumero);
    if (const int row = iGetLigneFeuille(g.ECS_Grille, 0, numero); row >= 0)
        litECS(g.ECS_Grille, row, saisie.M_ECS_Form());
    if (const int row = iGetLigneFeuille(g.RESEAU_Grille, 0, n); row >= 0)
        litRESEAU(g.RESEAU_Grille, row, h, saisie.M_ReseauForm());
    if (const int row = iGetLigneFeuille(g.INTERNE_Grille, 0, n); row >= 0)
        litINTERNE(g.INTERNE_Grille, row, saisie.M_InterneForm());
    SupportsForm& supports = saisie.M_SupportsForm();
    litListe(g.ListeFloppy_Grille, n, supports.ListeFloppy);
    litListe(g.ListeDD_Grille, n, supports.ListeDD);
    if (const int row = iGetLigneFeuille(g.SUPPORTS_Grille, 0, n); row >= 0)
        litSUPPORTS(g.SUPPORTS_Grille, row, supports);
    ImprimantesForm& imprimantes = saisie.M_ImprimantesForm();
    litListe(g.Locale_Grille, n, imprimantes.ListeLocale);
    litListe(g.Remote_Grille, n, imprimantes.ListeRemote);
    if (const int row = iGetLigneFeuille(g.SYSTEME_Grille, 0, n); row >= 0)
        litSYSTEME(g.SYSTEME_Grille, row, h, saisie.M_SystemeForm());
    if (const int row = iGetLigneFeuille(g.USER_Grille, 0, n); row >= 0)
        litUSER(g.USER_Grille, row, h, saisie.M_UserForm());
    if (const int row = iGetLigneFeuille(g.PERIPH_Grille, 0, n); row >= 0)
        litPERIPH(g.PERIPH_Grille, row, saisie.M_PeriphForm());
    litListe(g.SOFT_Grille, n, saisie.M_LogicielForm().ListeSoft);
    litNOTE(base, n, saisie.M_NoteForm());
    return true;
}

} // namespace zolta
