// The shipped binary on a fresh home whose quiz server (named in the
// environment) does not answer, as a quiz link meets it: the quiz screen
// opens over the sky and shows the request error, wrapped inside the screen;
// no error line is anything but a request that found no server.
#include "tests/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

TEST(QuizBinaryRun, AQuizLinkOnAFreshHomeOpensTheScreenWithTheWrappedRequestError) {
    const auto home = std::filesystem::temp_directory_path() / ("noctilo-quizbinary-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::string output;
    constexpr int W = 360, H = 640;
    // Nothing listens on the discard port of the loopback address.
    const auto picture =
        AppTestSupport::RunHeadless(home, home / "quizzes.png", W, H, "noctilo2://show/quizzes", &output,
                                    AppTestSupport::kSettledFrames, "NOCTILO_SERVER_MAIN=http://127.0.0.1:9");
    std::filesystem::remove_all(home);
    EXPECT_NE(output.find("new: Morvane.Noctilo.Quizzes.QuizFeedView"), std::string::npos) << output;
    // The list request fails once, and every error line is a request that found no server to answer it.
    std::size_t quizErrors = 0;
    for (std::size_t at = output.find("[error]"); at != std::string::npos; at = output.find("[error]", at + 1)) {
        const std::string line = output.substr(at, output.find('\n', at) - at);
        quizErrors += line == "[error] QuizInfoProvider.Request: request status: ConnectionError";
        EXPECT_TRUE(line.find("ConnectionError") != std::string::npos ||
                    line.find("Couldn't connect to server") != std::string::npos)
            << line;
    }
    EXPECT_EQ(quizErrors, 1u);
    ASSERT_EQ(picture.width, W);
    ASSERT_EQ(picture.height, H);
    // Light text pixels in the middle band: two lines, none touching the screen's sides.
    std::set<int> textRows;
    int nearSide = 0;
    for (int y = H / 3; y < 2 * H / 3; ++y)
        for (int x = 0; x < W; ++x) {
            const uint8_t* p = &picture.argb[(static_cast<size_t>(y) * W + x) * 4];
            if (p[1] > 170 && p[2] > 170 && p[3] > 170) {
                textRows.insert(y);
                if (x < 8 || x >= W - 8) ++nearSide;
            }
        }
    int lines = 0;
    for (auto it = textRows.begin(); it != textRows.end(); ++it)
        if (it == textRows.begin() || *std::prev(it) != *it - 1) ++lines;
    EXPECT_EQ(lines, 2) << "the error text is not on two lines";
    EXPECT_EQ(nearSide, 0) << "the error text runs to the screen's sides";
}

} // namespace
