#pragma once
// MessageBoxA on Qt.

#include "platform/win32/backend.h"

/// Shows the box until it is answered: modal to the owner's window if it has
/// one, otherwise beside every other window, which stays usable.
int showNativeMessageBox(const MessageBoxRequest& request);
