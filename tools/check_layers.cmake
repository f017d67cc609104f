# The folders are layers: a source may include its own folder and the
# folders of lower layers, never one of its own layer or above.
#   cmake -DROOT=<source dir> -P tools/check_layers.cmake
# Every include "folder/..." of every .h and .cpp is checked; a folder that
# holds sources but has no layer here fails too, so a new folder is placed
# before it is used. Unit tests (*_test.cpp, *_bench.cpp) may also include
# the shared test support: tests/support/ (above the toolkit alone) and,
# except the toolkit's, the scenario harness tests/testing/.

# layer  folders
set(layers
  "0 toolkit"
  "1 season"
  "2 engine"
  "3 ui backtest history"
  "4 picks review report"
  "5 compare"
  "6 entry commands"
  "7 frame"
  "8 tools tests")

foreach(line IN LISTS layers)
  string(REPLACE " " ";" parts "${line}")
  list(POP_FRONT parts rank)
  foreach(folder IN LISTS parts)
    set(rank_${folder} ${rank})
  endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
set(faults "")
set(checked 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(folder STREQUAL source OR folder MATCHES "^(build|\\.)")
    continue()
  endif()
  if(NOT DEFINED rank_${folder})
    list(APPEND faults "${source}: the folder ${folder}/ has no layer in tools/check_layers.cmake")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${include}")
    string(REGEX MATCH "^[^/]+" target "${path}")
    # The test support's lowest layer stands on the toolkit alone.
    if(source MATCHES "^tests/support/" AND NOT path MATCHES "^(tests/support|toolkit)/")
      list(APPEND faults "${source}: includes ${path}: tests/support/ stands on toolkit/ alone")
      continue()
    endif()
    if(target STREQUAL folder)
      continue()
    endif()
    # Unit tests may use the test support: the toolkit's only its lowest
    # layer, the others the scenario harness too.
    if(source MATCHES "_(test|bench)\\.cpp$" AND path MATCHES "^tests/support/")
      continue()
    endif()
    if(source MATCHES "_(test|bench)\\.cpp$" AND path MATCHES "^tests/testing/" AND NOT folder STREQUAL "toolkit")
      continue()
    endif()
    if(NOT DEFINED rank_${target})
      list(APPEND faults "${source}: includes ${path}, from a folder with no layer")
    elseif(NOT rank_${target} LESS rank_${folder})
      list(APPEND faults "${source}: includes ${path}: ${target}/ is not below ${folder}/")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that point up or sideways:\n  ${text}")
endif()
message(STATUS "layers: every include of ${checked} sources points down")
