#include "soak/SoakPlayer.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SimulatedPhoneHost.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_Button.h"
#include "framework/Qiv_CloseButton.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Qiv_UIHelper.h"
#include "framework/Tool.h"
#include "game/Component_Game_Guide.h"
#include "game/Component_Game_InputWords.h"
#include "game/Item_Game_PropBtn.h"
#include "game/Item_Game_WordButton.h"
#include "game/UI_Game.h"
#include "sdk/QivCode.h"

using E_UIType = Qiv_UIHelper::E_UIType;

namespace {

// Longest stretch of game time without progress (a typed or collected letter, a level) before the run counts
// a soft lock.
constexpr double kStallSeconds = 90;
// Longest stretch an input-mask reason may stay set.
constexpr double kMaskSeconds = 12;

// The record as the store holds it on disk, read through a connection of its own.
std::string ReadStoredRecord(const std::filesystem::path& dir) {
    const std::string file = (dir / "prefs.sqlite").string();
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, Qiv_LocalData::STR_SAVE_KEY, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                if (const unsigned char* text = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

int StoredLevel(const std::string& json) {
    if (json.empty()) return 0;
    auto record = Qiv_LocalData::ReadJson(json);
    return record ? record->m_Int_CurLevel : 0;
}

bool Shown(const qiv::GameObject* g) { return g && g->activeInHierarchy(); }

// Whether a press at the object's centre reaches the object (nothing drawn over it takes the ray).
bool OnTop(const qiv::GameObject* g) {
    std::vector<qiv::RaycastResult> hits;
    qiv::UISystem::Get().RaycastAll(qiv::Input::CenterOf(g), hits);
    for (const qiv::GameObject* o = hits.empty() ? nullptr : hits.front().gameObject; o; o = o->parent())
        if (o == g) return true;
    return false;
}

}  // namespace

SoakPlayer::SoakPlayer(SoakOptions options) : options_(options) {
    report_.seed = options_.seed;
    rng_ = options_.seed * 2654435761u + 1;
    std::error_code ec;
    dataDir_ = std::filesystem::temp_directory_path(ec) / ("qiv-soak-" + std::to_string(options_.seed) + "-" +
                                                         std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_, ec);
    std::filesystem::create_directories(dataDir_, ec);
}

SoakPlayer::~SoakPlayer() {
    qiv::Engine::Reset();
    qiv::Prefs::OpenInMemory();
    qiv::Host::Reset();
    log_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

std::uint32_t SoakPlayer::Next() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

void SoakPlayer::Boot() {
    qiv::Engine::Reset();
    qiv::Host::Reset();
    qiv::Random::Seed(options_.seed + static_cast<std::uint32_t>(report_.restarts));
    qiv::Platform::Set(qiv::RuntimePlatform::Android);
    qiv::Platform::SetDataPath(dataDir_.string());
    qiv::Prefs::Open(dataDir_.string());
    host_ = qiv::SimulatedPhoneHost::Install();
    if (qiv::TemplateCache::Get().LoadScene("Scenes/Start").empty()) Fail("no start scene");
    maskSince_ = -1;
    lastProgress_ = gameTime_;
    playingLevel_ = -1;
    stepKey_.clear();
}

void SoakPlayer::Kill() {
    // A killed process writes nothing on its way out; the next boot reads what reached the disk.
    ++report_.restarts;
    const int stored = StoredLevel(ReadStoredRecord(dataDir_));
    Boot();
    // The record is read at first use, as the boot reads it.
    Frames(2);
    const int level = Qiv_LocalData::GetInstance().m_Int_CurLevel;
    if (level < stored) {
        ++report_.progressLost;
        Fail("progress lost on restart: stored level " + std::to_string(stored) + ", read back " +
             std::to_string(level));
    }
}

void SoakPlayer::Frame() {
    qiv::Engine& e = qiv::Engine::Instance();
    const float dt = e.FrameDelta();
    e.Tick(dt);
    ++frame_;
    gameTime_ += dt;
    Check();
}

void SoakPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

std::string SoakPlayer::Where() const {
    return "seed " + std::to_string(options_.seed) + ", level " + std::to_string(playingLevel_) + ", frame " +
           std::to_string(frame_);
}

void SoakPlayer::Fail(const std::string& what) {
    if (report_.failures.size() < 50) report_.failures.push_back(what + " (" + Where() + ")");
    if (options_.verbose) std::fprintf(stderr, "soak: %s (%s)\n", what.c_str(), Where().c_str());
}

// ---- invariants ---------------------------------------------------------------------------------------------

void SoakPlayer::Check() {
    // Error lines.
    const auto& lines = log_->lines();
    for (; logSeen_ < lines.size(); ++logSeen_) {
        if (lines[logSeen_].first != qiv::LogLevel::Error) continue;
        ++report_.errorLines;
        Fail("error line: " + lines[logSeen_].second);
    }
    if (lines.size() > 20000) {
        log_->Clear();
        logSeen_ = 0;
    }
    // Input mask.
    if (Tool::MaskIsVisible()) {
        if (maskSince_ < 0) maskSince_ = gameTime_;
        if (gameTime_ - maskSince_ > kMaskSeconds) {
            ++report_.softLocks;
            std::string reasons;
            if (Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance())
                if (Canvas_Mask* mask = fm->m_Script_Mask.get())
                    for (int r = 0; r < static_cast<int>(Canvas_Mask::E_MaskType::End); ++r)
                        if (mask->IsSet(static_cast<Canvas_Mask::E_MaskType>(r)))
                            reasons += " " + std::to_string(r);
            Fail("input mask up for " + std::to_string(kMaskSeconds) + " s:" + reasons);
            maskSince_ = gameTime_;
        }
    } else {
        maskSince_ = -1;
    }
    // Balances.
    const Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    for (std::size_t i = 0; i < data.m_List_ResCount.size(); ++i)
        if (data.m_List_ResCount[i] < 0) {
            ++report_.negativeBalances;
            Fail("negative balance " + std::to_string(i) + ": " + std::to_string(data.m_List_ResCount[i]));
        }
    CheckSave();
    // Progress and stalls.
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    // Progress is the game's, not the screens': a new level, a letter collected, a letter typed. Screens
    // that open and close in a loop without any of that are a lock too.
    const std::string top = Qiv_UIHelper::GetName(ui.GetTopInUIType());
    std::string key = std::to_string(data.m_Int_CurLevel);
    if (Qiv_Component_UI* c = ui.GetComponentUI(E_UIType::Game))
        if (auto* game = c->gameObject()->GetComponent<UI_Game>(); game && Shown(game->gameObject())) {
            key += ":" + game->m_Str_InputWords + ":";
            for (bool b : game->m_Array_IsComplete) key += b ? '1' : '0';
        }
    if (options_.verbose && top != lastTop_) std::fprintf(stderr, "soak: %.1f s %s\n", gameTime_, top.c_str());
    lastTop_ = top;
    if (key != lastProgressKey_) {
        lastProgressKey_ = key;
        lastProgress_ = gameTime_;
    } else if (gameTime_ - lastProgress_ > kStallSeconds) {
        ++report_.softLocks;
        Fail("no progress for " + std::to_string(static_cast<int>(kStallSeconds)) + " s, on " + top + " at " + key);
        lastProgress_ = gameTime_;
    }
}

void SoakPlayer::CheckSave() {
    const std::string saved = qiv::Prefs::Instance().GetString(Qiv_LocalData::STR_SAVE_KEY);
    if (saved == lastSaved_ || qiv::Prefs::Instance().dirty()) return;
    lastSaved_ = saved;
    const std::string stored = ReadStoredRecord(dataDir_);
    if (stored != saved) {
        ++report_.saveMismatches;
        Fail("the stored record differs from the one saved");
        return;
    }
    auto record = Qiv_LocalData::ReadJson(stored);
    if (!record || record->ToJson() != Qiv_LocalData::GetInstance().ToJson()) {
        ++report_.saveMismatches;
        Fail("the stored record differs from the one in memory");
    }
    const int level = record ? record->m_Int_CurLevel : 0;
    if (level < savedLevel_) {
        ++report_.progressLost;
        Fail("a save went back from level " + std::to_string(savedLevel_) + " to " + std::to_string(level));
    }
    savedLevel_ = std::max(savedLevel_, level);
}

// ---- acting -----------------------------------------------------------------------------------------------

bool SoakPlayer::TapNamed(qiv::GameObject* root, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::vector<Qiv_Button*> buttons;
        root->GetComponentsInChildren<Qiv_Button>(buttons);
        for (Qiv_Button* b : buttons) {
            qiv::GameObject* g = b->gameObject();
            if (g->name() != name || !Shown(g) || !OnTop(g)) continue;
            qiv::Input::Tap(g);
            return true;
        }
    }
    return false;
}

bool SoakPlayer::TapAnyClose(qiv::GameObject* root) {
    std::vector<Qiv_CloseButton*> closes;
    root->GetComponentsInChildren<Qiv_CloseButton>(closes);
    for (Qiv_CloseButton* c : closes)
        if (Shown(c->gameObject()) && OnTop(c->gameObject())) {
            qiv::Input::Tap(c->gameObject());
            return true;
        }
    if (TapNamed(root, {"UBtn_Close", "UBtn_Back", "UBtn_Continue", "UBtn_Claim", "UBtn_Ok", "UBtn_GotIt",
                        "UBtn_Collect", "UBtn_Open", "UBtn_Play", "UBtn_Start"}))
        return true;
    // A screen with none of those: any button it shows, as a player trying things would.
    std::vector<Qiv_Button*> buttons;
    root->GetComponentsInChildren<Qiv_Button>(buttons);
    for (Qiv_Button* b : buttons)
        if (Shown(b->gameObject()) && OnTop(b->gameObject())) {
            qiv::Input::Tap(b->gameObject());
            return true;
        }
    // Else a tap in the middle of the screen (screens that close on any tap).
    qiv::Input::Tap(root);
    return true;
}

void SoakPlayer::Drag(qiv::Vec2 from, qiv::Vec2 to) {
    qiv::Input::PointerDown(from);
    Frames(2);
    const int steps = 24;
    for (int i = 1; i <= steps; ++i) {
        qiv::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        Frame();
    }
    for (int i = 0; i < 20; ++i) {
        qiv::Input::PointerMove(to + qiv::Vec2{static_cast<float>(i % 2), 0});
        Frame();
    }
    qiv::Input::PointerUp(to);
    Frame();
}

bool SoakPlayer::ActOnGame(UI_Game* game) {
    if (game->m_E_GameState != UI_Game::E_GameState::Normal || !game->m_CurLevelData) return false;
    const LevelData& level = *game->m_CurLevelData;
    const auto& complete = game->m_Array_IsComplete;
    std::size_t index = 0;
    while (index < complete.size() && complete[index]) ++index;
    if (index >= complete.size() || index >= level.m_Array_GetWordStep.size()) return false;
    playingLevel_ = game->m_Int_CurLevel;
    const std::string key = std::to_string(game->m_Int_CurLevel) + ":" + level.m_Str_Word + ":" +
                            std::to_string(index);
    if (key != stepKey_) {
        stepKey_ = key;
        typed_ = false;
        cardsDone_ = 0;
    }
    const GetWordStep& step = level.m_Array_GetWordStep[index];
    Component_Game_InputWords* row = game->m_Script_InputWords.get();
    if (!row) return false;
    std::string typed;
    for (int i = 0; i < row->Count(); ++i)
        if (Item_Game_WordButton* b = row->At(i)) typed += b->GetLetter();

    if (!typed_) {
        // Leftovers of an earlier try go back to the board first.
        if (!step.m_Str_Words.starts_with(typed)) {
            if (TapNamed(game->gameObject(), {"Btn_Respell"})) {
                waitUntil_ = gameTime_ + 0.5;
                return true;
            }
            if (Item_Game_WordButton* last = row->At(row->Count() - 1); last && Shown(last->gameObject())) {
                qiv::Input::Tap(last->gameObject());
                return true;
            }
            return false;
        }
        if (typed.size() == step.m_Str_Words.size()) {
            typed_ = true;
            waitUntil_ = gameTime_ + 0.5;
            return true;
        }
        // A wrong letter now and then: the row is then cleared and typed again.
        char want = step.m_Str_Words[typed.size()];
        if (options_.detours && Roll(12) == 0)
            for (auto& ref : game->m_List_WordButton)
                if (ref && ref->GetLetter() != want && Roll(3) == 0) {
                    want = ref->GetLetter();
                    break;
                }
        for (auto& ref : game->m_List_WordButton) {
            Item_Game_WordButton* b = ref.get();
            if (!b || b->GetLetter() != want || b->GetState() != Item_Game_WordButton::E_State::Normal ||
                !Shown(b->gameObject()) || !OnTop(b->gameObject()))
                continue;
            qiv::Input::Tap(b->gameObject());
            return true;
        }
        return false;
    }
    // The cards of the step, in order, dropped on the letters they act on.
    while (cardsDone_ < step.m_Array_PropType.size()) {
        const std::size_t k = cardsDone_++;
        const E_PropType type = step.m_Array_PropType[k];
        const std::string& text = k < step.m_Array_PropStr.size() ? step.m_Array_PropStr[k] : std::string();
        if (type == E_PropType::LuckyLetter && text.empty()) continue;
        Item_Game_PropBtn* card = nullptr;
        for (auto& ref : game->m_List_PropBtn)
            if (ref && ref->GetPropType() == type && ref->m_UImg_PropBtn && Shown(ref->m_UImg_PropBtn->gameObject()))
                card = ref.get();
        if (!card) {
            Fail("no card of kind " + std::to_string(static_cast<int>(type)) + " for step " + std::to_string(index));
            continue;
        }
        // The target letters: the first run of the row that spells the text, else the whole row.
        std::size_t from = 0, count = typed.size();
        if (!text.empty())
            if (std::size_t at = typed.find(text); at != std::string::npos) {
                from = at;
                count = text.size();
            }
        qiv::Vec2 target{0, 0};
        int n = 0;
        for (std::size_t i = from; i < from + count; ++i)
            if (Item_Game_WordButton* b = row->At(static_cast<int>(i))) {
                target = target + qiv::Input::CenterOf(b->gameObject());
                ++n;
            }
        if (n == 0) target = row->transform().LocalToScreen({0, 0});
        else target = target * (1.0f / static_cast<float>(n));
        Drag(qiv::Input::CenterOf(card->m_UImg_PropBtn->gameObject()), target);
        waitUntil_ = gameTime_ + 0.8;
        return true;
    }
    // The step is done; if its letter is still open after a while, it is tried again from the start.
    if (gameTime_ > waitUntil_ + 3) {
        typed_ = false;
        cardsDone_ = 0;
        return true;
    }
    return false;
}

// The tutorial: its tip, its hand, the card it points at, its tap-anywhere area; else the level beneath.
bool SoakPlayer::ActOnGuide(qiv::GameObject* root) {
    if (TapNamed(root, {"UBtn_GotIt"})) return true;
    // The events lesson holds the menu's events button: its tap goes on.
    if (qiv::GameObject* nav = root->FindChild("Navigation"); nav && nav->childCount() > 0)
        if (qiv::GameObject* button = nav->GetChild(0); Shown(button) && OnTop(button)) {
            qiv::Input::Tap(button);
            waitUntil_ = gameTime_ + 1;
            return true;
        }
    if (qiv::GameObject* hand = root->Find("GuidHand/Hand"); Shown(hand) && OnTop(hand)) {
        qiv::Input::Tap(hand);
        waitUntil_ = gameTime_ + 0.3;
        return true;
    }
    // The card the lesson points at: a tap while it asks for one, a drag (below) after.
    auto* guide = root->GetComponent<Component_Game_Guide>();
    if (guide && guide->m_E_GuideType == Component_Game_Guide::E_GuideType::FirstLevel &&
        guide->m_E_FirstLevelState == Component_Game_Guide::E_FirstLevelState::ClickPropCard)
        if (qiv::GameObject* prop = root->Find("ArrowHolder/UBtn_Prop"); Shown(prop)) {
            qiv::Input::Tap(prop);
            waitUntil_ = gameTime_ + 0.3;
            return true;
        }
    if (qiv::GameObject* ok = root->FindChild("UImg_Ok"))
        if (auto* image = ok->GetComponent<qiv::Image>(); image && image->raycastTarget() && Shown(ok) && OnTop(ok)) {
            qiv::Input::Tap(ok);
            waitUntil_ = gameTime_ + 0.5;
            return true;
        }
    Qiv_Component_UI* level = Qiv_Manager_UI::GetInstance().GetComponentUI(E_UIType::Game);
    UI_Game* game = level ? level->gameObject()->GetComponent<UI_Game>() : nullptr;
    return game && Shown(game->gameObject()) && ActOnGame(game);
}

bool SoakPlayer::Act() {
    if (gameTime_ < waitUntil_ || Tool::MaskIsVisible() || qiv::Input::hasPendingEvents()) return false;
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    const E_UIType top = ui.GetTopInUIType();
    Qiv_Component_UI* screen = ui.GetComponentUI(top);
    if (!screen || !Shown(screen->gameObject())) return false;
    qiv::GameObject* root = screen->gameObject();
    switch (top) {
        case E_UIType::Login:
            return TapNamed(root, {"UBtn_StartGame"});
        case E_UIType::Game:
            if (auto* game = root->GetComponent<UI_Game>()) return ActOnGame(game);
            return false;
        case E_UIType::GameGuide:
            return ActOnGuide(root);
        case E_UIType::Main:
            if (TapNamed(root, {"UBtn_StartGame", "UBtn_HardStartGame"})) {
                waitUntil_ = gameTime_ + 1;
                return true;
            }
            return TapNamed(root, {"UBtn_Map"});
        case E_UIType::LuckyLetter:
            // The letter the chooser offers, confirmed as it stands.
            return TapNamed(root, {"UBtn_Start"});
        case E_UIType::GameComplete:
            if (TapNamed(root, {"UBtn_Continue"})) {
                waitUntil_ = gameTime_ + 1;
                return true;
            }
            return false;
        default:
            return TapAnyClose(root);
    }
}

SoakReport SoakPlayer::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    log_ = std::make_unique<qiv::LogCapture>();
    Boot();
    nextKillAt_ = 2000 + Roll(4000);
    nextPauseAt_ = 600 + Roll(3000);
    while (gameTime_ < options_.maxGameSeconds) {
        const int won = Qiv_LocalData::GetInstance().m_Int_CurLevel;
        bestLevelSeen_ = std::max(bestLevelSeen_, won);
        report_.levelsWon = bestLevelSeen_;
        if (bestLevelSeen_ >= options_.levels) break;
        if (options_.restarts && frame_ >= nextKillAt_) {
            Kill();
            nextKillAt_ = frame_ + 3000 + Roll(6000);
            continue;
        }
        if (options_.detours && frame_ >= nextPauseAt_) {
            // Home and back, as the host reports them.
            qiv::Host::PostCallback(std::to_string(QivCode::EV_KEY_HOME) + ",");
            qiv::Engine::Instance().SendApplicationPause(true);
            Frames(3);
            qiv::Engine::Instance().SendApplicationPause(false);
            qiv::Host::PostCallback(std::to_string(QivCode::EV_KEY_HOME_RESUME) + ",");
            nextPauseAt_ = frame_ + 900 + Roll(3000);
        }
        if (!Act()) Frame();
        Frame();
        // A run that stays locked is over: what follows would only repeat it.
        if (report_.failures.size() >= 50 || report_.softLocks >= 3) break;
    }
    if (bestLevelSeen_ < options_.levels)
        Fail("reached level " + std::to_string(bestLevelSeen_) + " of " + std::to_string(options_.levels) +
             " in " + std::to_string(static_cast<int>(gameTime_)) + " s of game time");
    report_.gameSeconds = gameTime_;
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report_;
}
