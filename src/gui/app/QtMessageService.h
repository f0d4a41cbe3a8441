#pragma once

#include "core/app/Dialogs.h"

// Shows message dialogs with QMessageBox: no window title, the caution or information
// icon where asked, the buttons the dialog shows, its default answer (the one that keeps) as
// the box's default button, which has the focus.
class QtMessageService final : public MessageService {
public:
  Answer show(const MessageDialog& dialog) override;
};
