/*
 * Fills a reward cell in two steps: Init writes the title, icon and count, then SetState picks the
 * background, veil, overlay, check mark and breathing. Init has to come first, because the
 * background choice reads the day index it stores. SetState clears the veil and the breathing
 * before it applies a state, so states can follow each other in any order.
 */
#include "meta/Item_DailyPrize.h"

#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool_Load.h"

QIV_REGISTER_COMPONENT(Item_DailyPrize)

namespace {
constexpr const char* kBreathe = "Item_DailyPrize_idle";
}  // namespace

void Item_DailyPrize::Init(int int_DayIndex, E_ResType type, int count) {
    if (qiv::Text* title = m_TxMP_Title.get()) title->SetText("Day " + std::to_string(int_DayIndex));
    dayIndex = int_DayIndex;
    if (qiv::Image* icon = m_UImg_ResIcon.get()) {
        std::string sprite;
        qiv::Vec2 at;
        float scale = 1;
        switch (type) {
            case E_ResType::Gem:
                sprite = m_Array_ResSprite.size() > 0 ? m_Array_ResSprite[0] : "";
                at = {0, 13};
                scale = 0.9f;
                break;
            case E_ResType::Hint:
                sprite = m_Array_ResSprite.size() > 1 ? m_Array_ResSprite[1] : "";
                at = {0, 25};
                scale = 0.8f;
                break;
            case E_ResType::LuckyCard:
                // This picture depends on the stored letter and not on the sprite array, so a
                // letter changed later shows only after another Init.
                sprite = Tool_Load::LoadLuckyLetterPropIcon(Qiv_LocalData::GetInstance().m_Char_LuckyLetter);
                at = {0, 6};
                scale = 0.5f;
                break;
            default: break;
        }
        if (!sprite.empty()) icon->SetSprite(sprite);
        icon->transform().SetAnchoredPosition(at);
        icon->transform().SetLocalScale({scale, scale, 1});
        icon->SetNativeSize();
    }
    if (qiv::Text* text = m_TxMP_GetCount.get()) text->SetText("+" + std::to_string(count));
}

void Item_DailyPrize::SetBackground(std::size_t index) {
    qiv::Image* background = m_UImg_Background.get();
    if (!background) return;
    // Relies on SetState having stored the new state already. Day 3 in Tomorrw asks for index 0
    // and gets its own picture; the same day in Received also asks for index 0 but gets
    // m_Array_Background[0].
    if (index == 0 && dayIndex == 3 && !day3Background.empty() &&
        (m_E_State == E_State::Tomorrw || m_E_State == E_State::NotReceived)) {
        background->SetSprite(day3Background);
        return;
    }
    if (index < m_Array_Background.size()) background->SetSprite(m_Array_Background[index]);
}

void Item_DailyPrize::SetState(E_State state) {
    m_E_State = state;
    if (qiv::Image* mask = m_UImg_Mask.get()) mask->SetColor({0, 0, 0, 0});
    if (qiv::Animator* breathe = m_Animator_Breathe.get()) {
        breathe->SetEnabled(false);
        // Switching the animator off can leave the cell at a scale from the middle of a breath, so
        // the scale is set back to 1.
        breathe->transform().SetLocalScale({1, 1, 1});
    }
    qiv::GameObject* tomorrow = m_UGObj_ComeTomorrwBackground.get();
    qiv::GameObject* check = m_USkeGra_Dui ? m_USkeGra_Dui->gameObject() : nullptr;
    auto show = [](qiv::GameObject* g, bool on) {
        if (g) g->SetActive(on);
    };
    switch (state) {
        case E_State::Received:
            show(tomorrow, false);
            SetBackground(0);
            show(check, true);
            if (qiv::Image* mask = m_UImg_Mask.get()) mask->SetColor({0, 0, 0, 0.6f});
            break;
        case E_State::Tomorrw:
            SetBackground(0);
            show(tomorrow, true);
            show(check, false);
            break;
        case E_State::NotReceived:
            SetBackground(0);
            show(tomorrow, false);
            show(check, false);
            break;
        case E_State::Today:
            SetBackground(1);
            show(tomorrow, false);
            show(check, false);
            if (qiv::Animator* breathe = m_Animator_Breathe.get()) {
                breathe->SetEnabled(true);
                breathe->Play(kBreathe, 0);
            }
            break;
    }
}

void Item_DailyPrize::PlayBinGoAni() {
    qiv::SkeletonAnimation* check = m_USkeGra_Dui.get();
    if (!check) return;
    check->ClearTracks();
    check->SetAnimation(0, "animation", false);
    // The drawn stamp beside the figure's timing: the mark lands from twice its size.
    check->transform().SetLocalScale({2, 2, 1});
    // OutBack overshoots its target, so the mark shrinks slightly below 1 before it settles there.
    qiv::DoScale(check->gameObject(), 1.0f, 0.35f).SetEase(qiv::Ease::OutBack);
}
