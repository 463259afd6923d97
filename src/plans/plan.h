#pragma once

#include "core/gridtable.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <set>
#include <vector>

namespace zolta {

class EtatPlans;
class JournalPlan;
struct EditionPlan;
struct EtatGeneral;
struct EtatIcone;
struct EtatLabel;

// One plan of the workspace: its title, background picture, drawing surface, the
// placement its window reports, its two tables and the icons and labels they describe.
// The plan announces every change, so a window follows it without reading the tables.
// Changes go through EtatPlans, which keeps the counts and the selection.
class Plan : public QObject {
    Q_OBJECT
public:
    static constexpr int LargeurIcone = 480;
    static constexpr int HauteurIcone = 480;
    static constexpr QSize TailleSurfaceDefaut{11800, 7500};
    // However far a file places its icons, the surface stays within what a window can
    // show and scroll (100000 pixels a side).
    static constexpr int CoteSurfaceMax = 1500000;
    // GrilleMateriel: one column per icon kind (0 to 9), then the sheet number, its key.
    static constexpr int ColonneFeuille = 10;
    // GrilleLabel: the label's number, its key, then its state ("-1" once deleted).
    static constexpr int ColonneLabelNumero = 0;
    static constexpr int ColonneLabelEtat = 1;
    static constexpr int DefilementMax = 10;
    // The zoom of the plan window, in percent.
    static constexpr int ZoomMin = 25;
    static constexpr int ZoomMax = 400;

    enum EtatFenetre { Normal = 0, Reduit = 1, Agrandi = 2 };

    struct Icone {
        int numero = -1; // also its row of GrilleMateriel
        int type = -1;
        int left = 0;
        int top = 0;
        int label = -1; // -1: no label
        bool visible = false;
        bool selectionne = false;
        bool existe = false; // false once deleted (its row is free again)
        bool operator==(const Icone&) const = default;
    };

    struct Label {
        int numero = -1; // also its row of GrilleLabel
        QString caption; // four lines joined by sLF
        int icone = -2;  // -1: none, -2: being created
        int type = -1;
        int left = 0;
        int top = 0;
        bool visible = false;
        bool selectionne = false;
        // The size last measured and the caption it was measured for.
        mutable QString captionMesuree;
        mutable QSize tailleMesuree;
        // What the label is, without what measuring it keeps.
        bool operator==(const Label& autre) const {
            return numero == autre.numero && caption == autre.caption && icone == autre.icone &&
                   type == autre.type && left == autre.left && top == autre.top &&
                   visible == autre.visible && selectionne == autre.selectionne;
        }
    };

    // The size a caption takes on the plan, in twips: the window's font decides it.
    using MesureLabel = std::function<QSize(const QString& caption)>;

    // An entry of the sorted list ListeM and the icon it stands for.
    struct EntreeListe {
        QString texte;
        int icone = -1;
    };

    explicit Plan(int idPlan, QObject* parent = nullptr);

    int idPlan() const { return idPlan_; }
    const QString& titre() const { return titre_; }
    const QString& sFondPlan() const { return sFondPlan_; }
    // Sized to its picture instead of the default surface.
    bool fondAuto() const { return fondAuto_; }
    // The size of the background picture as the window read it; empty when the plan has
    // none or its file cannot be read.
    QSize tailleImage() const { return tailleImage_; }
    // The drawing surface: the default size, or the picture's when sized to it, grown so
    // that every icon and every shown label of the plan lies on it.
    QSize tailleSurface() const { return surface_; }

    // The scale the window draws the plan at (100: 15 twips a pixel); a view of the plan
    // only, never saved in the workspace.
    int zoom() const { return zoom_; }
    void setZoom(int pourcent);

    int defilementH() const { return defilementH_; }
    int defilementV() const { return defilementV_; }
    int etatFenetre() const { return etatFenetre_; }
    // Left, Top, Width and Height of the window inside the main window, twips.
    QRect placement() const { return placement_; }

    const GridTable& GrilleMateriel() const { return grilleMateriel_; }
    const GridTable& GrilleLabel() const { return grilleLabel_; }
    int curLabelImage() const { return curLabelImage_; }

    // The icon or label object of that number, null when there is none.
    const Icone* icone(int numero) const;
    const Label* label(int numero) const;
    int nbObjetsIcone() const { return static_cast<int>(icones_.size()); }
    int nbObjetsLabel() const { return static_cast<int>(labels_.size()); }
    // The kind held by a row of GrilleMateriel (its first kind column reading neither -1
    // nor -2), -1 when the row holds no icon.
    int typeLigne(int row) const;
    // Rows of GrilleMateriel that hold an icon.
    int nombreIcones() const;
    // The label's caption up to its first line break (the hardware name).
    QString nomMateriel(int icone) const;
    // Where an icon or a label lies on the surface, twips; empty when there is none.
    QRect rectIcone(int numero) const;
    QRect rectLabel(int numero) const;

    const std::vector<EntreeListe>& ListeM() const { return listeM_; }
    int indexListeM() const { return indexListeM_; }
    int indexEntreeIcone(int icone) const;

    // What the window reports of itself; saved as it is.
    void setEtatFenetre(int etat);
    void setPlacement(const QRect& placement);
    void setDefilement(int horizontal, int vertical);
    // The picture's path as the workspace gives it (no unsaved change: the background
    // command of EtatPlans reports its own).
    void setFondPlan(const QString& chemin);
    // What the window read of the picture: its size on the plan, empty when unreadable.
    void setTailleImage(QSize taille);
    // Measures labels from now on (a rough estimate until the window gives its own).
    void setMesureLabel(MesureLabel mesure);

signals:
    void titreChange();
    void fondChange();
    void surfaceChange();
    void defilementChange();
    void placementChange();
    void zoomChange();
    void iconeAjoutee(int numero);
    void iconeDeplacee(int numero);
    void iconeModifiee(int numero);
    void iconeSupprimee(int numero);
    void labelAjoute(int numero);
    // Caption, visibility, position or owner.
    void labelModifie(int numero);
    void labelSupprime(int numero);
    void selectionChangee();
    void listeMChangee();

private:
    friend class EtatPlans;
    friend class JournalPlan;

    // What an edit's journal keeps of the plan, and puts back.
    EtatGeneral etatGeneral() const;
    EtatIcone etatIcone(int numero) const;
    EtatLabel etatLabel(int numero) const;
    void restaure(const EditionPlan& edition, bool avant);
    // The journal of the edit under way, told of every piece before it changes.
    void noteIcone(int numero);
    void noteLabel(int numero);

    Icone& objetIcone(int numero);
    Label& objetLabel(int numero);
    // The rows iGetClearLineGrid would hand out (reuse-free true): the last free row
    // filled with "-1", or a new one. Kept from an index of the free rows, so that a
    // plan of thousands of icons never rescans its tables.
    int ligneLibreMateriel();
    int ligneLibreLabel();
    void ecritMateriel(int row, int col, const QString& text);
    void ecritLabel(int row, int col, const QString& text);
    void videTables();

    void ajouteEntree(const QString& texte, int icone);
    void retireEntree(int icone);
    // The icon's entry follows the name its label now gives (an icon without entry has
    // none made).
    void renommeEntree(int icone);
    void setIndexListeM(int index);

    void setTitre(const QString& titre);
    void setFondAuto(bool fondAuto);
    // The surface measured again over every icon and label (after a move, a deletion, a
    // change of picture or of sizing), or only grown to hold one more.
    void majSurface();
    void etendSurface(const QRect& zone);
    void setTailleSurface(QSize taille);
    void setCurLabelImage(int numero) { curLabelImage_ = numero; }
    void deplaceIcone(int numero, int left, int top);

    int idPlan_;
    QString titre_ = QStringLiteral("Plan");
    QString sFondPlan_;
    bool fondAuto_ = false;
    QSize tailleImage_;
    QSize surface_ = TailleSurfaceDefaut;
    MesureLabel mesureLabel_;
    int zoom_ = 100;
    int defilementH_ = 0;
    int defilementV_ = 0;
    int etatFenetre_ = Normal;
    QRect placement_{480, 1800, 7485, 4335};

    GridTable grilleMateriel_{11};
    GridTable grilleLabel_{2};
    std::set<int> libresMateriel_;
    std::set<int> libresLabel_;
    int curLabelImage_ = -1;

    std::vector<Icone> icones_;
    std::vector<Label> labels_;
    std::vector<EntreeListe> listeM_;
    QHash<int, QString> entreeIcone_;
    int indexListeM_ = -1;
    JournalPlan* journal_ = nullptr;
};

// A caption's size on the plan when no window measures it: 90 twips a character of the
// longest line, 195 a line.
QSize estimeTailleLabel(const QString& caption);

} // namespace zolta
