/*
 * Keeps a chip's look in step with whether it is in its own row. InitData sets the look at once
 * for a new level, while Correct fades it in after a move has brought the chip home; both leave a
 * home chip untappable.
 */
#include "minigames/sort/Item_SortGame_Text.h"

#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"

QIV_REGISTER_COMPONENT_BASE(Item_SortGame_Text, Item_AssociationGame_Text)

void Item_SortGame_Text::InitData(const std::string& str, int src, int cur) {
    Item_AssociationGame_Text::InitData(str);
    srcId = src;
    curId = cur;
    qiv::Image* bg = background.get();
    if (qiv::Image* mark = okIcon.get()) {
        // Chips are reused, so a fade left from the last level must stop before the colour is set.
        qiv::KillTweens(mark);
        const float width = bg ? bg->gameObject()->transform().sizeDelta().x : 0;
        // Half the width less the inset: a chip 120 wide puts the mark at x = 50.
        mark->gameObject()->transform().SetAnchoredPosition({width / 2 - kMarkInset, kMarkY});
        mark->SetColor({1, 1, 1, 1});
        mark->gameObject()->SetActive(IsHome());
    }
    if (!IsHome()) return;
    SetRaycastTarget(false);
    if (bg) {
        bg->gameObject()->SetActive(true);
        bg->SetColor(correctColor);
    }
}

void Item_SortGame_Text::Correct() {
    qiv::Image* bg = background.get();
    SetRaycastTarget(false);
    if (bg) {
        qiv::KillTweens(bg);
        bg->gameObject()->SetActive(true);
        qiv::DoColor(bg, correctColor, kFadeTime);
    }
    if (qiv::Image* mark = okIcon.get()) {
        qiv::KillTweens(mark);
        mark->gameObject()->SetActive(true);
        // InitData leaves the mark at full alpha even when hidden, so the fade has to start from
        // transparent.
        mark->SetColor({1, 1, 1, 0});
        qiv::DoFade(mark, 1, kFlashTime);
    }
}

bool Item_SortGame_Text::IsMarked() const {
    const qiv::Image* mark = okIcon.get();
    // Reads what is shown, not the ids: after a swap a chip is home before it is marked.
    return mark && mark->gameObject()->activeSelf();
}
