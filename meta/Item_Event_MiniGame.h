#pragma once
// The emblem part of a mini-game card: the animated figure of the card's game, shared by the cards of one
// kind, or the pack's description where the game has no figure.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

class Item_Event_MiniGame : public qiv::Component {
    QIV_COMPONENT(Item_Event_MiniGame)

  public:
    qiv::WeakRef<qiv::Text> desTxMP;
    qiv::WeakRef<qiv::GameObject> aniObj;  // optional; hidden at every initialisation

    // Takes the kind's figure under this card (it leaves the card initialised before), or shows the
    // description when the kind has none.
    void Init(const SubUI_Main_PersonalData_ThemeInfo& themeInfo);

    QIV_FIELDS(Item_Event_MiniGame, desTxMP, aniObj)
};
