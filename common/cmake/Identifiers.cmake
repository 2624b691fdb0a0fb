find_package(nlohmann_json 3.10 REQUIRED)
noctilo_link(noctilo_common nlohmann_json::nlohmann_json)

# The build's identity; each may be left empty, and the identifier classes fall back.
set(NOCTILO_APP_ID "noctilo2" CACHE STRING "Application identifier known to the maker's servers")
set(NOCTILO_PRODUCT_NAME "Noctilo 2" CACHE STRING "Product name shown in texts")
set(NOCTILO_PRODUCT_NAME_IN_APP "" CACHE STRING "Product name inside the app (empty: the product name)")
set(NOCTILO_APP_INDEXING_DOMAIN "" CACHE STRING "The product's web domain")
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Identifiers/BuildConstants.cpp PROPERTIES COMPILE_DEFINITIONS
  "NOCTILO_APP_ID=\"${NOCTILO_APP_ID}\";NOCTILO_PRODUCT_NAME=\"${NOCTILO_PRODUCT_NAME}\";NOCTILO_PRODUCT_NAME_IN_APP=\"${NOCTILO_PRODUCT_NAME_IN_APP}\";NOCTILO_APP_INDEXING_DOMAIN=\"${NOCTILO_APP_INDEXING_DOMAIN}\"")
