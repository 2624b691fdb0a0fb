/*
 * Holds the GraphQL texts that a request joins into one document, with WithSatelliteData putting
 * the satellite fragment in where a part names it. Each text is a function-local static, built on
 * first use and returned by reference for the life of the program.
 */
#include "sky/Objects/Satellites/QueryDetails.h"

#include "sky/Data/SkyObjectsDataDownloader.h"

namespace Morvane::Sky::Satellites {

const std::string& QueryDetails::Satellite() {
    static const std::string text = "\n\t\t\tsatellite(id: $id) {\n\t\t\t\tsatelliteData\n\t\t\t}\n\t\t";
    return text;
}

const std::string& QueryDetails::Satellites() {
    static const std::string text = "\n\t\t\tsatellites(ids: $ids) {\n\t\t\t\tsatelliteData\n\t\t\t}\n\t\t";
    return text;
}

// Asks for a cursor on every edge, so that a caller can pass the last one back as the "after"
// argument to get the next page.
const std::string& QueryDetails::SatelliteCategory() {
    static const std::string text =
        "\n\t\t\tsatelliteCategory(id: $categoryId) {\n\t\t\t\tcontent(langCode: $langCode) "
        "{\n\t\t\t\t\tname\n\t\t\t\t}"
        "\n\t\t\t\tid\n\t\t\t\tsatellites (after: $satelliteInCategoryAfter) {\n\t\t\t\t\ttotalCount\n\t\t\t\t\tedges "
        "{\n\t\t\t\t\t\tcursor\n\t\t\t\t\t\tnode {\n\t\t\t\t\t\t\tsatelliteData\n\t\t\t\t\t\t}\n\t\t\t\t\t}\n\t\t\t\t}"
        "\n\t\t\t}\n\t\t";
    return text;
}

const std::string& QueryDetails::SearchSatellite() {
    static const std::string text = "\n\t\t\tsearchSatellite(key: $searchKey, bookmark: $searchBookmark) "
                                    "{\n\t\t\t\tbookmark\n\t\t\t\tsatellites {\n\t\t\t\t\tsatelliteData\n\t\t\t\t}"
                                    "\n\t\t\t}\n\t\t";
    return text;
}

const std::string& QueryDetails::VisibleSatellites() {
    static const std::string text = "\n\t\t\tvisibleSatellites(h3Hash: $h3Hash, magnitude: $magnitude, limit: $limit) "
                                    "{\n\t\t\t\tsatelliteData\n\t\t\t}\n\t\t";
    return text;
}

const std::string& QueryDetails::SatelliteMasterCategories() {
    static const std::string text =
        "\n\t\t\tsatelliteMasterCategories {\n\t\t\t\tid\n\t\t\t\tcontent(langCode: $langCode) {\n\t\t\t\t\tname"
        "\n\t\t\t\t}\n\t\t\t\tcategories {\n\t\t\t\t\tid\n\t\t\t\t\tcontent(langCode: $langCode) {\n\t\t\t\t\t\tname"
        "\n\t\t\t\t\t}\n\t\t\t\t\tsatellites {\n\t\t\t\t\t\ttotalCount\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t";
    return text;
}

std::string QueryDetails::SatelliteDataDetails() { return SkyObjectsDataDownloader::SatelliteFields_QueryPart(); }

// Matches plain text, not whole words, so a field whose name merely contains the placeholder would
// be replaced too. A part without it, such as the master categories, comes back unchanged.
std::string QueryDetails::WithSatelliteData(const std::string& part) {
    const std::string fragment = SatelliteDataDetails();
    const std::string placeholder = SatelliteDataPlaceholder;
    std::string out = part;
    // The search resumes behind the inserted fragment, so a fragment that contains the placeholder
    // itself can't loop forever. With the fragment "id name", "{satelliteData}" becomes "{id
    // name}": found at 1, searched again from 8.
    for (auto at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + fragment.size()))
        out.replace(at, placeholder.size(), fragment);
    return out;
}

} // namespace Morvane::Sky::Satellites
