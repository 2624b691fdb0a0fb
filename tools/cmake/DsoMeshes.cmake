# The deep-sky content pack's galaxy and globular-cluster meshes, built as
# procedural point clouds by class and concentration and packed into bundles
# of the "NXStore.DSO" pack in the generated streaming assets.
set(NOCTILO_GENERATED_STREAMING_ASSETS "${CMAKE_BINARY_DIR}/generated/StreamingAssets" CACHE INTERNAL "")
set(NOCTILO_DSO_PACK ${NOCTILO_GENERATED_STREAMING_ASSETS}/NXStore.DSO CACHE INTERNAL "The built deep-sky content pack")
add_executable(GenerateDsoMeshes ${CMAKE_SOURCE_DIR}/tools/dso/GenerateDsoMeshes.cpp)
target_include_directories(GenerateDsoMeshes PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(GenerateDsoMeshes PRIVATE noctilo_platform)
set(_dso_mesh_out ${NOCTILO_DSO_PACK}/DSO/Mesh/Mesh/Globular_3.bundle)
add_custom_command(
  OUTPUT ${_dso_mesh_out}
  COMMAND GenerateDsoMeshes --out ${NOCTILO_DSO_PACK}
  DEPENDS GenerateDsoMeshes
  COMMENT "Building the deep-sky model meshes")
add_custom_target(noctilo_dso_meshes ALL DEPENDS ${_dso_mesh_out})
