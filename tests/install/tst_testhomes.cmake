# The launcher of the tests (support/testhome.sh) starts a test in a home of
# its own that it empties first, and leaves the homes of the other tests
# alone, which a ctest run going on beside it in the same build uses; every
# test of the build goes through it, each with a home of its own.
#   cmake -DLAUNCHER=<testhome.sh> -DTESTS=<the build's tests folder>
#         -DWORK=<scratch folder> -P tst_testhomes.cmake
cmake_minimum_required(VERSION 3.22)
set(failures 0)
macro(fail text)
  message("FAIL: ${text}")
  math(EXPR failures "${failures} + 1")
endmacro()

if(EXISTS "${WORK}")
  execute_process(COMMAND chmod -R u+rwX "${WORK}")
  file(REMOVE_RECURSE "${WORK}")
endif()

# The home of the test started, with what an earlier run of it left (a folder
# it made unwritable among it), and the home of another test.
set(mine "${WORK}/h/1")
set(other "${WORK}/h/2")
file(WRITE "${mine}/home/locked/left" "")
file(WRITE "${mine}/config/left" "")
file(WRITE "${other}/home/kept" "")
file(CHMOD "${mine}/home/locked" DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE)
execute_process(
  COMMAND sh "${LAUNCHER}" "${mine}" sh -c [[
    echo "$HOME|$XDG_CONFIG_HOME|$XDG_CACHE_HOME|$XDG_DATA_HOME|$XDG_STATE_HOME|$XDG_RUNTIME_DIR"
    stat -c %a "$XDG_RUNTIME_DIR"
    find "$1" -mindepth 1 | sort
    exit 7]] sh "${mine}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 7)
  fail("the test's exit status 7 came back as ${rc} (${err})")
endif()
string(JOIN "\n" expected
  "${mine}/home|${mine}/config|${mine}/cache|${mine}/data|${mine}/state|${mine}/runtime"
  "700"
  "${mine}/cache" "${mine}/config" "${mine}/data" "${mine}/home" "${mine}/runtime" "${mine}/state" "")
if(NOT out STREQUAL expected)
  fail("the test started in:\n${out}instead of its own empty folders:\n${expected}")
endif()
if(NOT EXISTS "${other}/home/kept")
  fail("the home of another test was touched")
endif()

# Every test of the build, as ctest lists it (from a folder of its own: a
# listing in the build folder would replace the log of the run going on).
file(WRITE "${WORK}/listing/CTestTestfile.cmake" "subdirs(\"${TESTS}\")\n")
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --show-only=json-v1 WORKING_DIRECTORY "${WORK}/listing"
                RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests: ${err}")
endif()
string(JSON count LENGTH "${json}" tests)
set(homes "")
set(listed 0)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" tests ${i} name)
  string(JSON launcher ERROR_VARIABLE none GET "${json}" tests ${i} command 1)
  string(JSON home ERROR_VARIABLE none GET "${json}" tests ${i} command 2)
  if(NOT launcher STREQUAL "${LAUNCHER}")
    fail("${name} does not start through the launcher")
  elseif(home IN_LIST homes)
    fail("${name} shares its home ${home} with another test")
  endif()
  list(APPEND homes "${home}")
  math(EXPR listed "${listed} + 1")
endforeach()
if(listed LESS 2)
  fail("ctest listed ${listed} test(s)")
endif()

execute_process(COMMAND chmod -R u+rwX "${WORK}")
file(REMOVE_RECURSE "${WORK}")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failure(s)")
endif()
