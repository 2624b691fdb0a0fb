/*
 * Collects static helpers for screen scales, paths and files, text, scene trees and render texture
 * formats. The scale functions share caches guarded by gScaleMutex: pixelScale computes the raw
 * pair, NotRoundedPixelScale keeps it and PixelScale keeps the rounded value until ResetPixelScale
 * clears both. File writes come in a throwing form and a Safe form that returns false, and both go
 * through WriteAtomically, while WriteAllTextReplacing has its own temporary file. Render texture
 * support is remembered in a map that has no lock, so those calls belong on one thread.
 */
#include "common/Utils.h"
#include "platform/Resources/AssetBundleExtension.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Analytics/CrashReportHelper.h"
#include "common/Device.h"
#include "common/Localization/Localization.h"
#include "common/Utils/JavaHelper.h"
#include "platform/Android/AndroidJavaClass.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/GL.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/Renderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Text/Utf16.h"

namespace Morvane {
namespace fs = std::filesystem;

namespace {

// --- Pixel scales.

std::mutex gScaleMutex;
// Index 0 is the small scale and 1 the big one; 0.0 stands for not computed yet.
std::array<float, 2> gNotRounded{0.0f, 0.0f};
std::array<float, 2> gRounded{0.0f, 0.0f};

float Shorter() { return static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height())); }

// Weighs the shorter side against 768 by a quarter and the density against 132 by three quarters:
// 1536 pixels at 264 dpi give 0.5 + 1.5 = 2. An unknown density of 0 gives 1.
float SmallFormula(float m, float dpi) { return dpi == 0.0f ? 1.0f : 0.25f * m / 768.0f + 0.75f * dpi / 132.0f; }

float BigFormula(float m, float dpi) {
    if (dpi == 0.0f) return 1.5f;
    // The shorter side in centimetres. For 1080 pixels at 400 dpi this is about 6.86, and the
    // result about 2.76; the check for 0 above keeps the division valid.
    float c = m / dpi * 2.54f;
    return dpi * ((c - 4.987f) * 0.024512308f + 0.375f) / 2.54f / 24.0f;
}

// Shortest round-trip text of a float ("3", "1.5", "2.6243").
std::string FloatText(float v) { return Engine::DotNetFormat::ToString(v); }

// --- UTF-8.

bool Decode(const std::string& s, size_t& i, char32_t& out) {
    // Returning false means the end of the text. Otherwise i moves forward by at least one byte,
    // which is what ends the loop in LocalizeGreek.
    if (i >= s.size()) return false;
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text yields U+FFFD and
    // uses up one byte, so decoding picks up again at the next.
    if (extra < 0 || i + extra >= s.size()) {
        out = 0xFFFD;
        ++i;
        return true;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9 one more byte follows, the mask
    // is 0x1F, and 3 shifted by 6 joined with 0x29 gives U+00E9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out = cp;
    i += extra + 1;
    return true;
}

std::string Encode(char32_t cp) {
    std::string out;
    Engine::Utf16::AppendUtf8(out, cp);
    return out;
}

// α (U+03B1) to ω (U+03C9); the final sigma has no name.
const char* kGreekNames[] = {"Alpha", "Beta",   "Gamma",   "Delta", "Epsilon", "Zeta",    "Eta",  "Theta", "Iota",
                             "Kappa", "Lambda", "Mu",      "Nu",    "Xi",      "Omicron", "Pi",   "Rho",   nullptr,
                             "Sigma", "Tau",    "Upsilon", "Phi",   "Chi",     "Psi",     "Omega"};

// Null for characters outside the range and for the final sigma U+03C2 at index 17, so callers
// test the result.
const char* GreekTag(char32_t c) {
    if (c < 0x03B1 || c > 0x03C9) return nullptr;
    return kGreekNames[c - 0x03B1];
}

// Indexed by digit. 1, 2 and 3 lie in Latin-1 apart from the others, so the digit cannot be had by
// subtraction.
constexpr char32_t kSuperscripts[10] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079};

int SuperscriptDigit(char32_t c) {
    for (int d = 0; d < 10; ++d)
        if (kSuperscripts[d] == c) return d;
    return -1;
}

// "*" and "?" as the file system's search patterns use them.
bool Matches(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        // The star tries each possible tail, the empty one included: for "a.txt" and "*.txt" it
        // succeeds after skipping one character.
        for (size_t k = 0; k <= name.size(); ++k)
            if (Matches(name.substr(k), pattern.substr(1))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' && pattern[0] != name[0]) return false;
    return Matches(name.substr(1), pattern.substr(1));
}

// An empty file gives an empty string; none means that opening or reading failed.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// Has to be called before another system call changes errno.
std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// Writes into a temporary file beside the target, syncs it and renames it over
// the target; on any failure the temporary is removed and the target is as before.
void WriteAtomically(const std::string& path, const char* data, size_t size) {
    // The process id and the counter keep names apart between processes and threads, and O_EXCL
    // refuses a name that is already there.
    static std::atomic<unsigned> counter{0};
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw fs::filesystem_error("Utils.WriteAll: cannot create", path, LastError());
    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    auto fail = [&](const char* what) {
        // Saved first because close and unlink may overwrite errno.
        std::error_code cause = LastError();
        ::close(fd);
        ::unlink(tmp.c_str());
        throw fs::filesystem_error(what, path, cause);
    };
    // write may take fewer bytes than offered, so the loop goes on from done; an interrupted call
    // is simply repeated.
    for (size_t done = 0; done < size;) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("Utils.WriteAll: cannot write");
        done += static_cast<size_t>(n);
    }
    // Without the sync, a crash after the rename could leave the new name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) fail("Utils.WriteAll: cannot sync");
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        std::error_code cause = LastError();
        ::unlink(tmp.c_str());
        throw fs::filesystem_error("Utils.WriteAll: cannot close", path, cause);
    }
    // rename replaces the target in one step within a single file system, which is why the
    // temporary sits in the same folder.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::error_code cause = LastError();
        ::unlink(tmp.c_str());
        throw fs::filesystem_error("Utils.WriteAll: cannot replace", path, cause);
    }
}

// A package address as a path, or none for a scheme this platform cannot read.
std::optional<std::string> PackagePath(const std::string& path) {
    if (path.find("://") == std::string::npos) return path;
    if (path.rfind("file://", 0) == 0) return path.substr(7);
    Engine::Debug::LogError("Utils.LoadFromStreamingAssets: unsupported address " + path);
    return std::nullopt;
}

} // namespace

// --- Pixel scales.

float Utils::DeviceDPI() { return Device::dpi(); }
float Utils::DeviceSmallScale() { return pixelScale()[0]; }
float Utils::DeviceBigScale() { return pixelScale()[1]; }

std::array<float, 2> Utils::pixelScale() {
    float m = Shorter(), dpi = Device::dpi();
    float small = SmallFormula(m, dpi), big = BigFormula(m, dpi);
    if (m < 1080.0f && Device::IsSquare()) {
        small *= 0.5f;
        big *= 0.5f;
    }
    // At 1080 pixels and 500 dpi the small formula gives about 3.19 and the big one about 3.18, so
    // the minimum keeps the small scale from passing the big one.
    return {std::min(small, big), big};
}

float Utils::NotRoundedPixelScale(int type) {
    // Values other than 1 count as 0, which keeps the index inside the two-element caches.
    type = type == 1 ? 1 : 0;
    {
        std::lock_guard lock(gScaleMutex);
        if (gNotRounded[type] != 0.0f) return gNotRounded[type];
    }
    float value = pixelScale()[type];
    std::lock_guard lock(gScaleMutex);
    gNotRounded[type] = value;
    return value;
}

// Picks the supported scale with the smallest ratio, not the smallest difference. If 2 and 3 were
// neighbours in the list, 2.45 would go to 3, since 3 / 2.45 is 1.2245 and 2.45 / 2 is 1.225. On
// equal ratios the earlier entry stays.
float Utils::RoundToSupported(float s) {
    if (s <= 1.0f || SupportedScales.empty()) return 1.0f;
    float best = SupportedScales[0];
    float bestRatio = std::max(s, best) / std::min(s, best);
    for (float e : SupportedScales) {
        float ratio = std::max(s, e) / std::min(s, e);
        if (ratio < bestRatio) {
            best = e;
            bestRatio = ratio;
        }
    }
    return best;
}

float Utils::RoundPixelScale(int type) { return RoundToSupported(NotRoundedPixelScale(type)); }

float Utils::PixelScale(int type) {
    type = type == 1 ? 1 : 0;
    {
        std::lock_guard lock(gScaleMutex);
        if (gRounded[type] != 0.0f) return gRounded[type];
    }
    // RoundPixelScale locks gScaleMutex through NotRoundedPixelScale, and the mutex is not
    // recursive, so it must not be held here.
    float value = RoundPixelScale(type);
    {
        std::lock_guard lock(gScaleMutex);
        gRounded[type] = value;
    }
    Engine::Debug::Log("roundedPixelScale(" + std::to_string(type) + "):" + FloatText(value));
    // Reached when the cache had no value for this type, so the log and the crash report are not
    // written on each call. Both scales are reported whichever one was asked for.
    Metrics::CrashReportHelper::SetCustomKey("pixelScale", "small=" + FloatText(RoundPixelScale(0)) +
                                                               ", big=" + FloatText(RoundPixelScale(1)) +
                                                               ", Device DPI=" + FloatText(Device::dpi()));
    return value;
}

void Utils::ResetPixelScale() {
    std::lock_guard lock(gScaleMutex);
    gNotRounded = {0.0f, 0.0f};
    gRounded = {0.0f, 0.0f};
}

// Looks for the exact pair: 1334 and 750 give 2.5, while 750 and 1334 give 0. The callers below
// take 0 as not listed and fall back to the formulas.
float Utils::EditorPixelScale(int M, int m) {
    struct Row {
        int M, m;
        float scale;
    };
    static const Row rows[] = {{480, 320, 1},      {960, 640, 2},     {1136, 640, 2},  {1024, 768, 1.5f},
                               {1066, 1056, 1.5f}, {1334, 750, 2.5f}, {1792, 828, 2},  {1920, 1080, 3},
                               {2338, 1080, 3},    {2048, 1536, 3},   {2208, 1242, 3}, {2688, 1242, 3},
                               {2436, 1125, 3},    {2556, 1179, 3},   {2560, 1600, 3}, {2796, 1290, 3},
                               {2868, 1320, 3.5f}, {3072, 2048, 4},   {3840, 2560, 4}};
    for (auto& r : rows)
        if (r.M == M && r.m == m) return r.scale;
    return 0.0f;
}

float Utils::EditorPixelScaleSmall(int M, int m) {
    // These three sizes are tested ahead of the table because its values differ: 1024 by 768 gives
    // 1 here and 1.5 there.
    if (M == 1024 && m == 768) return 1;
    if (M == 2048 && m == 1536) return 2;
    if (M == 2868 && m == 1320) return 3;
    if (float t = EditorPixelScale(M, m); t != 0.0f) return t;
    return SmallFormula(static_cast<float>(m), Device::dpi());
}

float Utils::EditorPixelScaleBig(int M, int m) {
    if (float t = EditorPixelScale(M, m); t != 0.0f) return t;
    return BigFormula(static_cast<float>(m), Device::dpi());
}

std::string Utils::PrintPixelScale(const std::string& model) {
    float screenDpi = Engine::Screen::dpi();
    float m = Shorter();
    std::string text = "PIXEL SCALES FOR " + model + " are " + FloatText(NotRoundedPixelScale(0)) + " and " +
                       FloatText(NotRoundedPixelScale(1)) + "\nRounded PIXEL SCALES FOR " + model + " are " +
                       FloatText(PixelScale(0)) + " and " + FloatText(PixelScale(1)) +
                       "\nScreen DPI = " + FloatText(screenDpi) + ", Device DPI = " + FloatText(Device::dpi()) +
                       ", Screen size = " + FloatText(m) + "\nIs tablet = " + (Device::IsTablet() ? "True" : "False") +
                       ", tablet value = " + FloatText(screenDpi == 0.0f ? -1.0f : m / Device::dpi());
    Engine::Debug::Log(text);
    return text;
}

bool Utils::autorotateActive() {
    return Engine::Android::AndroidJavaClass("com.morvanetechnology.plugin.RotationLock")
               .CallStatic<int>("GetAutorotateSetting", JavaHelper::CurrentActivity()) == 1;
}

// --- Folders and paths.

std::string Utils::persistentDataPath() { return Engine::Application::persistentDataPath(); }
std::string Utils::otherPersistentDataPath() { return Engine::Application::persistentDataPath(); }
std::string Utils::StreamingAssetBundlePath() { return Engine::Application::streamingAssetsPath(); }

std::string Utils::GetAssetBundlesPath(const std::string& name) {
    return (fs::path(StreamingAssetBundlePath()) / name).string() + "." + Engine::AssetBundleExtension;
}

// "/a/b/c" with a count of 2 gives "/a", and "a/b/" with 1 gives "a". Going above the root or
// above a lone name gives an empty string, which ends the loop early.
std::string Utils::GetParentDirectory(const std::string& path, int count) {
    std::string current = path;
    for (int i = 0; i < count && !current.empty(); ++i) {
        fs::path p(current);
        if (p.has_relative_path() && p.filename().empty()) p = p.parent_path(); // "a/b/" is "a/b"
        current = p.has_relative_path() ? p.parent_path().string() : std::string();
    }
    return current;
}

bool Utils::IsFilePath(const std::string& path) {
    return path.rfind("file:", 0) == 0 || path.rfind("jar:file:", 0) == 0;
}

std::string Utils::AddFileScheme(const std::string& path) { return IsFilePath(path) ? path : "file://" + path; }

std::string Utils::ChangeExtension(const std::string& path, const std::string& extension) {
    // replace_extension with an empty text would strip the extension, so that case returns early.
    // Otherwise "a/b.txt" with "png" gives "a/b.png"; a missing dot is added.
    if (extension.empty()) return path;
    fs::path p(path);
    p.replace_extension(extension);
    return p.string();
}

// --- Existence and reading.

bool Utils::IsFileExists(const std::string& path) {
    if (path.empty()) return false;
    // No package archive on this platform: "jar:" addresses name nothing.
    if (path.rfind("jar:file:", 0) == 0) return false;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Three answers: none for a "file:" or "jar:file:" address, which is not looked up and does not
// run whenMissing; true for a file that is there; false after whenMissing has run.
std::optional<bool> Utils::IsFileExists(const std::string& path, const std::function<void()>& whenMissing) {
    if (IsFilePath(path)) return std::nullopt;
    if (!path.empty() && IsFileExists(path)) return true;
    if (whenMissing) whenMissing();
    return false;
}

std::optional<std::vector<uint8_t>> Utils::LoadBinaryFromStreamingAssets(const std::string& path) {
    auto file = PackagePath(path);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::string> Utils::LoadTextFromStreamingAssets(const std::string& path) {
    auto file = PackagePath(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

bool Utils::CopyFileFromStreamingAssets(const std::string& source, const std::string& destination) {
    auto bytes = LoadBinaryFromStreamingAssets(source);
    return bytes && WriteAllBytesSafe(destination, *bytes);
}

// --- Whole-file operations.

std::string Utils::ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw fs::filesystem_error("Utils.ReadAllText: cannot open", path, LastError());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw fs::filesystem_error("Utils.ReadAllText: cannot read", path, std::make_error_code(std::errc::io_error));
    return text;
}

std::vector<uint8_t> Utils::ReadAllBytes(const std::string& path) {
    std::string text = ReadAllText(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

void Utils::WriteAllText(const std::string& path, const std::string& text) {
    WriteAtomically(path, text.data(), text.size());
}

void Utils::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> Utils::ReadAllTextSafe(const std::string& path) { return ReadFile(path); }

std::optional<std::vector<uint8_t>> Utils::ReadAllBytesSafe(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool Utils::WriteAllTextSafe(const std::string& path, const std::string& text) {
    try {
        WriteAllText(path, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Uses one fixed temporary name per path and does not sync, unlike WriteAtomically, so two writers
// must not work on the same path at the same time.
bool Utils::WriteAllTextReplacing(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Buffered output may fail as late as the flush, so the stream is checked after it. The
        // block then closes the file before the rename.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (!ec) return true;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

bool Utils::WriteAllBytesSafe(const std::string& path, const std::vector<uint8_t>& bytes) {
    try {
        WriteAllBytes(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Utils::DeleteFileSafe(const std::string& path) {
    std::error_code ec;
    // A file that was not there counts as deleted, unless the check itself failed.
    if (!fs::exists(path, ec)) return !ec;
    fs::remove(path, ec);
    return !ec;
}

bool Utils::MoveFileSafe(const std::string& source, const std::string& destination) {
    std::error_code ec;
    // Tested before the destination is removed, so a missing source costs nothing.
    if (!fs::is_regular_file(source, ec)) return false;
    fs::remove(destination, ec);
    auto folder = fs::path(destination).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    ec.clear();
    fs::rename(source, destination, ec);
    if (ec) {
        // Across file systems a rename cannot work; copy then delete.
        ec.clear();
        fs::copy_file(source, destination, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
        fs::remove(source, ec);
    }
    return true;
}

// Files of the same name are overwritten and other files in the destination stay. Without
// copySubDirs, subfolders are left out. Errors are thrown, so a failure can leave a partial copy.
void Utils::DirectoryCopy(const std::string& source, const std::string& destination, bool copySubDirs) {
    if (!fs::is_directory(source))
        throw fs::filesystem_error("Source directory does not exist or could not be found", source,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    fs::create_directories(destination);
    for (auto& entry : fs::directory_iterator(source)) {
        auto target = fs::path(destination) / entry.path().filename();
        if (entry.is_regular_file()) fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        else if (copySubDirs && entry.is_directory()) DirectoryCopy(entry.path().string(), target.string(), true);
    }
}

// Lists the matching files of a folder before those of its subfolders. The pattern is tested on
// file names, not folder names, so the walk enters subfolders whatever they are called. Order
// within a folder is unspecified.
std::vector<std::string> Utils::GetAllFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> files, folders;
    for (auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && Matches(entry.path().filename().string(), pattern))
            files.push_back(entry.path().string());
        else if (entry.is_directory()) folders.push_back(entry.path().string());
    }
    for (auto& sub : folders) {
        auto below = GetAllFiles(sub, pattern);
        files.insert(files.end(), below.begin(), below.end());
    }
    return files;
}

std::vector<std::string> Utils::GetFiles(const std::string& folder, const std::vector<std::string>& patterns,
                                         bool recursive) {
    std::vector<std::string> out;
    // Results are grouped by pattern and not merged: "a.txt" appears twice for "*.txt" and "a*".
    for (auto& pattern : patterns) {
        if (recursive) {
            auto all = GetAllFiles(folder, pattern);
            out.insert(out.end(), all.begin(), all.end());
            continue;
        }
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && Matches(entry.path().filename().string(), pattern))
                out.push_back(entry.path().string());
    }
    return out;
}

std::shared_ptr<Engine::Texture2D> Utils::LoadTextureFromStreamingAssets(const std::string& path) {
    if (!IsFileExists(path)) return nullptr;
    auto bytes = LoadBinaryFromStreamingAssets(path);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    if (!texture->LoadImage(*bytes)) return nullptr;
    return texture;
}

// --- Texts.

std::string Utils::GetSizeString(int64_t size) {
    static const char* names[] = {"b", "kb", "mb", "gb", "tb"};
    if (size < 0) size = 0;
    int i = 0;
    float value = static_cast<float>(size);
    // Steps up while the amount is above 1024, so exactly 1024 stays "1024.0 b" and 1536 becomes
    // "1.5 kb". The limit of 4 keeps i inside names, so larger sizes stay in tb.
    while (i < 4 && (size >> (10 * i)) > 1024) {
        ++i;
        value = static_cast<float>(size >> (10 * (i - 1))) / 1024.0f;
    }
    return Engine::DotNetFormat::ToString(value, "0.0") + " " + names[i];
}

bool Utils::IsGreek(char32_t c) { return c >= 0x03B1 && c <= 0x03C9; }
bool Utils::IsSuperscript(char32_t c) { return SuperscriptDigit(c) >= 0; }

std::string Utils::LocalizeGreekAndSuperscript(const std::string& text, bool useEnglish) {
    if (text.empty()) return text;
    size_t i = 0;
    char32_t first = 0;
    Decode(text, i, first);
    const char* tag = GreekTag(first);
    std::string name;
    if (tag) name = Localization::Localize(tag, useEnglish, std::string("name"));
    size_t afterFirst = i;
    char32_t second = 0;
    int digit = -1;
    size_t afterSecond = i;
    // A text of one character makes Decode return false, and digit stays -1. One superscript is
    // converted: with "Alpha" as the name, "α²b" becomes "Alpha2b", and in "α¹²" the "²" stays.
    if (Decode(text, afterSecond, second)) digit = SuperscriptDigit(second);
    // Only a designation that starts with a named Greek letter is rewritten.
    if (!tag) return text;
    std::string out = name;
    size_t rest = afterFirst;
    if (digit >= 0) {
        out += static_cast<char>('0' + digit);
        rest = afterSecond;
    }
    return out + text.substr(rest);
}

std::string Utils::LocalizeGreek(const std::string& text) {
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        size_t start = i;
        char32_t c = 0;
        Decode(out, i, c);
        const char* tag = GreekTag(c);
        if (!tag) continue;
        std::string letter = out.substr(start, i - start);
        std::string name = Localization::Localize(tag, std::string("name"));
        // Every occurrence of the letter, from here to the end, gets the name.
        std::string before = out.substr(0, start), after = out.substr(start);
        // The search resumes behind the inserted name, so a name that contains the letter is not
        // replaced again and the loop ends.
        for (size_t at = after.find(letter); at != std::string::npos; at = after.find(letter, at + name.size()))
            after.replace(at, letter.size(), name);
        out = before + after;
        i = start + name.size();
    }
    return out;
}

std::string Utils::ConvertToSuperscript(int value, bool withPlus) {
    std::string out;
    if (value < 0) out = Encode(0x207B);
    else if (withPlus) out = Encode(0x207A);
    // Negated in 64 bits because the smallest int has no positive counterpart in int. -12 comes
    // out as "⁻¹²", and 0 with withPlus as "⁺⁰".
    int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    for (char d : std::to_string(magnitude)) out += Encode(kSuperscripts[d - '0']);
    return out;
}

// --- Scene walks.

void Utils::SetLayerRecursively(Engine::SceneObject* node, int layer) {
    if (!node) return;
    node->SetLayer(layer);
    for (int i = 0; i < node->childCount(); ++i) SetLayerRecursively(node->GetChild(i), layer);
}

// Goes depth first: the whole subtree of a child is searched before its next sibling, so a deep
// match can win over a later direct child. The node itself is not compared.
Engine::SceneObject* Utils::FindChildRecursively(Engine::SceneObject* node, std::string_view name) {
    if (!node) return nullptr;
    for (int i = 0; i < node->childCount(); ++i) {
        Engine::SceneObject* child = node->GetChild(i);
        if (child->name() == name) return child;
        if (auto* found = FindChildRecursively(child, name)) return found;
    }
    return nullptr;
}

void Utils::UpdateTransformRecursively(Engine::SceneObject* node,
                                       const std::function<void(Engine::SceneObject&)>& action) {
    if (!node || !action) return;
    // The parent is handled before its children, and childCount is read again on each turn, so
    // children that the action adds to the node are visited as well.
    action(*node);
    for (int i = 0; i < node->childCount(); ++i) UpdateTransformRecursively(node->GetChild(i), action);
}

void Utils::UpdateMaterialRecursively(Engine::SceneObject* node, const std::function<void(Engine::Material&)>& action) {
    if (!node || !action) return;
    for (auto* renderer : node->GetComponentsInChildren<Engine::Renderer>(true))
        for (auto& material : renderer->materials())
            if (material) action(*material);
}

void Utils::UpdateSharedMaterialRecursively(Engine::SceneObject* node,
                                            const std::function<void(Engine::Material&)>& action) {
    if (!node || !action) return;
    // A material shared by several renderers reaches the action once for each of them, so the
    // action should bear repeated runs.
    for (auto* renderer : node->GetComponentsInChildren<Engine::Renderer>(true))
        for (auto& material : renderer->sharedMaterials())
            if (material) action(*material);
}

std::string Utils::GetSceneObjectPath(const Engine::SceneObject* node) {
    std::string path;
    // Climbs to the root and puts each name in front, giving "/Root/Panel/Icon"; null gives an
    // empty string.
    for (auto* o = node; o; o = o->parent()) path = "/" + o->name() + path;
    return path;
}

bool Utils::SearchFunction(const std::string& text, const std::string& search) {
    // The pattern "(\s|^s)" + term, matched by hand so that the term is always
    // literal text: characters of the search that a pattern would read as
    // syntax ("." "*" "(" ...) match only themselves.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto termAt = [&](size_t pos) {
        if (pos + search.size() > text.size()) return false;
        for (size_t k = 0; k < search.size(); ++k)
            if (lower(text[pos + k]) != lower(search[k])) return false;
        return true;
    };
    if (!text.empty() && lower(text[0]) == 's' && termAt(1)) return true;
    // Here the term has to follow white space directly: "york" is found in "New York", "ork" is
    // not.
    for (size_t i = 0; i < text.size(); ++i)
        if (std::isspace(static_cast<unsigned char>(text[i])) && termAt(i + 1)) return true;
    return false;
}

// --- Graphics.

namespace {

// Holds results of the read-back test, negative ones included; a refusal by the platform or a
// missing device is not stored.
std::map<Engine::RenderTextureFormat, bool> gSupportedTex;
std::function<bool(Engine::RenderTextureFormat)> gFormatSupportSource;

// The letters matter beyond logging: SupportsRenderTextureFormat looks for R, G, B and A in the
// name to decide which channels to test, so a changed spelling changes the test.
std::string_view FormatName(Engine::RenderTextureFormat f) {
    using F = Engine::RenderTextureFormat;
    switch (f) {
    case F::ARGB32: return "ARGB32";
    case F::Depth: return "Depth";
    case F::ARGBHalf: return "ARGBHalf";
    case F::RGB565: return "RGB565";
    case F::ARGB4444: return "ARGB4444";
    case F::Default: return "Default";
    case F::DefaultHDR: return "DefaultHDR";
    case F::ARGBFloat: return "ARGBFloat";
    case F::RGFloat: return "RGFloat";
    case F::RGHalf: return "RGHalf";
    case F::RFloat: return "RFloat";
    case F::RHalf: return "RHalf";
    case F::R8: return "R8";
    case F::BGRA32: return "BGRA32";
    }
    return "Unknown";
}

} // namespace

bool Utils::SupportsRenderTextureFormat(Engine::RenderTextureFormat format) {
    if (auto it = gSupportedTex.find(format); it != gSupportedTex.end()) return it->second;
    const bool platform =
        gFormatSupportSource ? gFormatSupportSource(format) : Engine::RenderTexture::SupportsFormat(format);
    if (!platform) return false;
    const std::string_view name = FormatName(format);
    if (!Engine::RenderDevice::current()) {
        // Nothing can be read back; a device created later gets asked afresh.
        Engine::Debug::LogWarning("Utils.SupportsRenderTextureFormat: no GPU back end to test " + std::string(name) +
                                  " on");
        return false;
    }

    auto target = Engine::RenderTexture::GetTemporary(2, 2, 0, format);
    target->SetWrapMode(Engine::TextureWrapMode::Clamp);
    // The active target is put back right after the read, before the early return for a failed
    // read, so the caller's rendering goes on where it was.
    auto previous = Engine::RenderTexture::active();
    Engine::RenderTexture::SetActive(target);
    // Fills the target with 0.5 in each channel, a value the check below can tell from a channel
    // that came back empty.
    Engine::GL::Clear(false, true, Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    auto pixels = std::make_unique<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA32, false);
    const bool read = pixels->ReadPixels(Engine::Rect(0, 0, 2, 2), 0, 0);
    Engine::RenderTexture::SetActive(previous);
    const Engine::Color c = pixels->GetPixel(0, 0);
    Engine::RenderTexture::ReleaseTemporary(target);
    pixels.reset();
    if (!read) return false; // the read logged why; try again next time

    bool works = true;
    const std::pair<char, float> channels[] = {{'R', c.r}, {'G', c.g}, {'B', c.b}, {'A', c.a}};
    // For RFloat only R is looked at, so zeros in the other channels do not count. "Depth" and
    // "Default" contain none of the four capitals and pass once the read succeeds.
    for (const auto& [letter, value] : channels)
        if (name.find(letter) != std::string_view::npos && value < 0.1f) works = false;
    gSupportedTex[format] = works;
    return works;
}

void Utils::SetRenderTextureFormatSupportSource(std::function<bool(Engine::RenderTextureFormat)> source) {
    // Results already in gSupportedTex stay, so a new source affects formats not tested yet.
    // ResetSupportedRenderTextureFormats also clears the source and so has to be called before
    // this, not after.
    gFormatSupportSource = std::move(source);
}

void Utils::ResetSupportedRenderTextureFormats() {
    gSupportedTex.clear();
    gFormatSupportSource = nullptr;
}

} // namespace Morvane
