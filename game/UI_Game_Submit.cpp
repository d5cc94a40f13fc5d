// The level screen's submission of a typed word: the hidden-word check first, then the evaluation
// (letter collection on words levels, stage matching on picture levels with its stage routine).
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/template/TemplateCache.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Animation.h"
#include "game/UI_Game.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;

namespace {

void PlaySound(const std::string& name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

// A pop of scale on an object: up to `to` and back to 1, each half taking `half` seconds.
void Pop(qiv::GameObject* g, float to, float half) {
    if (!g) return;
    qiv::WeakRef<qiv::GameObject> ref(g);
    qiv::DoScale(g, to, half).OnComplete([ref, half] {
        if (ref) qiv::DoScale(ref.get(), 1, half);
    });
}

}  // namespace

void UI_Game::ShowWordAndWordButtonEchoEffect() {
    CheckHiddenWord();
    OnClick_Ok();
}

int UI_Game::GetHideWordsLevel() const {
    return m_GameEntrance == GameEntrance::LevelBag
               ? Qiv_LocalData::GetLevelBagHideWordsLevel(m_Int_LevelBagId, m_Int_LevelBagIndex)
               : m_Int_CurLevel;
}

bool UI_Game::CheckHiddenWord() {
    // 1.
    if (!m_CurLevelData || m_Str_InputWords.empty()) return false;
    const auto entry = m_CurLevelData->m_Dict_WordsInfo.find(m_Str_InputWords);
    if (entry == m_CurLevelData->m_Dict_WordsInfo.end() || !entry->second.m_Bool_IsHideWords) return false;
    const std::string word = m_Str_InputWords;
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    if (!data.AddLevelHideWord(GetHideWordsLevel(), word)) return false;
    // 2.1
    if (m_GameEntrance == GameEntrance::Normal && m_Int_CurLevel == kHiddenWordLessonLevel &&
        !data.m_Bool_GuideHiddenWords && !m_Bool_HiddenWordLessonPending) {
        m_Bool_HiddenWordLessonPending = true;
        Tool::SetCanClick(Mask::Guide, false);
        Tool::IE_DelayTimeFunc(this, kHiddenWordLessonDelay, [this] {
            m_Bool_HiddenWordLessonPending = false;
            Qiv_LocalData::GetInstance().m_Bool_GuideHiddenWords = true;
            // The tutorial raises and clears the reason itself from here on.
            Tool::SetCanClick(Mask::Guide, true);
            Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI, {kGuideHiddenWord});
        });
    }
    // 2.2
    AddStep("", E_PropType::End, word, true);
    // 2.3
    ShowWordButtonHighlight(false);
    Tool::IE_DelayTimeFunc(this, kHiddenWordHighlightTime, [this] { HideWordButtonHighlight(); });
    // 2.4 The last typed letter first.
    auto* row = m_Script_InputWords.get();
    const int count = row ? row->Count() : 0;
    for (int k = 0; k < count; ++k) {
        qiv::WeakRef<Item_Game_WordButton> letter(row->At(count - 1 - k));
        auto fly = [this, letter] {
            if (Item_Game_WordButton* b = letter.get()) FlyToWordsChest(b->transform().position());
        };
        if (k == 0)
            fly();
        else
            StartFlightStep(static_cast<float>(k) * kHiddenWordTrailGap, fly);
    }
    // 2.5
    StartFlightStep(kHiddenWordTrailTime, [this] {
        UpdateHideWordsProgress(true);
        qiv::Text* counter = m_UTxMP_HideWordsProgress.get();
        if (!counter) return;
        qiv::GameObject* glow = qiv::TemplateCache::Get().Instantiate(kHiddenWordGlowTemplate, counter->gameObject());
        if (!glow) {
            qiv::LogWarning("Level screen: no hidden-word glow template");
            return;
        }
        glow->transform().SetLocalPosition({0, 0, 0});
        qiv::WeakRef<qiv::GameObject> ref(glow);
        Tool::IE_DelayTimeFunc(Qiv_FrameManager::GetInstance(), kHiddenWordGlowLife, [ref] {
            if (ref) qiv::GameObject::Destroy(ref.get());
        });
    });
    return true;
}

void UI_Game::FlyToWordsChest(qiv::Vec3 start) {
    const qiv::GameObject* prefab = m_Prefab_Trail.get();
    qiv::Text* counter = m_UTxMP_HideWordsProgress.get();
    if (!prefab || !counter) return;
    qiv::GameObject* trail = qiv::GameObject::Instantiate(prefab, gameObject());
    trail->transform().SetPosition(start);
    qiv::WeakRef<qiv::GameObject> ref(trail);
    std::erase_if(m_List_Trails, [](const qiv::WeakRef<qiv::GameObject>& t) { return !t; });
    m_List_Trails.push_back(ref);
    qiv::WeakRef<qiv::GameObject> holder(counter->gameObject()->parent());
    Tool_Animation::Move(&trail->transform(), counter->transform().position(), 1.0f, kHiddenWordTrailTime,
                         [ref, holder] {
                             Tool::Vibrate(1);
                             if (ref) qiv::GameObject::Destroy(ref.get());
                             Pop(holder.get(), 1.1f, 0.05f);
                         });
}

// ---- Picture stages ---------------------------------------------------------------------------------------

void UI_Game::MatchPictureStage() {
    if (m_LevelBag_stage < 0 || static_cast<std::size_t>(m_LevelBag_stage) >= m_Array_TargetWords.size()) return;
    if (m_Str_InputWords != m_Array_TargetWords[static_cast<std::size_t>(m_LevelBag_stage)]) return;
    m_E_GameState = E_GameState::Animation;
    if (static_cast<std::size_t>(m_LevelBag_stage) < m_Array_IsComplete.size())
        m_Array_IsComplete[static_cast<std::size_t>(m_LevelBag_stage)] = true;
    IE_GetLevelBagWords();
}

void UI_Game::IE_GetLevelBagWords() {
    const auto stage = static_cast<std::size_t>(m_LevelBag_stage);
    qiv::WeakRef<Item_Game_WinterFun> cell(stage < m_List_Winter.size() ? m_List_Winter[stage].get() : nullptr);
    // 1.
    auto* row = m_Script_InputWords.get();
    const int count = row ? row->Count() : 0;
    for (int i = 0; i < count; ++i) {
        qiv::WeakRef<Item_Game_WordButton> letter(row->At(i));
        auto fly = [this, letter, cell] {
            Item_Game_WordButton* b = letter.get();
            Item_Game_WinterFun* target = cell.get();
            const qiv::GameObject* prefab = m_Prefab_Trail.get();
            if (!b || !target || !prefab) return;
            qiv::GameObject* trail = qiv::GameObject::Instantiate(prefab, gameObject());
            trail->transform().SetPosition(b->transform().position());
            qiv::WeakRef<qiv::GameObject> ref(trail);
            std::erase_if(m_List_Trails, [](const qiv::WeakRef<qiv::GameObject>& t) { return !t; });
            m_List_Trails.push_back(ref);
            Tool_Animation::Move(&trail->transform(), target->transform().position(), 1.0f, kStageTrailTime,
                                 [ref, cell] {
                                     if (Item_Game_WinterFun* c = cell.get()) Pop(c->gameObject(), 1.05f, 0.1f);
                                     if (ref) qiv::GameObject::Destroy(ref.get());
                                     PlaySound("GetWords");
                                     Tool::Vibrate(1);
                                 });
        };
        if (i == 0)
            fly();
        else
            StartFlightStep(static_cast<float>(i) * kStageTrailGap, fly);
    }
    // 2.
    StartFlightStep(static_cast<float>(count) * kStageTrailGap, [this, cell] {
        ++m_LevelBag_stage;
        StartFlightStep(kStageWait, [this, cell] { EndPictureStage(cell.get()); });
    });
}

void UI_Game::EndPictureStage(Item_Game_WinterFun* finished) {
    qiv::WeakRef<Item_Game_WinterFun> done(finished);
    // 3.
    if (IsGameComplete()) {
        auto win = [this] { GameComplete(0); };
        if (finished)
            finished->SetAnimationState(Item_Game_WinterFun::AnimationState::Ok, win);
        else
            win();
        return;
    }
    // 4.
    auto next = [this, done] {
        UpdateGameProgressText();
        if (Item_Game_WinterFun* c = done.get()) c->gameObject()->SetActive(false);
        const auto stage = static_cast<std::size_t>(m_LevelBag_stage);
        if (Item_Game_WinterFun* n = stage < m_List_Winter.size() ? m_List_Winter[stage].get() : nullptr) {
            n->gameObject()->SetActive(true);
            n->SetAnimationState(Item_Game_WinterFun::AnimationState::In);
        }
        m_E_GameState = E_GameState::Normal;
    };
    if (!finished) {
        next();
        return;
    }
    finished->SetAnimationState(Item_Game_WinterFun::AnimationState::Ok, [done, next] {
        if (Item_Game_WinterFun* c = done.get())
            c->SetAnimationState(Item_Game_WinterFun::AnimationState::Out, next);
        else
            next();
    });
}
