# Scenarios and world data are compiled into the content library, so the executable plays
# from any working directory and a clean clone needs nothing installed beside it. Adding or
# editing a data file re-runs the configure step.
file(GLOB_RECURSE _citydrive_data CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/scenarios/*.scn
     ${CMAKE_CURRENT_LIST_DIR}/*/data/*.json)
list(SORT _citydrive_data)
set(CITYDRIVE_EMBEDDED_FILES "")
foreach(_file ${_citydrive_data})
  file(RELATIVE_PATH _rel ${CMAKE_CURRENT_LIST_DIR} ${_file})
  file(READ ${_file} _text)
  string(FIND "${_text}" ")cdembed\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "content file ${_rel} contains the embedding delimiter")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
  string(APPEND CITYDRIVE_EMBEDDED_FILES "    {\"${_rel}\", R\"cdembed(${_text})cdembed\"},\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/EmbeddedFiles.cpp.in
               ${CMAKE_BINARY_DIR}/generated/content/EmbeddedFiles.cpp @ONLY)
target_sources(content PRIVATE ${CMAKE_BINARY_DIR}/generated/content/EmbeddedFiles.cpp)
