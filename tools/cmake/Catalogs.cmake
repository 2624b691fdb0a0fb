# Shipped sky catalogues, generated from the fetched public inputs
# (tools/catalogs/fetch-inputs, run by scripts/setup) into the generated
# resources root. Without the inputs nothing is generated and the catalogue
# acceptance tests say so.
set(NOCTILO_GENERATED_RESOURCES ${CMAKE_BINARY_DIR}/generated/Resources CACHE INTERNAL "Root of the generated resources")

set(_cat_dir ${CMAKE_SOURCE_DIR}/tools/catalogs)
file(GLOB _cat_sources CONFIGURE_DEPENDS ${_cat_dir}/*.cpp)
list(REMOVE_ITEM _cat_sources ${_cat_dir}/GenerateCatalogs.cpp ${_cat_dir}/CalendarEventsGenerator.cpp)
add_library(noctilo_catalogs STATIC ${_cat_sources})
target_include_directories(noctilo_catalogs PUBLIC ${CMAKE_SOURCE_DIR})
find_package(ZLIB REQUIRED)
target_link_libraries(noctilo_catalogs PUBLIC noctilo_common ZLIB::ZLIB)
add_executable(GenerateCatalogs ${_cat_dir}/GenerateCatalogs.cpp)
target_link_libraries(GenerateCatalogs PRIVATE noctilo_catalogs)

set(_cat_inputs
  ${NOCTILO_INPUT_CACHE}/stellarium-data-0.22.2-1/.fetched
  ${NOCTILO_INPUT_CACHE}/kstars-data-3.6.2-2/.fetched
  ${NOCTILO_INPUT_CACHE}/d3-celestial-0.7.35/.fetched)
file(GLOB _cat_hand ${_cat_dir}/data/*)
set(_cat_schema ${CMAKE_SOURCE_DIR}/sky/DB/SkyObjects/SkyObjectsSchema.sql)
set(_cat_out ${NOCTILO_GENERATED_RESOURCES}/catalogs)
set(NOCTILO_CATALOG_OUTPUTS "")

set(_cat_have_inputs TRUE)
foreach(_stamp IN LISTS _cat_inputs)
  if(NOT EXISTS ${_stamp})
    set(_cat_have_inputs FALSE)
  endif()
endforeach()

# The sky's pictures (tools/cmake/SkyArt.cmake) are listed in this manifest; the
# model catalogue leaves their objects to them and the credits name each one.
set(NOCTILO_SKY_ART_MANIFEST ${_cat_out}/SkyArt.json CACHE INTERNAL "The shipped artwork and deep-sky pictures")

# Extra arguments after the output: "--pictures", which hands the steps that
# need it the pictures' manifest.
function(noctilo_catalog_output kind output)
  set(_extra_args "")
  set(_extra_deps "")
  if("${ARGN}" STREQUAL "--pictures")
    set(_extra_args --pictures ${NOCTILO_SKY_ART_MANIFEST})
    set(_extra_deps ${NOCTILO_SKY_ART_MANIFEST})
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND GenerateCatalogs ${kind} --inputs ${NOCTILO_INPUT_CACHE} --data ${_cat_dir}/data --schema ${_cat_schema} --out ${output} ${_extra_args}
    DEPENDS GenerateCatalogs ${_cat_inputs} ${_cat_hand} ${_cat_schema} ${_extra_deps}
    COMMENT "Generating ${output}")
  set(NOCTILO_CATALOG_OUTPUTS ${NOCTILO_CATALOG_OUTPUTS} ${output} PARENT_SCOPE)
endfunction()

if(_cat_have_inputs)
  noctilo_catalog_output(sky-objects ${_cat_out}/sky_objects.sqlite)
  noctilo_catalog_output(boundaries ${_cat_out}/constellation_boundaries.dat)
  noctilo_catalog_output(dso-info ${_cat_out}/DSOInfo.json --pictures)
  noctilo_catalog_output(names ${NOCTILO_GENERATED_RESOURCES}/Localization/en_name.strings)
  noctilo_catalog_output(missions ${_cat_out}/Missions.json)
  # The translated object names, one table a language; Traditional Chinese tables are named "zh".
  foreach(_lang de es fr it ja ko nl ru pt zh_CN zh_TW)
    set(_file ${_lang})
    if(_lang STREQUAL "zh_TW")
      set(_file zh)
    endif()
    noctilo_catalog_output(names-${_lang} ${NOCTILO_GENERATED_RESOURCES}/Localization/${_file}_name.strings)
  endforeach()
  noctilo_catalog_output(credits ${NOCTILO_GENERATED_RESOURCES}/CREDITS.txt --pictures)
  # The day summary's brightness-ordered id lists, read off the catalogue just made.
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_custom_command(
    OUTPUT ${_cat_out}/BrightnessOrderedIds.json
    COMMAND ${Python3_EXECUTABLE} ${_cat_dir}/brightness_ids.py ${_cat_out}/sky_objects.sqlite ${_cat_out}/BrightnessOrderedIds.json
    DEPENDS ${_cat_out}/sky_objects.sqlite ${_cat_dir}/brightness_ids.py
    COMMENT "Generating ${_cat_out}/BrightnessOrderedIds.json")
  list(APPEND NOCTILO_CATALOG_OUTPUTS ${_cat_out}/BrightnessOrderedIds.json)
  add_custom_target(noctilo_catalogs_generated ALL DEPENDS ${NOCTILO_CATALOG_OUTPUTS})
else()
  message(STATUS "Catalogue inputs not found under ${NOCTILO_INPUT_CACHE}: run scripts/setup to fetch them")
endif()

# The calendar-events seed needs only committed tables, so it is made with or
# without the fetched inputs.
add_executable(CalendarEventsGenerator ${_cat_dir}/CalendarEventsGenerator.cpp)
target_link_libraries(CalendarEventsGenerator PRIVATE noctilo_catalogs noctilo_sky)
set(_cal_schema ${CMAKE_SOURCE_DIR}/sky/DB/Calendar/CalendarEventsSchema.sql)
# The computed kinds come from the sky catalogue when the inputs made one.
set(_cal_catalogue_args "")
set(_cal_catalogue_deps "")
if(_cat_have_inputs)
  set(_cal_catalogue_args --catalogue ${_cat_out}/sky_objects.sqlite)
  set(_cal_catalogue_deps ${_cat_out}/sky_objects.sqlite)
endif()
# The report (what each approach and eclipse measured) stays in the build tree
# for the tests; it is not shipped.
set(NOCTILO_CALENDAR_REPORT ${CMAKE_BINARY_DIR}/tools/catalogs/calendar_events_report.txt CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${_cat_out}/calendar_events.sqlite ${NOCTILO_CALENDAR_REPORT}
  COMMAND CalendarEventsGenerator --schema ${_cal_schema} --meteors ${_cat_dir}/data/meteor_showers.csv ${_cal_catalogue_args} --out ${_cat_out}/calendar_events.sqlite --report ${NOCTILO_CALENDAR_REPORT}
  DEPENDS CalendarEventsGenerator ${_cal_schema} ${_cat_dir}/data/meteor_showers.csv ${_cal_catalogue_deps}
  COMMENT "Generating ${_cat_out}/calendar_events.sqlite")
add_custom_target(noctilo_calendar_generated ALL DEPENDS ${_cat_out}/calendar_events.sqlite)

# The packaged news database: the store's tables and feed parameters, no news.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(_news_schema ${CMAKE_SOURCE_DIR}/common/Services/NewsFeed/NewsFeedSchema.sql)
add_custom_command(
  OUTPUT ${_cat_out}/news.sqlite
  COMMAND ${Python3_EXECUTABLE} ${_cat_dir}/news_seed.py ${_news_schema} ${_cat_out}/news.sqlite
  DEPENDS ${_cat_dir}/news_seed.py ${_cat_dir}/schema_seed.py ${_news_schema}
  COMMENT "Generating ${_cat_out}/news.sqlite")
add_custom_target(noctilo_news_generated ALL DEPENDS ${_cat_out}/news.sqlite)

# The packaged media database: the tables only, as every picture is the media server's.
set(_media_schema ${CMAKE_SOURCE_DIR}/sky/DB/Media/MediaSchema.sql)
add_custom_command(
  OUTPUT ${_cat_out}/media.sqlite
  COMMAND ${Python3_EXECUTABLE} ${_cat_dir}/schema_seed.py ${_media_schema} ${_cat_out}/media.sqlite
  DEPENDS ${_cat_dir}/schema_seed.py ${_media_schema}
  COMMENT "Generating ${_cat_out}/media.sqlite")
add_custom_target(noctilo_media_generated ALL DEPENDS ${_cat_out}/media.sqlite)
