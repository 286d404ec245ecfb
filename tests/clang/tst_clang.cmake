# Sources through clang's front end, with the flags the build gives them.
# make fuzz builds with clang, on Debian 12 clang 14, which refuses some C++20
# that g++ takes (a lambda that captures a structured binding, before clang 16):
# without this, such code would show only at the next make fuzz. The test
# checks what make fuzz compiles (the list fuzz/CMakeLists.txt writes); without
# SOURCES, every source of src/, tests/, bench/ and fuzz/ (by hand, after a
# change of compiler). Generated files (moc) are left out.
#   cmake -DCOMPILE_COMMANDS=<build>/compile_commands.json -DSOURCE=<source folder>
#         [-DSOURCES=<list of sources, one a line>]
#         -DCLANG=<clang++, or empty where there is none> -DWORK=<scratch folder>
#         -DJOBS=<compilers at once> -P tst_clang.cmake
# The environment's VOPAL_JOBS (set by make test from its JOBS) takes the
# place of JOBS, so that the check keeps to the job count of the run.
cmake_minimum_required(VERSION 3.22)

if("$ENV{VOPAL_JOBS}" MATCHES "^[1-9][0-9]*$")
  set(JOBS $ENV{VOPAL_JOBS})
endif()
if(NOT JOBS MATCHES "^[1-9][0-9]*$")
  set(JOBS 2)
endif()

if(NOT CLANG OR NOT EXISTS "${CLANG}")
  # The test tools' profile (scripts/install-deps.sh test) installs clang.
  message(NOTICE "SKIP   : tst_clang::initTestCase() no clang++ on this machine: "
                 "scripts/install-deps.sh test installs it")
  return()
endif()
if(NOT EXISTS "${COMPILE_COMMANDS}")
  message(FATAL_ERROR "FAIL: no ${COMPILE_COMMANDS}: the build does not list its compile commands")
endif()
find_program(XARGS xargs REQUIRED)

execute_process(COMMAND "${CLANG}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "\n.*" "" version "${version}")

set(listed "")
if(SOURCES)
  file(STRINGS "${SOURCES}" listed)
  if(NOT listed)
    message(FATAL_ERROR "FAIL: ${SOURCES} lists no source")
  endif()
endif()
set(missing ${listed})
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${COMPILE_COMMANDS}" json)
string(JSON count LENGTH "${json}")
set(lines "")
set(checked 0)
set(areas "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON entry GET "${json}" ${i})
    string(JSON file GET "${entry}" file)
    string(FIND "${file}" "${SOURCE}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    string(LENGTH "${SOURCE}/" skip)
    string(SUBSTRING "${file}" ${skip} -1 inside)
    if(NOT inside MATCHES "^(src|tests|bench|fuzz)/" OR (listed AND NOT file IN_LIST listed))
      continue()
    endif()
    list(REMOVE_ITEM missing "${file}")
    list(APPEND areas ${CMAKE_MATCH_1})
    string(JSON dir GET "${entry}" directory)
    string(JSON command GET "${entry}" command)
    # The build's own compiler is the command's first word.
    string(FIND "${command}" " " space)
    string(SUBSTRING "${command}" ${space} -1 command)
    string(APPEND lines "cd '${dir}' && '${CLANG}' ${command} -fsyntax-only >'${WORK}/${i}.log' 2>&1 "
                        "|| echo '${file}' >'${WORK}/${i}.failed'\n")
    math(EXPR checked "${checked} + 1")
  endforeach()
endif()
if(SOURCES)
  # What the build does not compile is not checked: say so.
  if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "FAIL: ${COMPILE_COMMANDS} does not compile:\n  ${text}")
  endif()
else()
  list(REMOVE_DUPLICATES areas)
  foreach(area src tests fuzz)
    if(NOT area IN_LIST areas)
      message(FATAL_ERROR "FAIL: ${COMPILE_COMMANDS} compiles nothing of ${area}/")
    endif()
  endforeach()
endif()
file(WRITE "${WORK}/commands" "${lines}")

execute_process(COMMAND "${XARGS}" -d "\n" -n 1 -P ${JOBS} sh -c
                INPUT_FILE "${WORK}/commands" RESULT_VARIABLE rc)
file(GLOB failed "${WORK}/*.failed")
if(failed)
  set(text "")
  foreach(marker IN LISTS failed)
    file(READ "${marker}" name)
    string(REGEX REPLACE "\\.failed$" ".log" log "${marker}")
    file(READ "${log}" output)
    string(APPEND text "\n${name}${output}")
  endforeach()
  list(LENGTH failed n)
  message(FATAL_ERROR "FAIL: ${version} refuses ${n} of ${checked} sources:${text}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "FAIL: the compilers could not be run (${rc})")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "PASS: ${version} compiles all ${checked} sources, ${JOBS} at once")
