# Packs resources into asset bundles (zip with manifest.json).
add_executable(pack_asset_bundle pack_asset_bundle.cpp)
target_link_libraries(pack_asset_bundle PRIVATE noctilo_platform)
target_include_directories(pack_asset_bundle PRIVATE ${CMAKE_SOURCE_DIR})
