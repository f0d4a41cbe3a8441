# The database tests carry the label "db"; the Staging-0 build of CI runs them.
set(_db_tests core/db/tst_dbbuild core/db/tst_encdecdb core/db/tst_dbmaintenance)
set_tests_properties(${_db_tests} PROPERTIES LABELS "core;db")
if(NOT TARGET narvex_db_tests)
  add_custom_target(narvex_db_tests)
  add_dependencies(narvex_db_tests core_db_tst_dbbuild core_db_tst_encdecdb core_db_tst_dbmaintenance
    narvex_resources)
endif()
