// The report window: builds the report from a snapshot of the part whenever it becomes active,
// shows it in the preview with page navigation, zoom and thumbnails, holds the printer, paper,
// quality and tray settings, and prints through the print dialog and the print status window.
//
// The main window hands over its data through a snapshot source called at every build:
//     auto *report = new TForm_Report(messages);
//     report->SetSnapshotSource([this] { return MakeReportSnapshot(); });
//     report->show(); report->raise(); report->activateWindow();
#pragma once

#include "pivora/report/pagemodel.h"
#include "pivora/ui/printstatus.h"
#include "pivora/report/reportdata.h"
#include "pivora/ui/reportpreview.h"
#include "pivora/ui/reportprinter.h"
#include "platform/messages.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QPushButton;

namespace pivora {

// What the print command asks the user: the target (written into the printer) and the pages.
struct TPrintRequest {
    bool PageRange = false; // false: all pages
    int FromPage = 1;
    int ToPage = 1;
};

class IReportPrintDialog {
public:
    virtual ~IReportPrintDialog() = default;
    // False when the user cancels. pageCount >= 1.
    virtual bool Execute(TReportPrinter &printer, int pageCount, TPrintRequest &request, QWidget *parent) = 0;
};

// The platform's print dialog (printers, "Print to File (PDF)", page range).
class TQtReportPrintDialog final : public IReportPrintDialog {
public:
    bool Execute(TReportPrinter &printer, int pageCount, TPrintRequest &request, QWidget *parent) override;
};

// Where a window of ClientSize with a frame of Frame opens centred on the screen's Area, as the
// position of its inside: the whole frame centred, or at the area's top left corner on a side where
// the area is too small (so the title bar can always be reached).
QPoint CentredClientPosition(QSize clientSize, QMargins frame, const QRect &area);

// Where a PDF report goes by default: beside the part's file with its name, else "Pivora Report.pdf"
// in the documents folder's Pivora folder (or the documents folder itself).
QString DefaultReportPdfName(const QString &partFileName);

class TForm_Report final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNoPrinterMessage =
        QStringLiteral("No printer is selected.  Please select a printer to show a report.");
    static inline const QString kMessageTitle = QStringLiteral("Pivora");

    // Printers: the system's unless a catalog is given (tests).
    explicit TForm_Report(platform::IMessageService &messages, QWidget *parent = nullptr,
                          TPrinterCatalog printers = {});
    ~TForm_Report() override;

    // Seams: where the part's data comes from at each build, the clock of the date line, the
    // print dialog and the text measure. Unset, the snapshot is empty, the clock is the system's,
    // the dialog is the platform's and the measure is the report fonts'.
    void SetSnapshotSource(std::function<TReportSnapshot()> source) { F_SnapshotSource = std::move(source); }
    void SetClock(std::function<QDateTime()> clock) { F_Clock = std::move(clock); }
    void SetPrintDialog(IReportPrintDialog *dialog) { F_PrintDialog = dialog; }
    void SetTextMeasure(const ITextMeasure *measure) { F_Measure = measure; }

    // Lays the report out again from a fresh snapshot; false (with the message) when no printer
    // is chosen, the preview then keeps its pages. The PDF target without a file is given the
    // default report file beside the part.
    bool BuildReport();
    // The print command: dialog, printer check, status window, printing. False when nothing started.
    bool actPrintDialogExecute();

    TReportPrinter &Printer() { return *F_Printer; }
    TReportPreview &Preview() const { return *F_Preview; }
    TForm_PrintStatus &PrintStatus() const { return *F_PrintStatus; }
    const TReportDocument &Document() const { return F_Preview->Document(); }
    QString PageNumberText() const;
    QComboBox *PrinterList() const { return F_PrinterList; }
    QComboBox *PaperSizeList() const { return F_PaperSize; }
    QComboBox *ZoomCombo() const { return F_Zoom; }
    QComboBox *QualityList() const { return F_Quality; }
    QComboBox *BinList() const { return F_Bins; }
    QTabWidget *Tabs() const { return F_Tabs; }
    QListWidget *Thumbnails() const { return F_Thumbnails; }
    QString CurrentPrinterText() const;
    bool TrayTabVisible() const;

    // Opens centred on the main window's screen (see CentredClientPosition).
    void setVisible(bool visible) override;

    // Handlers, public so the main window's tests and the menu can drive them.
    void ComboBox1Change(int index);
    void cbxZoomChange(const QString &text);
    void cbxPrintQualityChange(int index);
    void cbxPrinterBinChange(int index);
    void GmPrinterList1Change(int index);
    void FillPrinterBins();

signals:
    // A print run ended; completed false after a cancel or a failure.
    void PrintFinished(bool completed);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void BuildUi();
    void FormShow();
    void CentreOnScreen();
    void FillPrinterList();
    void FillThumbnails();
    void ShowPrinterName();
    void NameDefaultPdfFile();
    void PrintDone(bool completed, const QString &error);

    platform::IMessageService &F_Messages;
    std::function<TReportSnapshot()> F_SnapshotSource;
    std::function<QDateTime()> F_Clock;
    IReportPrintDialog *F_PrintDialog = nullptr;
    TQtReportPrintDialog F_QtPrintDialog;
    TFontTextMeasure F_FontMeasure;
    const ITextMeasure *F_Measure = nullptr;
    TReportSnapshot F_LastSnapshot;
    bool F_Built = false;
    bool F_SkipActivation = false;
    bool F_InMessage = false;

    std::unique_ptr<TReportPrinter> F_Printer;
    TReportPreview *F_Preview = nullptr;
    QLabel *F_PageNum = nullptr;
    QComboBox *F_Zoom = nullptr;
    QTabWidget *F_Tabs = nullptr;
    QWidget *F_TrayTab = nullptr;
    QComboBox *F_PrinterList = nullptr;
    QPlainTextEdit *F_CurrentPrinter = nullptr;
    QComboBox *F_PaperSize = nullptr;
    QComboBox *F_Quality = nullptr;
    QComboBox *F_Bins = nullptr;
    QListWidget *F_Thumbnails = nullptr;
    std::unique_ptr<TForm_PrintStatus> F_PrintStatus;
};

} // namespace pivora
