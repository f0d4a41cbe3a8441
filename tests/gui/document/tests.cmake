# The panels' values another program's lock kept unread, on the test displays too.
narvex_on_x11(gui/document/tst_unreadvalues)
# What the question about waiting typing shows, on the test displays too.
narvex_on_x11(gui/document/tst_questionplace)
# Leaving a text area by Tab and by a press into another field, on the test displays too.
narvex_on_x11(gui/document/tst_opendocument)
