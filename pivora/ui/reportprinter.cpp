/*
 * Keeps the list of print targets, which is the installed printer names with one PDF entry always
 * last, plus the chosen index, paper size, paper tray and quality. Printer names come from the
 * catalog's functions, which default to QPrinterInfo. StartPrinting builds a PDF or printer sink
 * at the quality's resolution and hands it, with the pages, to a new TReportPrintJob parented to
 * this object. The job's Finished signal is relayed unchanged. Printing and AbortPrinting let the
 * status window poll and cancel the job.
 */
#include "pivora/ui/reportprinter.h"

#include "pivora/ui/reportprintjob.h"

#include <QPrinterInfo>
#include <algorithm>

namespace pivora {

const std::vector<TReportPaper> &ReportPapers()
{
    // The order of entries is the order of the paper-size list.
    static const std::vector<TReportPaper> papers = {
        {QStringLiteral("Letter - 8.5 in x 11 in"), QPageSize::Letter},
        {QStringLiteral("Legal - 8.5 in x 14 in"), QPageSize::Legal},
        {QStringLiteral("A3 - 297 mm x 420 mm"), QPageSize::A3},
        {QStringLiteral("A4 - 210 mm x 297 mm"), QPageSize::A4},
        {QStringLiteral("A5 - 148 mm x 210 mm"), QPageSize::A5},
        {QStringLiteral("A6 - 105 mm x 148 mm"), QPageSize::A6},
        {QStringLiteral("B5 - 176 mm x 250 mm"), QPageSize::B5},
        {QStringLiteral("C5 - 162 mm x 229 mm"), QPageSize::C5E},
    };
    return papers;
}

int ResolutionForQuality(TPrintQuality quality)
{
    switch (quality) {
    case TPrintQuality::High: return 600;
    case TPrintQuality::Medium: return 300;
    case TPrintQuality::Low: return 150;
    case TPrintQuality::Draft: return 75;
    }
    // A quality value outside the enumerators falls back to 600.
    return 600;
}

TReportPrinter::TReportPrinter(TPrinterCatalog catalog, QObject *parent) : QObject(parent), F_Catalog(std::move(catalog))
{
    // Missing catalog functions are filled with the system's print service.
    if (!F_Catalog.InstalledPrinters)
        F_Catalog.InstalledPrinters = [] { return QPrinterInfo::availablePrinterNames(); };
    if (!F_Catalog.DefaultPrinter)
        F_Catalog.DefaultPrinter = [] { return QPrinterInfo::defaultPrinterName(); };
    Refresh();
    const QString defaultPrinter = F_Catalog.DefaultPrinter();
    F_Index = defaultPrinter.isEmpty() ? -1 : static_cast<int>(F_Names.indexOf(defaultPrinter));
    // A machine without printers still has a target: the report shows at once and prints to PDF.
    if (F_Index < 0 && NoPrinterInstalled())
        F_Index = 0;
}

TReportPrinter::~TReportPrinter() = default;

void TReportPrinter::Refresh()
{
    const QString chosen = PrinterName();
    F_Names = F_Catalog.InstalledPrinters();
    // Removing before appending leaves exactly one PDF entry at the end: ["A", "PDF File", "B"]
    // becomes ["A", "B", "PDF File"].
    F_Names.removeAll(kPdfTargetName);
    F_Names.append(kPdfTargetName);
    // The choice is kept by name, so its index may shift, and it becomes -1 when the printer has
    // gone.
    F_Index = chosen.isEmpty() ? -1 : static_cast<int>(F_Names.indexOf(chosen));
}

void TReportPrinter::SetPrinterIndex(int index)
{
    F_Index = index >= 0 && index < F_Names.size() ? index : -1;
    // Tray indices belong to one printer, so any change of choice resets the tray.
    F_BinIndex = 0;
}

bool TReportPrinter::IsPdfTarget() const { return F_Index >= 0 && F_Names[F_Index] == kPdfTargetName; }

void TReportPrinter::SetPdfTarget(const QString &fileName)
{
    // Refresh always appends the PDF entry, so this lookup finds it.
    SetPrinterIndex(static_cast<int>(F_Names.indexOf(kPdfTargetName)));
    F_PdfFileName = fileName;
}

bool TReportPrinter::Selected() const
{
    if (F_Index < 0)
        return false;
    return !IsPdfTarget() || !F_PdfFileName.isEmpty();
}

QString TReportPrinter::PrinterName() const { return F_Index >= 0 ? F_Names[F_Index] : QString(); }

QStringList TReportPrinter::Bins() const
{
    // Qt names no paper trays of a printer outside Windows; the print dialog's own options choose
    // one there, so the report offers none.
    return {};
}

QSizeF TReportPrinter::PageSizeMM() const
{
    return QPageSize(F_PaperSize).size(QPageSize::Millimeter);
}

bool TReportPrinter::StartPrinting(const TReportDocument &document, int first, int last)
{
    // Only one job at a time: a second start while one prints returns false without touching the
    // running job.
    if (!Selected() || Printing())
        return false;
    const QPageSize pageSize(F_PaperSize);
    const int resolution = ResolutionForQuality(F_Quality);
    std::unique_ptr<TPrintSink> sink = IsPdfTarget()
                                           ? MakePdfSink(F_PdfFileName, pageSize, resolution)
                                           : MakePrinterSink(PrinterName(), pageSize, resolution, F_BinIndex);
    // The previous job is handed to deleteLater before the pointer is replaced.
    if (F_Job)
        F_Job->deleteLater();
    F_Job = new TReportPrintJob(document, first, last, std::move(sink));
    F_Job->setParent(this);
    connect(F_Job, &TReportPrintJob::Finished, this, &TReportPrinter::JobDone);
    F_Job->Start();
    return true;
}

bool TReportPrinter::Printing() const { return F_Job && F_Job->Printing(); }

void TReportPrinter::AbortPrinting()
{
    if (F_Job)
        F_Job->Cancel();
}

void TReportPrinter::JobDone(bool completed, const QString &error)
{
    emit Finished(completed, error);
}

} // namespace pivora
