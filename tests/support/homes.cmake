# Makes the folders each test takes as its home and per-user folders, empty:
# a test finds nothing an earlier run left there.
#   cmake -DHOMES=<folder of the homes> -DTESTS=<test names> -P homes.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${HOMES}")
foreach(test ${TESTS})
  foreach(folder home config cache data state)
    file(MAKE_DIRECTORY "${HOMES}/${test}/${folder}")
  endforeach()
  # The runtime folder is the user's alone, as the services that keep their
  # sockets there require.
  file(MAKE_DIRECTORY "${HOMES}/${test}/runtime")
  file(CHMOD "${HOMES}/${test}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
