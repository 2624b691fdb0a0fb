# The app's symbol font (the Vuv Oved marks), drawn at build time with Debian's
# python and its fontTools (scripts/setup installs python3-fonttools).
set(_symbol_font ${CMAKE_BINARY_DIR}/generated/Resources/Fonts/NoctiloSymbols.ttf)
set(_symbol_python /usr/bin/python3)
execute_process(COMMAND ${_symbol_python} -c "import fontTools" RESULT_VARIABLE _symbol_fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(_symbol_fonttools EQUAL 0)
  add_custom_command(
    OUTPUT ${_symbol_font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/Resources/Fonts
    COMMAND ${_symbol_python} ${CMAKE_CURRENT_SOURCE_DIR}/fonts/gen_symbol_font.py ${_symbol_font}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fonts/gen_symbol_font.py
    COMMENT "Drawing the symbol font")
  add_custom_target(noctilo_symbol_font ALL DEPENDS ${_symbol_font})
else()
  message(WARNING "python3-fonttools is missing (run scripts/setup): no symbol font, the marks show as letters")
endif()
