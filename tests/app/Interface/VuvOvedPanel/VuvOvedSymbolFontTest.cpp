// The generated symbol font: every mark of the symbol table draws from it
// through the family the marks' texts name, and nothing else does.
#include "app/Interface/VuvOvedPanel/Symbols.h"
#include "app/Interface/VuvOvedPanel/VuvOvedTypes.h"
#include "platform/Text/Font.h"
#include "platform/Text/FontCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Morvane::Noctilo::VuvOved::Symbols;

TEST(VuvOvedSymbolFont, TheMarksComeFromTheSymbolFontAndOtherCharactersFallThrough) {
    Morvane::Noctilo::VuvOved::VuvOvedTypes::Register();
    const auto file = Engine::FontCatalog::FindFamily("Noctilo Symbols");
    ASSERT_TRUE(file.has_value()) << "no symbol font among the generated resources (scripts/setup installs "
                                     "python3-fonttools)";
    EXPECT_EQ(std::filesystem::path(file->path).filename(), "NoctiloSymbols.ttf");
    auto font = Engine::Font::CreateDynamicFontFromOSFont("Noctilo Symbols", 16);
    int marks = 0;
    for (char32_t c :
         {Symbols::Altitude, Symbols::Azimuth, Symbols::Magnitude, Symbols::RiseMilkyWay, Symbols::SetMilkyWay,
          Symbols::RiseMoon, Symbols::SetMoon, Symbols::MaxSun, Symbols::AngularSize, Symbols::RiseSun, Symbols::SetSun,
          Symbols::MaxPlanet, Symbols::RisePlanet, Symbols::SetPlanet}) {
        EXPECT_EQ(font->FileForCharacter(c).path, file->path) << "U+" << std::hex << unsigned(c);
        ++marks;
    }
    EXPECT_EQ(marks, 14);
    // Digits, letters and the Armenian letters between the marks keep the regular faces.
    for (char32_t c : {U'3', U'A', U'\u00B0', U'\u0534', U'\u0545'})
        EXPECT_NE(font->FileForCharacter(c).path, file->path) << "U+" << std::hex << unsigned(c);
}

} // namespace
