# The decks and the board by the keys as the display server delivers them, on the test
# displays too.
narvex_on_x11(gui/weaving/tst_weavingkeys)
