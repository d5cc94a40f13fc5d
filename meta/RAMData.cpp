/*
 * Makes the card figures on demand from their templates, keeps them in weak slots of the shared
 * run state and picks one by mini-game kind.
 */
#include "meta/RAMData.h"

#include "engine/core/Log.h"
#include "engine/template/TemplateCache.h"

namespace {

void MakeIfMissing(qiv::WeakRef<qiv::GameObject>& slot, const char* path) {
    // A filled slot is left alone, so repeated calls share one figure per kind.
    if (slot) return;
    qiv::GameObject* figure = qiv::TemplateCache::Get().Instantiate(path);
    if (!figure) {
        // The failure is only logged and the slot stays empty, so the next call tries again and
        // this one can return null.
        qiv::LogError(std::string("RAMData: the card figure \"") + path + "\" could not be made");
        return;
    }
    figure->SetActive(false);
    slot = figure;
}

}  // namespace

qiv::GameObject* RAMData::GetEventItemAn(SubUI_Main_PersonalData_GameModel gameModel) {
    RAMData& d = Get();
    MakeIfMissing(d.EventItem_Wordsassociation_An, kWordsassociationPath);
    MakeIfMissing(d.EventItem_WordCollect_An, kWordCollectPath);
    MakeIfMissing(d.EventItem_Wordsort_An, kWordsortPath);
    MakeIfMissing(d.EventItem_Wordsearch_An, kWordsearchPath);
    using M = SubUI_Main_PersonalData_GameModel;
    switch (gameModel) {
        case M::Association:
            return d.EventItem_Wordsassociation_An.get();
        case M::Collect:
            return d.EventItem_WordCollect_An.get();
        case M::Sort:
            return d.EventItem_Wordsort_An.get();
        case M::WordSearch:
            return d.EventItem_Wordsearch_An.get();
        default:
            return nullptr;
    }
}
