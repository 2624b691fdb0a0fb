# The first run's pictures (intro silhouettes, loading-screen splash), drawn at build time.
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
set(_first_run_art_stamp ${NOCTILO_GENERATED_RESOURCES}/Textures/LoadingScreen/SplashBlur.png)
add_executable(gen_first_run_art gen_first_run_art.cpp)
target_link_libraries(gen_first_run_art PRIVATE noctilo_platform)
add_custom_command(
  OUTPUT ${_first_run_art_stamp}
  COMMAND gen_first_run_art ${NOCTILO_GENERATED_RESOURCES}
  DEPENDS gen_first_run_art
  COMMENT "Drawing the first run's pictures")
add_custom_target(noctilo_first_run_art ALL DEPENDS ${_first_run_art_stamp})
