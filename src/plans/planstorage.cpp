/*
 * Writes the plans of an EtatPlans into an INI workspace and reads them back. "Infos Plans" holds
 * the data base name and the plan count; each plan gets a section Plan<k> with its title,
 * background, scroll, window placement and one IconePlan<i> record per icon, its fields joined by
 * "#@#". Saving loads the existing file first so its other sections stay, writes through a
 * SafeFile and commits last. Loading creates each plan and its icons through EtatPlans, gathering
 * renamed titles and shortened labels into a CorrectionsChargement reported once at the end.
 */
#include "plans/planstorage.h"

#include "core/files.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/strings.h"
#include "core/zoltaerror.h"
#include "plans/etatplans.h"

#include <QStringView>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace zolta {

namespace {

const QString SectionInfos = QStringLiteral("Infos Plans");
const QString Separateur = QStringLiteral("#@#");
// Clamping to a billion before rounding keeps the cast to int defined however large the value
// read.
constexpr double LimiteEntier = 1e9;

QString sSectionPlan(int k) {
    return QStringLiteral("Plan") + QString::number(k);
}

// A number read the way the file's numbers are read, kept within a sane range.
int iEntier(QStringView text) {
    return static_cast<int>(std::llround(std::clamp(dValeur(text), -LimiteEntier, LimiteEntier)));
}

// A field that does not start with a number cannot be read: its value stays as it was.
std::optional<int> entierChamp(const QStringList& champs, int i) {
    if (i >= champs.size())
        return std::nullopt;
    const QString sansSigne = sTrim(champs[i]);
    if (sansSigne.isEmpty())
        return std::nullopt;
    // An optional sign then a digit is required, so an empty, "-" or "abc" field leaves the
    // caller's value in place.
    const qsizetype debut = (sansSigne[0] == u'+' || sansSigne[0] == u'-') ? 1 : 0;
    if (debut >= sansSigne.size() || !sansSigne[debut].isDigit())
        return std::nullopt;
    return iEntier(sansSigne);
}

// The numbers n for which the name prefix + n exists among the names, 0 <= n < fin, in
// increasing order. Bounds every count read from the file by what the file holds.
std::vector<int> numerosPresents(const QStringList& noms, const QString& prefixe, int debut,
                                 int fin) {
    std::vector<int> numeros;
    for (const QString& nom : noms) {
        if (!nom.startsWith(prefixe, Qt::CaseInsensitive))
            continue;
        const QString suffixe = nom.mid(prefixe.size());
        bool ok = false;
        const int n = suffixe.toInt(&ok);
        // The suffix must be the number's own spelling, so Plan02 or Plan+1 are skipped while
        // PLAN1 matches; sorting and removing duplicates counts names differing only in case once.
        if (ok && n >= debut && n < fin && suffixe == QString::number(n))
            numeros.push_back(n);
    }
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    return numeros;
}

// One field of a record after the other, each up to the next "#@#".
class Lecteur {
public:
    explicit Lecteur(const QString& texte) : texte_(texte) {}
    // pos_ turns -1 once a field with no separator after it has been read; an empty text still
    // gives one empty field.
    bool fini() const { return pos_ < 0; }
    QString champ() {
        if (fini())
            return QString();
        const qsizetype fin = texte_.indexOf(Separateur, pos_);
        QString c = texte_.mid(pos_, fin < 0 ? -1 : fin - pos_);
        pos_ = fin < 0 ? -1 : fin + Separateur.size();
        return c;
    }
    // The caption's lines: each of the first three up to the next "|"; the fourth up to
    // the next "#@#". A bar missing before the next "#@#" ends the caption there: a line
    // never holds the field separator, which would cut it at the next reading.
    QStringList lignesLabel() {
        QStringList lignes;
        while (!fini() && lignes.size() < 3) {
            const qsizetype barre = texte_.indexOf(QLatin1Char('|'), pos_);
            const qsizetype separateur = texte_.indexOf(Separateur, pos_);
            // "Nom|Serie#@#-1" gives Nom, then Serie as a whole field since no bar comes before
            // the next separator; "A|B|C|D#@#-1" gives four lines and leaves "-1" to read.
            if (barre < 0 || (separateur >= 0 && separateur < barre)) {
                lignes << champ();
                return lignes;
            }
            lignes << texte_.mid(pos_, barre - pos_);
            pos_ = barre + 1;
        }
        if (!fini())
            lignes << champ();
        return lignes;
    }

private:
    // Only a reference: the text must outlive the Lecteur, as the record given to
    // LitEnregistrementIcone does.
    const QString& texte_;
    qsizetype pos_ = 0;
};

} // namespace

QString sEnregistrementIcone(const Plan& plan, int numero) {
    const GridTable& table = plan.GrilleMateriel();
    const Plan::Icone* icone = plan.icone(numero);
    const int left = icone ? icone->left : 0;
    const int top = icone ? icone->top : 0;
    const int numeroLabel = icone ? icone->label : -1;
    // Field order, the one LitEnregistrementIcone reads back: kind, sheet, left, top, label
    // number; a row with no icon object writes 0, 0 and -1.
    QString record = QString::number(plan.typeLigne(numero)) + Separateur +
                     table.cell(numero, Plan::ColonneFeuille) + Separateur + QString::number(left) +
                     Separateur + QString::number(top) + Separateur + QString::number(numeroLabel);
    const Plan::Label* label = numeroLabel >= 0 ? plan.label(numeroLabel) : nullptr;
    // Caption and visibility follow only when a label is named; line breaks become "|" to keep the
    // caption inside its field, and a missing label object writes an empty caption and "0".
    if (numeroLabel >= 0) {
        const QString caption = label ? label->caption : QString();
        record += Separateur + sChangeCaractere(caption, sLF, QStringLiteral("|")) + Separateur +
                  (label && label->visible ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    return record;
}

EnregistrementIcone LitEnregistrementIcone(const QString& record) {
    EnregistrementIcone e;
    DescriptionMateriel& d = e.description;
    Lecteur lecteur(record);
    // Each later field is read only while the record has more, so a short record keeps the
    // defaults of EnregistrementIcone; a negative sheet becomes 0.
    d.iTypeIcone = iEntier(lecteur.champ());
    if (!lecteur.fini())
        d.iNumFeuille = std::max(0, iEntier(lecteur.champ()));
    if (!lecteur.fini())
        e.left = iEntier(lecteur.champ());
    if (!lecteur.fini())
        e.top = iEntier(lecteur.champ());
    const int numeroLabel = lecteur.fini() ? -1 : iEntier(lecteur.champ());
    // The file's label number only decides whether caption fields follow; the result does not keep
    // it.
    if (numeroLabel < 0 || lecteur.fini())
        return e;
    const QStringList lignes = lecteur.lignesLabel();
    QString* champs[] = {&d.sNomMateriel, &d.sNumSerie, &d.sReseau, &d.sUC};
    // lignesLabel returns at most four lines, one for each pointer here.
    for (qsizetype i = 0; i < lignes.size(); ++i)
        *champs[i] = lignes[i];
    // The visibility field: "-1", as sEnregistrementIcone writes it, reads non-zero and so true.
    d.bInfos = !lecteur.fini() && dValeur(lecteur.champ()) != 0;
    // A label is kept short enough for its record to be written whole whatever the
    // numbers beside it, as a typed one is; a longer one would be cut at every save.
    if (sLabelDescription(d).size() > LongueurMaxLabel) {
        const QStringList courtes =
            sLignesLabelAjustees({d.sNomMateriel, d.sNumSerie, d.sReseau, d.sUC});
        for (qsizetype i = 0; i < courtes.size(); ++i)
            *champs[i] = courtes[i];
        e.labelRaccourci = true;
    }
    return e;
}

void SauvePlans(const EtatPlans& etat, IniDocument& doc, const QString& fichier,
                const QString& baseM) {
    PutIniString(doc, SectionInfos, QStringLiteral("DataPlan"), baseM, fichier);
    PutIniInt(doc, SectionInfos, QStringLiteral("NbPlan"), etat.iNbrePlan());
    // Occupied slots are written in slot order under consecutive numbers from 0, so the sections
    // have no gap when the slots do; loading reads only sections below NbPlan.
    int k = 0;
    for (int slot = 0; slot < EtatPlans::NbSlots; ++slot)
        if (etat.plan(slot))
            SauvePlan(etat, doc, fichier, k++, slot);
}

void SauvePlan(const EtatPlans& etat, IniDocument& doc, const QString& fichier, int k, int slot) {
    const Plan* p = etat.plan(slot);
    if (!p)
        return;
    const QString section = sSectionPlan(k);
    PutIniString(doc, section, QStringLiteral("NomPlan"), p->titre(), fichier);
    PutIniString(doc, section, QStringLiteral("FondPlan"), p->sFondPlan(), fichier);
    PutIniString(doc, section, QStringLiteral("DiversPlan"),
                 QString::number(p->defilementH()) + Separateur + QString::number(p->defilementV()),
                 fichier);
    const QRect place = p->placement();
    // The order is state, top, left, height, width, the one ChargePlan reads back.
    PutIniString(doc, section, QStringLiteral("TaillePlan"),
                 QStringList{QString::number(p->etatFenetre()), QString::number(place.top()),
                             QString::number(place.left()), QString::number(place.height()),
                             QString::number(place.width())}
                     .join(Separateur),
                 fichier);
    PutIniInt(doc, section, QStringLiteral("NbIconePlan"), p->nombreIcones());
    // Only rows holding an icon are written, numbered from 1 without gap, so their count matches
    // NbIconePlan.
    int i = 1;
    for (int row = 0; row < p->GrilleMateriel().rows(); ++row)
        if (p->typeLigne(row) >= 0)
            PutIniString(doc, section, QStringLiteral("IconePlan") + QString::number(i++),
                         sEnregistrementIcone(*p, row), fichier);
}

namespace {

QString echecEnregistrement(const QString& workspace) {
    return QStringLiteral("Enregistrement de la base Zolta <") + workspace +
           QStringLiteral("> impossible, le fichier précédent est conservé");
}

} // namespace

std::unique_ptr<SafeFile> EcritPlans(const EtatPlans& etat, const QString& workspace,
                                     const QString& baseM, bool fichierNeuf) {
    const QString nom = QStringLiteral("Erreur dans SauvePlans()");
    IniDocument doc;
    // What the file holds besides the plans must survive: an unreadable file is not
    // replaced by a partial one.
    if (!fichierNeuf && bFichierExiste(workspace) && !doc.load(workspace)) {
        MsgErreur(nom, ZoltaError(err::PathAccess, QStringLiteral("Lecture impossible du "
                                                                  "fichier <") +
                                                       workspace + ">"));
        return nullptr;
    }
    if (!fichierNeuf && workspaceFileKind(doc) == FileKind::Foreign) {
        MsgErreur(QStringLiteral("Le fichier <") + workspace +
                  QStringLiteral("> n'est pas une base Zolta micro : il n'est pas remplacé."));
        return nullptr;
    }
    SauvePlans(etat, doc, workspace, baseM);
    // Returned written but not committed: the caller commits it. A failed open or short write
    // cancels it and returns null after the message.
    auto file = std::make_unique<SafeFile>(workspace, SafeFile::DirectWrite::AskUser);
    const QByteArray bytes = doc.toBytes();
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size()) {
        const ZoltaError erreur = file->erreur();
        file->cancel();
        MsgErreur(echecEnregistrement(workspace), erreur);
        return nullptr;
    }
    return file;
}

bool SauvePlans(const EtatPlans& etat, const QString& workspace, const QString& baseM,
                bool fichierNeuf) {
    // Null means a message was already shown.
    const std::unique_ptr<SafeFile> file = EcritPlans(etat, workspace, baseM, fichierNeuf);
    if (!file)
        return false;
    if (!file->commit()) {
        MsgErreur(echecEnregistrement(workspace), file->erreur());
        return false;
    }
    return true;
}

FileKind workspaceFileKind(const QString& path) {
    return iniFileKind(path, SectionInfos);
}

FileKind workspaceFileKind(const IniDocument& doc) {
    return iniFileKind(doc, SectionInfos);
}

QString ChargePlans(EtatPlans& etat, const QString& workspace) {
    IniDocument doc;
    // An unreadable file loads no plan and returns an empty base name.
    if (!doc.load(workspace))
        return QString();
    return ChargePlans(etat, doc, workspace);
}

QString ChargePlans(EtatPlans& etat, const IniDocument& doc, const QString& workspace) {
    const QString base = GetIniString(doc, SectionInfos, QStringLiteral("DataPlan"), QString());
    const int nombre = GetIniInt(doc, SectionInfos, QStringLiteral("NbPlan"), 0);
    CorrectionsChargement corrections;
    // A section the file does not hold is no plan.
    for (const int k : numerosPresents(doc.sectionNames(), QStringLiteral("Plan"), 0, nombre)) {
        if (etat.iNbrePlan() >= EtatPlans::NbSlots) {
            MsgInfo(MsgPlansComplets);
            break;
        }
        ChargePlan(etat, doc, workspace, k, corrections);
    }
    corrections.signale(workspace);
    return base;
}

void CorrectionsChargement::signale(const QString& workspace) const {
    QStringList paragraphes;
    const QString fichier = QStringLiteral("<") + workspace + QStringLiteral(">");
    // One renamed title gets a sentence, several a list; each kind of correction is its own
    // paragraph, separated by a blank line, and nothing shows when there is none.
    if (renommages.size() == 1)
        paragraphes << QStringLiteral("Un plan de la base Zolta ") + fichier +
                           QStringLiteral(" porte le titre d'un autre plan : ") + renommages[0] +
                           QStringLiteral(".");
    else if (!renommages.isEmpty())
        paragraphes << QStringLiteral("Des plans de la base Zolta ") + fichier +
                           QStringLiteral(" portent le titre d'un autre plan :") + sLF +
                           renommages.join(sLF);
    if (labelsRaccourcis > 0)
        paragraphes << QStringLiteral("Les étiquettes de %1 icône(s) de la base Zolta ")
                               .arg(labelsRaccourcis) +
                           fichier +
                           QStringLiteral(" dépassaient %1 caractères : elles sont raccourcies.")
                               .arg(LongueurMaxLabel);
    if (!paragraphes.isEmpty())
        MsgInfo(paragraphes.join(sLF + sLF));
}

void ChargePlan(EtatPlans& etat, const IniDocument& doc, const QString& workspace, int k,
                CorrectionsChargement& corrections) {
    const QString section = sSectionPlan(k);
    const QString titre =
        sValeurIni(GetIniString(doc, section, QStringLiteral("NomPlan"), QString()));
    // A second plan of one title would be lost at the next opening: it is renamed.
    QString titreCharge = titre;
    // A second plan titled like one already open is loaded under the title sTitreLibre gives and
    // listed in the report.
    if (etat.slotDuTitre(titre) >= 0) {
        titreCharge = etat.sTitreLibre(titre);
        corrections.renommages << QStringLiteral("« ") + titre +
                                      QStringLiteral(" » est ouvert sous le titre « ") +
                                      titreCharge + QStringLiteral(" »");
    }
    // When EtatPlans refuses the plan nothing of this section is read; otherwise the new plan is
    // the current one.
    if (!etat.bNouveauPlan(titreCharge))
        return;
    Plan* p = etat.planCourant();

    QString fond = sTrim(GetIniString(doc, section, QStringLiteral("FondPlan"), QString()));
    // Only a path that does not exist is replaced, and only by a file of the same name beside the
    // workspace; otherwise it is kept as written.
    if (!fond.isEmpty() && !bFichierExiste(fond)) {
        // A workspace moved with its pictures finds them beside itself.
        const QString voisin = sAjouteSeparateur(sRepertoireDe(workspace)) + sNomFichierDe(fond);
        if (bFichierExiste(voisin))
            fond = voisin;
    }
    p->setFondPlan(fond);

    const QString divers = GetIniString(doc, section, QStringLiteral("DiversPlan"), QString());
    if (!divers.isEmpty()) {
        const QStringList champs = divers.split(Separateur);
        // A field that does not start with a number keeps the plan's current value.
        p->setDefilement(entierChamp(champs, 0).value_or(p->defilementH()),
                         entierChamp(champs, 1).value_or(p->defilementV()));
    }

    const QString taille = GetIniString(doc, section, QStringLiteral("TaillePlan"), QString());
    if (!taille.isEmpty()) {
        const QStringList champs = taille.split(Separateur);
        if (const auto etatFenetre = entierChamp(champs, 0);
            etatFenetre && *etatFenetre >= Plan::Normal && *etatFenetre <= Plan::Agrandi)
            p->setEtatFenetre(*etatFenetre);
        // The placement is read only when the state, as now set, is Normal; its fields come in the
        // order SauvePlan wrote them.
        if (p->etatFenetre() == Plan::Normal) {
            QRect place = p->placement();
            const int top = entierChamp(champs, 1).value_or(place.top());
            const int left = entierChamp(champs, 2).value_or(place.left());
            const int height = entierChamp(champs, 3).value_or(place.height());
            const int width = entierChamp(champs, 4).value_or(place.width());
            p->setPlacement(QRect(left, top, width, height));
        }
    }

    const int nombre = GetIniInt(doc, section, QStringLiteral("NbIconePlan"), 0);
    const QString prefixe = QStringLiteral("IconePlan");
    // Only records present among 1 to NbIconePlan are read; nombre + 1 is guarded so a count of
    // INT_MAX cannot overflow.
    for (const int i : numerosPresents(doc.itemNames(section), prefixe, 1,
                                       nombre < INT_MAX ? nombre + 1 : nombre)) {
        const QString record = GetIniString(doc, section, prefixe + QString::number(i), QString());
        if (record.isEmpty())
            continue;
        const EnregistrementIcone e = LitEnregistrementIcone(record);
        if (e.labelRaccourci)
            ++corrections.labelsRaccourcis;
        // The position is set before CreateImage so the icon is created where its record places
        // it.
        etat.setPositionSuivante(e.left, e.top);
        etat.CreateImage(e.description, e.description.iTypeIcone, false);
    }
    // Leaves no icon of the loaded plan selected.
    etat.DeselectionneTout();
}

} // namespace zolta
