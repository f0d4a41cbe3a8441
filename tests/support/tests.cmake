# The test servers' own test needs both servers (servers/).
narvex_use_test_servers(support/tst_testservers https mariadb)
