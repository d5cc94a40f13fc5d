/*
 * Lays the enabled pages side by side on one wide strip and shows a page by sliding the strip. A
 * page has two numbers: its type, which is its slot in the arrays, and its position on the strip;
 * SubUITypeMapping turns a position into a type, and m_E_SubUIType holds a position. Layout must
 * run before a switch because it fills that mapping. Buttons, events and finished swipes all lead
 * to ToSubUI, which later triggers InitPage. ReadyInUI without arguments plays the intro with
 * input held and then queues the popups.
 */
#include "meta/UI_Main.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "sdk/QivOPSItem.h"

QIV_REGISTER_COMPONENT(UI_Main)

using E_EventId = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {

// The tutorial's events-page lesson (its guide type).
constexpr int kGuideClickEvent = 7;
constexpr int kEventsLessonLevel = 5;

// The clamp on t keeps the result between a and b, so the highlight stays inside the bar when the
// strip is dragged past its end.
float Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

constexpr const char* kButtonChange = "Main_NavigationButton_Change";
constexpr const char* kButtonPressed = "Main_NavigationButton_Pressed";

}  // namespace

// Gives null when nothing is registered or the registered object is of another class.
UI_Main* UI_Main::GetInstance() {
    return dynamic_cast<UI_Main*>(UI_Main_Seam::GetInstance());
}

float UI_Main::Width() const {
    const Qiv_Adaptation* a = m_Script_Adaptation.get();
    return a ? a->GetScreenWidth() : 1080.0f;
}

float UI_Main::Height() const {
    const Qiv_Adaptation* a = m_Script_Adaptation.get();
    return a ? a->GetScreenHight() : 1920.0f;
}

// The strip's x at which the page in this position fills the screen. Three pages 1080 wide make a
// strip of 3240, and positions 0, 1 and 2 rest at 1080, 0 and -1080. A single page rests at 0.
float UI_Main::RestingX(int position) const {
    const float w = Width();
    const float s = w * static_cast<float>(layerEnableCount);
    const float t =
        layerEnableCount > 1 ? static_cast<float>(position) / static_cast<float>(layerEnableCount - 1) : 0;
    return Lerp((s - w) / 2, -(s - w) / 2, t);
}

void UI_Main::Awake() {
    created_ = true;
    UI_Main_Seam::Register(this, this);
    m_Script_Adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs;
    if (qiv::Animator* nav = m_Animator_NavigationBar.get()) m_Animator_Navigation = nav->gameObject();
    if (!m_Array_MenuAnimator.empty())
        if (qiv::Animator* events = m_Array_MenuAnimator[0].get()) eventBtnRTrans = events->gameObject();

    Qiv_Manager_Event& bus = Qiv_Manager_Event::GetInstance();
    bus.Register(E_EventId::Main_ToStore, gameObject(),
                 [this](const qiv::ValueList&) { OnClick_Menu(E_SubUIType::Shop); });
    bus.Register(E_EventId::Main_UnlockNewTheme, gameObject(),
                 [this](const qiv::ValueList& a) { OnUnlockNewTheme(a); });
    bus.Register(E_EventId::ScrollMoveEnd, gameObject(),
                 [this](const qiv::ValueList& a) { OnScrollMoveEnd(a); });

    // The events page is always on; its button keeps its own look.
    layerEnable[static_cast<std::size_t>(E_SubUIType::PersonalData)] = true;
    if (!m_Array_SubUIGObj.empty())
        if (qiv::GameObject* events = m_Array_SubUIGObj[0].get()) events->SetActive(true);
    // Layout comes first: ToSubUI reads the page count and the mapping that it fills.
    Layout();
    ToSubUI(static_cast<int>(E_SubUIType::MapLevel), false, true);
}

void UI_Main::OnCloned(const qiv::CloneMap& map) {
    qiv::Component::OnCloned(map);
    UI_Main_Seam::Register(this, this);
}

void UI_Main::Layout() {
    const float w = Width(), h = Height();
    layerEnableCount = static_cast<int>(std::count(layerEnable.begin(), layerEnable.end(), true));
    const float s = w * static_cast<float>(layerEnableCount);
    if (qiv::GameObject* strip = m_URTrans_AboutScrollContent.get()) strip->transform().SetSizeDelta({s, h});
    SubUITypeMapping.clear();
    int placed = 0;
    for (std::size_t i = 0; i < layerEnable.size(); ++i) {
        qiv::GameObject* page = i < m_Array_SubUIGObj.size() ? m_Array_SubUIGObj[i].get() : nullptr;
        // A disabled page takes no place on the strip, so positions and types drift apart: with
        // slot 1 of three disabled, the mapping is {0, 2} and position 1 means type 2.
        if (!layerEnable[i]) {
            if (page) page->SetActive(false);
            continue;
        }
        if (page) {
            qiv::Transform& t = page->transform();
            t.SetSizeDelta({w, t.sizeDelta().y});
            // Pages are placed from the strip's centre. With three of 1080 they stand at -1080, 0
            // and 1080, the exact opposites of the strip's resting places, so the chosen page
            // lands in the middle of the screen.
            t.SetAnchoredPosition({w * static_cast<float>(placed) - s / 2 + w / 2, 0});
        }
        ++placed;
        SubUITypeMapping.push_back(static_cast<int>(i));
    }
    // Buttons are placed by slot in fixed thirds of the width, whether or not their page is
    // enabled: at 1080 they stand at -360, 0 and 360.
    for (std::size_t i = 0; i < m_Array_MenuAnimator.size(); ++i)
        if (qiv::Animator* a = m_Array_MenuAnimator[i].get())
            a->gameObject()->transform().SetAnchoredPosition(
                {w * static_cast<float>(i) / 3 - w / 3, kNavButtonY});
    for (std::size_t i = 0; i < m_Array_NavigationBar.size(); ++i)
        if (qiv::GameObject* piece = m_Array_NavigationBar[i].get()) {
            // At 1080 wide the first two pieces stand at -180 and 180, the borders between the
            // three buttons.
            piece->transform().SetAnchoredPosition({-w / 2 + (w / 3) * static_cast<float>(i + 1), kNavBarY});
            piece->transform().SetSizeDelta({w / 3, piece->transform().sizeDelta().y});
        }
    if (qiv::GameObject* hl = m_URTrans_SelectBackground.get())
        hl->transform().SetSizeDelta({w / 3, kHighlightHeight});
}

void UI_Main::OnEnable() {
    // Nothing is shown or hidden until Awake has set up the menu.
    if (!created_) return;
    // The saved flag is false until the events page has been visited with the badge showing, so
    // the badge is on while the flag is false.
    if (qiv::GameObject* badge = m_UGObj_NewEvent.get())
        badge->SetActive(!Qiv_LocalData::GetInstance().m_Bool_NewEvent);
    if (qiv::GameObject* lv12 = m_UGObj_Lv12.get()) lv12->SetActive(false);
}

// With isMapping the page argument is a type and is looked up in the mapping; without it, it is
// already a position, and the clamp lets a swipe ask for one page beyond either end. The strip and
// the buttons are handled apart, because a swipe that returns to the same page moves only the
// strip.
void UI_Main::ToSubUI(int page, bool isPlayMoveAni, bool isMapping) {
    page = std::clamp(page, 0, std::max(0, layerEnableCount - 1));
    if (isMapping) {
        auto it = std::find(SubUITypeMapping.begin(), SubUITypeMapping.end(), page);
        page = it == SubUITypeMapping.end() ? -1 : static_cast<int>(it - SubUITypeMapping.begin());
    }
    if (page < 0) {
        qiv::LogError("UI_Main: no page of that type to switch to");
        return;
    }
    const float target = RestingX(page);
    qiv::GameObject* strip = m_URTrans_AboutScrollContent.get();
    if (strip && strip->transform().anchoredPosition().x != target) {
        // Earlier tweens of the strip are ended first, so that an unfinished slide does not pull
        // against the new one.
        qiv::KillTweens(&strip->transform());
        // The strip keeps scale 1: the tween only times the page's initialisation.
        qiv::DoScale(strip, qiv::Vec3{1, 1, 1}, kInitDelay).OnComplete([this, page] { InitPage(page); });
        const float w = Width();
        const float x = strip->transform().anchoredPosition().x;
        // With three pages the resting places run from -w to w, and the extra unit allows for
        // rounding. A strip outside that range is not moved here.
        if (x >= -w - 1 && x <= w + 1) {
            if (isPlayMoveAni)
                qiv::DoAnchorPosX(strip, target, kMoveTime).SetEase(qiv::Ease::OutExpo);
            else
                strip->transform().SetAnchoredPosition({target, 0});
        }
    }
    if (page == m_E_SubUIType) return;
    // End means that no page has been chosen yet, as in the call from Awake, so there is no old
    // button to reset.
    if (m_E_SubUIType != static_cast<int>(E_SubUIType::End))
        SetButtonLook(SubUITypeMapping[static_cast<std::size_t>(m_E_SubUIType)], false);
    SetButtonLook(SubUITypeMapping[static_cast<std::size_t>(page)], true);
    m_E_SubUIType = page;
}

// Takes a page type, not a position. The icon and the animation are looked up separately, so a
// button that has only one of them still gets that one.
void UI_Main::SetButtonLook(int type, bool selected) {
    const auto i = static_cast<std::size_t>(type);
    if (i < m_Array_MenuButtonInfo.size())
        if (qiv::Image* icon = m_Array_MenuButtonInfo[i].m_UImg_Icon.get()) {
            icon->SetSprite(selected ? m_Array_MenuButtonInfo[i].m_Sprite_Select
                                     : m_Array_MenuButtonInfo[i].m_Sprite_Normal);
            // The two sprites may differ in size, so the icon is resized after each change.
            icon->SetNativeSize();
        }
    if (i < m_Array_MenuAnimator.size())
        if (qiv::Animator* a = m_Array_MenuAnimator[i].get()) {
            a->SetEnabled(true);
            a->Play(selected ? kButtonPressed : kButtonChange, 0);
        }
}

// Takes a position and runs kInitDelay after the switch began. The page's components that derive
// from SubUI_Main_Page are initialised; what follows applies to the events page only.
void UI_Main::InitPage(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= SubUITypeMapping.size()) return;
    const int type = SubUITypeMapping[static_cast<std::size_t>(position)];
    if (static_cast<std::size_t>(type) < m_Array_SubUIGObj.size())
        if (qiv::GameObject* page = m_Array_SubUIGObj[static_cast<std::size_t>(type)].get())
            for (auto& c : page->components())
                if (auto* p = dynamic_cast<SubUI_Main_Page*>(c.get())) p->Init();
    if (type != static_cast<int>(E_SubUIType::PersonalData)) return;
    // Opening the events page counts as having seen the news: the badge goes and the flag is set
    // so that OnEnable does not bring it back. The red dot is cleared on each such visit.
    if (qiv::GameObject* badge = m_UGObj_NewEvent.get(); badge && badge->activeSelf()) {
        badge->SetActive(false);
        Qiv_LocalData::GetInstance().m_Bool_NewEvent = true;
    }
    if (qiv::GameObject* dot = redPoint.get(); dot && dot->activeSelf()) dot->SetActive(false);
}

void UI_Main::OnClick_Menu(E_SubUIType type) {
    auto it = std::find(SubUITypeMapping.begin(), SubUITypeMapping.end(), static_cast<int>(type));
    if (it == SubUITypeMapping.end()) return;
    const int position = static_cast<int>(it - SubUITypeMapping.begin());
    // The event for the first page is fired even when that page is already open; the sound and the
    // switch need a real change.
    if (position == 0) Qiv_Manager_Event::GetInstance().Fire(E_EventId::OnClick_MainEvent);
    if (position != m_E_SubUIType) {
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("Btn");
        ToSubUI(position, true, false);
    }
}

void UI_Main::OnScrollMoveEnd(const qiv::ValueList& args) {
    // Scroll-end events from other scroll views are ignored. The last test matters because an
    // argument without a component would equal an empty reference.
    if (args.empty() || args[0].AsComponent() != m_ScrollRect_About.get() || !m_ScrollRect_About) return;
    qiv::GameObject* strip = m_URTrans_AboutScrollContent.get();
    if (!strip || m_E_SubUIType == static_cast<int>(E_SubUIType::End)) return;
    const float d = strip->transform().anchoredPosition().x - RestingX(m_E_SubUIType);
    int target = m_E_SubUIType;
    // A drag of more than a sixth of the width turns the page. At 1080 the limit is 180: from the
    // middle page, x = 200 goes to the page on the left, while x = 100 stays.
    if (std::fabs(d) > Width() / 6) target = d > 0 ? m_E_SubUIType - 1 : m_E_SubUIType + 1;
    // Called even when the page stays the same, since the strip still has to slide back to its
    // resting place.
    ToSubUI(target, true, false);
}

void UI_Main::OnUnlockNewTheme(const qiv::ValueList& args) {
    qiv::GameObject* dot = redPoint.get();
    if (!dot) return;
    // The dot waits until the new-event badge has been dealt with. Each event decides afresh, so a
    // false or missing argument hides a dot already shown.
    const bool show = Qiv_LocalData::GetInstance().m_Bool_NewEvent && isShowEventLayer() &&
                      layerEnable[static_cast<std::size_t>(E_SubUIType::PersonalData)] && !args.empty() &&
                      args[0].AsBool();
    dot->SetActive(show);
}

void UI_Main::EventFunc_AboutScrollViewMove() {
    qiv::GameObject* strip = m_URTrans_AboutScrollContent.get();
    qiv::GameObject* hl = m_URTrans_SelectBackground.get();
    if (!strip || !hl) return;
    const float w = Width();
    const float hw = hl->transform().sizeDelta().x;
    // The highlight runs against the strip. With a width of 1080 and a highlight of 360, strip x
    // 1080 gives g = 1 and highlight x -360; 0 gives 0.5 and 0; -1080 gives 0 and 360.
    const float g = (strip->transform().anchoredPosition().x + w) / (2 * w);
    hl->transform().SetAnchoredPosition({Lerp(hw / 2 - w / 2, w / 2 - hw / 2, 1 - g), kHighlightY});
}

SubUI_Main_MapLevel_Seam* UI_Main::GetMapLevel() {
    const auto slot = static_cast<std::size_t>(E_SubUIType::MapLevel);
    qiv::GameObject* page = slot < m_Array_SubUIGObj.size() ? m_Array_SubUIGObj[slot].get() : nullptr;
    if (!page) return nullptr;
    for (auto& c : page->components())
        if (auto* map = dynamic_cast<SubUI_Main_MapLevel_Seam*>(c.get())) return map;
    return nullptr;
}

qiv::Animator* UI_Main::MapAnimator() const {
    const auto slot = static_cast<std::size_t>(E_SubUIType::MapLevel);
    qiv::GameObject* page = slot < m_Array_SubUIGObj.size() ? m_Array_SubUIGObj[slot].get() : nullptr;
    return page ? page->GetComponent<qiv::Animator>() : nullptr;
}

void UI_Main::ReadyInUI(qiv::ValueList& args) {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    ui.ShowSubUI(m_SubCanvas_TopInfo.get());
    SubUI_TopInfo* top = m_Script_TopInfo.get();
    if (top) top->m_E_UIType = E_UIType::Main;
    // Any argument means no intro: false refreshes the map and true leaves it as it is.
    if (!args.empty()) {
        if (!args[0].AsBool())
            if (SubUI_Main_MapLevel_Seam* map = GetMapLevel()) map->UpdateUI();
        return;
    }
    // The intro.
    isOpenDynamicStrategyUI = true;
    Tool::SetCanClick(Canvas_Mask::E_MaskType::Main, false);
    qiv::Animator* topAnimator = top ? top->m_Animator.get() : nullptr;
    qiv::Animator* mapAnimator = MapAnimator();
    qiv::Animator* navAnimator = m_Animator_NavigationBar.get();
    const std::pair<qiv::Animator*, const char*> intro[] = {
        {topAnimator, "TopInfo_In"}, {mapAnimator, "MapLevel_In"}, {navAnimator, "Navigation_In"}};
    // Each clip is started and stopped at once, which holds the bars and the map on their opening
    // frame while the map is refreshed below. The next frame sets the speed back to 1.
    for (auto& [animator, clip] : intro)
        if (animator) {
            animator->SetEnabled(true);
            animator->Play(clip, 0);
            animator->SetSpeed(0);
        }
    if (SubUI_Main_MapLevel_Seam* map = GetMapLevel()) map->UpdateUI();
    // Hidden before the map's entry ends (its routines then end unrun), the menu lets go of input.
    const Tool::Hold release{.onCancel = [this] { EndIntro(); }};
    Tool::IE_WaitFrameFunc(
        this,
        [this, release] {
            // The animators are looked up again instead of captured, because the objects may have
            // gone during the wait.
            SubUI_TopInfo* bar = m_Script_TopInfo.get();
            qiv::Animator* topA = bar ? bar->m_Animator.get() : nullptr;
            qiv::Animator* mapA = MapAnimator();
            for (qiv::Animator* a : {topA, mapA, m_Animator_NavigationBar.get()})
                if (a) a->SetSpeed(1);
            if (topA) Tool::PlayAnimarion(this, topA, "TopInfo_In");
            Tool::PlayAnimarion(
                this, mapA, "MapLevel_In",
                [this] {
                    // Input is released before anything is queued, so the popups do not open under
                    // the menu's lock. The map's clip alone decides when the intro is over.
                    EndIntro();
                    QueueGreetings();
                    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
                    // The lesson is queued after the greetings, and only at level 5 while its flag
                    // is still unset.
                    if (data.GetCurLevel() == kEventsLessonLevel && !data.m_Bool_IsGuideMainEvent)
                        Qiv_Manager_UI::GetInstance().OpenCachePopup(E_UIType::GameGuide, E_UIKinds::HelpUI,
                                                                     {qiv::Value(kGuideClickEvent)});
                },
                release);
        },
        release);
}

void UI_Main::QueueGreetings() {
    // The offer is chosen while the menu is still the top screen: the daily prize, queued first, opens at
    // once and would otherwise hide the menu from the offer's check.
    std::shared_ptr<QivOPSItem> item;
    // Stays None unless the strategy answers 1, 2 or 3, and then no offer is queued.
    E_UIType offer = E_UIType::None;
    if (GetSubUIType() == E_SubUIType::MapLevel &&
        Qiv_Manager_UI::GetInstance().m_E_TopInUIType == E_UIType::Main)
        switch (Dot::GetDynamicStrategy("pop_gameStart", item)) {
            case 1:
                offer = E_UIType::RemoveAds;
                break;
            case 2:
                offer = E_UIType::StarterBundle;
                break;
            case 3:
                offer = E_UIType::Valentine;
                break;
            default:
                break;
        }
    Dot::OpenDailyPrize();
    // The item filled in by the strategy call travels with the popup as its argument.
    if (offer != E_UIType::None)
        Qiv_Manager_UI::GetInstance().OpenCachePopup(offer, E_UIKinds::PopUi, {qiv::Value(item)});
}

// Undoes both things ReadyInUI set for the intro. It runs at the end of the map's entry or when
// that is cancelled; without it the menu would stay locked.
void UI_Main::EndIntro() {
    Tool::SetCanClick(Canvas_Mask::E_MaskType::Main, true);
    isOpenDynamicStrategyUI = false;
}

qiv::GameObject* UI_Main::GetTopInfo() {
    SubUI_TopInfo* bar = m_Script_TopInfo.get();
    return bar ? bar->gameObject() : nullptr;
}
