#pragma once
#include "platform/Text/FontFace.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where fonts come from: the folders the system's font packages install into,
// the fallback list every font falls back to for missing glyphs, and opened
// faces shared by path. Main thread only.
class FontCatalog {
public:
    // Folders scanned (recursively) for font files; by default Debian's
    // DejaVu and Noto folders.
    static std::vector<std::string> searchFolders();
    static void SetSearchFolders(std::vector<std::string> folders);

    // Every font file (.ttf, .otf, .ttc) under the search folders, sorted by path.
    static std::vector<std::string> FontFiles();
    // The first file in the search folders with this file name (case-insensitive).
    static std::optional<FontFile> FindFileNamed(std::string_view fileName);

    // Fonts tried in order after a font's own faces: by default DejaVu Sans,
    // Noto Sans Arabic and Noto Sans CJK, those of them that were found.
    static std::vector<FontFile> fallbacks();
    static void SetFallbacks(std::vector<FontFile> files);

    // A regular face whose family name equals `family` (case-insensitive), or
    // the file whose name without extension does; none when nothing matches.
    static std::optional<FontFile> FindFamily(std::string_view family);

    // The file with the same name and the asked style next to `regular`
    // ("DejaVuSans.ttf" -> "DejaVuSans-Bold.ttf"); none when there is none.
    static std::optional<FontFile> StyledSibling(const FontFile& regular, FontStyle style);

    // The shared face of a file, opened on first use; null (one log line per
    // file) when it cannot be opened.
    static std::shared_ptr<FontFace> Face(const FontFile& file);

    // Back to the default folders and fallbacks; forgets opened faces.
    static void ResetForTests();
};

} // namespace Engine
