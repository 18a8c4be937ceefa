# The build itself refuses an include that reaches up or sideways: a tiny tree of three floors
# is built with cmake/floors.cmake, once as it should be and then with one wrong include at a
# time, each of which must stop the build with the compiler naming the header it cannot find.
# Run as: cmake -DSOURCE=<repository> -DWORK=<scratch folder> -DCXX=<compiler> -P this file.
set(tree ${WORK}/tree)
set(build ${WORK}/build)
file(REMOVE_RECURSE ${WORK})

function(put name text)
  file(WRITE ${tree}/${name} "${text}")
endfunction()

put(CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(floors_check LANGUAGES CXX)
include(${SOURCE}/cmake/floors.cmake)
foreach(folder IN LISTS CGADRAW_FLOOR_FOLDERS)
  file(GLOB sources src/\${folder}/*.cpp)
  floor_library(floor_\${folder} \${folder} \${sources})
  floor_header_check(\${folder} floor_\${folder})
endforeach()
floor_executable(main \"\" src/main.cpp)
target_link_libraries(main PRIVATE floor_top)
")
put(cmake/floors.txt "low\nleft right  # one floor of two folders\ntop\n")
put(src/low/low.h "#pragma once\nint low();\n")
put(src/low/low.cpp "#include \"low/low.h\"\nint low() { return 1; }\n")
put(src/low/unused.h "#pragma once\n")
put(src/left/left.h "#pragma once\nint left();\n")
put(src/left/left.cpp "#include \"left/left.h\"\n#include \"low/low.h\"\nint left() { return low(); }\n")
put(src/right/right.h "#pragma once\nint right();\n")
put(src/right/right.cpp "#include \"right/right.h\"\n#include \"low/low.h\"\nint right() { return low(); }\n")
put(src/top/top.h "#pragma once\nint top();\n")
put(src/top/top.cpp "#include \"top/top.h\"\n#include \"left/left.h\"\n#include \"right/right.h\"\nint top() { return left() + right(); }\n")
put(src/main.cpp "#include \"top/top.h\"\nint main() { return top() == 2 ? 0 : 1; }\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${build} -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(failed)
  message(FATAL_ERROR "the tiny tree does not configure:\n${out}")
endif()

# Builds the tree; WRONG is empty when the build must pass, else the header it must not find.
function(build_expecting wrong what)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(wrong STREQUAL "")
    if(failed)
      message(FATAL_ERROR "${what}: the build failed:\n${out}")
    endif()
    message(STATUS "${what}: builds")
  elseif(NOT failed)
    message(FATAL_ERROR "${what}: the build passed")
  elseif(NOT out MATCHES "${wrong}[:'].*(No such file or directory|file not found)")
    message(FATAL_ERROR "${what}: the build failed, but not on ${wrong}:\n${out}")
  else()
    string(REGEX MATCH "[^\n]*${wrong}[^\n]*" said "${out}")
    message(STATUS "${what}: the build stops: ${said}")
  endif()
endfunction()

build_expecting("" "the tree as it should be")
foreach(case
    "src/low/low.cpp|top/top.h|a floor reaching up from a source file"
    "src/left/left.cpp|right/right.h|a folder including one beside it"
    "src/low/unused.h|left/left.h|a header that no file of its floor includes")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 wrong)
  list(GET parts 2 what)
  file(READ ${tree}/${file} text)
  file(APPEND ${tree}/${file} "#include \"${wrong}\"\n")
  build_expecting("${wrong}" "${what}")
  file(WRITE ${tree}/${file} "${text}")
endforeach()
build_expecting("" "the tree put right again")

# A folder of src/ missing from the table stops the configuration.
file(WRITE ${tree}/src/stray/stray.cpp "")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${build}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT failed OR NOT out MATCHES "src/stray/ has no floor")
  message(FATAL_ERROR "a folder with no floor was let through:\n${out}")
endif()
message(STATUS "a folder with no floor: the configuration stops")
file(REMOVE_RECURSE ${WORK})
