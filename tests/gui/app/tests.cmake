# Tests of this folder that need the test servers (tests/support/servers).
narvex_use_test_servers(gui/app/tst_wlogin https mariadb)
# The end by a signal, on a real display too; its first start runs the program's executable.
narvex_on_x11(gui/app/tst_endbysignal)
# Each row starts and ends children of the program: sanitized beside two builds (load 20 on
# 8 cores) a child's plain File > Quit took 21 to 24 s, and a variant more than 300 s in all.
set_tests_properties(gui/app/tst_endbysignal gui/app/tst_endbysignal:x11
  gui/app/tst_endbysignal:x11wm PROPERTIES TIMEOUT 900)
add_dependencies(gui_app_tst_endbysignal narvex)
target_compile_definitions(gui_app_tst_endbysignal PRIVATE
  NARVEX_EXECUTABLE="$<TARGET_FILE:narvex>")
# The first key of a run, as the X server delivers it during the hand-over to the main window.
narvex_on_x11(gui/app/tst_firstkey)
# The Edit menu by its key and by a press on the bar, as the X server delivers them.
narvex_on_x11(gui/app/tst_editmenu)
