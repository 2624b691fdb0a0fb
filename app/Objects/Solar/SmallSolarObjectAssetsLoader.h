#pragma once
#include "sky/DB/Objects/ObjectsDAL.h"
#include "sky/Objects/Base/IObjectsLoader.h"

#include <functional>
#include <memory>
#include <string>

namespace Morvane::Sky::DB {
class IObjectsDB;
}

namespace Morvane::Noctilo {

// Fetches the model and texture bundles the catalogue server offers for small
// bodies (asteroids, dwarf planets, comets) into the extended solar-system
// pack: <pack>/<type folder>/<Mesh|Main|Bump>/<name with "_" for "/">00.engine3d,
// downloaded through <pack>/<type folder>/<kind>/Temp from <address>/<kind>/<name>
// (the name percent-encoded). A download whose listing gives its SHA-256
// ("sha256": {"Mesh"|"Main"|"Bump": hex}) must hash to it, or it is discarded
// and logged; it is then opened as a bundle before it replaces the old file,
// and the record's flags are stored only once every bundle of its kind is in
// place, so a failure leaves the record to be tried again. Keeps no state
// between downloads. Main thread; the hashing runs on the pool.
class SmallSolarObjectAssetsLoader : public Sky::IObjectsLoader {
public:
    static constexpr const char* FileSuffix = "00.engine3d";

    // Without a database the shared objects database; without folders the pack's.
    explicit SmallSolarObjectAssetsLoader(std::shared_ptr<Sky::DB::IObjectsDB> db = nullptr);
    std::function<std::string()> ContentFolder;
    std::function<std::string()> AddressPrefix;

    void RequestUpdate() override;
    void RequestUpdate(Sky::SkyObjectType kind) override;
    void RequestUpdate(const Sky::SkyObject& object) override;

    // Whether the bundles asked for exist beside bundlePath (its folder / kind / its file name).
    static bool IsEllipticalBundlesLoaded(const std::string& bundlePath, bool bumpCheck, bool textureCheck,
                                          bool meshCheck);
    // "Asteroids", "Dwarfs", "Comets"; empty for any other kind.
    static std::string TypeFolder(Sky::SkyObjectType kind);
    // The name with every "/" replaced by "_", then the bundle suffix.
    static std::string BundleFileName(const std::string& name);
    // Every byte but the unreserved ones (letters, digits, "-._~") as %XX.
    static std::string PercentEncode(const std::string& text);

private:
    struct Download;
    void Check(const Sky::DB::ObjectsDAL::EllipticalObject& record);
    void LoadBundle(std::shared_ptr<Download> download);
    static void Verify(std::shared_ptr<Download> download, std::shared_ptr<Sky::DB::IObjectsDB> db);
    static void Finish(const Download& download, Sky::DB::IObjectsDB& db);
    std::shared_ptr<Sky::DB::IObjectsDB> Db() const;

    std::shared_ptr<Sky::DB::IObjectsDB> db_;
};

} // namespace Morvane::Noctilo
