// The report's printer: the list of print targets (the installed printers, then a PDF file), the
// chosen one with its paper size, paper tray and print quality, and the print job, which prints
// one page per event-loop turn and checks its cancel flag between pages.
#pragma once

#include "pivora/report/pagemodel.h"

#include <QObject>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace pivora {

enum class TPrintQuality { High, Medium, Low, Draft };

// The paper sizes the report offers, in the order of its paper-size list.
struct TReportPaper {
    QString Caption;
    QPageSize::PageSizeId Id;
};
const std::vector<TReportPaper> &ReportPapers();

// What the print status window needs of a running job.
class IPrintJobControl {
public:
    virtual ~IPrintJobControl() = default;
    virtual bool Printing() const = 0;
    virtual void AbortPrinting() = 0;
};

class TReportPrintJob;

// Where the installed printers come from: the system's print service unless a test gives its own.
struct TPrinterCatalog {
    std::function<QStringList()> InstalledPrinters;
    std::function<QString()> DefaultPrinter;
};

class TReportPrinter final : public QObject, public IPrintJobControl {
    Q_OBJECT
public:
    static inline const QString kPdfTargetName = QStringLiteral("PDF File");

    explicit TReportPrinter(TPrinterCatalog catalog = {}, QObject *parent = nullptr);
    ~TReportPrinter() override;

    // Reads the installed printers again; the chosen entry is kept by name when it still exists.
    // The first time (construction) the system's default printer is chosen, when there is one;
    // with no printer installed at all, the PDF target is (its file still to be named).
    void Refresh();
    // True when the last reading found no installed printer, only the PDF target.
    bool NoPrinterInstalled() const { return F_Names.size() == 1; }
    // Installed printers, then the PDF target.
    QStringList PrinterNames() const { return F_Names; }
    int PrinterIndex() const { return F_Index; }
    void SetPrinterIndex(int index); // outside the list: no printer chosen
    bool IsPdfTarget() const;
    // Chooses the PDF target and its file.
    void SetPdfTarget(const QString &fileName);
    QString PdfFileName() const { return F_PdfFileName; }
    void SetPdfFileName(const QString &fileName) { F_PdfFileName = fileName; }
    // An installed printer, or the PDF target with a file name.
    bool Selected() const;
    QString PrinterName() const; // the chosen entry, empty when none

    QStringList Bins() const; // paper trays of the chosen printer; none for the PDF target
    int BinIndex() const { return F_BinIndex; }
    void SetBinIndex(int index) { F_BinIndex = index; }
    TPrintQuality Quality() const { return F_Quality; }
    void SetQuality(TPrintQuality quality) { F_Quality = quality; }
    QPageSize::PageSizeId PaperSize() const { return F_PaperSize; }
    void SetPaperSize(QPageSize::PageSizeId id) { F_PaperSize = id; }
    QSizeF PageSizeMM() const; // portrait

    // Starts printing pages first..last (1-based, clamped to the document) of a copy of the
    // document. False when nothing is chosen or a job runs. Finished follows, also on failure.
    bool StartPrinting(const TReportDocument &document, int first, int last);

    bool Printing() const override;
    void AbortPrinting() override;

signals:
    // completed: every page went out; error: why not, empty after a cancel.
    void Finished(bool completed, const QString &error);

private:
    void JobDone(bool completed, const QString &error);

    TPrinterCatalog F_Catalog;
    QStringList F_Names;
    int F_Index = -1;
    QString F_PdfFileName;
    int F_BinIndex = 0;
    TPrintQuality F_Quality = TPrintQuality::High;
    QPageSize::PageSizeId F_PaperSize = QPageSize::Letter;
    TReportPrintJob *F_Job = nullptr; // child object; an ended job is deleted later, never inside its own signal
};

// Resolution used for a quality: high 600, medium 300, low 150, draft 75 dots per inch.
int ResolutionForQuality(TPrintQuality quality);

} // namespace pivora
