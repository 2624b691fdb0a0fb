# The surface-feature atlases, built at build time from the fetched planetary
# nomenclature and our descriptor terms into the generated streaming assets
# (never committed).
set(NOCTILO_GENERATED_STREAMING_ASSETS "${CMAKE_BINARY_DIR}/generated/StreamingAssets" CACHE INTERNAL "")
find_package(ZLIB REQUIRED)
add_executable(gen_atlas gen_atlas.cpp)
target_link_libraries(gen_atlas PRIVATE noctilo_sky ZLIB::ZLIB)
set(_atlas_source ${NOCTILO_INPUT_CACHE}/stellarium-data-0.22.2-1/usr/share/stellarium/data/nomenclature.dat)
set(_atlas_stamp ${CMAKE_BINARY_DIR}/generated/atlas.stamp)
if(EXISTS ${_atlas_source})
  add_custom_command(
    OUTPUT ${_atlas_stamp}
    COMMAND gen_atlas ${_atlas_source} ${CMAKE_CURRENT_SOURCE_DIR}/atlas/descriptor_terms.csv
            ${CMAKE_BINARY_DIR}/generated/atlas-tables ${NOCTILO_GENERATED_STREAMING_ASSETS}/Atlas ${_atlas_stamp}
    DEPENDS gen_atlas ${_atlas_source} ${CMAKE_CURRENT_SOURCE_DIR}/atlas/descriptor_terms.csv
    COMMENT "Building the surface-feature atlases")
  add_custom_target(noctilo_atlas ALL DEPENDS ${_atlas_stamp})
endif()
