/*
 * Holds an on/off state, mirrors it in the tint alpha of a graphic, and keeps the toggles of one
 * group exclusive. Clicks and submits end in Set, which may refuse a change; otherwise it stores
 * the state, updates the graphic, has the group turn the others off, and raises the event last. A
 * toggle is in its group's list only while enabled, so OnEnable and OnDisable join and leave it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace qiv {

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

// The mark is hidden through tint alpha 0 while the graphic stays enabled; BuildDrawList
// multiplies the tint in and drops items with no alpha.
void Toggle::ShowGraphic() {
    if (!graphic_) return;
    Color t = graphic_->tint();
    graphic_->SetTint({t.r, t.g, t.b, isOn_ ? 1.0f : 0.0f});
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = g;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    // Setting the same value raises no event, which also ends loops of handlers that set each
    // other.
    if (isOn_ == on) return;
    if (!on && group_ && group_->isActiveAndEnabled() && !group_->allowSwitchOff() && isActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        bool otherOn = false;
        for (Toggle* t : group_->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) return;
    }
    // Stored before anything is notified, so the handlers of toggles being turned off already see
    // this one on.
    isOn_ = on;
    ShowGraphic();
    if (on && group_ && isActiveAndEnabled()) group_->NotifyToggleOn(this, notify);
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) {
        group_->RegisterToggle(this);
        // Exclusivity is restored without events: of two toggles that start on, the one enabled
        // later stays on.
        if (isOn_) group_->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
    if (group_) group_->UnregisterToggle(this);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    graphic_ = map.Remap(graphic_);
    group_ = map.Remap(group_);
    onValueChanged_.Remap(map);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

// Drops references whose toggle is gone along with the given one.
void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const WeakRef<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // A copy is walked because a handler may register or unregister toggles in the middle of the
    // loop.
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn_) continue;
        // Written directly, without Set, so the rule that keeps the last toggle on is not
        // consulted.
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff_;
    // Lifted for the loop, since Set would otherwise refuse to turn off the last one.
    allowSwitchOff_ = true;
    auto list = toggles_;
    for (auto& r : list)
        if (r) {
            if (notify)
                r->SetIsOn(false);
            else
                r->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    // A group that needs one on picks the toggle registered first, and its event fires.
    if (allowSwitchOff_ || AnyTogglesOn() || toggles_.empty() || !toggles_.front()) return;
    toggles_.front()->SetIsOn(true);
}

}  // namespace qiv
