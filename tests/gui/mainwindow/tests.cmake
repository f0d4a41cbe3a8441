# Ending the run while a write fails: the window manager's close, the menu with the pointer and
# the quit key, on the test displays as well.
narvex_on_x11(gui/mainwindow/tst_wstartquit)
