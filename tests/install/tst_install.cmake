# Installs the built program twice into a temporary folder, the second time
# over a data folder its user has changed: the program is installed without
# its debug information, and a data file that is there is never replaced,
# while a shipped file that went missing comes back.
#   cmake -DBUILD=<build folder> -DWORK=<scratch folder> -DSOURCE=<source folder>
#         -DREADELF=<readelf> -P tst_install.cmake
cmake_minimum_required(VERSION 3.22)

function(fail what)
  message(FATAL_ERROR "FAIL: ${what}")
endfunction()

function(install_into prefix)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("cmake --install failed:\n${out}")
  endif()
endfunction()

set(prefix "${WORK}/Vopal")
set(data "${prefix}/DataBul")
file(REMOVE_RECURSE "${WORK}")

install_into("${prefix}")
if(NOT EXISTS "${prefix}/vopal")
  fail("no program in ${prefix}")
endif()
execute_process(COMMAND "${READELF}" -S --wide "${prefix}/vopal" OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("${READELF} cannot read ${prefix}/vopal")
endif()
if(sections MATCHES "\\.debug_info")
  fail("the installed program carries its debug information")
endif()
file(GLOB shipped RELATIVE "${SOURCE}/DataBul" "${SOURCE}/DataBul/*")
foreach(f ${shipped})
  if(NOT EXISTS "${data}/${f}")
    fail("DataBul/${f} was not installed")
  endif()
endforeach()

# The driver's own settings, one shipped list they edited, one they deleted.
list(GET shipped 0 edited)
list(GET shipped 1 deleted)
set(settings "[Options]\r\nNom=Dupont\r\n")
file(WRITE "${data}/Config.ini" "${settings}")
file(WRITE "${data}/${edited}" "changed by its user\r\n")
file(REMOVE "${data}/${deleted}")
file(SHA256 "${data}/Config.ini" settings_before)
file(SHA256 "${data}/${edited}" edited_before)

install_into("${prefix}")
file(SHA256 "${data}/Config.ini" settings_after)
if(NOT settings_after STREQUAL settings_before)
  fail("Config.ini was replaced by the second install")
endif()
file(SHA256 "${data}/${edited}" edited_after)
if(NOT edited_after STREQUAL edited_before)
  fail("the changed DataBul/${edited} was replaced by the second install")
endif()
if(NOT EXISTS "${data}/${deleted}")
  fail("the missing DataBul/${deleted} was not installed again")
endif()

file(REMOVE_RECURSE "${WORK}")
message(STATUS "PASS: stripped program; ${edited} and Config.ini kept, ${deleted} restored")
