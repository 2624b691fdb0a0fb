// Zip archives as downloaded: testing and extracting into a scratch folder under
// small limits.
#include "FuzzSupport.h"

#include "common/Utils/Zip.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    namespace fs = std::filesystem;
    // The process id keeps fuzzers running side by side out of each other's folder.
    static const fs::path scratch = NoctiloFuzz::ScratchRoot() / ("noctilo-fuzz-zip-" + std::to_string(getpid()));
    // Set once, before the first archive is opened: 64 entries, 1 MiB for one entry and 4 MiB in
    // total.
    static bool limited = [] {
        Morvane::Zip::SetLimits({.maxEntries = 64, .maxEntryBytes = 1 << 20, .maxTotalBytes = 4 << 20});
        return true;
    }();
    (void)limited;
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch / "out");
    const std::string archive = (scratch / "in.zip").string();
    // The temporary stream closes at the end of this statement, so the archive is flushed before
    // Zip opens it by name.
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        (void)Morvane::Zip::TestArchive(archive);
    } catch (const std::runtime_error&) {
    }
    // A separate try block lets extraction run even when the test above threw.
    try {
        Morvane::Zip::ExtractFiles(archive, (scratch / "out").string());
    } catch (const std::runtime_error&) {
    }
    // Nothing may land outside the output folder.
    for (const auto& e : fs::directory_iterator(scratch))
        if (e.path().filename() != "out" && e.path().filename() != "in.zip") __builtin_trap();
    fs::remove_all(scratch, ec);
    return 0;
}
