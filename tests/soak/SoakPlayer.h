#pragma once
// A headless player that plays the real game the way a person does: it boots the start scene on the simulated
// phone host with a fresh data folder, looks at the top screen and taps or drags at screen points, and checks
// after every frame that nothing is locked, lost or negative. On the way it takes detours picked by its seed
// (wrong letters, refused cards, pauses, hints and the shop, chests, the daily prize, offers, videos, days
// passing, the app sent to the background, the process killed) and plays every theme pack it unlocks.
//
//   SoakPlayer player({.seed = 7, .levels = 12});
//   SoakReport report = player.Run();
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace qiv {
class GameObject;
class SimulatedPhoneHost;
}  // namespace qiv
class UI_Game;

struct SoakOptions {
    std::uint32_t seed = 1;
    int levels = 10;              // main-line wins to reach; 0: every main-line level of the game
    float maxGameSeconds = 0;     // simulated time before the run gives up; 0: by the levels to win
    bool detours = true;          // wrong letters, refused cards, pauses, hints, shop, chests, ads, days
    bool restarts = true;         // kills and restarts
    bool packs = true;            // theme packs, each as soon as it unlocks
    bool verbose = false;
};

// How often each detour was taken (a run that never takes one tests nothing by it).
struct SoakDetours {
    int wrongLetters = 0;
    int refusedCards = 0;
    int pausePopups = 0;
    int retries = 0;
    int hints = 0;
    int hintsBought = 0;
    int shopVisits = 0;
    int purchases = 0;
    int offersBought = 0;
    int purchasesAnswered = 0;  // purchases whose goods arrived (coins up or the success pop-up)
    int adsWatched = 0;
    int chestsClaimed = 0;
    int dailyRewards = 0;
    int appPauses = 0;
    int daysPassed = 0;
    int packLevelsWon = 0;
    int buttonTaps = 0;
};

struct SoakReport {
    std::uint32_t seed = 0;
    int levelsWon = 0;
    int packsFinished = 0;
    int restarts = 0;
    int softLocks = 0;
    int errorLines = 0;
    int progressLost = 0;
    int negativeBalances = 0;
    int saveMismatches = 0;
    int unansweredTaps = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    SoakDetours detours;
    std::vector<std::string> failures;  // each with the seed, the level and the frame

    bool ok() const { return failures.empty(); }
};

class SoakPlayer {
  public:
    explicit SoakPlayer(SoakOptions options);
    ~SoakPlayer();
    SoakReport Run();

  private:
    // The game's life: boot on the data folder, a killed process (nothing saved on the way out).
    void Boot();
    void Kill();
    void Frame();
    void Frames(int n);

    // One decision on the top screen; false when the screen offers nothing to do now.
    bool Act();
    bool ActOnGame(UI_Game* game);
    bool ActOnGuide(qiv::GameObject* root);
    bool TapNamed(qiv::GameObject* root, const std::vector<std::string>& names);
    bool TapAnyClose(qiv::GameObject* root);
    void Drag(qiv::Vec2 from, qiv::Vec2 to);

    // The detours and the screens around the levels (SoakMenus.cpp).
    bool ActOnMain(qiv::GameObject* root);
    bool ActOnMap(qiv::GameObject* root);
    bool ActOnShopPage(qiv::GameObject* root);
    bool ActOnEvents(qiv::GameObject* root);
    bool ActOnPackDetails(qiv::GameObject* root);
    bool ActOnPause(qiv::GameObject* root);
    bool ActOnShop(qiv::GameObject* root);
    bool LevelDetour(UI_Game* game, const std::string& typed);
    bool ActOnHint(UI_Game* game);
    // A pack to play now: unlocked, not finished and affordable (-1: none).
    int WantedPack() const;
    // Where a card acting on that text is dropped: the middle of the first run of the typed row that spells
    // it, else of the whole row.
    qiv::Vec2 CardTarget(UI_Game* game, const std::string& text) const;
    int PacksFinished() const;
    // A tap on one of the shown buttons of that name, picked by the seed.
    bool TapAnyOf(qiv::GameObject* root, const std::string& name);
    // A tap that must be answered: the button's click runs within a few frames.
    void TapButton(qiv::GameObject* button);
    void CheckTap();
    void PassDay();

    // Invariants, checked after every frame.
    void Check();
    void CheckMask();
    void CheckSave();
    void Fail(const std::string& what);

    std::string Where() const;

    SoakOptions options_;
    SoakReport report_;
    std::filesystem::path dataDir_;
    std::shared_ptr<qiv::SimulatedPhoneHost> host_;
    std::unique_ptr<qiv::LogCapture> log_;
    std::size_t logSeen_ = 0;
    std::uint32_t rng_ = 1;

    int frame_ = 0;
    double gameTime_ = 0;
    // Stall watch.
    double lastProgress_ = 0;
    std::string lastProgressKey_;
    std::string lastTop_;
    // The record as last saved: its text and the level it holds.
    std::string lastSaved_;
    int savedLevel_ = 0;
    int bestLevelSeen_ = 0;
    int targetLevels_ = 0;
    // The level being played: its index, the step and how far into it the player is.
    int playingLevel_ = -1;
    std::string stepKey_;
    std::size_t cardsDone_ = 0;
    bool typed_ = false;
    double waitUntil_ = 0;
    int nextKillAt_ = 0;
    int nextPauseAt_ = 0;
    int nextDayAt_ = 0;
    // The mask watch: per reason, when it was set and how long it has been up with nothing animating.
    std::vector<double> reasonSince_;
    std::vector<double> reasonQuiet_;
    std::vector<double> reasonLongest_;
    // The tap waiting for its answer.
    struct PendingTap {
        std::uint64_t listener = 0;
        qiv::WeakRef<qiv::GameObject> button;
        std::string name;
        int deadline = 0;
        bool answered = false;
    };
    std::shared_ptr<PendingTap> pendingTap_;
    // The detours under way.
    bool shopBuyWanted_ = false;
    int shopActions_ = 0;
    bool shopDone_ = false;
    bool shopWantsVideo_ = false;
    int mapDetours_ = 0;
    int wantedPack_ = -1;
    int eventTries_ = 0;
    std::vector<int> skippedPacks_;
    double dayShiftSeconds_ = 0;
    int purchaseCoins_ = -1;  // the coins when a purchase was tapped, while its answer is awaited

    std::uint32_t Next();
    int Roll(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};
