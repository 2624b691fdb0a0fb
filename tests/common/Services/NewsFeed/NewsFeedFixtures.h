/*
 * Shares two things among the news feed tests: the path of the generated news database and a
 * builder for one complete news node. Tests put the node into a feed edge or straight into the
 * database.
 */
#pragma once
#include <filesystem>
#include <string>

#include "common/Utils/JsonHelper.h"

namespace NewsFeedTestSupport {

using Morvane::Json;

// NOCTILO_GENERATED_RESOURCES has to be defined by the build as a string. The path is not checked
// here, so callers must ask whether the file exists.
inline std::filesystem::path PackagedNewsDb() {
    return std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "news.sqlite";
}

// A news node as the changes feed sends it, with a picture under `imageBase`.
inline Json NewsNode(const std::string& id, const std::string& date = "2025-06-24T00:00:00.000Z",
                     const std::string& title = "Title", const std::string& imageBase = "http://127.0.0.1/img/") {
    // Picture id, event id, share link and texts are derived from the arguments, so tests can
    // predict them: id "n9" with title "Fresh" gives the text "# Fresh\n\nBody of n9". The lists
    // use Json::array because a braced list of name and value pairs would turn into an object.
    return {{"id", id},
            {"date", date},
            {"evergreen", false},
            {"shareUrl", "https://news.example/" + id},
            {"tags", Json::array({"Mars", "Opposition"})},
            {"topics", Json::array({{{"id", "t1"}, {"content", {{"title", "Planets"}, {"description", "All"}}}}})},
            {"events", Json::array({{{"id", "ev-" + id}}})},
            {"skyObjects", Json::array({{{"__typename", "Planet"}, {"id", "5"}}})},
            {"copyright", {{"author", "Ann"}, {"url", "https://ann.example/"}}},
            {"buttons", Json::array({{{"title", "Play"},
                                      {"iconName", "quiz"},
                                      {"url", "self://quiz/abc"},
                                      {"node", {{"__typename", "Quiz"}, {"id", "abc"}}}}})},
            {"content",
             {{"title", title},
              {"enTitle", title},
              {"metaTitle", "mars|planet"},
              {"preview", "Preview of " + id},
              {"text", "# " + title + "\n\nBody of " + id},
              {"readingTime", 3}}},
            {"image",
             {{"id", "img-" + id},
              {"content",
               {{"langCode", "en"},
                {"name", "Picture"},
                {"sourceUrl", imageBase},
                {"copyrights", Json::array({{{"author", "Cam"}, {"url", "https://cam.example/"}}})},
                {"thumbnails", Json::array({{{"fileName", "p.jpg"},
                                             {"etag", "e1"},
                                             {"width", 320},
                                             {"height", 160},
                                             {"length", 1000},
                                             {"contentType", "image/jpeg"}}})}}}}},
            {"textImages", Json::array()},
            {"textBannersItems", Json::array()}};
}

} // namespace NewsFeedTestSupport
