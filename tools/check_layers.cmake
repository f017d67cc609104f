# The folders are layers: a source may include its own folder and the
# folders of lower layers, never one of its own layer or above.
#   cmake -DROOT=<source dir> -P tools/check_layers.cmake
# Every include "folder/..." of every .h and .cpp is checked, and every
# <folder/...> that names a file of the tree (the source root is on the
# include path, so it reaches the same file); a folder that
# holds sources but has no layer here fails too, so a new folder is placed
# before it is used. A folder's private/ files are included by that folder
# alone. The hosts (terminal/, headless/) are chosen at the top: only
# frame/ and the tests include them, whatever their rank. Unit tests (*_test.cpp, *_bench.cpp) may also include the shared
# test support: tests/support/ (above the PC, its services and the headless
# hosts alone) and, except the tests of those lowest layers, the scenario
# harness tests/testing/.

cmake_minimum_required(VERSION 3.20)

# layer  folders
set(layers
  "0 pc"
  "1 services"
  "2 terminal headless"
  "3 season"
  "4 engine"
  "5 ui backtest history"
  "6 picks review report"
  "7 compare"
  "8 session"
  "9 entry commands"
  "10 frame"
  "11 tools tests fuzz")

# The layers below the program, whose tests link only tests/support/.
set(machine_folders pc services terminal headless)

foreach(line IN LISTS layers)
  string(REPLACE " " ";" parts "${line}")
  list(POP_FRONT parts rank)
  foreach(folder IN LISTS parts)
    set(rank_${folder} ${rank})
  endforeach()
endforeach()

# Build trees inside the source tree (whatever their names: build/, out/,
# an IDE's cmake-build-debug/) hold generated sources, not the tree's own:
# each is known by its CMakeCache.txt.
file(GLOB_RECURSE caches RELATIVE ${ROOT} ${ROOT}/*/CMakeCache.txt)
set(build_trees "")
foreach(cache IN LISTS caches)
  get_filename_component(tree "${cache}" DIRECTORY)
  list(APPEND build_trees "${tree}/")
endforeach()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
set(faults "")
set(checked 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(folder STREQUAL source OR folder MATCHES "^\\.")
    continue()
  endif()
  set(generated FALSE)
  foreach(tree IN LISTS build_trees)
    string(FIND "${source}" "${tree}" at)
    if(at EQUAL 0)
      set(generated TRUE)
    endif()
  endforeach()
  if(generated)
    continue()
  endif()
  if(NOT DEFINED rank_${folder})
    list(APPEND faults "${source}: the folder ${folder}/ has no layer in tools/check_layers.cmake")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^/\">]+/")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" path "${include}")
    # <sys/stat.h>, <nlohmann/json.hpp>: not the tree's.
    if(include MATCHES "^[ \t]*#[ \t]*include[ \t]*<" AND NOT EXISTS ${ROOT}/${path})
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" target "${path}")
    # The test support's lowest layer stands on the PC and its hosts alone.
    if(source MATCHES "^tests/support/" AND NOT path MATCHES "^(tests/support|pc|services|headless)/")
      list(APPEND faults "${source}: includes ${path}: tests/support/ stands on pc/, services/ and headless/ alone")
      continue()
    endif()
    if(path MATCHES "^[^/]+/private/" AND NOT target STREQUAL folder)
      list(APPEND faults "${source}: includes ${path}: private to ${target}/")
      continue()
    endif()
    if(target STREQUAL folder)
      continue()
    endif()
    if(target MATCHES "^(terminal|headless)$" AND NOT folder MATCHES "^(frame|tests|terminal|headless)$"
       AND NOT source MATCHES "_(test|bench)\\.cpp$")
      list(APPEND faults "${source}: includes ${path}: only frame/ and the tests choose a host")
      continue()
    endif()
    # A fuzz target may use the fuzz targets' own support (fuzz/).
    if(source MATCHES "_fuzz\\.cpp$" AND path MATCHES "^fuzz/")
      continue()
    endif()
    # Unit tests may use the test support: those of the PC and its hosts
    # only its lowest layer, the others the scenario harness too.
    if(source MATCHES "_(test|bench)\\.cpp$" AND path MATCHES "^tests/support/")
      continue()
    endif()
    if(source MATCHES "_(test|bench)\\.cpp$" AND path MATCHES "^tests/testing/" AND NOT folder IN_LIST machine_folders)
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
