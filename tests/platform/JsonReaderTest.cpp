/*
 * Checks that the JSON reader builds the same trees as the nlohmann library while refusing input
 * nested too deeply, and that its error messages give the source name and the reason without
 * quoting the input. The first tests call the parser directly with generated text. The last one
 * writes files into a temporary resource folder and loads them through the template and resource
 * code, to show that the depth limit holds on those paths too.
 */
#include "platform/Core/JsonReader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"

#include "EngineTestUtil.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Engine::JsonReader;

namespace {

// `levels` containers, alternating arrays and objects when `mixed`.
std::string Nested(int levels, bool mixed) {
    // Objects sit at the odd levels and closers are put in front, so that they mirror the openers:
    // three mixed levels give [{"k":[1]}]. There is no whitespace, which the size check in the
    // depth test relies on.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        bool object = mixed && i % 2 == 1;
        open += object ? "{\"k\":" : "[";
        close.insert(0, object ? "}" : "]");
    }
    return open + "1" + close;
}

} // namespace

TEST(JsonReader, DepthLimitCountsArraysAndObjects) {
    struct Case {
        int levels;
        bool mixed;
        bool accepted;
    } cases[] = {
        {1, false, true},
        {JsonReader::kMaxDepth, false, true},
        {JsonReader::kMaxDepth, true, true},
        {JsonReader::kMaxDepth + 1, false, false},
        {JsonReader::kMaxDepth + 1, true, false},
        {100000, false, false},
        {100000, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + (c.mixed ? " mixed" : " arrays"));
        std::string error;
        auto parsed = JsonReader::Parse(Nested(c.levels, c.mixed), "deep.json", &error);
        EXPECT_EQ(parsed.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(error.empty());
            // dump() writes compact text, as Nested does, so equal sizes mean that no level was
            // lost.
            EXPECT_EQ(parsed->dump().size(), Nested(c.levels, c.mixed).size());
        } else {
            // The number is spelled out here but the rows use the constant, so a change of
            // kMaxDepth calls for a look at this text and at the template test.
            EXPECT_EQ(error, "deep.json: nested deeper than 512 levels");
        }
    }
    // The ordered type must keep b before a; the default json type would sort them.
    auto ordered = JsonReader::Parse<nlohmann::ordered_json>(R"({"b":1,"a":2})", "x");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered->dump(), R"({"b":1,"a":2})");
    std::string error;
    EXPECT_FALSE(JsonReader::Parse("{\"a\": ", "broken.json", &error));
    // rfind with start 0 can match only at the front, so this is a test for a prefix.
    EXPECT_EQ(error.rfind("broken.json: not valid JSON (", 0), 0u) << error;
}

// The tree is the library's own for every shape, wide objects with repeated names
// included (first place, last value), in both member orders.
TEST(JsonReader, BuildsTheSameTreeAsTheLibrary) {
    std::string wide = "{";
    // i * 7 % 23 spreads 60 members over only 23 names. "k0" comes at i = 0, 23 and 46, so it must
    // keep its first place and end with the value [46].
    for (int i = 0; i < 60; ++i) wide += "\"k" + std::to_string(i * 7 % 23) + "\":[" + std::to_string(i) + "],";
    wide += "\"last\":{}}";
    // Among the texts are a negative number with an exponent and the largest unsigned 64-bit
    // integer, which would lose digits as a double.
    for (const std::string& text :
         {std::string("3"), std::string("\"\\u00e9t\\u00e9\""), std::string("null"), std::string("[]"),
          std::string(R"({"b":[1,{"c":[true,false,null]}],"a":-0.5e3,"b":18446744073709551615})"), wide,
          "[" + wide + "," + wide + "]", Nested(JsonReader::kMaxDepth, true)}) {
        SCOPED_TRACE(text.substr(0, 60));
        auto ordered = JsonReader::Parse<nlohmann::ordered_json>(text, "x");
        auto sorted = JsonReader::Parse<nlohmann::json>(text, "x");
        ASSERT_TRUE(ordered && sorted);
        EXPECT_EQ(ordered->dump(), nlohmann::ordered_json::parse(text).dump());
        EXPECT_EQ(sorted->dump(), nlohmann::json::parse(text).dump());
    }
}

// A refusal says where and why, never what the sender wrote.
TEST(JsonReader, RefusalQuotesNoText) {
    // A raw control character, a stray word after a string and an unknown escape. Each breaks
    // inside or just after the secret, where the library's own message would quote the text last
    // read.
    for (const char* text : {"{\"token\": \"s3cr3t\x01\"}", "[\"s3cr3t\" s]", "[\"s3cr3t\\x\"]"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(JsonReader::Parse<nlohmann::ordered_json>(text, "answer", &error));
        EXPECT_EQ(error.rfind("answer: not valid JSON (", 0), 0u) << error;
        EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
        EXPECT_NE(error.find("column"), std::string::npos) << error;
    }
}

// A template whose field value nests 100,000 deep is refused when read, before
// anything copies or prints the tree.
TEST(JsonReader, DeepTemplateAndResourceAreRefusedWithFileAndDepth) {
    TempFolder dir;
    ScopedEnv env("NOCTILO_RESOURCES", dir.path());
    // The reset comes after the variable is set, so that the loads below start fresh with the
    // temporary folder.
    Engine::Resources::Reset();
    std::filesystem::create_directories(dir / "Resources/Prefabs");
    // The text after Nested closes fields, the component, the list and the root, so the depth is
    // the only thing wrong with this file.
    std::ofstream(dir / "Resources/Prefabs/Deep.json")
        << R"({"name": "Deep", "components": [{"type": "Engine.Transform", "fields": {"value": )"
        << Nested(100000, true) << "}}]}";
    std::ofstream(dir / "Resources/Prefabs/Wide.json") << Nested(600, false);
    {
        // Each load has a capture in a scope of its own, so the count of one error covers that
        // load alone.
        LogCapture logs;
        EXPECT_FALSE(Engine::Template::Load("Prefabs/Deep"));
        // Must be an ASSERT, because the next line reads the first element.
        ASSERT_EQ(logs.errors.size(), 1u);
        EXPECT_EQ(logs.errors[0], "Template.Load: Prefabs/Deep.json: nested deeper than 512 levels");
    }
    {
        LogCapture logs;
        EXPECT_FALSE(Engine::Resources::LoadJson("Prefabs/Wide"));
        ASSERT_EQ(logs.errors.size(), 1u);
        EXPECT_NE(logs.errors[0].find("Prefabs/Wide: nested deeper than 512 levels"), std::string::npos)
            << logs.errors[0];
    }
    Engine::Resources::Reset();
}
