/*
 * Runs a timed sale pop-up: a tick each second updates the timer and closes the screen when the
 * sale ends, and a purchase grants its goods through the save record. The coin flight is normally
 * put off until the screen has closed: the purchase callback stores the amount and SuccessOut
 * fires it. m_Bool_IsPaying ties the two together by blocking both a second purchase and the
 * automatic close.
 */
#include "meta/UI_Christmas.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/OfferPopups.h"
#include "sdk/QivCResGetFrom.h"

QIV_REGISTER_COMPONENT(UI_Christmas)

using E_EventId = Qiv_EventHelper::E_EventId;

namespace {

constexpr float kPrice = 2.99f;
constexpr int kCoins = 300;
constexpr int kHints = 8;
constexpr int kLuckyCards = 4;

}  // namespace

void UI_Christmas::Awake() {
    Qiv_Manager_Event::GetInstance().Register(E_EventId::SecondUpdate, gameObject(),
                                              [this](const qiv::ValueList&) { UpdateTime(); });
}

void UI_Christmas::ReadyInUI(qiv::ValueList&) {
    // Cleared on each opening, so that closing without a purchase does not repeat the flight of an
    // earlier one.
    m_Int_GetGemCount = 0;
    m_Bool_IsClose = false;
    UpdateTime();
    // Despite its name the flag is true once the screen has been opened; the figure's entrance is
    // queued only the first time.
    if (m_Bool_IsFirstOpen) return;
    m_Bool_IsFirstOpen = true;
    if (qiv::SkeletonAnimation* figure = m_USkeGra.get()) {
        if (auto entry = figure->SetAnimation(0, "animation", false)) entry->mixDuration = 0;
        figure->AddAnimation(0, "Idle", true, 0);
    }
}

void UI_Christmas::UpdateTime() {
    // m_Bool_IsClose lets the tick ask for the close just once per opening.
    if (!Dot::ShowChristmasUI() && !m_Bool_IsClose && !m_Bool_IsPaying) {
        m_Bool_IsClose = true;
        OnClick_Close();
    }
    const std::string t = Dot::GetChristmasEndTime();
    qiv::Text* label = m_UTxMP_Time.get();
    if (qiv::GameObject* box = label ? label->gameObject()->parent() : nullptr) box->SetActive(!t.empty());
    if (label && !t.empty()) label->SetText(t);
}

void UI_Christmas::OnClick_Close() { OfferPopups::CloseIfOnTop(this); }

void UI_Christmas::OnClick_Buy() {
    if (m_Bool_IsPaying) return;
    m_Bool_IsPaying = true;
    // The store may answer after the screen is gone. The weak reference guards only the screen's
    // own state; the goods are granted through the singletons in either case.
    qiv::WeakRef<UI_Christmas> self(this);
    Dot::Pay(kPrice, [self](bool ok) {
        UI_Christmas* screen = self.get();
        if (screen) screen->m_Bool_IsPaying = false;
        if (!ok) {
            if (screen) screen->UpdateTime();  // a sale that ended meanwhile closes now
            return;
        }
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        data.AddResCount(E_ResType::Gem, kCoins, QivCResGetFrom::iap);
        data.AddResCount(E_ResType::Hint, kHints, QivCResGetFrom::iap);
        data.AddResCount(E_ResType::LuckyCard, kLuckyCards, QivCResGetFrom::iap);
        data.m_Bool_IsBuyChristmas = true;
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyChristmasSuccess);
        if (screen && OfferPopups::IsOpenOnTop(screen)) {
            // Set before closing, because SuccessOut reads it. In the other branch it is left
            // alone, so the coins do not fly twice.
            screen->m_Int_GetGemCount = kCoins;
            screen->OnClick_Close();
            return;
        }
        // Not the open top screen any more: the coins fly now.
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {kCoins});
    });
}

void UI_Christmas::SuccessOut() {
    if (m_Int_GetGemCount > 0) Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {m_Int_GetGemCount});
}
