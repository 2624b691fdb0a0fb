#include "app/Objects/Sky/SupportedScalesProvider.h"

#include "common/Utils.h"
#include "tests/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Morvane::Utils;
using Morvane::Noctilo::SupportedScalesProvider;

// The table is the process's; each test leaves it as it found it.
class SupportedScales : public ::testing::Test {
protected:
    ~SupportedScales() override {
        Utils::SupportedScales = saved_;
        Utils::ResetPixelScale();
    }

private:
    std::vector<float> saved_ = Utils::SupportedScales;
};

TEST_F(SupportedScales, TheProviderInstallsEveryHalfStepFromOneToFour) {
    SupportedScalesProvider provider;
    EXPECT_EQ(Utils::SupportedScales, (std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f}));
    struct Case {
        float measured, rounded;
    };
    // The nearest by ratio; the half steps the former table lacked now win.
    for (const Case& c : {Case{0.7f, 1.0f}, Case{1.2f, 1.0f}, Case{1.3f, 1.5f}, Case{2.4f, 2.5f}, Case{2.8f, 3.0f},
                          Case{3.3f, 3.5f}, Case{3.8f, 4.0f}, Case{6.0f, 4.0f}}) {
        EXPECT_FLOAT_EQ(Utils::RoundToSupported(c.measured), c.rounded) << c.measured;
    }
}

// A screen whose measured big scale is about 2.5 (1800 pixels on its short side at the
// headless 160 dpi) draws at 2.5: the start-up list installed the table before the
// first scale was asked for (the former table would give 3).
TEST(SupportedScalesHeadless, TheAppDrawsAtAHalfStepScale) {
    const fs::path home = fs::temp_directory_path() / "noctilo-scales";
    fs::remove_all(home);
    fs::create_directories(home);
    std::string out;
    AppTestSupport::RunHeadless(home, home / "frame.png", 2400, 1800, "--location 51.48,0", &out, 3);
    EXPECT_NE(out.find("roundedPixelScale(1):2.5\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("roundedPixelScale(1):3\n"), std::string::npos) << out;
    fs::remove_all(home);
}

} // namespace
