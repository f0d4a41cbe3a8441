# Tests of this folder that need the test servers (tests/support/servers).
narvex_use_test_servers(gui/app/tst_wlogin https mariadb)
