// Every template, clip, skeleton animation, picture and sound that the level screen's widgets name is
// shipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/platform/Assets.h"
#include "engine/template/TemplateCache.h"
#include "framework/Tool_Load.h"
#include "game/Component_Game_InputWords.h"
#include "game/Component_Game_KeyboardSpin.h"
#include "game/Component_Game_RecordBox.h"
#include "game/Item_Game_PropBtn.h"
#include "game/Item_Game_Step.h"
#include "game/Item_Game_WinterFun.h"
#include "game/Item_Game_Word.h"
#include "game/Item_Game_WordButton.h"

namespace {

// The templates and, for each, the clips the code plays on the animator at a path inside it.
struct Clips {
    // Empty when the animator sits on the template's root object. Otherwise it is looked up from
    // the root with Find, as "PropTip" is for the card button.
    std::string animatorPath;
    std::vector<std::string> names;
};
struct Template {
    std::string path;
    // Left empty for a template with no clips to look up: it is then checked just for loading
    // without errors and for its pictures.
    std::vector<Clips> clips;
};

// Clip names come from the widget classes' own constants and ClipName functions, not from copies
// typed here, so a name changed in a widget is looked up in the shipped controller under its new
// spelling.
const std::vector<Template> kTemplates = {
    {"Prefabs/Item_Game_WordButton",
     {{"", {Component_Game_InputWords::kLuckyInClip, Component_Game_InputWords::kLuckyClip}}}},
    {"Prefabs/Item_Game_WordBtnItem",
     {{"", {Component_Game_InputWords::kLuckyInClip, Component_Game_InputWords::kLuckyClip}}}},
    {"Prefabs/Item_Game_Word",
     {{"",
       {Item_Game_Word::ClipName(Item_Game_Word::E_AnimationState::In),
        Item_Game_Word::ClipName(Item_Game_Word::E_AnimationState::Out),
        Item_Game_Word::ClipName(Item_Game_Word::E_AnimationState::Shake),
        Item_Game_Word::ClipName(Item_Game_Word::E_AnimationState::Get)}}}},
    {"Prefabs/Item_Game_WinterFun",
     {{"",
       {Item_Game_WinterFun::ClipName(Item_Game_WinterFun::AnimationState::Idle),
        Item_Game_WinterFun::ClipName(Item_Game_WinterFun::AnimationState::In),
        Item_Game_WinterFun::ClipName(Item_Game_WinterFun::AnimationState::Out)}}}},
    {"Prefabs/Item_Game_Step", {{"", {Item_Game_Step::kInClip}}}},
    {"Prefabs/Item_Game_PropBtn", {{"PropTip", {Item_Game_PropBtn::kTipIn, Item_Game_PropBtn::kTipOut}}}},
    {"Prefabs/Component_Game_RecordBox",
     {{"", {Component_Game_RecordBox::kOpenClip, Component_Game_RecordBox::kCloseClip}}}},
    {"Prefabs/Component_Game_InputWords", {}},
    {"Prefabs/Component_Game_CombineWordsInfo", {}},
    {"Prefabs/Effect_ButtonFaguang", {}},
    {"Prefabs/Effect_ButtonFaguang1", {}},
    {"Prefabs/Effect_TiLiang", {}},
    {"Prefabs/Effect_WordTiliang", {}},
    {"Prefabs/Effect_CardShow", {}},
    {"Prefabs/Effect_PropLiuGuang", {}},
};

// Every sprite shown by an image of the tree, and the state sprites of letter buttons and cells.
void CollectSprites(const qiv::GameObject* g, std::vector<std::string>& out) {
    // Works depth first: the components of this object, then each child by recursion. It does not
    // look at whether an object is active, so pictures on parts that start hidden are gathered
    // too. Duplicates stay in the list and merely get resolved twice.
    for (const auto& c : g->components()) {
        if (auto* image = dynamic_cast<const qiv::Image*>(c.get()); image && image->hasSprite())
            out.push_back(image->sprite());
        // These sprites are kept in arrays rather than on an image, so the image test above does
        // not reach them. Entries are added unfiltered, which means an empty one would also be put
        // to the resolver.
        if (auto* b = dynamic_cast<const Item_Game_WordButton*>(c.get()))
            out.insert(out.end(), b->m_Array_StateBackground.begin(), b->m_Array_StateBackground.end());
        if (auto* w = dynamic_cast<const Item_Game_Word*>(c.get()))
            out.insert(out.end(), w->m_Array_StateBackground.begin(), w->m_Array_StateBackground.end());
    }
    for (std::size_t i = 0; i < g->childCount(); ++i) CollectSprites(g->GetChild(i), out);
}

}  // namespace

TEST(GameWidgetAssets, TemplatesLoadWithTheirClipsAndPictures) {
    for (const auto& t : kTemplates) {
        SCOPED_TRACE(t.path);
        // Created before Load, and anew for each template, so that a line logged during the load
        // is reported under the right path.
        qiv::LogCapture log;
        const qiv::GameObject* prototype = qiv::TemplateCache::Get().Load(t.path);
        // A fatal check leaves the whole test, not just this round of the loop, so the templates
        // after a missing one are not examined in that run. The EXPECT checks below let the loop
        // go on and report every missing clip or picture.
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(qiv::TemplateCache::Get().ErrorCount(t.path), 0);
        for (auto& [level, line] : log.lines()) EXPECT_EQ(level, qiv::LogLevel::Info) << line;

        for (const auto& clips : t.clips) {
            const qiv::GameObject* holder =
                clips.animatorPath.empty() ? prototype : prototype->Find(clips.animatorPath);
            ASSERT_NE(holder, nullptr) << clips.animatorPath;
            const auto* animator = holder->GetComponent<qiv::Animator>();
            ASSERT_TRUE(animator && animator->controller()) << clips.animatorPath;
            for (const auto& name : clips.names)
                EXPECT_NE(animator->controller()->FindClip(name), nullptr) << "clip " << name;
        }
        std::vector<std::string> sprites;
        CollectSprites(prototype, sprites);
        for (const auto& s : sprites) EXPECT_TRUE(qiv::Assets::ResolveSprite(s)) << "picture " << s;
    }

    // The success figure of a picture cell has its animation.
    const qiv::GameObject* cell = qiv::TemplateCache::Get().Load("Prefabs/Item_Game_WinterFun");
    ASSERT_NE(cell, nullptr);
    const auto* ok = cell->Find("Ok")->GetComponent<qiv::SkeletonAnimation>();
    // Guards the lookup on the next line, which goes through both the component and its skeleton
    // data.
    ASSERT_TRUE(ok && ok->skeletonData());
    EXPECT_NE(ok->skeletonData()->Find(Item_Game_WinterFun::kOkAnimation), nullptr);
}

TEST(GameWidgetAssets, CardIconsAndSounds) {
    // End closes the range and is not itself a card, so a type added before it is covered here
    // without a change to the test.
    for (int t = 0; t < static_cast<int>(E_PropType::End); ++t)
        EXPECT_NE(Tool_Load::LoadPropIcon(static_cast<E_PropType>(t)), "") << "card " << t;
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_NE(Tool_Load::LoadLuckyLetterPropIcon(c), "") << c;
    // Bare clip names, as the widgets hold them; the folder prefix is added for the lookup below.
    for (const char* clip : {Component_Game_InputWords::kChangeSound, Component_Game_KeyboardSpin::kLoopSound,
                             Component_Game_KeyboardSpin::kStopSound, Item_Game_WinterFun::kOkSound,
                             Component_Game_RecordBox::kSound, Item_Game_PropBtn::kUseSound, "KeyBtn"})
        EXPECT_TRUE(qiv::Assets::ResolveClip(std::string("AudioCilp/") + clip)) << clip;
}
