# The act card's popovers, on the test displays as well.
narvex_on_x11(gui/encoding/tst_actpopovers)
