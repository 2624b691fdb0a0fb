/*
 * Brings missing bundles of small bodies from the server to disk and records their arrival in the
 * objects database. The RequestUpdate overloads choose records and hand each to Check, which
 * decides what is lacking and starts one LoadBundle per bundle. The rest runs later, in callbacks:
 * Verify compares the digest, and Finish tests the bundle, moves it into place and updates the
 * flags. Both are static and receive the download and database through shared pointers, so they
 * need no loader. A step that fails ends the chain before a flag is stored, which is why a later
 * request picks the bundle up again.
 */
#include "app/Objects/Solar/SmallSolarObjectAssetsLoader.h"
#include "platform/Core/JsonReader.h"

#include "app/Objects/Sky/PathManagerTune.h"
#include "common/Network/DownloadFile.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/FileSha256.h"
#include "common/Utils/Paths.h"
#include "common/Utils/ThreadPool.h"
#include "common/Utils/UriEscape.h"
#include "platform/Bundles/AssetBundle.h"
#include "platform/Core/Debug.h"
#include "sky/DB/Objects/IObjectsDB.h"
#include "sky/DB/Objects/ObjectsDB.h"
#include "sky/Objects/SkyObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Morvane::Noctilo {

namespace fs = std::filesystem;
using Record = Sky::DB::ObjectsDAL::EllipticalObject;

namespace {

constexpr const char* kMesh = "Mesh";
constexpr const char* kMain = "Main";
constexpr const char* kBump = "Bump";
constexpr const char* kTemp = "Temp";

// The error_code overload turns an unreadable path into false instead of an exception. A folder of
// that name does not count.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Only a JSON true counts: a missing key, the number 1 or the text "true" all read as false.
bool FlagOf(const nlohmann::json& config, const char* key) {
    auto it = config.find(key);
    return it != config.end() && it->is_boolean() && it->get<bool>();
}

// The digest the listing gives for one bundle kind ("sha256": {"Mesh": ..., ...}), lower-cased;
// empty when it gives none.
std::string ListedSha256(const nlohmann::json& config, const char* kind) {
    // A digest entry of the wrong type is treated like none at all, and Verify then goes straight
    // to Finish.
    auto digests = config.find("sha256");
    if (digests == config.end() || !digests->is_object()) return "";
    auto it = digests->find(kind);
    if (it == digests->end() || !it->is_string()) return "";
    std::string hex = it->get<std::string>();
    // Verify compares digests as plain text, so the case has to be settled here. The unsigned char
    // parameter matters because tolower is undefined for negative values other than EOF.
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return hex;
}

// The name as it appears in log messages, without the bundle suffix.
std::string StemOf(const Record& record) {
    std::string stem = record.name.value_or("");
    for (char& c : stem)
        if (c == '/') c = '_';
    return stem;
}

} // namespace

// One bundle on its way: where it comes from and goes, and whose it is.
struct SmallSolarObjectAssetsLoader::Download {
    std::string typeFolder, kind, fileName;
    Record record;
    bool model = false, texture = false;
    std::string finalPath, tempPath, bundlePath;
    std::string sha256; // what the listing says the bundle's bytes hash to; empty: it says nothing
};

SmallSolarObjectAssetsLoader::SmallSolarObjectAssetsLoader(std::shared_ptr<Sky::DB::IObjectsDB> db)
    : db_(std::move(db)) {}

// The shared database is looked up at each call, not when the loader is made.
std::shared_ptr<Sky::DB::IObjectsDB> SmallSolarObjectAssetsLoader::Db() const {
    return db_ ? db_ : Sky::DB::ObjectsDB::Database();
}

std::string SmallSolarObjectAssetsLoader::TypeFolder(Sky::SkyObjectType kind) {
    switch (kind) {
    case Sky::SkyObjectType::Asteroid: return "Asteroids";
    case Sky::SkyObjectType::Dwarf: return "Dwarfs";
    case Sky::SkyObjectType::Comet: return "Comets";
    // The empty name doubles as the sign for a kind this loader does not handle; RequestUpdate and
    // Check both stop on it.
    default: return "";
    }
}

// "C/1995 O1" becomes "C_1995 O100.engine3d". Without the replacement the slash would be taken as
// a folder. The same name is used on disk and, percent-encoded, in the address.
std::string SmallSolarObjectAssetsLoader::BundleFileName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == '/') c = '_';
    return out + FileSuffix;
}

std::string SmallSolarObjectAssetsLoader::PercentEncode(const std::string& text) {
    return Morvane::EscapeUriData(text);
}

void SmallSolarObjectAssetsLoader::RequestUpdate() {
    for (const Record& record : Db()->EllipticalObjects()) Check(record);
}

void SmallSolarObjectAssetsLoader::RequestUpdate(Sky::SkyObjectType kind) {
    if (TypeFolder(kind).empty()) return;
    for (const Record& record : Db()->EllipticalObjects())
        if (record.type == static_cast<std::int32_t>(kind)) Check(record);
}

void SmallSolarObjectAssetsLoader::RequestUpdate(const Sky::SkyObject& object) {
    // An object without an elliptical record is passed over silently.
    if (auto record = Db()->GetElliptical(object.id())) Check(*record);
}

void SmallSolarObjectAssetsLoader::Check(const Record& record) {
    // The cheap conditions come first, so the config is parsed only for server records of a
    // handled type that have one.
    if (!record.fromServer) return;
    const auto kind = static_cast<Sky::SkyObjectType>(record.type);
    const std::string typeFolder = TypeFolder(kind);
    if (typeFolder.empty()) return;
    const std::string config = record.config.value_or("");
    if (config.empty()) return;
    nlohmann::json parsed;
    try {
        parsed = Engine::JsonReader::ParseOrThrow(config, "the config");
    } catch (const std::exception& e) {
        // A config that cannot be parsed costs only its own record; a RequestUpdate going through
        // the whole list carries on with the next.
        Engine::Debug::LogError("SmallSolarObjectAssetsLoader.RequestUpdate: Can't parse: " + StemOf(record) +
                                ". Exception: " + e.what());
        return;
    }
    if (!parsed.is_object()) return;
    const bool model = FlagOf(parsed, "model"), texture = FlagOf(parsed, "texture");
    const std::string fileName = BundleFileName(record.name.value_or(""));
    const std::string content = ContentFolder ? ContentFolder() : PathManagerTune::ExtendedSolarSystemPathPrefix();
    // Starts one bundle. The three paths are settled before anything is requested, and a name that
    // SafeJoin refuses for one of them stops this bundle with a log line.
    auto start = [&](const char* bundleKind) {
        const std::string kindFolder = content + "/" + typeFolder + "/" + bundleKind;
        auto finalPath = Paths::SafeJoin(kindFolder, fileName);
        auto tempPath = Paths::SafeJoin(kindFolder + "/" + kTemp, fileName);
        auto bundlePath = Paths::SafeJoin(content + "/" + typeFolder, fileName);
        if (!finalPath || !tempPath || !bundlePath) {
            Engine::Debug::LogError("SmallSolarObjectAssetsLoader.RequestUpdate: Unsafe file name: " + StemOf(record));
            return;
        }
        auto download = std::make_shared<Download>();
        *download = Download{typeFolder, bundleKind, fileName,  record,      model,
                             texture,    *finalPath, *tempPath, *bundlePath, ListedSha256(parsed, bundleKind)};
        LoadBundle(std::move(download));
    };
    // A bundle is fetched only if the listing offers it and the record's flag says it is not there
    // yet. Model and texture are independent, so one record can start up to three downloads: a
    // comet's Mesh, Main and Bump.
    if (model && record.hasModel == 0) start(kMesh);
    if (texture && !record.hasTexture) {
        start(kMain);
        if (kind == Sky::SkyObjectType::Comet) start(kBump);
    }
}

void SmallSolarObjectAssetsLoader::LoadBundle(std::shared_ptr<Download> download) {
    const std::string address = (AddressPrefix ? AddressPrefix() : PathManagerTune::ExtendedSolarSystemUrlPrefix()) +
                                "/" + download->kind + "/" + PercentEncode(download->fileName);
    std::error_code ec;
    // Temp lies inside the kind folder, so this also creates the folder that Finish moves the file
    // into.
    fs::create_directories(fs::path(download->tempPath).parent_path(), ec);
    // The completion holds what it needs, so it outlives the loader safely.
    Network::DownloadFile::EnqueueLoad(address, download->tempPath,
                                       [db = Db(), download](Network::DownloadFile::DownloadStatus status) {
                                           // Any other status ends here with the flags untouched,
                                           // so the bundle is still wanted at the next request.
                                           if (status == Network::DownloadFile::DownloadStatus::Complete)
                                               Verify(download, db);
                                       });
}

void SmallSolarObjectAssetsLoader::Verify(std::shared_ptr<Download> download, std::shared_ptr<Sky::DB::IObjectsDB> db) {
    if (download->sha256.empty()) {
        Finish(*download, *db);
        return;
    }
    // A bundle may run to megabytes: hashed on the pool, the rest back on the main thread.
    ThreadPool::QueueUserWorkItem([download, db] {
        // The value is empty when the file could not be read. An empty optional equals no string,
        // so that case takes the mismatch branch below.
        auto actual = FileSha256::Hex(download->tempPath);
        Dispatcher::Add([download, db, actual = std::move(actual)] {
            if (actual == download->sha256) {
                Finish(*download, *db);
                return;
            }
            Engine::Debug::LogError(
                "SmallSolarObjectAssetsLoader.LoadBundle: Checksum mismatch: " + download->tempPath + ". Expected " +
                download->sha256 + ", got " + actual.value_or("an unreadable file"));
            std::error_code ignored;
            // The rejected file is removed from Temp only; a bundle installed earlier stays as it
            // was.
            fs::remove(download->tempPath, ignored);
        });
    });
}

void SmallSolarObjectAssetsLoader::Finish(const Download& download, Sky::DB::IObjectsDB& db) {
    // A download that is not a readable bundle never takes the old file's place.
    std::string error;
    // Loaded just as a test: the result is dropped at once, before the file is moved.
    if (!Engine::AssetBundle::LoadFromFile(download.tempPath, &error)) {
        Engine::Debug::LogError("SmallSolarObjectAssetsLoader.LoadBundle: Not a bundle: " + download.tempPath +
                                ". Exception: " + error);
        std::error_code ignored;
        fs::remove(download.tempPath, ignored);
        return;
    }
    std::error_code ec;
    // If the old file cannot be deleted, it stays in place and no flag is stored. When there is no
    // old file, the first condition skips the deletion.
    if (fs::exists(download.finalPath, ec) && !fs::remove(download.finalPath, ec)) {
        Engine::Debug::LogError("SmallSolarObjectAssetsLoader.LoadBundle: Can't delete file: " + download.finalPath +
                                ". Exception: " + ec.message());
        return;
    }
    fs::rename(download.tempPath, download.finalPath, ec);
    if (ec) {
        Engine::Debug::LogError("SmallSolarObjectAssetsLoader.LoadBundle: Can't move file: " + download.tempPath +
                                ". Exception: " + ec.message());
        return;
    }
    // The stored row, not the one the check read: another bundle may have stored its flag meanwhile.
    Record record = db.GetElliptical(download.record.id).value_or(download.record);
    if (download.kind == kMesh) {
        record.hasModel = 1;
        db.UpdateElliptical(record);
        return;
    }
    const bool comet = download.record.type == static_cast<std::int32_t>(Sky::SkyObjectType::Comet);
    // A comet needs both Main and Bump. Whichever arrives first finds the other missing and
    // returns without a flag; the second finds both and stores it. Other bodies need Main alone.
    // The mesh is not asked for, as it has its own flag.
    if (!IsEllipticalBundlesLoaded(download.bundlePath, comet, true, false)) return;
    record.hasTexture = true;
    db.UpdateElliptical(record);
}

bool SmallSolarObjectAssetsLoader::IsEllipticalBundlesLoaded(const std::string& bundlePath, bool bumpCheck,
                                                             bool textureCheck, bool meshCheck) {
    // For "pack/Comets/X00.engine3d" with the texture and bump checks on, the files looked for are
    // "pack/Comets/Main/X00.engine3d" and "pack/Comets/Bump/X00.engine3d". Nothing has to exist at
    // bundlePath itself, and the contents are not opened.
    const fs::path path(bundlePath);
    const std::string fileName = path.filename().string();
    const std::string base = path.parent_path().string();
    // A bare file name has no folder to search, so the answer is false even when no check is asked
    // for.
    if (base.empty()) return false;
    if (textureCheck && !Exists(base + "/" + kMain + "/" + fileName)) return false;
    if (meshCheck && !Exists(base + "/" + kMesh + "/" + fileName)) return false;
    if (bumpCheck && !Exists(base + "/" + kBump + "/" + fileName)) return false;
    return true;
}

} // namespace Morvane::Noctilo
