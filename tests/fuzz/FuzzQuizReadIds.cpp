// The file of quiz ids the user has seen: whatever it holds reads as a set,
// and that set written and read again is the same set.
#include "FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/Quizzes/Provider/QuizInfoProvider.h"
#include "common/Utils/Paths.h"

using namespace Morvane::Noctilo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    static const std::filesystem::path folder = [] {
        auto path = NoctiloFuzz::ScratchRoot() / ("fuzz_QuizReadIds_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        Morvane::Paths::TemporaryCachePath(path.string());
        return path;
    }();
    {
        std::ofstream out(folder / Quizzes::QuizInfoProvider::ReadItemIDsFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ContentFeeds::ContentFeedService<Quizzes::QuizFeedTraits> service(nullptr);
    const auto ids = service.LoadReadItemIDs();
    service.SaveReadItemIDs(ids);
    if (service.LoadReadItemIDs() != ids) std::abort();
    return 0;
}
