# The layer check on small trees of its own: an upward include fails it in
# either spelling, a build tree inside the source tree is left out whatever
# its name, and a tree whose includes point down passes.
#   cmake -DCHECK=tools/check_layers.cmake -DSCRATCH=<empty folder> -P tools/check_layers_test.cmake

cmake_minimum_required(VERSION 3.20)

set(failures "")

# Runs the check on a tree of the files given after `message` (PATH=TEXT
# each, no ";" in a text) and compares its outcome with `expect` (PASS or
# FAIL), and, when it fails, its message with `message`.
function(expect_check name expect message)
  set(root ${SCRATCH}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} path)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${entry}" ${from} -1 text)
    file(WRITE ${root}/${path} "${text}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0)
    set(outcome PASS)
  else()
    set(outcome FAIL)
  endif()
  if(NOT outcome STREQUAL expect)
    set(failures "${failures}\n  ${name}: ${outcome}, expected ${expect}: ${out}${err}" PARENT_SCOPE)
  elseif(expect STREQUAL FAIL)
    string(FIND "${err}" "${message}" at)
    if(at EQUAL -1)
      set(failures "${failures}\n  ${name}: the message lacks '${message}': ${err}" PARENT_SCOPE)
    endif()
  endif()
  file(REMOVE_RECURSE ${root})
endfunction()

expect_check(down PASS ""
  "pc/screen.h=#pragma once"
  "frame/frame.cpp=#include \"pc/screen.h\"\n#include <pc/screen.h>\n#include <sys/stat.h>\n#include <nlohmann/json.hpp>")
expect_check(up-quoted FAIL "pc/pc.cpp: includes frame/frame.h: frame/ is not below pc/"
  "frame/frame.h=#pragma once"
  "pc/pc.cpp=#include \"frame/frame.h\"")
expect_check(up-angle FAIL "pc/pc.cpp: includes frame/frame.h: frame/ is not below pc/"
  "frame/frame.h=#pragma once"
  "pc/pc.cpp=#include <frame/frame.h>")
# A build tree named as nothing else: its generated sources are not checked.
expect_check(build-tree-out PASS ""
  "pc/screen.h=#pragma once"
  "out/CMakeCache.txt=# a build tree"
  "out/generated/made.cpp=#include \"frame/frame.h\"")
expect_check(build-tree-ide PASS ""
  "pc/screen.h=#pragma once"
  "cmake-build-debug/CMakeCache.txt=# a build tree"
  "cmake-build-debug/tools/data.cpp=#include <frame/frame.h>")
# A folder of sources that is no build tree still needs its layer.
expect_check(unplaced-folder FAIL "the folder out/ has no layer"
  "pc/screen.h=#pragma once"
  "out/made.cpp=// made by hand")

if(failures)
  message(FATAL_ERROR "the layer check:${failures}")
endif()
message(STATUS "the layer check: 6 trees as expected")
