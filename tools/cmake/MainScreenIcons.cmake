# The main screen's round button icons, drawn at build time.
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
set(_main_icons_dir ${NOCTILO_GENERATED_RESOURCES}/Textures/Interface/MainScreen)
add_executable(gen_main_screen_icons gen_main_screen_icons.cpp)
target_link_libraries(gen_main_screen_icons PRIVATE noctilo_platform)
add_custom_command(
  OUTPUT ${_main_icons_dir}/Search@1.png
  COMMAND gen_main_screen_icons ${_main_icons_dir}
  DEPENDS gen_main_screen_icons
  COMMENT "Drawing the main screen's button icons")
add_custom_target(noctilo_main_screen_icons ALL DEPENDS ${_main_icons_dir}/Search@1.png)
