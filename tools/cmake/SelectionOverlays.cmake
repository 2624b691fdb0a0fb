# The selection overlays' pictures (mark and border arrow sheet per pixel scale,
# finder reticle mips), drawn at build time.
set(_overlay_dir ${NOCTILO_GENERATED_RESOURCES}/Textures)
set(_overlay_files
    ${_overlay_dir}/Interface/arrows@1.png ${_overlay_dir}/Interface/arrows@1.5.png
    ${_overlay_dir}/Interface/arrows@2.png ${_overlay_dir}/Interface/arrows@3.png ${_overlay_dir}/Telrad/7.png)
add_executable(gen_selection_overlays gen_selection_overlays.cpp)
target_link_libraries(gen_selection_overlays PRIVATE noctilo_platform)
add_custom_command(
  OUTPUT ${_overlay_files}
  COMMAND gen_selection_overlays ${_overlay_dir}
  DEPENDS gen_selection_overlays
  COMMENT "Drawing the selection overlays")
add_custom_target(noctilo_selection_overlays ALL DEPENDS ${_overlay_files})
