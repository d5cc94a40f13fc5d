/*
 * Checks the run state and the card figures that RAMData holds, then the ProgressBox that shows a
 * count as a bar, a label and a completion figure. The tests guard themselves with Fresh, so run
 * values and figures made in one do not reach the next. The figure tests ask the static lookup by
 * game model and compare its answers with the references RAMData keeps. The progress tests build a
 * box by hand and step engine time to look at it before, during and after a fill.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/motion/Skeleton.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/ProgressBox.h"
#include "meta/RAMData.h"

using qiv::Engine;
using qiv::GameObject;
using Kind = SubUI_Main_PersonalData_GameModel;

namespace {

// Each test on a fresh engine with the packaged assets.
struct Fresh {
    Fresh() {
        Engine::Reset();
        qiv::Assets::Reset();
    }
    // Runs also when a failed ASSERT returns from the test early, so the resets happen on that
    // path too.
    ~Fresh() {
        Engine::Reset();
        qiv::Assets::Reset();
    }
};

}  // namespace

TEST(RAMData, ARunStartsWithThreeHeartsAndNoLevelsOnEveryFreshEngine) {
    Fresh fresh;
    RAMData& run = RAMData::Get();
    EXPECT_EQ(run.MiniGameVitality, 3);
    EXPECT_EQ(run.MiniGameProgress, 0);
    EXPECT_EQ(RAMData::TriviaLevelCount, 10);
    run.MiniGameVitality = 1;
    run.MiniGameProgress = 2;
    EXPECT_EQ(RAMData::Get().MiniGameProgress, 2);  // one run, shared
    Engine::Reset();
    // Read through a new Get, so the check does not depend on whether the old reference outlives
    // the reset.
    EXPECT_EQ(RAMData::Get().MiniGameVitality, 3);
    EXPECT_EQ(RAMData::Get().MiniGameProgress, 0);
}

TEST(RAMData, CardFiguresAreMadeTogetherHiddenAndRemadeOnlyWhenGone) {
    Fresh fresh;
    qiv::LogCapture log;
    // Trivia has no figure of its own, yet after this lookup and the Get below all four references
    // are filled, though none of their models was asked for.
    EXPECT_EQ(RAMData::GetEventItemAn(Kind::Trivia), nullptr);
    RAMData& d = RAMData::Get();
    GameObject* figures[] = {d.EventItem_Wordsassociation_An.get(), d.EventItem_WordCollect_An.get(),
                             d.EventItem_Wordsort_An.get(), d.EventItem_Wordsearch_An.get()};
    for (GameObject* g : figures) {
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->parent(), nullptr);
    }
    EXPECT_EQ(Engine::Instance().roots().size(), 4u);

    struct Case {
        Kind model;
        GameObject* expect;
    };
    const Case cases[] = {{Kind::Association, figures[0]}, {Kind::Collect, figures[1]},
                          {Kind::Sort, figures[2]},        {Kind::WordSearch, figures[3]},
                          {Kind::Normal, nullptr},         {Kind::Trivia, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(RAMData::GetEventItemAn(c.model), c.expect);

    // A card destroyed with its figure: only that figure is made again.
    GameObject* card = GameObject::Create("Card");
    // As a child of the card the figure goes when the card goes. The frame run below completes the
    // destruction, and from then on figures[3] must not be dereferenced.
    figures[3]->SetParent(card);
    GameObject::Destroy(card);
    Engine::Instance().RunFrames(1);
    GameObject* search = RAMData::GetEventItemAn(Kind::WordSearch);
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(search->activeSelf());
    EXPECT_EQ(RAMData::GetEventItemAn(Kind::Association), figures[0]);
    EXPECT_EQ(RAMData::GetEventItemAn(Kind::Collect), figures[1]);
    EXPECT_EQ(RAMData::GetEventItemAn(Kind::Sort), figures[2]);
    // Three old figures and the remade one; the card itself no longer counts.
    EXPECT_EQ(Engine::Instance().roots().size(), 4u);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;
}

TEST(RAMData, AMissingFigureTemplateIsLoggedAndGivesNone) {
    Fresh fresh;
    qiv::Assets::SetRoot(testing::TempDir());
    qiv::LogCapture log;
    EXPECT_EQ(RAMData::GetEventItemAn(Kind::Collect), nullptr);
    EXPECT_TRUE(log.Contains("Event/EventItem_WordCollect_An"));
}

namespace {

// A box built as its template would be: bar, label and completion figure.
struct Box {
    ProgressBox* box = nullptr;
    qiv::Image* bar = nullptr;
    qiv::Text* label = nullptr;
    qiv::SkeletonAnimation* ok = nullptr;
    int played = 0;

    Box() {
        GameObject* root = GameObject::Create("ProgressBox");
        box = root->AddComponent<ProgressBox>();
        bar = GameObject::Create("Bar", root)->AddComponent<qiv::Image>();
        bar->SetType(qiv::Image::Type::Filled);
        label = GameObject::Create("Label", root)->AddComponent<qiv::Text>();
        GameObject* fig = GameObject::Create("Ok", root);
        ok = fig->AddComponent<qiv::SkeletonAnimation>();
        auto data = std::make_shared<qiv::SkeletonData>();
        data->Add("animation", 0.9f);
        ok->SetSkeletonData(data);
        // The handler keeps this Box's address, so a Box must not be copied or moved while its
        // figure can still start an animation.
        ok->onStart = [this](qiv::TrackEntry& e) {
            if (e.animationName() == "animation") ++played;
        };
        box->progressImg = bar;
        box->progressTxMP = label;
        box->m_SkeletonGraphic_Ok = ok;
    }
    bool figureShown() const { return ok->gameObject()->activeSelf(); }
};

}  // namespace

TEST(RAMData, ProgressBoxShowsTheCountAtOnce) {
    Fresh fresh;
    Box b;
    struct Case {
        int n, total;
        float fill;
        const char* label;
        bool figure;
    };
    // The last row steps back from full: the figure must hide again and the bar shrink to 3 / 15 =
    // 0.2.
    const Case cases[] = {{0, 15, 0, "0/15", false},
                          {7, 15, 7.0f / 15, "7/15", false},
                          {15, 15, 1, "15/15", true},
                          {3, 15, 0.2f, "3/15", false}};
    for (const Case& c : cases) {
        b.box->SetProgress(c.n, c.total);
        EXPECT_FLOAT_EQ(b.bar->fillAmount(), c.fill);
        EXPECT_EQ(b.label->text(), c.label);
        EXPECT_EQ(b.figureShown(), c.figure);
    }
    Engine::Instance().RunFrames(2);
    EXPECT_EQ(b.played, 0);  // shown full without its animation
}

TEST(RAMData, ProgressBoxFillsOverAFewTenthsAndCelebratesOnlyWhenFull) {
    Fresh fresh;
    for (int n : {3, 15}) {
        SCOPED_TRACE(n);
        Box b;
        b.box->SetProgress(0, 15);
        int called = 0;
        b.box->ToProgress(n, 15, [&] { ++called; });
        // Part of the way through, the bar has moved but the label keeps the old count and the
        // callback has not run. After 0.35 s in all, bar, label and callback are done, and the
        // figure has played once for 15 of 15 and not at all for 3 of 15.
        Engine::Instance().RunFor(0.15f);
        EXPECT_GT(b.bar->fillAmount(), 0.0f);
        EXPECT_LT(b.bar->fillAmount(), n / 15.0f);
        EXPECT_EQ(b.label->text(), "0/15");
        EXPECT_EQ(called, 0);
        Engine::Instance().RunFor(0.2f);
        EXPECT_FLOAT_EQ(b.bar->fillAmount(), n / 15.0f);
        EXPECT_EQ(b.label->text(), std::to_string(n) + "/15");
        EXPECT_EQ(called, 1);
        EXPECT_EQ(b.figureShown(), n == 15);
        EXPECT_EQ(b.played, n == 15 ? 1 : 0);
    }
}
