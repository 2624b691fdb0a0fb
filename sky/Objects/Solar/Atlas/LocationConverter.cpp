/*
 * Turns a comma-separated table of named surface features into a pair of binary files, and reads
 * such a pair back. Conversion parses, filters and sorts the table in LoadDataText, then writes
 * features and categories; LoadDataBinary reads both and checks one against the other. A feature
 * refers to its category by position, so the two files belong together and reordering categories
 * means renumbering features. The loaders and the converter answer with a string: empty for
 * success, otherwise a description of the failure.
 */
#include "sky/Objects/Solar/Atlas/LocationConverter.h"

#include "common/AssetLocations.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "math/MathEx.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Morvane::Sky {

namespace {

namespace fs = std::filesystem;

// Little-endian fields and 7-bit length-prefixed strings, never read past the end.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
    bool Int32(int32_t& v) {
        // at_ never passes the end of the buffer, so this unsigned subtraction can't wrap.
        if (b_.size() - at_ < 4) return false;
        uint32_t u = 0;
        // Goes from the highest byte down, whatever the machine's own byte order: 2C 01 00 00
        // gives 300.
        for (int i = 3; i >= 0; --i) u = u << 8 | b_[at_ + size_t(i)];
        at_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool Float(float& v) {
        int32_t i = 0;
        if (!Int32(i)) return false;
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&v, &i, 4);
        return true;
    }
    bool String(std::string& s) {
        uint64_t length = 0;
        // Each byte carries seven bits, lowest group first, and its top bit announces another: C8
        // 01 is 72 + (1 << 7) = 200. A length still unfinished after five bytes is refused.
        for (int shift = 0;; shift += 7) {
            if (at_ >= b_.size() || shift > 28) return false;
            const uint8_t byte = b_[at_++];
            length |= uint64_t(byte & 0x7f) << shift;
            if (!(byte & 0x80)) break;
        }
        // Compared with what is left instead of added to at_, so a huge length can't overflow the
        // test.
        if (length > b_.size() - at_) return false;
        s.assign(reinterpret_cast<const char*>(b_.data() + at_), static_cast<size_t>(length));
        at_ += static_cast<size_t>(length);
        return true;
    }
    size_t Remaining() const { return b_.size() - at_; }

private:
    // Held by reference: the bytes must outlive the reader.
    const std::vector<uint8_t>& b_;
    size_t at_ = 0;
};

void PutInt32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutFloat(std::vector<uint8_t>& out, float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    PutInt32(out, u);
}
void PutString(std::vector<uint8_t>& out, const std::string& s) {
    uint64_t n = s.size();
    // The body runs at least once, so an empty string still gets the zero length byte that
    // Reader::String expects.
    do {
        uint8_t byte = n & 0x7f;
        n >>= 7;
        if (n) byte |= 0x80;
        out.push_back(byte);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
}

} // namespace

// A bad count leaves out as it was, while a record cut short leaves the ones read before it;
// LoadDataBinary clears those.
std::string LocationConverter::LoadFeaturesBinary(const std::vector<uint8_t>& bytes, std::vector<FeatureData>& out) {
    Reader r(bytes);
    int32_t count = 0;
    // A record takes at least 29 bytes, which bounds the count by the file.
    if (!r.Int32(count) || count < 0 || static_cast<uint64_t>(count) * 29 > r.Remaining()) return "bad feature count";
    out.clear();
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        FeatureData f;
        if (!r.Float(f.lat) || !r.Float(f.lon) || !r.Float(f.loc.x) || !r.Float(f.loc.y) || !r.Float(f.loc.z) ||
            !r.String(f.name) || !r.Float(f.realSize) || !r.Int32(f.kind))
            return "feature record " + std::to_string(i) + " is cut short";
        // Not stored in the file; the negative value marks a size that is yet to be set.
        f.drawSize = -1;
        out.push_back(std::move(f));
    }
    return "";
}

std::string LocationConverter::LoadCategoriesBinary(const std::vector<uint8_t>& bytes, std::vector<Category>& out) {
    Reader r(bytes);
    int32_t count = 0;
    // Two empty strings still take one length byte each, hence at least 2 bytes per record.
    if (!r.Int32(count) || count < 0 || static_cast<uint64_t>(count) * 2 > r.Remaining()) return "bad category count";
    out.clear();
    for (int32_t i = 0; i < count; ++i) {
        Category c;
        if (!r.String(c.name) || !r.String(c.code)) return "category record " + std::to_string(i) + " is cut short";
        // The position in the file is the number that a feature's kind refers to.
        c.index = i;
        out.push_back(std::move(c));
    }
    return "";
}

// A missing file returns before either vector is touched, whereas damaged or mismatched data
// empties both, so a caller never gets half an atlas from a failed read.
std::string LocationConverter::LoadDataBinary(const std::string& bodyName, std::vector<FeatureData>& features,
                                              std::vector<Category>& categories) {
    // The body name comes from the catalogue: it must stay a plain file name inside the folder.
    auto base = Paths::SafeJoin(Paths::StreamingAssetsPath() + "/Atlas", bodyName);
    if (!base) return "no atlas file name for \"" + bodyName + "\"";
    // A desktop build ships the atlases it built among its generated streaming assets.
    if (!Utils::IsFileExists(*base + "_features.bin"))
        if (auto shipped = Paths::SafeJoin(AssetLocations::GeneratedStreamingAssetsPath() + "/Atlas", bodyName);
            shipped && Utils::IsFileExists(*shipped + "_features.bin"))
            base = shipped;
    // Both files are read from the same base, because category numbers from one folder need not
    // fit features from another.
    const auto f = Utils::LoadBinaryFromStreamingAssets(*base + "_features.bin");
    if (!f) return *base + "_features.bin not found";
    const auto c = Utils::LoadBinaryFromStreamingAssets(*base + "_categories.bin");
    if (!c) return *base + "_categories.bin not found";
    std::string error = LoadFeaturesBinary(*f, features);
    if (error.empty()) error = LoadCategoriesBinary(*c, categories);
    // Every feature's category must exist; a broken pair of files is no atlas.
    if (error.empty())
        for (const FeatureData& fd : features)
            if (fd.kind < 0 || fd.kind >= static_cast<int32_t>(categories.size())) {
                error = "feature \"" + fd.name + "\" names category " + std::to_string(fd.kind);
                break;
            }
    if (!error.empty()) {
        features.clear();
        categories.clear();
    }
    return error;
}

// Reads a quoted field and returns what follows its comma: "Tycho",85, gives Tycho and leaves 85,
// behind. Text that doesn't start with a quote is returned unconsumed with an empty result, which
// lets quoted fields be absent at the end of a line. A missing closing quote gives nullopt.
std::optional<std::string_view> LocationConverter::GetQuotedString(std::string_view line, std::string& out) {
    out.clear();
    if (line.empty() || line.front() != '"') return line;
    const size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    out.assign(line.substr(1, close - 1));
    // The skip covers the quote and the comma; the min handles a last field with no comma after
    // it.
    return line.substr(std::min(line.size(), close + 2));
}

// Needs a comma after the number and gives nullopt without one. The whole trimmed field must be
// numeric, so an empty field or "12km" fails too, and out is then left unchanged.
std::optional<std::string_view> LocationConverter::GetFloat(std::string_view line, float& out) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view field = line.substr(0, comma);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\r')) field.remove_suffix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    out = static_cast<float>(v);
    return line.substr(comma + 1);
}

std::optional<std::string_view> LocationConverter::GetUnquotedString(std::string_view line, std::string& out) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    out.assign(line.substr(0, comma));
    return line.substr(comma + 1);
}

// Takes the second half of a "singular, plural" type and capitalizes an ASCII first letter:
// "Crater, craters" becomes "Craters". A type that doesn't split into exactly two non-empty parts
// is returned whole.
std::string LocationConverter::CategoryName(const std::string& type) {
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t at = type.find(", ", from);
        const std::string part = type.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!part.empty()) parts.push_back(part);
        if (at == std::string::npos) break;
        from = at + 2;
    }
    if (parts.size() != 2) return type;
    std::string name = parts[1];
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

std::string LocationConverter::LoadDataText(const std::string& text, std::vector<FeatureData>& features,
                                            std::vector<Category>& categories,
                                            std::vector<std::string>* categoryNames) {
    features.clear();
    categories.clear();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line)) return "the table is empty";
    float minSize = 0;
    // The first line holds only the size limit; the added comma satisfies GetFloat, which also
    // trims a trailing carriage return.
    if (!GetFloat(line + ",", minSize)) return "line 1: no minimum size";
    for (int number = 2; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string name, type, code, status, ignored;
        float size = 0, lat = 0, lon = 0;
        // Once a field fails, rest stays empty and the remaining reads are skipped, so one test at
        // the end covers the whole row.
        std::optional<std::string_view> rest = line;
        rest = GetQuotedString(*rest, name);
        if (rest) rest = GetFloat(*rest, size);
        if (rest) rest = GetFloat(*rest, lat);
        if (rest) rest = GetFloat(*rest, lon);
        if (rest) rest = GetQuotedString(*rest, type);
        if (rest) rest = GetUnquotedString(*rest, code);
        if (rest) rest = GetQuotedString(*rest, status);
        if (rest) rest = GetQuotedString(*rest, ignored);
        if (rest) rest = GetQuotedString(*rest, ignored);
        if (!rest) return "line " + std::to_string(number) + " does not follow the field layout";
        if (size < minSize || status != "Approved" || code == "SF") continue;
        // After "Copernicus" (10 characters), "Copernicus A" (12, with a space before the last) is
        // dropped. Dropped rows never enter features, so a following "Copernicus B" is still
        // compared with "Copernicus". This depends on the table listing the main feature first.
        if (!features.empty()) {
            const std::string& previous = features.back().name;
            if (name.size() == previous.size() + 2 && name.compare(0, previous.size(), previous) == 0 &&
                name[name.size() - 2] == ' ')
                continue; // a lettered satellite feature of the one before
        }
        // Categories are told apart by code alone; the first accepted row with a code supplies the
        // name.
        auto category =
            std::find_if(categories.begin(), categories.end(), [&](const Category& c) { return c.code == code; });
        if (category == categories.end()) {
            categories.push_back({CategoryName(type), static_cast<int32_t>(categories.size()), code, {}});
            category = categories.end() - 1;
        }
        FeatureData f;
        // Only the label's position is shifted in latitude; f.lat below keeps the table's value.
        const MathLib::Vector3D p = MathLib::MathEx::LonLatDegToDecart(lon, lat - kLabelShiftDeg);
        f.loc = Engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
        f.name = name;
        f.drawSize = 0;
        f.lat = lat;
        f.lon = lon;
        f.kind = category->index;
        f.realSize = size;
        features.push_back(std::move(f));
    }
    std::vector<Category> sorted = categories;
    std::stable_sort(sorted.begin(), sorted.end(), CategoryComparer());
    // Maps old category positions to sorted ones. If Craters was met first (0) and Albedo second
    // (1), sorting swaps them and newPosition becomes {1, 0}.
    std::vector<int32_t> newPosition(categories.size());
    for (size_t k = 0; k < sorted.size(); ++k)
        newPosition[static_cast<size_t>(sorted[k].index)] = static_cast<int32_t>(k);
    // Must come before the feature sort, which orders by kind first and would otherwise group by
    // the old numbers.
    for (FeatureData& f : features) f.kind = newPosition[static_cast<size_t>(f.kind)];
    std::stable_sort(features.begin(), features.end(), FeatureComparer());
    categories = std::move(sorted);
    if (categoryNames) {
        categoryNames->clear();
        for (const Category& c : categories) categoryNames->push_back(c.name);
    }
    return "";
}

// The field order has to match LoadFeaturesBinary. A ten-letter ASCII name makes a record of 28 +
// 1 + 10 = 39 bytes.
std::vector<uint8_t> LocationConverter::FeaturesBinary(const std::vector<FeatureData>& features) {
    std::vector<uint8_t> out;
    PutInt32(out, static_cast<uint32_t>(features.size()));
    for (const FeatureData& f : features) {
        for (float v : {f.lat, f.lon, f.loc.x, f.loc.y, f.loc.z}) PutFloat(out, v);
        PutString(out, f.name);
        PutFloat(out, f.realSize);
        PutInt32(out, static_cast<uint32_t>(f.kind));
    }
    return out;
}

// The index isn't written, since the reader restores it from the record's position.
std::vector<uint8_t> LocationConverter::CategoriesBinary(const std::vector<Category>& categories) {
    std::vector<uint8_t> out;
    PutInt32(out, static_cast<uint32_t>(categories.size()));
    for (const Category& c : categories) {
        PutString(out, c.name);
        PutString(out, c.code);
    }
    return out;
}

// Reads basePath.csv and writes three files beside it: the two binaries and a plain list of
// category names, one per line in sorted order.
std::string LocationConverter::ConvertDataTextToBinary(const std::string& basePath) {
    std::ifstream in(basePath + ".csv", std::ios::binary);
    if (!in) return basePath + ".csv cannot be read";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<FeatureData> features;
    std::vector<Category> categories;
    std::vector<std::string> names;
    if (std::string error = LoadDataText(text.str(), features, categories, &names); !error.empty()) return error;
    std::vector<uint8_t> list;
    for (const std::string& n : names) {
        list.insert(list.end(), n.begin(), n.end());
        list.push_back('\n');
    }
    const fs::path base(basePath);
    const fs::path listFile = base.parent_path() / (base.filename().string() + "_cat.txt");
    // Stops at the first write that fails; files written before it stay on disk.
    if (!Utils::WriteAllBytesSafe(basePath + "_features.bin", FeaturesBinary(features)) ||
        !Utils::WriteAllBytesSafe(basePath + "_categories.bin", CategoriesBinary(categories)) ||
        !Utils::WriteAllBytesSafe(listFile.string(), list))
        return "cannot write the atlas files of " + basePath;
    return "";
}

} // namespace Morvane::Sky
