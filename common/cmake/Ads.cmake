# The ad networks' identifiers are settings of the build, never in the code;
# empty by default, so a desktop build starts no video-ads SDK.
set(NOCTILO_VIDEO_ADS_GAME_ID "" CACHE STRING "Video-ads network game id (7 digits)")
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Services/Ads/GameIdentifier.cpp PROPERTIES
  COMPILE_DEFINITIONS "NOCTILO_VIDEO_ADS_GAME_ID=\"${NOCTILO_VIDEO_ADS_GAME_ID}\"")
