# The country names of the location list, one table per app language, from the locale data.
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
set(_country_languages en ru)
set(_country_tables)
foreach(_language IN LISTS _country_languages)
  list(APPEND _country_tables ${NOCTILO_GENERATED_RESOURCES}/Localization/${_language}_iso.strings)
endforeach()
add_executable(gen_country_names gen_country_names.cpp)
target_link_libraries(gen_country_names PRIVATE ICU::uc ICU::i18n)
add_custom_command(
  OUTPUT ${_country_tables}
  COMMAND gen_country_names ${NOCTILO_GENERATED_RESOURCES} ${_country_languages}
  DEPENDS gen_country_names
  COMMENT "Writing the country names")
add_custom_target(noctilo_country_names ALL DEPENDS ${_country_tables})
