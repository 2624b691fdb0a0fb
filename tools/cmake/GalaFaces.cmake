# The Milky Way box's face textures, drawn at build time into the generated
# resources: the visible band reprojected from the fetched all-sky panorama
# (stellarium-data's textures/milkyway.png, by Axel Mellinger), the other bands
# drawn from models of their emission along the galactic plane, except the
# microwave band, drawn from the WMAP V-band map of the fetched healpy-data.
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
add_executable(GenerateGalaFaces ${CMAKE_SOURCE_DIR}/tools/gala/GenerateGalaFaces.cpp
                                 ${CMAKE_SOURCE_DIR}/tools/gala/HealpixMap.cpp)
target_include_directories(GenerateGalaFaces PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(GenerateGalaFaces PRIVATE noctilo_sky)
set(_gala_map ${NOCTILO_INPUT_CACHE}/stellarium-data-0.22.2-1/usr/share/stellarium/textures/milkyway.png)
set(_gala_out ${NOCTILO_GENERATED_RESOURCES}/Textures/Gala/Radio/5.png)
set(_gala_wmap
    ${NOCTILO_INPUT_CACHE}/healpy-data-1.16.1-1/usr/share/healpy/test/data/wmap_band_iqumap_r9_7yr_V_v4_udgraded32.fits)
if(EXISTS ${_gala_map})
  set(_gala_args --map ${_gala_map})
  set(_gala_deps ${_gala_map})
endif()
if(EXISTS ${_gala_wmap})
  list(APPEND _gala_args --wmap ${_gala_wmap})
  list(APPEND _gala_deps ${_gala_wmap})
endif()
add_custom_command(
  OUTPUT ${_gala_out}
  COMMAND GenerateGalaFaces ${_gala_args} --out ${NOCTILO_GENERATED_RESOURCES}
  DEPENDS GenerateGalaFaces ${_gala_deps}
  COMMENT "Drawing the Milky Way faces")
add_custom_target(noctilo_gala_faces ALL DEPENDS ${_gala_out})
