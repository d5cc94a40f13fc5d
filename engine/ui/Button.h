#pragma once
// A button: onClick runs on a click (press and release over it) while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qiv {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
    QIV_COMPONENT(Button)
  public:
    Event<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnCloned(const CloneMap& map) override {
        Selectable::OnCloned(map);
        onClick_.Remap(map);
    }

  private:
    Event<> onClick_;
};

}  // namespace qiv
