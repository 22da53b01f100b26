# Libraries are made from every source file under their folders, so that adding a
# file needs no change here. A library with no sources yet is an interface target.
#
# RAVLIN_SOURCE_FILTER (a regular expression over paths from the repository root)
# narrows a build to some folders, so that work in progress elsewhere in the tree
# does not stop it; the full build leaves it at its default.
set(RAVLIN_SOURCE_FILTER ".*" CACHE STRING "Compile only sources whose path matches")

# Keeps the files (absolute paths) whose path from the repository root matches the filter.
function(ravlin_filter_sources out)
  set(kept)
  foreach(source IN LISTS ARGN)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
    if(rel MATCHES "${RAVLIN_SOURCE_FILTER}")
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

function(ravlin_collect_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  ravlin_filter_sources(sources ${sources})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# FILES adds single sources (paths from the repository root) to those of DIRS;
# EXCLUDE leaves out sources under DIRS that another library builds.
function(ravlin_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;EXCLUDE;LINKS" ${ARGN})
  ravlin_collect_sources(sources ${ARG_DIRS})
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  set(files)
  foreach(file IN LISTS ARG_FILES)
    list(APPEND files ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  ravlin_filter_sources(files ${files})
  list(APPEND sources ${files})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

function(ravlin_program name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  ravlin_collect_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()  # filtered out of this build
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()
