// The tutorial's guide screen from its shipped template over the real level screen: lessons played by taps
// and drags at screen points, the typed narrator line, the target-words tip's countdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool.h"
#include "engine/platform/Assets.h"
#include "game/Component_Game_Guide.h"
#include "game/Component_Game_InputWords.h"
#include "game/Guide_TargetWords.h"
#include "game/Item_Game_PropBtn.h"
#include "game/Item_Game_WordButton.h"
#include "game/UI_Game.h"
#include "sdk/QivInternalCode.h"
#include "support/LevelScreenHarness.h"

using qiv::GameObject;
using qiv::Vec2;
using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using Type = Component_Game_Guide::E_GuideType;
using First = Component_Game_Guide::E_FirstLevelState;

namespace {

class Guide : public qiv::test::LevelScreenFixture {
  protected:
    // The lesson kinds, over the fixture's typing helper of that name.
    using Type = Component_Game_Guide::E_GuideType;

    void SetUp() override {
        LevelScreenFixture::SetUp();
        // The shipped guide screen, not the harness's stand-in.
        namespace fs = std::filesystem;
        const fs::path stub = fs::path(h->AssetRoot()) / "Canvas_UI/Canvas_GameGuide.json";
        fs::remove(stub);
        fs::create_symlink(fs::path(qiv::Assets::DefaultRoot()) / "Canvas_UI/Canvas_GameGuide.json", stub);
    }

    // Level index `level` in play, then the lesson opened over it.
    void PlayWithLesson(int level, Type type) {
        Play(level);
        if (HasFatalFailure()) return;
        h->Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI, {static_cast<int>(type)});
        guide = Guide_();
        ASSERT_NE(guide, nullptr);
        RunFor(0.6f);
    }
    Component_Game_Guide* Guide_() {
        Qiv_Component_UI* ui = h->Screen(E_UIType::GameGuide);
        return ui ? ui->gameObject()->GetComponent<Component_Game_Guide>() : nullptr;
    }
    GameObject* InGuide(const char* path) { return h->Screen(E_UIType::GameGuide)->gameObject()->Find(path); }
    std::string Line() const { return guide->m_UTxMP_Des->text(); }
    bool GuideMask() const { return Masked(Canvas_Mask::E_MaskType::Guide); }
    std::vector<std::string> Steps(const std::string& event) const {
        std::vector<std::string> out;
        for (const qiv::Json& j : Events(event)) out.push_back(j.value("node", ""));
        return out;
    }
    void Drag(Vec2 from, Vec2 to) {
        DragFromTo(from, to);
        Drop(to);
    }

    Component_Game_Guide* guide = nullptr;
};

}  // namespace

// The first level's lesson by a player's taps: lines completed then advanced, the puzzle word and the board lifted
// and put back, two letters, the card prompt, the drag to "OUT", the guide closed with nothing left lifted.
TEST_F(Guide, FirstLevelLessonPlayedByTaps) {
    qiv::LogCapture log;
    PlayWithLesson(0, Type::FirstLevel);
    GameObject* ok = InGuide("UImg_Ok");
    GameObject* wordPanel = game->m_UGObj_WordPanel.get();
    GameObject* content = game->m_UObj_Content.get();
    GameObject* const wordHome = wordPanel->parent();

    EXPECT_FALSE(GuideMask()) << "the first line lifts the mask";
    EXPECT_LT(Line().size(), guide->m_Str_Describe.size()) << "typed, not shown at once";
    TapAt(ok);
    EXPECT_EQ(Line(), guide->m_Str_Describe) << "a first tap completes the line";
    EXPECT_EQ(guide->m_E_FirstLevelState, First::WelcomeA);
    TapAt(ok);
    EXPECT_EQ(guide->m_E_FirstLevelState, First::WelcomeB);
    RunFor(3);
    TapAt(ok);
    RunFor(1);
    EXPECT_EQ(guide->m_E_FirstLevelState, First::IntroduceTargetWords);
    EXPECT_EQ(wordPanel->parent(), guide->m_UTrans_Bg.get()) << "the puzzle word in the spotlight";
    RunFor(4);
    TapAt(ok);
    RunFor(1);
    EXPECT_EQ(wordPanel->parent(), wordHome);
    EXPECT_EQ(content->parent(), guide->m_UTrans_Bg.get()) << "the board in the spotlight";
    RunFor(4);
    TapAt(ok);
    RunFor(1);
    EXPECT_EQ(guide->m_E_FirstLevelState, First::TipsInputWordA);
    EXPECT_EQ(content->parent(), game->gameObject());
    ASSERT_TRUE(guide->m_UGObj_GuidHand->activeSelf()) << "the hand over letter 0";

    // The hand taps letter 0; letter 1 is tapped on the board itself.
    TapAt(InGuide("GuidHand/Hand"));
    EXPECT_EQ(game->m_Str_InputWords.size(), 1u);
    RunFor(1);
    EXPECT_EQ(guide->m_E_FirstLevelState, First::TipsInputWordB);
    TapAt(game->m_List_WordButton[1]->gameObject());
    EXPECT_EQ(game->m_Str_InputWords, "IN");
    RunFor(2);
    EXPECT_EQ(guide->m_E_FirstLevelState, First::ClickPropCard);

    // The lifted card: a tap on it advances even while the line is typed.
    Item_Game_PropBtn* card = game->m_Array_PropBtn[0].get();
    EXPECT_EQ(card->gameObject()->parent(), guide->m_URTrans_Jiantou->parent());
    TapAt(InGuide("ArrowHolder/UBtn_Prop"));
    EXPECT_EQ(guide->m_E_FirstLevelState, First::MovePropCard);
    RunFor(1);
    EXPECT_FALSE(GuideMask());
    EXPECT_TRUE(guide->m_USkeGra_MoveHand->gameObject()->activeSelf()) << "the drag hand";

    Component_Game_InputWords* row = game->m_Script_InputWords.get();
    Drag(qiv::Input::CenterOf(card->m_UImg_PropBtn->gameObject()), row->transform().LocalToScreen({0, 0}));
    for (int i = 0; i < 300 && h->Manager().GetTopInUIType() != E_UIType::Game; ++i) h->Frames(1);
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game) << "the lesson closed itself at OUT";
    RunFor(3);
    for (GameObject* g : {wordPanel, content, card->gameObject(), game->m_Array_PropName[0]->gameObject()})
        EXPECT_FALSE(g->IsChildOf(h->Screen(E_UIType::GameGuide)->gameObject())) << g->name();
    EXPECT_FALSE(Tool::MaskIsVisible());
    EXPECT_EQ(Steps("guideSynonym"), (std::vector<std::string>{"explain_1", "click_1", "click_2", "move"}));
    for (auto& [level, text] : log.lines()) EXPECT_NE(level, qiv::LogLevel::Error) << text;
}

// A rich-text tag is typed whole, together with the character after it.
TEST_F(Guide, TypewriterShowsTagsWhole) {
    PlayWithLesson(3, Type::SecondLevel);
    const std::string& line = guide->m_Str_Describe;
    const std::size_t tag = line.find("<color");
    ASSERT_NE(tag, std::string::npos);
    std::vector<std::string> seen;
    for (int i = 0; i < 400 && Line().size() < line.size(); ++i) {
        seen.push_back(Line());
        h->Frames(1);
    }
    const std::string upToF = line.substr(0, line.find('>', tag) + 2);
    EXPECT_EQ(upToF.back(), 'F');
    bool partialTag = false;
    for (const std::string& s : seen)
        if (s.size() > tag && s.size() < upToF.size()) partialTag = true;
    EXPECT_FALSE(partialTag) << "no frame shows half a tag";
    EXPECT_TRUE(line.starts_with(seen.back()));
}

// The target-words tip: 3, 2, 1 under the Guide mask, then "Got it"; one tap advances once.
TEST_F(Guide, TargetTipCountsDownThenTakesOneTap) {
    PlayWithLesson(3, Type::SecondLevel);
    TapAt(InGuide("UImg_Ok"));
    TapAt(InGuide("UImg_Ok"));
    ASSERT_EQ(guide->m_E_SecondLevelState, Component_Game_Guide::E_SecondLevelState::TipPic);
    Guide_TargetWords* tip = guide->m_tipTargetWords.get();
    ASSERT_TRUE(tip->gameObject()->activeInHierarchy());
    GameObject* gotIt = InGuide("TipTargetWords/Panel/UBtn_GotIt");
    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
        labels.push_back(tip->countDownTx->text());
        EXPECT_TRUE(GuideMask());
        TapAt(gotIt);
        EXPECT_EQ(guide->m_E_SecondLevelState, Component_Game_Guide::E_SecondLevelState::TipPic);
        RunFor(1.0f);
    }
    EXPECT_EQ(labels[0].rfind("Got it <font=\"LiberationSans SDF\"><size=38><b><voffset=7>(3)", 0), 0u);
    EXPECT_NE(labels[1].find("(2)"), std::string::npos);
    EXPECT_NE(labels[2].find("(1)"), std::string::npos);
    EXPECT_EQ(tip->countDownTx->text(), "Got it");
    EXPECT_FALSE(GuideMask());
    TapAt(gotIt);
    EXPECT_EQ(guide->m_E_SecondLevelState, Component_Game_Guide::E_SecondLevelState::TipsInputWordA);
    TapAt(gotIt);
    EXPECT_EQ(guide->m_E_SecondLevelState, Component_Game_Guide::E_SecondLevelState::TipsInputWordA);
}

// A guide opened again mid-lesson replaces the first; what the first had lifted goes home, not with it.
TEST_F(Guide, ReopenedMidLessonPutsLiftedPartsBack) {
    PlayWithLesson(1, Type::FourLevel);
    GameObject* content = game->m_UObj_Content.get();
    ASSERT_EQ(content->parent(), guide->m_UTrans_Bg.get());
    h->Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI, {static_cast<int>(Type::LuckyCard)});
    h->Frames(2);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->parent(), game->gameObject());
    EXPECT_TRUE(content->activeInHierarchy());
}

// The second level's lesson: the word typed for the player, a tap on the tap-anywhere area goes on without the
// shown action, the hand on Respell clears the word.
TEST_F(Guide, FourLevelLessonByTaps) {
    PlayWithLesson(1, Type::FourLevel);
    RunFor(2.5f);
    EXPECT_EQ(game->m_Str_InputWords, "COOL");
    ASSERT_EQ(Line(), guide->m_Str_Describe);
    TapAt(InGuide("UImg_Ok"));
    EXPECT_EQ(guide->m_E_FourLevelState, Component_Game_Guide::E_FourLevelState::ClickResetInputStr);
    RunFor(1.5f);
    TapAt(InGuide("GuidHand/Hand"));
    EXPECT_EQ(guide->m_E_FourLevelState, Component_Game_Guide::E_FourLevelState::Good);
    EXPECT_TRUE(game->m_Str_InputWords.empty());
}

// Two quick taps (the hand, then the tap-anywhere area before the Respell hand shows) leave no stale hand over
// Respell in the last step, where a hand tap does nothing.
TEST_F(Guide, FourLevelQuickTapsLeaveNoStaleHand) {
    PlayWithLesson(1, Type::FourLevel);
    RunFor(2.5f);
    TapAt(InGuide("GuidHand/Hand"));
    ASSERT_EQ(guide->m_E_FourLevelState, Component_Game_Guide::E_FourLevelState::ClickResetInputStr);
    RunFor(0.3f);
    TapAt(InGuide("UImg_Ok"));
    ASSERT_EQ(guide->m_E_FourLevelState, Component_Game_Guide::E_FourLevelState::Good);
    RunFor(4.0f);
    EXPECT_FALSE(InGuide("GuidHand")->activeInHierarchy());
    EXPECT_EQ(Line(), guide->m_Str_Describe);
    TapAt(InGuide("UImg_Ok"));
    EXPECT_EQ(guide->m_E_FourLevelState, Component_Game_Guide::E_FourLevelState::End);
}

// A tap on before the first hand shows: that hand stays away in the later steps.
TEST_F(Guide, FourLevelTapBeforeTheFirstHandLeavesNoStaleHand) {
    PlayWithLesson(1, Type::FourLevel);
    for (int i = 0; i < 2; ++i) TapAt(InGuide("UImg_Ok"));  // the line whole, then on
    ASSERT_EQ(guide->m_E_FourLevelState, Component_Game_Guide::E_FourLevelState::ClickResetInputStr);
    RunFor(0.2f);
    TapAt(InGuide("UImg_Ok"));
    ASSERT_EQ(guide->m_E_FourLevelState, Component_Game_Guide::E_FourLevelState::Good);
    RunFor(4.0f);
    EXPECT_FALSE(InGuide("GuidHand")->activeInHierarchy());
}

// The second-level lesson as the level opens it (the tutorial switch on): it lifts the content while the
// level's entry animation still has to bring the card tray in; after the lesson the tray is in place.
TEST_F(Guide, LessonOpenedByTheLevelLetsItsEntryAnimationRun) {
    Qiv_FrameManager::GetInstance()->m_Is_Guide = true;
    h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, 1});
    for (int i = 0; i < 900 && !Guide_(); ++i) h->Frames(1);
    guide = Guide_();
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->m_E_GuideType, Type::FourLevel);
    for (int i = 0; i < 20 && guide->m_E_FourLevelState != Component_Game_Guide::E_FourLevelState::End; ++i) {
        RunFor(1.0f);
        if (InGuide("UImg_Ok")->activeInHierarchy()) TapAt(InGuide("UImg_Ok"));
    }
    RunFor(2.0f);
    ASSERT_EQ(guide->m_E_FourLevelState, Component_Game_Guide::E_FourLevelState::End);
    EXPECT_EQ(game->m_UObj_Content->parent(), game->gameObject());
    GameObject* tray = game->m_UObj_GamePropButtonPanel.get();
    ASSERT_NE(tray, nullptr);
    EXPECT_NEAR(tray->transform().anchoredPosition().y, -590, 0.5f);
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
}

// The typewriter by frame: several characters when enough time was collected, a tag whole with the character
// after it, a "<" without its ">" shows the rest, a tag at the end of the line has nothing after it.
TEST_F(Guide, TypewriterTable) {
    PlayWithLesson(0, Type::FirstLevel);
    const float dt = qiv::Engine::Instance().FrameDelta();
    struct Case {
        std::string line;
        float perFrame;  // characters the speed allows in one frame
        std::string afterOneFrame;
    };
    const Case cases[] = {
        {"ABCDEFG", 3.5f, "ABC"},
        {"A<b>BC", 2.5f, "A<b>B"},
        {"AB<bCD", 3.5f, "AB<bCD"},
        {"A<b>", 2.5f, "A<b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        guide->m_Str_Describe = c.line;
        guide->m_UTxMP_Des->SetText("");
        guide->m_Int_CurDescribeIndex = 0;
        guide->m_Float_CostShowDescribeTime = 0;
        guide->m_Float_ShowDescribeSpeed = dt / c.perFrame;
        guide->m_Bool_IsShowDescribe = true;
        h->Frames(1);
        EXPECT_EQ(Line(), c.afterOneFrame);
        h->Frames(10);
        EXPECT_EQ(Line(), c.line);
    }
}

// The first lesson ends on the typed word "OUT" exactly.
TEST_F(Guide, FirstLessonEndsOnOUTOnly) {
    PlayWithLesson(0, Type::FirstLevel);
    guide->m_E_FirstLevelState = First::MovePropCard;
    for (const char* word : {"out", "OUTR", "OU"}) {
        game->m_Str_InputWords = word;
        h->Frames(3);
        EXPECT_EQ(guide->m_E_FirstLevelState, First::MovePropCard) << word;
    }
    game->m_Str_InputWords = "OUT";
    h->Frames(3);
    EXPECT_EQ(guide->m_E_FirstLevelState, First::End);
}

// The narrator's voice plays with each line, and not at all in the test variant.
TEST_F(Guide, NoVoiceInTheTestVariant) {
    PlayWithLesson(0, Type::FirstLevel);
    for (bool ab : {false, true}) {
        guide->isABTest = ab;
        qiv::test::HookLog().clear();
        guide->UpdatePlayGameStateUI();
        h->Frames(2);
        bool voice = false;
        for (const std::string& line : qiv::test::HookLog()) voice |= line == "sound:VO_Welcome_01";
        EXPECT_EQ(voice, !ab) << (ab ? "test variant" : "normal");
    }
}

// Played again, the first level opens its lesson again.
TEST_F(Guide, ReplayingTheFirstLevelRunsItsLessonAgain) {
    Qiv_FrameManager::GetInstance()->m_Is_Guide = true;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, 0});
        for (int i = 0; i < 900 && !Guide_(); ++i) h->Frames(1);
        ASSERT_NE(Guide_(), nullptr);
        EXPECT_EQ(Guide_()->m_E_GuideType, Type::FirstLevel);
        EXPECT_EQ(Guide_()->m_E_FirstLevelState, First::WelcomeA);
        h->Manager().CloseUI(E_UIType::GameGuide);
        h->Settle();
    }
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
}

// The hidden-words lesson over level 1-6: the flipped hand at the hidden-words button, the dark layer to 0.8,
// the hand opens the pop-up; the line's tap closes the guide by type and the pop-up stays.
TEST_F(Guide, HiddenWordLessonOpensThePopUpAndLeavesItOpen) {
    ASSERT_NE(h->Mount(E_UIType::HiddenWords), nullptr);
    PlayWithLesson(5, Type::HiddenWord);
    RunFor(1.2f);
    GameObject* hand = InGuide("GuidHand");
    ASSERT_TRUE(hand->activeInHierarchy());
    EXPECT_LT(hand->transform().localScale().x, 0) << "flipped";
    GameObject* mask = InGuide("Bg_Mask");
    ASSERT_TRUE(mask->activeInHierarchy());
    EXPECT_NEAR(mask->GetComponent<qiv::Image>()->color().a, 0.8f, 0.01f);
    EXPECT_EQ(guide->m_UTrans_HiddenBtn->parent(), mask);
    TapAt(InGuide("GuidHand/Hand"));
    EXPECT_EQ(guide->m_E_HiddenWordState, Component_Game_Guide::E_HiddenWordState::IntroduceHiddenWord);
    EXPECT_NE(h->Screen(E_UIType::HiddenWords), nullptr);
    EXPECT_EQ(guide->m_UTrans_HiddenBtn->parent(), game->m_UObj_Content.get());
    RunFor(2.5f);
    if (Line() != guide->m_Str_Describe) TapAt(InGuide("UImg_Ok"));
    TapAt(InGuide("UImg_Ok"));
    RunFor(1.5f);
    EXPECT_FALSE(h->Screen(E_UIType::GameGuide) && h->Screen(E_UIType::GameGuide)->gameObject()->activeInHierarchy());
    ASSERT_NE(h->Screen(E_UIType::HiddenWords), nullptr);
    EXPECT_TRUE(h->Screen(E_UIType::HiddenWords)->gameObject()->activeInHierarchy());
    EXPECT_EQ(Steps("guideHidden"), (std::vector<std::string>{"click_1", "explain_1"}));
}

// The lucky-card lesson closes after one tap on its line.
TEST_F(Guide, LuckyCardLessonClosesAfterOneTap) {
    PlayWithLesson(1, Type::LuckyCard);
    RunFor(3.0f);
    if (Line() != guide->m_Str_Describe) TapAt(InGuide("UImg_Ok"));
    TapAt(InGuide("UImg_Ok"));
    RunFor(1.5f);
    EXPECT_FALSE(h->Screen(E_UIType::GameGuide)->gameObject()->activeInHierarchy());
}

// The lesson type comes as a number or as the enum; anything else runs no lesson.
TEST_F(Guide, LessonTypeArgument) {
    struct Case {
        qiv::ValueList args;
        Type type;
    };
    const Case cases[] = {{{5}, Type::HiddenWord},
                          {{Type::LuckyCard}, Type::LuckyCard},
                          {{"x"}, Type::Normal},
                          {{}, Type::Normal},
                          {{99}, Type::Normal}};
    for (const Case& c : cases) {
        h->Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI, c.args);
        h->Frames(2);
        ASSERT_NE(Guide_(), nullptr);
        EXPECT_EQ(Guide_()->m_E_GuideType, c.type);
        h->Manager().CloseTopInUI();
        h->Frames(2);
    }
}
