# The gallery's placeholder pictures, drawn at build time into the generated resources.
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
set(_gallery_dir ${NOCTILO_GENERATED_RESOURCES}/Textures/Gallery)
add_executable(gen_gallery_placeholders gen_gallery_placeholders.cpp)
target_link_libraries(gen_gallery_placeholders PRIVATE noctilo_platform)
add_custom_command(
  OUTPUT ${_gallery_dir}/dummy_1024.png
  COMMAND gen_gallery_placeholders ${_gallery_dir}
  DEPENDS gen_gallery_placeholders
  COMMENT "Drawing the gallery placeholders")
add_custom_target(noctilo_gallery_placeholders ALL DEPENDS ${_gallery_dir}/dummy_1024.png)
