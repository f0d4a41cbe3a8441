# The keys, menus and pastes of a value longer than its field takes, on the test displays too.
narvex_on_x11(gui/text/tst_heldvaluekeys)
