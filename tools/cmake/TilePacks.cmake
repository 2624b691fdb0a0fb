# The bodies' high-resolution tile packs, cut at build time from the fetched
# picture packages into the generated streaming assets' "Storage" (never committed).
set(NOCTILO_GENERATED_STREAMING_ASSETS "${CMAKE_BINARY_DIR}/generated/StreamingAssets" CACHE INTERNAL "")
set(NOCTILO_GENERATED_STORAGE "${NOCTILO_GENERATED_STREAMING_ASSETS}/Storage" CACHE INTERNAL "")
add_executable(gen_tile_packs gen_tile_packs.cpp)
target_link_libraries(gen_tile_packs PRIVATE noctilo_sky)
set(_tile_stamp ${CMAKE_BINARY_DIR}/generated/tile_packs.stamp)
set(_tile_inputs "")
foreach(_pkg xplanet-images-1.3.1-3 openuniverse-common-1.0beta3.1+dfsg-7.1 stellarium-data-0.22.2-1)
  if(EXISTS ${NOCTILO_INPUT_CACHE}/${_pkg}/.fetched)
    list(APPEND _tile_inputs ${NOCTILO_INPUT_CACHE}/${_pkg}/.fetched)
  endif()
endforeach()
add_custom_command(
  OUTPUT ${_tile_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCTILO_GENERATED_STORAGE}
  COMMAND gen_tile_packs ${NOCTILO_INPUT_CACHE} ${NOCTILO_GENERATED_STORAGE} ${_tile_stamp}
  DEPENDS gen_tile_packs ${_tile_inputs}
  COMMENT "Cutting the bodies' high-resolution tile packs")
add_custom_target(noctilo_tile_packs ALL DEPENDS ${_tile_stamp})
