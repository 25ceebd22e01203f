// Edit boxes: text with a length limit, the display label and the stand-in keyboard.
#include "engine/widgets/EditBox.h"

#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

namespace {

// Edits a line of UTF-8 text under a length limit and shows it in a child label. All boxes share
// this one pointer, so at most one is being edited; it holds no reference, which is why the
// destructor and onExit clear it. A release inside the box opens the keyboard, then typeText and
// deleteBackward edit _text and finish in changed, which refreshes the label before it tells the
// delegate. The setters refresh the label without a delegate call.
EditBox* g_focused = nullptr;

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Leaving them out
// counts characters instead of bytes, so "é" (C3 A9) counts as one.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t countCharacters(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        if (!isContinuationByte(c)) ++n;
    return n;
}

// The longest prefix of text holding at most `limit` characters, never splitting one.
std::string prefixOfCharacters(const std::string& text, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a byte that starts a character raises the count, and the cut falls where the first
        // surplus character starts. "aéb" with a limit of 2 is cut at byte 3, which gives "aé".
        if (!isContinuationByte(text[i]) && characters++ == limit) return text.substr(0, i);
    }
    return text;
}

}  // namespace

EditBox* EditBox::create(const Size& size, NineSliceSprite* normalBackground, NineSliceSprite* pressedBackground,
                         NineSliceSprite* disabledBackground) {
    EditBox* box = createWith<EditBox>(
        [&](EditBox* b) { return b->initWithSizeAndBackgroundSprite(size, normalBackground); });
    if (!box) return nullptr;
    if (pressedBackground) box->setBackgroundSpriteForState(pressedBackground, State::HIGHLIGHTED);
    if (disabledBackground) box->setBackgroundSpriteForState(disabledBackground, State::DISABLED);
    return box;
}

EditBox::~EditBox() {
    if (g_focused == this) g_focused = nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, NineSliceSprite* normalBackground) {
    if (!normalBackground) return false;
    _display = LabelTTF::create("", "", DEFAULT_FONT_SIZE);
    // No title label is passed, because ControlButton::needsLayout would overwrite its text with
    // the stored title. The display label is a separate child that updateDisplay alone fills.
    initWithLabelAndBackgroundSprite(nullptr, normalBackground);
    addChild(_display, 1);
    setPreferredSize(size);
    // Editing starts with a release inside the box, as a tap on a text field does.
    addHandlerForControlEvents([this](Ref*, EventType) { openKeyboard(); }, TOUCH_UP_INSIDE);
    updateDisplay();
    return true;
}

void EditBox::setText(const char* text) {
    _text = text ? text : "";
    if (_maxLength > 0) _text = prefixOfCharacters(_text, static_cast<size_t>(_maxLength));
    updateDisplay();
}

void EditBox::setPlaceHolder(const char* text) {
    _placeholder = text ? text : "";
    updateDisplay();
}

// Text already there is cut too, so the box never holds more than its maximum (a layout sets
// the text before the maximum length).
void EditBox::setMaxLength(int length) {
    _maxLength = length;
    if (_maxLength <= 0 || countCharacters(_text) <= static_cast<size_t>(_maxLength)) return;
    _text = prefixOfCharacters(_text, static_cast<size_t>(_maxLength));
    updateDisplay();
}

void EditBox::needsLayout() {
    ControlButton::needsLayout();
    updateDisplay();  // the text sits at mid-height of whatever size the box now has
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    updateDisplay();
}

void EditBox::setFont(const char* fontName, float fontSize) {
    _display->setFontName(fontName ? fontName : "");
    _display->setFontSize(fontSize);
    updateDisplay();
}

void EditBox::setFontColor(const Color3B& color) {
    _fontColor = color;
    updateDisplay();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    _placeholderColor = color;
    updateDisplay();
}

void EditBox::updateDisplay() {
    if (!_display) return;
    const bool empty = _text.empty();
    // The mask has one star per character, not per byte, so "né" shows two stars. The placeholder
    // is not masked.
    std::string shown = empty ? _placeholder
                        : _inputFlag == InputFlag::PASSWORD ? std::string(countCharacters(_text), '*')
                                                            : _text;
    _display->setString(shown);
    _display->setColor(empty ? _placeholderColor : _fontColor);
    _display->setAnchorPoint(Vec2(0, 0.5f));
    _display->setPosition(0, getContentSize().height / 2);
}

void EditBox::openKeyboard() {
    if (g_focused == this) return;
    // The old box ends its editing first, so its delegate hears the end before this box's delegate
    // hears the begin.
    if (g_focused) g_focused->closeKeyboard();
    g_focused = this;
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (g_focused != this) return;
    // Cleared before the delegate call, so isEditing is already false inside editBoxEditingDidEnd.
    g_focused = nullptr;
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

void EditBox::changed() {
    updateDisplay();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::typeText(const std::string& text) {
    std::string added = text;
    if (_maxLength > 0) {
        size_t have = countCharacters(_text);
        // The comparison keeps the unsigned subtraction from going below zero. With a maximum of 5
        // and 3 characters held, room is 2 and typing "abc" adds "ab". A full box adds nothing,
        // and the delegate is not called.
        size_t room = have >= static_cast<size_t>(_maxLength) ? 0 : static_cast<size_t>(_maxLength) - have;
        added = prefixOfCharacters(added, room);
    }
    if (added.empty()) return;
    _text += added;
    changed();
}

void EditBox::deleteBackward() {
    if (_text.empty()) return;
    // Steps back over continuation bytes to the first byte of the last character, so "né" loses
    // both bytes of "é" and becomes "n".
    size_t end = _text.size() - 1;
    while (end > 0 && isContinuationByte(_text[end])) --end;
    _text.erase(end);
    changed();
}

void EditBox::pressReturn() {
    retain();  // the delegate may remove the box
    // editBoxReturn is sent with or without focus, but the end of editing is reported only for a
    // box that had it.
    const bool wasFocused = g_focused == this;
    if (wasFocused) g_focused = nullptr;
    if (_delegate) {
        if (wasFocused) _delegate->editBoxEditingDidEnd(this);
        _delegate->editBoxReturn(this);
    }
    release();
}

EditBox* EditBox::focused() { return g_focused; }

void EditBox::onExit() {
    // Focus is dropped silently here, with no editBoxEditingDidEnd.
    if (g_focused == this) g_focused = nullptr;
    ControlButton::onExit();
}

}  // namespace eng
