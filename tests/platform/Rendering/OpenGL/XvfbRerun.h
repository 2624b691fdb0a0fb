#pragma once
// Window tests need a display; without one the test runs itself again under
// a virtual X server and reports that run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace TestSupport {

inline bool RerunUnderXvfb(const std::string& filter) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Tests run in parallel: start the search for a free server number at one of our own.
    std::string server = std::to_string(100 + getpid() % 5000);
    std::string command = "xvfb-run -a -n " + server + " '" + self + "' --gtest_filter=" + filter + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Goes on only with a display; without one the current test is run again
// under xvfb-run (or skipped when there is none) and this run returns.
#define NOCTILO_NEEDS_DISPLAY()                                                                                        \
    do {                                                                                                               \
        if (!std::getenv("DISPLAY")) {                                                                                 \
            if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)                                              \
                GTEST_SKIP() << "no display and no xvfb-run";                                                          \
            const auto* info_ = ::testing::UnitTest::GetInstance()->current_test_info();                               \
            EXPECT_TRUE(::TestSupport::RerunUnderXvfb(std::string(info_->test_suite_name()) + "." + info_->name()));   \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)

} // namespace TestSupport
