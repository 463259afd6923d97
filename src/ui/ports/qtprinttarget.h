#pragma once

#include "print/printtarget.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

#include <memory>

class QFontMetricsF;
class QPrinter;

namespace zolta {

// The printouts on a QPrinter: the printer the print dialog set up, or, on a machine
// without printer, PDF files. Each job printed into PDF gets a file of its own, named after
// the job and the day, beside the file the printer names (the user's documents folder when
// it names none); an existing file is never replaced. An abandoned job leaves no file.
class QtPrintTarget final : public PrintTarget {
public:
    explicit QtPrintTarget(QPrinter& printer);
    ~QtPrintTarget() override;

    // The PDF files the finished jobs wrote, in order.
    const QStringList& pdfFiles() const { return pdfFiles_; }
    QStringList writtenFiles() const override { return pdfFiles_; }

    // A file name for a job: its characters that a file name cannot hold become "_".
    static QString pdfFileName(const QString& folder, const QString& jobName, const QDate& day);

protected:
    void beginJob() override;
    void drawText(QPointF topLeft, const QString& text, const Font& font) override;
    void drawLine(QPointF from, QPointF to) override;
    void drawBox(const QRectF& rect) override;
    void drawWindowImage(QObject* window, const QSizeF& page) override;
    void startPage() override;
    void finishJob() override;
    void abortJob() override;
    double measure(const QString& text, const Font& font) const override;
    double lineSpacing(const Font& font) const override;
    QSizeF printableSize(Orientation orientation) const override;

private:
    double toDevice(double cm) const;
    double fromDevice(double pixels) const;
    const QFontMetricsF& metrics(const Font& font) const;
    QFont qtFont(const Font& font) const;
    void restoreOutput();

    QPrinter& printer_;
    QPainter painter_;
    QString savedOutput_;
    QString pdfFile_;
    QStringList pdfFiles_;
    mutable QFont metricsFont_;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
};

} // namespace zolta
