// The level screen's win: the celebration, the bookkeeping of the win with its one save, the hand-over to
// the level-complete screen, and the retry from the pause pop-up.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/TemplateCache.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "game/GameRules.h"
#include "game/UI_Game.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;

namespace {

constexpr float kResultTime = 1.0f;     // the result effect alone (Words levels)
constexpr float kTitleTime = 1.55f;     // the end title with the applause
constexpr float kEffectsTime = 1.0f;    // the win effects after the title
constexpr float kCelebrationVolume = 0.3f;
constexpr const char* kCelebrationName = "Game_WinCelebration";

void Show(qiv::GameObject* root, const char* path, bool on) {
    if (!root) return;
    if (qiv::GameObject* g = root->FindChild(path)) g->SetActive(on);
}

void PlayEffect(const char* name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

void SetMusicVolume(float v) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->SetMusicVolume(v);
}

// The celebration's objects under the screen, made hidden on first use.
qiv::GameObject* Celebration(qiv::GameObject* screen) {
    if (!screen) return nullptr;
    if (qiv::GameObject* g = screen->FindChild(kCelebrationName)) return g;
    qiv::GameObject* g = qiv::TemplateCache::Get().Instantiate(UI_Game::kWinCelebrationTemplate, screen);
    if (!g) {
        qiv::LogError(std::string("Level screen: no ") + UI_Game::kWinCelebrationTemplate);
        return nullptr;
    }
    g->SetName(kCelebrationName);
    for (const char* child : {"ResultEffect", "Clap", "EndTitle", "effect_ziti_yanhua(Clone)",
                              "effect_ziti_diguang(Clone)"})
        Show(g, child, false);
    return g;
}

// The reserve bonus of the piggy item, read as its text.
std::optional<std::string> PiggyCoinAdd() {
    auto item = QivGameSDK::OPSGetItem("ps_piggy");
    if (!item) return std::nullopt;
    auto infos = item->GetInfos();
    if (!infos) return std::string();
    auto it = infos->find("coin_add");
    return it == infos->end() ? std::string() : it->second;
}

struct WinState {
    bool cancelled = false;
};

}  // namespace

void UI_Game::OnDisable() {
    // A level screen hidden mid-play or mid-win leaves no input blocked behind it.
    Tool::SetCanClick(Mask::Game, true);
    // The hidden-word lesson it was waiting for is dropped with it.
    if (m_Bool_HiddenWordLessonPending) {
        m_Bool_HiddenWordLessonPending = false;
        Tool::SetCanClick(Mask::Guide, true);
    }
}

void UI_Game::GameComplete(float delay) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(delay));
    qiv::LogInfo(std::string("Level screen: level complete, the win starts in ") + seconds + " s");
    auto state = std::make_shared<WinState>();
    const Tool::Hold guard{.onCancel = [state] { state->cancelled = true; }};
    const bool words = m_GameModel == GameModel::Words;
    const float shown = delay + (words ? kResultTime : 0.0f);
    const float total = shown + kTitleTime + kEffectsTime;
    qiv::GameObject* fx = Celebration(gameObject());
    qiv::WeakRef<qiv::GameObject> fxRef(fx);

    // 2.
    if (words) Tool::IE_DelayTimeFunc(this, delay, [fxRef] { Show(fxRef.get(), "ResultEffect", true); }, guard);
    // 3.-8.
    Tool::IE_DelayTimeFunc(this, shown, [this, fxRef] {
        if (Item_Game_PropBtn* selected = m_Script_SelectPropBtn.get()) {
            for (std::size_t i = 0; i < m_List_PropBtn.size() && i < m_Array_PropName.size(); ++i)
                if (m_List_PropBtn[i].get() == selected && m_Array_PropName[i])
                    m_Array_PropName[i]->gameObject()->SetActive(true);
            selected->CancelSelect();
            m_Script_SelectPropBtn = {};
            m_Bool_CanMovePropBtn = false;
        }
        SetMusicVolume(kCelebrationVolume);
        PlayEffect("Completed");
        PlayEffect("Fireworks");
        PlayEffect("Clap");
        qiv::GameObject* g = fxRef.get();
        Show(g, "Clap", true);
        if (qiv::GameObject* clap = g ? g->FindChild("Clap") : nullptr)
            if (auto* skeleton = clap->GetComponent<qiv::SkeletonAnimation>()) {
                skeleton->ClearTracks();
                skeleton->SetAnimation(0, "paishou", false);
            }
        SetRespellAnimation(false, false);
        Show(g, "EndTitle", true);
        if (qiv::GameObject* title = g ? g->FindChild("EndTitle") : nullptr)
            if (auto* animator = title->GetComponent<qiv::Animator>()) Tool::PlayAnimarion(this, animator, "gameEnd_In");
        Show(g, "effect_ziti_yanhua(Clone)", true);
        Show(g, "effect_ziti_diguang(Clone)", true);
    }, guard);
    // 10.
    Tool::IE_DelayTimeFunc(this, shown + kTitleTime, [fxRef] {
        Show(fxRef.get(), "EndTitle", false);
        Show(fxRef.get(), "ResultEffect", false);
    }, guard);
    // Keeps watch until the end: hiding the screen cancels the opening of the next screen.
    Tool::IE_DelayTimeFunc(this, total, [] {}, guard);

    // 11.-16. on the frame manager, so that the win is booked whatever happens to the screen.
    Qiv_FrameManager* frame = Qiv_FrameManager::GetInstance();
    qiv::WeakRef<UI_Game> self(this);
    auto finish = [self, fxRef, state] {
        SetMusicVolume(1.0f);
        if (qiv::GameObject* g = fxRef.get()) {
            Show(g, "effect_ziti_yanhua(Clone)", false);
            Show(g, "effect_ziti_diguang(Clone)", false);
            Show(g, "Clap", false);
            Show(g, "EndTitle", false);
            Show(g, "ResultEffect", false);
        }
        UI_Game* game = self.get();
        if (!game) return;
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        // 12.
        if (GameRules::HasLuckyLetterStep(game->m_List_OperationRecord))
            ++data.m_Int_CompleteLevelCountByLucyLetterCard;
        // 13.
        Tool::SetCanClick(Mask::Game, true);
        // 14.
        QivGameSDK::GamePlaytimes();
        auto records = std::make_shared<std::vector<GameCardOperationRecord>>(game->m_List_OperationRecord);
        qiv::ValueList args;
        if (game->m_GameEntrance == GameEntrance::LevelBag) {
            // 15.
            QivHashtable extras;
            const std::string pack = GameRules::LevelBagEventName(game->m_Int_LevelBagId);
            if (!pack.empty()) extras.Set("text_2", pack);
            QivDEvent::Instance().lvComplete(game->m_Int_LevelBagIndex + 1, extras);
            const bool isNew = GameRules::ApplyLevelBagWin(data, game->m_Int_LevelBagId, game->m_Int_LevelBagIndex);
            data.Save();
            args = {GameEntrance::LevelBag, game->m_GameModel, game->m_Int_LevelBagId, game->m_Int_LevelBagIndex,
                    qiv::Value(records), isNew};
        } else {
            // 16.
            QivHashtable extras;
            extras.Set("text_2", "main");
            QivDEvent::Instance().lvComplete(game->m_Int_CurLevel + 1, extras);
            Qiv_Config* config = Qiv_Config::GetInstance();
            GameRules::MainLineWin win;
            if (config && game->m_CurLevelData) {
                win = GameRules::ApplyMainLineWin(data, game->m_Int_CurLevel, *game->m_CurLevelData,
                                                  config->m_Int_LevelCount, config->m_List_MapLevelChapter,
                                                  PiggyCoinAdd);
                if (win.reserveBonus)
                    if (UI_Main_Seam* menu = UI_Main_Seam::GetInstance())
                        if (SubUI_Main_MapLevel_Seam* map = menu->GetMapLevel())
                            map->m_Int_AddCoinsReserve = *win.reserveBonus;
            }
            data.Save();
            args = {GameEntrance::Normal, game->m_GameModel, game->m_Int_CurLevel, qiv::Value(records),
                    game->m_Char_LuckyLetter, win.isNew};
        }
        if (state->cancelled || !game->gameObject()->activeInHierarchy()) {
            qiv::LogInfo("Level screen: the win is booked; the screen was left before its end");
            return;
        }
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::GameComplete, E_UIKinds::UI, std::move(args));
    };
    if (frame)
        Tool::IE_DelayTimeFunc(frame->gameObject(), total, std::move(finish));
    else
        Tool::IE_DelayTimeFunc(this, total, std::move(finish));
}

void UI_Game::OnGameRetry() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    if (m_GameEntrance == GameEntrance::LevelBag) {
        QivHashtable extras;
        extras.Set("text_2", "pack" + std::to_string(m_Int_LevelBagId + 1));
        QivDEvent::Instance().lvRestart(m_Int_LevelBagIndex + 1, extras);
        ui.RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::LevelBag, m_Int_LevelBagId, m_Int_LevelBagIndex});
    } else if (m_GameEntrance == GameEntrance::Normal) {
        QivHashtable extras;
        extras.Set("text_2", "main");
        QivDEvent::Instance().lvRestart(m_Int_CurLevel + 1, extras);
        ui.RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, m_Int_CurLevel});
    }
}
