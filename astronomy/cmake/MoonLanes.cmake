# The Moon's term sums for several dates side by side: vector lanes with an
# AVX2 clone picked at load time. No contraction into fused multiply-adds, so
# every lane equals the one-date evaluation to the last bit.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Planets/Celestia/Orbit/Elp82bLanes.cpp
  PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
# As for SeriesSum: the clones' load-time picker runs before ThreadSanitizer starts.
if(NOCTILO_TSAN)
  set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/Planets/Celestia/Orbit/Elp82bLanes.cpp APPEND
    PROPERTY COMPILE_OPTIONS "-fno-sanitize=thread")
endif()
