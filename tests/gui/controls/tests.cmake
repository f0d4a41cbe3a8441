# A click given while a command works, dropped as the display server delivers it.
narvex_on_x11(gui/controls/tst_busywork)
# A button that stays disabled hands the keyboard on, with the keys from the display.
narvex_on_x11(gui/controls/tst_buttonfocus)
