# The satellite content pack's model templates (procedural placeholders),
# packed into bundles of the "NXStore.Satellites" pack in the generated
# streaming assets.
set(NOCTILO_SATELLITE_PACK ${CMAKE_BINARY_DIR}/generated/StreamingAssets/NXStore.Satellites
    CACHE INTERNAL "The built satellite model pack")
file(GLOB _satellite_models CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/satellites/models/*.json)
add_executable(PackSatelliteModels ${CMAKE_SOURCE_DIR}/tools/satellites/PackSatelliteModels.cpp)
target_include_directories(PackSatelliteModels PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(PackSatelliteModels PRIVATE noctilo_platform)
set(_satellite_model_out ${NOCTILO_SATELLITE_PACK}/bundles/Template/Default.bundle)
add_custom_command(
  OUTPUT ${_satellite_model_out}
  COMMAND PackSatelliteModels --models ${CMAKE_SOURCE_DIR}/tools/satellites/models --out ${NOCTILO_SATELLITE_PACK}
  DEPENDS PackSatelliteModels ${_satellite_models}
  COMMENT "Packing the satellite model templates")
add_custom_target(noctilo_satellite_models ALL DEPENDS ${_satellite_model_out})
