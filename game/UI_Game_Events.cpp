// The level screen's wiring: the bus events it handles (registered once, owned by the screen object, so
// they are skipped while another full screen hides it), the hint's arrival, the coin flight, the screenshot
// share and the lessons started when a level's board intro ends.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "engine/motion/Tween.h"
#include "engine/ui/TweenUI.h"
#include "framework/Tool_Animation.h"
#include "framework/Tool_Display.h"
#include "game/Component_Game_Guide.h"
#include "game/GameRules.h"
#include "game/UI_Game.h"
#include "sdk/QivCResGetFrom.h"

using Id = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;

// Each id listed here has a matching case in OnBusEvent. A new event needs both: without the entry
// nothing is registered for it, and without the case the call falls to default and is dropped. The
// array size, 15, has to grow with the list.
const std::array<Qiv_EventHelper::E_EventId, 15> UI_Game::kEvents = {
    Id::UseAimer,          Id::FlyHint,          Id::FlyLuckyLetter,       Id::ReceiveWordLevel,
    Id::LuckyLetterChange, Id::GemChange,        Id::FlyCoin,              Id::Game_ShowTopBanner,
    Id::Game_InputWord,    Id::Game_CancelInputWord, Id::Game_LuckyLetter, Id::Game_CanelSelectProp,
    Id::Game_Retry,        Id::Game_SelectProp,  Id::Game_MoveSelectProp,
};

namespace {

constexpr const char* kArrivalFromZero = "effect_HintAn_InShow";
constexpr const char* kArrival = "effect_HintAn_InShowHint";
constexpr const char* kArrivalEffect = "effect_tiliang 2";
constexpr float kArrivalUnblock = 0.8f;  // before the clip's end
// Seconds from the start of the arrival at which the button's number is refreshed while the clip
// still plays; the sound below comes a tenth of a second earlier.
constexpr float kArrivalCount = 2.15f;
constexpr float kArrivalSound = 2.05f;
constexpr int kFlyCoinCount = 10;
constexpr float kFlyCoinRange = 7;
constexpr float kFlyCoinStep = 0.045f;
constexpr int kGuideHintGift = 4;
// Timeline of the returning lucky card, in seconds: the move starts at 0.1 and takes 0.7, so it
// lands at about 0.8. The turn starts with the move and is over at about 0.6, before the landing.
// Name and red point then need 0.2 to fade in, so the whole return lasts about one second.
constexpr float kLuckyReturnWait = 0.1f;
constexpr float kLuckyReturnTime = 0.7f;
constexpr float kLuckyTurnTime = 0.5f;
constexpr float kLuckyFadeTime = 0.2f;

void PlaySound(const std::string& name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

void UI_Game::RegisterEvents() {
    // The two full-screen backdrops fitted to the screen.
    if (Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get()) {
        if (qiv::Image* mask = m_UImg_Mask.get()) adaptation->AdaptBackground(&mask->transform());
        if (qiv::GameObject* layer = m_UGObj_HintBlackBg.get())
            if (qiv::GameObject* bg = layer->FindChild("UImg_HintBlackBg")) adaptation->AdaptBackground(&bg->transform());
    }
    auto& bus = Qiv_Manager_Event::GetInstance();
    // The handlers hold the screen weakly and test it on each call, so an event that arrives after
    // the screen is gone does nothing instead of touching a dead object.
    qiv::WeakRef<UI_Game> self(this);
    for (Id id : kEvents)
        bus.Register(id, gameObject(), [self, id](const qiv::ValueList& args) {
            if (self) self->OnBusEvent(id, args);
        });
}

void UI_Game::OnBusEvent(Qiv_EventHelper::E_EventId id, const qiv::ValueList& args) {
    switch (id) {
        case Id::UseAimer:
            // The delay grows with the number of letters: with k at 3, the level-end check gets
            // three flight gaps. With no letters the check is not requested at all.
            if (const int k = GetKeyboardAreaLetters(); k > 0)
                CheckGameIsOver(static_cast<float>(k) * GameRules::kFlightGap);
            break;
        case Id::FlyHint: OnFlyHint(); break;
        case Id::FlyLuckyLetter: {
            // The lucky letter card is looked for in the first slot of the bar. If the bar is
            // empty or starts with another card, the event is ignored.
            Item_Game_PropBtn* first = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get();
            if (!first || first->GetPropType() != E_PropType::LuckyLetter) break;
            UpdateLuckyLetterCount();
            if (qiv::GameObject* point = first->m_UGObj_RedPoint.get())
                if (auto* animator = point->GetComponent<qiv::Animator>(); animator && point->activeInHierarchy()) {
                    animator->SetEnabled(true);
                    animator->Play("UImg_RedPointIdle");
                }
            break;
        }
        case Id::ReceiveWordLevel: UpdateHideWordsProgress(true); break;
        case Id::LuckyLetterChange: {
            // The first argument counts as a gain when it is a Bool and true. A missing argument
            // or one of another kind is treated as not gained, and the count is refreshed at once.
            const bool gained = !args.empty() && args[0].kind() == qiv::Value::Kind::Bool && args[0].AsBool();
            // The purchase pop-up's closing fires FlyLuckyLetter, which refreshes the count then.
            if (gained && Qiv_Manager_UI::GetInstance().GetTopInUIType() == E_UIType::GemChangeLuckyLetter) break;
            UpdateLuckyLetterCount();
            break;
        }
        case Id::GemChange: UpdateGemCountUI(); break;
        // An event without arguments flies coins for an amount of 0.
        case Id::FlyCoin: OnFlyCoin(args.empty() ? 0 : args[0].AsInt()); break;
        case Id::Game_ShowTopBanner: OnShowTopBanner(args); break;
        case Id::Game_InputWord: OnInputWord(args); break;
        case Id::Game_CancelInputWord: OnCancelInputWord(args); break;
        case Id::Game_LuckyLetter:
            // Both the count and the kind of the first argument are tested before reading, as the
            // handler needs a letter and the world position it starts from.
            if (args.size() >= 2 && args[0].kind() == qiv::Value::Kind::Char)
                OnGameLuckyLetter(args[0].AsChar(), args[1].AsVec3());
            break;
        case Id::Game_CanelSelectProp: OnCancelSelectProp(args); break;
        case Id::Game_Retry: OnGameRetry(); break;
        case Id::Game_SelectProp: OnSelectProp(args); break;
        case Id::Game_MoveSelectProp: OnMoveSelectProp(args); break;
        default: break;
    }
}

// ---- Hint arrival, coin flight ----------------------------------------------------------------------------

void UI_Game::OnFlyHint() {
    qiv::Animator* tip = m_Animator_HintTip.get();
    // 1. Input stays blocked until shortly before the arrival ends (also when the screen hides meanwhile).
    const float block = std::max(0.0f, Tool::GetLengthByName(tip, kArrival) - kArrivalUnblock);
    Tool::IE_DelayTimeFunc(this, block, {}, {.mask = Mask::LayerAnimation});
    // The effect child is held weakly because the callbacks below run later, when it may already
    // be gone.
    qiv::WeakRef<qiv::GameObject> effect(tip ? tip->gameObject()->FindChild(kArrivalEffect) : nullptr);
    auto hideEffect = [effect] { SetShown(effect.get(), false); };
    qiv::Text* count = m_UTxMP_HintCount.get();
    // The choice goes by the number on the button, not by the stored count, which may already
    // include the new hints. Text that is empty or not a number reads as 0 and takes this branch.
    if (count && std::atoi(count->text().c_str()) <= 0) {
        // 2.
        count->SetText(std::to_string(Qiv_LocalData::GetInstance().GetResCount(E_ResType::Hint)));
        auto done = [this, hideEffect] {
            UpdateHintCount();
            hideEffect();
        };
        Tool::PlayAnimarion(this, tip, kArrivalFromZero, done, {.onCancel = done});
    } else {
        // 3.
        Tool::PlayAnimarion(this, tip, kArrival, hideEffect, {.onCancel = hideEffect});
        // Here the old number stays on the button until the moment kArrivalCount sets. A cancelled
        // wait leaves it as it is.
        Tool::IE_DelayTimeFunc(this, kArrivalCount, [this] { UpdateHintCount(); }, {.onCancel = [] {}});
    }
    // 4.
    PlaySound("GetHint");
    Tool::IE_DelayTimeFunc(this, kArrivalSound, [] { PlaySound("HintInButton"); });
}

void UI_Game::OnFlyCoin(int amount) {
    qiv::GameObject* icon = m_UTrans_CoinIcon.get();
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    if (!icon || !fm) return;
    const qiv::Vec3 target = icon->transform().position();
    // The coins start at the world point of screen position (0, 0). Its x and y are combined with
    // the icon's z, so start and target lie at the same depth.
    const qiv::Vec2 corner = qiv::Transform::ScreenToWorld({0, 0});
    StartRoutine(Tool_Display::PlayFlyCoin(kFlyCoinCount, fm->m_Prefab_Coin.get(), {corner.x, corner.y, target.z},
                                           target, &icon->transform(), m_UTxMP_GemCount.get(), amount,
                                           kFlyCoinRange, kFlyCoinStep));
}

// ---- The screenshot ---------------------------------------------------------------------------------------

void UI_Game::OnClick_Carmera() {
    // 1.
    Tool::SetCanClick(Mask::Animation, false);
    qiv::Animator* banner = m_Animator_ShareBanner.get();
    // The steps of the share run one after another through callbacks, so the banner is held weakly
    // and looked up again when each one fires.
    qiv::WeakRef<qiv::Animator> bannerRef(banner);
    SetShown(banner ? banner->gameObject() : nullptr, true);
    // The banner goes and input comes back however the share ends.
    auto release = [bannerRef] {
        // It can serve as the ending of each step, because hiding a hidden or missing banner and
        // allowing clicks again do no harm if repeated.
        SetShown(bannerRef ? bannerRef->gameObject() : nullptr, false);
        Tool::SetCanClick(Mask::Animation, true);
    };
    // 3.
    auto leave = [this, bannerRef, release] {
        // The closing clip ends in release whether it finishes or is cancelled, so the click block
        // set at the start is lifted on both paths.
        Tool::PlayAnimarion(this, bannerRef.get(), "ShareBannerGameOut", release, {.onCancel = release});
    };
    // 2.
    Tool::PlayAnimarion(
        this, banner, "ShareBannerGameIn",
        [this, leave, release] { Tool::IE_ScreenCapture(this, leave, kShareText, {.onCancel = release}); },
        {.onCancel = release});
}

// ---- Lessons ----------------------------------------------------------------------------------------------

void UI_Game::RunGuideTriggers() {
    Qiv_FrameManager* fm = Qiv_FrameManager::GetInstance();
    // With guides switched off neither the gift nor a lesson happens.
    if (!fm || !fm->m_Is_Guide) return;
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // 1.
    if (m_Int_CurLevel == 2 && m_GameEntrance == GameEntrance::Normal && !data.m_Bool_GuideUseHint) {
        // The hints are added before the event is fired, since OnFlyHint reads the stored count to
        // show it. The flag is set before the event too, and it keeps the gift from being given
        // again when the level is replayed.
        data.AddResCount(E_ResType::Hint, kGuideHintGift, QivCResGetFrom::init);
        data.m_Bool_GuideUseHint = true;
        Qiv_Manager_Event::GetInstance().Fire(Id::FlyHint);
        return;
    }
    // 2.
    using Lesson = Component_Game_Guide::E_GuideType;
    Lesson lesson = Lesson::Normal;
    // Go by the case values here, not by the lesson names: level value 1 opens FourLevel and 3
    // opens SecondLevel. Level 2 has its own branch above; once its gift is given it ends in
    // default, like other levels without a lesson.
    switch (m_Int_CurLevel) {
        case 0: lesson = Lesson::FirstLevel; break;
        case 1: lesson = Lesson::FourLevel; break;
        case 3: lesson = Lesson::SecondLevel; break;
        default: return;
    }
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI, {static_cast<int>(lesson)});
}

// ---- The lucky letter changed from this screen ------------------------------------------------------------

void UI_Game::OnGameLuckyLetter(char letter, qiv::Vec3 position) {
    // 1.
    m_Char_LuckyLetter = letter;
    // The letter is stored and the selection dropped before the card is looked up, so both take
    // effect even if the bar has no lucky letter card in front.
    m_Script_SelectPropBtn = {};
    Item_Game_PropBtn* card = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get();
    if (!card || card->GetPropType() != E_PropType::LuckyLetter) return;
    UpdateLuckyLetterUI();
    // 2.
    card->Undo();
    qiv::Text* label = m_Array_PropName.empty() ? nullptr : m_Array_PropName.front().get();
    // Alpha 0 hides the name while the card is away from its slot; the fade after the landing
    // brings it back to 1. The red point is treated the same way.
    if (label) label->SetColor({0.98f, 0.78f, 0.6f, 0});
    qiv::Image* point = card->m_UGObj_RedPoint ? card->m_UGObj_RedPoint->GetComponent<qiv::Image>() : nullptr;
    if (point) Tool_Display::SetOpacity(point->gameObject(), 0);
    // 3.
    qiv::Transform& t = card->transform();
    // The place and scale to return to are read after Undo and before the card is moved to the
    // given position. Read any later, the card would fly to where it already stands.
    const qiv::Vec3 home = t.position();
    const qiv::Vec3 homeScale = t.localScale();
    t.SetPosition(position);
    t.SetLocalScale({1.3f, 1.3f, 1});
    // The rotation is set to zero for the start; the way back uses the card's own default
    // rotation, so it needs no saved value here.
    t.SetLocalRotationZ(0);
    // 4.
    qiv::WeakRef<Item_Game_PropBtn> ref(card);
    qiv::WeakRef<qiv::Text> labelRef(label);
    qiv::WeakRef<qiv::GameObject> pointRef(point ? point->gameObject() : nullptr);
    Tool::IE_DelayTimeFunc(this, kLuckyReturnWait, [ref, home, homeScale, labelRef, pointRef] {
        // The card may be destroyed during the wait; the return is then dropped.
        Item_Game_PropBtn* c = ref.get();
        if (!c) return;
        Tool_Animation::Move(&c->transform(), home, homeScale, kLuckyReturnTime, [labelRef, pointRef] {
            if (qiv::Text* l = labelRef.get()) qiv::DoFade(l, 1, kLuckyFadeTime);
            if (qiv::GameObject* p = pointRef.get()) Tool_Animation::DoOpacity(p, 1, kLuckyFadeTime);
        });
        // The turn runs beside the move, not after it, and is shorter, so the card is straightened
        // into its resting angle before it lands.
        qiv::DoLocalRotateZ(c->gameObject(), c->m_Vec3_DefalutRotation.z, kLuckyTurnTime);
    });
}
