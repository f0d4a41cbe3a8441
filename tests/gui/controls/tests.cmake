# The clicks that close a popover, on the test displays as well.
narvex_on_x11(gui/controls/tst_popoverclicks)
# A click given while a command works, dropped as the display server delivers it.
narvex_on_x11(gui/controls/tst_busywork)
# A print of some 3,000 pages: more than the default time under the sanitizers.
set_tests_properties(gui/controls/tst_reportprint PROPERTIES TIMEOUT 900)
# Reports of a million characters and more, filled and laid out in every way: over two
# minutes under the sanitizers.
set_tests_properties(gui/controls/tst_htmlview PROPERTIES TIMEOUT 900)
# The keys, menus and pastes of a value longer than its field takes, on the test displays too.
narvex_on_x11(gui/controls/tst_heldvaluekeys)
# The mouse on a long page while it is laid out, through the test displays too; a view hidden
# meanwhile waits. Pages laid out over many turns: more than the default time under the
# sanitizers.
narvex_on_x11(gui/controls/tst_htmlviewmouse)
set_tests_properties(gui/controls/tst_htmlviewmouse gui/controls/tst_htmlviewmouse:x11
  gui/controls/tst_htmlviewmouse:x11wm PROPERTIES TIMEOUT 900)
