# The panels' values another program's lock kept unread, on the test displays too.
narvex_on_x11(gui/document/tst_unreadvalues)
# What the question about waiting typing shows, on the test displays too.
narvex_on_x11(gui/document/tst_questionplace)
