# A click given while a command works, dropped as the display server delivers it.
narvex_on_x11(gui/controls/tst_busywork)
