# The constellation artwork and the deep-sky pictures, from the fetched culture
# and nebula packages and the generated sky catalogue (whose rows place the
# artwork and whose stars and objects the pictures are matched to). Made only
# where the catalogue inputs were fetched; a missing input file stops the build
# with the file's name.
set(_art_dir ${CMAKE_SOURCE_DIR}/tools/catalogs/art)
add_library(noctilo_sky_art STATIC ${_art_dir}/SkyArt.cpp)
target_link_libraries(noctilo_sky_art PUBLIC noctilo_catalogs noctilo_sky)
add_executable(GenerateSkyArt ${_art_dir}/GenerateSkyArt.cpp)
target_link_libraries(GenerateSkyArt PRIVATE noctilo_sky_art)

if(TARGET noctilo_catalogs_generated)
  set(_art_db ${NOCTILO_GENERATED_RESOURCES}/catalogs/sky_objects.sqlite)
  add_custom_command(
    OUTPUT ${NOCTILO_SKY_ART_MANIFEST}
    COMMAND GenerateSkyArt --inputs ${NOCTILO_INPUT_CACHE} --data ${CMAKE_SOURCE_DIR}/tools/catalogs/data
            --catalogue ${_art_db} --resources ${NOCTILO_GENERATED_RESOURCES} --pack ${NOCTILO_DSO_PACK}
            --manifest ${NOCTILO_SKY_ART_MANIFEST}
    DEPENDS GenerateSkyArt ${_art_db} ${CMAKE_SOURCE_DIR}/tools/catalogs/data/dso_picture_licences.csv
            ${NOCTILO_INPUT_CACHE}/stellarium-data-0.22.2-1/.fetched
    COMMENT "Generating the constellation artwork and the deep-sky pictures")
  add_custom_target(noctilo_sky_art_generated ALL DEPENDS ${NOCTILO_SKY_ART_MANIFEST})
endif()
