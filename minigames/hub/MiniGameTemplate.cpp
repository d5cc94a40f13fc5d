/*
 * Draws a run's hearts and level number from RAMData and plays the win sequence. GameComplete
 * blocks input and chains three waits: Celebrate follows the first, the title is hidden after the
 * second, and Finish follows the third. Finish clears the decorations, reports the level, raises
 * the shared progress and then calls the game's callback. completing_ marks that span, so a screen
 * disabled midway goes through CancelCelebration, which neither reports nor counts the level.
 */
#include "minigames/hub/MiniGameTemplate.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"
#include "meta/RAMData.h"
#include "sdk/QivDEvent.h"

QIV_REGISTER_COMPONENT(MiniGameTemplate)

using MaskType = Canvas_Mask::E_MaskType;

namespace {
void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void Effect(const char* name) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}
void MusicVolume(float v) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->SetMusicVolume(v);
}
}  // namespace

void MiniGameTemplate::Awake() {
    // The revive pop-ups fire this event after adding a heart, so the row is redrawn without a
    // full UpdateUI.
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::MiniGame_AddVitality, gameObject(),
                                              [this](const qiv::ValueList&) { UpdateVitality(); });
}

void MiniGameTemplate::OnDisable() {
    if (completing_) CancelCelebration();
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio("BGM_Menu");
}

void MiniGameTemplate::UpdateUI() {
    UpdateVitality();
    // The progress counts won levels from 0, so the label is one higher: none won reads "Level 1".
    if (qiv::Text* t = levelCountTx.get())
        t->SetText("Level " + std::to_string(RAMData::Get().MiniGameProgress + 1));
}

void MiniGameTemplate::UpdateVitality() {
    const int vitality = RAMData::Get().MiniGameVitality;
    // Hearts fill from index 0: with a vitality of 2 and three hearts, 0 and 1 play red and 2
    // plays black.
    for (std::size_t i = 0; i < heartbrokes.size(); ++i)
        if (qiv::Animator* heart = heartbrokes[i].get())
            heart->Play(static_cast<int>(i) < vitality ? "heartbroke_red" : "heartbroke_black");
}

// The vitality after a loss is the index of the heart just lost: going from 3 to 2, index 2 is the
// third heart. An index outside the list does nothing.
void MiniGameTemplate::PlayHeartbrokeAn(int index) {
    if (index < 0 || index >= static_cast<int>(heartbrokes.size())) return;
    if (qiv::Animator* heart = heartbrokes[static_cast<std::size_t>(index)].get())
        heart->Play("heartbroke_An");
}

// With the default options the waits add up to 0.2 + 1.55 + 1.0 = 2.75. The lambdas are mutable so
// that func can be moved on to the next one; in a const lambda std::move would only copy it.
void MiniGameTemplate::GameComplete(std::function<void()> func, WinOptions options) {
    Tool::SetCanClick(MaskType::Animation, false);
    completing_ = true;
    Tool::IE_DelayTimeFunc(this, options.firstWait, [this, func = std::move(func), options]() mutable {
        Celebrate();
        Tool::IE_DelayTimeFunc(this, kTitleTime, [this, func = std::move(func), options]() mutable {
            if (qiv::Animator* title = gameEndTitleAni.get()) SetShown(title->gameObject(), false);
            Tool::IE_DelayTimeFunc(this, kAfterTitleTime,
                                   [this, func = std::move(func), options] { Finish(func, options); });
        });
    });
}

void MiniGameTemplate::Celebrate() {
    // Finish and CancelCelebration both set the volume back to 1, so either way out undoes this.
    MusicVolume(kWinMusicVolume);
    Effect("Completed");
    Effect("Fireworks");
    Effect("Clap");
    if (qiv::SkeletonAnimation* clap = paiShouSkeGra.get()) {
        SetShown(clap->gameObject(), true);
        // A mix duration of 0 starts the clip at once, with no blend from an earlier animation.
        if (auto entry = clap->SetAnimation(0, "paishou", false)) entry->mixDuration = 0;
    }
    if (qiv::Animator* title = gameEndTitleAni.get()) {
        SetShown(title->gameObject(), true);
        title->SetEnabled(true);
        title->Play("gameEnd_In");
    }
    SetShown(yanHuaGObj.get(), true);
    SetShown(diHuangGObj.get(), true);
}

void MiniGameTemplate::Finish(const std::function<void()>& func, const WinOptions& options) {
    completing_ = false;
    SetShown(yanHuaGObj.get(), false);
    SetShown(diHuangGObj.get(), false);
    MusicVolume(1);
    // With liftBlock false the input block outlasts this call, and other code has to lift it, as
    // MiniGame_Main::EndAdvance does.
    if (options.liftBlock) Tool::SetCanClick(MaskType::Animation, true);
    if (qiv::SkeletonAnimation* clap = paiShouSkeGra.get()) SetShown(clap->gameObject(), false);
    RAMData& run = RAMData::Get();
    QivHashtable extras;
    extras.Set("text_2", options.analyticsName);
    // The report goes out before the increment: the first win sends level 0 + 1 = 1 and then
    // leaves the progress at 1.
    QivDEvent::Instance().lvComplete(run.MiniGameProgress + 1, extras);
    run.MiniGameProgress += 1;
    // Called last, so func already sees the raised progress, which MiniGame_Main::UpdateUI
    // compares with its own count.
    if (func) func();
}

void MiniGameTemplate::CancelCelebration() {
    completing_ = false;
    SetShown(yanHuaGObj.get(), false);
    SetShown(diHuangGObj.get(), false);
    if (qiv::Animator* title = gameEndTitleAni.get()) SetShown(title->gameObject(), false);
    if (qiv::SkeletonAnimation* clap = paiShouSkeGra.get()) SetShown(clap->gameObject(), false);
    MusicVolume(1);
    // Unlike Finish, this ignores liftBlock: func is not called here, so the block cannot be left
    // for a later step to lift.
    Tool::SetCanClick(MaskType::Animation, true);
}
