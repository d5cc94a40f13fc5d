#include "game/UI_LevelList.h"

#include <algorithm>
#include <cmath>

#include "engine/template/Registry.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Load.h"
#include "sdk/QivDEvent.h"

QIV_REGISTER_COMPONENT(UI_LevelList)

using E_UIType = Qiv_UIHelper::E_UIType;

void UI_LevelList::ReadyInUI(qiv::ValueList&) {
    qiv::GameObject* content = contentRTrans.get();
    // 1.
    if (content) content->transform().SetAnchoredPosition({0, 0});
    // 2.
    QivDEvent::Instance().processOn("wordListShow", "1");
    // 3.
    indexTags.clear();
    levelIndexs.clear();
    for (auto& ref : items)
        if (Item_LevelList* item = ref.get()) item->Recovery();
    // 4.
    const int last = Qiv_LocalData::GetInstance().GetCurLevel();
    for (int level = 0; level <= last; ++level) {
        auto data = Tool_Load::GetLevelData(level, E_UIType::Game);
        if (data && data->hideWordCount > 0) {
            indexTags.push_back(false);
            levelIndexs.push_back(level);
        }
    }
    // 5.
    if (content)
        content->transform().SetSizeDelta({static_cast<float>(qiv::Screen::width()),
                                           static_cast<float>(levelIndexs.size() * kPitch + startY)});
    // 6.
    UpdateScrollUI();
}

int UI_LevelList::GetIndex(float distance) const {
    const int rows = static_cast<int>(levelIndexs.size());
    const int r = static_cast<int>(std::floor((distance - startY) / kPitch));
    return std::clamp(r, 0, std::max(rows - 1, 0));
}

void UI_LevelList::UpdateScrollUI() {
    qiv::GameObject* content = contentRTrans.get();
    qiv::GameObject* view = scrollRTrans.get();
    if (!content || !view || levelIndexs.empty()) return;
    // 1., 2.
    const float y = content->transform().anchoredPosition().y;
    const float h = view->transform().rect().height;
    const int first = GetIndex(std::max(y, 0.0f) - kHalfRow);
    const int last = GetIndex(std::max(y + h, 0.0f) + kHalfRow);
    const float height = content->transform().sizeDelta().y;
    // 3.
    for (int r = first; r <= last; ++r) {
        if (indexTags[static_cast<std::size_t>(r)]) continue;
        Item_LevelList* item = nullptr;
        for (auto& ref : items) {
            Item_LevelList* candidate = ref.get();
            if (!candidate) continue;
            const int at = candidate->GetTag();
            if (at >= first && at <= last) continue;
            item = candidate;
            if (at >= 0 && static_cast<std::size_t>(at) < indexTags.size()) indexTags[static_cast<std::size_t>(at)] = false;
            break;
        }
        if (!item && m_Prefab_Item.get()) {
            qiv::GameObject* g = qiv::GameObject::Instantiate(m_Prefab_Item.get(), content);
            if (g) g->SetActive(true);
            item = g ? g->GetComponent<Item_LevelList>() : nullptr;
            if (item) items.emplace_back(item);
        }
        if (!item) return;
        item->InitData(levelIndexs[static_cast<std::size_t>(r)], r);
        qiv::GameObject* rect = item->rectTransform.get() ? item->rectTransform.get() : item->gameObject();
        rect->transform().SetAnchoredPosition({0, 0.5f * height - static_cast<float>(startY + kPitch * r)});
        indexTags[static_cast<std::size_t>(r)] = true;
    }
}

void UI_LevelList::UpdateUI() {
    for (auto& ref : items)
        if (Item_LevelList* item = ref.get()) item->UpdateUI();
}

void UI_LevelList::OnClick_Close() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }
