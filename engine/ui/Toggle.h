#pragma once
// A toggle: a click flips isOn and fires onValueChanged; the check-mark graphic shows while on. In a toggle
// group, turning one on turns the others off.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qiv {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
    QIV_COMPONENT(Toggle)
  public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<bool>& onValueChanged() { return onValueChanged_; }

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    WeakRef<Graphic> graphic_;
    WeakRef<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

class ToggleGroup : public UIBehaviour {
    QIV_COMPONENT(ToggleGroup)
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Called by a toggle that turned on.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Keeps one toggle on when switching off is not allowed.
    void EnsureValidState();
    void OnCloned(const CloneMap&) override { toggles_.clear(); }

  private:
    bool allowSwitchOff_ = false;
    std::vector<WeakRef<Toggle>> toggles_;
};

}  // namespace qiv
