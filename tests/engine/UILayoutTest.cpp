/*
 * Checks where layout groups put their children and how sizes are fitted to content. The fixture
 * builds groups with children under one canvas; a layout pass then runs, through an engine frame
 * or a forced update, and the children's rects are compared with worked-out values. The grid and
 * row test goes on changing the same row to see what makes a layout run again. The last test asks
 * LayoutUtility directly which of several size sources wins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Text.h"

using namespace qiv;

namespace {

// A child's rect as (left, top, width, height) from its parent's top-left corner, y downwards.
Rect InParent(const GameObject* g) {
    // The left edge is position plus rect.x, less the parent's rect.x; the top is the parent's
    // upper edge less the child's. In a 500 x 100 parent with centred pivots, a 100 x 30 child at
    // (-190, 30) gives -190 - 50 + 250 = 10 and 50 - (30 + 15) = 5. Scale and rotation are left
    // out.
    const Transform& t = g->transform();
    Rect pr = t.parent()->rect();
    Rect r = t.rect();
    Vec3 lp = t.localPosition();
    return {lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax()), r.width, r.height};
}

class UILayout : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* Group(Vec2 size) {
        GameObject* g = GameObject::Create("Group", canvas);
        g->transform().SetSizeDelta(size);
        return g;
    }
    // The own size matters along an axis the group doesn't control; there the preferred size is
    // not applied, as in the case that expects 40 x 40 children.
    GameObject* Child(GameObject* parent, Vec2 preferred, Vec2 own = {40, 40}) {
        GameObject* g = GameObject::Create("C" + std::to_string(parent->childCount()), parent);
        g->transform().SetSizeDelta(own);
        auto* le = g->AddComponent<LayoutElement>();
        le->SetPreferredWidth(preferred.x);
        le->SetPreferredHeight(preferred.y);
        return g;
    }
    void ExpectLayout(GameObject* group, const std::vector<Rect>& expected, const char* what) {
        // A fatal failure here leaves only this helper, in time to keep GetChild within range; the
        // calling test runs on.
        ASSERT_EQ(group->childCount(), expected.size()) << what;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            Rect r = InParent(group->GetChild(i)), e = expected[i];
            EXPECT_NEAR(r.x, e.x, 0.01f) << what << " child " << i;
            EXPECT_NEAR(r.y, e.y, 0.01f) << what << " child " << i;
            EXPECT_NEAR(r.width, e.width, 0.01f) << what << " child " << i;
            EXPECT_NEAR(r.height, e.height, 0.01f) << what << " child " << i;
        }
    }
    GameObject* canvas = nullptr;
};

TEST_F(UILayout, HorizontalAndVerticalGroupsPlaceChildren) {
    struct Case {
        const char* what;
        bool vertical;
        bool controlW, controlH, expandW, expandH;
        TextAnchor align;
        std::vector<Rect> expected;
    };
    // Group 500 x 100 (vertical: 100 x 500), padding 10/10/5/5, spacing 10; preferred sizes 100, 50, 80.
    const Case cases[] = {
        {"controlled, no expand",
         false,
         true,
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 5, 100, 30}, {120, 5, 50, 30}, {180, 5, 80, 30}}},
        {"controlled, centred",
         false,
         true,
         true,
         false,
         false,
         TextAnchor::MiddleCenter,
         {{125, 35, 100, 30}, {235, 35, 50, 30}, {295, 35, 80, 30}}},
        {"controlled, expanded",
         false,
         true,
         true,
         true,
         true,
         TextAnchor::UpperLeft,
         {{10, 5, 100 + 230 / 3.0f, 90},
          {120 + 230 / 3.0f, 5, 50 + 230 / 3.0f, 90},
          {180 + 460 / 3.0f, 5, 80 + 230 / 3.0f, 90}}},
        {"own sizes, expanded cells, centred in them",
         false,
         false,
         false,
         true,
         false,
         TextAnchor::MiddleCenter,
         {{10 + 340 / 6.0f, 30, 40, 40},
          {10 + 40 + 340 / 3.0f + 10 + 340 / 6.0f, 30, 40, 40},
          {10 + 80 + 680 / 3.0f + 20 + 340 / 6.0f, 30, 40, 40}}},
        {"vertical, lower right",
         true,
         true,
         true,
         false,
         false,
         TextAnchor::LowerRight,
         {{10, 500 - 5 - 30 - 10 - 30 - 10 - 30, 80, 30},
          {10, 500 - 5 - 30 - 10 - 30, 80, 30},
          {10, 500 - 5 - 30, 80, 30}}},
    };
    for (const Case& c : cases) {
        GameObject* g = Group(c.vertical ? Vec2{100, 500} : Vec2{500, 100});
        // Held by the common base so that one set of calls configures both directions.
        HorizontalOrVerticalLayoutGroup* lg = nullptr;
        if (c.vertical)
            lg = g->AddComponent<VerticalLayoutGroup>();
        else
            lg = g->AddComponent<HorizontalLayoutGroup>();
        lg->SetPadding({10, 10, 5, 5});
        lg->SetSpacing(10);
        lg->SetChildControlWidth(c.controlW);
        lg->SetChildControlHeight(c.controlH);
        lg->SetChildForceExpandWidth(c.expandW);
        lg->SetChildForceExpandHeight(c.expandH);
        lg->SetChildAlignment(c.align);
        if (c.vertical) {
            Child(g, {80, 30});
            Child(g, {80, 30});
            Child(g, {80, 30});
        } else {
            Child(g, {100, 30});
            Child(g, {50, 30});
            Child(g, {80, 30});
        }
        Engine::Instance().RunFrames(1);
        ExpectLayout(g, c.expected, c.what);
        // Each case gets a new group, so no setting carries over from the last one.
        GameObject::Destroy(g);
        Engine::Instance().RunFrames(1);
    }
}

TEST_F(UILayout, GridFitterAndTextWidths) {
    GameObject* g = Group({400, 100});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    g->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Cell i goes to column i % 3 and row i / 3, in steps of 110 and 70: cell 4 lands at (110,
    // 70). These plain objects need no LayoutElement, as the grid sets their size.
    for (int i = 0; i < 5; ++i) GameObject::Create("Cell", g);
    Canvas::ForceUpdateCanvases();
    ExpectLayout(
        g, {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 70, 100, 50}, {110, 70, 100, 50}},
        "grid");
    EXPECT_NEAR(g->transform().size().y, 120, 0.01f);  // two rows and a gap

    // A row of labels sized by their text (fixed-width estimate: 20 per character at size 40).
    GameObject* row = Group({1000, 60});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetChildControlWidth(true);
    h->SetChildControlHeight(false);
    h->SetChildForceExpandWidth(false);
    h->SetSpacing(5);
    row->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Text*> labels;
    // The bold tags take no width, so the second label counts as three characters, 60.
    for (const char* s : {"ab", "<b>cde</b>"}) {
        GameObject* l = GameObject::Create("L", row);
        auto* t = l->AddComponent<Text>();
        t->SetFontSize(40);
        t->SetText(s);
        labels.push_back(t);
    }
    // Lays the row out at once, without an engine frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row->transform());
    EXPECT_NEAR(row->transform().size().x, 40 + 5 + 60, 0.01f);
    EXPECT_NEAR(InParent(row->GetChild(1)).x, 45, 0.01f);

    // Moving a laid-out child (a tween) sticks until something the layout reads changes.
    row->GetChild(1)->transform().SetAnchoredPosition({500, -30});
    // Nothing the layout reads has changed in these two frames, so the position must hold. The
    // text change below then runs the layout again and moves the label to 80 + 5 = 85.
    Engine::Instance().RunFrames(2);
    EXPECT_NEAR(row->GetChild(1)->transform().anchoredPosition().x, 500, 0.01f);
    labels[0]->SetText("abcd");
    Engine::Instance().RunFrames(1);
    EXPECT_NEAR(InParent(row->GetChild(1)).x, 85, 0.01f);
    EXPECT_NEAR(row->transform().size().x, 80 + 5 + 60, 0.01f);
    // Deactivating a child closes the gap; ignoreLayout takes a child out.
    row->GetChild(0)->SetActive(false);
    Engine::Instance().RunFrames(1);
    EXPECT_NEAR(InParent(row->GetChild(1)).x, 0, 0.01f);
    row->GetChild(0)->SetActive(true);
    // The child is active again here, so only ignoreLayout can keep the second label at 0.
    row->GetChild(0)->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Engine::Instance().RunFrames(1);
    EXPECT_NEAR(InParent(row->GetChild(1)).x, 0, 0.01f);
}

TEST_F(UILayout, LayoutElementPriorityAndMinSizes) {
    GameObject* g = GameObject::Create("E", canvas);
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    t->SetText("abcdef");  // 60 wide
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(g->transform()), 60);
    auto* le = g->AddComponent<LayoutElement>();
    le->SetPreferredWidth(30);  // priority 1 beats the text
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(g->transform()), 30);
    le->SetMinWidth(45);  // preferred is never below min
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(g->transform()), 45);
    // Ranked below the text the element loses, so 60 comes back although its preferred width is
    // still 30.
    le->SetLayoutPriority(-1);
    le->SetMinWidth(-1);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(g->transform()), 60);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleSize(g->transform(), 0), 0);
}

}  // namespace
