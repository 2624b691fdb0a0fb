/*
 * Finds font files on disk, maps names to them and hands out opened faces, with everything cached
 * in one process-wide State. The folder scan feeds the name lookups, the default fallbacks and the
 * family index, and each of these is built on first request and then kept. Changing the folders
 * drops the scan and what was derived from it, while opened faces stay until the reset, since they
 * are keyed by path and face index and not by folder.
 */
#include "platform/Text/FontCatalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {
// An unset optional means "not built yet", which differs from a built but empty list: an empty
// list given to SetFallbacks is kept and does not bring the defaults back.
struct State {
    std::vector<std::string> folders{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                                     "/usr/share/fonts/opentype/noto"};
    std::optional<std::vector<std::string>> files;
    std::optional<std::vector<FontFile>> fallbacks;
    // A failed open is remembered as null so the log line appears once.
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> faces;
    std::optional<std::map<std::string, FontFile>> families;
};
State& S() {
    static State s;
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsFontFile(const fs::path& p) {
    auto ext = Lower(p.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}
} // namespace

std::vector<std::string> FontCatalog::searchFolders() { return S().folders; }

void FontCatalog::SetSearchFolders(std::vector<std::string> folders) {
    S().folders = std::move(folders);
    S().files.reset();
    S().families.reset();
    // Fallbacks set by hand are dropped here too, so SetFallbacks has to come after a change of
    // folders.
    S().fallbacks.reset();
}

std::vector<std::string> FontCatalog::FontFiles() {
    auto& s = S();
    if (!s.files) {
        std::vector<std::string> files;
        for (const auto& folder : s.folders) {
            // The error code is fresh for each folder, so a missing folder ends only its own walk.
            std::error_code ec;
            for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
                 !ec && it != end; it.increment(ec)) {
                if (it->is_regular_file(ec) && IsFontFile(it->path())) files.push_back(it->path().string());
            }
        }
        // Directory order is unspecified; sorting makes "the first match" in the lookups the same
        // on each run.
        std::sort(files.begin(), files.end());
        s.files = std::move(files);
    }
    return *s.files;
}

std::optional<FontFile> FontCatalog::FindFileNamed(std::string_view fileName) {
    auto want = Lower(fileName);
    for (const auto& f : FontFiles())
        if (Lower(fs::path(f).filename().string()) == want) return FontFile{f, 0};
    return std::nullopt;
}

std::vector<FontFile> FontCatalog::fallbacks() {
    auto& s = S();
    if (!s.fallbacks) {
        std::vector<FontFile> list;
        // Latin, Greek, Cyrillic and symbols; Arabic with its presentation forms; Japanese and Chinese.
        for (const char* name : {"DejaVuSans.ttf", "NotoSansArabic-Regular.ttf", "NotoSansCJK-Regular.ttc"})
            if (auto f = FindFileNamed(name)) list.push_back(*f);
        s.fallbacks = std::move(list);
    }
    return *s.fallbacks;
}

void FontCatalog::SetFallbacks(std::vector<FontFile> files) { S().fallbacks = std::move(files); }

std::optional<FontFile> FontCatalog::FindFamily(std::string_view family) {
    auto& s = S();
    auto want = Lower(family);
    if (want.empty()) return std::nullopt;
    for (const auto& f : FontFiles())
        if (Lower(fs::path(f).stem().string()) == want) return FontFile{f, 0};
    if (!s.families) {
        std::map<std::string, FontFile> families;
        std::set<std::string> regularFound;
        for (const auto& f : FontFiles()) {
            // Only face 0 of a collection is indexed. Each file is opened and stays in the face
            // cache, so the first lookup that gets this far is the costly one.
            auto face = Face({f, 0});
            if (!face || face->isBold() || face->isItalic()) continue;
            // A "Regular" or "Book" face wins over lighter or condensed ones of the family.
            auto style = Lower(face->styleName());
            bool regular = style == "regular" || style == "book" || style == "normal";
            auto [it, added] = families.emplace(Lower(face->familyName()), FontFile{f, 0});
            // With Foo-Light.ttf sorted before Foo-Regular.ttf, the light face is entered first
            // and then replaced. A second regular face replaces nothing, so path order decides
            // between equals.
            if (!added && regular && !regularFound.count(it->first)) it->second = FontFile{f, 0};
            if (regular) regularFound.insert(it->first);
        }
        s.families = std::move(families);
    }
    if (auto it = s.families->find(want); it != s.families->end()) return it->second;
    return std::nullopt;
}

std::optional<FontFile> FontCatalog::StyledSibling(const FontFile& regular, FontStyle style) {
    if (style == FontStyle::Normal) return regular;
    fs::path p(regular.path);
    std::string stem = p.stem().string();
    // The suffix is 8 characters long: NotoSansArabic-Regular.ttf asked for bold becomes
    // NotoSansArabic-Bold.ttf. A stem that is nothing but the suffix is left whole.
    if (stem.size() > 8 && stem.ends_with("-Regular")) stem.resize(stem.size() - 8);
    std::vector<std::string> suffixes;
    switch (style) {
    case FontStyle::Bold: suffixes = {"-Bold"}; break;
    case FontStyle::Italic: suffixes = {"-Italic", "-Oblique"}; break;
    default: suffixes = {"-BoldItalic", "-BoldOblique"}; break;
    }
    for (const auto& suffix : suffixes) {
        fs::path candidate = p.parent_path() / (stem + suffix + p.extension().string());
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return FontFile{candidate.string(), regular.faceIndex};
    }
    return std::nullopt;
}

std::shared_ptr<FontFace> FontCatalog::Face(const FontFile& file) {
    auto key = std::make_pair(file.path, file.faceIndex);
    auto& faces = S().faces;
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    auto face = FontFace::Open(file);
    // A null is stored as well, so a file that failed is not tried again before ResetForTests,
    // even when the folders change.
    faces.emplace(key, face);
    return face;
}

// Faces that callers still hold stay open, since the map gives up only its own shared references.
void FontCatalog::ResetForTests() { S() = State{}; }

} // namespace Engine
