# The test servers: an HTTPS server and a MariaDB server on 127.0.0.1, each started by
# a CTest fixture and stopped by its own process id. A test that needs one calls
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
