#pragma once

#include "core/app/Dialogs.h"

// Shows message dialogs with QMessageBox: no window title, the caution or information
// icon where asked, the buttons the dialog shows.
class QtMessageService final : public MessageService {
public:
  Answer show(const MessageDialog& dialog) override;
};
