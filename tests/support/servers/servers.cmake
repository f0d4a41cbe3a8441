# The test servers: an HTTPS server and a MariaDB server on 127.0.0.1, and the X displays
# (below), each started by a CTest fixture and stopped by its own process id. A test that
# needs a server calls
#   narvex_use_test_servers(<test name> https mariadb)
# in the tests.cmake beside it; the test then finds the servers through
# tests/support/TestServers.h (files under ${NARVEX_TEST_SERVERS_DIR}).
find_program(NARVEX_PYTHON3 NAMES python3 REQUIRED)
find_program(NARVEX_BASH NAMES bash REQUIRED)
set(_servers ${CMAKE_CURRENT_LIST_DIR})

foreach(_server https mariadb)
  add_test(NAME servers/${_server}_setup
    COMMAND ${NARVEX_BASH} ${_servers}/${_server}_fixture.sh setup ${NARVEX_TEST_SERVERS_DIR}/${_server})
  add_test(NAME servers/${_server}_cleanup
    COMMAND ${NARVEX_BASH} ${_servers}/${_server}_fixture.sh cleanup ${NARVEX_TEST_SERVERS_DIR}/${_server})
  set_tests_properties(servers/${_server}_setup PROPERTIES
    FIXTURES_SETUP ${_server}_server LABELS net TIMEOUT 120
    ENVIRONMENT "NARVEX_PYTHON3=${NARVEX_PYTHON3}")
  set_tests_properties(servers/${_server}_cleanup PROPERTIES
    FIXTURES_CLEANUP ${_server}_server LABELS net TIMEOUT 60
    ENVIRONMENT "NARVEX_PYTHON3=${NARVEX_PYTHON3}")
endforeach()

# Makes a test wait for the named servers (https, mariadb) and labels it "net".
function(narvex_use_test_servers test)
  foreach(_server ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${_server}_server)
  endforeach()
  set_property(TEST ${test} APPEND PROPERTY LABELS net)
endfunction()

# The X displays for the tests that run on a real display server as well (label "x11"):
# "x11" a bare Xvfb, "x11wm" an Xvfb with the window manager Openbox. A test that needs
# them calls
#   narvex_on_x11(<test name>)
# in the tests.cmake beside it; the same executable then runs twice more, as
# <test name>:x11 and <test name>:x11wm, on the platform xcb. The display is the X server's
# choice, so the test reads it at its start (support/TestStartup.cpp) from the file that
# NARVEX_TEST_DISPLAY_FILE names. Pointer and keyboard belong to the whole display: the
# tests of one display run one after the other.
foreach(_display x11 x11wm)
  set(_wm)
  if(_display STREQUAL "x11wm")
    set(_wm wm)
  endif()
  add_test(NAME servers/${_display}_setup
    COMMAND ${NARVEX_BASH} ${_servers}/x11_fixture.sh setup ${NARVEX_TEST_SERVERS_DIR}/${_display} ${_wm})
  add_test(NAME servers/${_display}_cleanup
    COMMAND ${NARVEX_BASH} ${_servers}/x11_fixture.sh cleanup ${NARVEX_TEST_SERVERS_DIR}/${_display})
  # Time for every try of x11_fixture.sh to run out of its waits.
  set_tests_properties(servers/${_display}_setup PROPERTIES
    FIXTURES_SETUP ${_display}_display LABELS x11 TIMEOUT 300)
  set_tests_properties(servers/${_display}_cleanup PROPERTIES
    FIXTURES_CLEANUP ${_display}_display LABELS x11 TIMEOUT 60)
endforeach()

set(NARVEX_X11_LEAK_SUPPRESSIONS ${_servers}/x11.lsan.supp)
function(narvex_on_x11 test)
  string(REPLACE "/" "_" _target ${test})
  get_test_property(${test} ENVIRONMENT _environment)
  list(FILTER _environment EXCLUDE REGEX "^QT_QPA_PLATFORM=")
  foreach(_display x11 x11wm)
    add_test(NAME ${test}:${_display} COMMAND ${_target})
    set_tests_properties(${test}:${_display} PROPERTIES
      LABELS "gui;x11"
      ENVIRONMENT "${_environment};QT_QPA_PLATFORM=xcb;NARVEX_TEST_DISPLAY_FILE=${NARVEX_TEST_SERVERS_DIR}/${_display}/display"
      FIXTURES_REQUIRED ${_display}_display
      RESOURCE_LOCK ${_display}_display
      TIMEOUT 300)
    # Under the sanitizers: the X keyboard library reads its own strings in a way the strict
    # string check reports, and libdbus keeps a buffer to the end (x11.lsan.supp).
    set_property(TEST ${test}:${_display} PROPERTY ENVIRONMENT_MODIFICATION
      "ASAN_OPTIONS=string_append::strict_string_checks=0"
      "LSAN_OPTIONS=string_append::suppressions=${NARVEX_X11_LEAK_SUPPRESSIONS}")
  endforeach()
endfunction()
