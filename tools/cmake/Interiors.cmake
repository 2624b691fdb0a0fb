# The bodies' cut-away interiors (procedural meshes and layer strips from the
# shipped interiors catalogue), written into the "NXStore.PlanetsUpgrade" pack
# of the generated streaming assets (never committed).
set(NOCTILO_PLANETS_PACK ${CMAKE_BINARY_DIR}/generated/StreamingAssets/NXStore.PlanetsUpgrade
    CACHE INTERNAL "The built planets content pack")
set(_interiors_catalogue ${CMAKE_SOURCE_DIR}/resources/Resources/catalogs/InteriorObjects.json)
add_executable(gen_interiors gen_interiors.cpp)
target_link_libraries(gen_interiors PRIVATE noctilo_sky)
set(_interiors_out ${NOCTILO_PLANETS_PACK}/Interiors/Mesh/Earth000.bundle)
add_custom_command(
  OUTPUT ${_interiors_out}
  COMMAND gen_interiors ${_interiors_catalogue} ${NOCTILO_PLANETS_PACK}
  DEPENDS gen_interiors ${_interiors_catalogue}
  COMMENT "Writing the bodies' cut-away interiors")
add_custom_target(noctilo_interiors ALL DEPENDS ${_interiors_out})
