# The gallery's document server (its base ends in "/-/") and the attachment
# server used while the remote configuration names none: settings of the build.
set(NOCTILO_GALLERY_URL "" CACHE STRING "Gallery document server base address")
set(NOCTILO_GALLERY_CDN_URL "" CACHE STRING "Gallery attachment server default base address")
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Services/Gallery/GalleryProvider.cpp PROPERTIES COMPILE_DEFINITIONS
  "NOCTILO_GALLERY_URL=\"${NOCTILO_GALLERY_URL}\";NOCTILO_GALLERY_CDN_URL=\"${NOCTILO_GALLERY_CDN_URL}\"")
