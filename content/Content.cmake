# Scenarios and world data are compiled into the content library, so the executable plays
# from any working directory and a clean clone needs nothing installed beside it.
file(GLOB_RECURSE _citydrive_data CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/scenarios/*.scn
     ${CMAKE_CURRENT_LIST_DIR}/*/data/*.json)
citydrive_embed_files(CITYDRIVE_EMBEDDED_FILES ${CMAKE_CURRENT_LIST_DIR} cdembed ${_citydrive_data})
configure_file(${CMAKE_CURRENT_LIST_DIR}/EmbeddedFiles.cpp.in
               ${CMAKE_BINARY_DIR}/generated/content/EmbeddedFiles.cpp @ONLY)
target_sources(content PRIVATE ${CMAKE_BINARY_DIR}/generated/content/EmbeddedFiles.cpp)
