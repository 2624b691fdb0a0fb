# The interface sounds (a click and the selection cues), synthesized at build time
# into the generated resources with their catalogue "Sounds/sounds".
set(NOCTILO_GENERATED_RESOURCES "${CMAKE_BINARY_DIR}/generated/Resources" CACHE INTERNAL "")
set(_sounds_dir ${NOCTILO_GENERATED_RESOURCES}/Sounds)
add_executable(gen_interface_sounds gen_interface_sounds.cpp)
add_custom_command(
  OUTPUT ${_sounds_dir}/Buttons/click.wav ${_sounds_dir}/sounds.json
  COMMAND gen_interface_sounds ${_sounds_dir}
  DEPENDS gen_interface_sounds
  COMMENT "Synthesizing the interface sounds")
add_custom_target(noctilo_interface_sounds ALL DEPENDS ${_sounds_dir}/Buttons/click.wav)
