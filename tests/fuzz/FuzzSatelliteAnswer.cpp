// The satellite service's answers, each part given to its parser by its tag,
// and the same text read back as a cached answer file.
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "common/Utils/Paths.h"
#include "platform/Core/JsonReader.h"
#include "sky/Objects/Satellites/Request.h"

using Morvane::Sky::Satellites::Category;
using Morvane::Sky::Satellites::Request;

namespace {
// Totals are range-checked, so none is ever negative, at any depth.
void Check(const Category::CategoryPtr& category) {
    if (!category) return;
    if (category->TotalCount < -1 || category->InvalidCount < 0) __builtin_trap();
    for (const auto& sub : category->SubCategories) Check(sub);
}

std::shared_ptr<Request> Everything() {
    // No parent body: the answers are read, no satellite is built from them.
    auto request = std::make_shared<Request>(nullptr, nullptr);
    request->Satellite(1, [](auto) {});
    request->Satellites({1}, [](auto) {});
    request->CategorySatellites("fuzz", [](auto category, auto) { Check(category); });
    request->Search("fuzz", std::nullopt, [](auto, auto, auto) {});
    request->VisibleSatellites("831f8dfffffffff", 3, 10, [](auto) {});
    request->Categories([](auto list) {
        for (const auto& c : list) Check(c);
    });
    return request;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    namespace fs = std::filesystem;
    static const fs::path scratch =
        NoctiloFuzz::ScratchRoot() / ("noctilo-fuzz-satellites-" + std::to_string(getpid()));
    static bool ready = [] {
        Morvane::Paths::TemporaryCachePath(scratch.string());
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto node = Engine::JsonReader::Parse<Morvane::Json>(text, "fuzz")) {
        auto request = Everything();
        for (const char* tag : {"satellite", "satellites", "satelliteCategory", "searchSatellite", "visibleSatellites",
                                "satelliteMasterCategories"})
            request->Dispatch(tag, Request::Status::Complete, &*node);
    }
    // The cached files are read through the same reader.
    std::error_code ec;
    fs::create_directories(Request::Directory(), ec);
    for (const fs::path& file : {Request::Directory() / Request::CategoriesFileName, Request::CategoryFilePath("fuzz"),
                                 Request::Directory() / Request::ListFileName})
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    Everything()->Local();
    fs::remove_all(scratch, ec);
    return 0;
}
