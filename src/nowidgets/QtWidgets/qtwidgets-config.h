// The widget guard of the targets that must stay free of widgets (narvexcore and the
// support library of the core tests). Their include path puts this folder before Qt's,
// and every QtWidgets header reaches this file first, through qtwidgetsglobal.h: the first
// error of such a build names the rule.
#error "narvexcore and its test support stay free of widgets: QtWidgets code belongs in src/gui"
// Qt's own file follows, so that the error above is the only one.
#include_next <QtWidgets/qtwidgets-config.h>
