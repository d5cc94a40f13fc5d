/*
 * Draws the level map as one long scrolling content and plays the move from a won level to the
 * next. Level positions are worked out for the whole open map, while nodes exist only near the
 * view and are exchanged with a pool as it scrolls. Enabling the page either redraws it for the
 * saved level or starts the unlock, a chain of tweens and delays that ends in
 * PlayLevelButtonEffect or FinishUnlock. Until then nodes are drawn with m_Int_CurLevel on the won
 * level, although the saved data already names the next one, and clicks stay blocked.
 */
#include "meta/SubUI_Main_MapLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TweenUI.h"
#include "framework/Dot.h"
#include "framework/Qiv_Button.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "meta/Item_SaleButton.h"
#include "sdk/QivCOPSNode.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(SubUI_Main_MapLevel)

using E_EventId = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using E_MaskType = Canvas_Mask::E_MaskType;
using E_Type = Item_Map_Level::E_Type;
using E_SubType = Item_Map_Level::E_SubType;

namespace {

// The places of one map page's levels, repeated page after page. The y values must keep rising:
// EventFunc_MapContentPosChange stops its scan at the first hidden level after a visible one.
constexpr qiv::Vec2 kTemplate[27] = {
    {33, 85},     {-86, 283},   {-102, 534},  {112, 761},  {-63, 1014}, {-131, 1322}, {177, 1377},
    {249, 1669},  {41, 1802},   {-190, 1907}, {-222, 2170}, {-11, 2334}, {192, 2502},  {158, 2773},
    {3, 2998},    {33, 3291},   {170, 3497},  {136, 3765}, {-79, 3952}, {-238, 4158}, {-308, 4442},
    {-190, 4730}, {-39, 4991},  {56, 5235},   {124, 5487}, {22, 5775},  {4, 6027}};

// The tutorial's events-page lesson (its guide type) and the level that triggers it.
constexpr int kGuideClickEvent = 7;
// Zero-based like GetCurLevel(), so the lesson is due when the start button reads "LEVEL 6".
constexpr int kEventsLessonLevel = 5;
constexpr int kLuckyLetterMainEntry = 0;
constexpr const char* kTrail = "effect_zuanshi_tuowei";

// The pose PutAtRest gives a chest that is not ready.
constexpr qiv::Vec2 kChestRest{0, 64};

// A missing or empty curve falls back to the given ease, so a page without its curves set still
// animates.
qiv::Tween& Curve(qiv::Tween& t, const qiv::EaseCurvePtr& curve, qiv::Ease fallback) {
    if (curve && !curve->empty())
        t.SetEase(curve);
    else
        t.SetEase(fallback);
    return t;
}
// Takes and returns the tween by value, so a freshly made one can be wrapped in place inside a
// sequence chain.
qiv::Tween Curved(qiv::Tween t, const qiv::EaseCurvePtr& curve, qiv::Ease fallback = qiv::Ease::OutQuad) {
    Curve(t, curve, fallback);
    return t;
}

bool IsHard(E_SubType s) {
    return s == E_SubType::Hard || s == E_SubType::SuperHard;
}

// A level that could not be read counts as difficulty 0. Only 1 and 2 have a type of their own;
// other values come out as Normal.
E_SubType SubTypeOf(const std::shared_ptr<const LevelData>& level) {
    const int d = level ? level->m_Int_Difficult : 0;
    return d == 1 ? E_SubType::Hard : d == 2 ? E_SubType::SuperHard : E_SubType::Normal;
}

// Disabling an animator leaves the object in whatever pose the clip had reached, so position and
// rotation are set back by hand. The animator goes off first, so that it does not write over them.
void PutAtRest(qiv::Animator* animator) {
    if (!animator) return;
    animator->SetEnabled(false);
    qiv::Transform& t = animator->gameObject()->transform();
    t.SetAnchoredPosition(kChestRest);
    t.SetLocalRotationZ(0);
}

// An index past the end of the list leaves the picture as it was.
void SetSprite(qiv::Image* image, const std::vector<std::string>& sprites, std::size_t i) {
    if (image && i < sprites.size()) image->SetSprite(sprites[i]);
}

// The offer of a placement node, asked before the daily prize is queued: the prize opens at once and would
// hide the menu from the offer's check.
void QueuePrizeAndOffer(const std::string& node) {
    std::shared_ptr<QivOPSItem> item;
    E_UIType offer = E_UIType::None;
    UI_Main_Seam* menu = UI_Main_Seam::GetInstance();
    // The offer is asked for only while the map is the menu's page and the menu is the top UI.
    // Otherwise the offer stays None and only the daily prize follows.
    if (menu && menu->GetSubUIType() == UI_Main_E_SubUIType::MapLevel &&
        Qiv_Manager_UI::GetInstance().m_E_TopInUIType == E_UIType::Main)
        switch (Dot::GetDynamicStrategy(node, item)) {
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
    // The item that GetDynamicStrategy filled in goes along as the pop-up's argument.
    if (offer != E_UIType::None)
        Qiv_Manager_UI::GetInstance().OpenCachePopup(offer, E_UIKinds::PopUi, {qiv::Value(item)});
}

}  // namespace

// ---- Geometry -------------------------------------------------------------------------------------------

float SubUI_Main_MapLevel::ContentY() const {
    // At 0 the view shows the map's top end, where the highest levels are. The value grows toward
    // the first level and reaches ContentHeight() - ViewHeight() at the bottom.
    const qiv::GameObject* c = Content();
    return c ? c->transform().anchoredPosition().y : 0;
}

float SubUI_Main_MapLevel::ContentHeight() const {
    const qiv::GameObject* c = Content();
    return c ? c->transform().sizeDelta().y : 0;
}

float SubUI_Main_MapLevel::ViewHeight() const {
    const qiv::GameObject* v = m_URTrans_MapScrollView.get();
    return v ? v->transform().rect().height : 0;
}

// Level positions count upward from the content's bottom edge, while the nodes are placed from its
// middle, hence the half height. With a height of 6000, a level at y 3000 gets 0 and one at 85
// gets -2915.
qiv::Vec2 SubUI_Main_MapLevel::ToAnchored(qiv::Vec2 mapPos) const {
    const qiv::GameObject* c = Content();
    const float r = c ? c->transform().rect().height : 0;
    return {mapPos.x, mapPos.y - r / 2};
}

void SubUI_Main_MapLevel::SetContentY(float y) {
    if (qiv::GameObject* c = Content()) c->transform().SetAnchoredPosition({0, y});
}

// ---- Creation and activation ----------------------------------------------------------------------------

void SubUI_Main_MapLevel::Awake() {
    // The handlers capture this page and are registered together with its game object. The chest
    // refresh passes false, because the "chest is full" effect belongs to the unlock.
    Qiv_Manager_Event& bus = Qiv_Manager_Event::GetInstance();
    bus.Register(E_EventId::ReceiveLevelChest, gameObject(),
                 [this](const qiv::ValueList&) { UpdateLevelChestButtonUI(false); });
    bus.Register(E_EventId::ReceiveWordLevel, gameObject(),
                 [this](const qiv::ValueList&) { UpdateWordsChestProgress(); });
    bus.Register(E_EventId::SaleUpdate, gameObject(), [this](const qiv::ValueList&) { SaleUpdate(); });
}

// The order of the steps matters: the video button gets its final state before SaleUpdate gives
// out the side slots, and SaleUpdate settles the coin reserve button before the unlock asks
// whether it is shown.
void SubUI_Main_MapLevel::OnEnable() {
    // 1. The free-coins video.
    watchAdsGetCoinQivOPSItem = QivGameSDK::OPSGetItem(std::string(ToName(QivCOPSNode::v_mapGetCoin)));
    const auto& video = watchAdsGetCoinQivOPSItem;
    // The button needs an item whose model asks for the video style; a null item or model hides
    // it.
    const bool showVideo = video && video->m_QivOPSItemModel &&
                           video->m_QivOPSItemModel->STYLE == ToName(QivCOPSStyle::video);
    if (showVideo) QivGameSDK::OPSActionShow(video);
    if (qiv::GameObject* button = m_UGObj_WatchVideo.get()) button->SetActive(showVideo);
    // 2.
    UpdateWordsChestProgress();
    UpdateLuckyCardUI();
    // 3.
    const Qiv_Config* config = Qiv_Config::GetInstance();
    // This overrides step 1, so a debug build of the config never shows the video button, whatever
    // the item says.
    if (config && config->m_E_GameModel == Qiv_Config::E_GameModel::Debug)
        if (qiv::GameObject* button = m_UGObj_WatchVideo.get()) button->SetActive(false);
    // 4.
    SaleUpdate();
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // 5. A won level opened the next one: the unlock.
    if (m_Bool_IsUnlockNewLevel) {
        // The flag is cleared before the animation starts, so enabling the page again does not
        // replay the unlock.
        m_Bool_IsUnlockNewLevel = false;
        // Clicks come back at the end of the chain, in PlayLevelButtonEffect or FinishUnlock. A
        // new way out of the chain has to end in one of them, or the animation mask stays on.
        Tool::SetCanClick(E_MaskType::Animation, false);
        // Init has to run before the next line, because on its first run it sets m_Int_CurLevel to
        // the saved level. The Init inside UpdateUI then returns at once.
        Init();
        // The page is drawn as it was before the win. With a saved level of 5, node 4 is drawn as
        // the current one and node 5 is still locked, which is the state the animation starts
        // from.
        m_Int_CurLevel = data.GetCurLevel() - 1;
        UpdateUI();
        // The won node was just drawn as selected, so it is switched to its finished look before
        // the selection moves on.
        if (Item_Map_Level* won = GetLevelBaseScript(data.GetCurLevel() - 1)) won->SetType(E_Type::Unlock);
        // The coin reserve's flight comes first while its button shows; without the button the coins are
        // already in the reserve. The flight runs on the button, which is not active yet while the page is
        // being shown: it starts on the next frame.
        UBtn_CoinsReserve* reserve = uBtn_CoinsReserve.get();
        const int coins = m_Int_AddCoinsReserve;
        // The coins are taken out of the member, so they fly once.
        m_Int_AddCoinsReserve = 0;
        if (reserve && reserve->gameObject()->activeSelf() && coins > 0) {
            // If the wait is cancelled, neither branch of the callback runs, so the cancel handler
            // itself gives the clicks back.
            Tool::IE_DelayTimeFunc(
                this, 0,
                [this, coins] {
                    UBtn_CoinsReserve* button = uBtn_CoinsReserve.get();
                    qiv::GameObject* start = m_UGObj_StartBtn.get();
                    // A frame has passed, so the button is checked again. Without it or a place to
                    // fly from, the unlock goes on without the flight.
                    if (!button || !button->gameObject()->activeInHierarchy() || !start) {
                        UnLockNewLevel();
                        return;
                    }
                    button->PlayGetCoinAnimation(start->transform().position(), coins, [this] { UnLockNewLevel(); });
                },
                {.onCancel = [] { Tool::SetCanClick(E_MaskType::Animation, true); }});
        } else {
            UnLockNewLevel();
        }
        return;
    }
    // 6.
    Tool::IE_WaitFrameFunc(this, [] {
        UI_Main* menu = UI_Main::GetInstance();
        if (menu && menu->isOpenDynamicStrategyUI) return;
        Dot::OpenDynamicStrategyUI("pop_map");
    });
    // With an unchanged level the map keeps its nodes and its scroll position. A redraw happens
    // only when the saved level has moved or nothing has been built yet.
    if (data.GetCurLevel() != m_Int_CurLevel || !m_Bool_IsInit) {
        m_Int_CurLevel = data.GetCurLevel();
        UpdateUI();
    }
}

// ---- Layout and chapters ---------------------------------------------------------------------------------

void SubUI_Main_MapLevel::Init() {
    // The layout is built once; later growth goes through OpenChapter, which calls the sizing
    // steps itself.
    if (m_Bool_IsInit) return;
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    UpdateKeyCount(data.m_Int_MapLevelKeyCount);
    m_Int_CurLevel = data.GetCurLevel();
    m_Bool_IsInit = true;
    // The steps below build on each other: the content size needs the template, its count and the
    // current level, the scroll position needs the content height, and the tiles need the
    // content's rectangle.
    m_List_LevelItemPosTemplate.assign(std::begin(kTemplate), std::end(kTemplate));
    INT_LEVEL_COUNT_BASE = static_cast<int>(m_List_LevelItemPosTemplate.size());
    Init_MapContentSize();
    // Starts at the bottom end of the map, by the first levels.
    SetContentY(ContentHeight() - ViewHeight());
    Init_MapBackground();
}

void SubUI_Main_MapLevel::UpdateCurLevel() {
    m_Int_CurLevel = Qiv_LocalData::GetInstance().GetCurLevel();
}

// Decides how many levels are open, sizes the content for them, and sets the lock and cloud back
// to their idle clips. It reads m_Int_CurLevel, so callers set that first.
void SubUI_Main_MapLevel::Init_MapContentSize() {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    const Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    int n = m_Int_CurLevel + 1;
    if (config) {
        const auto& chapters = config->m_List_MapLevelChapter;
        for (std::size_t i = 0; i < chapters.size(); ++i) {
            // The chapters are a rising list of last level numbers; the first one that reaches the
            // current level is the player's chapter. With ends 20 and 50, level 15 picks 20 and
            // level 21 picks 50.
            if (chapters[i] < n) continue;
            const bool allKeys = data.m_Int_MapLevelKeyCount == config->m_Int_MapLevelKeyMaxCount;
            // A full set of keys already opens the next chapter: with ends 20 and 50, level 15
            // then shows 50 levels. In the last chapter there is no next end, so its own is kept.
            n = allKeys && i + 1 < chapters.size() ? chapters[i + 1] : chapters[i];
            const bool last = i + 1 == chapters.size();
            if (qiv::GameObject* sign = m_UGObj_Comingsoon.get()) sign->SetActive(last);
            if (qiv::GameObject* lock = m_URTrans_ChapterLock.get()) lock->SetActive(!last);
            break;
        }
        // The chapter list may promise more levels than the config counts; the smaller number
        // wins.
        n = std::min(n, config->m_Int_LevelCount);
    }
    n = std::max(n, 0);
    const int base = std::max(INT_LEVEL_COUNT_BASE, 1);
    // Whole pages and the levels left over. With 27 places to a page, 30 levels make p = 1 and r =
    // 3, so the height is one page plus the base height, the third place's y of 534 and one item
    // height.
    const int p = n / base, r = n % base;
    float h = static_cast<float>(INT_MAP_PAGE_HEIGHT * p) + kBaseHeight;
    if (r > 0 && static_cast<std::size_t>(r - 1) < m_List_LevelItemPosTemplate.size())
        h += m_List_LevelItemPosTemplate[static_cast<std::size_t>(r - 1)].y + INT_ITEM_LEVEL_HEIHT;
    if (qiv::GameObject* c = Content()) c->transform().SetSizeDelta({kContentWidth, h});
    if (qiv::GameObject* lock = m_URTrans_ChapterLock.get())
        Tool::PlayAnimarion(this, lock->GetComponent<qiv::Animator>(), "LockAllNormal");
    if (qiv::GameObject* cloud = m_URTrans_Yun.get()) {
        cloud->transform().SetAnchoredPosition(kCloudPosition);
        Tool::PlayAnimarion(this, cloud->GetComponent<qiv::Animator>(), "CloudNormal");
    }
    m_Int_MaxCount = n;
    Init_LevelItemPosList();
}

// Rebuilds the positions for the open levels. It has to follow each change of m_Int_MaxCount,
// since visibility, node creation and scroll targets all read this list.
void SubUI_Main_MapLevel::Init_LevelItemPosList() {
    m_List_LevelItemPos.clear();
    const Qiv_Config* config = Qiv_Config::GetInstance();
    const int count = config ? config->m_Int_LevelCount : 0;
    const int base = INT_LEVEL_COUNT_BASE;
    // Guards the division and the modulo below against an empty template.
    if (base <= 0) return;
    for (int j = 0; j < count && j < m_Int_MaxCount; ++j) {
        const qiv::Vec2 t = m_List_LevelItemPosTemplate[static_cast<std::size_t>(j % base)];
        // Level index 28 with 27 places is j / base = 1 and j % base = 1: one page up, at the
        // second place, y 283.
        m_List_LevelItemPos.push_back(
            {t.x, static_cast<float>(INT_MAP_PAGE_HEIGHT * (j / base)) + t.y + INT_DEFAULT_HEIGHT});
        m_List_LevelItemIndex.push_back(INT_DEFAULT_ITEM_LEVEL_INDEX);
    }
}

// Puts tile i into slot i. The index list remembers which slot each tile fills, so scrolling can
// move just the tiles that changed.
void SubUI_Main_MapLevel::Init_MapBackground() {
    m_List_MapBackgroundIndex.assign(m_Array_MapBackground.size(), INT_DEFAULT_ITEM_LEVEL_INDEX);
    for (std::size_t i = 0; i < m_Array_MapBackground.size(); ++i) {
        m_List_MapBackgroundIndex[i] = static_cast<int>(i);
        SetMapBackgroundPosByIndex(static_cast<int>(i), static_cast<int>(i));
    }
}

// The tiles form a ring: a slot is served by the tile at slot modulo the tile count, so a tile
// leaving one end of the view is used again at the other.
void SubUI_Main_MapLevel::UpdateMapBackgroundUI(int slot) {
    const int n = static_cast<int>(m_Array_MapBackground.size());
    if (n == 0) return;
    // The remainder of a negative slot is negative in C++, so the count is added before the second
    // modulo. With three tiles, slot -1 goes to tile 2 and slot 4 to tile 1.
    const int tile = ((slot % n) + n) % n;
    if (m_List_MapBackgroundIndex.size() != static_cast<std::size_t>(n))
        m_List_MapBackgroundIndex.assign(static_cast<std::size_t>(n), INT_DEFAULT_ITEM_LEVEL_INDEX);
    // The tile already fills this slot. This runs on each scroll change, so the early return saves
    // needless moves.
    if (m_List_MapBackgroundIndex[static_cast<std::size_t>(tile)] == slot) return;
    m_List_MapBackgroundIndex[static_cast<std::size_t>(tile)] = slot;
    SetMapBackgroundPosByIndex(tile, slot);
}

void SubUI_Main_MapLevel::SetMapBackgroundPosByIndex(int tile, int slot) {
    if (tile < 0 || static_cast<std::size_t>(tile) >= m_Array_MapBackground.size()) return;
    qiv::GameObject* t = m_Array_MapBackground[static_cast<std::size_t>(tile)].get();
    const qiv::GameObject* c = Content();
    if (!t || !c) return;
    const float r = c->transform().rect().height;
    const float h = t->transform().rect().height;
    // Each slot lies one tile height above the one before. The content height enters with a minus
    // sign, so the tiles must be placed again when the map grows.
    t->transform().SetAnchoredPosition({0, INT_DEFAULT_HEIGHT - r + h * static_cast<float>(slot + 1)});
}

// Gives the content position that puts a level in the middle of the view, held inside the map's
// ends.
float SubUI_Main_MapLevel::GetMapContentYByLevel(int level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= m_List_LevelItemPos.size()) {
        // A level beyond the shown ones: the map's top end.
        return std::min(0.0f, ContentHeight() - ViewHeight());
    }
    const float posY = m_List_LevelItemPos[static_cast<std::size_t>(level)].y;
    const float h = ContentHeight();
    const qiv::GameObject* c = Content();
    const float r = c ? c->transform().rect().height : h;
    const float v = ViewHeight();
    // While the rectangle and the size agree, this is h - posY - v / 2. With h 6000, v 2000 and
    // posY 3000 it gives 2000, which shows the heights 2000 to 4000 with the level halfway
    // between.
    float y = h - (posY + h / 2 - r / 2) - v / 2;
    y = std::max(y, 0.0f);
    // This limit comes last, so for a map shorter than the view it wins over the 0 above and gives
    // a negative position.
    if (y > h - v) y = h - v;
    return y;
}

// Only writes the label. The count is a parameter, not read from the saved data, because the
// chapter opening shows a full set for a while after the saved count has gone back to 0.
void SubUI_Main_MapLevel::UpdateKeyCount(int count) {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    const int max = config ? config->m_Int_MapLevelKeyMaxCount : 0;
    if (qiv::Text* t = m_UTxMP_KeyCount.get()) t->SetText(std::to_string(count) + "/" + std::to_string(max));
}

// ---- Nodes ---------------------------------------------------------------------------------------------

Item_Map_Level* SubUI_Main_MapLevel::GetLevelBaseScript(int index) const {
    // Searches the live nodes only, so a level that is scrolled out of view gives null even though
    // it exists.
    for (const auto& ref : m_List_LevelScript)
        if (Item_Map_Level* node = ref.get(); node && node->m_Int_LevelIndex == index) return node;
    return nullptr;
}

// The view covers the heights from h - a - v to h - a, widened by a margin at both ends so that
// nodes are there before they scroll in. An index without a position is not visible.
bool SubUI_Main_MapLevel::LevelItemIsVisible(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_List_LevelItemPos.size()) return false;
    const float y = m_List_LevelItemPos[static_cast<std::size_t>(index)].y;
    const float h = ContentHeight(), a = ContentY(), v = ViewHeight();
    return y >= h - a - v - kVisibleMargin && y <= h - a + kVisibleMargin;
}

// Makes the node of one level and dresses it for its place before, at or after m_Int_CurLevel.
// Callers check that the level has no node yet; a second call would add a duplicate to the list.
void SubUI_Main_MapLevel::CreateLevelItem(int index) {
    qiv::GameObject* content = Content();
    if (!content || index < 0 || static_cast<std::size_t>(index) >= m_List_LevelItemPos.size()) return;
    // 1.
    qiv::GameObject* g = Qiv_Manager_Pool::GetInstance().Pop(STR_POOL_MAP_LEVEL_KEY);
    // The pool is asked first; a new instance is made only when it has none.
    if (!g && m_UPrefab_Level) g = qiv::GameObject::Instantiate(m_UPrefab_Level.get(), content);
    Item_Map_Level* node = g ? g->GetComponent<Item_Map_Level>() : nullptr;
    if (!node) {
        qiv::LogError("Map: the level node template has no Item_Map_Level");
        return;
    }
    // 2.
    const qiv::Vec2 anchored = ToAnchored(m_List_LevelItemPos[static_cast<std::size_t>(index)]);
    g->transform().SetAnchoredPosition(anchored);
    node->SetIndexText(index);
    m_List_LevelScript.emplace_back(node);
    // The number marks the level as having a node. Removing nodes shifts the list without
    // renumbering, so do not use it to look a node up; GetLevelBaseScript does that.
    if (static_cast<std::size_t>(index) < m_List_LevelItemIndex.size())
        m_List_LevelItemIndex[static_cast<std::size_t>(index)] = static_cast<int>(m_List_LevelScript.size()) - 1;
    // The background tiles take the first sibling places, so the node goes right after them: above
    // the background and below what follows.
    g->SetSiblingIndex(static_cast<int>(m_Array_MapBackground.size()));
    // 3. A level that does not read is drawn as a normal one without an icon.
    const auto level = Tool_Load::GetLevelData(index, E_UIType::Main);
    const E_SubType sub = SubTypeOf(level);
    const MapLevelResIconType icon = level ? level->m_Int_ResIndex : MapLevelResIconType::Normal;
    if (index == m_Int_CurLevel) {
        // 4.
        node->Init(E_Type::Select, sub);
        if (qiv::GameObject* marker = m_UGObj_SelectLevelEffect.get())
            marker->transform().SetPosition(g->transform().position());
        if (qiv::GameObject* portrait = m_UGObj_HeadPortrait.get())
            portrait->transform().SetAnchoredPosition(anchored + qiv::Vec2{0, kPortraitOffsetY});
        // The key stays on the current level's node, because UnLockNewLevel picks it up there.
        // Once its flight has begun, a rebuilt node must not get a second one.
        if (icon == MapLevelResIconType::Key && !m_Bool_PlayGetKeyAnimation) {
            node->m_E_MapLevelResIconType = MapLevelResIconType::Key;
            CreateResIcon(MapLevelResIconType::Key, node);
        }
        // During the key's flight m_Int_CurLevel is still the won level, so its rebuilt node is
        // shown as finished and not as selected.
        if (m_Bool_PlayGetKeyAnimation) node->SetType(E_Type::Unlock);
    } else if (index > m_Int_CurLevel) {
        // 5.
        node->Init(E_Type::Lock, sub);
        // Levels ahead show what they hold, key or card. Passed levels get no icon at all.
        if (icon != MapLevelResIconType::Normal) {
            node->m_E_MapLevelResIconType = icon;
            CreateResIcon(icon, node);
        }
    } else {
        // 6.
        node->Init(E_Type::Unlock, sub);
    }
}

// Places a key or card on a node, from the pool or the prefab, and hands it to the node, which
// keeps it until LevelItemAddPool or the unlock takes it away.
void SubUI_Main_MapLevel::CreateResIcon(MapLevelResIconType type, Item_Map_Level* node) {
    qiv::GameObject* content = Content();
    if (!node || !content || type == MapLevelResIconType::Normal) return;
    const bool key = type == MapLevelResIconType::Key;
    qiv::GameObject* icon = Qiv_Manager_Pool::GetInstance().Pop(key ? STR_POOL_MAP_KEY_KEY : STR_POOL_MAP_CARD_KEY);
    qiv::GameObject* prefab = key ? m_Prefab_Key.get() : m_Prefab_Card.get();
    if (!icon && prefab) icon = qiv::GameObject::Instantiate(prefab, content);
    if (!icon) return;
    const qiv::Vec2 at = node->gameObject()->transform().anchoredPosition();
    icon->transform().SetAnchoredPosition(at + qiv::Vec2{0, key ? 14.0f : 50.0f});
    // A key is used as it comes; a pooled card may still show another level's picture, so its face
    // is set each time.
    if (!key)
        if (qiv::GameObject* face = icon->Find("Img_Luck_Words"))
            if (auto* image = face->GetComponent<qiv::Image>()) image->SetSprite(Tool_Load::LoadMapLevelCardIcon(type));
    node->m_E_MapLevelResIconType = type;
    node->m_UGObj_Res = icon;
    // New icons land on top of their siblings, so the portrait is moved back to the front.
    if (qiv::GameObject* portrait = m_UGObj_HeadPortrait.get()) portrait->SetAsLastSibling();
}

// Gives a node and its icon back to their pools. The caller removes the node from
// m_List_LevelScript and clears its index mark.
void SubUI_Main_MapLevel::LevelItemAddPool(Item_Map_Level* node) {
    if (!node) return;
    Qiv_Manager_Pool& pool = Qiv_Manager_Pool::GetInstance();
    pool.Add(node->gameObject(), STR_POOL_MAP_LEVEL_KEY, false);
    // The icon's pool depends on the node's icon type, so the type is reset only after this. Both
    // fields are cleared so that the node does not carry an old icon to its next level.
    if (qiv::GameObject* icon = node->m_UGObj_Res.get())
        pool.Add(icon,
                 node->m_E_MapLevelResIconType == MapLevelResIconType::Key ? STR_POOL_MAP_KEY_KEY
                                                                           : STR_POOL_MAP_CARD_KEY,
                 false);
    node->m_UGObj_Res = nullptr;
    node->m_E_MapLevelResIconType = MapLevelResIconType::Normal;
}

// Returns all nodes and makes those visible at the present scroll position. Used when the level
// states change, which plain scrolling would not repaint.
void SubUI_Main_MapLevel::ReloadLevelItemUI() {
    for (auto& ref : m_List_LevelScript) LevelItemAddPool(ref.get());
    m_List_LevelScript.clear();
    std::fill(m_List_LevelItemIndex.begin(), m_List_LevelItemIndex.end(), INT_DEFAULT_ITEM_LEVEL_INDEX);
    for (std::size_t i = 0; i < m_List_LevelItemPos.size(); ++i)
        if (LevelItemIsVisible(static_cast<int>(i))) CreateLevelItem(static_cast<int>(i));
}

// Brings the page in line with the content's position: overscroll limit, gears, background tiles,
// then nodes. It is also called directly after the code has moved the content.
void SubUI_Main_MapLevel::EventFunc_MapContentPosChange() {
    if (!Content()) return;
    float a = ContentY();
    // 1. The top end's overscroll.
    if (a < -kOverscroll) {
        SetContentY(-kOverscroll);
        a = -kOverscroll;
    }
    // 2. The lock's gears.
    std::array<qiv::GameObject*, 4> gears{};
    for (std::size_t i = 0; i < gears.size() && i < m_Array_LockGearRTrans.size(); ++i)
        gears[i] = m_Array_LockGearRTrans[i].get();
    // Pulling past the top end turns the gears with the distance, in opposite directions. At a =
    // -60 the angles are 30, -30, -30 and -20.
    if (a < 0) {
        const float z[4] = {-a / 2, a / 2, a / 2, a / 3};
        for (std::size_t i = 0; i < gears.size(); ++i)
            if (gears[i]) gears[i]->transform().SetLocalRotationZ(z[i]);
    } else if (gears[0] && gears[0]->transform().localRotationZ() != 0) {
        for (qiv::GameObject* g : gears)
            if (g) g->transform().SetLocalRotationZ(0);
    }
    // 3. Backgrounds.
    const float h = ContentHeight(), v = ViewHeight();
    // The slots at the lower and upper edge of the view. Rounding down and including both ends
    // covers tiles that are only partly in view.
    const int first = static_cast<int>(std::floor((h - a - v - INT_DEFAULT_HEIGHT) / kTileHeight));
    const int last = static_cast<int>(std::floor((h - a - INT_DEFAULT_HEIGHT) / kTileHeight));
    for (int s = first; s <= last; ++s) UpdateMapBackgroundUI(s);
    // 4. Nodes going out.
    for (std::size_t k = m_List_LevelScript.size(); k-- > 0;) {
        Item_Map_Level* node = m_List_LevelScript[k].get();
        if (node && LevelItemIsVisible(node->m_Int_LevelIndex)) continue;
        if (node) {
            LevelItemAddPool(node);
            if (static_cast<std::size_t>(node->m_Int_LevelIndex) < m_List_LevelItemIndex.size())
                m_List_LevelItemIndex[static_cast<std::size_t>(node->m_Int_LevelIndex)] = INT_DEFAULT_ITEM_LEVEL_INDEX;
        }
        // The loop runs from the back, so erasing an entry does not shift those still to be
        // checked. Entries whose node is gone are dropped here too.
        m_List_LevelScript.erase(m_List_LevelScript.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // 5. Nodes coming in, from the first level of the repetition that holds the first slot in view.
    const int tiles = std::max(static_cast<int>(m_Array_MapBackground.size()), 1);
    // One round of the tile ring stands for one page of levels. With three tiles, first slot 7 is
    // in repetition 2, so with 27 levels to a page the scan starts at level 54.
    const int firstRepetition = first >= 0 ? first / tiles : 0;
    bool inside = false;
    for (std::size_t j = static_cast<std::size_t>(INT_LEVEL_COUNT_BASE * firstRepetition);
         j < m_List_LevelItemPos.size(); ++j) {
        if (LevelItemIsVisible(static_cast<int>(j))) {
            // Levels that already have a node are skipped, so a small scroll creates only what has
            // newly come into range.
            if (j < m_List_LevelItemIndex.size() && m_List_LevelItemIndex[j] == INT_DEFAULT_ITEM_LEVEL_INDEX)
                CreateLevelItem(static_cast<int>(j));
            inside = true;
        } else if (inside) {
            // Heights rise with the level, so after the visible run nothing further up can be in
            // view.
            break;
        }
    }
}

// ---- Controls ------------------------------------------------------------------------------------------

void SubUI_Main_MapLevel::UpdateUI() {
    // Builds the layout if this is the first drawing; the steps after it rely on the positions it
    // makes.
    Init();
    UpdateLuckyCardUI();
    UpdateWordsChestProgress();
    UpdateLevelChestButtonUI(false);
    ReloadLevelItemUI();
    UpdateStartGameUBtnUI();
    if (qiv::GameObject* lucky = m_UGObj_LuckyLetter.get())
        lucky->SetActive(Qiv_LocalData::GetInstance().GetCurLevel() > Item_Map_Level::kLuckyCardLessonLevel);
    if (qiv::GameObject* aimer = m_UGObj_Aimer.get()) aimer->SetActive(Dot::IsShowAimer());
    // The nodes above were made for the old scroll position. After the jump the next call recycles
    // those out of view and adds the ones around the current level.
    SetContentY(GetMapContentYByLevel(m_Int_CurLevel));
    EventFunc_MapContentPosChange();
}

// Shows one of two start buttons by difficulty: the plain one for 0 or an unreadable level, the
// hard one otherwise. The label counts from 1, so level index 4 reads "LEVEL 5".
void SubUI_Main_MapLevel::UpdateStartGameUBtnUI() {
    const auto level = Tool_Load::GetLevelData(m_Int_CurLevel, E_UIType::Main);
    const int difficulty = level ? level->m_Int_Difficult : 0;
    const std::string label = "LEVEL " + std::to_string(m_Int_CurLevel + 1);
    qiv::GameObject* normal = m_UGObj_StartBtn.get();
    qiv::GameObject* hard = m_UGObj_HardStartBtn.get();
    if (difficulty == 0) {
        if (hard) hard->SetActive(false);
        if (normal) {
            normal->SetActive(true);
            if (auto* button = normal->GetComponent<Qiv_Button>()) button->m_Float_DefauleScale = 1;
        }
        if (qiv::Text* t = m_UTxMP_CurLevel.get()) t->SetText(label);
        return;
    }
    if (hard) hard->SetActive(true);
    if (normal) normal->SetActive(false);
    if (qiv::Text* t = m_UTxMP_CurHardLevel.get()) t->SetText(label);
    if (!hard) return;
    // The hard button serves both hard kinds: difficulty 1 takes the first background and "HARD",
    // a higher one the second and "SUPER HARD".
    if (qiv::GameObject* bg = hard->Find("UImg_Background"))
        SetSprite(bg->GetComponent<qiv::Image>(), m_Array_StartBtnBackground, difficulty == 1 ? 0 : 1);
    if (qiv::GameObject* word = hard->Find("UTxMP_Hard"))
        if (auto* t = word->GetComponent<qiv::Text>()) t->SetText(difficulty == 1 ? "HARD" : "SUPER HARD");
}

void SubUI_Main_MapLevel::OnClick_StartGame() {
    Tool::Vibrate(1);
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    // On the lesson level the card page comes before the game for as long as the player has not
    // received the card.
    if (m_Int_CurLevel == Item_Map_Level::kLuckyCardLessonLevel && !Qiv_LocalData::GetInstance().m_Bool_IsGetLuckyCard)
        ui.RetryOpenUI(E_UIType::LuckyLetter, E_UIKinds::UI, {qiv::Value(Item_Map_Level::kLuckyLetterGuideEntry)});
    else
        ui.RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {qiv::Value(GameEntrance::Normal), qiv::Value(m_Int_CurLevel)});
}

void SubUI_Main_MapLevel::UpdateWordsChestProgress() {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    const int m = config ? config->m_Int_MaxWordsChest : 0;
    // Found words beyond the chest's size are capped, so 12 of 10 shows "10/10" and counts as
    // full.
    const int c = std::min(Qiv_LocalData::GetInstance().m_Int_WordsChestCount, m);
    const float fill = m > 0 ? static_cast<float>(c) / static_cast<float>(m) : 0;
    if (qiv::Image* bar = m_UImg_WordsChestProgress.get()) bar->SetFillAmount(fill);
    if (qiv::Text* t = m_UTxMP_WordsChestProgress.get()) t->SetText(std::to_string(c) + "/" + std::to_string(m));
    qiv::Animator* chest = m_Animator_WordsChest.get();
    // Testing m first keeps a chest without a configured size at rest. A full chest has its
    // animator running and the second background.
    if (m > 0 && fill >= 1) {
        if (chest) chest->SetEnabled(true);
        SetSprite(m_UImg_WordChestBackground.get(), m_Array_ChestBackground, 1);
    } else {
        SetSprite(m_UImg_WordChestBackground.get(), m_Array_ChestBackground, 0);
        PutAtRest(chest);
    }
}

void SubUI_Main_MapLevel::OnClick_WordsChest() {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    const int m = config ? config->m_Int_MaxWordsChest : 0;
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    if (Qiv_LocalData::GetInstance().m_Int_WordsChestCount < m)
        ui.OpenUI(E_UIType::WordsChest, E_UIKinds::PopUi);
    else
        ui.OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi, {qiv::Value(UI_OpenChest_E_ChestType::WordsChest)});
}

// Paints the level chest in one of three states: no target left, target not reached, or ready. The
// flag allows the change effect and is set only at the end of an unlock.
void SubUI_Main_MapLevel::UpdateLevelChestButtonUI(bool bool_IsPlayChangeAni) {
    qiv::Animator* chest = m_Animator_LevelChest.get();
    qiv::GameObject* button = chest ? chest->gameObject()->parent() : nullptr;
    qiv::GameObject* change = button ? button->FindChild("effect_Change") : nullptr;
    auto* qb = button ? button->GetComponent<Qiv_Button>() : nullptr;
    // 1.
    if (change) change->SetActive(false);
    const int t = Tool_Data::GetTargetLevelChest();
    qiv::Text* label = m_UTxMP_TargetLevelDes.get();
    // 2.
    if (t == -1) {
        if (label) label->SetText("Discovering");
        if (qb) qb->SetGray(true);
        PutAtRest(chest);
        SetSprite(m_UImg_LevelChestBackground.get(), m_Array_ChestBackground, 0);
        return;
    }
    // 3.
    if (qb) qb->SetGray(false);
    if (label) label->SetText("Reach Lv" + std::to_string(t));
    // The target counts from 1, the level index from 0. For target 10, index 8 is still short and
    // index 9 has reached it.
    if (m_Int_CurLevel + 1 < t) {
        SetSprite(m_UImg_LevelChestBackground.get(), m_Array_ChestBackground, 0);
        PutAtRest(chest);
        return;
    }
    // 4. Reached.
    if (bool_IsPlayChangeAni && chest && !chest->enabled() && change) {
        change->SetActive(true);
        PlayEffect("chestfull");
        qiv::WeakRef<qiv::GameObject> effect(change);
        Tool::IE_DelayTimeFunc(this, 1, [effect] {
            if (qiv::GameObject* e = effect.get()) e->SetActive(false);
        });
    }
    if (chest) chest->SetEnabled(true);
    SetSprite(m_UImg_LevelChestBackground.get(), m_Array_ChestBackground, 1);
}

void SubUI_Main_MapLevel::OnClick_LevelChest() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    if (m_Int_CurLevel + 1 < Tool_Data::GetTargetLevelChest())
        ui.OpenUI(E_UIType::LevelChest, E_UIKinds::PopUi);
    else
        ui.OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi, {qiv::Value(UI_OpenChest_E_ChestType::LevelChest)});
}

void SubUI_Main_MapLevel::UpdateLuckyCardUI() {
    if (qiv::Image* icon = m_UImg_LuckyLetterIcon.get()) {
        icon->SetSprite(Tool_Load::LoadLuckyLetterPropIcon(Qiv_LocalData::GetInstance().m_Char_LuckyLetter));
        // The size is taken from the sprite, so this follows the sprite change.
        icon->SetNativeSize();
    }
}

void SubUI_Main_MapLevel::OnClick_LuckyLetter() {
    Qiv_Manager_UI::GetInstance().RetryOpenUI(E_UIType::LuckyLetter, E_UIKinds::UI, {qiv::Value(kLuckyLetterMainEntry)});
}

void SubUI_Main_MapLevel::OnClick_GetGems() {
    // Blocks clicks until the SDK answers. The callback lifts the block on success and on failure
    // alike, and it captures nothing of the page, so it does not depend on the page still being
    // there.
    Tool::SetCanClick(E_MaskType::SDK, false);
    QivGameSDK::OPSActionClick(watchAdsGetCoinQivOPSItem, [](bool ok) {
        if (ok) {
            // One draw is used for both the saved amount and the coin flight, so what the player
            // sees matches what was added.
            const int n = qiv::Random::Range(10, 30);
            Qiv_LocalData::GetInstance().AddResCount(E_ResType::Gem, n, QivCResGetFrom::video);
            Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {n});
        }
        Tool::SetCanClick(E_MaskType::SDK, true);
    });
}

// Refreshes the side buttons and packs the active ones into the side slots. Run it after any of
// these buttons has been shown or hidden.
void SubUI_Main_MapLevel::SaleUpdate() {
    // 1. The coin reserve shows itself while the strategy has a reserve item.
    if (UBtn_CoinsReserve* reserve = uBtn_CoinsReserve.get())
        reserve->InitData(Qiv_LocalData::GetInstance().coinsReserveCount);
    // 2.-3. The side offer of the map's node; the bundles count it down.
    const int k = Dot::GetDynamicStrategy("ps_map", cacheQivOPSItem);
    if (qiv::GameObject* b = removeAds.get()) b->SetActive(k == 1);
    for (auto [ref, shown] : {std::pair{&starterBundle, k == 2}, std::pair{&valentine, k == 3}}) {
        qiv::GameObject* b = ref->get();
        if (!b) continue;
        b->SetActive(shown);
        if (shown)
            if (auto* sale = b->GetComponent<Item_SaleButton>()) sale->InitData(cacheQivOPSItem);
    }
    // 4. The active buttons take the slots in walk order; further ones keep their own place.
    UBtn_CoinsReserve* reserve = uBtn_CoinsReserve.get();
    std::size_t slot = 0;
    for (qiv::GameObject* b : {m_UGObj_WatchVideo.get(), removeAds.get(), starterBundle.get(), valentine.get(),
                               reserve ? reserve->gameObject() : nullptr}) {
        // activeSelf is asked because the page may still be on its way to being shown. With only
        // the starter bundle and the reserve on, they take slots 0 and 1 and leave no gap.
        if (!b || !b->activeSelf()) continue;
        if (slot >= std::size(kSideSlots)) break;
        b->transform().SetAnchoredPosition(kSideSlots[slot++]);
    }
}

// Passes on the item from the last SaleUpdate, as the two handlers below do.
void SubUI_Main_MapLevel::OnClick_RemoveAds() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::RemoveAds, E_UIKinds::PopUi, {qiv::Value(cacheQivOPSItem)});
}

void SubUI_Main_MapLevel::OnClick_StarterBundle() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::StarterBundle, E_UIKinds::PopUi, {qiv::Value(cacheQivOPSItem)});
}

void SubUI_Main_MapLevel::OnClick_Valentine() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Valentine, E_UIKinds::PopUi, {qiv::Value(cacheQivOPSItem)});
}

// ---- The unlock ----------------------------------------------------------------------------------------

void SubUI_Main_MapLevel::PlayEffect(const char* clip) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(clip);
}

// Starts the unlock on the won level's node. A node without a key goes straight to the level
// change; with a key, the key first flies up to the chapter lock.
void SubUI_Main_MapLevel::UnLockNewLevel() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    qiv::GameObject* content = Content();
    // 1.
    Item_Map_Level* old = GetLevelBaseScript(data.GetCurLevel() - 1);
    if (!old || !content) {
        // Without the node or the content there is nothing to animate, so the final state is set
        // directly and clicks return.
        FinishUnlock(false);
        return;
    }
    // 2.
    qiv::GameObject* key = old->m_UGObj_Res.get();
    if (old->m_E_MapLevelResIconType != MapLevelResIconType::Key || !key) {
        PlayUnlockNewLevelAnimation(old);
        return;
    }
    // 3. The key leaves its node for good.
    m_Bool_PlayGetKeyAnimation = true;
    // The key is destroyed at the end of its flight. If the node still held it, recycling the node
    // on the way up would put it into the pool.
    old->m_UGObj_Res = nullptr;
    old->m_E_MapLevelResIconType = MapLevelResIconType::Normal;
    if (auto* animator = key->GetComponent<qiv::Animator>()) {
        // The key's own animation is held at speed 0, so that the sequence below is what moves it.
        qiv::RestartTweens(animator);
        animator->SetSpeed(0);
    }
    if (qiv::GameObject* trail = key->Find(kTrail)) trail->SetActive(true);
    auto* canvas = key->GetComponent<qiv::Canvas>();
    if (!canvas) canvas = key->AddComponent<qiv::Canvas>();
    // Its own sorting order draws the key above the map's nodes while it crosses them, whatever
    // its sibling place.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(7);
    // 4.
    const qiv::Vec3 local = key->transform().localPosition();
    const qiv::Vec2 p{7, local.y + 163};
    // The flight takes longer from further down: 3000 units give 1.5 s, and anything up to 1600
    // takes the minimum of 0.8 s.
    const float t = std::max(std::fabs(ContentY()) / 2000, 0.8f);
    // A saved count of 0 right after winning a key is read as a completed set that has started
    // again, which opens the next chapter.
    const bool chapter = data.m_Int_MapLevelKeyCount == 0;
    qiv::GameObject* lock = m_URTrans_ChapterLock.get();
    const float lockParentY = lock && lock->parent() ? lock->parent()->transform().anchoredPosition().y : 0;
    // m_Int_CurLevel is still the won level here, so + 1 is the one just opened.
    const float nextY = GetMapContentYByLevel(m_Int_CurLevel + 1);
    // The flight lasts several seconds, in which the objects may go away, so the callbacks hold
    // weak references.
    qiv::WeakRef<Item_Map_Level> oldRef(old);
    qiv::WeakRef<qiv::GameObject> keyRef(key);
    // 5.
    qiv::Sequence s = NewSequence();
    // The key jumps up, grows and settles by 1.25 s, then flies to the lock while the content
    // scrolls to its top end. With t = 0.8 it arrives at 2.15 s, the counter changes at 2.35 s,
    // and the way back or the chapter opening starts at 2.75 s.
    s.Insert(0, Curved(qiv::DoLocalMove(key, {p.x, p.y, 0}, 0.25f), curve))
        .Insert(0, Curved(qiv::DoScale(key, 2.5f, 0.25f), curve))
        .Insert(0, Curved(qiv::DoLocalRotateZ(key, 26, 0.25f), curve))
        .InsertCallback(0, [] { PlayEffect("GetKey"); })
        .Insert(0.26f, Curved(qiv::DoLocalMove(key, {0, p.y - 32, 0}, 0.25f), curve))
        .Insert(0.26f, Curved(qiv::DoScale(key, 2.2f, 0.25f), curve))
        .Insert(0.26f, Curved(qiv::DoLocalRotateZ(key, 26, 0.25f), curve))
        .Insert(0.52f, Curved(qiv::DoLocalMove(key, {0, p.y - 27, 0}, 0.16f), curve))
        .Insert(0.52f, Curved(qiv::DoScale(key, 2.16f, 0.16f), curve))
        .Insert(0.68f, Curved(qiv::DoLocalMove(key, {0, p.y - 32, 0}, 0.16f), curve))
        .Insert(0.68f, Curved(qiv::DoScale(key, 2.2f, 0.16f), curve))
        .Insert(0.84f, Curved(qiv::DoLocalMove(key, {9, p.y - 82, 0}, 0.41f), curve))
        .Insert(0.84f, Curved(qiv::DoScale(key, 2.24f, 0.41f), curve))
        .Insert(1.25f, Curved(qiv::DoAnchorPosY(content, 0, t), curve1))
        .Insert(1.25f, Curved(qiv::DoLocalMoveY(key, -100 - lockParentY, t), curve1))
        .Insert(1.25f, Curved(qiv::DoLocalMoveX(key, 0, t), curve2))
        .Insert(1.25f, qiv::DoScale(key, 0.8f, t))
        .InsertCallback(1.35f + t, [this, keyRef] {
            PlayEffect("KeyIn");
            Tool::Vibrate(2);
            qiv::GameObject* k = keyRef.get();
            if (!k) return;
            // The animator goes off before the fade, so it no longer drives the key while the fade
            // runs.
            if (auto* animator = k->GetComponent<qiv::Animator>()) animator->SetEnabled(false);
            qiv::DoFadeTree(k, 0, 0.2f);
            qiv::GameObject* effect = nullptr;
            if (m_UGObj_KeyEffect) {
                effect = qiv::GameObject::Instantiate(m_UGObj_KeyEffect.get(), Content());
                if (effect) effect->transform().SetPosition(k->transform().position());
            }
            // The delay matches the fade. The key is destroyed and not pooled: it is transparent
            // by now and carries a stopped animator and a sorting canvas.
            Tool::IE_DelayTimeFunc(this, 0.2f, [keyRef] {
                if (qiv::GameObject* g = keyRef.get()) qiv::GameObject::Destroy(g);
            });
            qiv::WeakRef<qiv::GameObject> effectRef(effect);
            Tool::IE_DelayTimeFunc(this, 1, [effectRef] {
                if (qiv::GameObject* g = effectRef.get()) qiv::GameObject::Destroy(g);
            });
        })
        .InsertCallback(1.55f + t, [this, chapter] {
            const Qiv_Config* config = Qiv_Config::GetInstance();
            const int max = config ? config->m_Int_MapLevelKeyMaxCount : 0;
            // For a completed set the saved count is already 0, so the full number is shown until
            // the cloud has moved away.
            UpdateKeyCount(chapter ? max : Qiv_LocalData::GetInstance().m_Int_MapLevelKeyCount);
            if (qiv::Text* counter = m_UTxMP_KeyCount.get()) {
                qiv::Sequence pulse = NewSequence();
                pulse.Append(qiv::DoScale(counter->gameObject(), 1.5f, 0.2f))
                    .Append(qiv::DoScale(counter->gameObject(), 1.0f, 0.2f));
            }
        });
    if (chapter) {
        // The flag for the key's flight stays set here, because OpenChapter rebuilds the nodes and
        // clears it at its own end.
        s.InsertCallback(1.95f + t, [this, t] { OpenChapter(t); });
        return;
    }
    // The map scrolls back to the new level before the level change, which needs that level's node
    // to be there.
    s.Insert(1.95f + t, Curved(qiv::DoAnchorPosY(content, nextY, t), curve1))
        .InsertCallback(1.95f + 2 * t, [this, oldRef] {
            m_Bool_PlayGetKeyAnimation = false;
            PlayUnlockNewLevelAnimation(oldRef.get());
        });
}

// Plays the lock and the cloud, enlarges the map by the next chapter, lets the new levels appear
// one after another and scrolls to the first of them. The flight time is used again for that
// scroll.
void SubUI_Main_MapLevel::OpenChapter(float flightTime) {
    // 1.
    if (qiv::GameObject* lock = m_URTrans_ChapterLock.get())
        Tool::PlayAnimarion(this, lock->GetComponent<qiv::Animator>(), "LockAllIdle");
    PlayEffect("ChapterUnlock");
    // 2.
    Tool::IE_DelayTimeFunc(this, 1.0f, [this] {
        qiv::GameObject* cloud = m_URTrans_Yun.get();
        Tool::PlayAnimarion(this, cloud ? cloud->GetComponent<qiv::Animator>() : nullptr, "CloudOut",
                            [this] { UpdateKeyCount(Qiv_LocalData::GetInstance().m_Int_MapLevelKeyCount); });
    });
    // 3. The map grows by the next chapter with the same part of it in view.
    Tool::IE_DelayTimeFunc(this, 1.8f, [this, flightTime] {
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        // The sizing picks the chapter by m_Int_CurLevel, so it has to see the new level, or it
        // would measure the old chapter again.
        m_Int_CurLevel = data.GetCurLevel();
        const float h0 = ContentHeight();
        Init_MapContentSize();
        Init_MapBackground();
        // The view stood at the top end, position 0. Growing from 5000 to 9000 sets the position
        // to 4000, and the same stretch of map stays in view.
        SetContentY(ContentHeight() - h0);
        // Back to the won level before the nodes are rebuilt, so that the next level is drawn
        // locked and can still be unlocked by the animation.
        m_Int_CurLevel = data.GetCurLevel() - 1;
        ReloadLevelItemUI();
        EventFunc_MapContentPosChange();
        int c = 0;
        const Qiv_Config* config = Qiv_Config::GetInstance();
        const int count = config ? config->m_Int_LevelCount : 0;
        for (; data.GetCurLevel() + c < count; ++c) {
            Item_Map_Level* node = GetLevelBaseScript(data.GetCurLevel() + c);
            // Only levels near the view have nodes, so the count c ends at the first one without.
            if (!node) break;
            node->gameObject()->SetActive(false);
            qiv::WeakRef<Item_Map_Level> ref(node);
            // The nodes were hidden above and come in 0.1 s apart: the first at once, the third
            // after 0.2 s.
            Tool::IE_DelayTimeFunc(this, 0.1f * static_cast<float>(c), [ref] {
                Item_Map_Level* n = ref.get();
                if (!n) return;
                n->gameObject()->SetActive(true);
                if (auto* animator = n->GetComponent<qiv::Animator>()) {
                    animator->SetEnabled(true);
                    animator->Play("Item_Map_LevelIn", 0);
                }
            });
        }
        // 4.
        Tool::IE_DelayTimeFunc(this, 0.05f * static_cast<float>(c), [this, flightTime] {
            qiv::GameObject* content = Content();
            if (!content) return;
            Curved(Own(qiv::DoAnchorPosY(content, GetMapContentYByLevel(m_Int_CurLevel + 1), flightTime)), curve1)
                .OnComplete([this] {
                    // Cleared before the level change, since from here on no rebuilt node has to
                    // hide its key.
                    m_Bool_PlayGetKeyAnimation = false;
                    PlayUnlockNewLevelAnimation(GetLevelBaseScript(Qiv_LocalData::GetInstance().GetCurLevel() - 1));
                });
        });
    });
}

// Moves the selection from the won level to the next: flash at once, new look after 0.5 s,
// portrait and scroll from 1.0 s, arrival at 1.5 s. A null old node is accepted and counts as a
// normal level.
void SubUI_Main_MapLevel::PlayUnlockNewLevelAnimation(Item_Map_Level* old) {
    // 1.
    Item_Map_Level* now = GetLevelBaseScript(m_Int_CurLevel + 1);
    qiv::GameObject* content = Content();
    if (!now || !content) {
        // The next level has no node (it lies beyond the shown chapter): straight to the end.
        m_Bool_PlayGetKeyAnimation = false;
        FinishUnlock(false);
        return;
    }
    // Read now and carried along as a value, because the old node may be recycled before the start
    // panel needs its kind.
    const E_SubType oldSub = old ? old->GetESubType() : E_SubType::Normal;
    if (qiv::GameObject* marker = m_UGObj_SelectLevelEffect.get()) marker->SetActive(false);
    // 2.
    qiv::GameObject* change = nullptr;
    if (m_Prefab_LevelChangeEffect) {
        change = qiv::GameObject::Instantiate(m_Prefab_LevelChangeEffect.get(), content);
        if (change) change->transform().SetPosition(now->gameObject()->transform().position());
    }
    PlayEffect("LevelUnlock");
    qiv::WeakRef<Item_Map_Level> nowRef(now);
    qiv::WeakRef<qiv::GameObject> changeRef(change);
    // 3.
    Tool::IE_DelayTimeFunc(this, 0.5f, [nowRef] {
        if (Item_Map_Level* n = nowRef.get()) n->SetType(E_Type::Select);
    });
    // 4.
    Tool::IE_DelayTimeFunc(this, 1.0f, [this, nowRef, changeRef, oldSub] {
        if (qiv::GameObject* e = changeRef.get()) qiv::GameObject::Destroy(e);
        qiv::GameObject* content = Content();
        Item_Map_Level* n = nowRef.get();
        if (!content || !n) {
            FinishUnlock(false);
            return;
        }
        Curved(qiv::DoAnchorPosY(content, GetMapContentYByLevel(m_Int_CurLevel + 1), 0.5f), curve1);
        qiv::GameObject* portrait = m_UGObj_HeadPortrait.get();
        const float r = content->transform().rect().height;
        // The tween works on the local position, which lies half the content height below the
        // anchored one. For a height of 6000, 3000 is taken off.
        const qiv::Vec2 to = n->gameObject()->transform().anchoredPosition() + qiv::Vec2{0, kPortraitOffsetY - r / 2};
        auto arrive = [this, nowRef, oldSub] {
            Item_Map_Level* n = nowRef.get();
            if (!n) {
                FinishUnlock(false);
                return;
            }
            if (qiv::GameObject* marker = m_UGObj_SelectLevelEffect.get()) {
                marker->SetActive(true);
                marker->transform().SetPosition(n->gameObject()->transform().position());
            }
            const auto icon = n->m_E_MapLevelResIconType;
            // Only a card flies to the start panel. A key waits on its node until that level is
            // won, and without an icon the panel changes directly.
            if (icon == MapLevelResIconType::Normal || icon == MapLevelResIconType::Key || !n->m_UGObj_Res) {
                // The panel change gets no old node, so it takes the old level's kind from this
                // member.
                unlockOldSubType_ = oldSub;
                PlayLevelButtonEffect(nullptr, n);
            } else {
                unlockOldSubType_ = oldSub;
                FlyCard(nullptr, n);
            }
        };
        if (portrait)
            Own(qiv::DoLocalMove(portrait, {to.x, to.y, 0}, 0.5f).SetEase(qiv::Ease::Linear)).OnComplete(arrive);
        else
            Tool::IE_DelayTimeFunc(this, 0.5f, arrive);
    });
}

// Lifts the card off the node, carries it into the start panel and lets the panel change when it
// lands. If the card, panel or content is missing, the panel changes without a flight.
void SubUI_Main_MapLevel::FlyCard(Item_Map_Level* old, Item_Map_Level* now) {
    qiv::GameObject* card = now->m_UGObj_Res.get();
    qiv::Animator* panelAnimator = m_Animator_StartGamePanel.get();
    qiv::GameObject* content = Content();
    if (!card || !panelAnimator || !content) {
        PlayLevelButtonEffect(old, now);
        return;
    }
    // 3.
    if (auto* animator = card->GetComponent<qiv::Animator>()) animator->SetEnabled(false);
    // The scaling runs on past the 0.6 s lift; the move alone decides when the second part starts.
    qiv::DoScale(card, 1.2f, 1).SetEase(qiv::Ease::OutExpo);
    if (qiv::GameObject* trail = card->Find(kTrail)) trail->SetActive(true);
    auto* canvas = card->GetComponent<qiv::Canvas>();
    if (!canvas) canvas = card->AddComponent<qiv::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(9);
    PlayEffect("GetCard");
    const float r = content->transform().rect().height;
    // Up by 150 from where the card lies, turned into a local position by the same half height as
    // for the portrait.
    const float y = card->transform().anchoredPosition().y + 150 - r / 2;
    qiv::WeakRef<qiv::GameObject> cardRef(card);
    qiv::WeakRef<Item_Map_Level> nowRef(now);
    Own(qiv::DoLocalMove(card, {0, y, 0}, 0.6f).SetEase(qiv::Ease::OutExpo)).OnComplete([this, cardRef, nowRef] {
        qiv::GameObject* c = cardRef.get();
        qiv::Animator* panel = m_Animator_StartGamePanel.get();
        if (!c || !panel) {
            PlayLevelButtonEffect(nullptr, nowRef.get());
            return;
        }
        // 4. Into the start panel along a curve.
        c->SetParent(panel->gameObject(), true);
        const qiv::Vec3 from = c->transform().position();
        const qiv::Vec3 to = panel->gameObject()->transform().position();
        // The middle point is shifted 5 units to the left of the straight line, which bends the
        // path.
        const qiv::Vec3 mid{(from.x + to.x) / 2 - 5, (from.y + to.y) / 2, (from.z + to.z) / 2};
        qiv::DoScale(c, 0.5f, 0.7f).SetEase(qiv::Ease::InCubic);
        Own(qiv::DoPath(c, {mid, to}, 0.7f, qiv::PathType::CatmullRom, 10).SetEase(qiv::Ease::InQuint))
            .OnComplete([this, cardRef, nowRef] {
                // 5.
                PlayLevelButtonEffect(nullptr, nowRef.get());
                qiv::GameObject* c = cardRef.get();
                if (c) qiv::DoFadeTree(c, 0, 0.1f);
                Tool::IE_DelayTimeFunc(this, 0.1f, [cardRef] {
                    Qiv_FrameManager* frames = Qiv_FrameManager::GetInstance();
                    if (!frames) {
                        if (qiv::GameObject* g = cardRef.get()) qiv::GameObject::Destroy(g);
                        return;
                    }
                    // The last wait runs on the frame manager instead of this page. Without a
                    // manager the card is destroyed right after its fade.
                    Tool::IE_DelayTimeFunc(frames, 3, [cardRef] {
                        if (qiv::GameObject* g = cardRef.get()) qiv::GameObject::Destroy(g);
                    });
                });
                // The node lets go of the card, so recycling the node does not pool an object that
                // is about to be destroyed.
                if (Item_Map_Level* n = nowRef.get()) {
                    n->m_E_MapLevelResIconType = MapLevelResIconType::Normal;
                    n->m_UGObj_Res = nullptr;
                }
            });
    });
}

// The animated end of the unlock: switches the page to the new level, plays the panel's change
// and, after 0.8 s, gives the clicks back and queues the pop-ups.
void SubUI_Main_MapLevel::PlayLevelButtonEffect(Item_Map_Level* old, Item_Map_Level* now) {
    // 1.
    m_Int_CurLevel = Qiv_LocalData::GetInstance().GetCurLevel();
    // 2.
    const bool oldHard = old ? IsHard(old->GetESubType()) : IsHard(unlockOldSubType_);
    const bool newHard = now && IsHard(now->GetESubType());
    const char* clip = oldHard ? (newHard ? "StartGamePanelHard" : "StartGamePanelHardToNormal")
                               : (newHard ? "StartGamePanelNormalToHard" : "StartGamePanelNormal");
    Tool::PlayAnimarion(this, m_Animator_StartGamePanel.get(), clip);
    // 3.
    if (qiv::GameObject* effect = m_Prefab_LevelButtonEffect.get()) effect->SetActive(true);
    PlayEffect("LevelBtn");
    // 4.
    Tool::IE_DelayTimeFunc(this, 0.2f, [this] { UpdateStartGameUBtnUI(); });
    // 5.
    Tool::IE_DelayTimeFunc(this, 0.8f, [this] {
        if (qiv::GameObject* effect = m_Prefab_LevelButtonEffect.get()) effect->SetActive(false);
        Tool::SetCanClick(E_MaskType::Animation, true);
        // Now that m_Int_CurLevel is the new level, the chest may have become ready, and true lets
        // it show the change.
        UpdateLevelChestButtonUI(true);
        QueueAfterUnlock();
    });
}

// The end of the unlock without animation, for when a node or the content is missing. It leaves
// the same state as PlayLevelButtonEffect, so the page can be used either way.
void SubUI_Main_MapLevel::FinishUnlock(bool playChestChange) {
    m_Int_CurLevel = Qiv_LocalData::GetInstance().GetCurLevel();
    m_Bool_PlayGetKeyAnimation = false;
    UpdateStartGameUBtnUI();
    if (qiv::GameObject* effect = m_Prefab_LevelButtonEffect.get()) effect->SetActive(false);
    Tool::SetCanClick(E_MaskType::Animation, true);
    UpdateLevelChestButtonUI(playChestChange);
    QueueAfterUnlock();
}

// Runs after clicks are back. The daily prize and the offer go ahead of the events lesson, which
// is queued only while that lesson has not been recorded as done.
void SubUI_Main_MapLevel::QueueAfterUnlock() {
    QueuePrizeAndOffer("pop_map");
    const Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    if (data.GetCurLevel() == kEventsLessonLevel && !data.m_Bool_IsGuideMainEvent)
        Qiv_Manager_UI::GetInstance().OpenCachePopup(E_UIType::GameGuide, E_UIKinds::HelpUI,
                                                     {qiv::Value(kGuideClickEvent)});
}
