# The clicks that close a popover, on the test displays as well.
narvex_on_x11(gui/controls/tst_popoverclicks)
# A click given while a command works, dropped as the display server delivers it.
narvex_on_x11(gui/controls/tst_busywork)
