# Fonts: glyphs rendered with FreeType into the text atlases.
if(NOT TARGET PkgConfig::FREETYPE)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
endif()
noctilo_link(noctilo_platform PkgConfig::FREETYPE)
