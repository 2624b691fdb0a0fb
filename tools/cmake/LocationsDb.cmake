# The cities database "catalogs/locations.sqlite", generated from Debian's
# GeoNames packages that tools/catalogs/fetch-geonames unpacks into the input cache.
set(NOCTILO_GEONAMES_ROOT "${NOCTILO_INPUT_CACHE}/geonames/root")
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
set(NOCTILO_LOCATIONS_DB "${NOCTILO_GENERATED_RESOURCES}/catalogs/locations.sqlite" CACHE INTERNAL "")

find_package(PkgConfig REQUIRED)
pkg_check_modules(NOCTILO_GIO IMPORTED_TARGET gio-2.0)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(SQLite3 REQUIRED)

if(NOCTILO_GIO_FOUND AND EXISTS "${NOCTILO_GEONAMES_ROOT}/usr/share/locale/de/LC_MESSAGES/geonames.mo")
  add_executable(gen_locations_db locations/LocationsDbGenerator.cpp)
  target_link_libraries(gen_locations_db PRIVATE PkgConfig::NOCTILO_GIO ICU::uc ICU::i18n SQLite::SQLite3 ${CMAKE_DL_LIBS})
  add_custom_command(
    OUTPUT ${NOCTILO_LOCATIONS_DB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCTILO_GENERATED_RESOURCES}/catalogs
    COMMAND gen_locations_db ${NOCTILO_GEONAMES_ROOT} ${NOCTILO_LOCATIONS_DB}
    DEPENDS gen_locations_db ${NOCTILO_INPUT_CACHE}/geonames/.libgeonames0.sha256
            ${NOCTILO_INPUT_CACHE}/geonames/.libgeonames-common.sha256
    COMMENT "Generating the cities database")
  add_custom_target(noctilo_locations_db ALL DEPENDS ${NOCTILO_LOCATIONS_DB})
else()
  message(WARNING "GeoNames inputs not found in ${NOCTILO_INPUT_CACHE}/geonames (run scripts/setup): "
                  "catalogs/locations.sqlite is not generated")
endif()
