# Compiles text files into a binary as raw string literals, so what they hold is found from any
# working directory. Each file becomes one `{"name", R"delim(text)delim"},` line of OUT_VAR,
# named by its path relative to BASE_DIR; editing a file re-runs the configure step.
function(citydrive_embed_files OUT_VAR BASE_DIR DELIMITER)
  set(_files ${ARGN})
  list(SORT _files)
  set(_entries "")
  foreach(_file ${_files})
    file(RELATIVE_PATH _rel ${BASE_DIR} ${_file})
    file(READ ${_file} _text)
    string(FIND "${_text}" ")${DELIMITER}\"" _clash)
    if(NOT _clash EQUAL -1)
      message(FATAL_ERROR "embedded file ${_rel} contains the delimiter )${DELIMITER}\"")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
    string(APPEND _entries "    {\"${_rel}\", R\"${DELIMITER}(${_text})${DELIMITER}\"},\n")
  endforeach()
  set(${OUT_VAR} "${_entries}" PARENT_SCOPE)
endfunction()
