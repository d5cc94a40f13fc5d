#pragma once
// A one-line (or multi-line) text entry. Focus comes with a press on it; typed text comes from the back end
// through Input (inputString, with "\b" for backspace and "\n" for return). Every change of the text fires
// onValueChanged; losing focus (return on a single line, a press elsewhere, DeactivateInputField) fires
// onEndEdit. The content type filters what can be typed; characterLimit caps the length (0: none).
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace qiv {

class InputField : public Selectable, public PointerClickHandler {
    QIV_COMPONENT(InputField)
  public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLine };

    const std::string& text() const { return text_; }
    // Filtered and capped like typed text; fires onValueChanged when the text changes.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType c);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType l) { lineType_ = l; }

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    Event<std::string>& onValueChanged() { return onValueChanged_; }
    Event<std::string>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Applies typed text as the back end delivers it (Update does this with Input::inputString()).
    void ProcessTyped(const std::string& typed);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

  private:
    std::string Filter(const std::string& in, const std::string& existing) const;
    void Apply(std::string t, bool notify);
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    WeakRef<Text> textComponent_;
    WeakRef<Graphic> placeholder_;
    Event<std::string> onValueChanged_;
    Event<std::string> onEndEdit_;
    bool focused_ = false;
    int focusFrame_ = -1;
};

}  // namespace qiv
