# The interface atlas in its resolution variants, drawn at build time.
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
set(_atlas_dir ${NOCTILO_GENERATED_RESOURCES}/Textures/Interface)
set(_atlas_files ${_atlas_dir}/Ui@1.png ${_atlas_dir}/Ui@1.5.png ${_atlas_dir}/Ui@2.png ${_atlas_dir}/Ui@3.png)
add_executable(gen_interface_atlas gen_interface_atlas.cpp)
target_link_libraries(gen_interface_atlas PRIVATE noctilo_platform)
add_custom_command(
  OUTPUT ${_atlas_files}
  COMMAND gen_interface_atlas ${_atlas_dir}
  DEPENDS gen_interface_atlas
  COMMENT "Drawing the interface atlas")
add_custom_target(noctilo_interface_atlas ALL DEPENDS ${_atlas_files})
