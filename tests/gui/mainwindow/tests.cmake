# Ending the run while a write fails: the window manager's close, the menu with the pointer and
# the quit key, on the test displays as well.
narvex_on_x11(gui/mainwindow/tst_wstartquit)
# Every cause of a failed write over every panel, with the report's and the page changes' rows:
# more than the default time under the sanitizers.
set_tests_properties(gui/mainwindow/tst_panelwrites PROPERTIES TIMEOUT 900)
narvex_on_x11(gui/mainwindow/tst_pendingquestion)
# The keys while the help shows over the pages of a narrow window, on the test displays too.
narvex_on_x11(gui/mainwindow/tst_compactlayout)
# Tab out of every text area and Space on Update!, on the test displays too.
narvex_on_x11(gui/mainwindow/tst_tabkeys)
# The whole road with the keyboard alone, on the test displays too.
narvex_on_x11(gui/mainwindow/tst_keyroad)
# A project opened, exported and reported while another program holds a lock, on the test
# displays too.
narvex_on_x11(gui/mainwindow/tst_openunderlock)
narvex_on_x11(gui/mainwindow/tst_lockedroads)
# Tab in the windows the main window opens, on the test displays too.
narvex_on_x11(gui/mainwindow/tst_tabinotherwindows)
# Add! waiting for another program's lock, asked about as the project or the run ends, on the
# test displays too.
narvex_on_x11(gui/mainwindow/tst_waitingadd)
