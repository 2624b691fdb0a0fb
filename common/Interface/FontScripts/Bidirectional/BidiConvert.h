#pragma once
#include <memory>
#include <string>

#include "common/Interface/FontScripts/Bidirectional/BidiBracketMap.h"
#include "common/Interface/FontScripts/Bidirectional/BidiCharmap.h"

namespace Morvane {

// Puts whole texts into display order for a renderer that draws left to right.
class BidiConvert {
public:
    BidiConvert(BidiCharmap charmap, BidiBracketMap bracketmap);

    // The shared converter over "unicodesym.txt" and "unicodebra.txt" in the
    // streaming-assets folder; none (with an error line) when they cannot be read.
    static BidiConvert* Instance();
    // Forgets the shared converter, so the next Instance reads the files again.
    static void ResetInstance();

    // Paragraph by paragraph; every paragraph separator (LF, CR, U+0085,
    // U+001C..U+001E, U+2029) ends a paragraph and stays where it was.
    std::u16string Convert(const std::u16string& text) const;
    std::string Convert(const std::string& utf8) const;
    // One paragraph; a separator inside it is handled as by Convert.
    std::u16string ConvertParagraph(const std::u16string& text) const;

    const BidiCharmap& Charmap() const { return charmap; }
    const BidiBracketMap& Bracketmap() const { return bracketmap; }

private:
    std::u16string ConvertSingleParagraph(const std::u16string& text) const;

    int8_t baseDirection;
    BidiCharmap charmap;
    BidiBracketMap bracketmap;
};

} // namespace Morvane
