/*
 * Turns logical text into display order one paragraph at a time. Convert cuts the text at each
 * separator and hands the pieces to ConvertSingleParagraph, which looks up classes and bracket
 * data in the two member tables, runs Bidi over them and copies the units into the order it
 * returns. Conversion only reads the tables. A shared converter is built on first use under a
 * mutex and kept until it is reset.
 */
#include "common/Interface/FontScripts/Bidirectional/BidiConvert.h"

#include <exception>
#include <filesystem>
#include <mutex>

#include "common/AssetLocations.h"
#include "common/Interface/FontScripts/Bidirectional/Bidi.h"
#include "platform/Core/Debug.h"
#include "platform/Text/Utf16.h"

namespace Morvane {

namespace {

// Guards the pointer only. Callers use the raw pointer from Instance after the lock is released,
// so ResetInstance must not run while one is still in use.
std::mutex g_instanceLock;
std::unique_ptr<BidiConvert> g_instance;

} // namespace

BidiConvert::BidiConvert(BidiCharmap charmap_, BidiBracketMap bracketmap_)
    : baseDirection(Bidi::implicitEmbeddingLevel), charmap(std::move(charmap_)), bracketmap(std::move(bracketmap_)) {}

BidiConvert* BidiConvert::Instance() {
    std::lock_guard<std::mutex> lock(g_instanceLock);
    if (g_instance) return g_instance.get();
    std::string folder = AssetLocations::StreamingAssetsPath();
    // A build run from its own tree finds the generated files there.
    std::error_code ec;
    // The error_code overload reports a failed check as false instead of throwing. The folder
    // changes only when the first lacks the file and the second has it.
    if (!std::filesystem::exists(folder + "/unicodesym.txt", ec) &&
        std::filesystem::exists(AssetLocations::GeneratedStreamingAssetsPath() + "/unicodesym.txt", ec))
        folder = AssetLocations::GeneratedStreamingAssetsPath();
    try {
        g_instance = std::make_unique<BidiConvert>(BidiCharmap(folder + "/unicodesym.txt"),
                                                   BidiBracketMap(folder + "/unicodebra.txt"));
    } catch (const std::exception& e) {
        // g_instance stays null here, so the next call tries the files again.
        Engine::Debug::LogError(std::string("BidiConvert.Instance: ") + e.what());
        return nullptr;
    }
    return g_instance.get();
}

void BidiConvert::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceLock);
    g_instance.reset();
}

std::u16string BidiConvert::Convert(const std::u16string& text) const {
    if (text.empty()) return text;
    // Splitting at every paragraph separator, not only at line feeds, keeps the
    // algorithm's one-separator-at-the-end rule; the separator stays in place.
    std::u16string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (charmap.getMappedChar(text[i]) != Bidi::B) continue;
        result += ConvertSingleParagraph(text.substr(start, i - start));
        result.push_back(text[i]);
        start = i + 1;
    }
    // The piece after the last separator; it is empty when the text ends with one, and comes back
    // unchanged.
    result += ConvertSingleParagraph(text.substr(start));
    return result;
}

std::string BidiConvert::Convert(const std::string& utf8) const {
    return Engine::Utf16::ToUtf8(Convert(Engine::Utf16::FromUtf8(utf8)));
}

std::u16string BidiConvert::ConvertParagraph(const std::u16string& text) const { return Convert(text); }

std::u16string BidiConvert::ConvertSingleParagraph(const std::u16string& text) const {
    if (text.empty()) return text;
    const Bidi bidi(charmap.getCodes(text), bracketmap.getBracketTypes(text), bracketmap.getBracketValues(text),
                    baseDirection);
    // The whole paragraph is passed as a single line. Entry i of the order is the logical index of
    // the unit shown at place i, so {2, 1, 0} turns "abc" into "cba".
    const std::vector<int> order = bidi.getReordering({static_cast<int>(text.size())});
    std::u16string result(text.size(), u'\0');
    for (size_t i = 0; i < order.size(); ++i) result[i] = text[static_cast<size_t>(order[i])];
    return result;
}

} // namespace Morvane
