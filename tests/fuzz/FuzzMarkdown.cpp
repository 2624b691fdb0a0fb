// The three Markdown entry points: the plain parse, the parse with pictures,
// banners and a postfix hook, and the string form.
#include "FuzzSupport.h"

#include "common/Markdown/MarkdownParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)Morvane::Markdown::MarkdownParser::Parse(text);
    (void)Morvane::Markdown::MarkdownParser::ParseAsString(text);
    Morvane::Markdown::MarkdownParser::Images none;
    auto blocks = Morvane::Markdown::MarkdownParser::Parse(
        text, &none, [](std::string& linkText, const std::string&) { linkText += "+"; });
    for (const auto& b : blocks) (void)b->Text().size();
    return 0;
}
