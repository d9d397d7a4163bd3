// One print run of the report: pages go out one per event-loop turn, and the cancel flag is
// checked before every page. A PDF file is written through a QSaveFile, so a cancelled or failed
// run leaves any earlier file in place.
#pragma once

#include "pivora/report/pagemodel.h"

#include <QObject>
#include <QPageSize>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QPdfWriter;
class QSaveFile;

namespace pivora {

// Where the pages go: a printer or a PDF file.
class TPrintSink {
public:
    virtual ~TPrintSink() = default;
    virtual bool Open(QString &error) = 0;
    virtual QPagedPaintDevice *Device() = 0;
    virtual bool Close(QString &error) = 0; // after the last page
    virtual void Abort() = 0;
};

std::unique_ptr<TPrintSink> MakePdfSink(const QString &fileName, QPageSize pageSize, int resolution);
std::unique_ptr<TPrintSink> MakePrinterSink(const QString &printerName, QPageSize pageSize, int resolution,
                                            int binIndex);

class TReportPrintJob final : public QObject {
    Q_OBJECT
public:
    TReportPrintJob(TReportDocument document, int first, int last, std::unique_ptr<TPrintSink> sink);
    ~TReportPrintJob() override;

    void Start(); // the first page goes out on the next event-loop turn
    void Cancel() { F_Cancel = true; }
    bool Printing() const { return F_Printing; }

signals:
    void Finished(bool completed, const QString &error);

private:
    void PrintNextPage();
    void Finish(bool completed, const QString &error);

    TReportDocument F_Document;
    int F_Next;
    int F_Last;
    std::unique_ptr<TPrintSink> F_Sink;
    std::unique_ptr<QPainter> F_Painter;
    bool F_Cancel = false;
    bool F_Printing = false;
};

} // namespace pivora
