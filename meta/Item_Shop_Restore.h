#pragma once
// The shop's restore row, with the restore rule the settings pop-up applies too.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class Item_Shop_Restore : public qiv::Component {
    QIV_COMPONENT(Item_Shop_Restore)

  public:
    // The restore rule: succeeds only while the SDK profile holds the remove-ads status and the record does
    // not; then sets the record's flag and fires BuyRemoveAdsSuccess. Nothing is asked of the host.
    static bool Restore();

    void OnClickRestore();
    QIV_HANDLERS(Item_Shop_Restore, OnClickRestore)
};
