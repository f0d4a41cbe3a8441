# The decks and the board by the keys as the display server delivers them, on the test
# displays too.
narvex_on_x11(gui/weaving/tst_weavingkeys)
# Keys typed and taken back while a card's long note fills the notes, on the test displays too.
narvex_on_x11(gui/weaving/tst_weavingnotefill)
