/*
 * Prints a range of report pages onto a sink, one page per event-loop turn, so the window stays
 * responsive and a cancel can land between pages. Two sinks are made: one writes a PDF through a
 * QPdfWriter into a QSaveFile, and the other paints on a QPrinter chosen by name. Start opens the
 * sink, begins a QPainter on the sink's device and queues PrintNextPage. Each turn either paints
 * one page and queues the next, or ends the painter, closes the sink and emits Finished. The
 * destructor aborts the sink if it runs while the painter is still active.
 */
#include "pivora/ui/reportprintjob.h"

#include "platform/atomicfile.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>

namespace pivora {

namespace {

// The writer exists only between Open and Close or Abort, so Device returns null outside that
// span.
class TPdfSink final : public TPrintSink {
public:
    TPdfSink(const QString &fileName, QPageSize pageSize, int resolution)
        : F_File(fileName), F_PageSize(std::move(pageSize)), F_Resolution(resolution)
    {
    }

    bool Open(QString &error) override
    {
        // If the file cannot be opened, no writer is made and the run fails with the native-style
        // path in the message.
        if (!F_File.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("The report could not be written to %1.").arg(QDir::toNativeSeparators(F_File.fileName()));
            return false;
        }
        F_Writer = std::make_unique<QPdfWriter>(&F_File);
        F_Writer->setResolution(F_Resolution);
        // Zero margins put the painter's origin at the paper corner, the same as the printer
        // sink's full-page mode.
        F_Writer->setPageLayout(QPageLayout(F_PageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        F_Writer->setCreator(QStringLiteral("Pivora"));
        F_Writer->setTitle(QStringLiteral("Pivora Report"));
        return true;
    }

    QPagedPaintDevice *Device() override { return F_Writer.get(); }

    bool Close(QString &error) override
    {
        // The writer is released before the commit, so nothing writes into the file after it has
        // been committed.
        F_Writer.reset();
        if (!platform::CommitSaveFile(F_File)) {
            error = QStringLiteral("The report could not be written to %1.").arg(QDir::toNativeSeparators(F_File.fileName()));
            return false;
        }
        return true;
    }

    void Abort() override
    {
        F_Writer.reset();
        // cancelWriting makes any later commit fail, so the temporary file is dropped and an
        // existing file keeps its contents.
        F_File.cancelWriting();
    }

private:
    QSaveFile F_File; // declared before the writer, so the writer goes first
    std::unique_ptr<QPdfWriter> F_Writer;
    QPageSize F_PageSize;
    int F_Resolution;
};

class TPrinterSink final : public TPrintSink {
public:
    TPrinterSink(const QString &printerName, const QPageSize &pageSize, int resolution, int binIndex)
        : F_Printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution)
    {
        // Full-page mode measures from the paper edge rather than the printable area, so both
        // sinks place the page identically.
        F_Printer.setFullPage(true);
        F_Printer.setResolution(resolution);
        F_Printer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        F_Printer.setDocName(QStringLiteral("Pivora Report"));
        Q_UNUSED(binIndex); // no trays are offered (see TReportPrinter::Bins)
    }

    bool Open(QString &error) override
    {
        // A name that QPrinterInfo does not know gives an invalid printer, and that is reported
        // here as an unavailable printer.
        if (!F_Printer.isValid()) {
            error = QStringLiteral("The printer %1 is not available.").arg(F_Printer.printerName());
            return false;
        }
        return true;
    }

    QPagedPaintDevice *Device() override { return &F_Printer; }
    bool Close(QString &error) override
    {
        // Close has nothing of its own to finish, so it always succeeds.
        Q_UNUSED(error);
        return true;
    }
    void Abort() override { F_Printer.abort(); }

private:
    QPrinter F_Printer;
};

} // namespace

std::unique_ptr<TPrintSink> MakePdfSink(const QString &fileName, QPageSize pageSize, int resolution)
{
    return std::make_unique<TPdfSink>(fileName, std::move(pageSize), resolution);
}

std::unique_ptr<TPrintSink> MakePrinterSink(const QString &printerName, QPageSize pageSize, int resolution,
                                            int binIndex)
{
    return std::make_unique<TPrinterSink>(printerName, pageSize, resolution, binIndex);
}

// The range is clamped to the document. For example, first 0 and last 10 on a 4-page document give
// pages 1 to 4. An empty result, such as first 5 and last 4, is refused by Start.
TReportPrintJob::TReportPrintJob(TReportDocument document, int first, int last, std::unique_ptr<TPrintSink> sink)
    : F_Document(std::move(document)), F_Next(std::max(1, first)), F_Last(std::min(last, F_Document.PageCount())),
      F_Sink(std::move(sink))
{
}

// The painter is still active only if the job is destroyed mid-run. In that case the run is
// abandoned without emitting Finished.
TReportPrintJob::~TReportPrintJob()
{
    if (F_Painter && F_Painter->isActive()) {
        F_Painter->end();
        F_Sink->Abort();
    }
}

void TReportPrintJob::Start()
{
    F_Printing = true;
    QString error;
    if (F_Next > F_Last) {
        Finish(false, QStringLiteral("There are no pages to print."));
        return;
    }
    // The sink is opened before the painter begins, because the PDF sink has no device until Open.
    if (!F_Sink->Open(error)) {
        Finish(false, error);
        return;
    }
    F_Painter = std::make_unique<QPainter>();
    if (!F_Painter->begin(F_Sink->Device())) {
        F_Sink->Abort();
        Finish(false, QStringLiteral("The report could not be printed."));
        return;
    }
    // Painting starts on a later turn, so a Cancel made right after Start is honoured before any
    // page is drawn.
    QTimer::singleShot(0, this, &TReportPrintJob::PrintNextPage);
}

void TReportPrintJob::PrintNextPage()
{
    // A queued turn that arrives after the run has finished does nothing.
    if (!F_Printing)
        return;
    if (F_Cancel) {
        F_Painter->end();
        F_Sink->Abort();
        // An empty error marks a cancel. The window warns only when the error text is not empty.
        Finish(false, QString());
        return;
    }
    QPagedPaintDevice *device = F_Sink->Device();
    // Logical DPI divided by 25.4 gives device units per millimetre. At 600 dpi that is about
    // 23.62, so the page is painted in millimetres. save and restore undo the scale before the
    // next page.
    const double unitsPerMM = device->logicalDpiX() / 25.4;
    F_Painter->save();
    F_Painter->scale(unitsPerMM, device->logicalDpiY() / 25.4);
    // F_Next counts pages from 1, but the painter takes a 0-based index.
    PaintReportPage(*F_Painter, F_Document, F_Next - 1);
    F_Painter->restore();
    ++F_Next;
    // newPage is called only between pages, so no blank page trails the last one.
    if (F_Next <= F_Last) {
        device->newPage();
        QTimer::singleShot(0, this, &TReportPrintJob::PrintNextPage);
        return;
    }
    // The painter is ended before Close, so the output is complete before the PDF file is
    // committed.
    F_Painter->end();
    QString error;
    const bool closed = F_Sink->Close(error);
    Finish(closed, error);
}

void TReportPrintJob::Finish(bool completed, const QString &error)
{
    F_Printing = false;
    emit Finished(completed, error);
}

} // namespace pivora
