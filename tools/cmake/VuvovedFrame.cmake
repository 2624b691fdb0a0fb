# The earlier Vuv Oved screen's still of five bodies, drawn at build time from
# the generated maps into the generated streaming assets (never committed).
add_executable(gen_vuvoved_frame gen_vuvoved_frame.cpp)
target_link_libraries(gen_vuvoved_frame PRIVATE noctilo_platform)
set(_vuvoved_frame_stamp ${CMAKE_BINARY_DIR}/generated/vuvoved_frame.stamp)
add_custom_command(
  OUTPUT ${_vuvoved_frame_stamp}
  COMMAND gen_vuvoved_frame ${CMAKE_BINARY_DIR}/generated/Resources ${CMAKE_BINARY_DIR}/generated/StreamingAssets
          ${_vuvoved_frame_stamp}
  DEPENDS gen_vuvoved_frame ${CMAKE_BINARY_DIR}/generated/planet_textures.stamp
  COMMENT "Drawing the earlier Vuv Oved still")
add_custom_target(noctilo_vuvoved_frame ALL DEPENDS ${_vuvoved_frame_stamp})
