# Tests of this folder that need the test servers (tests/support/servers).
narvex_use_test_servers(gui/app/tst_wlogin https mariadb)
# The first key of a run, as the X server delivers it during the hand-over to the main window.
narvex_on_x11(gui/app/tst_firstkey)
