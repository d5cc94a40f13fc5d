#pragma once
// A drop-down: options with texts (and optional sprites), the chosen value shown in the caption. A click
// opens the list built from the template object (an inactive child holding an item with a Toggle and a
// label Text), above everything, with a full-screen blocker behind it that closes it; choosing an item sets
// the value (onValueChanged fires when it changes) and closes the list.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace qiv {

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler {
    QIV_COMPONENT(Dropdown)
  public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite path, may be empty
    };

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> o);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& o);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();
    Event<int>& onValueChanged() { return onValueChanged_; }

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i);
    GameObject* templateObject() const { return template_.get(); }
    void SetTemplate(GameObject* g) { template_ = g; }

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.get() != nullptr; }
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

  private:
    void Set(int v, bool notify);
    void Choose(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    WeakRef<Text> captionText_;
    WeakRef<Image> captionImage_;
    WeakRef<GameObject> template_;
    WeakRef<GameObject> list_;
    WeakRef<GameObject> blocker_;
    Event<int> onValueChanged_;
};

}  // namespace qiv
