/*
 * Creates the cards of both lists in Awake and from then on only hands them new data. Each list is
 * a pair of vectors kept in step, infos and cards: sorting reorders the infos while the cards stay
 * as created, and card i is then redrawn with info i. OnEnable runs this for both lists and
 * compares the number of unlocked packs with the counts kept in Qiv_LocalData. Switching tabs is
 * separate and shows or hides whole contents without touching the cards.
 */
#include "meta/SubUI_Main_PersonalData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LevelBagsConfig.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"

QIV_REGISTER_COMPONENT(SubUI_Main_PersonalData)

namespace {

using E_EventId = Qiv_EventHelper::E_EventId;

constexpr qiv::Color kNameSelected{236 / 255.0f, 184 / 255.0f, 119 / 255.0f, 1};
constexpr qiv::Color kNameNormal{169 / 255.0f, 111 / 255.0f, 78 / 255.0f, 1};
constexpr float kTabTime = 0.15f;

}  // namespace

Item_Event_WinterTime* SubUI_Main_PersonalData::AddCard(qiv::GameObject* prefab, qiv::GameObject* parent) {
    if (!prefab || !parent) {
        qiv::LogError("SubUI_Main_PersonalData: a card template or its content is missing");
        return nullptr;
    }
    qiv::GameObject* card = qiv::GameObject::Instantiate(prefab, parent);
    if (!card) return nullptr;
    card->SetActive(true);
    auto* item = card->GetComponent<Item_Event_WinterTime>();
    if (!item) qiv::LogError("SubUI_Main_PersonalData: a card template has no Item_Event_WinterTime");
    return item;
}

void SubUI_Main_PersonalData::Awake() {
    // Set even when the table is missing; UpdateSort then works on empty vectors and changes
    // nothing.
    created_ = true;
    LevelBagsConfig* table = LevelBagsConfig::Instance();
    if (!table) {
        qiv::LogError("SubUI_Main_PersonalData: no pack table; the page stays empty");
        return;
    }
    for (const LevelBagsConfigData& row : table->dataArray) {
        auto info = std::make_shared<ThemeInfo>(row);
        // The field names run crosswise here: mini-games use m_Prefab_Challenge under
        // themeContent, while ordinary packs use m_Prefab_WinterTime under challengeContent.
        if (info->gameModel != GameModel::Normal) {
            Item_Event_WinterTime* card = AddCard(m_Prefab_Challenge.get(), themeContent.get());
            if (!card) continue;
            // The info is stored only once its card exists, so a failed row is left out of both
            // vectors and their lengths stay equal.
            themeInfos.push_back(info);
            card->InitData(info);
            themeWinterTimes.emplace_back(card);
        } else {
            Item_Event_WinterTime* card = AddCard(m_Prefab_WinterTime.get(), challengeContent.get());
            if (!card) continue;
            // Unlike the branch above, no data is set here; UpdateSort makes this card's first
            // InitData call.
            challengeInfos.push_back(info);
            challengeWinterTimes.emplace_back(card);
        }
    }
}

void SubUI_Main_PersonalData::OnEnable() {
    if (!created_) return;
    UpdateSort(themeInfos, themeWinterTimes, 0);
    UpdateSort(challengeInfos, challengeWinterTimes, 1);
}

void SubUI_Main_PersonalData::UpdateSort(std::vector<std::shared_ptr<ThemeInfo>>& infos,
                                         std::vector<qiv::WeakRef<Item_Event_WinterTime>>& cards, int kind) {
    std::vector<ThemeInfo*> order;
    order.reserve(infos.size());
    for (auto& i : infos) order.push_back(i.get());
    ThemeInfo::Sort(order);
    std::vector<std::shared_ptr<ThemeInfo>> sorted;
    sorted.reserve(infos.size());
    // Sort works on raw pointers, so each one is matched back to its shared_ptr here. The old
    // infos must stay alive until this loop is done, which is why they are replaced only
    // afterwards.
    for (ThemeInfo* p : order)
        for (auto& i : infos)
            if (i.get() == p) {
                sorted.push_back(i);
                break;
            }
    infos = std::move(sorted);

    int unlocked = 0;
    for (std::size_t i = 0; i < cards.size() && i < infos.size(); ++i) {
        if (Item_Event_WinterTime* card = cards[i].get()) card->InitData(infos[i]);
        if (!infos[i]->IsLock()) ++unlocked;
    }
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // The saved count only rises, so each gain is announced once: with 2 saved and 3 unlocked the
    // event fires and 3 is stored, and the next activation finds 3 < 3 false. The count is written
    // before Fire, so a listener already reads the new value.
    if (kind == 1 && data.m_ChallengeCount < unlocked) {
        if (selectKindType != 1 && kindBtns.size() > 1)
            if (qiv::GameObject* btn = kindBtns[1].get())
                if (qiv::GameObject* dot = btn->FindChild("RedPoint")) dot->SetActive(true);
        data.m_ChallengeCount = unlocked;
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::Main_UnlockNewTheme, {true});
    } else if (kind == 0 && data.m_ThemeCount < unlocked) {
        data.m_ThemeCount = unlocked;
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::Main_UnlockNewTheme, {true});
    }
}

void SubUI_Main_PersonalData::SelectKind(int kind) {
    // selectKindType starts at 0, so SelectKind(0) on a fresh page does nothing and the first tab
    // keeps the look its template gives it.
    if (kind == selectKindType) return;
    selectKindType = kind;
    for (std::size_t i = 0; i < kindBtns.size(); ++i)
        UpdateKindBtnUI(static_cast<int>(i), static_cast<int>(i) == kind);
}

void SubUI_Main_PersonalData::UpdateKindBtnUI(int index, bool isSelect) {
    // A negative index turns into a huge unsigned value and fails the bounds check below like any
    // other index out of range.
    const auto i = static_cast<std::size_t>(index);
    qiv::GameObject* btn = i < kindBtns.size() ? kindBtns[i].get() : nullptr;
    if (!btn) return;
    const float scale = isSelect ? 1.0f : 0.9f;
    // A quick change of tab can arrive within the 0.15 s of the last scaling; two tweens would
    // then pull the same button to different sizes.
    qiv::KillTweens(&btn->transform());
    Own(qiv::DoScale(btn, qiv::Vec3{scale, scale, 1}, kTabTime));
    if (auto* image = btn->GetComponent<qiv::Image>()) {
        const std::size_t s = isSelect ? 1 : 0;
        if (s < kindSprites.size()) image->SetSprite(kindSprites[s]);
        // The selected tab stops taking taps until another one is chosen.
        image->SetRaycastTarget(!isSelect);
    }
    if (qiv::GameObject* name = btn->FindChild("Name"))
        if (auto* text = name->GetComponent<qiv::Text>()) text->SetColor(isSelect ? kNameSelected : kNameNormal);
    if (isSelect)
        if (qiv::GameObject* dot = btn->FindChild("RedPoint"); dot && dot->activeSelf()) dot->SetActive(false);
    if (i < kindContent.size())
        if (qiv::GameObject* content = kindContent[i].get()) content->SetActive(isSelect);
}
