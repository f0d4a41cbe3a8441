#pragma once
// Force-included into every source of narvexcore. The logic library must stay free of
// widgets: with these two lines any QtWidgets header stops the build with an error that
// names the rule.
#define QTWIDGETSGLOBAL_H
#define Q_WIDGETS_EXPORT narvex_core_must_not_include_QtWidgets
