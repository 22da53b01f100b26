# The demo: the content kit writes the demo content at build time (nothing binary is checked
# in) and ravlin-server stands in for the game's servers on 127.0.0.1 (see the README).
include(${PROJECT_SOURCE_DIR}/tests/support/content/CMakeLists.txt)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/peer ${CMAKE_BINARY_DIR}/tests/peer)

set(ravlin_demo_sources ${PROJECT_SOURCE_DIR}/tests/support/content/demo/main.cpp)
ravlin_filter_sources(ravlin_demo_sources ${ravlin_demo_sources})
get_target_property(ravlin_content_kit_type content_kit TYPE)
if(NOT ravlin_demo_sources OR NOT TARGET ravlin_peer
   OR ravlin_content_kit_type STREQUAL "INTERFACE_LIBRARY")
  return()  # filtered out of this build
endif()
add_executable(make_demo_content ${ravlin_demo_sources})
target_link_libraries(make_demo_content PRIVATE content_kit ravlin_peer)

# The run build's content goes beside the program, where it reads by default. The test build
# writes it aside, so that the program's own tests, which run without content, never reach for
# the stand-in's fixed port.
if(RAVLIN_TESTS)
  set(RAVLIN_DEMO_CONTENT ${CMAKE_BINARY_DIR}/demo-content)
else()
  set(RAVLIN_DEMO_CONTENT ${CMAKE_BINARY_DIR}/content)
endif()
set(ravlin_demo_stamp ${CMAKE_BINARY_DIR}/demo-content.stamp)
add_custom_command(OUTPUT ${ravlin_demo_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${RAVLIN_DEMO_CONTENT}
  COMMAND make_demo_content ${RAVLIN_DEMO_CONTENT}
  COMMAND ${CMAKE_COMMAND} -E touch ${ravlin_demo_stamp}
  DEPENDS make_demo_content
  COMMENT "Writing the demo content into ${RAVLIN_DEMO_CONTENT}")
add_custom_target(demo_content ALL DEPENDS ${ravlin_demo_stamp})
