// The hidden-words pop-up and the level list on shipped levels, opened through the screen manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Tool_Load.h"
#include "game/PopUI_HiddenWords.h"
#include "game/UI_LevelList.h"
#include "sdk/QivInternalCode.h"
#include "support/LevelScreenHarness.h"

using qiv::GameObject;
using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::IndexOf;

namespace {

// Opens the hidden-words pop-up and the level list over a Main screen and checks the rows,
// counters and buttons they show. The tests write found words, chest count or current level into
// the shared save data first, because the screens are judged by what they show once opened. The
// open helpers mount a screen once and keep its component, so later openings exercise the same
// rows and pool. Rows() and Placed() read through those kept pointers and therefore need a
// successful open before them.
class HiddenScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        h = std::make_unique<qiv::test::ScreenHarness>();
        host = qiv::ScriptedHost::Install();
        // The save data is a singleton, so assigning a fresh object keeps words, chest count and
        // level of an earlier test out of this one.
        Qiv_LocalData::GetInstance() = Qiv_LocalData();
        // Recording screens for the follow-ups.
        h->Mount(E_UIType::OpenChest, E_UIType::Pause);
        h->Mount(E_UIType::Game, E_UIType::Shop);
        // Main lies at the bottom of the screen chain; the chest test relies on it when it expects
        // "OpenChest<Main".
        h->Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h->Settle();
    }
    void TearDown() override { h.reset(); }
    static Qiv_LocalData& Data() { return Qiv_LocalData::GetInstance(); }

    // Mounts on the first call and reuses that component afterwards, so a reopening meets the rows
    // and pool left by the previous one. Returns null without opening when the mount or the
    // component lookup fails, hence the ASSERT_NE around first calls.
    PopUI_HiddenWords* OpenPopUp(int level) {
        if (!popup) {
            Qiv_Component_UI* ui = h->Mount(E_UIType::HiddenWords);
            popup = ui ? ui->gameObject()->GetComponent<PopUI_HiddenWords>() : nullptr;
        }
        if (popup) h->Manager().OpenUI(E_UIType::HiddenWords, E_UIKinds::PopUi, {level});
        h->Settle();
        return popup;
    }
    // Row texts in list order, colour markup included. An empty result means the pop-up holds no
    // rows; popup itself must not be null.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (auto& r : popup->m_List_HiddenWords) out.push_back(r->GetComponentInChildren<qiv::Text>()->text());
        return out;
    }
    // Takes no level: the range comes from m_Int_CurLevel in the save data, so a test sets that
    // before calling.
    UI_LevelList* OpenList() {
        if (!list) {
            Qiv_Component_UI* ui = h->Mount(E_UIType::LevelList);
            list = ui ? ui->gameObject()->GetComponent<UI_LevelList>() : nullptr;
        }
        if (list) h->Manager().OpenUI(E_UIType::LevelList, E_UIKinds::UI);
        h->Settle();
        return list;
    }
    // The placed rows: row number -> item.
    std::vector<Item_LevelList*> Placed() const {
        // One slot per listed level. A slot stays null while no object stands on that row, which
        // is how the tests tell rows out of view.
        std::vector<Item_LevelList*> out(list->levelIndexs.size(), nullptr);
        for (auto& ref : list->items)
            if (Item_LevelList* item = ref.get(); item && item->GetTag() >= 0) {
                // A second object with the same tag is reported here and then overwrites the
                // first, so the scan goes on after the failure.
                EXPECT_EQ(out[static_cast<std::size_t>(item->GetTag())], nullptr) << "two objects on one row";
                out[static_cast<std::size_t>(item->GetTag())] = item;
            }
        return out;
    }

    std::shared_ptr<qiv::ScriptedHost> host;
    std::unique_ptr<qiv::test::ScreenHarness> h;
    PopUI_HiddenWords* popup = nullptr;
    UI_LevelList* list = nullptr;
};

using HiddenWords = HiddenScreens;
using LevelList = HiddenScreens;

}  // namespace

TEST_F(HiddenWords, RowsFollowTheDictionaryFoundWordsInGold) {
    const int large = IndexOf(1, 6);
    // One of three words is found. The save holds just GRAB, yet it appears in the middle row, so
    // the order comes from the level's dictionary; the others show one question mark per letter.
    Data().GetLevelHideWords(large) = {"GRAB"};
    // A chest needs 10 words, so 3 gives a fill of 0.3 and the text "3/10".
    Data().m_Int_WordsChestCount = 3;
    ASSERT_NE(OpenPopUp(large), nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"????", "<color=#FFCC00>GRAB", "????"}));
    EXPECT_EQ(popup->m_UTxMP_HintWords->text(), "Hidden words in this level: <color=#FFF9D4>1/3</color>");
    EXPECT_TRUE(popup->m_UObj_ProgressContent->activeSelf());
    EXPECT_FALSE(popup->m_UObj_ClaimBtn->activeSelf());
    EXPECT_FLOAT_EQ(popup->m_UImg_Progress->fillAmount(), 0.3f);
    EXPECT_EQ(popup->m_UTxMP_Progress->text(), "3/10");

    // Reopened on a level without hidden words: the rows go back to the pool, none is shown.
    std::vector<GameObject*> before;
    // The addresses are kept for identity checks: the old rows must turn inactive, and the third
    // opening must show these very objects.
    for (auto& r : popup->m_List_HiddenWords) before.push_back(r.get());
    h->Manager().CloseTopInUI();
    OpenPopUp(IndexOf(1, 1));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(popup->m_UTxMP_HintWords->text(), "Hidden words in this level: <color=#FFF9D4>0/0</color>");
    // The three rows of 1-6 are counted under the pop-up's own pool key.
    EXPECT_EQ(Qiv_Manager_Pool::GetInstance().Count(PopUI_HiddenWords::STR_POOL_HIDDEN_WORDS_KEY), 3u);
    for (GameObject* g : before) EXPECT_FALSE(g->activeSelf());
    // And back on 1-6: the same three rows serve again.
    h->Manager().CloseTopInUI();
    OpenPopUp(large);
    ASSERT_EQ(popup->m_List_HiddenWords.size(), 3u);
    for (auto& r : popup->m_List_HiddenWords) EXPECT_NE(std::find(before.begin(), before.end(), r.get()), before.end());

    // A level the loader cannot give: no rows, 0/0.
    h->Manager().CloseTopInUI();
    OpenPopUp(-1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(popup->m_UTxMP_HintWords->text(), "Hidden words in this level: <color=#FFF9D4>0/0</color>");
}

TEST_F(HiddenWords, AFullChestOffersClaimWhichOpensTheChestScreenAlone) {
    // 12 is past the 10 needed, so the claim button takes the place of the progress bar.
    Data().m_Int_WordsChestCount = 12;
    ASSERT_NE(OpenPopUp(IndexOf(1, 6)), nullptr);
    EXPECT_FALSE(popup->m_UObj_ProgressContent->activeSelf());
    EXPECT_TRUE(popup->m_UObj_ClaimBtn->activeSelf());
    // Drops what was logged while opening, so the search at the end can match just the screen
    // opened by the tap.
    h->TakeLog();
    ASSERT_TRUE(qiv::Input::Tap(popup->m_UObj_ClaimBtn.get()));
    h->Frames(2);
    h->Settle();
    EXPECT_FALSE(h->Shown(E_UIType::HiddenWords));
    EXPECT_EQ(h->Chain(), "OpenChest<Main");
    EXPECT_NE(h->TakeLog().find("OpenChest.ReadyInUI[enum"), std::string::npos);
}

TEST_F(LevelList, ReachedLevelsWithHiddenWordsPlacedByTheWindow) {
    // The current level counts as reached: the list ends with index 12 itself and starts at 5,
    // giving eight rows.
    Data().m_Int_CurLevel = 12;
    const int large = IndexOf(1, 6);
    Data().GetLevelHideWords(large) = {"STAR", "GRAB", "BITS"};
    ASSERT_NE(OpenList(), nullptr);
    EXPECT_EQ(list->levelIndexs, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    GameObject* content = list->contentRTrans.get();
    // Eight rows of 169 plus 270 of margin make a content height of 1622.
    EXPECT_FLOAT_EQ(content->transform().sizeDelta().y, 8 * 169 + 270);
    const auto placed = Placed();
    ASSERT_NE(placed[0], nullptr);
    EXPECT_EQ(placed[0]->levelCountTx->text(), "LEVEL 6");
    EXPECT_EQ(placed[0]->progressTx->text(), "3/3");
    EXPECT_EQ(placed[0]->progressTx->color(), Item_LevelList::kAllFound) << "every word found: green";
    // Row 0 sits 270 below the content's top edge, measured from its centre: 811 - 270 = 541.
    EXPECT_FLOAT_EQ(placed[0]->transform().anchoredPosition().y, 0.5f * (8 * 169 + 270) - 270);
    ASSERT_NE(placed[1], nullptr);
    EXPECT_EQ(placed[1]->levelCountTx->text(), "LEVEL 7");
    // Nothing is saved for this level, so its counter stays white.
    EXPECT_EQ(placed[1]->progressTx->color(), (qiv::Color{1, 1, 1, 1}));
    bool shown = false;
    // Other analytics events may have been sent too, so one match among the texts is enough.
    for (const std::string& t : host->TextsOf(QivInternalCode::GA_EVENT)) shown |= t.find("wordListShow") != std::string::npos;
    EXPECT_TRUE(shown);

    // Play opens the level screen on the row's level.
    h->TakeLog();
    ASSERT_TRUE(qiv::Input::Tap(placed[1]->gameObject()->FindChild("UBtn_Play")));
    h->Frames(2);
    EXPECT_NE(h->TakeLog().find("Game.ReadyInUI[enum"), std::string::npos);
}

TEST_F(LevelList, ScrollingToTheEndReusesRowObjects) {
    const int last = Qiv_Config::GetInstance()->m_Int_LevelCount - 1;
    Data().m_Int_CurLevel = last;
    ASSERT_NE(OpenList(), nullptr);
    // A shipped level without hidden words, inside the reached range. Its data is checked first,
    // so that its absence from the list proves the filter and not a wrong index.
    const int skipped = IndexOf(2, 9);
    ASSERT_GE(skipped, 0);
    EXPECT_EQ(Tool_Load::GetLevelData(skipped, E_UIType::Game)->hideWordCount, 0);
    EXPECT_EQ(std::count(list->levelIndexs.begin(), list->levelIndexs.end(), skipped), 0) << "2-9 has no hidden words";
    EXPECT_TRUE(std::is_sorted(list->levelIndexs.begin(), list->levelIndexs.end()));
    const std::size_t made = list->items.size();
    ASSERT_GT(list->levelIndexs.size(), made) << "only the rows in view have objects";
    GameObject* content = list->contentRTrans.get();
    // This h is the height of the scroll window and hides the harness member of the same name
    // until the test ends.
    const float h = list->scrollRTrans->transform().rect().height;
    const float end = content->transform().sizeDelta().y - h;
    // Steps of 120 are shorter than the row pitch, so no row is jumped over on the way down.
    for (float y = 0; y <= end; y += 120) {
        content->transform().SetAnchoredPosition({0, y});
        list->UpdateScrollUI();
        // Called for its check that no two objects share a row; the result is not needed.
        Placed();
    }
    // The loop can stop up to one step short of the end, so the last position is set exactly.
    content->transform().SetAnchoredPosition({0, end});
    list->UpdateScrollUI();
    // A window of h shows at most (h + two half rows) / 169 + 2 rows, partly.
    EXPECT_LE(list->items.size(), static_cast<std::size_t>((h + 2 * UI_LevelList::kHalfRow) / UI_LevelList::kPitch) + 2)
        << "rows that left the window are reused";
    // Comparing with half the list shows that the object count follows the window and not the
    // number of levels.
    EXPECT_LT(list->items.size(), list->levelIndexs.size() / 2);
    const auto placed = Placed();
    ASSERT_NE(placed.back(), nullptr);
    EXPECT_EQ(placed.back()->levelIndex, list->levelIndexs.back());
    // The first row has left the window, so no object carries its tag any longer.
    EXPECT_EQ(placed.front(), nullptr);
}
