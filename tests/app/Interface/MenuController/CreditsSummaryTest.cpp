/*
 * Checks how the long credits text is cut down to a summary that can be shown on a page. A small
 * sample pins the exact output, texts without headings pin the empty result, and the generated
 * credits file is then scanned line by line to see that its sources and picture authors come
 * through.
 */
#include "app/Interface/MenuController/CreditsSummary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Morvane::Noctilo::Menu::CreditsSummary;

// The credits file's shape: sources with their verbatim licence blocks, then
// the pictures, one line each.
constexpr const char* kCredits = R"(Credits for the generated sky catalogues
========================================

## Star catalogue 1.0
Licence: BSD-3-Clause
Used for: star positions

--- LICENSE ---
Copyright (c) 2015, Someone
All rights reserved.
--- end of LICENSE ---

## GeoNames (geonames.org)
Licence: Creative Commons Attribution 4.0 (CC-BY-4.0)
Used for: the cities of the place list

--- copyright ---
## Quoted heading
Licence: quoted, not ours
--- end of copyright ---

## Deep-sky pictures (nebulae)
M2 (m2.png): Starhopper; licence: GPL-2+; https://example.org/M002.jpg
OrionNebula (m42.png): Observatory A; licence: free with credit
LagoonNebula_dso (n6523.png): Starhopper; licence: GPL-2+
HorseheadNebula (ic434.png): Observatory A; licence: free with credit
ComaCluster (coma_cluster.png): Starhopper; licence: GPL-2+

## Meteor showers
Source: a published list
)";

TEST(CreditsSummary, KeepsEachSourcesLicenceAndUseDropsTheVerbatimTextsAndGroupsThePicturesByAuthor) {
    const std::string summary = CreditsSummary::FromText(kCredits);
    EXPECT_EQ(summary, "Star catalogue 1.0\n"
                       "Licence: BSD-3-Clause\n"
                       "Used for: star positions\n"
                       "\n"
                       "GeoNames (geonames.org)\n"
                       "Licence: Creative Commons Attribution 4.0 (CC-BY-4.0)\n"
                       "Used for: the cities of the place list\n"
                       "\n"
                       "Deep-sky pictures (nebulae)\n"
                       "Starhopper (GPL-2+): M 2, NGC 6523, ComaCluster\n"
                       "Observatory A (free with credit): M 42, IC 434\n"
                       "\n"
                       "Meteor showers\n"
                       "Source: a published list");
}

TEST(CreditsSummary, ATextWithoutSourcesGivesNothing) {
    EXPECT_EQ(CreditsSummary::FromText(""), "");
    // The title and loose text before a first "## " heading belong to no source, so nothing is
    // left of them.
    EXPECT_EQ(CreditsSummary::FromText("Credits\n=======\n\nno heading here\n"), "");
}

// Every source and every picture author of the shipped file reaches the page.
TEST(CreditsSummary, TheShippedFilesSourcesAndPictureAuthorsAllReachThePage) {
    std::ifstream in(NOCTILO_GENERATED_RESOURCES "/CREDITS.txt");
    if (!in) GTEST_SKIP() << "no generated credits";
    std::stringstream text;
    text << in.rdbuf();
    const std::string summary = CreditsSummary::FromText(text.str());
    std::istringstream lines(text.str());
    bool pictures = false;
    int sources = 0, authors = 0;
    std::string heading;
    for (std::string line; std::getline(lines, line);) {
        // A source's heading is followed by its licence or artist.
        if (!heading.empty() && (line.rfind("Licence: ", 0) == 0 || line.rfind("Artist: ", 0) == 0)) {
            ++sources;
            EXPECT_NE(summary.find(heading + "\n" + line + "\n"), std::string::npos) << heading;
        }
        // Set after the check above, so at that check the variable still holds the previous line's
        // heading. A line that is no heading empties it, which means only a licence or artist
        // directly below a heading counts as a source.
        heading = line.rfind("## ", 0) == 0 ? line.substr(3) : "";
        if (!heading.empty()) {
            // Stays set through the picture rows until the next heading decides again.
            pictures = heading.find("Deep-sky pictures") != std::string::npos;
        } else if (pictures && line.find("): ") != std::string::npos) {
            // The author stands between "): " and "; licence: ". In "M2 (m2.png): Starhopper;
            // licence: GPL-2+" the first mark is at 10, so the name starts at 13.
            const size_t from = line.find("): ") + 3;
            const std::string author = line.substr(from, line.find("; licence: ") - from);
            ++authors;
            EXPECT_NE(summary.find(author + " ("), std::string::npos) << author;
        }
    }
    // The loop's checks pass trivially if no line matches, so these lower bounds prove that the
    // scan found something.
    EXPECT_GT(sources, 5);
    EXPECT_GT(authors, 100);
    EXPECT_NE(summary.find("CC-BY-4.0"), std::string::npos);
    // The verbatim licence texts stay in the file, headings and all.
    EXPECT_EQ(summary.find("--- "), std::string::npos);
    EXPECT_EQ(summary.find("Full Reference & Credits"), std::string::npos);
    EXPECT_LT(summary.size(), text.str().size() / 3);
}

} // namespace
