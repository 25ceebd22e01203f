// A one-line text field on a nine-slice background. The device keyboard is a stand-in: a tap
// (or openKeyboard) focuses the box, and the host or a test types with typeText and pressReturn
// on EditBox::focused().
//
// Delegate order: editBoxEditingDidBegin when focused; editBoxTextChanged after every change;
// on return editBoxEditingDidEnd, then editBoxReturn.
#pragma once

#include <string>

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelTTF.h"

namespace eng {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public ControlButton {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };
    static constexpr float DEFAULT_FONT_SIZE = 16;

    // null without a normal background.
    static EditBox* create(const Size& size, NineSliceSprite* normalBackground, NineSliceSprite* pressedBackground = nullptr,
                           NineSliceSprite* disabledBackground = nullptr);
    ~EditBox() override;
    bool initWithSizeAndBackgroundSprite(const Size& size, NineSliceSprite* normalBackground);

    void setText(const char* text);  // cut to the maximum length; no delegate call
    const char* getText() const { return _text.c_str(); }
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return _placeholder.c_str(); }
    // In characters (UTF-8 code points); 0 or less: no limit. Longer text already set is cut.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }
    void setFont(const char* fontName, float fontSize);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }  // not retained
    EditBoxDelegate* getDelegate() const { return _delegate; }
    // What the box shows: the text (masked for passwords) or, when empty, the placeholder.
    LabelTTF* getDisplayLabel() const { return _display; }

    // --- the stand-in keyboard ---
    void openKeyboard();   // focuses this box
    void closeKeyboard();  // ends editing without a return
    bool isEditing() const { return focused() == this; }
    // Appends as much of the text as the maximum length allows.
    void typeText(const std::string& text);
    void deleteBackward();
    void pressReturn();
    static EditBox* focused();

    void onExit() override;

protected:
    void needsLayout() override;

private:
    void updateDisplay();
    void changed();
    std::string _text, _placeholder;
    int _maxLength = 0;
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    Color3B _fontColor = Color3B::WHITE, _placeholderColor = Color3B::GRAY;
    EditBoxDelegate* _delegate = nullptr;
    LabelTTF* _display = nullptr;  // a child
};

}  // namespace eng
