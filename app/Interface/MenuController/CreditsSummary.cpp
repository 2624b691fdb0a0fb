/*
 * Boils the plain-text credits file down to a menu page in one pass over its lines. FromText keeps
 * the text under "## " headings, skips the blocks that "--- " lines open, and joins the picture
 * lines by author and licence through ParsePicture and PictureName. Shipped runs it on the app's
 * own file. No state outlives a call.
 */
#include "app/Interface/MenuController/CreditsSummary.h"

#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "common/Interface/Menu/MenuItems/MenuText.h"
#include "common/Localization/Localization.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Noctilo::Menu {
namespace {

// Matched as a prefix, so the heading may go on after these words.
constexpr const char* kPicturesHeading = "Deep-sky pictures";

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "m42.png" -> "M 42", "n1977.png" -> "NGC 1977", "ic434.png" -> "IC 434"; else the catalogue tag.
std::string PictureName(const std::string& tag, const std::string& image) {
    const std::string stem = image.substr(0, image.find('.'));
    for (const auto& [prefix, name] :
         std::vector<std::pair<std::string, std::string>>{{"ic", "IC "}, {"m", "M "}, {"n", "NGC "}}) {
        // The stem must be longer than the prefix, so "m.png" is no match and number is never
        // empty.
        if (stem.size() <= prefix.size() || stem.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string number = stem.substr(prefix.size());
        bool digits = true;
        // The cast matters: isdigit is undefined for the negative values a plain char can hold.
        for (char c : number) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) return name + number;
    }
    // The tag "orion_dso" becomes "orion"; a tag that is nothing but the suffix stays whole.
    const std::string suffix = "_dso";
    if (tag.size() > suffix.size() && tag.compare(tag.size() - suffix.size(), suffix.size(), suffix) == 0)
        return tag.substr(0, tag.size() - suffix.size());
    return tag;
}

// "TAG (IMAGE): AUTHOR; licence: LICENCE[; ADDRESS]" -> the group "AUTHOR (LICENCE)" and the picture's name.
bool ParsePicture(const std::string& line, std::string& group, std::string& name) {
    const size_t open = line.find(" ("), close = line.find("): ");
    const size_t licence = line.find("; licence: ");
    // With the marks present and in this order, the substr lengths below cannot wrap. On false,
    // group and name are untouched.
    if (open == std::string::npos || close == std::string::npos || licence == std::string::npos || close < open ||
        licence < close)
        return false;
    // 11 is the length of "; licence: ". The licence ends at the next "; " or, without one, at the
    // line's end.
    const size_t end = line.find("; ", licence + 11);
    group = line.substr(close + 3, licence - close - 3) + " (" +
            line.substr(licence + 11, end == std::string::npos ? std::string::npos : end - licence - 11) + ")";
    name = PictureName(line.substr(0, open), line.substr(open + 2, close - open - 2));
    return true;
}

} // namespace

std::string CreditsSummary::FromText(const std::string& credits) {
    std::istringstream in(credits);
    std::string out, line;
    bool inSource = false, verbatim = false, pictures = false;
    // The pictures' groups in the order their first picture comes.
    std::vector<std::string> order;
    std::map<std::string, std::string> names;
    // The map sorts by key, so order keeps the sequence. Without pictures this writes nothing.
    auto flushPictures = [&] {
        for (const std::string& g : order) out += g + ": " + names[g] + "\n";
        order.clear();
        names.clear();
    };
    while (std::getline(in, line)) {
        if (StartsWith(line, "## ") && !verbatim) {
            // Must come before the new heading is written, or the groups would land under the
            // wrong one.
            flushPictures();
            if (inSource) out += "\n";
            out += line.substr(3) + "\n";
            inSource = true;
            verbatim = false;
            pictures = StartsWith(line.substr(3), kPicturesHeading);
            continue;
        }
        if (verbatim) {
            // The closing line is dropped too. A block that is never closed swallows the rest of
            // the text.
            verbatim = !StartsWith(line, "--- end of ");
            continue;
        }
        if (!inSource) continue;
        if (StartsWith(line, "--- ")) {
            verbatim = true;
            continue;
        }
        if (line.empty()) continue;
        std::string group, name;
        // A line that does not parse is copied as it stands, ahead of the groups.
        if (pictures && ParsePicture(line, group, name)) {
            // For a known group emplace changes nothing and returns the old entry, which grows to
            // "M 42, NGC 1977".
            auto [it, added] = names.emplace(group, name);
            if (added) order.push_back(group);
            else it->second += ", " + name;
            continue;
        }
        out += line + "\n";
    }
    // The last section has no heading after it to trigger this.
    flushPictures();
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::string CreditsSummary::Shipped() {
    const auto text = Engine::Resources::LoadText("CREDITS");
    if (!text) return "";
    std::string summary = FromText(*text);
    if (summary.empty()) return "";
    const auto entries = Engine::Resources::Find("CREDITS");
    if (!entries.empty() && !entries.front().absolutePath.empty())
        summary += "\n\n" + Interface::Menu::MenuText::ReplaceAll(Localization::Localize("HELP_CREDITS_FULL_TEXTS"),
                                                                  "%{PATH}", entries.front().absolutePath);
    return summary;
}

} // namespace Morvane::Noctilo::Menu
