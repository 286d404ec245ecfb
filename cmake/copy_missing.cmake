# Copies every file of SRC into DST when DST does not have it yet.
file(MAKE_DIRECTORY "${DST}")
file(GLOB files RELATIVE "${SRC}" "${SRC}/*")
foreach(f ${files})
  if(NOT EXISTS "${DST}/${f}" AND NOT IS_DIRECTORY "${SRC}/${f}")
    file(COPY "${SRC}/${f}" DESTINATION "${DST}")
  endif()
endforeach()
