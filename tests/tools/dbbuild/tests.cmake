# The database builder, also run by the plain-file build.
narvex_db_test(tools/dbbuild/tst_dbbuild)
