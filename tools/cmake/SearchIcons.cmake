# The search-list icons, drawn at build time into the generated resources.
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
set(_icons_dir ${NOCTILO_GENERATED_RESOURCES}/Textures/Interface/Search)
set(_icons_planets ${CMAKE_CURRENT_SOURCE_DIR}/catalogs/data/planets.csv)
add_executable(gen_search_icons gen_search_icons.cpp)
target_link_libraries(gen_search_icons PRIVATE noctilo_sky)
add_custom_command(
  OUTPUT ${_icons_dir}/Stars/Star_G@2x.png
  COMMAND gen_search_icons ${_icons_planets} ${_icons_dir}
  DEPENDS gen_search_icons ${_icons_planets}
  COMMENT "Drawing the search icons")
add_custom_target(noctilo_search_icons ALL DEPENDS ${_icons_dir}/Stars/Star_G@2x.png)
