#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sky/Objects/Solar/Atlas/Category.h"
#include "sky/Objects/Solar/Atlas/FeatureData.h"

namespace Morvane::Sky {

// The atlas files of a body: reading "<body>_features.bin" and
// "<body>_categories.bin" from the shipped "Atlas" folder, and building them
// from a feature table ("<base>.csv"). Numbers are read in the C locale and
// files are written whole through a temporary, so a rebuild never leaves old
// bytes behind. Any thread; no shared state.
class LocationConverter {
public:
    // The label point sits this far south of the feature, so the text lies under it.
    static constexpr double kLabelShiftDeg = 0.4;

    // Error text, empty after success.
    static std::string LoadDataBinary(const std::string& bodyName, std::vector<FeatureData>& features,
                                      std::vector<Category>& categories);
    static std::string LoadFeaturesBinary(const std::vector<uint8_t>& bytes, std::vector<FeatureData>& features);
    static std::string LoadCategoriesBinary(const std::vector<uint8_t>& bytes, std::vector<Category>& categories);

    // Reads the table, writes both files and "<stem>_cat.txt"; error text, empty after success.
    static std::string ConvertDataTextToBinary(const std::string& basePath);
    static std::string LoadDataText(const std::string& text, std::vector<FeatureData>& features,
                                    std::vector<Category>& categories,
                                    std::vector<std::string>* categoryNames = nullptr);
    static std::vector<uint8_t> FeaturesBinary(const std::vector<FeatureData>& features);
    static std::vector<uint8_t> CategoriesBinary(const std::vector<Category>& categories);

    // Field readers: each takes what is left of a line and returns the rest; none on a malformed field.
    static std::optional<std::string_view> GetQuotedString(std::string_view line, std::string& out);
    static std::optional<std::string_view> GetFloat(std::string_view line, float& out);
    static std::optional<std::string_view> GetUnquotedString(std::string_view line, std::string& out);
    // The category named by a type field: "crater, craters" -> "Craters"; other fields as written.
    static std::string CategoryName(const std::string& typeField);
};

} // namespace Morvane::Sky
