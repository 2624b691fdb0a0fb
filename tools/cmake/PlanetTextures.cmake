# The bodies' meshes and maps, written at build time from the fetched picture
# packages into the generated resources (never committed).
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
add_executable(gen_planet_textures gen_planet_textures.cpp)
target_link_libraries(gen_planet_textures PRIVATE noctilo_sky)
set(_planet_stamp ${CMAKE_BINARY_DIR}/generated/planet_textures.stamp)
set(_planet_inputs "")
foreach(_pkg xplanet-images-1.3.1-3 openuniverse-common-1.0beta3.1+dfsg-7.1 stellarium-data-0.22.2-1)
  if(EXISTS ${NOCTILO_INPUT_CACHE}/${_pkg}/.fetched)
    list(APPEND _planet_inputs ${NOCTILO_INPUT_CACHE}/${_pkg}/.fetched)
  endif()
endforeach()
add_custom_command(
  OUTPUT ${_planet_stamp}
  COMMAND gen_planet_textures ${NOCTILO_INPUT_CACHE} ${NOCTILO_GENERATED_RESOURCES} ${_planet_stamp}
  DEPENDS gen_planet_textures ${_planet_inputs}
  COMMENT "Writing the planet meshes and maps")
add_custom_target(noctilo_planet_textures ALL DEPENDS ${_planet_stamp})
