/*
 * Shows a built report in a preview window with page navigation, zoom, thumbnails and side tabs
 * for printer, paper size, quality and tray. The report is rebuilt from a snapshot each time the
 * window is activated, and again when the paper changes. Controls forward their choices to the
 * owned TReportPrinter, which holds the print settings that the tabs are refilled from. The print
 * button runs a dialog (an injected one or Qt's), writes the choice back into the printer, shows
 * the status window and starts printing. The printer's Finished signal comes back through
 * PrintDone, which warns on error and re-emits the outcome.
 */
#include "pivora/ui/reportwindow.h"

#include "pivora/report/reportbuilder.h"
#include "pivora/ui/windowframe.h"
#include "platform/numberreaders.h"
#include "platform/textutil.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace pivora {

namespace {

// Thumbnails use a square icon of this size, and each page is rendered at this height.
constexpr int kThumbnailHeight = 80;

// Draws a portrait sheet on a transparent 48x64 pixmap: a white rectangle with seven text lines at
// y 12, 18, …, 48.
QPixmap PortraitPicture()
{
    QPixmap pixmap(48, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(4, 2, 38, 58));
    for (int y = 12; y < 54; y += 6)
        painter.drawLine(10, y, 36, y);
    return pixmap;
}

QToolButton *FlatButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setMinimumSize(36, 36);
    return button;
}

} // namespace

// Centres the framed window in the area, or pins it to the area's top-left if it is larger, then
// steps in by the frame to get the client origin. For example, client 900x700 with frame 8,30,8,8
// gives an outer size of 916x738. In area 0,0,1920x1040 the outer corner is at (502,151), so the
// result is (510,181).
QPoint CentredClientPosition(QSize clientSize, QMargins frame, const QRect &area)
{
    const QSize outer = clientSize.grownBy(frame);
    const int left = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int top = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    return {left + frame.left(), top + frame.top()};
}

// completeBaseName drops only the last suffix, so "a.b.prt" becomes "a.b.pdf" in the same folder.
// Without a part file, the name goes in a Pivora folder under Documents if one exists, or else in
// Documents itself.
QString DefaultReportPdfName(const QString &partFileName)
{
    if (!partFileName.isEmpty()) {
        const QFileInfo info(partFileName);
        return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QDir folder = documents.exists(QStringLiteral("Pivora")) ? QDir(documents.filePath(QStringLiteral("Pivora")))
                                                                   : documents;
    return folder.filePath(QStringLiteral("Pivora Report.pdf"));
}

bool TQtReportPrintDialog::Execute(TReportPrinter &printer, int pageCount, TPrintRequest &request, QWidget *parent)
{
    QPrinter qprinter(QPrinter::HighResolution);
    // PDF output is preset when the printer is a PDF target or has no selection, so the dialog
    // always opens on a usable destination.
    if (printer.IsPdfTarget() || printer.PrinterIndex() < 0) {
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        qprinter.setOutputFileName(printer.PdfFileName().isEmpty() ? DefaultReportPdfName(QString())
                                                                   : printer.PdfFileName());
    } else {
        qprinter.setPrinterName(printer.PrinterName());
    }
    qprinter.setPageSize(QPageSize(printer.PaperSize()));
    qprinter.setCopyCount(1);
    qprinter.setFromTo(1, pageCount);
    QPrintDialog dialog(&qprinter, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (qprinter.outputFormat() == QPrinter::PdfFormat) {
        printer.Refresh();
        printer.SetPdfTarget(qprinter.outputFileName());
    } else {
        printer.Refresh();
        // The chosen printer is stored by looking its name up in PrinterNames, so it is recorded
        // only if the name appears in that list.
        printer.SetPrinterIndex(static_cast<int>(printer.PrinterNames().indexOf(qprinter.printerName())));
    }
    // PageRange is true only when the user picked a page range. Otherwise the window prints every
    // page and ignores From and To.
    request.PageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
    request.FromPage = qprinter.fromPage();
    request.ToPage = qprinter.toPage();
    return true;
}

TForm_Report::TForm_Report(platform::IMessageService &messages, QWidget *parent, TPrinterCatalog printers)
    : QWidget(parent, Qt::Window), F_Messages(messages), F_Printer(std::make_unique<TReportPrinter>(std::move(printers)))
{
    // The status form takes a reference to the printer, so the printer must be made first.
    F_PrintStatus = std::make_unique<TForm_PrintStatus>(*F_Printer);
    BuildUi();
    connect(F_Printer.get(), &TReportPrinter::Finished, this, &TForm_Report::PrintDone);
}

TForm_Report::~TForm_Report() = default;

void TForm_Report::BuildUi()
{
    setObjectName(QStringLiteral("Form_Report"));
    setWindowTitle(QStringLiteral("Pivora"));
    resize(911, 734);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *topBar = new QFrame(this);
    topBar->setFixedHeight(47);
    auto *topLayout = new QHBoxLayout(topBar);
    auto *logo = new QLabel(QStringLiteral("Pivora"), topBar);
    QFont logoFont = logo->font();
    logoFont.setBold(true);
    logoFont.setPointSize(logoFont.pointSize() + 4);
    logo->setFont(logoFont);
    auto *title = new QLabel(QStringLiteral("Report Preview"), topBar);
    auto *exitButton = FlatButton(QStringLiteral("Exit"), QStringLiteral("Exit Report Window"), topBar);
    exitButton->setObjectName(QStringLiteral("Btn_Exit"));
    topLayout->addWidget(logo);
    topLayout->addSpacing(16);
    topLayout->addWidget(title);
    topLayout->addStretch(1);
    topLayout->addWidget(exitButton);
    root->addWidget(topBar);

    F_Preview = new TReportPreview(this);
    F_Preview->setObjectName(QStringLiteral("GmPreview1"));

    auto *navBar = new QFrame(this);
    navBar->setFixedHeight(56);
    auto *nav = new QHBoxLayout(navBar);
    auto *first = FlatButton(QStringLiteral("|<"), QStringLiteral("First Page"), navBar);
    auto *prev = FlatButton(QStringLiteral("<"), QStringLiteral("Previous Page"), navBar);
    F_PageNum = new QLabel(QStringLiteral("# of #"), navBar);
    F_PageNum->setObjectName(QStringLiteral("lblPageNum"));
    F_PageNum->setMinimumWidth(70);
    F_PageNum->setAlignment(Qt::AlignCenter);
    auto *next = FlatButton(QStringLiteral(">"), QStringLiteral("Next Page"), navBar);
    auto *last = FlatButton(QStringLiteral(">|"), QStringLiteral("Last Page"), navBar);
    auto *zoomIn = FlatButton(QStringLiteral("+"), QStringLiteral("Zoom In"), navBar);
    auto *zoomOut = FlatButton(QStringLiteral("-"), QStringLiteral("Zoom Out"), navBar);
    auto *fitWidth = FlatButton(QStringLiteral("<->"), QStringLiteral("Fit Width"), navBar);
    auto *fitHeight = FlatButton(QStringLiteral("^v"), QStringLiteral("Fit Height"), navBar);
    auto *fitAll = FlatButton(QStringLiteral("[ ]"), QStringLiteral("Fit All"), navBar);
    auto *zoom100 = FlatButton(QStringLiteral("1:1"), QStringLiteral("Zoom 100%"), navBar);
    F_Zoom = new QComboBox(navBar);
    F_Zoom->setObjectName(QStringLiteral("cbxZoom"));
    F_Zoom->setEditable(true);
    F_Zoom->setInsertPolicy(QComboBox::NoInsert);
    F_Zoom->addItems({QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
                      QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("400")});
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(prev), static_cast<QWidget *>(F_PageNum),
                       static_cast<QWidget *>(next), static_cast<QWidget *>(last), static_cast<QWidget *>(zoomIn),
                       static_cast<QWidget *>(zoomOut), static_cast<QWidget *>(fitWidth),
                       static_cast<QWidget *>(fitHeight), static_cast<QWidget *>(fitAll),
                       static_cast<QWidget *>(zoom100)})
        nav->addWidget(w);
    nav->addSpacing(12);
    nav->addWidget(new QLabel(QStringLiteral("Zoom"), navBar));
    nav->addWidget(F_Zoom);
    nav->addWidget(new QLabel(QStringLiteral("%"), navBar));
    nav->addStretch(1);
    root->addWidget(navBar);

    F_Tabs = new QTabWidget(this);
    F_Tabs->setObjectName(QStringLiteral("PageControl"));
    F_Tabs->setMinimumWidth(190);

    auto *printerTab = new QWidget(F_Tabs);
    auto *printerLayout = new QVBoxLayout(printerTab);
    F_PrinterList = new QComboBox(printerTab);
    F_PrinterList->setObjectName(QStringLiteral("GmPrinterList1"));
    F_CurrentPrinter = new QPlainTextEdit(printerTab);
    F_CurrentPrinter->setObjectName(QStringLiteral("Memo_CurrentPrinter"));
    F_CurrentPrinter->setReadOnly(true);
    F_CurrentPrinter->setMaximumHeight(80);
    auto *printButton = new QPushButton(QStringLiteral(" Print Report"), printerTab);
    printButton->setObjectName(QStringLiteral("BitBtn_PrintDialog"));
    printerLayout->addWidget(new QLabel(QStringLiteral("Use Printer"), printerTab));
    printerLayout->addWidget(F_PrinterList);
    printerLayout->addWidget(new QLabel(QStringLiteral("Full Printer Name"), printerTab));
    printerLayout->addWidget(F_CurrentPrinter);
    printerLayout->addWidget(printButton);
    printerLayout->addStretch(1);
    F_Tabs->addTab(printerTab, QStringLiteral("Printer"));

    auto *sizeTab = new QWidget(F_Tabs);
    auto *sizeLayout = new QVBoxLayout(sizeTab);
    F_PaperSize = new QComboBox(sizeTab);
    F_PaperSize->setObjectName(QStringLiteral("ComboBox1"));
    for (const TReportPaper &paper : ReportPapers())
        F_PaperSize->addItem(paper.Caption);
    F_PaperSize->setCurrentIndex(0);
    auto *orientation = new QLabel(sizeTab);
    orientation->setPixmap(PortraitPicture());
    orientation->setToolTip(QStringLiteral("Portrait"));
    sizeLayout->addWidget(new QLabel(QStringLiteral("Paper Size"), sizeTab));
    sizeLayout->addWidget(F_PaperSize);
    sizeLayout->addWidget(new QLabel(QStringLiteral("Paper Orientation"), sizeTab));
    sizeLayout->addWidget(orientation);
    sizeLayout->addStretch(1);
    F_Tabs->addTab(sizeTab, QStringLiteral("Size /Orient"));

    auto *qualityTab = new QWidget(F_Tabs);
    auto *qualityLayout = new QVBoxLayout(qualityTab);
    F_Quality = new QComboBox(qualityTab);
    F_Quality->setObjectName(QStringLiteral("cbxPrintQuality"));
    F_Quality->addItems({QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low"), QStringLiteral("Draft")});
    qualityLayout->addWidget(new QLabel(QStringLiteral("Print Quality"), qualityTab));
    qualityLayout->addWidget(F_Quality);
    qualityLayout->addStretch(1);
    F_Tabs->addTab(qualityTab, QStringLiteral("Quality"));

    F_TrayTab = new QWidget(F_Tabs);
    auto *trayLayout = new QVBoxLayout(F_TrayTab);
    F_Bins = new QComboBox(F_TrayTab);
    F_Bins->setObjectName(QStringLiteral("cbxPrinterBin"));
    trayLayout->addWidget(new QLabel(QStringLiteral("Paper Tray"), F_TrayTab));
    trayLayout->addWidget(F_Bins);
    trayLayout->addStretch(1);
    F_Tabs->addTab(F_TrayTab, QStringLiteral("Tray"));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(F_Preview);
    splitter->addWidget(F_Tabs);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    root->addWidget(splitter, 1);

    F_Thumbnails = new QListWidget(this);
    F_Thumbnails->setObjectName(QStringLiteral("GmThumbnails1"));
    F_Thumbnails->setFixedHeight(121);
    F_Thumbnails->setViewMode(QListView::IconMode);
    F_Thumbnails->setFlow(QListView::LeftToRight);
    F_Thumbnails->setWrapping(false);
    F_Thumbnails->setMovement(QListView::Static);
    F_Thumbnails->setIconSize(QSize(kThumbnailHeight, kThumbnailHeight));
    root->addWidget(F_Thumbnails);

    // FillPrinterList runs before any connection is made, so setting its index cannot reach
    // GmPrinterList1Change.
    FillPrinterList();
    // The printer settings start 191 wide, or wider where their tabs need it side by side (the tray's
    // tab shows only for a printer with trays): that width suits the fonts of the design, not the
    // wider ones that stand in for them here.
    FillPrinterBins();
    // Bins are filled before this measure because hiding the tray tab narrows the tab bar. For
    // example, a hint of 230 gives the settings 230 and the preview 681.
    const int settingsWidth = std::max(191, F_Tabs->tabBar()->sizeHint().width());
    splitter->setSizes({911 - settingsWidth, settingsWidth});

    connect(exitButton, &QToolButton::clicked, this, &QWidget::close);
    connect(first, &QToolButton::clicked, F_Preview, &TReportPreview::FirstPage);
    connect(prev, &QToolButton::clicked, F_Preview, &TReportPreview::PrevPage);
    connect(next, &QToolButton::clicked, F_Preview, &TReportPreview::NextPage);
    connect(last, &QToolButton::clicked, F_Preview, &TReportPreview::LastPage);
    connect(zoomIn, &QToolButton::clicked, F_Preview, &TReportPreview::ZoomIn);
    connect(zoomOut, &QToolButton::clicked, F_Preview, &TReportPreview::ZoomOut);
    connect(fitWidth, &QToolButton::clicked, F_Preview, &TReportPreview::FitWidth);
    connect(fitHeight, &QToolButton::clicked, F_Preview, &TReportPreview::FitHeight);
    connect(fitAll, &QToolButton::clicked, F_Preview, &TReportPreview::FitWholePage);
    connect(zoom100, &QToolButton::clicked, F_Preview, [this] { F_Preview->SetZoom(100); });
    // textActivated fires when the user picks a list item or presses Enter.
    connect(F_Zoom, &QComboBox::textActivated, this, &TForm_Report::cbxZoomChange);
    // A text typed and left without Enter is taken too, so the box never shows a zoom not in force.
    connect(F_Zoom->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { cbxZoomChange(F_Zoom->currentText()); });
    connect(F_Preview, &TReportPreview::ZoomChanged, this, [this](int percent) {
        // Blocked so that mirroring the preview's zoom does not feed back into the box's own
        // handlers.
        const QSignalBlocker block(F_Zoom);
        F_Zoom->setEditText(QString::number(percent));
    });
    connect(F_Preview, &TReportPreview::PageChanged, this, [this](int page, int) {
        F_PageNum->setText(PageNumberText());
        // The page is checked against the thumbnail count because there are no thumbnails before
        // the first build. Signals are blocked so selecting the row does not call SetCurrentPage
        // again.
        if (page >= 1 && page <= F_Thumbnails->count()) {
            const QSignalBlocker block(F_Thumbnails);
            F_Thumbnails->setCurrentRow(page - 1);
        }
    });
    connect(F_Thumbnails, &QListWidget::currentRowChanged, F_Preview,
            [this](int row) { F_Preview->SetCurrentPage(row + 1); });
    connect(F_PaperSize, &QComboBox::currentIndexChanged, this, &TForm_Report::ComboBox1Change);
    connect(F_Quality, &QComboBox::currentIndexChanged, this, &TForm_Report::cbxPrintQualityChange);
    connect(F_Bins, &QComboBox::currentIndexChanged, this, &TForm_Report::cbxPrinterBinChange);
    connect(F_PrinterList, &QComboBox::currentIndexChanged, this, &TForm_Report::GmPrinterList1Change);
    connect(printButton, &QPushButton::clicked, this, [this] { actPrintDialogExecute(); });

    // The preview gets the printer's page size before any document exists.
    F_Preview->SetPageSizeMM(F_Printer->PageSizeMM());
    {
        const QSignalBlocker block(F_Zoom);
        F_Zoom->setEditText(QString::number(F_Preview->Zoom()));
    }
    // Runs after every connection is made. The blocker inside keeps cbxPrinterBinChange from
    // firing.
    FillPrinterBins();
}

QString TForm_Report::PageNumberText() const
{
    return QString::number(F_Preview->CurrentPage()) + QStringLiteral(" of ") + QString::number(F_Preview->PageCount());
}

QString TForm_Report::CurrentPrinterText() const { return F_CurrentPrinter->toPlainText(); }

bool TForm_Report::TrayTabVisible() const { return F_Tabs->isTabVisible(F_Tabs->indexOf(F_TrayTab)); }

// Blocked so that clearing and refilling do not change the printer's index. An index of -1 leaves
// no item shown.
void TForm_Report::FillPrinterList()
{
    const QSignalBlocker block(F_PrinterList);
    F_PrinterList->clear();
    F_PrinterList->addItems(F_Printer->PrinterNames());
    F_PrinterList->setCurrentIndex(F_Printer->PrinterIndex());
}

void TForm_Report::ShowPrinterName()
{
    // Without a selection the memo keeps its previous text. For a PDF target, the file path goes
    // on a second line.
    if (!F_Printer->Selected())
        return;
    QString text = F_Printer->PrinterName();
    if (F_Printer->IsPdfTarget())
        text += QLatin1Char('\n') + QDir::toNativeSeparators(F_Printer->PdfFileName());
    F_CurrentPrinter->setPlainText(text);
}

void TForm_Report::NameDefaultPdfFile()
{
    // A name is made only for a PDF target that has none yet. The part file comes from the live
    // snapshot source if one is set, or else from the last built snapshot.
    if (!F_Printer->IsPdfTarget() || !F_Printer->PdfFileName().isEmpty())
        return;
    const QString partFile = F_SnapshotSource ? F_SnapshotSource().FileName : F_LastSnapshot.FileName;
    F_Printer->SetPdfFileName(DefaultReportPdfName(partFile));
}

// The tray tab is hidden when there are no bins or when the first bin is blank after trimming.
// Index 0 is selected silently, so the printer's bin index is not set here.
void TForm_Report::FillPrinterBins()
{
    const QSignalBlocker block(F_Bins);
    F_Bins->clear();
    const QStringList bins = F_Printer->Bins();
    const int tray = F_Tabs->indexOf(F_TrayTab);
    if (bins.isEmpty()) {
        F_Tabs->setTabVisible(tray, false);
        return;
    }
    F_Bins->addItems(bins);
    F_Bins->setCurrentIndex(0);
    F_Tabs->setTabVisible(tray, !platform::Trim(bins.front()).isEmpty());
}

void TForm_Report::FillThumbnails()
{
    const QSignalBlocker block(F_Thumbnails);
    F_Thumbnails->clear();
    const TReportDocument &document = F_Preview->Document();
    for (int page = 0; page < document.PageCount(); ++page) {
        // Every page is rendered at thumbnail height. With no pages the row becomes -1, and the
        // blocker keeps that from reaching the preview.
        const QImage image = RenderReportPage(document, page, kThumbnailHeight);
        F_Thumbnails->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)),
                                                  QStringLiteral("Page %1").arg(page + 1)));
    }
    F_Thumbnails->setCurrentRow(F_Preview->CurrentPage() - 1);
}

// Runs on every show. The quality box is reset with signals blocked, so the printer's quality is
// set to High explicitly.
void TForm_Report::FormShow()
{
    {
        const QSignalBlocker block(F_Zoom);
        F_Zoom->setEditText(QString::number(F_Preview->Zoom()));
    }
    F_Preview->FitHeight();
    F_Tabs->setCurrentIndex(0);
    {
        const QSignalBlocker block(F_Quality);
        F_Quality->setCurrentIndex(0);
    }
    F_Printer->SetQuality(TPrintQuality::High);
    FillPrinterList();
    ShowPrinterName();
    FillPrinterBins();
}

void TForm_Report::CentreOnScreen()
{
    // This window's frame is not known before it is shown: the main window's, framed by the same
    // window manager, stands in.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QMargins frame = owner ? FrameMargins(*owner) : QMargins();
    // The screen falls back from the owner's, to this window's, to the primary one. With none at
    // all the window is not moved.
    const QScreen *screen = owner ? owner->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The inside is placed, as a frame position could only be honoured once the frame is known.
    setGeometry(QRect(CentredClientPosition(size(), frame, screen->availableGeometry()), size()));
}

void TForm_Report::setVisible(bool visible)
{
    // Each opening centres the window before it is shown, so it is mapped in its place.
    if (visible && !isVisible())
        CentreOnScreen();
    QWidget::setVisible(visible);
}

void TForm_Report::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs after the base class has handled the show.
    FormShow();
}

bool TForm_Report::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // The activation that follows our own message box does not build again, or the message
        // would come back for ever.
        if (F_SkipActivation)
            F_SkipActivation = false;
        else
            BuildReport();
    } else if (event->type() == QEvent::WindowDeactivate && !F_InMessage) {
        F_SkipActivation = false;
    }
    return QWidget::event(event);
}

bool TForm_Report::BuildReport()
{
    // A build is refused while this window's message box is up, so an activation it causes cannot
    // start a second build.
    if (F_InMessage)
        return false;
    // The PDF name is set first so that ShowPrinterName below can show its path.
    NameDefaultPdfFile();
    if (!F_Printer->Selected()) {
        F_InMessage = true;
        F_Messages.Inform(kMessageTitle, kNoPrinterMessage);
        F_InMessage = false;
        // The message box has closed by now, so the activation it causes comes after this flag is
        // set and is skipped.
        F_SkipActivation = true;
        F_Built = false;
        return false;
    }
    FillPrinterList();
    ShowPrinterName();
    F_Preview->FirstPage();
    F_Thumbnails->setEnabled(false);
    // A missing snapshot source gives an empty snapshot, and a missing clock gives the current
    // time. The measure falls back to the window's own font measure.
    const TReportSnapshot snapshot = F_SnapshotSource ? F_SnapshotSource() : TReportSnapshot();
    const QDateTime now = F_Clock ? F_Clock() : QDateTime::currentDateTime();
    TReportBuilder builder(F_Measure ? *F_Measure : F_FontMeasure, F_Printer->PageSizeMM());
    F_Preview->SetDocument(builder.Build(snapshot, now));
    F_PageNum->setText(PageNumberText());
    FillThumbnails();
    F_Thumbnails->setEnabled(true);
    // Kept for the default PDF name and for the part name in the status memo.
    F_LastSnapshot = snapshot;
    F_Built = true;
    return true;
}

void TForm_Report::ComboBox1Change(int index)
{
    // Indices follow the order in which BuildUi added the papers. -1 or a stale index is ignored.
    const std::vector<TReportPaper> &papers = ReportPapers();
    if (index < 0 || index >= static_cast<int>(papers.size()))
        return;
    F_Printer->SetPaperSize(papers[static_cast<size_t>(index)].Id);
    F_Preview->SetPageSizeMM(F_Printer->PageSizeMM());
    // Pages laid out for the old paper would not fit the new one.
    if (F_Built)
        BuildReport();
}

void TForm_Report::cbxZoomChange(const QString &text)
{
    // Text that is not an integer leaves the zoom unchanged. The box is then rewritten from the
    // preview, so "abc" is replaced by the zoom in force.
    int percent = 0;
    if (platform::TryReadInt(text, percent))
        F_Preview->SetZoom(percent);
    const QSignalBlocker block(F_Zoom);
    F_Zoom->setEditText(QString::number(F_Preview->Zoom()));
}

void TForm_Report::cbxPrintQualityChange(int index)
{
    // The order matches the items added to the quality box in BuildUi.
    static constexpr TPrintQuality kQualities[] = {TPrintQuality::High, TPrintQuality::Medium, TPrintQuality::Low,
                                                   TPrintQuality::Draft};
    if (index >= 0 && index < 4)
        F_Printer->SetQuality(kQualities[index]);
}

// The index is passed on as it is, including -1 when the box has been cleared.
void TForm_Report::cbxPrinterBinChange(int index) { F_Printer->SetBinIndex(index); }

void TForm_Report::GmPrinterList1Change(int index)
{
    F_Printer->SetPrinterIndex(index);
    // The default PDF name is set before ShowPrinterName so that a newly chosen PDF target shows
    // its path at once.
    NameDefaultPdfFile();
    FillPrinterBins();
    ShowPrinterName();
    // A report refused for want of a printer is built as soon as one is chosen.
    if (!F_Built && F_Printer->Selected())
        BuildReport();
}

bool TForm_Report::actPrintDialogExecute()
{
    const int pages = Document().PageCount();
    // Nothing is offered for an empty report or while a run is still printing.
    if (pages < 1 || F_Printer->Printing())
        return false;
    TPrintRequest request;
    // Preset to all pages, so a dialog that does not change the range prints everything.
    request.FromPage = 1;
    request.ToPage = pages;
    IReportPrintDialog &dialog = F_PrintDialog ? *F_PrintDialog : F_QtPrintDialog;
    if (!dialog.Execute(*F_Printer, pages, request, this))
        return false;
    // Refreshed and refilled after the dialog, which may have changed the printer. If no printer
    // is selected afterwards, nothing is printed.
    F_Printer->Refresh();
    FillPrinterList();
    if (!F_Printer->Selected())
        return false;
    ShowPrinterName();
    FillPrinterBins();

    F_PrintStatus->ClearMemo();
    F_PrintStatus->AddMemoLine(QStringLiteral("Report for part name: ") + F_LastSnapshot.PartName);
    // The printer's name is read from the list just refilled, so it matches the dialog's choice.
    F_PrintStatus->AddMemoLine(QStringLiteral("is printing to ") + F_PrinterList->currentText());
    F_PrintStatus->show();

    const int first = request.PageRange ? request.FromPage : 1;
    const int last = request.PageRange ? request.ToPage : pages;
    return F_Printer->StartPrinting(Document(), first, last);
}

void TForm_Report::PrintDone(bool completed, const QString &error)
{
    // An empty error means success or cancel, and then the status window is not hidden here.
    if (!error.isEmpty()) {
        F_PrintStatus->hide();
        F_Messages.Warn(kMessageTitle, error);
    }
    emit PrintFinished(completed);
}

} // namespace pivora
