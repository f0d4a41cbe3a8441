# Tests of this folder that need the test servers (tests/support/servers).
narvex_use_test_servers(core/app/tst_testservers https mariadb)
narvex_use_test_servers(core/app/tst_appstatistic mariadb)
narvex_use_test_servers(core/app/tst_webhelpers https)
narvex_use_test_servers(core/app/tst_updatecheck https)
