# A print of some 3,000 pages: more than the default time under the sanitizers.
set_tests_properties(gui/report/tst_reportprint PROPERTIES TIMEOUT 900)
# Reports of a million characters and more, filled and laid out in every way: over two
# minutes under the sanitizers.
set_tests_properties(gui/report/tst_htmlview PROPERTIES TIMEOUT 900)
# The mouse on a long page while it is laid out, through the test displays too; a view hidden
# meanwhile waits. Pages laid out over many turns: more than the default time under the
# sanitizers.
narvex_on_x11(gui/report/tst_htmlviewmouse)
set_tests_properties(gui/report/tst_htmlviewmouse gui/report/tst_htmlviewmouse:x11
  gui/report/tst_htmlviewmouse:x11wm PROPERTIES TIMEOUT 900)
