// Writes the country-name tables of the location list: for each language
// given, <out>/Localization/<language>_iso.strings with one line
// "iso3166_<code>" = "<name>"; per ISO 3166 region, the name being ICU's
// display name of the region in that language.
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

// Quotes and backslashes escaped as the string tables read them.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: gen_country_names OUT_DIR LANGUAGE...\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Localization";
    std::filesystem::create_directories(folder);
    std::set<std::string> codes;
    for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) codes.insert(*code);
    // Kosovo has a user-assigned code that the cities use and the locale data names.
    codes.insert("XK");
    for (int i = 2; i < argc; ++i) {
        const std::string language = argv[i];
        const icu::Locale in(language.c_str());
        const std::filesystem::path file = folder / (language + "_iso.strings");
        std::ofstream out(file, std::ios::binary);
        out << "// Country names by ISO 3166 code, generated from the locale data.\n";
        for (const std::string& code : codes) {
            icu::UnicodeString name;
            icu::Locale(("und_" + code).c_str()).getDisplayCountry(in, name);
            std::string utf8;
            name.toUTF8String(utf8);
            if (utf8.empty() || utf8 == code) continue;
            out << Quoted("iso3166_" + code) << " = " << Quoted(utf8) << ";\n";
        }
        if (!out) {
            std::cerr << "gen_country_names: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
