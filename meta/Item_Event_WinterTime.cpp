/*
 * Draws the card of an event pack and decides what its button does. InitData stores the pack and
 * paints the fixed parts, then UpdateChestProgress and UpdateTime fill in the changing ones.
 * UpdateTime works out whether entry is free and passes that to UpdateButton, which sets the
 * label, the icons and the state that OnClick_Play acts on later. Progress, purchases and offer
 * start times are read from Qiv_LocalData by pack id, so a card can be repainted at any time from
 * its pack and that record.
 */
#include "meta/Item_Event_WinterTime.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/template/AssetRef.h"
#include "engine/template/Registry.h"
#include "engine/template/Value.h"
#include "framework/Dot.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/Item_Event_MiniGame.h"
#include "sdk/QivCOPSNode.h"
#include "sdk/QivCResUseTo.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(Item_Event_WinterTime)

namespace {

using E_EventId = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using PackKind = SubUI_Main_PersonalData_GameModel;
using TimeType = SubUI_Main_PersonalData_TimeType;
using EntryType = SubUI_Main_PersonalData_EntryType;

constexpr const char* kTitleMaterialPath = "EventItemBackground/ThemeBag_TitleFontMaterial/";
constexpr const char* kBackgroundPath = "EventItemBackground/";

void Show(qiv::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
template <class C>
void Show(const qiv::WeakRef<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject()->SetActive(on);
}
void Show(const qiv::WeakRef<qiv::GameObject>& o, bool on) { Show(o.get(), on); }

// Whether o is shown from the card down, on a card active in the scene: a card's activation reaches its
// own handler before its children are marked active.
bool ShownOnCard(const qiv::GameObject* o, const qiv::GameObject* card) {
    if (!card->activeInHierarchy()) return false;
    for (; o && o != card; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (!o->activeSelf()) return false;
    // Running out of parents ends the walk with null, so an object outside the card counts as not
    // shown.
    return o == card;
}

void SetText(const qiv::WeakRef<qiv::Text>& t, const std::string& s) {
    if (qiv::Text* p = t.get()) p->SetText(s);
}

}  // namespace

// The stamp is built from local wall-clock time. Stored times compared with it must use the same
// base, or the offer windows shift.
std::int64_t Item_Event_WinterTime::Now() {
    return Tool::GetTimeStamp(qiv::DeviceClock::ToCivil(qiv::DeviceClock::LocalNowSeconds()));
}

// Scales the entry count by the share of levels still to play and rounds up. For a count of 100
// and 3 levels at index 1, rest is 200 and 200 / 3 = 66.7 gives 67; at index 0 the price is the
// full 100.
int Item_Event_WinterTime::Price(const ThemeInfo& info, int levelIndex) {
    const int count = info.entryCondition ? info.entryCondition->count : 0;
    // A pack without levels costs the full count, which also keeps the division below away from
    // zero.
    if (info.levelCount == 0) return count;
    const int rest = count * (info.levelCount - levelIndex);
    return static_cast<int>(std::ceil(static_cast<float>(rest) / static_cast<float>(info.levelCount)));
}

bool Item_Event_WinterTime::IsNormal() const {
    return themeInfo && themeInfo->gameModel == PackKind::Normal;
}

bool Item_Event_WinterTime::IsComplete(const Qiv_LocalData::LevelBag& record) const {
    return themeInfo && record.m_Int_LevelIndex == themeInfo->levelCount;
}

void Item_Event_WinterTime::Awake() {
    awake_ = true;
    // Kept so that a card shown gray while locked can get its own material back after the unlock.
    if (qiv::Image* b = playBtnBackground.get()) ownMaterial_ = b->material();
    Qiv_Manager_Event& bus = Qiv_Manager_Event::GetInstance();
    // Without a limited free offer nothing on the card changes by the second, so the tick is
    // skipped.
    bus.Register(E_EventId::SecondUpdate, gameObject(), [this](const qiv::ValueList&) {
        if (themeInfo && themeInfo->limitedTimeFree) UpdateTime();
    });
    // The event carries a pack id in its first argument, and only the card holding that pack
    // repaints, which moves its button on from Claim.
    bus.Register(E_EventId::ReceiveLevelBagRewards, gameObject(), [this](const qiv::ValueList& args) {
        if (themeInfo && !args.empty() && args[0].AsInt() == themeInfo->id) InitData(themeInfo);
    });
}

void Item_Event_WinterTime::OnEnable() {
    if (awake_ && themeInfo) InitData(themeInfo);
}

void Item_Event_WinterTime::InitData(std::shared_ptr<ThemeInfo> info) {
    if (auto* mini = gameObject()->GetComponent<Item_Event_MiniGame>(); mini && info) mini->Init(*info);
    // The animator rests disabled; OnClick_Play takes an enabled one as the locked animation still
    // running and does not start it again.
    if (qiv::Animator* a = myAnimator.get()) a->SetEnabled(false);
    themeInfo = std::move(info);
    // The pack is already stored at this point. A hidden card skips the painting, and OnEnable
    // calls InitData again once the card shows.
    if (!themeInfo || !gameObject()->activeInHierarchy()) return;
    const ThemeInfo& t = *themeInfo;

    qiv::Text* title = m_UTxMP_Title.get();
    if (title) {
        title->SetText(t.title);
        title->SetMaterial(std::const_pointer_cast<qiv::Material>(std::static_pointer_cast<const qiv::Material>(
            qiv::detail::LoadAsset(typeid(qiv::Material), kTitleMaterialPath + std::to_string(t.backgroundId)))));
    }
    SetText(m_UTxMP_Des, t.describe);
    // Hiding the bar's parent for a pack without levels also makes UpdateChestProgress return
    // early, through ShownOnCard.
    if (qiv::Image* bar = m_UImg_Progress.get())
        if (qiv::Transform* parent = bar->transform().parent()) parent->gameObject()->SetActive(t.levelCount > 0);
    // Undoes the wording and smaller size that UpdateTime sets for a daily offer, since the card
    // may now hold another pack.
    if (qiv::Text* free = m_UTxMp_Free.get()) {
        free->SetText("Free");
        free->SetFontSize(55);
    }
    if (qiv::Text* puzzles = m_UTxMP_PuzzleCount.get()) {
        puzzles->gameObject()->SetActive(t.levelCount > 0);
        puzzles->SetText(std::to_string(t.levelCount) + " Puzzles");
    }
    if (qiv::Image* bg = m_UImg_Background.get()) {
        bg->SetSprite(kBackgroundPath + std::to_string(t.backgroundId));
        bg->SetNativeSize();
    }
    const bool locked = t.IsLock();
    // For a locked pack this setting stands, because UpdateTime returns before it touches the tag;
    // for an open pack UpdateTime decides again.
    Show(m_UGObj_Tag, !locked);
    if (Qiv_WipesLight* w = wipesLight.get()) w->SetEnabled(!locked);
    if (qiv::Image* b = playBtnBackground.get()) b->SetMaterial(locked ? grayMaterial : ownMaterial_);
    if (qiv::GameObject* lock = lockContent.get()) {
        lock->SetActive(locked);
        if (qiv::GameObject* label = lock->FindChild("UTxMP_LoclLevel"))
            if (auto* text = label->GetComponent<qiv::Text>())
                text->SetText("Level " + std::to_string(t.unlockCondition ? t.unlockCondition->count : 0));
    }
    Show(priceContent, !locked);
    UpdateChestProgress();
    UpdateTime();
    if (title) {
        const std::size_t k = t.gameModel == PackKind::Normal ? 0 : 1;
        // Entry 0 serves Normal packs and entry 1 the other kinds. Where the entry exists it
        // replaces the material loaded by background id above.
        if (k < m_FontMaterial.size()) title->SetMaterial(m_FontMaterial[k]);
    }
    const bool isNew = t.gameModel != PackKind::Normal && !locked &&
                       Qiv_LocalData::GetInstance().GetLevelBag(t.id).freeEnterTimeByEveryDay == 0;
    Show(m_UGObj_New, isNew);
}

void Item_Event_WinterTime::UpdateChestProgress() {
    qiv::Image* bar = m_UImg_Progress.get();
    qiv::SkeletonAnimation* ok = m_SkeletonGraphic_Ok.get();
    if (!themeInfo || !bar || !ok || !ShownOnCard(bar->gameObject(), gameObject())) return;
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    const int index = data.GetLevelBag(themeInfo->id).m_Int_LevelIndex;
    const int count = themeInfo->levelCount;
    SetText(m_UTxMP_Progress, std::to_string(index) + "/" + std::to_string(count));
    float fill = count > 0 ? static_cast<float>(index) / static_cast<float>(count) : 0;
    // An unfinished bar is drawn a little short, so that only a complete pack looks full: 9 of 10
    // gives 0.9 * 0.93 = 0.837, while 10 of 10 stays at 1.
    if (index != count) fill *= 0.93f;
    bar->SetFillAmount(fill);
    // The same record ends the Claim label in UpdateButton, so the mark and Claim do not show for
    // the same stored data.
    ok->gameObject()->SetActive(data.IsHaveLevelBagChestId(themeInfo->id));
}

// The cases are tested in order of precedence: locked, no entry condition, Normal pack bought or
// finished, no free offer, daily offer, offer lasting a number of days. The first match settles
// the card and returns, so moving a case changes the result; a bought Normal pack, for example,
// must be caught before the offers or it would show a price again.
void Item_Event_WinterTime::UpdateTime() {
    if (!themeInfo) return;
    const ThemeInfo& t = *themeInfo;
    if (t.IsLock()) {
        // Free only selects the plain Play label here. OnClick_Play checks the lock before it
        // looks at the state, so a locked pack does not open.
        UpdateButton(true);
        return;
    }
    const std::int64_t now = Now();
    if (!t.entryCondition) {
        Show(m_UGObj_Tag, t.gameModel != PackKind::WordSearch);
        Show(m_UTxMp_Free, true);
        Show(m_UGObj_Time, false);
        UpdateButton(true);
        return;
    }
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    {
        const Qiv_LocalData::LevelBag& r = data.GetLevelBag(t.id);
        if (t.gameModel == PackKind::Normal && (r.m_Bool_IsBuy || IsComplete(r))) {
            Show(m_UGObj_Tag, false);
            Show(m_UTxMp_Free, false);
            Show(m_UGObj_Time, false);
            // A finished pack can still show Claim despite the true, because UpdateButton looks
            // for an untaken chest before it looks at isFree.
            UpdateButton(true);
            return;
        }
    }
    if (!t.limitedTimeFree) {
        Show(m_UGObj_Tag, false);
        Show(m_UTxMp_Free, false);
        Show(m_UGObj_Time, false);
        UpdateButton(false);
        return;
    }
    if (t.limitedTimeFree->timeType == TimeType::EveryDay) {
        Show(m_UGObj_Tag, true);
        const std::int64_t last = data.GetLevelBag(t.id).freeEnterTimeByEveryDay;
        // The countdown reaches zero at last + kDay, and the free entry opens one unit later. With
        // last at 1000, that is at 1001 + kDay.
        if (now - last >= kDay + 1) {
            Show(m_UTxMp_Free, true);
            if (qiv::Text* free = m_UTxMp_Free.get()) {
                free->SetText("Daily Free");
                free->SetFontSize(40);
            }
            Show(m_UGObj_Time, false);
            UpdateButton(true);
        } else {
            Show(m_UTxMp_Free, false);
            Show(m_UGObj_Time, true);
            if (qiv::Image* tag = freeTagImg.get(); tag && freeTagSps.size() > 1) {
                tag->SetSprite(freeTagSps[1]);
                tag->SetNativeSize();
            }
            SetText(m_UTxMP_Time, Tool::GetDataByStap(last + kDay - now));
            UpdateButton(false);
        }
        return;
    }
    std::int64_t first = data.GetEventUnlockTime(t.id);
    // A value of -1 means no start is stored, so the offer begins when a card of this pack first
    // gets this far, not at the moment the pack was unlocked.
    if (first == -1) first = data.AddEventUnlockTime(t.id);
    // With a count of 3 the offer ends three kDay after its start. A difference of exactly 0
    // already counts as over, and the button then falls back to coins or an ad.
    const std::int64_t end = first + static_cast<std::int64_t>(t.limitedTimeFree->count) * kDay;
    if (end - now > 0) {
        SetText(m_UTxMP_Time, Tool::GetDataByStap(end - now));
        Show(m_UGObj_Tag, true);
        Show(m_UGObj_Time, true);
        Show(m_UTxMp_Free, false);
        if (qiv::Image* tag = freeTagImg.get(); tag && !freeTagSps.empty()) {
            tag->SetSprite(freeTagSps[0]);
            tag->SetNativeSize();
        }
        UpdateButton(true);
    } else {
        Show(m_UGObj_Tag, false);
        Show(m_UTxMp_Free, false);
        Show(m_UGObj_Time, false);
        UpdateButton(false);
    }
}

void Item_Event_WinterTime::UpdateButton(bool isFree) {
    if (!themeInfo) return;
    const ThemeInfo& t = *themeInfo;
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    const int index = data.GetLevelBag(t.id).m_Int_LevelIndex;
    // This test precedes isFree, so a finished Normal pack whose chest is not yet recorded offers
    // the chest whatever the caller passed.
    if (t.gameModel == PackKind::Normal && index == t.levelCount && !data.IsHaveLevelBagChestId(t.id)) {
        SetText(m_UTxMP_BtnDes, "Claim");
        Show(m_UGObj_CoinIcon, false);
        Show(m_UGObj_AdIcon, false);
        state = State::ReceiveChest;
        return;
    }
    if (t.IsLock()) Show(m_UGObj_CoinIcon, false);
    if (isFree) {
        SetText(m_UTxMP_BtnDes, "Play");
        Show(m_UGObj_CoinIcon, false);
        Show(m_UGObj_AdIcon, false);
        state = State::Free;
        return;
    }
    // This state leaves the decision to the tap, where OnClick_Play reads the entry condition and
    // the purchase record afresh.
    state = State::ReadConfig;
    if (t.entryCondition && t.entryCondition->entryType == EntryType::Gem) {
        Show(m_UGObj_AdIcon, false);
        Show(m_UGObj_CoinIcon, true);
        // OnClick_Play charges through the same Price call, so label and charge agree as long as
        // the level index has not moved since the last refresh.
        SetText(m_UTxMP_BtnDes, std::to_string(Price(t, index)));
    } else {
        Show(m_UGObj_CoinIcon, false);
        SetText(m_UTxMP_BtnDes, "Play");
        Show(m_UGObj_AdIcon, true);
    }
}

void Item_Event_WinterTime::OnClick_Play() {
    Tool::Vibrate(1);
    if (!themeInfo) return;
    const ThemeInfo& t = *themeInfo;
    if (t.IsLock()) {
        qiv::Animator* a = myAnimator.get();
        if (a && !a->enabled()) Tool::PlayAnimarion(this, a, "WinterTime");
        return;
    }
    switch (state) {
        case State::Free:
            ToGame(true);
            return;
        case State::ReceiveChest:
            Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi,
                                                 {UI_OpenChest_E_ChestType::LevelBagChest, t.id});
            return;
        case State::ReadConfig:
            break;
    }
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // Read at the tap and not from the painted button, so a pack that is already bought is not
    // charged a second time.
    if (!t.entryCondition || data.GetLevelBag(t.id).m_Bool_IsBuy) {
        ToGame(true);
        return;
    }
    if (t.entryCondition->entryType == EntryType::Gem) {
        const int price = Price(t, data.GetLevelBag(t.id).m_Int_LevelIndex);
        // A refused withdrawal leads to the store and returns before the purchase is recorded, so
        // the pack stays unbought.
        if (!data.AddResCount(E_ResType::Gem, -price, QivCResUseTo::unlockPack)) {
            Qiv_Manager_Event::GetInstance().Fire(E_EventId::Main_ToStore);
            return;
        }
        // Has to be set before UpdateTime runs below, which reads it to take the price off a
        // Normal pack.
        data.GetLevelBag(t.id).m_Bool_IsBuy = true;
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("BuySuccess");
        ToGame(false);
        UpdateTime();
        return;
    }
    // Nothing is marked as bought on this path, unlike the coin path. A callback with false leaves
    // the card as it was.
    Dot::IE_WatchVideo(this, QivCOPSNode::v_unlockPack, [this](bool success) {
        if (!success) return;
        ToGame(false);
        UpdateTime();
    });
}

// Opens the screen that fits the pack's kind. Entries just paid with coins or a video pass false,
// which skips the on_openFreeEvent call and keeps dailyFree off even when the pack has a daily
// offer.
void Item_Event_WinterTime::ToGame(bool isFree) {
    if (!themeInfo) return;
    const ThemeInfo& t = *themeInfo;
    bool dailyFree = false;
    if (isFree) {
        QivGameSDK::AdNgsShow("on_openFreeEvent");
        dailyFree = t.limitedTimeFree && t.limitedTimeFree->timeType == TimeType::EveryDay;
    }
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    switch (t.gameModel) {
        case PackKind::Normal:
            ui.OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI, {t.id});
            return;
        case PackKind::Association:
        case PackKind::Collect:
        case PackKind::Sort:
            // Three kinds share this screen, so the kind goes first in the arguments; the trivia
            // screen below takes only dailyFree and the id, in that order.
            ui.OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {t.gameModel, dailyFree, t.id});
            return;
        case PackKind::Trivia:
            ui.OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {dailyFree, t.id});
            return;
        case PackKind::WordSearch:
            // The word search screen receives neither the pack id nor dailyFree, so the entry time
            // is updated here before it opens.
            Qiv_LocalData::GetInstance().GetLevelBag(t.id).UpdateEnterTimeByEveryDay();
            ui.OpenUI(E_UIType::WordSearchDetails, E_UIKinds::UI);
            return;
    }
}
