/*
 * Keeps the text of an entry field and filters what gets into it. Typed text and SetText both end
 * in Apply, which filters the whole text, caps it, stores it, refreshes the shown text and
 * placeholder, and then fires onValueChanged if the text changed. Update feeds the frame's typed
 * text to ProcessTyped while the field has focus. Lengths are counted in UTF-8 code points, not
 * bytes.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/Time.h"
#include "engine/ui/Input.h"

namespace qiv {

namespace {
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    // Relies on DecodeUtf8 moving i forward; the loop has no other step.
    for (std::size_t i = 0; i < s.size();) {
        DecodeUtf8(s, i);
        ++n;
    }
    return n;
}
std::string Head(const std::string& s, std::size_t points) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < points && i < s.size(); ++n) DecodeUtf8(s, i);
    return s.substr(0, i);
}
}  // namespace

std::string InputField::Filter(const std::string& in, const std::string& existing) const {
    std::string out;
    // Rules on position look at the text accepted so far, not at the input: "12-3.4.5" as
    // DecimalNumber loses the minus, which is no longer first, and the second point, and gives
    // "123.45".
    std::string sofar = existing;
    for (std::size_t i = 0; i < in.size();) {
        std::size_t start = i;
        char32_t c = DecodeUtf8(in, i);
        std::string ch = in.substr(start, i - start);
        bool ok = true;
        bool ascii = c < 0x80;
        // isdigit is defined just for unsigned char values and EOF, so the ascii test must come
        // first.
        bool digit = ascii && std::isdigit(static_cast<int>(c));
        // Beyond ASCII, code points from 0xC0 up count as letters, without a character table.
        bool letter = ascii ? std::isalpha(static_cast<int>(c)) != 0 : c >= 0xC0;
        switch (contentType_) {
            case ContentType::IntegerNumber:
                ok = digit || (c == '-' && sofar.empty());
                break;
            case ContentType::DecimalNumber:
                ok = digit || (c == '-' && sofar.empty()) ||
                     (c == '.' && sofar.find('.') == std::string::npos);
                break;
            case ContentType::Pin:
                ok = digit;
                break;
            case ContentType::Alphanumeric:
                ok = digit || (ascii && letter);
                break;
            case ContentType::Name:
                // A space needs a non-space before it, so a name neither starts with one nor holds
                // two in a row.
                ok = letter || (c == ' ' && !sofar.empty() && sofar.back() != ' ') || c == '\'' || c == '-';
                break;
            case ContentType::EmailAddress:
                ok = ascii && (std::isalnum(static_cast<int>(c)) ||
                               std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(c)) !=
                                   std::string_view::npos);
                if (c == '@' && sofar.find('@') != std::string::npos) ok = false;
                break;
            default:
                ok = c >= 0x20 || (c == '\n' && lineType_ == LineType::MultiLine) || c == '\t';
                break;
        }
        if (c == '\n' && lineType_ == LineType::MultiLine && contentType_ == ContentType::Standard) ok = true;
        if (!ok) continue;
        out += ch;
        sofar += ch;
    }
    return out;
}

void InputField::Apply(std::string t, bool notify) {
    t = Filter(t, "");
    if (characterLimit_ > 0 && CodePoints(t) > static_cast<std::size_t>(characterLimit_))
        t = Head(t, static_cast<std::size_t>(characterLimit_));
    // An unchanged text fires nothing, so a listener that sets the same text again does not loop.
    if (t == text_) {
        Refresh();
        return;
    }
    text_ = std::move(t);
    // Refresh comes before the event, so listeners find text() and the display already updated.
    Refresh();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string t) {
    Apply(std::move(t), true);
}
void InputField::SetTextWithoutNotify(std::string t) {
    Apply(std::move(t), false);
}

void InputField::SetCharacterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    // Text longer than the new limit is cut here, which fires onValueChanged.
    Apply(text_, true);
}

void InputField::SetContentType(ContentType c) {
    contentType_ = c;
    if (c == ContentType::Pin || c == ContentType::IntegerNumber || c == ContentType::DecimalNumber)
        lineType_ = LineType::SingleLine;
    Apply(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::Refresh() {
    if (textComponent_) {
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) {
            // One star per code point: "é" as a two-byte character shows one star.
            textComponent_->SetText(std::string(CodePoints(text_), '*'));
        } else {
            textComponent_->SetText(text_);
        }
    }
    if (placeholder_) placeholder_->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    focusFrame_ = Time::frameCount();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates or disables the field does not fire
    // onEndEdit a second time.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::ProcessTyped(const std::string& typed) {
    if (!focused_ || typed.empty()) return;
    // Edits collect in a copy and reach Apply once, so several typed characters make one change
    // event. From an empty field, "ab\bc\n" ends as "ac".
    std::string t = text_;
    bool end = false;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t start = i;
        char32_t c = DecodeUtf8(typed, i);
        if (c == '\b') {
            if (!t.empty()) t = Head(t, CodePoints(t) - 1);
        } else if ((c == '\n' || c == '\r') && lineType_ == LineType::SingleLine) {
            end = true;
            // Text after the return is dropped.
            break;
        } else {
            std::string add = Filter(typed.substr(start, i - start), t);
            if (characterLimit_ > 0 && CodePoints(t) >= static_cast<std::size_t>(characterLimit_))
                add.clear();
            t += add;
        }
    }
    // Applied before focus is lost, so onEndEdit carries the new text.
    Apply(t, true);
    if (end) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) DeactivateInputField();
}

void InputField::Update() {
    if (focused_) ProcessTyped(Input::inputString());
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    textComponent_ = map.Remap(textComponent_);
    placeholder_ = map.Remap(placeholder_);
    onValueChanged_.Remap(map);
    onEndEdit_.Remap(map);
    // Set directly, so a clone starts without focus and fires no onEndEdit.
    focused_ = false;
}

}  // namespace qiv
