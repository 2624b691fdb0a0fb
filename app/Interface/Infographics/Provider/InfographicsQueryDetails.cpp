/*
 * Builds the two GraphQL texts, filling each {P} mark with the shared picture fields. The field
 * names are the ones Infographics::FromJson reads, so a change here needs a matching one there.
 */
#include "app/Interface/Infographics/Provider/InfographicsQueryDetails.h"

#include "common/Services/Media/MediaItemQueryDetails.h"

namespace Morvane::Noctilo::Infographics {

namespace {

std::string WithPictures(std::string text) {
    const std::string& pictures = Service::Media::MediaItemQueryDetails::MediaItemContentDetails;
    // Resumes behind the inserted fields, so their text is not searched again and the loop ends.
    // With 10 characters of fields and a mark at 50, the next search starts at 62, on the closing
    // brace's space.
    for (auto at = text.find("{P}"); at != std::string::npos; at = text.find("{P}", at + pictures.size() + 2))
        text.replace(at, 3, "{ " + pictures + " }");
    return text;
}

} // namespace

const std::string& InfographicsQueryDetails::InfographicsFeedDetails() {
    // Built on the first call and kept, so the returned reference stays valid. It asks for no
    // slides, which is why list items have none.
    static const std::string text = WithPictures(
        "query getInfographicsList($first: Int!, $after: InfographicsCursor, $before: InfographicsCursor, "
        "$langCode: LangCode) {\n"
        "  infographicsFeed(first: $first, after: $after, before: $before) {\n"
        "    totalCount offset\n"
        "    edges { cursor node { id content(langCode: $langCode) { title } date shareUrl previewImage {P} } }\n"
        "  }\n"
        "}");
    return text;
}

const std::string& InfographicsQueryDetails::InfographicsDetails() {
    static const std::string text =
        WithPictures("query getInfographics($id: InfographicsID!, $langCode: LangCode) {\n"
                     "  infographics(id: $id) {\n"
                     "    id content(langCode: $langCode) { title } date shareUrl(langCode: $langCode)\n"
                     "    slides {P} previewImage {P}\n"
                     "  }\n"
                     "}");
    return text;
}

} // namespace Morvane::Noctilo::Infographics
