#pragma once

// The label of the program's messages (the flash banner, the message bar): wrapped plain text
// that can be selected, laid out left to right whatever letter it starts with, so that a
// service message opening with a right-to-left name ("محمد שלום enrolled in Class 2 - A.")
// keeps the English sentence in its order. text() stays the message as given.
//
//   QLabel* text = messageLabel(ErpTheme::text(13.5, ErpTheme::toneText(ErpTone::Success)));
//   text->setText(message);

#include "look/erp_theme.h"

class QLabel;

namespace erp {

QLabel* messageLabel(const ErpTextStyle& style);

} // namespace erp
