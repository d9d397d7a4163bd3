// The calculation's points for a table of varied parts stay what they were when the table was
// recorded, to the last of 8 printed decimals.
#include "goldenparts.h"
#include "goldenxyz.h"
#include "support/locale_guard.h"

#include <gtest/gtest.h>

namespace {

TEST(GoldenPoints, EveryPartGivesItsRecordedPoints)
{
    const testsupport::TScopedDefaultLocale c(testsupport::CLocale());
    const auto &golden = goldenparts::GoldenOutput();
    const auto parts = goldenparts::Parts();
    ASSERT_EQ(parts.size(), golden.size());
    for (const goldenparts::TGoldenPart &part : parts) {
        const auto it = golden.find(part.Name);
        ASSERT_NE(it, golden.end()) << part.Name;
        EXPECT_EQ(goldenparts::DriverOutput(part).toStdString(), std::string(it->second)) << part.Name;
    }
}

} // namespace
