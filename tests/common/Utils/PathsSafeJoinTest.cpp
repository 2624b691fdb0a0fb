/*
 * Checks, with a table of folder and name pairs, which names may be joined to a folder and which
 * are refused with an empty optional.
 */
#include "common/Utils/Paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Morvane::Paths;

TEST(PathsSafeJoin, NamesFromOutsideStayInsideTheFolder) {
    struct Case {
        std::string folder, name;
        std::optional<std::string> joined;
    };
    // "..x" passes because only a whole "." or ".." is a step. The explicit length 3 keeps the
    // zero byte in the string; a plain literal would end at "a".
    const std::vector<Case> cases = {
        {"/data/Comets/Main", "C_2020 F3 (NEOWISE)00.engine3d", "/data/Comets/Main/C_2020 F3 (NEOWISE)00.engine3d"},
        {"/data/", "Eros00.engine3d", "/data/Eros00.engine3d"},
        {"", "Eros", "Eros"},
        {"/data", "..x", "/data/..x"},
        {"/data", "", std::nullopt},
        {"/data", ".", std::nullopt},
        {"/data", "..", std::nullopt},
        {"/data", "../etc/passwd", std::nullopt},
        {"/data", "/etc/passwd", std::nullopt},
        {"/data", "a\\b", std::nullopt},
        {"/data", std::string("a\0b", 3), std::nullopt},
        {"/data", "a\nb", std::nullopt},
        {"/data", "a\x7f", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Paths::SafeJoin(c.folder, c.name), c.joined) << "'" << c.name << "'";
}

} // namespace
