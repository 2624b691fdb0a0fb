# Bidirectional class and bracket files for the text layer, from Debian's unicode-data.
set(NOCTILO_UNICODE_DIR "/usr/share/unicode" CACHE PATH "Unicode Character Database")
set(NOCTILO_GENERATED_STREAMING_ASSETS "${CMAKE_BINARY_DIR}/generated/StreamingAssets" CACHE INTERNAL "")
add_executable(gen_bidi_data gen_bidi_data.cpp)
add_custom_command(
  OUTPUT ${NOCTILO_GENERATED_STREAMING_ASSETS}/unicodesym.txt ${NOCTILO_GENERATED_STREAMING_ASSETS}/unicodebra.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCTILO_GENERATED_STREAMING_ASSETS}
  COMMAND gen_bidi_data ${NOCTILO_UNICODE_DIR} ${NOCTILO_GENERATED_STREAMING_ASSETS}
  DEPENDS gen_bidi_data ${NOCTILO_UNICODE_DIR}/extracted/DerivedBidiClass.txt ${NOCTILO_UNICODE_DIR}/BidiBrackets.txt
  COMMENT "Generating bidirectional class files")
add_custom_target(noctilo_bidi_data ALL DEPENDS
  ${NOCTILO_GENERATED_STREAMING_ASSETS}/unicodesym.txt ${NOCTILO_GENERATED_STREAMING_ASSETS}/unicodebra.txt)
