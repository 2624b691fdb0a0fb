#pragma once
#include <memory>
#include <optional>
#include <string>

#include "sky/DB/Media/IMediaDB.h"

namespace Morvane::Sky {

// The shared media store of the app.
class MediaDB {
public:
    // Created once, on first use, at the default place; kept for the life of the app.
    static IMediaDB& Instance();
    static std::unique_ptr<IMediaDB> Create(const std::optional<std::string>& dbPath = std::nullopt);
    static std::string DbFilename();
    static std::string CombineInBundleDbPath();
};

} // namespace Morvane::Sky
