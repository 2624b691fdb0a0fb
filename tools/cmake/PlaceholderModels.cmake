# The stand-in spacecraft, landscape and UFO models (procedural object
# templates), written into the "NXStore.PlanetsUpgrade" pack of the generated
# streaming assets beside the interiors (never committed).
set(_placeholder_planets ${CMAKE_SOURCE_DIR}/tools/catalogs/data/planets.csv)
add_executable(gen_placeholder_models gen_placeholder_models.cpp)
target_link_libraries(gen_placeholder_models PRIVATE noctilo_sky)
set(_placeholder_missions -)
set(_placeholder_depends gen_placeholder_models ${_placeholder_planets})
if(_cat_have_inputs)
  set(_placeholder_missions ${_cat_out}/Missions.json)
  list(APPEND _placeholder_depends ${_cat_out}/Missions.json)
endif()
set(_placeholder_out ${NOCTILO_PLANETS_PACK}/Template/Default.bundle)
add_custom_command(
  OUTPUT ${_placeholder_out}
  COMMAND gen_placeholder_models ${_placeholder_planets} ${_placeholder_missions} ${NOCTILO_PLANETS_PACK}
  DEPENDS ${_placeholder_depends}
  COMMENT "Writing the stand-in spacecraft, landscape and UFO models")
add_custom_target(noctilo_placeholder_models ALL DEPENDS ${_placeholder_out})
