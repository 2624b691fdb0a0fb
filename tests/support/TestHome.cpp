#include "tests/support/TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Every test process keeps its data and cache in a folder of its own, so a test
// never reads settings another test (or the user's own copy of the app) left
// behind, and never writes into the user's folders. A test that needs a home
// of its own still sets one; a home given from outside is kept.
namespace {

struct TestHome {
    std::string path;
    TestHome() {
        if (const char* given = std::getenv("NOCTILO_HOME"); given && *given) return;
        std::string name = (std::filesystem::temp_directory_path() / "noctilo-test-XXXXXX").string();
        if (!mkdtemp(name.data())) return;
        path = name;
        setenv("NOCTILO_HOME", path.c_str(), 1);
    }
    ~TestHome() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;
};

const TestHome home;

} // namespace

void TestSupport::RestoreProcessHome() {
    if (home.path.empty()) unsetenv("NOCTILO_HOME");
    else setenv("NOCTILO_HOME", home.path.c_str(), 1);
}
