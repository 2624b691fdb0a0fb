# The prepared star field (meshes, index, sprites) from the generated sky-object
# catalogue, into the generated resources root. Needs the catalogue, so it is
# made only where the catalogue inputs were fetched.
file(GLOB _star_tool_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/stars/*.cpp)
add_executable(GenerateStarMeshes ${_star_tool_sources})
target_include_directories(GenerateStarMeshes PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(GenerateStarMeshes PRIVATE noctilo_sky)

if(TARGET noctilo_catalogs_generated)
  set(_stars_db ${NOCTILO_GENERATED_RESOURCES}/catalogs/sky_objects.sqlite)
  set(_stars_index ${NOCTILO_GENERATED_RESOURCES}/catalogs/StarsIndex.bytes)
  add_custom_command(
    OUTPUT ${_stars_index}
    COMMAND GenerateStarMeshes --db ${_stars_db} --out ${NOCTILO_GENERATED_RESOURCES}
    DEPENDS GenerateStarMeshes ${_stars_db}
    COMMENT "Generating the prepared star field")
  add_custom_target(noctilo_star_meshes ALL DEPENDS ${_stars_index})
endif()
