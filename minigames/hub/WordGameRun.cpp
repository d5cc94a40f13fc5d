/*
 * Free functions that keep no state of their own: progress and hearts live in RAMData, and the
 * calling screen passes in its HUD, chip list or effect reference. A level opens with StartLevel,
 * goes on through the taps that Listen hands over, and ends in Win or in LoseHeart, whose last
 * heart leads to the revive pop-up. A revive comes back as the MiniGame_AddVitality event, on
 * which the screen redraws its hearts. The sound manager, the background and the HUD may be null;
 * the step that needs them is then skipped.
 */
#include "minigames/hub/WordGameRun.h"

#include "engine/template/TemplateCache.h"
#include "framework/Background.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "sdk/QivDEvent.h"

namespace WordGameRun {

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using MaskType = Canvas_Mask::E_MaskType;

void Listen(qiv::Component* owner, std::function<void()> onAddVitality,
            std::function<void(Item_AssociationGame_Text*)> onTap) {
    Qiv_Manager_Event& bus = Qiv_Manager_Event::GetInstance();
    bus.Register(Qiv_EventHelper::E_EventId::MiniGame_AddVitality, owner->gameObject(),
                 [onAddVitality = std::move(onAddVitality)](const qiv::ValueList&) { onAddVitality(); });
    bus.Register(Qiv_EventHelper::E_EventId::AssociationGame_OnClickWord, owner->gameObject(),
                 [onTap = std::move(onTap)](const qiv::ValueList& args) {
                     // The event carries untyped values, so the type is tested before Get; an
                     // empty list, another type or a null chip is dropped.
                     if (args.empty() || !args[0].Is<Item_AssociationGame_Text*>()) return;
                     if (auto* chip = args[0].Get<Item_AssociationGame_Text*>()) onTap(chip);
                 });
}

void Effect(const char* name) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

void PlayMusic(const std::string& clip) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio(clip);
}

void PlayMenuMusic() { PlayMusic("BGM_Menu"); }

int StartLevel(const char* analyticsName, MiniGameTemplate* hud) {
    // Progress counts from 0 and difficulty from 1: progress 0 returns 1, progress 2 returns 3.
    const int progress = RAMData::Get().MiniGameProgress;
    QivHashtable extras;
    extras.Set("text_2", analyticsName);
    QivDEvent::Instance().lvStart(progress + 1, extras);
    if (hud) hud->UpdateUI();
    return progress + 1;
}

void ShowBackground(int background) {
    if (Background* b = Background::GetInstance()) b->ChangeBackground(background);
}

void ReplaceBackgroundEffect(qiv::WeakRef<qiv::GameObject>& effect, int background, qiv::GameObject* owner) {
    if (qiv::GameObject* old = effect.get()) qiv::GameObject::Destroy(old);
    // Cleared before the early return, so a level without a background does not keep a reference
    // to the destroyed effect.
    effect = {};
    if (background == kNoBackground) return;
    effect = qiv::WeakRef<qiv::GameObject>(
        qiv::TemplateCache::Get().Instantiate("gameBg/effect_beij_" + std::to_string(background), owner));
    if (qiv::GameObject* g = effect.get()) g->SetAsFirstSibling();
}

void FillChips(std::vector<qiv::WeakRef<qiv::GameObject>>& chips, const std::vector<std::string>& words,
               const char* pool, qiv::GameObject* content, const qiv::GameObject* itemTemplate) {
    Qiv_Manager_Pool& pools = Qiv_Manager_Pool::GetInstance();
    std::vector<qiv::GameObject*> old;
    for (auto& g : chips)
        if (g) old.push_back(g.get());
    // The old chips go back before the first Pop, so this fill can use them again.
    pools.AddRange(old, pool, false);
    chips.clear();
    for (const std::string& w : words) {
        qiv::GameObject* chip = pools.Pop(pool);
        if (chip) {
            chip->SetParent(content, false);
            // A pooled chip can come back in any order; moving it to the end keeps the chips in
            // the order of the words.
            chip->SetAsLastSibling();
        } else if (itemTemplate) {
            chip = qiv::GameObject::Instantiate(itemTemplate, content);
        }
        // With nothing in the pool and no template the word is skipped, so chips can end up
        // shorter than words.
        if (!chip) continue;
        chip->SetActive(true);
        if (auto* item = chip->GetComponent<Item_AssociationGame_Text>()) item->InitData(w);
        chips.emplace_back(chip);
    }
}

void LoseHeart(qiv::Component* owner, MiniGameTemplate* hud, GameModel model, float reviveDelay) {
    RAMData& run = RAMData::Get();
    run.MiniGameVitality -= 1;
    if (hud) hud->PlayHeartbrokeAn(run.MiniGameVitality);
    // From 2 hearts to 1 the play goes on; from 1 to 0 it falls through to the revive.
    if (run.MiniGameVitality > 0) return;
    // Blocks further moves during the delay, which could otherwise cost a heart below zero. Here
    // only onCancel lifts the block; the callback that opens the pop-up leaves it on.
    Tool::SetCanClick(MaskType::Animation, false);
    Tool::IE_DelayTimeFunc(
        owner, reviveDelay,
        [model] { Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Continue, E_UIKinds::PopUi, {model}); },
        {.onCancel = [] { Tool::SetCanClick(MaskType::Animation, true); }});
}

void Pause(GameModel model) {
    // The values follow QuitAndFail::ReadyInUI: false is isFail, so the pop-up asks whether to
    // leave.
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {false, model});
}

void Win(MiniGameTemplate* hud, GameModel model, const char* analyticsName) {
    // The ladder is opened from the callback given to GameComplete, so without a HUD nothing
    // happens here.
    if (!hud) return;
    hud->GameComplete(
        [model] { Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {model}); },
        {.firstWait = 1.0f, .analyticsName = analyticsName, .liftBlock = false});
}

}  // namespace WordGameRun
