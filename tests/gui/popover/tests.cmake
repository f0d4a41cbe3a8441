# The clicks that close a popover, on the test displays as well.
narvex_on_x11(gui/popover/tst_popoverclicks)
