/*
 * Shows one word as a tappable chip and plays its highlight and verdict effects. InitData sizes
 * and resets the chip, the pointer hooks light it on press and fire an event on tap, and the
 * listener answers with UnSelect, Correct or Error. The chip itself holds no knowledge of which
 * answer is right. Its word lives only in the label, and whether it is highlighted only in the
 * background's active flag.
 */
#include "minigames/association/Item_AssociationGame_Text.h"

#include <cctype>

#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Item_AssociationGame_Text)

namespace {
// Treats the string as one word: "ICE CREAM" gives "Ice cream". The cast to unsigned char matters
// because toupper and tolower are undefined for negative values other than EOF.
std::string Capitalised(const std::string& s) {
    std::string out = s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        out[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return out;
}
}  // namespace

void Item_AssociationGame_Text::InitData(const std::string& str) {
    qiv::Text* label = text.get();
    qiv::Image* bg = background.get();
    if (!label) return;
    label->SetText(Capitalised(str));
    // Read after SetText, as the width follows the text. A label 120 wide makes the chip and its
    // background 160 wide.
    const float width = label->preferredWidth();
    label->gameObject()->transform().SetSizeDelta({width, kHeight});
    gameObject()->transform().SetSizeDelta({width + kPadding, kHeight});
    if (bg) {
        qiv::KillTweens(bg);
        bg->gameObject()->transform().SetSizeDelta({width + kPadding, kHeight});
        bg->gameObject()->SetActive(false);
    }
    // A chip found earlier has a faded label and its raycast off; both are undone from here on, so
    // the same chip can carry a new word.
    qiv::KillTweens(label);
    label->SetAlpha(1);
    isClick = false;
    SetRaycastTarget(true);
}

void Item_AssociationGame_Text::SetRaycastTarget(bool on) {
    if (qiv::Text* label = text.get()) label->SetRaycastTarget(on);
}

std::string Item_AssociationGame_Text::GetText() const {
    // Capitals undo the display form, so "Happy" reads back as "HAPPY" and can serve as a lookup
    // key. Without a label the result is empty.
    const qiv::Text* label = text.get();
    std::string out = label ? label->text() : std::string();
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Item_AssociationGame_Text::IsBackgroundShown() const {
    // Goes by the active flag, not by alpha: a background fading out in UnSelect counts as shown
    // until the fade ends.
    const qiv::Image* bg = background.get();
    return bg && bg->gameObject()->activeSelf();
}

void Item_AssociationGame_Text::Select() {
    qiv::Image* bg = background.get();
    if (!bg) return;
    // An UnSelect fade still running would pull the alpha down against the new fade-in.
    qiv::KillTweens(bg);
    bg->gameObject()->SetActive(true);
    // Sets the colour anew each time, since an earlier flash leaves the background in its green or
    // red.
    bg->SetColor({selectColor.r, selectColor.g, selectColor.b, 0});
    qiv::DoFade(bg, 1, kFadeTime);
}

void Item_AssociationGame_Text::UnSelect() {
    qiv::Image* bg = background.get();
    if (!bg) return;
    qiv::KillTweens(bg);
    qiv::WeakRef<qiv::Image> ref(bg);
    qiv::DoFade(bg, 0, kFadeTime).OnComplete([ref] {
        if (qiv::Image* b = ref.get()) b->gameObject()->SetActive(false);
    });
}

void Item_AssociationGame_Text::Correct() {
    // Off before the flash starts, so a found chip cannot be tapped and counted again while the
    // effect plays.
    SetRaycastTarget(false);
    Flash(correctColor, [this] {
        if (qiv::Text* label = text.get()) qiv::DoFade(label, kFoundAlpha, kFadeTime);
    });
}

void Item_AssociationGame_Text::Error() {
    Flash(errorColor, {});
}

void Item_AssociationGame_Text::Flash(qiv::Color color, std::function<void()> after) {
    qiv::Image* bg = background.get();
    // Without a background there is no sequence, and after is not run either.
    if (!bg) return;
    qiv::KillTweens(bg);
    bg->gameObject()->SetActive(true);
    qiv::WeakRef<qiv::Image> ref(bg);
    // The colour changes first at the current alpha, then the alpha rises to 1, so a Select fade
    // cut off at 0.4 carries on from 0.4 without a jump. The callback comes after 0.1 + 0.2 = 0.3
    // seconds.
    NewSequence()
        .Append(qiv::DoColor(bg, {color.r, color.g, color.b, bg->color().a}, kFadeTime))
        .Append(qiv::DoFade(bg, 1, kFlashTime))
        .AppendCallback([ref, after = std::move(after)] {
            if (qiv::Image* b = ref.get()) {
                qiv::DoFade(b, 0, kFadeTime);
                b->gameObject()->SetActive(false);
            }
            // Error passes an empty function, and calling an empty std::function throws.
            if (after) after();
        });
}

void Item_AssociationGame_Text::OnClick_PointerDown() {
    isClick = true;
    if (!IsBackgroundShown()) Select();
}

void Item_AssociationGame_Text::OnClick_Cancel() {
    // OnClick clears isClick, so a cancel that arrives after a finished tap leaves the highlight
    // to the listener.
    if (!isClick) return;
    isClick = false;
    UnSelect();
}

void Item_AssociationGame_Text::OnClick() {
    isClick = false;
    Tool::Vibrate(1);
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::AssociationGame_OnClickWord, {this});
}
