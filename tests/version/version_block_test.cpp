#include "platform/verinfo.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

const QString kProbe = QStringLiteral(PV_VERSION_PROBE);

TEST(VersionBlock, ProgramBuiltWithVersion1234ShowsItsTexts)
{
    const platform::TVerInfo info(kProbe);
    ASSERT_TRUE(info.HasVerInfo());
    EXPECT_EQ(info.FixedFileInfo().dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info.FixedFileInfo().dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(info.FixedFileInfo().dwFileVersionLS, 0x00030004u);
    ASSERT_EQ(info.TranslationCount(), 1);
    EXPECT_EQ(info.GetTranslation(0), "040904b0");
    EXPECT_EQ(info.GetString(info.GetTranslation(0), "FileVersion"), "1.2.3.4");

    EXPECT_EQ(platform::VersionLabelText(kProbe), "Version: 1.2.3.4, Probe build, Copyright \"Probe\" 2024");
}

TEST(VersionBlock, ProgramWithoutBlockShowsTheMissingTexts)
{
    // The test program itself is built without a version block.
    const QString self = QCoreApplication::applicationFilePath();
    EXPECT_FALSE(platform::TVerInfo(self).HasVerInfo());
    EXPECT_EQ(platform::VersionLabelText(self), "Version: Missing version, Missing comment, Missing legal copyright");
}

} // namespace
