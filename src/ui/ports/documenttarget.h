#pragma once

#include "ui/ports/paintertarget.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <memory>

class QSvgGenerator;

namespace zolta {

class FichierPdf;

// Every job of a printout in one document, written into a file whole or not at all by
// finDocument(): a PDF, its jobs' pages one after the other on A4 paper (what the command
// line and the exports write), or a picture, SVG or PNG, of the first page, the page
// being as large as the picture (setTaillePage).
class DocumentTarget final : public PainterTarget {
public:
    enum class Format { Pdf, Svg, Png };

    // ZoltaError, naming the file, when a PDF file cannot be created.
    DocumentTarget(const QString& chemin, Format format);
    ~DocumentTarget() override;

    // The size of a picture's page, in centimetres.
    void setTaillePage(const QSizeF& taille) { taillePage_ = taille; }
    void finDocument() override;

protected:
    const QPaintDevice& appareilMesure() const override;
    void beginJob() override;
    void startPage() override;
    void finishJob() override {}
    void abortJob() override;
    QSizeF printableSize(Orientation orientation) const override;
    bool pageDemandee(int numero) const override;

private:
    QPageLayout miseEnPage() const;
    QSize taillePixels() const;

    QString chemin_;
    Format format_;
    QSizeF taillePage_{21, 29.7};
    bool commence_ = false;
    bool echec_ = false;
    std::unique_ptr<FichierPdf> pdf_;
    std::unique_ptr<QSvgGenerator> svg_;
    QBuffer svgOctets_;
    QImage image_;
};

} // namespace zolta
