# Runs the headless host with a screenshot and checks a PNG of the asked size came out.
file(REMOVE ${OUT})
execute_process(COMMAND ${NOCTILO} --headless --frames 3 --screenshot ${OUT} --size 64x48 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "noctilo exited with ${rc}")
endif()
file(READ ${OUT} head LIMIT 24 HEX)
# PNG signature, then the IHDR chunk with width 64 (0x40) and height 48 (0x30).
if(NOT head STREQUAL "89504e470d0a1a0a0000000d494844520000004000000030")
  message(FATAL_ERROR "not a 64x48 PNG: ${head}")
endif()
