# Tests of this folder that need the test servers (tests/support/servers).
narvex_use_test_servers(core/app/tst_appstatistic mariadb)
narvex_use_test_servers(core/app/tst_webhelpers https)
narvex_use_test_servers(core/app/tst_updatecheck https)
# The opening of the database file and the maintenance tool, also run by the plain-file build.
narvex_db_test(core/app/tst_encdecdb core/app/tst_dbmaintenance)
# The program's own start, run as the built executable.
add_dependencies(core_app_tst_processsetup narvex)
target_compile_definitions(core_app_tst_processsetup PRIVATE
  NARVEX_EXECUTABLE="$<TARGET_FILE:narvex>")
