/*
 * Runs the ladder between the levels of a word-game run. ReadyInUI starts a run: it zeroes the
 * shared progress in RAMData, sets three hearts and draws the rungs. A win raises the shared
 * progress, and UpdateUI compares it with the ladder's own count to animate the rung just won. The
 * path is then the bar fill, OpenNextLevel and EndAdvance, with input blocked in between; the
 * third win opens the chest instead. The start button picks the game screen by kind.
 */
#include "minigames/hub/MiniGame_Main.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/RAMData.h"
#include "minigames/hub/MiniGameRevive.h"
#include "minigames/hub/MiniGameRunChest.h"

QIV_REGISTER_COMPONENT(MiniGame_Main)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using MaskType = Canvas_Mask::E_MaskType;
using NodeType = Item_Map_Level::E_Type;
using NodeSubType = Item_Map_Level::E_SubType;

namespace {
struct Texts {
    const char* title;
    const char* des1;
    const char* des2;
};

// False for a kind without ladder texts, such as Trivia; out is then untouched and ReadyInUI
// leaves the labels as they are.
bool TextsOf(SubUI_Main_PersonalData_GameModel model, Texts& out) {
    using M = SubUI_Main_PersonalData_GameModel;
    switch (model) {
        case M::Association:
            out = {"Words association", "Connect two words",
                   "and <color=#FEE600>finish 3 levels</color> to get your reward!"};
            return true;
        case M::Collect:
            out = {"Words collect", "Collect all the associated words",
                   "and <color=#FEE600>finish 3 levels</color> to get your reward!"};
            return true;
        case M::Sort:
            out = {"Words Sort", "Sort all the words",
                   "and <color=#FFDB00>finish 3 levels</color> to get your reward!"};
            return true;
        default:
            return false;
    }
}

void Effect(const char* name) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

void SetText(const qiv::WeakRef<qiv::Text>& label, const std::string& text) {
    if (qiv::Text* t = label.get()) t->SetText(text);
}

// Null for an index outside the list, so a template with fewer than three rungs, ticks or sprites
// is drawn as far as it goes. The result points into the list and must not be kept once the list
// changes.
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

void MiniGame_Main::ReadyInUI(qiv::ValueList& args) {
    gameModel = MiniGameRevive::ModelArg(args, 0, GameModel::Association);
    // Presence is tested before type for each optional argument, so a missing or mistyped one
    // becomes false or 0.
    isFreeLogin = args.size() > 1 && args[1].Is<bool>() && args[1].AsBool();
    themeId = args.size() > 2 && args[2].Is<int>() ? args[2].Get<int>() : 0;
    if (args.size() < 3) qiv::LogWarning("MiniGame_Main: expected [model, bool isFreeLogin, int themeId]");
    if (Texts t; TextsOf(gameModel, t)) {
        SetText(titleTxMP, t.title);
        SetText(desTxMP1, t.des1);
        SetText(desTxMP2, t.des2);
    }
    MiniGameRunChest::Show(gameObject()->Find("Content/Board/Chest"), gameModel);
    // The run is reset before any drawing, because UpdateLevelCountUI and UpdateLevelNode below
    // read the progress from RAMData.
    RAMData& run = RAMData::Get();
    run.MiniGameProgress = 0;
    run.MiniGameVitality = 3;
    progress = 0;
    if (qiv::Image* fill = progressImg.get()) fill->SetFillAmount(0);
    UpdateLevelCountUI();
    const NodeType types[kLevels] = {NodeType::Select, NodeType::Lock, NodeType::Lock};
    const NodeSubType subTypes[kLevels] = {NodeSubType::Normal, NodeSubType::Hard, NodeSubType::SuperHard};
    for (int i = 0; i < kLevels; ++i)
        if (Item_Map_Level* node = At(nodes, i) ? At(nodes, i)->get() : nullptr)
            node->Init(types[i], subTypes[i]);
    // This pass applies the run's state on top of Init: at progress 0, rung 0 is set to Unlock,
    // the others to Lock, and every tick is hidden.
    for (int i = 0; i < kLevels; ++i) {
        if (Item_Map_Level* node = At(nodes, i) ? At(nodes, i)->get() : nullptr) node->SetIndexText(i);
        UpdateLevelNode(i);
    }
}

void MiniGame_Main::UpdateLevelCountUI() {
    // Clamped because it indexes the sprite and colour lists: a progress of 3 uses entry 2, while
    // the level label takes the raw number.
    const int p = std::clamp(RAMData::Get().MiniGameProgress, 0, kLevels - 1);
    qiv::Text* level = levelCountTx.get();
    if (level) level->SetText("Level " + std::to_string(RAMData::Get().MiniGameProgress + 1));
    if (const std::string* sprite = At(startBtnSps, p); sprite && startBtnBackground)
        startBtnBackground->SetSprite(*sprite);
    if (Qiv_WipesLight* sweep = wipesLight.get()) sweep->UpdateVector();
    const qiv::Color* look = At(levelFontMaterial, p);
    if (level && look) level->SetColor(*look);
    qiv::Text* hard = hardTx.get();
    // The first level has no difficulty word, so the number sits at y 7; for the later levels it
    // moves up to 31 and the word is shown.
    if (p == 0) {
        if (hard) hard->gameObject()->SetActive(false);
        if (level) level->gameObject()->transform().SetAnchoredPosition({0, 7});
        return;
    }
    if (level) level->gameObject()->transform().SetAnchoredPosition({0, 31});
    if (!hard) return;
    hard->gameObject()->SetActive(true);
    hard->SetText(p == 1 ? "HARD" : "SUPER HARD");
    if (look) hard->SetColor(*look);
}

void MiniGame_Main::UpdateLevelNode(int i) {
    const int p = RAMData::Get().MiniGameProgress;
    Item_Map_Level* node = At(nodes, i) ? At(nodes, i)->get() : nullptr;
    qiv::SkeletonAnimation* tick = At(bingos, i) ? At(bingos, i)->get() : nullptr;
    // Rungs below p are won and rung p is next to play. With p = 1, rungs 0 and 1 are unlocked,
    // rung 2 is locked, and only rung 0 shows its tick.
    if (node) node->SetType(i <= p ? NodeType::Unlock : NodeType::Lock);
    if (tick) tick->gameObject()->SetActive(i < p);
}

void MiniGame_Main::UpdateUI() {
    RAMData& run = RAMData::Get();
    // Without a new win since the last advance there is nothing to animate, so repeated calls are
    // harmless.
    if (progress >= run.MiniGameProgress) return;
    // The ladder's old count is the index of the rung just won: 0 shown against 1 in the run means
    // rung 0. The copy is needed because progress changes below, before the delayed call runs.
    const int won = progress;
    // Stays 0 when there is no tick or no animation entry, so the rung is then updated without
    // waiting for a clip.
    float tickTime = 0;
    if (qiv::SkeletonAnimation* tick = At(bingos, won) ? At(bingos, won)->get() : nullptr) {
        tick->gameObject()->SetActive(true);
        tick->ClearTracks();
        if (auto entry = tick->SetAnimation(0, "animation", false)) {
            entry->mixDuration = 0;
            tickTime = entry->animationEnd();
        }
    }
    Effect("correct");
    Tool::IE_DelayTimeFunc(this, tickTime, [this, won] { UpdateLevelNode(won); });
    // progress still holds the old count here, so 2 means that the third level has just been won.
    if (progress >= kLevels - 1) {
        // The third level: the run's chest, then the main menu.
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi,
                                             {MiniGameRunChest::Of(gameModel)});
        return;
    }
    // Input stays blocked until EndAdvance; advancing_ tells OnDisable that there is a block to
    // lift if the screen is hidden first.
    Tool::SetCanClick(MaskType::Animation, false);
    advancing_ = true;
    // Raised now and not after the fill, so a second call during the animation returns at the
    // first check.
    progress = run.MiniGameProgress;
    qiv::Image* fill = progressImg.get();
    // Without a bar there is no tween to complete, so the next step is called directly; otherwise
    // nothing would lead to EndAdvance.
    if (!fill) {
        OpenNextLevel();
        return;
    }
    // Half the bar for each won level: 1 gives 0.5 and 2 gives 1.0, full at the third rung.
    Own(qiv::DoFillAmount(fill, static_cast<float>(run.MiniGameProgress) * 0.5f, kFillTime))
        .OnComplete([this] { OpenNextLevel(); });
}

void MiniGame_Main::OpenNextLevel() {
    Effect("LevelUnlock");
    Tool::PlayAnimarion(this, startGameAni.get(), "StartGamePanelNormal");
    if (qiv::GameObject* fx = levelButtonEffect.get()) fx->SetActive(true);
    Effect("LevelBtn");
    // UpdateUI already redraws the won rung; this call unlocks the one after it.
    UpdateLevelNode(RAMData::Get().MiniGameProgress);
    // Both waits start now and do not add up: the label changes at 0.2 and input returns at 0.8.
    // The label is thus up to date before the start button can be pressed again.
    Tool::IE_DelayTimeFunc(this, kLabelDelay, [this] { UpdateLevelCountUI(); });
    Tool::IE_DelayTimeFunc(this, kUnblockDelay, [this] {
        if (qiv::GameObject* fx = levelButtonEffect.get()) fx->SetActive(false);
        EndAdvance();
    });
}

void MiniGame_Main::EndAdvance() {
    advancing_ = false;
    Tool::SetCanClick(MaskType::Animation, true);
}

void MiniGame_Main::OnDisable() {
    // Hidden mid-advance: its timers end silently, so the block goes with them.
    if (advancing_) EndAdvance();
}

void MiniGame_Main::OnClick_StartAssociationGame() {
    Tool::Vibrate(1);
    // The pack's entry time is updated only for a free entry with no level won yet; starting the
    // second or third level skips it.
    if (RAMData::Get().MiniGameProgress == 0 && isFreeLogin)
        Qiv_LocalData::GetInstance().GetLevelBag(themeId).UpdateEnterTimeByEveryDay();
    E_UIType game = E_UIType::None;
    switch (gameModel) {
        case GameModel::Association:
            game = E_UIType::AssociationGame;
            break;
        case GameModel::Collect:
            game = E_UIType::CollectGame;
            break;
        case GameModel::Sort:
            game = E_UIType::SortGame;
            break;
        default:
            return;
    }
    Qiv_Manager_UI::GetInstance().OpenUI(game, E_UIKinds::UI);
}

void MiniGame_Main::OnClick_Back() {
    // With nothing won the ladder simply closes. Later the player is asked first, and false marks
    // a quit rather than a failure, so resuming there does not lead to a revive pop-up.
    if (RAMData::Get().MiniGameProgress == 0) {
        Qiv_Manager_UI::GetInstance().CloseTopInUI();
        return;
    }
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {false, gameModel});
}
