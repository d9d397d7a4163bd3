// The print status window: its texts, closing once printing ends, and Cancel Print.
#include "pivora/ui/printstatus.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace pivora {
namespace {

// Printing() reports IsPrinting and AbortPrinting() only counts its calls, so a test can set the
// job's state and check how many aborts the window asked for.
class TFakeJob final : public IPrintJobControl {
public:
    bool Printing() const override { return IsPrinting; }
    void AbortPrinting() override { ++Aborts; }
    // Starts true, so a shown window stays open until a test sets it false.
    bool IsPrinting = true;
    int Aborts = 0;
};

TEST(PrintStatus, CaptionTextsAndAThreeSecondPoll)
{
    TFakeJob job;
    TForm_PrintStatus status(job);
    EXPECT_EQ(status.windowTitle(), "Pivora - Printing");
    EXPECT_TRUE(status.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(status.BitBtn_Cancel()->text(), "Cancel Print");
    EXPECT_EQ(status.Timer_AmPrinting().interval(), 3000);
    status.AddMemoLine("Report for part name: A");
    status.AddMemoLine("is printing to PDF File");
    EXPECT_EQ(status.MemoLines(), QStringList({"Report for part name: A", "is printing to PDF File"}));
    status.ClearMemo();
    EXPECT_TRUE(status.MemoLines().isEmpty());
    status.show();
    // The poll is checked as running only after show().
    EXPECT_TRUE(status.Timer_AmPrinting().isActive());
}

TEST(PrintStatus, ClosesOnlyWhenThePrinterStopsPrinting)
{
    TFakeJob job;
    TForm_PrintStatus status(job);
    status.show();
    // Calls the timer's handler directly instead of waiting 3 s; while the job still prints, the
    // window stays shown and the poll keeps running.
    status.Timer_AmPrintingTimer();
    EXPECT_TRUE(status.isVisible());
    EXPECT_TRUE(status.Timer_AmPrinting().isActive());
    job.IsPrinting = false;
    status.Timer_AmPrintingTimer();
    EXPECT_FALSE(status.isVisible());
    // Closing because printing ended asks for no abort.
    EXPECT_EQ(job.Aborts, 0);
}

TEST(PrintStatus, CancelPrintAndEscapeAbortAndClose)
{
    // Runs the same checks for the Cancel button and for reject(), which stands for Escape; each
    // path must abort once, hide the window and stop the poll.
    for (bool escape : {false, true}) {
        TFakeJob job;
        TForm_PrintStatus status(job);
        status.show();
        if (escape)
            status.reject();
        else
            status.BitBtn_Cancel()->click();
        EXPECT_EQ(job.Aborts, 1);
        EXPECT_FALSE(status.isVisible());
        EXPECT_FALSE(status.Timer_AmPrinting().isActive());
    }
}

} // namespace
} // namespace pivora
