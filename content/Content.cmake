# The default play-through is compiled into the content library, so the executable plays it
# from any working directory. Editing the scenario re-runs the configure step.
set(_citydrive_scenario ${CMAKE_CURRENT_LIST_DIR}/scenarios/default.scn)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_citydrive_scenario})
file(READ ${_citydrive_scenario} CITYDRIVE_DEFAULT_SCENARIO)
configure_file(${CMAKE_CURRENT_LIST_DIR}/DefaultScenario.h.in
               ${CMAKE_BINARY_DIR}/generated/content/DefaultScenario.h @ONLY)
target_include_directories(content PRIVATE ${CMAKE_BINARY_DIR}/generated)
