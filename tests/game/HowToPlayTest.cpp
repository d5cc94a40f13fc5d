// The how-to-play pop-up from its shipped template: the Next button through the five pages and its close,
// drag ends that turn a page or snap back, the ends of the strip, the reset at every opening, and drag ends
// of other paged views.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "game/PopUI_HowToPlay.h"
#include "support/MenuHarness.h"

using qiv::test::E_UIKinds;
using qiv::test::E_UIType;

namespace {

// Fixture for the pop-up lying over a stubbed Main screen, so a closed pop-up shows as Main being
// on top again. The helpers read the pop-up's state from its strip, button text and dots. pop is a
// plain pointer looked up through h and is of use only while the harness lives.
class HowToPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        h = std::make_unique<qiv::test::MenuHarness>();
        h->Stub(E_UIType::Main);
        ASSERT_NE(h->Mount(E_UIType::HowToPlay), nullptr);
        pop = h->Screen<PopUI_HowToPlay>(E_UIType::HowToPlay);
        ASSERT_NE(pop, nullptr);
        h->Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        Open();
    }
    void Open() {
        h->Manager().OpenUI(E_UIType::HowToPlay, E_UIKinds::PopUi);
        h->Run(0.5f);
        ASSERT_EQ(h->Manager().GetTopInUIType(), E_UIType::HowToPlay);
    }
    float StripX() const { return pop->m_URTrans_Content->transform().anchoredPosition().x; }
    void SetStripX(float x) { pop->m_URTrans_Content->transform().SetAnchoredPosition({x, 0}); }
    // Fires the scroll's drag-end event by hand, so a test can put the strip at an exact offset
    // first, which a simulated pointer could not promise. The argument names the scroll whose drag
    // ended.
    void EndDrag() {
        Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::ScrollMoveEnd,
                                              {qiv::Value(pop->m_QivScroll.get())});
    }
    std::string Label() const { return pop->m_UTxMP_Btn->text(); }
    // "10000": which dot shows the current page's sprite.
    std::string Dots() const {
        std::string out;
        for (auto& d : pop->m_Array_WhitePointImg) out += d->sprite() == pop->m_Array_WhitePointSp[0] ? '1' : '0';
        return out;
    }
    bool TapNext() { return h->Tap("Canvas_HowToPlay(Clone)/Panel/UBtn_Next"); }

    std::unique_ptr<qiv::test::MenuHarness> h;
    PopUI_HowToPlay* pop = nullptr;
};

TEST_F(HowToPlay, NextTurnsThePagesAndClosesOnTheLast) {
    EXPECT_EQ(Label(), "Next");
    EXPECT_EQ(Dots(), "10000");
    // MAX_PAGE is the last index, not the number of pages: pages run from 0 to 4, so four taps
    // reach the end. Each page shifts the strip by 1080 units, which puts page 3 at -3240.
    for (int page = 1; page <= PopUI_HowToPlay::MAX_PAGE; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(TapNext());
        h->Run(1.0f);
        EXPECT_EQ(pop->m_Int_Index, page);
        EXPECT_NEAR(StripX(), -1080.0f * static_cast<float>(page), 0.5f);
        EXPECT_EQ(Dots()[static_cast<std::size_t>(page)], '1');
    }
    EXPECT_EQ(Label(), "Ok");
    EXPECT_EQ(Dots(), "00001");
    // On the last page the same button closes the pop-up instead of turning.
    ASSERT_TRUE(TapNext());
    h->Run(0.5f);
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Main);
    // Every opening starts on the first page.
    Open();
    EXPECT_EQ(pop->m_Int_Index, 0);
    EXPECT_EQ(StripX(), 0);
    EXPECT_EQ(Label(), "Next");
    EXPECT_EQ(Dots(), "10000");
}

TEST_F(HowToPlay, DragEndsTurnOnePageBeyond180UnitsElseSnapBack) {
    struct Case {
        const char* name;
        int from;
        float offset;  // of the strip from the page's place when the drag ends
        int to;
    };
    // Both sides of the limit are covered in both directions. From page 1 the strip rests at
    // -1080: a drag ending at -1261 goes on to page 2 at -2160, while one ending at -1260 returns
    // to -1080.
    const Case cases[] = {
        {"181 to the left: the next page", 1, -181, 2},
        {"180 to the left: back", 1, -180, 1},
        {"181 to the right: the page before", 1, 181, 0},
        {"180 to the right: back", 1, 180, 1},
        // Past either end the scroll view's own elastic brings the strip back.
        {"past the first page", 0, 300, 0},
        {"past the last page", 4, -300, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pop->ToCoursePage(c.from);
        // The page turn must have finished before the strip is placed by hand, or its movement
        // could overwrite the offset under test.
        h->Run(1.0f);
        const float x = -1080.0f * static_cast<float>(c.from) + c.offset;
        SetStripX(x);
        EndDrag();
        h->Run(1.0f);
        EXPECT_EQ(pop->m_Int_Index, c.to);
        EXPECT_NEAR(StripX(), -1080.0f * static_cast<float>(c.to), 0.5f);
        EXPECT_EQ(Label(), c.to == PopUI_HowToPlay::MAX_PAGE ? "Ok" : "Next");
        std::string dots(5, '0');
        dots[static_cast<std::size_t>(c.to)] = '1';
        EXPECT_EQ(Dots(), dots);
    }
    // Another paged view's drag end is not ours.
    pop->ToCoursePage(1);
    h->Run(1.0f);
    // 400 units is far beyond the limit of 180, so the page would turn if the pop-up took the
    // event below as its own. The strip must not even snap back, hence the exact comparison at the
    // end.
    SetStripX(-1080 - 400);
    qiv::GameObject* other = qiv::GameObject::Create("Other");
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::ScrollMoveEnd,
                                          {qiv::Value(other->AddComponent<Qiv_SuperimpositionParentScroll>())});
    h->Run(1.0f);
    EXPECT_EQ(pop->m_Int_Index, 1);
    EXPECT_EQ(StripX(), -1080 - 400);
}

TEST_F(HowToPlay, ARealSwipeTurnsThePage) {
    qiv::GameObject* view = pop->m_QivScroll->gameObject();
    const qiv::Vec2 c = qiv::Input::CenterOf(view);
    const float step = view->transform().worldRect().width / 8;
    qiv::Input::PointerDown(c);
    h->Frames(1);
    // Four moves of an eighth of the view's width carry the pointer half a view to the left. A
    // frame runs after each move, so the scroll sees a gradual drag and not one jump.
    for (int i = 1; i <= 4; ++i) {
        qiv::Input::PointerMove({c.x - step * static_cast<float>(i), c.y});
        h->Frames(1);
    }
    qiv::Input::PointerUp({c.x - step * 4, c.y});
    h->Frames(2);
    // The index has changed two frames after the release, while the strip gets another second to
    // slide to its place.
    EXPECT_EQ(pop->m_Int_Index, 1);
    h->Run(1.0f);
    EXPECT_NEAR(StripX(), -1080, 0.5f);
    EXPECT_EQ(Dots(), "01000");
}

}  // namespace
