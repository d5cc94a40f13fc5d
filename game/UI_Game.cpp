#include "game/UI_Game.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "engine/ui/TweenUI.h"
#include "framework/Background.h"
#include "framework/Dot.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Animation.h"
#include "framework/Tool_Load.h"
#include "game/GameRules.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(UI_Game)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;

const std::array<std::vector<int>, 11> UI_Game::m_List_WordButtonIndexes = {{
    {},
    {11},
    {12, 13},
    {11, 12, 13},
    {2, 4, 7, 9},
    {2, 3, 4, 7, 9},
    {2, 3, 4, 7, 8, 9},
    {1, 2, 3, 4, 5, 7, 9},
    {1, 2, 3, 4, 5, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
}};

const std::array<std::array<bool, 5>, 11> UI_Game::m_List_TurntableRollState = {{
    {false, false, false, false, false},
    {false, false, true, false, false},
    {false, true, false, true, false},
    {false, true, true, true, false},
    {false, true, false, true, false},
    {false, true, true, true, false},
    {false, true, true, true, false},
    {true, true, true, true, true},
    {true, true, true, true, true},
    {true, true, true, true, true},
    {true, true, true, true, true},
}};

namespace {

constexpr const char* kGameIn = "Game_In";
constexpr const char* kRollSmall = "WordBoxRollWordShow1";
constexpr const char* kRollLarge = "WordBoxRollWordShow2";
constexpr float kFlightTime = 0.3f;
constexpr float kJumpTime = 0.2f;
constexpr float kJumpHeight = 25;
constexpr float kJumpRest = -4;
constexpr float kTrailLife = 1.2f;
constexpr float kTapGap = 0.1f;
constexpr float kTapCircleLife = 0.8f;
constexpr float kPictureCellSize = 180;

void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

void PlaySound(const std::string& name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

UI_Game* UI_Game::GetInstance() {
    return m_Instance;
}

void UI_Game::Awake() {
    m_Instance = this;
    RegisterEvents();
}

void UI_Game::OnDestroy() {
    if (m_Instance == this) m_Instance = nullptr;
    Qiv_Manager_Event::GetInstance().Unregister(gameObject());
}

void UI_Game::OnEnable() {
    UpdateGemCountUI();
    UpdateHintCount();
    UpdateHideWordsProgress(false);
}

// ---- Set-up ----------------------------------------------------------------------------------------------

void UI_Game::ReadyInUI(qiv::ValueList& args) {
    // 1.
    if (qiv::Animator* a = m_Animator_My.get()) {
        a->SetEnabled(true);
        a->Play(kGameIn);
        a->SetSpeed(0);
    }
    m_Bool_IsStartGame = false;
    m_E_GameState = E_GameState::Animation;
    for (qiv::RoutineId id : m_List_OpeningRoutines) Tool::StopRoutine(id);
    m_List_OpeningRoutines.clear();
    StopFlights();
    ClearHint();
    // 2.
    m_GameEntrance = !args.empty() && args[0].AsInt() == static_cast<int>(GameEntrance::LevelBag)
                         ? GameEntrance::LevelBag
                         : GameEntrance::Normal;
    m_CurLevelData.reset();
    Qiv_Config* config = Qiv_Config::GetInstance();
    std::string levelText;
    if (m_GameEntrance == GameEntrance::LevelBag) {
        // 3.
        m_Int_LevelBagId = args.size() > 1 ? args[1].AsInt() : 0;
        m_Int_LevelBagIndex = args.size() > 2 ? args[2].AsInt() : 0;
        m_Int_CurLevel = -1;
        QivHashtable extras;
        const std::string pack = GameRules::LevelBagEventName(m_Int_LevelBagId);
        if (!pack.empty()) extras.Set("text_2", pack);
        QivDEvent::Instance().lvStart(m_Int_LevelBagIndex + 1, extras);
        m_CurLevelData = Tool_Load::GetLevelBagData(m_Int_LevelBagId, m_Int_LevelBagIndex);
        levelText = "level " + std::to_string(m_Int_LevelBagIndex + 1);
        m_LevelBag_stage = 0;
        if (auto look = GameRules::GetThemeLook(m_Int_LevelBagId)) ChangeBackground(look->Background);
    } else {
        // 4.
        m_Int_CurLevel = args.size() > 1 ? args[1].AsInt() : Qiv_LocalData::GetInstance().GetCurLevel();
        QivHashtable extras;
        extras.Set("text_2", "main");
        QivDEvent::Instance().lvStart(m_Int_CurLevel + 1, extras);
        if (config)
            if (auto look = GameRules::GetMainLineLook(*config, m_Int_CurLevel)) ChangeBackground(look->Background);
        m_CurLevelData = Tool_Load::GetLevelData(m_Int_CurLevel, E_UIType::Game);
        levelText = "level " + std::to_string(m_Int_CurLevel + 1);
    }
    if (m_CurLevelData && m_CurLevelData->m_Str_CharsPan.size() > Tool_Data::kMaxBoardLetters) {
        qiv::LogError("Level screen: the board of level " + levelText + " has more than 10 letters");
        m_CurLevelData.reset();
    }
    if (!m_CurLevelData) {
        qiv::LogError("Level screen: no playable record for " + levelText + "; leaving the level screen");
        CloseRefusedLevel();
        return;
    }
    if (qiv::Text* t = m_UTxMP_Level.get()) t->SetText(levelText);
    const LevelData& level = *m_CurLevelData;
    // 5.
    SetShown(m_UGObj_Aimer.get(), Dot::IsShowAimer());
    // 6.
    m_GameModel = level.m_GameModel;
    qiv::GameObject* stageParent = m_UTxMP_Stage.get() ? m_UTxMP_Stage->gameObject()->parent() : nullptr;
    if (m_GameModel == GameModel::Picture) {
        m_Array_TargetWords = GameRules::SplitTargetWords(level.m_Str_Word);
        m_Array_IsComplete.assign(m_Array_TargetWords.size(), false);
        SetShown(stageParent, true);
    } else {
        m_Array_TargetWords.clear();
        m_Array_IsComplete.assign(level.m_Str_Word.size(), false);
        SetShown(stageParent, false);
    }
    // 7.
    QivGameSDK::AdNgsShow("on_lvStart");
    // 8.
    m_List_OperationRecord.clear();
    if (auto* box = m_Script_RecordBox.get()) box->Clear();
    if (auto* row = m_Script_InputWords.get()) row->Clear();
    SetRespellAnimation(false, false);
    // 9.
    Init_TargetWordsBoard();
    Init_LetterInputBoard();
    Init_PropButtonBoard();
    // 10.
    UpdateHideWordsProgress(false);
    UpdateHintCount();
    UpdateGemCountUI();
    SetHintIconAnimationActive(false);
    UpdateLuckyLetterCount();
    // 11.
    const bool pack = m_GameEntrance == GameEntrance::LevelBag;
    SetShown(m_UGObj_HintAdd.get() ? m_UGObj_HintAdd->parent() : nullptr, m_Int_CurLevel >= 2 || pack);
    SetShown(m_UGObj_HiddenWord.get(), !pack && m_Int_CurLevel > 4);
    SetShown(m_UGObj_HowToPlay.get(), Qiv_LocalData::GetInstance().GetCurLevel() > 0 || pack);
    SetShown(m_UGObj_SelectEffect.get(), false);
    // 12.
    m_Float_NoGetWordTime = 0;
    m_Script_SelectPropBtn = {};
    m_Bool_CanMovePropBtn = false;
    m_Bool_UseChangingWordsCard = false;
    m_E_GameState = E_GameState::Animation;
    for (auto& ref : m_List_PropBtn)
        if (Item_Game_PropBtn* card = ref.get())
            if (GameRules::IsChangingWordsCard(card->GetPropType())) card->SetState(Item_Game_PropBtn::E_State::Nomal);
    m_Float_EchoEffectTime = 0;
    m_Str_InputWords.clear();
    m_Bool_IsSubmit = false;
    m_List_GetWordFunc.clear();
    UpdateGameProgressText();
}

void UI_Game::CloseRefusedLevel() {
    m_Array_IsComplete.clear();
    Tool::IE_DelayTimeFunc(this, 0, [] {
        auto& ui = Qiv_Manager_UI::GetInstance();
        if (ui.GetTopInUIType() != E_UIType::Game && !ui.IsSameUI(E_UIType::Game)) return;
        if (ui.PopUI(E_UIType::Game) == E_UIType::None) ui.OpenRootUI(E_UIType::Main);
        // Its per-frame step may have blocked play input meanwhile; hidden, it would never clear it.
        Tool::SetCanClick(Mask::Game, true);
    });
}

void UI_Game::Init_TargetWordsBoard() {
    for (auto& ref : m_List_Word)
        if (Item_Game_Word* w = ref.get()) w->gameObject()->SetActive(false);
    m_List_Word.clear();
    for (auto& ref : m_List_Winter)
        if (Item_Game_WinterFun* cell = ref.get())
            Qiv_Manager_Pool::GetInstance().Add(cell->gameObject(), kWinterPoolKey, false);
    m_List_Winter.clear();
    const LevelData& level = *m_CurLevelData;
    if (m_GameModel == GameModel::Words) {
        for (std::size_t k = 0; k < level.m_Str_Word.size(); ++k) {
            Item_Game_Word* item = k < m_Array_Word.size() ? m_Array_Word[k].get() : nullptr;
            if (!item) {
                qiv::LogError("Level screen: no puzzle cell for letter " + std::to_string(k + 1) + " of " +
                              level.m_Str_Word);
                continue;
            }
            item->gameObject()->SetActive(true);
            item->transform().SetLocalScale({1, 1, 1});
            item->Init(level.m_Str_Word[k]);
            item->SetState(Item_Game_Word::E_State::NoComplete);
            m_List_Word.emplace_back(item);
        }
        return;
    }
    for (std::size_t k = 0; k < m_Array_TargetWords.size(); ++k) {
        qiv::GameObject* g = Qiv_Manager_Pool::GetInstance().Pop(kWinterPoolKey);
        if (!g && m_Prefab_WinterFun.get())
            g = qiv::GameObject::Instantiate(m_Prefab_WinterFun.get(), m_UGObj_WordPanel.get());
        auto* cell = g ? g->GetComponent<Item_Game_WinterFun>() : nullptr;
        if (!cell) continue;
        g->SetActive(true);
        cell->InitData(m_Int_LevelBagId, m_Int_LevelBagIndex, static_cast<int>(k));
        m_List_Winter.emplace_back(cell);
    }
    // The cells side by side in the panel, each fitted to its height.
    const float count = static_cast<float>(m_List_Winter.size());
    for (std::size_t k = 0; k < m_List_Winter.size(); ++k) {
        qiv::Transform& t = m_List_Winter[k]->transform();
        const qiv::Vec2 size = t.size();
        const float longest = std::max({size.x, size.y, 1.0f});
        const float scale = std::min(1.0f, kPictureCellSize / longest);
        t.SetAnchoredPosition({(static_cast<float>(k) - (count - 1) / 2) * (kPictureCellSize + 30), 10});
        t.SetLocalScale({scale, scale, 1});
    }
}

void UI_Game::Init_LetterInputBoard() {
    for (auto& ref : m_List_WordButton)
        if (Item_Game_WordButton* b = ref.get()) {
            b->Reduction();
            b->gameObject()->SetActive(false);
        }
    m_List_WordButton.clear();
    const std::string& board = m_CurLevelData->m_Str_CharsPan;
    const std::vector<int>& row = m_List_WordButtonIndexes[board.size()];
    qiv::GameObject* holder = m_UTrans_WordButtonParent.get();
    for (std::size_t k = 0; k < board.size(); ++k) {
        const int n = row[k];
        if (qiv::GameObject* shown = static_cast<std::size_t>(n - 1) < m_List_WordBoxButton.size()
                                         ? m_List_WordBoxButton[static_cast<std::size_t>(n - 1)].get()
                                         : nullptr)
            if (qiv::GameObject* t = shown->FindChild("UTxMP_Word"))
                if (auto* text = t->GetComponent<qiv::Text>()) text->SetText(std::string(1, board[k]));
        qiv::GameObject* g = holder ? holder->FindChild("Item_Game_WordButton" + std::to_string(n)) : nullptr;
        auto* button = g ? g->GetComponent<Item_Game_WordButton>() : nullptr;
        if (!button) {
            qiv::LogError("Level screen: no board button " + std::to_string(n));
            continue;
        }
        button->Init(board[k]);
        button->SetState(Item_Game_WordButton::E_State::Normal);
        m_List_WordButton.emplace_back(button);
    }
}

void UI_Game::Init_PropButtonBoard() {
    m_List_PropBtn.clear();
    std::size_t slot = 0;
    for (E_PropType type : GameRules::GetCardBar(*m_CurLevelData)) {
        if (slot >= m_Array_PropBtn.size()) break;
        Item_Game_PropBtn* card = m_Array_PropBtn[slot].get();
        qiv::Text* label = slot < m_Array_PropName.size() ? m_Array_PropName[slot].get() : nullptr;
        ++slot;
        if (!card) continue;
        card->Init(type);
        m_List_PropBtn.emplace_back(card);
        if (label) {
            label->gameObject()->SetActive(true);
            label->SetText(Upper(Tool_Data::GetPropName(type)));
        }
    }
    for (; slot < m_Array_PropBtn.size(); ++slot) {
        if (Item_Game_PropBtn* card = m_Array_PropBtn[slot].get()) card->SetState(Item_Game_PropBtn::E_State::Back);
        if (qiv::Text* label = slot < m_Array_PropName.size() ? m_Array_PropName[slot].get() : nullptr)
            label->gameObject()->SetActive(false);
    }
}

// ---- Backgrounds ------------------------------------------------------------------------------------------

bool UI_Game::CurrentLook(int& background, std::string& music) const {
    std::optional<GameRules::LevelLook> look;
    if (m_GameEntrance == GameEntrance::LevelBag)
        look = GameRules::GetThemeLook(m_Int_LevelBagId);
    else if (Qiv_Config* config = Qiv_Config::GetInstance())
        look = GameRules::GetMainLineLook(*config, m_Int_CurLevel);
    if (!look) return false;
    background = look->Background;
    music = look->musicName;
    return true;
}

void UI_Game::ChangeBackground(int backgroundId) {
    if (qiv::GameObject* old = m_BackgroundEffect.get()) qiv::GameObject::Destroy(old);
    m_BackgroundEffect = {};
    const std::string path = "gameBg/effect_beij_" + std::to_string(backgroundId);
    qiv::GameObject* effect = qiv::TemplateCache::Get().Instantiate(path, gameObject());
    if (!effect) return;
    effect->SetAsFirstSibling();
    m_BackgroundEffect = qiv::WeakRef<qiv::GameObject>(effect);
}

void UI_Game::UpdateBackground() {
    int background = 0;
    std::string music;
    if (!CurrentLook(background, music)) return;
    if (Background* bg = Background::GetInstance()) bg->ChangeBackground(background);
}

// ---- Opening sequence ----------------------------------------------------------------------------------

void UI_Game::SuccessIn() {
    if (!m_CurLevelData) return;
    int background = 0;
    std::string music;
    if (CurrentLook(background, music))
        if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio(music);
    auto items = std::make_shared<std::vector<qiv::WeakRef<qiv::GameObject>>>();
    if (m_GameModel == GameModel::Picture) {
        for (auto& c : m_List_Winter)
            if (c) items->emplace_back(c->gameObject());
    } else {
        for (auto& w : m_List_Word)
            if (w) items->emplace_back(w->gameObject());
    }
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::GameTargetTip, E_UIKinds::BlurUI,
                                         {m_GameModel, qiv::Value(std::move(items))});
    StartOpeningStep(m_GameModel == GameModel::Picture ? 2.5f : 3.0f, [this] { PlayBoardIntro(); });
}

void UI_Game::StartOpeningStep(float delay, std::function<void()> step) {
    if (const qiv::RoutineId id = Tool::IE_DelayTimeFunc(this, delay, std::move(step)))
        m_List_OpeningRoutines.push_back(id);
}

void UI_Game::StartFlightStep(float delay, std::function<void()> step) {
    std::erase_if(m_List_FlightRoutines, [](qiv::RoutineId id) { return !qiv::Routines().IsRunning(id); });
    if (const qiv::RoutineId id = Tool::IE_DelayTimeFunc(this, delay, std::move(step)))
        m_List_FlightRoutines.push_back(id);
}

void UI_Game::StopFlights() {
    for (qiv::RoutineId id : m_List_FlightRoutines) Tool::StopRoutine(id);
    m_List_FlightRoutines.clear();
    for (auto& trail : m_List_Trails)
        if (qiv::GameObject* g = trail.get()) qiv::GameObject::Destroy(g);
    m_List_Trails.clear();
}

void UI_Game::PlayBoardIntro() {
    const int letters = static_cast<int>(m_List_WordButton.size());
    const std::size_t row = static_cast<std::size_t>(std::clamp(letters, 0, 10));
    const bool small = letters < 4;
    const char* clip = small ? kRollSmall : kRollLarge;
    qiv::GameObject* mask = (small ? m_UGObj_Mask : m_UGObj_MaskDouble).get();
    const int first = small ? 11 : 1, last = small ? 15 : 10;
    qiv::Animator* box = m_Animator_WordBox.get();
    float length = 0;
    if (box) {
        box->gameObject()->SetActive(true);
        box->SetEnabled(true);
        box->Play(clip);
        length = box->ClipLength(clip);
    }
    SetShown(mask, true);
    std::vector<bool> rolls(5);
    for (int k = 0; k < 5; ++k) {
        rolls[static_cast<std::size_t>(k)] = m_List_TurntableRollState[row][static_cast<std::size_t>(k)];
        if (mask)
            if (qiv::GameObject* strip = mask->FindChild(std::to_string(k + 1) + "roll"))
                strip->SetActive(rolls[static_cast<std::size_t>(k)]);
    }
    if (auto* spin = m_Script_KeyboardSpin.get()) spin->Init(rolls);
    const std::vector<int>& used = m_List_WordButtonIndexes[row];
    for (int n = first; n <= last; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (i >= m_List_WordBoxButton.size()) break;
        SetShown(m_List_WordBoxButton[i].get(), std::find(used.begin(), used.end(), n) != used.end());
    }
    const float gameIn = m_Animator_My.get() ? m_Animator_My->ClipLength(kGameIn) : 0;
    StartOpeningStep(std::max(0.0f, length - 0.8f), [this, letters, gameIn] {
        EndBoardIntro(letters, gameIn);
    });
}

void UI_Game::EndBoardIntro(int, float gameInLength) {
    // 3.
    for (auto& b : m_List_WordBoxButton) SetShown(b.get(), true);
    SetShown(m_UGObj_Mask.get(), false);
    SetShown(m_UGObj_MaskDouble.get(), false);
    if (qiv::Animator* box = m_Animator_WordBox.get()) {
        box->SetEnabled(false);
        box->gameObject()->SetActive(false);
    }
    for (auto& b : m_List_WordButton)
        if (b) {
            b->gameObject()->SetActive(true);
            b->transform().SetLocalScale({1, 1, 1});
        }
    RunGuideTriggers();
    if (qiv::Animator* a = m_Animator_My.get()) a->SetSpeed(1);
    Item_Game_PropBtn* newCard = nullptr;
    for (auto& ref : m_List_PropBtn)
        if (Item_Game_PropBtn* card = ref.get();
            card && !Qiv_LocalData::GetInstance().GetIsGuideNewCard(static_cast<int>(card->GetPropType()))) {
            newCard = card;
            break;
        }
    if (!newCard) {
        m_Bool_IsStartGame = true;
        m_E_GameState = E_GameState::Normal;
    }
    QivGameSDK::AdNgsShow("on_lvStarAfter");
    // 4.
    qiv::WeakRef<Item_Game_PropBtn> card(newCard);
    StartOpeningStep(gameInLength, [this, card] {
        if (qiv::Animator* a = m_Animator_My.get()) a->SetEnabled(false);
        Item_Game_PropBtn* c = card.get();
        if (!c) {
            Item_Game_PropBtn* first = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get();
            if (first && first->GetPropType() == E_PropType::LuckyLetter) {
                const char lucky = static_cast<char>(Qiv_LocalData::GetInstance().m_Char_LuckyLetter);
                if (lucky && m_CurLevelData && m_CurLevelData->m_Str_Word.find(lucky) != std::string::npos)
                    first->PlayBreathAnimation();
                else
                    first->StopBreathAnimation();
            }
            return;
        }
        c->m_Bool_IsFirst = true;
        Qiv_LocalData::GetInstance().SetIsGuideNewCard(static_cast<int>(c->GetPropType()), true);
        c->OnClick();
        StartOpeningStep(1.0f, [this] {
            m_E_GameState = E_GameState::Normal;
            m_Bool_IsStartGame = true;
        });
    });
}

// ---- Counters and prompts -------------------------------------------------------------------------------

void UI_Game::UpdateGemCountUI() {
    if (qiv::Text* t = m_UTxMP_GemCount.get())
        t->SetText(std::to_string(Qiv_LocalData::GetInstance().GetResCount(E_ResType::Gem)));
}

void UI_Game::UpdateHintCount() {
    const int hints = Qiv_LocalData::GetInstance().GetResCount(E_ResType::Hint);
    if (qiv::Text* t = m_UTxMP_HintCount.get()) t->SetText(std::to_string(std::max(hints, 0)));
    SetShown(m_UGObj_HintAdd.get(), hints <= 0);
    SetShown(m_UGObj_HintRedPoint.get(), hints > 0);
}

void UI_Game::UpdateHideWordsProgress(bool play) {
    Qiv_Config* config = Qiv_Config::GetInstance();
    const int max = config ? config->m_Int_MaxWordsChest : 0;
    const int shown = std::min(Qiv_LocalData::GetInstance().m_Int_WordsChestCount, max);
    if (qiv::Text* t = m_UTxMP_HideWordsProgress.get())
        t->SetText(std::to_string(shown) + "/" + std::to_string(max));
    if (play && shown == max) PlaySound("chestfull");
    if (qiv::Animator* a = m_Animator_HiddenWord.get(); a && a->gameObject()->activeInHierarchy()) {
        a->SetEnabled(true);
        a->Play(shown < max ? "UBtn_HiddenWord_Normal" : "UBtn_HiddenWord_Chest");
    }
}

void UI_Game::UpdateLuckyLetterCount() {
    Item_Game_PropBtn* first = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get();
    if (!first || first->GetPropType() != E_PropType::LuckyLetter) return;
    // The badge shows the real stock, and none when it is spent.
    const int cards = Qiv_LocalData::GetInstance().GetResCount(E_ResType::LuckyCard);
    SetShown(first->m_UGObj_RedPoint.get(), cards > 0);
    if (qiv::Text* t = first->m_UTxMP_PropCount.get()) t->SetText(std::to_string(cards));
}

void UI_Game::UpdateGameProgressText() {
    if (m_GameModel != GameModel::Picture) return;
    if (qiv::Text* t = m_UTxMP_Stage.get())
        t->SetText(std::to_string(m_LevelBag_stage + 1) + "/" + std::to_string(m_Array_TargetWords.size()));
}

void UI_Game::SetRespellAnimation(bool play, bool delayed) {
    if (m_Routine_Respell) Tool::StopRoutine(m_Routine_Respell);
    m_Routine_Respell = 0;
    const int saved = Qiv_LocalData::GetInstance().GetCurLevel();
    const bool arrow = saved >= 8 && saved <= 11;
    qiv::Animator* a = m_Animator_Respell.get();
    if (play && delayed) {
        m_Routine_Respell = Tool::IE_DelayTimeFunc(this, 0.3f, [this, arrow] {
            m_Routine_Respell = 0;
            if (IsGameComplete()) return;
            if (qiv::Animator* r = m_Animator_Respell.get()) {
                r->SetEnabled(true);
                r->Play("RespellIcon_Idle");
            }
            if (arrow) SetShown(m_UGObj_RespellArrow.get(), true);
        });
        return;
    }
    if (!play) {
        if (a && a->gameObject()->activeInHierarchy()) {
            a->SetEnabled(true);
            a->Play("RespellIcon_Normal");
        }
        SetShown(m_UGObj_RespellArrow.get(), false);
        return;
    }
    if (arrow) SetShown(m_UGObj_RespellArrow.get(), true);
    if (a && !a->IsCurrentState("RespellIcon_Idle")) {
        a->SetEnabled(true);
        a->Play("RespellIcon_Idle");
    }
}

void UI_Game::SetHintIconAnimationActive(bool active) {
    qiv::Animator* a = m_Animator_HintIcon.get();
    if (!a || a->enabled() == active) return;
    a->SetEnabled(active);
    if (active) {
        a->Play("HintsAn");
        return;
    }
    qiv::GameObject* icon = a->gameObject();
    qiv::DoLocalMove(icon, {-83, -53, 0}, 0.2f);
    qiv::DoLocalRotateZ(icon, 0, 0.2f);
    if (qiv::GameObject* bulb = icon->FindChild("Light_Bulb2"))
        if (auto* image = bulb->GetComponent<qiv::Image>()) qiv::DoFade(image, 0, 0.2f);
}

// ---- Typing -----------------------------------------------------------------------------------------------

void UI_Game::SetInputWordText(const std::string& text) {
    m_Str_InputWords = text;
    m_Float_EchoEffectTime = 0;
    m_Bool_IsSubmit = false;
}

void UI_Game::OnInputWord(const qiv::ValueList& args) {
    if (args.size() < 2) return;
    auto* button = dynamic_cast<Item_Game_WordButton*>(args[1].AsComponent());
    if (!button) return;
    if (Item_Game_PropBtn* first = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get())
        if (first->GetPropType() == E_PropType::LuckyLetter) first->StopBreathAnimation();
    if (auto* row = m_Script_InputWords.get()) row->AddWordButton(button);
    SetInputWordText(m_Str_InputWords + args[0].AsText());
}

void UI_Game::OnCancelInputWord(const qiv::ValueList& args) {
    if (args.empty()) return;
    auto* button = dynamic_cast<Item_Game_WordButton*>(args[0].AsComponent());
    auto* row = m_Script_InputWords.get();
    if (!button || !row) return;
    const int index = row->RemoveWordButtonByAnimation(button);
    if (index < 0) return;
    row->UpdateWordButtonPoint();
    std::string word = m_Str_InputWords;
    if (static_cast<std::size_t>(index) < word.size()) word.erase(static_cast<std::size_t>(index), 1);
    SetInputWordText(word);
}

void UI_Game::OnShowTopBanner(const qiv::ValueList&) {
    Tool::ShowTopBanner(&transform(), kBannerText, true);
}

// ---- Per frame --------------------------------------------------------------------------------------------

void UI_Game::Update() {
    // 1.
    const E_UIType top = Qiv_Manager_UI::GetInstance().GetTopInUIType();
    if (top != E_UIType::Game && top != E_UIType::GameGuide) {
        Tool::SetCanClick(Mask::Game, true);
        return;
    }
    // 2.
    Tool::SetCanClick(Mask::Game, m_E_GameState == E_GameState::Normal || m_E_GameState == E_GameState::UseingHint);
    // 3.
    if (!m_Bool_IsStartGame) return;
    // 4.
    Tool::InputHandle([this](qiv::Vec2 p) { OnTouchBegan(p); }, [this](qiv::Vec2 p) { OnTouchMoved(p); },
                      [this](qiv::Vec2 p) { OnTouchEnded(p); });
    // 5.
    if (m_Bool_CanMovePropBtn && m_Script_SelectPropBtn && qiv::Input::touchCount() == 0 &&
        !qiv::Input::GetMouseButton(0))
        ReleasePropCard();
    // 6.
    if (m_E_GameState == E_GameState::Normal) {
        const float dt = qiv::Time::deltaTime();
        m_Float_NoGetWordTime += dt;
        m_Float_EchoEffectTime += dt;
        if (m_Bool_UseingHint) ExecuteHintStep();
        if (m_UGObj_HintTip.get() && m_UGObj_HintTip->activeInHierarchy())
            SetHintIconAnimationActive(m_Float_NoGetWordTime >= kIdleHintTime);
        Qiv_Config* config = Qiv_Config::GetInstance();
        const bool video = config && config->m_E_GameModel == Qiv_Config::E_GameModel::Video;
        if (m_Float_EchoEffectTime > kSubmitTime && !m_Bool_IsSubmit && !video) {
            ShowWordAndWordButtonEchoEffect();
            m_Bool_IsSubmit = true;
        }
    }
    // 7.
    FollowPropCard();
}

// ---- Evaluation and flights -------------------------------------------------------------------------------

void UI_Game::OnClick_Ok() {
    if (!m_CurLevelData) return;
    if (m_GameModel != GameModel::Words) {
        m_Bool_IsSubmit = true;
        MatchPictureStage();
        return;
    }
    const int n = ExecuteInputWords();
    int k = 0;
    if (Dot::GetAimerTime() > 0) k = GetKeyboardAreaLetters();
    m_Bool_IsSubmit = true;
    if (n > 0) {
        m_Float_NoGetWordTime = 0;
        PlayGetWordFunc();
        CheckGameIsOver(static_cast<float>(n - 1) * GameRules::kFlightGap);
    } else if (k > 0) {
        CheckGameIsOver(static_cast<float>(k) * GameRules::kFlightGap);
    }
}

int UI_Game::GetNoCompleteWordIndex(char letter) const {
    if (!m_CurLevelData) return -1;
    return GameRules::GetNoCompleteWordIndex(m_CurLevelData->m_Str_Word, m_Array_IsComplete, letter);
}

int UI_Game::ExecuteInputWords() {
    int n = 0;
    for (int i = 0; i < static_cast<int>(m_Str_InputWords.size());) {
        if (ExecuteInputWord(i))
            ++n;
        else
            ++i;
    }
    return n;
}

bool UI_Game::ExecuteInputWord(int typedIndex) {
    const int j = GetNoCompleteWordIndex(m_Str_InputWords[static_cast<std::size_t>(typedIndex)]);
    if (j < 0) return false;
    m_Array_IsComplete[static_cast<std::size_t>(j)] = true;
    auto* row = m_Script_InputWords.get();
    qiv::WeakRef<Item_Game_WordButton> item(row ? row->At(typedIndex) : nullptr);
    m_List_GetWordFunc.emplace_back([this, item, j] {
        Item_Game_WordButton* b = item.get();
        PlayGetWordAnimation(b, b ? b->transform().position() : transform().position(), j, true);
    });
    return true;
}

void UI_Game::PlayGetWordFunc() {
    auto flights = std::move(m_List_GetWordFunc);
    m_List_GetWordFunc.clear();
    for (std::size_t q = 0; q < flights.size(); ++q) {
        if (q == 0)
            flights[q]();
        else
            StartFlightStep(static_cast<float>(q) * GameRules::kFlightGap, flights[q]);
    }
}

void UI_Game::PlayGetWordAnimation(Item_Game_WordButton* item, qiv::Vec3 start, int puzzleIndex, bool jump) {
    const qiv::GameObject* prefab = m_Prefab_Trail.get();
    qiv::GameObject* trail = prefab ? qiv::GameObject::Instantiate(prefab, gameObject()) : nullptr;
    if (trail) {
        trail->transform().SetPosition(start);
        qiv::WeakRef<qiv::GameObject> ref(trail);
        std::erase_if(m_List_Trails, [](const qiv::WeakRef<qiv::GameObject>& t) { return !t; });
        m_List_Trails.push_back(ref);
        Tool::IE_DelayTimeFunc(Qiv_FrameManager::GetInstance(), kTrailLife, [ref] {
            if (qiv::GameObject* g = ref.get()) qiv::GameObject::Destroy(g);
        });
    }
    if (item) {
        item->PlayOutLightEffect();
        if (jump) {
            qiv::WeakRef<qiv::GameObject> g(item->gameObject());
            qiv::DoLocalMoveY(item->gameObject(), kJumpHeight, kJumpTime).OnComplete([g] {
                if (g) qiv::DoLocalMoveY(g.get(), kJumpRest, kJumpTime);
            });
        }
    }
    Item_Game_Word* word = static_cast<std::size_t>(puzzleIndex) < m_List_Word.size()
                               ? m_List_Word[static_cast<std::size_t>(puzzleIndex)].get()
                               : nullptr;
    qiv::WeakRef<Item_Game_Word> target(word);
    auto arrive = [target] {
        if (Item_Game_Word* w = target.get()) {
            w->SetState(Item_Game_Word::E_State::Complete);
            w->PlayAnimation(Item_Game_Word::E_AnimationState::Get);
        }
        PlaySound("GetWords");
        Tool::Vibrate(1);
    };
    if (trail && word)
        Tool_Animation::Move(&trail->transform(), word->transform().position(), 1.0f, kFlightTime, arrive);
    else
        StartFlightStep(kFlightTime, arrive);
}

int UI_Game::GetKeyboardAreaLetters() {
    if (!m_CurLevelData || m_GameModel != GameModel::Words) return 0;
    const std::string& puzzle = m_CurLevelData->m_Str_Word;
    int k = 0;
    float delay = 0;
    for (auto& ref : m_List_WordButton) {
        Item_Game_WordButton* button = ref.get();
        if (!button || !button->gameObject()->activeInHierarchy()) continue;
        for (std::size_t j = 0; j < puzzle.size(); ++j) {
            if (m_Array_IsComplete[j] || puzzle[j] != button->GetLetter()) continue;
            m_Array_IsComplete[j] = true;
            ++k;
            delay += GameRules::kFlightGap;
            qiv::WeakRef<Item_Game_WordButton> b(button);
            const int jj = static_cast<int>(j);
            StartFlightStep(delay, [this, b, jj] {
                Item_Game_WordButton* btn = b.get();
                if (!btn) return;
                qiv::GameObject* icon = btn->gameObject()->FindChild("AimerIcon(Clone)");
                if (!icon && m_Prefab_AimerIcon.get())
                    icon = qiv::GameObject::Instantiate(m_Prefab_AimerIcon.get(), btn->gameObject());
                if (icon) {
                    icon->SetActive(true);
                    qiv::WeakRef<qiv::GameObject> ic(icon);
                    if (auto* anim = icon->GetComponent<qiv::Animator>())
                        Tool::PlayAnimarion(this, anim, "iconAn", [ic] {
                            if (ic) ic->SetActive(false);
                        });
                }
                PlayGetWordAnimation(nullptr, btn->transform().position(), jj, false);
            });
        }
    }
    return k;
}

void UI_Game::InputWords(const std::string& word) {
    std::string letters;
    std::vector<bool> onBoard;
    for (auto& ref : m_List_WordButton) {
        Item_Game_WordButton* b = ref.get();
        letters.push_back(b ? b->GetLetter() : '\0');
        onBoard.push_back(b && b->GetState() == Item_Game_WordButton::E_State::Normal);
    }
    for (const GameRules::LetterFlight& pick : GameRules::ChooseTypingButtons(word, letters, onBoard)) {
        qiv::WeakRef<Item_Game_WordButton> b(m_List_WordButton[static_cast<std::size_t>(pick.to)]);
        Tool::IE_DelayTimeFunc(this, static_cast<float>(pick.from) * kTapGap, [this, b] {
            Item_Game_WordButton* btn = b.get();
            if (!btn) return;
            if (const qiv::GameObject* prefab = m_Prefab_ClickCircle.get()) {
                qiv::GameObject* circle = qiv::GameObject::Instantiate(prefab, gameObject());
                circle->transform().SetPosition(btn->transform().position());
                qiv::WeakRef<qiv::GameObject> c(circle);
                Tool::IE_DelayTimeFunc(Qiv_FrameManager::GetInstance(), kTapCircleLife, [c] {
                    if (c) qiv::GameObject::Destroy(c.get());
                });
            }
            Tool::IE_DelayTimeFunc(this, kTapGap, [b] {
                Item_Game_WordButton* pressed = b.get();
                if (!pressed) return;
                PlaySound("KeyBtn");
                pressed->OnClick_Word();
            });
        });
    }
}

bool UI_Game::IsGameComplete() const {
    return !m_Array_IsComplete.empty() && GameRules::IsGameComplete(m_Array_IsComplete);
}

void UI_Game::CheckGameIsOver(float delay) {
    if (!IsGameComplete()) return;
    m_E_GameState = E_GameState::Animation;
    GameComplete(delay);
}

void UI_Game::OnClick_Pause() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
}

void UI_Game::OnClick_AddGem() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Shop, E_UIKinds::UI);
}

void UI_Game::OnClick_HowToPlay() {
    Qiv_Config* config = Qiv_Config::GetInstance();
    if (config && config->m_E_GameModel == Qiv_Config::E_GameModel::Video) {
        OnClick_Ok();
        return;
    }
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::HowToPlay, E_UIKinds::PopUi);
}

void UI_Game::OnClick_Hidden() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::HiddenWords, E_UIKinds::PopUi, {m_Int_CurLevel});
}

void UI_Game::EventFunc_PlayCardInAudioEffect() {
    PlaySound("CardIn");
}

void UI_Game::ShowWordButtonHighlight(bool effect) {
    auto* row = m_Script_InputWords.get();
    if (!row) return;
    qiv::GameObject* g = row->gameObject();
    qiv::PauseTweens(g);
    qiv::DoScale(g, 1.5f, 0.2f);
    for (int i = 0; i < row->Count(); ++i)
        if (Item_Game_WordButton* b = row->At(i)) {
            b->SetHighlight(true);
            if (effect) b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, true);
        }
}
