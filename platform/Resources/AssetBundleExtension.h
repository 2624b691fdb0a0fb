#pragma once

namespace Engine {

// The file extension of our asset bundles (a zip with a manifest.json), the
// same for shipped, downloaded and local bundles and on the server.
inline constexpr const char* AssetBundleExtension = "bundle";

} // namespace Engine
