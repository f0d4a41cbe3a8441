# Tests of this folder that need the test servers (tests/support/servers).
narvex_use_test_servers(gui/app/tst_wlogin https mariadb)
# The end by a signal, on a real display too; its first start runs the program's executable.
narvex_on_x11(gui/app/tst_endbysignal)
add_dependencies(gui_app_tst_endbysignal narvex)
target_compile_definitions(gui_app_tst_endbysignal PRIVATE
  NARVEX_EXECUTABLE="$<TARGET_FILE:narvex>")
# The first key of a run, as the X server delivers it during the hand-over to the main window.
narvex_on_x11(gui/app/tst_firstkey)
