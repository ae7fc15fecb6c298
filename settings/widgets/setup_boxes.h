#pragma once

#include <QLineEdit>

#include "ui/entry_boxes.h"

namespace settings {

// An entry box of the setup dialog's pages: its text selected whole when it takes the focus.
inline QLineEdit* SetupBox(const char* name, int digitsWide = 0) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    if (digitsWide > 0) {
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance('0') * digitsWide);
    }
    ui::SelectAllOnFocus(box);
    return box;
}

// A number box of the setup dialog's pages: about fourteen digits wide.
inline QLineEdit* SetupEntry(const char* name) {
    return SetupBox(name, 14);
}

// A network port box: about eight digits wide.
inline QLineEdit* PortEntry(const char* name) {
    return SetupBox(name, 8);
}

}  // namespace settings
