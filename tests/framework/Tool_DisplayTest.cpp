/*
 * Plays the coin flights of Tool_Display on an opened main menu and watches what a player would
 * notice: the counter, the coins, the sounds, the effects and the drawing order. The fixture
 * builds a bar with an icon and a counter, starts a flight as a routine on the screen, and steps
 * the engine frame by frame while recording changes. Log output is drained as it goes, so a sound
 * can be tied to the frame in which it played. Several tests run flights one after another on the
 * same bar, so a flight has to finish before the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Particles.h"
#include "engine/motion/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Tool_Display.h"
#include "support/ScreenHarness.h"

using namespace qiv;
using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::ScreenHarness;

namespace {

// A coin counter on the main menu (the caller of the flights): a panel holding the coin icon and its count.
class Tool_DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the random draws repeat from run to run.
        Random::Seed(7);
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Settle();
        screen = h.Screen(E_UIType::Main)->gameObject();
        bar = GameObject::Create("Bar", screen);
        // Before and After bracket the icon, so sibling indices show on which side of it the coins
        // are inserted.
        GameObject::Create("Before", bar)->AddComponent<Image>();
        icon = GameObject::Create("Icon", bar);
        icon->AddComponent<Image>();
        icon->transform().SetPosition({440, 900, 0});
        // A scale other than 1 shows what a flight leaves behind: PlayFlyCoin ends at this 0.9,
        // the reserve version at 1.
        icon->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
        GameObject::Create("After", bar)->AddComponent<Image>();
        count = GameObject::Create("Count", bar)->AddComponent<Text>();
        // Drops what opening the screen logged, so the first read during a flight holds only the
        // flight's own entries.
        h.TakeLog();
    }

    // The counter text is set first because the routine runs up to its first wait as soon as it
    // starts. The routine belongs to the screen, so hiding the screen stops it. Without a coin
    // argument the shipped template is used.
    void Fly(int amount, const std::string& counter, GameObject* coin = nullptr) {
        count->SetText(counter);
        StartRoutine(screen, Tool_Display::PlayFlyCoin(10, coin ? coin : Fm()->m_Prefab_Coin.get(), {0, 0, 0},
                                                       icon->transform().position(), &icon->transform(), count,
                                                       amount, 7, 0.045f));
    }
    void FlyReserve(int amount, const std::string& counter, std::function<void()> done) {
        count->SetText(counter);
        StartRoutine(screen, Tool_Display::PlayFlyCoinByCoinsReserve(
                                 10, Fm()->m_Prefab_Coin.get(), {0, 0, 0}, icon->transform().position(),
                                 &icon->transform(), count, amount, std::move(done), 7, 0.045f));
    }
    static Qiv_FrameManager* Fm() { return Qiv_FrameManager::GetInstance(); }

    // Collects the live coins in sibling order. Objects already marked for destruction are still
    // children for the moment and must not count. The match is by name, so a template that a test
    // builds itself has to be called CoinsAn.
    std::vector<GameObject*> Coins() const {
        std::vector<GameObject*> out;
        for (std::size_t i = 0; i < bar->childCount(); ++i)
            if (GameObject* c = bar->GetChild(i); c->name() == "CoinsAn(Clone)" && !c->destroying())
                out.push_back(c);
        return out;
    }
    int Named(GameObject* under, const std::string& name) const {
        int n = 0;
        for (std::size_t i = 0; i < under->childCount(); ++i)
            if (under->GetChild(i)->name() == name && !under->GetChild(i)->destroying()) ++n;
        return n;
    }
    int PickCoins(const std::string& log) const {
        int n = 0;
        for (std::size_t at = log.find("sound:pickcoin"); at != std::string::npos;
             at = log.find("sound:pickcoin", at + 1))
            ++n;
        return n;
    }

    // What happens frame by frame until the flight is over: counter values as they change, whether
    // "pickcoin" played at that landing, the most coins seen at once.
    struct Watch {
        // One entry for each frame in which the counter changed, with sounded holding the matching
        // flag at the same index. Two landings in one frame would merge into a single entry.
        std::vector<long long> values;
        std::vector<bool> sounded;
        std::size_t mostCoins = 0;
        // Stays -1 until coins have been seen and are all gone again.
        float lastCoinGone = -1;
    };
    // Runs for the whole time given, even when the flight ends sooner, so effects get time to
    // clear up and late changes are still caught.
    Watch RunFlight(float seconds = 4.0f) {
        Watch w;
        std::string last = count->text();
        bool hadCoins = false;
        // Falls back to 1/60 when the frame time is 0, since the loop would otherwise not advance.
        for (float t = 0; t < seconds; t += Time::deltaTime() > 0 ? Time::deltaTime() : 1.0f / 60) {
            Engine::Instance().RunFrames(1);
            const std::string log = h.TakeLog();
            if (count->text() != last) {
                last = count->text();
                // Converted only after a change, so a counter such as FULL that stays as it is
                // never reaches the conversion, which would throw.
                w.values.push_back(std::stoll(last));
                w.sounded.push_back(PickCoins(log) > 0);
            }
            const std::size_t coins = Coins().size();
            w.mostCoins = std::max(w.mostCoins, coins);
            // Tests hadCoins before it is updated, so the frames before the first coin appears do
            // not count as the end.
            if (hadCoins && coins == 0 && w.lastCoinGone < 0) w.lastCoinGone = Time::time();
            hadCoins = hadCoins || coins > 0;
        }
        return w;
    }

    ScreenHarness h;
    GameObject* screen = nullptr;
    GameObject* bar = nullptr;
    GameObject* icon = nullptr;
    Text* count = nullptr;
};

}  // namespace

TEST_F(Tool_DisplayTest, CoinCountShareAndRemainderFollowTheAmount) {
    struct Case {
        int amount;
        long long start;
        std::size_t coins;
        int share, remainder;
    };
    // The number of coins rises with the amount, then share and remainder follow by integer
    // division: 550 over 20 coins gives 27 each and 10 left over, 5000 over 30 gives 166 and 20.
    // The neighbours 100 and 101, and 5000 and 5001, sit on either side of a step.
    const Case cases[] = {
        {100, 0, 10, 10, 0},   {101, 250, 20, 5, 1},    {550, 3, 20, 27, 10},   {5000, 0, 30, 166, 20},
        {5001, 0, 40, 125, 1}, {10001, 9, 50, 200, 1},  {0, 40, 10, 0, 0},
    };
    for (const Case& c : cases) {
        Fly(c.amount, std::to_string(c.start));
        Watch w = RunFlight();
        EXPECT_EQ(w.mostCoins, c.coins) << c.amount;
        EXPECT_EQ(count->text(), std::to_string(c.start + c.amount)) << c.amount;
        EXPECT_TRUE(Coins().empty()) << c.amount;
        // An amount of 0 still sends ten coins, but the text never changes, so there are no
        // entries to compare.
        if (c.share == 0) {
            EXPECT_TRUE(w.values.empty()) << c.amount;
            continue;
        }
        // Every coin adds its share as it lands; coin 0, the last, adds the remainder at the end of its path.
        ASSERT_EQ(w.values.size(), c.coins + (c.remainder ? 1 : 0)) << c.amount;
        long long before = c.start;
        for (std::size_t i = 0; i < w.values.size(); ++i) {
            EXPECT_EQ(w.values[i] - before, i < c.coins ? c.share : c.remainder) << c.amount << " change " << i;
            before = w.values[i];
        }
    }
}

TEST_F(Tool_DisplayTest, EveryThirdCoinPlaysTheSoundCountingFromTheLastOneLaunched) {
    Fly(550, "0");
    Watch w = RunFlight();
    ASSERT_EQ(w.sounded.size(), 21u);  // 20 landings, then the remainder
    EXPECT_FALSE(w.sounded.back());
    // Removing the remainder's entry leaves one entry for each landing, so the index can be turned
    // into a coin number.
    w.sounded.pop_back();
    std::vector<int> coinsWithSound;  // landing i is coin 19 - i
    for (std::size_t i = 0; i < w.sounded.size(); ++i)
        if (w.sounded[i]) coinsWithSound.push_back(19 - static_cast<int>(i));
    // The sound falls on coin numbers divisible by 3. The first landing, coin 19, is silent and
    // the second, coin 18, sounds.
    EXPECT_EQ(coinsWithSound, (std::vector<int>{18, 15, 12, 9, 6, 3, 0}));
}

TEST_F(Tool_DisplayTest, CoinsDrawBelowTheIconAndLandInEffectsAboveTheTopScreen) {
    const int screenOrder = h.Screen(E_UIType::Main)->gameObject()->GetComponent<Canvas>()->sortingOrder();
    Fly(100, "0");
    // The text shows the amount at the start.
    GameObject* text = bar->FindChild("FlyCoinText(Clone)");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Find("CointText")->GetComponent<Text>()->text(), "+100");
    EXPECT_NEAR(text->transform().position().x, 0, 0.01f);

    Engine::Instance().RunFor(0.19f);  // all ten spawned, none launched
    std::vector<GameObject*> coins = Coins();
    ASSERT_EQ(coins.size(), 10u);
    for (GameObject* c : coins) {
        // Later siblings draw on top, so an index between Before and the icon puts the coins
        // behind the icon but in front of what precedes it.
        EXPECT_LT(c->GetSiblingIndex(), icon->GetSiblingIndex());
        EXPECT_GT(c->GetSiblingIndex(), bar->FindChild("Before")->GetSiblingIndex());
        // The start is the origin, and the 7 that Fly passes limits the scatter on each axis.
        EXPECT_LE(std::abs(c->transform().position().x), 7.0f);
        EXPECT_LE(std::abs(c->transform().position().y), 7.0f);
    }
    Engine::Instance().RunFor(0.3f + 0.045f * 19);  // the first coins have landed
    GameObject* effect = icon->FindChild("Effect_CoinEffect(Clone)");
    ASSERT_NE(effect, nullptr);
    for (int n = 1; n <= 3; ++n) {
        auto* ps = effect->Find("Particle System (" + std::to_string(n) + ")")->GetComponent<ParticleSystem>();
        // The effect's order is relative to the screen's canvas, so the order is read from the
        // screen and not written as a fixed number.
        EXPECT_EQ(ps->sortingOrder, screenOrder + 4) << n;
    }
    // Effects, text and coins are all gone a second after the last landing.
    Engine::Instance().RunFor(2.5f);
    EXPECT_EQ(Named(icon, "Effect_CoinEffect(Clone)"), 0);
    EXPECT_EQ(Named(bar, "FlyCoinText(Clone)"), 0);
    EXPECT_TRUE(Coins().empty());
    EXPECT_NEAR(icon->transform().localScale().x, 0.9f, 1e-4f);
}

TEST_F(Tool_DisplayTest, TheReserveKeepsFullAndCompletesHalfASecondAfterTheLastCoin) {
    struct Case {
        const char* counter;
        int amount;
        const char* after;
    };
    // Text that says FULL stays untouched, while 40 grows by 20 * 5 + 1 = 101 to 141.
    const Case cases[] = {{"FULL", 101, "FULL"}, {"40", 101, "141"}};
    for (const Case& c : cases) {
        float doneAt = -1;
        int done = 0;
        FlyReserve(c.amount, c.counter, [&] {
            ++done;
            doneAt = Time::time();
        });
        Engine::Instance().RunFor(0.25f);
        // The reverse of PlayFlyCoin: here the coins are placed after the icon and draw over it.
        for (GameObject* coin : Coins()) EXPECT_GT(coin->GetSiblingIndex(), icon->GetSiblingIndex());
        Watch w = RunFlight();
        EXPECT_EQ(count->text(), c.after);
        EXPECT_EQ(done, 1);
        // Stops if no end of the flight was seen, since the difference below would then be taken
        // from the -1 marker.
        ASSERT_GT(w.lastCoinGone, 0);
        // The last coin is removed at the end of its frame, the completion starts that frame.
        EXPECT_NEAR(doneAt - w.lastCoinGone, 0.5f, 1.5f / 60) << c.counter;
        EXPECT_NEAR(icon->transform().localScale().x, 1.0f, 1e-4f);
    }
}

TEST_F(Tool_DisplayTest, ACallerHiddenMidFlightSpawnsNoMoreAndTheLaunchedCoinsLand) {
    struct Case {
        float hideAfter;
        bool someLanded;
    };
    // While spawning; while launching (the first coins already on their way).
    for (Case c : {Case{0.08f, false}, Case{0.7f, true}}) {
        // The previous round left the screen hidden, and a routine needs it active to run.
        screen->SetActive(true);
        Fly(550, "0");
        Engine::Instance().RunFor(c.hideAfter);
        const std::size_t spawned = Coins().size();
        EXPECT_GT(spawned, 0u);
        // Hiding the screen stops the routine that spawns and launches. Coins already on their way
        // still land and add their share, and the waiting ones must disappear as well.
        screen->SetActive(false);
        Engine::Instance().RunFor(3.0f);
        EXPECT_TRUE(Coins().empty()) << c.hideAfter;
        EXPECT_EQ(Named(bar, "FlyCoinText(Clone)"), 0) << c.hideAfter;
        EXPECT_EQ(Named(icon, "Effect_CoinEffect(Clone)"), 0) << c.hideAfter;
        // Each landing adds 27, so the counter tells how many coins arrived: 135 would mean five.
        // Had the remainder of 10 been added, the modulo check below would see it.
        const long long landed = std::stoll(count->text()) / 27;
        EXPECT_EQ(landed > 0, c.someLanded) << c.hideAfter;
        EXPECT_EQ(std::stoll(count->text()) % 27, 0) << "no remainder without coin 0";
        EXPECT_LT(landed, 20);
    }
}

TEST_F(Tool_DisplayTest, WithoutACoinTemplateTheAmountAndTheCompletionComeAtOnce) {
    LogCapture log;
    int done = 0;
    count->SetText("10");
    StartRoutine(screen, Tool_Display::PlayFlyCoinByCoinsReserve(10, nullptr, {0, 0, 0}, {0, 0, 0},
                                                                 &icon->transform(), count, 101,
                                                                 [&] { ++done; }, 7, 0.045f));
    // No frame has run yet, so the full amount, 10 + 101, is added as soon as the routine starts.
    EXPECT_EQ(count->text(), "111");
    EXPECT_TRUE(log.Contains("no coin template"));
    // The completion keeps its half-second delay without any coins: not yet after 0.45 seconds,
    // but done after 0.55.
    Engine::Instance().RunFor(0.45f);
    EXPECT_EQ(done, 0);
    Engine::Instance().RunFor(0.1f);
    EXPECT_EQ(done, 1);
}

TEST_F(Tool_DisplayTest, ACounterThatIsNoNumberStaysAndTheFlightGoesOn) {
    LogCapture log;
    Fly(100, "12a");
    RunFlight();
    // The whole text must be a number; the leading 12 is not enough to add to.
    EXPECT_EQ(count->text(), "12a");
    EXPECT_TRUE(log.Contains("coin counter \"12a\" is not a number"));
    EXPECT_TRUE(Coins().empty());
}

TEST_F(Tool_DisplayTest, TheCoinSpinsWholeLoopsAndAClipWithoutLengthStopsAtOnce) {
    // The shipped coin spins while it flies.
    Fly(100, "0");
    Engine::Instance().RunFor(0.15f);
    EXPECT_FALSE(Coins().front()->GetComponent<Animator>()->enabled());  // not before its launch
    Engine::Instance().RunFor(0.3f);
    // Coins are launched from the last sibling backwards, so back() is the first to fly and
    // front() the last.
    EXPECT_TRUE(Coins().back()->GetComponent<Animator>()->enabled());
    // Lets this flight finish, since its coins share name and parent with those of the next one.
    RunFlight();

    // A coin whose clip lasts 0 s: no loops, the animator is switched off on the first frame of the flight.
    auto coin = GameObject::CreateDetached("CoinsAn");
    auto* img = GameObject::Create("Img_coin", coin.get())->AddComponent<Image>();
    img->SetColor({1, 0, 0, 1});
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip still;
    still.name = "Still";
    // Looping with length 0 is the edge case: a number of whole loops cannot be found by dividing
    // by this length.
    still.length = 0;
    still.loop = true;
    controller->AddClip(still);
    auto* anim = coin->AddComponent<Animator>();
    anim->SetController(controller);
    // Switched off in the template like the shipped coin, whose animator is also off until launch.
    anim->SetEnabled(false);
    Fly(100, "5", coin.get());
    Engine::Instance().RunFor(0.33f);  // ten spawned, 0.2 s, the first launched
    std::vector<GameObject*> coins = Coins();
    ASSERT_EQ(coins.size(), 10u);
    Engine::Instance().RunFrames(2);
    EXPECT_FALSE(coins.back()->GetComponent<Animator>()->enabled());
    RunFlight();
    // Ten coins of 10 on top of 5: the landing and the count do not depend on the animation.
    EXPECT_EQ(count->text(), "105");
    EXPECT_TRUE(Coins().empty());
}
