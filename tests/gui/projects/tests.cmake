# Its exports and imports of projects of some 32 MB take minutes under the sanitizers on a
# loaded machine.
set_tests_properties(gui/projects/tst_projectcommands PROPERTIES TIMEOUT 900)
