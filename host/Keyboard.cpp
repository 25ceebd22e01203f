// The desktop keyboard: text and the return key go to the edit box that has the focus.
#include "host/Keyboard.h"

#include "engine/base/Log.h"
#include "engine/widgets/EditBox.h"

void typeIntoFocusedBox(const std::string& text) {
    if (eng::EditBox* box = eng::EditBox::focused()) {
        box->typeText(text);
    } else {
        eng::log("Keyboard: no edit box has the focus, \"%s\" not typed", text.c_str());
    }
}

void clearFocusedBox() {
    eng::EditBox* box = eng::EditBox::focused();
    if (!box) {
        eng::log("Keyboard: no edit box has the focus, nothing cleared");
        return;
    }
    while (*box->getText()) box->deleteBackward();
}

void pressReturnInFocusedBox() {
    if (eng::EditBox* box = eng::EditBox::focused()) {
        box->pressReturn();
    } else {
        eng::log("Keyboard: no edit box has the focus, return not pressed");
    }
}
