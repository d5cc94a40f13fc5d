#include "soak/SoakPlayer.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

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
#include "engine/platform/DeviceClock.h"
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
#include "framework/Qiv_Config.h"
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
#include "support/Reach.h"

using E_UIType = Qiv_UIHelper::E_UIType;

namespace {

// Longest stretch of game time without progress (a typed or collected letter, a level) before the run counts
// a soft lock.
constexpr double kStallSeconds = 90;
// Longest stretch an input-mask reason may stay set while an animation holds it (celebrations run long).
constexpr double kMaskSeconds = 12;
// Longest stretch an input-mask reason may stay set while nothing animates: no screen's in or out clip, no
// animation or flight holding the mask.
constexpr double kQuietMaskSeconds = 3;
// Chained one-second timers end on frame boundaries: a designed three-second wait (the tutorial tip's
// countdown) ends a few frames past it.
constexpr double kQuietMaskSlack = 0.1;
// Frames within which a tapped button's click must run.
constexpr int kTapFrames = 4;
// The device clock's reading at the first boot (2027-01-15, outside the holiday windows).
constexpr std::int64_t kClockStartMs = 1800000000LL * 1000;

// The device clock of the soak: it runs on the game's time, so a seed replays the same days; a day passes
// when the player says so.
class SoakClock : public qiv::DeviceClockSource {
  public:
    explicit SoakClock(const double& gameTime, const double& shift) : gameTime_(gameTime), shift_(shift) {}
    std::int64_t UtcNowMs() override {
        return kClockStartMs + static_cast<std::int64_t>((gameTime_ + shift_) * 1000);
    }
    int OffsetSecondsAt(std::int64_t) override { return 0; }
    std::int64_t MonotonicMs() override { return static_cast<std::int64_t>(gameTime_ * 1000); }

  private:
    const double& gameTime_;
    const double& shift_;
};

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

// The top-level fields in which two records' texts differ.
std::string DifferingFields(const std::string& a, const std::string& b) {
    const nlohmann::json ja = nlohmann::json::parse(a, nullptr, false);
    const nlohmann::json jb = nlohmann::json::parse(b, nullptr, false);
    if (!ja.is_object() || !jb.is_object()) return " the whole text";
    std::string out;
    for (auto it = ja.begin(); it != ja.end(); ++it)
        if (!jb.contains(it.key()) || jb[it.key()] != it.value())
            out += " " + it.key() + " (" + it.value().dump() + " saved, " +
                   (jb.contains(it.key()) ? jb[it.key()].dump() : "none") + " read back)";
    for (auto it = jb.begin(); it != jb.end(); ++it)
        if (!ja.contains(it.key())) out += " " + it.key();
    return out;
}

// Levels won in theme packs, all packs together.
int PackProgress(const Qiv_LocalData& data) {
    int n = 0;
    for (const Qiv_LocalData::LevelBag& bag : data.m_List_PackLevel) n += bag.m_Int_LevelIndex;
    return n;
}

int StoredPackProgress(const std::string& json) {
    if (json.empty()) return 0;
    auto record = Qiv_LocalData::ReadJson(json);
    return record ? PackProgress(*record) : 0;
}

// Whether a screen plays its in or out clip now.
bool ScreenTransitionRunning() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    for (int t = 1; t < static_cast<int>(E_UIType::End); ++t)
        if (Qiv_Component_UI* c = ui.GetComponentUI(static_cast<E_UIType>(t)); c && c->IsAnimationPending())
            return true;
    return false;
}

using qiv::test::OnTop;
using qiv::test::Shown;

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
    pendingTap_.reset();
    qiv::Engine::Reset();
    qiv::DeviceClock::Reset();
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
    reasonSince_.assign(static_cast<std::size_t>(Canvas_Mask::E_MaskType::End), -1);
    reasonQuiet_.assign(reasonSince_.size(), 0);
    if (reasonLongest_.size() != reasonSince_.size()) reasonLongest_.assign(reasonSince_.size(), 0);
    pendingTap_.reset();
    purchaseCoins_ = -1;
    lastProgress_ = gameTime_;
    playingLevel_ = -1;
    stepKey_.clear();
    wantedPack_ = -1;
    skippedPacks_.clear();
    shopActions_ = 0;
    shopDone_ = false;
    shopBuyWanted_ = false;
}

void SoakPlayer::Kill() {
    // A killed process writes nothing on its way out; the next boot reads what reached the disk.
    ++report_.restarts;
    const std::string record = ReadStoredRecord(dataDir_);
    const int stored = StoredLevel(record);
    const int storedPacks = StoredPackProgress(record);
    Boot();
    // The record is read at first use, as the boot reads it.
    Frames(2);
    const int level = Qiv_LocalData::GetInstance().m_Int_CurLevel;
    if (level < stored) {
        ++report_.progressLost;
        Fail("progress lost on restart: stored level " + std::to_string(stored) + ", read back " +
             std::to_string(level));
    }
    if (const int packs = PackProgress(Qiv_LocalData::GetInstance()); packs < storedPacks) {
        ++report_.progressLost;
        Fail("pack progress lost on restart: stored " + std::to_string(storedPacks) + " pack levels, read back " +
             std::to_string(packs));
    }
}

void SoakPlayer::PassDay() {
    // The phone's clock moves on a day (the player comes back tomorrow): the game sees it on its own.
    dayShiftSeconds_ += 24 * 3600;
    ++report_.detours.daysPassed;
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
    CheckMask();
    CheckTap();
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
    std::string key = std::to_string(data.m_Int_CurLevel) + "/" + std::to_string(PackProgress(data));
    if (Qiv_Component_UI* c = ui.GetComponentUI(E_UIType::Game))
        if (auto* game = c->gameObject()->GetComponent<UI_Game>(); game && Shown(game->gameObject())) {
            key += ":" + game->m_Str_InputWords + ":";
            for (bool b : game->m_Array_IsComplete) key += b ? '1' : '0';
        }
    if (options_.verbose && top != lastTop_) std::fprintf(stderr, "soak: %.1f s %s\n", gameTime_, top.c_str());
    if (options_.verbose && key.substr(0, key.find(':')) != lastProgressKey_.substr(0, lastProgressKey_.find(':')))
        std::fprintf(stderr, "soak: %.1f s at level %s\n", gameTime_, key.substr(0, key.find(':')).c_str());
    if (purchaseCoins_ >= 0 && (data.GetResCount(E_ResType::Gem) > purchaseCoins_ ||
                                top == Qiv_UIHelper::GetName(E_UIType::BuySuccess))) {
        ++report_.detours.purchasesAnswered;
        purchaseCoins_ = -1;
    }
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

void SoakPlayer::CheckMask() {
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    Canvas_Mask* mask = fm ? fm->m_Script_Mask.get() : nullptr;
    if (!mask) return;
    using R = Canvas_Mask::E_MaskType;
    const double dt = qiv::Engine::Instance().FrameDelta();
    // The reasons an animation holds say by themselves that something moves: a clip or a flight
    // (Animation), a screen's layer clip (LayerAnimation), the level screen's own sequences (Game: raised in
    // every state of the screen but play, from its opening to its win). They get the long limit only. The
    // others are waits and must end soon once nothing moves.
    const bool animating = mask->IsSet(R::Animation) || mask->IsSet(R::LayerAnimation) || mask->IsSet(R::Game) ||
                           ScreenTransitionRunning();
    for (std::size_t r = 0; r < reasonSince_.size(); ++r) {
        const auto reason = static_cast<R>(r);
        if (!mask->IsSet(reason)) {
            reasonSince_[r] = -1;
            reasonQuiet_[r] = 0;
            continue;
        }
        if (reasonSince_[r] < 0) reasonSince_[r] = gameTime_;
        const bool held = reason == R::Animation || reason == R::LayerAnimation || reason == R::Game;
        if (!animating && !held) reasonQuiet_[r] += dt;
        const double up = gameTime_ - reasonSince_[r];
        reasonLongest_[r] = std::max(reasonLongest_[r], up);
        static const char* const kNames[] = {"Game", "Animation", "Guide", "Main", "SDK", "LayerAnimation"};
        const std::string name = r < std::size(kNames) ? kNames[r] : std::to_string(r);
        if (up > kMaskSeconds) {
            ++report_.softLocks;
            Fail("input mask reason " + name + " up for " + std::to_string(static_cast<int>(kMaskSeconds)) + " s");
            reasonSince_[r] = gameTime_;
            reasonQuiet_[r] = 0;
        } else if (reasonQuiet_[r] > kQuietMaskSeconds + kQuietMaskSlack) {
            ++report_.softLocks;
            Fail("input mask reason " + name + " up for " + std::to_string(static_cast<int>(kQuietMaskSeconds)) +
                 " s with nothing animating");
            reasonSince_[r] = gameTime_;
            reasonQuiet_[r] = 0;
        }
    }
}

void SoakPlayer::TapButton(qiv::GameObject* button) {
    auto* b = button ? button->GetComponent<Qiv_Button>() : nullptr;
    if (!b) {
        if (button) qiv::Input::Tap(button);
        return;
    }
    CheckTap();
    auto pending = std::make_shared<PendingTap>();
    pending->button = qiv::WeakRef<qiv::GameObject>(button);
    pending->name = button->name();
    pending->deadline = frame_ + kTapFrames;
    std::weak_ptr<PendingTap> weak = pending;
    pending->listener = b->m_ClickedEvent_OnClick.AddListener(button, [weak] {
        if (auto p = weak.lock()) p->answered = true;
    });
    pendingTap_ = pending;
    ++report_.detours.buttonTaps;
    qiv::Input::Tap(button);
}

void SoakPlayer::CheckTap() {
    if (!pendingTap_) return;
    PendingTap& p = *pendingTap_;
    qiv::GameObject* button = p.button.get();
    if (!p.answered && frame_ < p.deadline && button) return;
    if (button)
        if (auto* b = button->GetComponent<Qiv_Button>()) b->m_ClickedEvent_OnClick.RemoveListener(p.listener);
    // A button gone meanwhile (its screen closed by itself) tells nothing.
    if (!p.answered && button && Shown(button)) {
        ++report_.unansweredTaps;
        ++report_.softLocks;
        Fail("a tap on the shown button " + p.name + " was not answered");
    }
    pendingTap_.reset();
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
    // The saved text is the record in memory at its save; read back, it must give that record again. (The
    // record in memory now may already hold a change made after the save in the same frame: the events page
    // counts its unlocked packs after a save, and the next save takes it.)
    if (!record || record->ToJson() != stored) {
        ++report_.saveMismatches;
        Fail("the record read back differs from the one saved" +
             (record ? " in" + DifferingFields(stored, record->ToJson()) : ""));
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
            TapButton(g);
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
            TapButton(b->gameObject());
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

qiv::Vec2 SoakPlayer::CardTarget(UI_Game* game, const std::string& text) const {
    Component_Game_InputWords* row = game->m_Script_InputWords.get();
    if (!row) return {0, 0};
    std::string typed;
    for (int i = 0; i < row->Count(); ++i)
        if (Item_Game_WordButton* b = row->At(i)) typed += b->GetLetter();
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
    if (n == 0) return row->transform().LocalToScreen({0, 0});
    return target * (1.0f / static_cast<float>(n));
}

bool SoakPlayer::ActOnGame(UI_Game* game) {
    if (game->m_E_GameState == UI_Game::E_GameState::UseingHint) return ActOnHint(game);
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

    // Now and then something else first (only on the level screen itself, not under a lesson).
    if (!typed_ && Qiv_Manager_UI::GetInstance().GetTopInUIType() == E_UIType::Game && LevelDetour(game, typed))
        return true;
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
                    ++report_.detours.wrongLetters;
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
        bool onBar = false;
        for (auto& ref : game->m_List_PropBtn)
            if (ref && ref->GetPropType() == type && ref->m_UImg_PropBtn) {
                onBar = true;
                if (Shown(ref->m_UImg_PropBtn->gameObject())) card = ref.get();
            }
        if (!onBar) {
            Fail("no card of kind " + std::to_string(static_cast<int>(type)) + " for step " + std::to_string(index));
            continue;
        }
        // A card on its way back to the bar, or under the layer a card's use leaves fading out: a player
        // waits until it can be reached.
        if (!card || !OnTop(card->m_UImg_PropBtn->gameObject())) {
            --cardsDone_;
            return false;
        }
        Drag(qiv::Input::CenterOf(card->m_UImg_PropBtn->gameObject()), CardTarget(game, text));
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
            return ActOnMain(root);
        case E_UIType::Pause:
            return ActOnPause(root);
        case E_UIType::Shop:
            return ActOnShop(root);
        case E_UIType::LevelBagDetails:
            return ActOnPackDetails(root);
        case E_UIType::BuyMoreHints:
            // More hints for coins; out of coins, the pop-up leads to the shop.
            if (const Qiv_Config* config = Qiv_Config::GetInstance(); config && TapNamed(root, {"UBtn_BuyHint"})) {
                const int price = config->m_Config_HintGemPrice.m_Int_GemCount;
                if (Qiv_LocalData::GetInstance().GetResCount(E_ResType::Gem) >= price) ++report_.detours.hintsBought;
                shopActions_ = 0;
                shopDone_ = false;
                waitUntil_ = gameTime_ + 1;
                return true;
            }
            return TapAnyClose(root);
        case E_UIType::DailyReward:
            // The day's prize, doubled by a video now and then.
            if (Roll(2) == 0 && TapNamed(root, {"UBtn_Double"})) {
                ++report_.detours.dailyRewards;
                ++report_.detours.adsWatched;
                return true;
            }
            if (TapNamed(root, {"UBtn_Claim"})) {
                ++report_.detours.dailyRewards;
                return true;
            }
            return TapAnyClose(root);
        case E_UIType::OpenChest:
            if (Roll(3) == 0 && TapNamed(root, {"UBtn_WatchAds"})) {
                ++report_.detours.adsWatched;
                return true;
            }
            if (TapNamed(root, {"UBtn_Claim"})) {
                ++report_.detours.chestsClaimed;
                return true;
            }
            return false;
        case E_UIType::StarterBundle:
        case E_UIType::RemoveAds:
        case E_UIType::Valentine:
        case E_UIType::CoinsReserve:
            // An offer bought through the store (the host answers), now and then only looked at.
            if (Roll(3) != 0 && TapNamed(root, {"UBtn_Buy"})) {
                ++report_.detours.offersBought;
                purchaseCoins_ = Qiv_LocalData::GetInstance().GetResCount(E_ResType::Gem);
                waitUntil_ = gameTime_ + 1;
                return true;
            }
            return TapAnyClose(root);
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
    qiv::DeviceClock::Install(std::make_shared<SoakClock>(gameTime_, dayShiftSeconds_));
    nextKillAt_ = 2000 + Roll(4000);
    nextPauseAt_ = 600 + Roll(3000);
    nextDayAt_ = 3000 + Roll(12000);
    targetLevels_ = options_.levels;
    if (targetLevels_ <= 0)
        if (const Qiv_Config* config = Qiv_Config::GetInstance()) targetLevels_ = config->m_Int_LevelCount;
    if (targetLevels_ <= 0) Fail("the game has no main-line levels");
    const double maxSeconds = options_.maxGameSeconds > 0 ? options_.maxGameSeconds : 1200.0 + 150.0 * targetLevels_;
    while (gameTime_ < maxSeconds) {
        const int won = Qiv_LocalData::GetInstance().m_Int_CurLevel;
        bestLevelSeen_ = std::max(bestLevelSeen_, won);
        report_.levelsWon = bestLevelSeen_;
        // Done once the main line is won and no theme pack is left to play.
        if (bestLevelSeen_ >= targetLevels_ && (!options_.packs || WantedPack() < 0)) break;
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
            ++report_.detours.appPauses;
        }
        if (options_.detours && frame_ >= nextDayAt_) {
            PassDay();
            nextDayAt_ = frame_ + 6000 + Roll(12000);
        }
        if (!Act()) Frame();
        Frame();
        // A run that stays locked is over: what follows would only repeat it.
        if (report_.failures.size() >= 50 || report_.softLocks >= 3) break;
    }
    if (bestLevelSeen_ < targetLevels_)
        Fail("reached level " + std::to_string(bestLevelSeen_) + " of " + std::to_string(targetLevels_) +
             " in " + std::to_string(static_cast<int>(gameTime_)) + " s of game time");
    report_.packsFinished = PacksFinished();
    report_.detours.packLevelsWon = PackProgress(Qiv_LocalData::GetInstance());
    if (options_.verbose) {
        const Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        for (const Qiv_LocalData::LevelBag& bag : data.m_List_PackLevel)
            std::fprintf(stderr, "soak: pack %d: %d levels won%s\n", bag.m_Int_LevelId, bag.m_Int_LevelIndex,
                         data.IsHaveLevelBagChestId(bag.m_Int_LevelId) ? ", chest taken" : "");
        std::fprintf(stderr, "soak: coins %d, hints %d\n", data.GetResCount(E_ResType::Gem),
                     data.GetResCount(E_ResType::Hint));
    }
    if (options_.verbose)
        for (std::size_t r = 0; r < reasonLongest_.size(); ++r)
            std::fprintf(stderr, "soak: mask reason %zu longest %.1f s\n", r, reasonLongest_[r]);
    report_.gameSeconds = gameTime_;
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report_;
}
