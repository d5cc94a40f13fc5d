#pragma once
// A word chip of Words Sort: the shared word chip plus the row it is in now and the row its word belongs to.
// A chip at home shows its background in the found colour with the home mark and takes no taps.
//
//   chip->InitData("APPLE", /*srcId*/ 1, /*curId*/ 0);   // away: tappable, no mark
//   chip->SetCurId(1);
//   if (chip->IsHome()) chip->Correct();
#include <string>

#include "engine/ui/Image.h"
#include "minigames/association/Item_AssociationGame_Text.h"

class Item_SortGame_Text : public Item_AssociationGame_Text {
    QIV_COMPONENT(Item_SortGame_Text)

  public:
    static constexpr float kMarkInset = 10;
    static constexpr float kMarkY = -33.3f;

    // Template value: the home mark.
    qiv::WeakRef<qiv::Image> okIcon;

    int curId = 0;  // the row the chip is in
    int srcId = 0;  // the row its word belongs to

    void InitData(const std::string& str, int srcId, int curId);
    void Correct();
    int GetCurId() const { return curId; }
    void SetCurId(int id) { curId = id; }
    int GetSrcId() const { return srcId; }
    bool IsHome() const { return curId == srcId; }
    bool IsMarked() const;

    QIV_FIELDS(Item_SortGame_Text, okIcon)
};
