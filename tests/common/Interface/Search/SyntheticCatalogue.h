/*
 * Generates search items in bulk from a seeded random source, so that index tests can work at a
 * realistic size without shipped data. Each item is rolled as a star, a deep-sky object or a
 * satellite, gets a display name and a list of search texts with priorities, and is then filled in
 * one common step. The private helpers build the made-up words. All of them draw from the same
 * generator, so the order of the draws is part of the result.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/Interface/Search/SearchItem.h"
#include "platform/Text/Utf16.h"

namespace TestSupport {

// A made-up catalogue shaped like the shipped sky search: mostly stars with
// catalogue numbers and a few names, some deep-sky objects and satellites,
// shared type and constellation words, some Cyrillic names. 139,000 items
// give about 686,000 indexed texts. Deterministic for a seed.
class SyntheticCatalogue {
public:
    // About 85 percent of the items are stars, 10 percent deep-sky objects and 5 percent
    // satellites. A count of 0 gives an empty vector.
    static std::vector<std::shared_ptr<Morvane::Interface::SearchItem>> Make(size_t count, uint32_t seed = 7) {
        using Morvane::Interface::SearchWordPriority;
        std::mt19937 random(seed);
        std::vector<std::shared_ptr<Morvane::Interface::SearchItem>> items;
        items.reserve(count);
        // Each pick or number takes one draw, so adding, removing or moving a draw changes every
        // item after it for the same seed. The argument must not be 0, because it is a divisor.
        const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
        // Counts from 1 up to and including the limit: number(110) gives 1 to 110.
        const auto number = [&](uint32_t limit) { return std::to_string(1 + random() % limit); };
        for (size_t i = 0; i < count; ++i) {
            auto item = std::make_shared<Morvane::Interface::SearchItem>();
            const size_t kind = pick(100);
            std::vector<std::pair<std::string, SearchWordPriority>> texts;
            std::string display;
            if (kind < 85) {
                // Built from the position, so this number is unique, while the randomly drawn ones
                // can repeat between items. The other kinds leave gaps in it.
                const std::string hip = "HIP " + std::to_string(i + 1);
                // One star in twenty gets a syllable name and one in thirty of the rest a Cyrillic
                // one, about 3 percent of all stars. The others show their number.
                display = pick(20) == 0 ? Name(random) : (pick(30) == 0 ? Cyrillic(random) : hip);
                texts = {{hip, SearchWordPriority::AlternativeNameOfObject},
                         {"HD " + number(360000), SearchWordPriority::AlternativeNameOfObject},
                         {"star", SearchWordPriority::TypeOfObject},
                         {Constellation(pick(88)), SearchWordPriority::RelatedObject}};
                if (pick(2) == 0)
                    texts.push_back({"TYC " + number(9000) + "-" + number(2000) + "-1",
                                     SearchWordPriority::AlternativeNameOfObject});
                item->Priority(2);
            } else if (kind < 95) {
                const std::string ngc = "NGC " + number(7840);
                // A quarter get a name. Its last word and the type text below are separate draws,
                // so they need not agree.
                display = pick(4) == 0 ? Name(random) + " " + (pick(2) ? "Nebula" : "Cluster") : ngc;
                texts = {{ngc, SearchWordPriority::AlternativeNameOfObject},
                         {pick(2) ? "galaxy" : "nebula", SearchWordPriority::TypeOfObject},
                         {Constellation(pick(88)), SearchWordPriority::RelatedObject},
                         {"M " + number(110), SearchWordPriority::AlternativeNameOfObject}};
            } else {
                display = Name(random) + "-" + number(40);
                texts = {
                    {"NORAD " + number(60000), SearchWordPriority::AlternativeNameOfObject},
                    {"COSPAR " + number(2024) + "-" + number(300) + "A", SearchWordPriority::AlternativeNameOfObject},
                    {"satellite", SearchWordPriority::TypeOfObject}};
                // Stars have 2 and satellites 5; deep-sky objects keep the item's default.
                item->Priority(5);
            }
            item->displayName(Engine::Utf16::FromUtf8(display));
            item->name(item->displayName());
            for (const auto& [text, priority] : texts)
                item->TryAddSearchString(Engine::Utf16::FromUtf8(text), priority, false);
            items.push_back(std::move(item));
        }
        return items;
    }

private:
    // Joins two to four syllables. The capital is made by ASCII arithmetic, which relies on
    // lower-case ASCII entries. The 20 must match the table's length.
    static std::string Name(std::mt19937& random) {
        static const char* kSyllables[] = {"al", "de", "ri", "on", "ka", "bel", "tu",  "mar", "sa",  "ve",
                                           "ga", "lo", "mi", "ra", "zu", "ne",  "pho", "ca",  "dra", "ix"};
        std::string name;
        const size_t parts = 2 + random() % 3;
        for (size_t k = 0; k < parts; ++k) name += kSyllables[random() % 20];
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        return name;
    }
    // The letters take two bytes in UTF-8, so the arithmetic in Name wouldn't work here and the
    // capital is written out first. One to three syllables and a number from 0 to 99 follow.
    static std::string Cyrillic(std::mt19937& random) {
        static const char* kSyllables[] = {"\xD0\xB0\xD0\xBB", "\xD0\xB4\xD0\xB5", "\xD1\x80\xD0\xB8",
                                           "\xD0\xBA\xD0\xB0", "\xD0\xBC\xD0\xB0", "\xD1\x81\xD0\xB0",
                                           "\xD0\xB2\xD0\xB5", "\xD0\xBD\xD0\xB5"};
        std::string name = "\xD0\x97"; // З
        const size_t parts = 1 + random() % 3;
        for (size_t k = 0; k < parts; ++k) name += kSyllables[random() % 8];
        return name + " " + std::to_string(random() % 100);
    }
    // 11 and 8 have no common factor, so the 88 indices give 88 different pairs of stem and
    // ending. Index 1 gives "Lyra"; index 45 takes stem 1 and ending 5 and becomes "Lynus Minor".
    static std::string Constellation(size_t index) {
        static const char* kStems[] = {"Or", "Ly", "Cas", "Per", "Dra", "Cyg", "Aqu", "Leo", "Vir", "Sco", "Sag"};
        static const char* kEnds[] = {"ion", "ra", "siopeia", "seus", "co", "nus", "ila", "nis"};
        return std::string(kStems[index % 11]) + kEnds[index % 8] + (index >= 44 ? " Minor" : "");
    }
};

} // namespace TestSupport
