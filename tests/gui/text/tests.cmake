# The keys, menus and pastes of a value longer than its field takes, on the test displays too.
narvex_on_x11(gui/text/tst_heldvaluekeys)
# Alt with a letter in the fields and editors, as the X server delivers the chords.
narvex_on_x11(gui/text/tst_altkeys)
