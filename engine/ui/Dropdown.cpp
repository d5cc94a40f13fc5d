/*
 * Keeps an option list and a chosen index, mirrors the choice in the caption, and builds a
 * temporary list of toggles on demand. Show clones the template and puts a blocker behind it; a
 * toggle change goes through Choose, which sets the value and hides the list, while a click on the
 * blocker just hides it. The weak reference to the list doubles as the open state.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

namespace qiv {

void Dropdown::SetOptions(std::vector<OptionData> o) {
    options_ = std::move(o);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& o) {
    options_.insert(options_.end(), o.begin(), o.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    if (options_.empty()) return;
    int n = static_cast<int>(options_.size());
    // Clamps to the valid indices: with three options, 7 becomes 2 and -1 becomes 0.
    v = v < 0 ? 0 : v >= n ? n - 1 : v;
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // An index with no matching option, as when the list is empty, blanks the caption and disables
    // its image.
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (captionText_) captionText_->SetText(o ? o->text : std::string());
    if (captionImage_) {
        captionImage_->SetSprite(o ? o->image : std::string());
        captionImage_->SetEnabled(o && !o->image.empty());
    }
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_ = t;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    captionImage_ = i;
    RefreshShownValue();
}

void Dropdown::Show() {
    // The expanded check keeps a second click or submit from building another list over the first.
    if (IsExpanded() || !IsInteractable() || !isActiveAndEnabled()) return;
    GameObject* tpl = template_.get();
    if (!tpl) {
        LogWarning("Dropdown '" + gameObject()->name() + "' has no template to show its options");
        return;
    }
    Toggle* protoToggle = tpl->GetComponentInChildren<Toggle>(true);
    if (!protoToggle) {
        LogWarning("Dropdown '" + gameObject()->name() + "': the template has no item with a Toggle");
        return;
    }
    Canvas* root = gameObject()->GetComponentInParent<Canvas>();
    root = root ? root->rootCanvas() : nullptr;

    // The blocker: a clear full-screen button under the list that closes it.
    if (root) {
        GameObject* b = GameObject::Create("Blocker", root->gameObject());
        b->transform().SetAnchors({0, 0}, {1, 1});
        b->transform().SetSizeDelta({0, 0});
        auto* bc = b->AddComponent<Canvas>();
        bc->SetOverrideSorting(true);
        // One below the list's order of 30000, so the blocker covers the rest of the UI but not
        // the items.
        bc->SetSortingOrder(29999);
        // The image is invisible but stays a ray-cast target by default, which is what lets the
        // blocker catch clicks.
        b->AddComponent<Image>()->SetColor(Color::Clear());
        auto* button = b->AddComponent<Button>();
        button->SetTransition(Selectable::Transition::None);
        button->onClick().AddListener(this, [this] { Hide(); });
        blocker_ = b;
    }

    GameObject* list = GameObject::Instantiate(tpl, gameObject());
    list->SetName("Dropdown List");
    auto* lc = list->GetComponent<Canvas>();
    if (!lc) lc = list->AddComponent<Canvas>();
    lc->SetOverrideSorting(true);
    lc->SetSortingOrder(30000);
    list->SetActive(true);
    list_ = list;

    // The cloned prototype item: the first toggle in the list.
    Toggle* itemToggle = list->GetComponentInChildren<Toggle>(true);
    GameObject* proto = itemToggle->gameObject();
    GameObject* content = proto->parent();
    // The cloned item serves only as the model for the rows below, so it is kept inactive and each
    // copy is activated once it is set up.
    proto->SetActive(false);
    float itemHeight = proto->transform().size().y;
    Vec2 start = proto->transform().anchoredPosition();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = GameObject::Instantiate(proto, content);
        item->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
        // Rows stack downwards from the prototype's place: starting at y = -10 with a height of
        // 40, row 2 lands at -90.
        item->transform().SetAnchoredPosition({start.x, start.y - itemHeight * static_cast<float>(i)});
        if (Text* label = item->GetComponentInChildren<Text>(true)) label->SetText(options_[i].text);
        auto* t = item->GetComponent<Toggle>();
        t->SetGroup(nullptr);
        // Set silently and before the listener is added, so building the list does not choose an
        // option.
        t->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        int index = static_cast<int>(i);
        // The new toggle state is ignored, so switching off the row that is already chosen also
        // closes the list. The index is captured by value because each row needs its own.
        t->onValueChanged().AddListener(this, [this, index](bool) { Choose(index); });
        item->SetActive(true);
    }
    // Sizes the content to hold the rows, five of height 40 giving 200, but leaves the list object
    // itself alone when the rows sit directly in it.
    if (content && content != list) {
        Vec2 sd = content->transform().sizeDelta();
        content->transform().SetSizeDelta({sd.x, itemHeight * static_cast<float>(options_.size())});
    }
}

void Dropdown::Choose(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (list_) GameObject::Destroy(list_.get());
    if (blocker_) GameObject::Destroy(blocker_.get());
    // Clearing the references makes IsExpanded false at once and a repeated Hide harmless.
    list_.reset();
    blocker_.reset();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    Show();
}

void Dropdown::OnSubmit() {
    Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas, not under this object, so it would stay on screen
    // and swallow clicks if it were not removed here.
    Hide();
}

void Dropdown::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    captionText_ = map.Remap(captionText_);
    captionImage_ = map.Remap(captionImage_);
    template_ = map.Remap(template_);
    // The clone starts closed and must not keep references to the original's list and blocker,
    // which its own Hide would then destroy.
    list_.reset();
    blocker_.reset();
    onValueChanged_.Remap(map);
}

}  // namespace qiv
