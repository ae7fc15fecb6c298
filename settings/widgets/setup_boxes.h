#pragma once

#include <QLineEdit>

#include "ui/entry_boxes.h"

namespace settings {

// A number box of the setup dialog's pages: about fourteen digits wide, its text selected whole
// when it takes the focus.
inline QLineEdit* SetupEntry(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance('0') * 14);
    ui::SelectAllOnFocus(box);
    return box;
}

}  // namespace settings
