// Headless screenshots of the reward pop-ups drawn with the shipped art: build/screenshots/rewards/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/sdl/Player.h"
#include "framework/Dot.h"
#include "framework/LevelBagsConfig.h"
#include "framework/Qiv_Config.h"
#include "support/RewardHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

namespace {


// A pop-up over the stand-in menu, shot after its in-animation (and once more mid-way when asked).
void Shoot(E_UIType type, ValueList args, const std::string& name, float settle, Qiv_LocalData record = MenuHarness::NewRecord(),
           const std::function<void()>& setup = {}, const std::string& tap = "") {
    // The record goes in when the harness is built, before any screen is mounted, so a caller must
    // have filled it by then. Shoot takes its own copy, and each call builds a new harness and
    // player.
    RewardHarness r(record);
    Shots s{"rewards"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    LogCapture log;
    r.h.Mount(E_UIType::Main);
    r.h.Mount(type);
    // Runs after both mounts and before anything opens, so config replaced here is in place when
    // the pop-up is built from it.
    if (setup) setup();
    r.h.Manager().OpenRootUI(E_UIType::Main);
    r.h.Run(0.6f);
    r.h.Manager().OpenUI(type, E_UIKinds::PopUi, std::move(args));
    r.h.Run(settle);
    if (!tap.empty()) {
        // A failed ASSERT leaves only this helper, so no picture is taken and the calling test
        // still goes on to its next shot.
        ASSERT_TRUE(r.h.Tap(tap));
        r.h.Run(0.35f);
    }
    s.Take(name);
    // Covers what was logged since the capture was made, after the player had started. Only errors
    // fail the shot; warnings pass.
    for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
}

}  // namespace

TEST(RewardsShot, ChestOpening) {
    Shoot(E_UIType::OpenChest, {UI_OpenChest_E_ChestType::LevelChest}, "open_chest_level", 2.4f);
    // A settle of 1.15 s instead of 2.4 s catches the opening part-way through its animation.
    Shoot(E_UIType::OpenChest, {UI_OpenChest_E_ChestType::WordsChest}, "open_chest_mid", 1.15f);
    Shoot(E_UIType::OpenChest, {UI_OpenChest_E_ChestType::AssociationChest}, "open_chest_four", 2.4f,
          MenuHarness::NewRecord(), [] {
              // Four entries, three of them hints with different amounts, so the picture shows how
              // repeated prize types are laid out.
              Qiv_Config::GetInstance()->m_Config_AssociationChestPrize = {
                  {E_ResType::Hint, 2}, {E_ResType::Gem, 120}, {E_ResType::Hint, 1}, {E_ResType::Hint, 3}};
          });
    Shoot(E_UIType::OpenChest, {UI_OpenChest_E_ChestType::TriviaBronzeChest}, "open_chest_one", 2.4f);
}

TEST(RewardsShot, ChestNotes) {
    Qiv_LocalData record = MenuHarness::NewRecord();
    record.m_Int_WordsChestCount = 7;
    Shoot(E_UIType::WordsChest, {}, "words_chest", 0.6f, record);
    Shoot(E_UIType::LevelChest, {}, "level_chest", 0.6f);
}

TEST(RewardsShot, DailyReward) {
    for (int index : {3, 7}) {
        Qiv_LocalData record = MenuHarness::NewRecord();
        record.m_Int_DailyPrizeIndex = index;
        Shoot(E_UIType::DailyReward, {}, "daily_reward_" + std::to_string(index), 0.8f, record);
    }
    Qiv_LocalData record = MenuHarness::NewRecord();
    record.m_Int_DailyPrizeIndex = 2;
    // The tap lands 0.8 s after opening and the picture follows 0.35 s later, so it shows the
    // pop-up just after the claim.
    Shoot(E_UIType::DailyReward, {}, "daily_reward_claimed", 0.8f, record, {}, "Canvas_DailyReward(Clone)/UBtn_Claim");
}

TEST(RewardsShot, LuckyCardAndAimer) {
    Shoot(E_UIType::GemChangeLuckyLetter, {}, "lucky_cards", 0.6f);
    Shoot(E_UIType::BuyMoreHints, {}, "more_hints", 0.6f);
    Shoot(E_UIType::Aimer, {}, "aimer_stock", 0.6f);
    Qiv_LocalData running = MenuHarness::NewRecord();
    // Set relative to the present time, so the aimer still counts as running whenever the test is
    // run.
    running.m_Int_AimerEndTime = Dot::ConvertDateTimeToLong() + 425;
    Shoot(E_UIType::Aimer, {}, "aimer_running", 0.6f, running);
}
