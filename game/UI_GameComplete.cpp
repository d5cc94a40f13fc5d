/*
 * Fills and runs the level-complete screen: set-up reads positional arguments whose layout depends
 * on how the level was entered, rebuilds the word row from pooled objects and clears the rating.
 * Once the screen is in, clicks are locked while result lines appear one by one and the button
 * clip plays; the clip's end unlocks them and shows a rating prompt or an ad. The buttons then
 * lead to the menu, the next level, a replay, sharing or mail, depending on the entrance and the
 * saved progress. Set-up must come before the reveal, which reads the record list and the entrance
 * stored there.
 */
#include "game/UI_GameComplete.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/motion/Routine.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "game/Item_GameComplete_Step.h"
#include "game/Item_GameComplete_Step1.h"
#include "game/Item_GameComplete_Word.h"
#include "game/GameRules.h"
#include "game/UI_Game.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivCode.h"

QIV_REGISTER_COMPONENT(UI_GameComplete)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;

namespace {

void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

void PlayEffect(const std::string& name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

// Does nothing for a null animator or one inactive in the hierarchy, so callers need not check
// first. The animator is enabled before the state is played, in case it was switched off.
void Play(qiv::Animator* a, const char* state) {
    if (a && a->gameObject()->activeInHierarchy()) {
        a->SetEnabled(true);
        a->Play(state);
    }
}

// Gives every object of the list back to the pool, inactive, and empties the list.
template <class T>
void Recycle(std::vector<qiv::WeakRef<T>>& list, const char* key) {
    auto& pool = Qiv_Manager_Pool::GetInstance();
    // References whose object is already gone are skipped; the list is emptied either way, so a
    // second call adds nothing to the pool twice.
    for (auto& item : list)
        if (T* t = item.get()) {
            // The lists hold either game objects or components on them, while the pool takes game
            // objects, so a component is handed back through its owner.
            if constexpr (std::is_same_v<T, qiv::GameObject>)
                pool.Add(t, key, false);
            else
                pool.Add(t->gameObject(), key, false);
        }
    list.clear();
}

// The pool is tried first and the prefab is instantiated when the pool has nothing; null comes
// back when neither gives an object, so callers must check. A pooled object can still carry the
// text or scale of its last use, so callers set those again.
qiv::GameObject* Take(const char* key, qiv::GameObject* prefab, qiv::GameObject* parent) {
    qiv::GameObject* g = Qiv_Manager_Pool::GetInstance().Pop(key);
    if (!g && prefab) g = qiv::GameObject::Instantiate(prefab, parent);
    if (!g) return nullptr;
    // A pooled object may hang under another parent, so it is moved before it is activated.
    if (parent && g->parent() != parent) g->SetParent(parent, false);
    g->SetActive(true);
    return g;
}

SubUI_Main_MapLevel_Seam* MapPage() {
    if (UI_Main_Seam* menu = UI_Main_Seam::GetInstance()) return menu->GetMapLevel();
    // A menu not shown yet in this run (a first launch goes from the title straight to level 1) has not
    // registered itself: it is reached through its screen.
    Qiv_Component_UI* screen = Qiv_Manager_UI::GetInstance().GetComponentUI(E_UIType::Main);
    if (!screen) return nullptr;
    // The menu is found by casting each component under the screen to the menu type. Null means
    // there is no map page to update, and callers must allow for it.
    std::vector<qiv::Component*> all;
    screen->gameObject()->GetComponentsInChildren<qiv::Component>(all, true);
    for (qiv::Component* c : all)
        if (auto* menu = dynamic_cast<UI_Main_Seam*>(c)) return menu->GetMapLevel();
    return nullptr;
}

}  // namespace

// The count is capped at the total, so 5 found of 3 shows "3/3". With 2 of 3 the red prefix is
// used, with 3 of 3 the green one. A level without hidden words gets "0/0" with no colour tag. The
// tag is left open, so its colour runs to the end of the string.
std::string UI_GameComplete::HiddenTally(int found, int total) {
    const int shown = std::min(found, total);
    const char* prefix = total == 0       ? "Hidden words found: "
                         : found == total ? "Hidden words found: <color=#1c9812>"
                                          : "Hidden words found: <color=#D02A1C>";
    return prefix + std::to_string(shown) + "/" + std::to_string(total);
}

float UI_GameComplete::RevealDelay(int records) {
    return records <= 4 ? 0.5f + 0.2f * static_cast<float>(std::max(records, 0)) : 1.3f;
}

// ---- Set-up ----------------------------------------------------------------------------------------------

void UI_GameComplete::ReadyInUI(qiv::ValueList& args) {
    // 1.
    m_GameEntrance = args.size() > 0 ? args[0].Get<GameEntrance>() : GameEntrance::Normal;
    m_GameModel = args.size() > 1 ? args[1].Get<GameModel>() : GameModel::Words;
    // 2.
    Recycle(m_List_Winter, kWinterPoolKey);
    // 3.
    std::string word;
    // A missing or null argument becomes an empty list, so the code that reorders and counts the
    // records has a list to work on.
    auto records = [&](std::size_t i) {
        auto list = args.size() > i ? args[i].Get<std::shared_ptr<std::vector<GameCardOperationRecord>>>() : nullptr;
        return list ? list : std::make_shared<std::vector<GameCardOperationRecord>>();
    };
    // Argument positions differ by entrance. A pack level passes pack id, index and records at 2,
    // 3 and 4; a normal level passes level, records and lucky letter at 2, 3 and 4. Both have the
    // new-level flag at 5. Callers must keep to this order.
    if (m_GameEntrance == GameEntrance::LevelBag) {
        m_Int_LevelBagId = args.size() > 2 ? args[2].AsInt() : 0;
        m_Int_LevelBagIndex = args.size() > 3 ? args[3].AsInt() : 0;
        m_List_OperationRecord = records(4);
        if (qiv::Text* t = m_UTxMP_LevelIndex.get()) t->SetText("level " + std::to_string(m_Int_LevelBagIndex + 1));
        if (auto level = Tool_Load::GetLevelBagData(m_Int_LevelBagId, m_Int_LevelBagIndex)) word = level->m_Str_Word;
    } else if (m_GameEntrance == GameEntrance::Normal) {
        m_Int_CurLevel = args.size() > 2 ? args[2].AsInt() : 0;
        m_List_OperationRecord = records(3);
        m_Char_LuckyLetter = args.size() > 4 ? args[4].AsChar() : 0;
        if (qiv::Text* t = m_UTxMP_LevelIndex.get()) t->SetText("level " + std::to_string(m_Int_CurLevel + 1));
        if (auto level = Tool_Load::GetLevelData(m_Int_CurLevel, E_UIType::Game)) word = level->m_Str_Word;
    }
    // 4.
    qiv::GameObject* row = m_UTrans_TragetWordsConetent.get();
    auto* layout = row ? row->GetComponent<qiv::HorizontalLayoutGroup>() : nullptr;
    if (m_GameModel == GameModel::Picture) {
        // The row outlives one showing, so each game model sets its own spacing; otherwise a word
        // level shown after a picture level would keep the wide gaps.
        if (layout) layout->SetSpacing(50);
        int i = 0;
        for (const std::string& part : GameRules::SplitTargetWords(word)) {
            (void)part;
            qiv::GameObject* g = Take(kWinterPoolKey, m_UPrefab_Winter.get(), row);
            auto* cell = g ? g->GetComponent<Item_Game_WinterFun>() : nullptr;
            if (cell) {
                g->transform().SetLocalScale({0.75f, 0.75f, 1});
                cell->InitData(m_Int_LevelBagId, m_Int_LevelBagIndex, i);
                m_List_Winter.emplace_back(cell);
            }
            // Counted even when no cell could be made, so each later cell still gets the index of
            // its own target.
            ++i;
        }
        // With the word emptied, the letter loop below makes no cells, and the row holds just the
        // picture cells.
        word.clear();
    } else if (layout) {
        layout->SetSpacing(-10);
    }
    // 5.
    m_Bool_IsNewLevel = args.size() > 5 ? args[5].AsBool() : false;
    // 6.
    auto& list = *m_List_OperationRecord;
    // Hidden-word records move to the front, newest first, and card records follow in their old
    // order. With h for hidden and c for card, c1 h1 c2 h2 becomes h1 h2 c1 c2 here and h2 h1 c1
    // c2 after the reversal. It is done in place, in the vector the opener shares with this
    // screen.
    std::stable_partition(list.begin(), list.end(), [](const auto& r) { return r.m_Bool_HiddenWord; });
    // After the partition this is the border between both groups. With no card record it is the
    // end, so the whole list is reversed; with no hidden record nothing is.
    auto firstCard = std::find_if(list.begin(), list.end(), [](const auto& r) { return !r.m_Bool_HiddenWord; });
    std::reverse(list.begin(), firstCard);
    // 7.
    Recycle(m_List_Word, STR_POOL_GAME_COMPLETE_WORD_KEY);
    for (char c : word) {
        qiv::GameObject* g = Take(STR_POOL_GAME_COMPLETE_WORD_KEY, m_Prefab_Word.get(), row);
        if (!g) continue;
        if (auto* cell = g->GetComponent<Item_GameComplete_Word>()) cell->Init(c);
        // A pooled letter may keep an old place among its siblings; moving each one last makes the
        // row read in the order of the word.
        g->SetAsLastSibling();
        m_List_Word.emplace_back(g);
    }
    // 8.
    Recycle(m_List_Step, STR_POOL_GAME_COMPLETE_STEP_KEY);
    Recycle(m_List_Step1, STR_POOL_GAME_COMPLETE_STEP_1_KEY);
    // 9.
    SetShown(m_UGObj_SelectLike.get(), false);
    SetShown(m_UGObj_Unlike.get(), false);
    if (qiv::Animator* like = m_Animator_Like.get()) like->gameObject()->SetActive(false);
    // -1 stands for no choice, 1 for like and 0 for unlike.
    m_Int_LikeState = -1;
    Play(m_Animator_RateBubble.get(), "Rate_bubble_Normal");
}

// ---- Reveal ---------------------------------------------------------------------------------------------

void UI_GameComplete::SuccessInUI() {
    // 1.
    Tool::SetCanClick(Mask::Animation, false);
    // 2., 3.
    RevealLines();
    const int n = static_cast<int>(m_List_OperationRecord->size());
    Tool::IE_DelayTimeFunc(this, RevealDelay(n), [this] {
        // 4.
        const float length = Tool::PlayAnimarion(this, m_Animator_My.get(), "GameComplete_In2", [this] {
            // 5.
            Tool::SetCanClick(Mask::Animation, true);
            // Tests the saved progress, not the level just played. When it holds, the rating
            // request takes the place of the ad.
            if (m_Bool_IsNewLevel && Qiv_LocalData::GetInstance().GetCurLevel() == 7)
                QivGameSDK::Invoke(QivCode::OP_RATE_IN_GAME, "");
            else
                QivGameSDK::AdNgsShow("on_lvCompleted");
            // Levels are counted from 0, so index 9, shown as level 10, is the first to send this
            // report, then 19, 29 and so on.
            if (m_GameEntrance == GameEntrance::Normal && m_Bool_IsNewLevel && (m_Int_CurLevel + 1) % 10 == 0)
                QivDEvent::Instance().resReport("coin,hint,lucky");
        });
        // A length of zero or less is taken to mean that no clip runs and its end callback will
        // not come. Without this line the click lock would stay on.
        if (length <= 0) Tool::SetCanClick(Mask::Animation, true);
    });
}

qiv::GameObject* UI_GameComplete::TakeLine(const char* pool, qiv::GameObject* prefab) {
    qiv::GameObject* g = Take(pool, prefab, m_UTrans_StepConetent.get());
    if (g) g->SetAsLastSibling();
    return g;
}

// Builds a list of steps, one per line, and then runs them as a timed chain. The list is shared
// because the chain goes on after this method has returned. The tally line is for normal levels
// and comes first.
void UI_GameComplete::RevealLines() {
    auto steps = std::make_shared<std::vector<std::function<void()>>>();
    if (m_GameEntrance == GameEntrance::Normal) {
        steps->push_back([this] {
            int total = 0;
            if (auto level = Tool_Load::GetLevelData(m_Int_CurLevel, E_UIType::Game))
                for (const auto& [w, info] : level->m_Dict_WordsInfo)
                    if (info.m_Bool_IsHideWords) ++total;
            // The total comes from the level record and the found count from the save, both read
            // when the line appears, so the win has to be booked before this screen reveals its
            // lines.
            const int found = static_cast<int>(Qiv_LocalData::GetInstance().GetLevelHideWords(m_Int_CurLevel).size());
            qiv::GameObject* g = TakeLine(STR_POOL_GAME_COMPLETE_STEP_1_KEY, m_Prefab_Step1.get());
            auto* line = g ? g->GetComponent<Item_GameComplete_Step1>() : nullptr;
            if (!line) return;
            if (qiv::Text* t = line->m_UTxMP_Des.get()) t->SetText(HiddenTally(found, total));
            m_List_Step1.emplace_back(g);
            line->Show();
        });
    }
    for (std::size_t i = 0; i < m_List_OperationRecord->size(); ++i)
        steps->push_back([this, i] {
            // Steps look into the current list by index rather than holding a copy, so a step that
            // runs after the list was replaced by a shorter one must stop here.
            if (i >= m_List_OperationRecord->size()) return;
            qiv::GameObject* g = TakeLine(STR_POOL_GAME_COMPLETE_STEP_KEY, m_Prefab_Step.get());
            auto* line = g ? g->GetComponent<Item_GameComplete_Step>() : nullptr;
            if (!line) return;
            line->Init((*m_List_OperationRecord)[i]);
            line->Show();
            m_List_Step.emplace_back(g);
        });
    // One line now, then one each 0.2 s.
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    *next = [this, steps, weakNext = std::weak_ptr(next)](std::size_t k) {
        if (k >= steps->size()) return;
        (*steps)[k]();
        if (k + 1 < steps->size())
            Tool::IE_DelayTimeFunc(this, kLineGap, [weakNext, k] {
                if (auto n = weakNext.lock()) (*n)(k + 1);
            });
    };
    // This member keeps the chain alive between lines. The chain refers to itself weakly, which
    // avoids an ownership cycle, and a new reveal replaces the owner, so a wait left from the old
    // chain finds nothing to call and ends.
    m_RevealChain = next;
    (*next)(0);
}

// ---- Buttons -------------------------------------------------------------------------------------------

void UI_GameComplete::OnClick_Continue() {
    if (m_GameEntrance == GameEntrance::LevelBag)
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI);
    else if (m_GameEntrance == GameEntrance::Normal)
        Continue_Normal();
    QivGameSDK::AdNgsShow("on_lvCompletedOff");
}

void UI_GameComplete::Continue_Normal() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    const int saved = Qiv_LocalData::GetInstance().GetCurLevel();
    // Early in the game the player goes straight on to the next play without passing the menu. The
    // game screen is opened without a level number here, whereas a replay names its level.
    if (saved <= 4) {
        if (ui.IsSameUI(E_UIType::Main) && m_Bool_IsNewLevel)
            if (SubUI_Main_MapLevel_Seam* map = MapPage()) {
                map->UpdateCurLevel();
                map->UpdateUI();
            }
        ui.RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal});
        return;
    }
    Qiv_Component_UI* game = ui.GetComponentUI(E_UIType::Game);
    // The screen from which the game was opened decides where to return; without a game screen it
    // counts as none, which leads to the main menu.
    const E_UIType prev = game ? game->m_E_PrevUiType : E_UIType::None;
    SubUI_Main_MapLevel_Seam* map = MapPage();
    if (prev == E_UIType::None || prev == E_UIType::Main || m_Bool_IsNewLevel) {
        // Set before the menu opens, so the map page already holds the mark when it is shown.
        if (map) map->m_Bool_IsUnlockNewLevel = m_Bool_IsNewLevel;
        ui.OpenRootUI(E_UIType::Main, {m_Bool_IsNewLevel});
    } else if (ui.IsSameUI(E_UIType::Main) && map && map->m_Bool_IsUnlockNewLevel) {
        ui.OpenRootUI(E_UIType::Main, {false});
    } else {
        Qiv_Component_UI* below = ui.GetComponentUI(prev);
        ui.OpenUI(prev, below ? below->m_E_UIKinds : E_UIKinds::UI);
    }
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) {
        // The playing position has to be read before the menu track starts, as it would otherwise
        // be that of the new track.
        UI_Game::m_Float_MusicTime = sound->GetBGaudioTime();
        sound->PlayBGaudio("BGM_Menu");
    }
}

void UI_GameComplete::OnClick_Replay() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    if (m_GameEntrance == GameEntrance::LevelBag) {
        QivHashtable extras;
        extras.Set("topic", "pack" + std::to_string(m_Int_LevelBagId + 1));
        QivDEvent::Instance().lvRestart(m_Int_LevelBagIndex + 1, extras);
        ui.RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::LevelBag, m_Int_LevelBagId, m_Int_LevelBagIndex});
    } else if (m_GameEntrance == GameEntrance::Normal) {
        QivHashtable extras;
        extras.Set("topic", "chapter");
        QivDEvent::Instance().lvRestart(m_Int_CurLevel + 1, extras);
        // The mark is raised but not lowered: once a new level has set it, replaying that level,
        // now no longer new, leaves it on for the return to the map. Progress below 5 skips this,
        // matching the shortcut in Continue_Normal, which bypasses the mark.
        if (Qiv_LocalData::GetInstance().GetCurLevel() >= 5)
            if (SubUI_Main_MapLevel_Seam* map = MapPage(); map && !map->m_Bool_IsUnlockNewLevel)
                map->m_Bool_IsUnlockNewLevel = m_Bool_IsNewLevel;
        ui.RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, m_Int_CurLevel});
    }
}

// Goes back to no choice. It stops all routines on this object, not just those of the rating, so
// anything else timed here would end too.
void UI_GameComplete::ResetLike() {
    m_Int_LikeState = -1;
    if (qiv::Animator* like = m_Animator_Like.get()) like->gameObject()->SetActive(false);
    SetShown(m_UGObj_Unlike.get(), false);
    SetShown(m_UGObj_SelectLike.get(), false);
    qiv::StopAllRoutines(gameObject());
}

void UI_GameComplete::OnClick_Like() {
    qiv::Animator* like = m_Animator_Like.get();
    // The animator's object is active just while its clip runs, so it doubles as a busy flag: taps
    // during the clip are ignored, and the end callback clears it.
    if (like && like->gameObject()->activeSelf()) return;
    // A second tap on the chosen button takes the choice back.
    if (m_Int_LikeState == 1) {
        ResetLike();
        return;
    }
    m_Int_LikeState = 1;
    if (like) like->gameObject()->SetActive(true);
    SetShown(m_UGObj_SelectLike.get(), true);
    SetShown(m_UGObj_Unlike.get(), false);
    Tool::PlayAnimarion(this, like, "Like_An", [this] {
        if (qiv::Animator* a = m_Animator_Like.get()) a->gameObject()->SetActive(false);
        Play(m_Animator_RateBubble.get(), "Rate_bubble_In");
    });
    Tool::IE_DelayTimeFunc(this, 0.3f, [] { PlayEffect("like"); });
}

void UI_GameComplete::OnClick_UnLike() {
    qiv::Animator* like = m_Animator_Like.get();
    if (like && like->gameObject()->activeSelf()) return;
    if (m_Int_LikeState == 0) {
        ResetLike();
        return;
    }
    // Going from like to unlike needs no reset in between, since the state and both icons are
    // overwritten here.
    m_Int_LikeState = 0;
    SetShown(m_UGObj_SelectLike.get(), false);
    SetShown(m_UGObj_Unlike.get(), true);
    if (like) like->gameObject()->SetActive(true);
    Tool::PlayAnimarion(this, like, "UnLike_An", [this] {
        if (qiv::Animator* a = m_Animator_Like.get()) a->gameObject()->SetActive(false);
    });
}

// The choice is reported when the screen goes away, so changing it several times sends just the
// final one, and no choice sends nothing.
void UI_GameComplete::OnDisable() {
    if (m_Int_LikeState == 1) QivDEvent::Instance().processOn("likeLevel", "1");
    if (m_Int_LikeState == 0) QivDEvent::Instance().processOn("likeLevel", "0");
}

void UI_GameComplete::OnClick_Carmera() {
    // 1.
    Play(m_Animator_RateBubble.get(), "Rate_bubble_Normal");
    Tool::SetCanClick(Mask::Animation, false);
    // 2.
    auto buttons = [this](bool on) {
        SetShown(m_UGObj_ContinueButton.get(), on);
        SetShown(m_UGObj_ShareButton.get(), on);
        SetShown(m_UGObj_ReplayButton.get(), on);
        // The mail button is hidden through its parent, so whatever else sits under that parent
        // goes with it.
        if (qiv::GameObject* mail = m_UGObj_EmailButton.get()) SetShown(mail->parent(), on);
    };
    qiv::Animator* banner = m_Animator_ShareBanner.get();
    if (banner) banner->gameObject()->SetActive(true);
    buttons(false);
    // 3., 4.
    auto restore = [this, buttons] {
        buttons(true);
        if (qiv::Animator* b = m_Animator_ShareBanner.get()) b->gameObject()->SetActive(false);
        const float length = Tool::PlayAnimarion(this, m_Animator_My.get(), "GameComplete_In2",
                                                 [] { Tool::SetCanClick(Mask::Animation, true); });
        if (length <= 0) Tool::SetCanClick(Mask::Animation, true);
    };
    // The order is banner in, capture, banner out, restore. Buttons are hidden and the banner is
    // up before the capture, so the picture shows the banner without them. If either banner clip
    // does not start, restore is called directly, or the buttons would stay hidden and clicks
    // locked.
    const float length = Tool::PlayAnimarion(this, banner, "ShareBannerCompleteIn", [this, restore] {
        Tool::IE_ScreenCapture(this, [this, restore] {
            if (Tool::PlayAnimarion(this, m_Animator_ShareBanner.get(), "ShareBannerCompleteOut", restore) <= 0)
                restore();
        }, kShareText);
    });
    if (length <= 0) restore();
}

void UI_GameComplete::OnClick_Email() {
    std::vector<std::pair<std::string, std::string>> data;
    if (m_GameEntrance == GameEntrance::Normal) {
        // The game screen's level is preferred, with this screen's own as fallback. The title
        // counts from 1, so index 6 gives "Level7".
        const UI_Game* game = UI_Game::GetInstance();
        data.emplace_back("title", "Level" + std::to_string((game ? game->m_Int_CurLevel : m_Int_CurLevel) + 1));
    } else if (m_GameEntrance == GameEntrance::LevelBag) {
        data.emplace_back("title", "winter-levelx" + std::to_string(m_Int_LevelBagIndex + 1));
    }
    QivGameSDK::Invoke(QivCode::OP_MAIL, Tool::GetJsonStr(data));
}

void UI_GameComplete::EventFunc_StepUnfoldAudioEffect() {
    PlayEffect("MapStep");
}
