/*
 * Runs the sorting screen on a fixed set of chips, found once in Awake and refilled by ReadyInUI
 * for each level. Taps reach OnTap, which holds one selected chip; the second tap deselects, picks
 * another chip, swaps the two or costs a heart. Swap exchanges the row ids at once, while the
 * movement and the marks follow later, so the rules go by the ids and not by what is on screen.
 * rows_ limits the board in play and stays 0 when none could be made.
 */
#include "minigames/sort/SortGame.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/LayoutSystem.h"
#include "framework/AssociationBackgroundMusicEffectConfig.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "minigames/hub/WordGameRun.h"

QIV_REGISTER_COMPONENT(SortGame)

using Model = SubUI_Main_PersonalData_GameModel;

namespace {
constexpr const char* kChipName = "Item_SortGame_Text";

// The level's row of the background and music table (Words Association's).
const AssociationBackgroundMusicEffectConfigData* LevelRow() {
    return WordGameRun::LevelRow<AssociationBackgroundMusicEffectConfig>("SortGame");
}

// ReadyInUI shows or hides this container rather than the box inside it. Null when the list is
// short or the fourth box is gone.
qiv::GameObject* FourthBoxContainer(const std::vector<qiv::WeakRef<qiv::GameObject>>& boxs) {
    if (boxs.size() < SortGame::kBoxes || !boxs[SortGame::kBoxes - 1]) return nullptr;
    return boxs[SortGame::kBoxes - 1]->parent();
}
}  // namespace

void SortGame::Awake() {
    for (int r = 0; r < kBoxes; ++r) {
        qiv::GameObject* box = r < static_cast<int>(boxs.size()) ? boxs[static_cast<std::size_t>(r)].get() : nullptr;
        if (!box) {
            qiv::LogError("SortGame: row box " + std::to_string(r + 1) + " missing");
            continue;
        }
        for (int i = 0; i < kSlots; ++i) {
            // Names count from 1 and slots from 0: slot 0 is Item_SortGame_Text1.
            const std::string name = kChipName + std::to_string(i + 1);
            qiv::GameObject* g = box->FindChild(name);
            auto* chip = g ? g->GetComponent<Item_SortGame_Text>() : nullptr;
            // A missing chip leaves its reference empty; Chip then returns null and the later
            // loops skip that slot.
            if (!chip) {
                qiv::LogError("SortGame: " + box->name() + " has no chip " + name);
                continue;
            }
            textItemArrs[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] =
                qiv::WeakRef<Item_SortGame_Text>(chip);
            // Kept before the first move, so that ReadyInUI can put the chip back here for each
            // level.
            defaultPoints[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] = g->transform().anchoredPosition();
        }
    }
    WordGameRun::Listen(this, [this] { UpdateVitality(); }, [this](Item_AssociationGame_Text* tapped) {
        // The tap event carries the base chip type, so a chip of another kind is ignored.
        if (auto* chip = dynamic_cast<Item_SortGame_Text*>(tapped)) OnTap(chip);
    });
}

void SortGame::OnEnable() {
    if (const auto* row = LevelRow()) WordGameRun::PlayMusic(row->musicName);
}

void SortGame::OnDisable() { WordGameRun::PlayMenuMusic(); }

// Null both for an index out of range and for a chip that was not found, so callers need only test
// the pointer.
Item_SortGame_Text* SortGame::Chip(int box, int slot) const {
    if (box < 0 || box >= kBoxes || slot < 0 || slot >= kSlots) return nullptr;
    return textItemArrs[static_cast<std::size_t>(box)][static_cast<std::size_t>(slot)].get();
}

void SortGame::ReadyInUI(qiv::ValueList&) {
    // Every chip back in its own box and slot (a move cut short leaves it under the screen).
    for (int r = 0; r < kBoxes; ++r)
        for (int i = 0; i < kSlots; ++i) {
            Item_SortGame_Text* chip = Chip(r, i);
            if (!chip) continue;
            qiv::GameObject* g = chip->gameObject();
            // A move still running would pull the chip off the place it is given below.
            qiv::KillTweens(g);
            // The parent comes first, since the sibling index and the anchored position are
            // relative to it.
            g->SetParent(boxs[static_cast<std::size_t>(r)].get(), false);
            g->SetSiblingIndex(i);
            g->transform().SetAnchoredPosition(defaultPoints[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)]);
        }

    // Without this, the first tap of the new level could pair with a chip picked in the last one.
    selectTextItem = {};
    difficulty = WordGameRun::StartLevel("wordSort", miniGameTemplateScript.get());

    SortAlgorithm* algorithm = sortAlgorithm.get();
    const SortAlgorithm::Board board = algorithm ? algorithm->GetSortWordInfoArrs(difficulty) : SortAlgorithm::Board{};
    rows_ = static_cast<int>(board.size());
    if (rows_ == 0)
        qiv::LogError("SortGame: no board for level " + std::to_string(difficulty) + ": " +
                      (algorithm ? algorithm->LastError() : std::string("no word groups")));

    // Without a board the layout still follows the difficulty: level 3 asks for four rows, so the
    // fourth box is shown though rows_ is 0.
    const bool four = rows_ == kBoxes || (rows_ == 0 && SortAlgorithm::GetDifficulty(difficulty).rows == kBoxes);
    if (qiv::GameObject* container = FourthBoxContainer(boxs)) {
        container->SetActive(four);
        // the column centres the boxes shown
        if (qiv::GameObject* column = container->parent())
            qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(column->transform());
    }
    if (qiv::GameObject* title = titleBox.get())
        title->transform().SetAnchoredPosition(four ? kTitleFourRows : kTitleThreeRows);
    // No board: the boxes stay empty (pause still leaves).
    for (int r = 0; r < static_cast<int>(boxs.size()); ++r)
        for (int i = 0; i < kSlots; ++i)
            if (Item_SortGame_Text* chip = Chip(r, i)) chip->gameObject()->SetActive(r < rows_);

    for (int r = 0; r < rows_; ++r) {
        const auto& row = board[static_cast<std::size_t>(r)];
        // The id is the row the word belongs to and r the row it was dealt to; where they match,
        // InitData shows the chip as home and untappable.
        for (int i = 0; i < kSlots && i < static_cast<int>(row.size()); ++i)
            if (Item_SortGame_Text* chip = Chip(r, i)) chip->InitData(row[static_cast<std::size_t>(i)].word, row[static_cast<std::size_t>(i)].id, r);
    }
    UpdateBackground();

    const auto* row = LevelRow();
    // Called even without a level row, so that the effect of the level before is still removed.
    WordGameRun::ReplaceBackgroundEffect(backgroundEffect, row ? row->Background : WordGameRun::kNoBackground,
                                         gameObject());
}

void SortGame::UpdateBackground() {
    if (const auto* row = LevelRow()) WordGameRun::ShowBackground(row->Background);
    UpdateVitality();
}

void SortGame::UpdateVitality() {
    if (MiniGameTemplate* hud = miniGameTemplateScript.get()) hud->UpdateVitality();
}

void SortGame::OnClick_Pause() {
    WordGameRun::Pause(Model::Sort);
}

bool SortGame::AllHome() const {
    // With no rows the loops below would find nothing out of place and report a win.
    if (rows_ == 0) return false;
    // Goes through the chips by their template slots, not by where they are now. Swaps only
    // exchange chips within these rows, so the same slots still cover the whole board.
    for (int r = 0; r < rows_; ++r)
        for (int i = 0; i < kSlots; ++i)
            if (const Item_SortGame_Text* chip = Chip(r, i); chip && !chip->IsHome()) return false;
    return true;
}

void SortGame::OnTap(Item_SortGame_Text* chip) {
    Item_SortGame_Text* selected = selectTextItem.get();
    if (!selected) {
        selectTextItem = qiv::WeakRef<Item_SortGame_Text>(chip);
        return;
    }
    // Cleared before the cases below, so only a new pick in the same row leaves a chip selected.
    selectTextItem = {};
    if (selected == chip) {
        chip->UnSelect();
        return;
    }
    // An exchange within one row changes no row id, so the selection moves to the new chip at no
    // cost.
    if (chip->GetCurId() == selected->GetCurId()) {
        selected->UnSelect();
        selectTextItem = qiv::WeakRef<Item_SortGame_Text>(chip);
        return;
    }
    // One chip coming home is enough. Say the selected chip is in row 0 and belongs to row 1, and
    // the tapped one is in row 1 and belongs to row 2: the first comes home, the second lands in
    // row 0 still away, and the swap is allowed.
    if (chip->GetSrcId() == selected->GetCurId() || chip->GetCurId() == selected->GetSrcId()) {
        Swap(chip, selected);
        // The ids are already exchanged when Swap returns, so the winning move is seen while the
        // chips are still moving.
        if (AllHome()) GameComplete();
        return;
    }
    chip->Error();
    selected->Error();
    WordGameRun::Effect("PairError");
    WordGameRun::LoseHeart(this, miniGameTemplateScript.get(), Model::Sort, kReviveDelay);
}

void SortGame::Swap(Item_SortGame_Text* itemA, Item_SortGame_Text* itemB) {
    if (!itemA || !itemB) return;
    // Must be worked out before the ids are exchanged; afterwards the same tests would compare
    // each chip with the row it left.
    const bool aHome = itemA->GetSrcId() == itemB->GetCurId();
    const bool bHome = itemB->GetSrcId() == itemA->GetCurId();
    qiv::WeakRef<Item_SortGame_Text> a(itemA), b(itemB);
    // kMarkTime (0.6) is longer than kMoveTime (0.5), so the sound and the marks come just after
    // the chips land. The chips are held weakly, as they may be gone by then.
    Tool::IE_DelayTimeFunc(this, kMarkTime, [this, a, b, aHome, bHome] {
        WordGameRun::Effect("PairRight");
        for (auto [ref, home] : {std::pair{a, aHome}, std::pair{b, bHome}}) {
            Item_SortGame_Text* chip = ref.get();
            if (!chip) continue;
            if (home)
                chip->Correct();
            else if (chip != selectTextItem.get())  // picked again as it landed: keep its highlight
                chip->UnSelect();
        }
    });
    // Only curId records the new row: textItemArrs keeps each chip under its template slot, which
    // ReadyInUI relies on to put it back.
    const int curA = itemA->GetCurId();
    itemA->SetCurId(itemB->GetCurId());
    itemB->SetCurId(curA);

    // Boxes and positions of both chips are read before either is moved to the screen; after that,
    // parent() would give the screen instead of the box.
    qiv::GameObject* boxA = itemA->gameObject()->parent();
    qiv::GameObject* boxB = itemB->gameObject()->parent();
    const qiv::Vec3 posA = itemA->gameObject()->transform().position();
    const qiv::Vec3 posB = itemB->gameObject()->transform().position();
    for (Item_SortGame_Text* chip : {itemA, itemB}) {
        chip->gameObject()->SetParent(gameObject(), true);
        // Off during the flight, so a moving chip cannot be picked; Move turns it on again for a
        // chip that is still away.
        chip->SetRaycastTarget(false);
    }
    Move(itemA, posB, boxB);
    Move(itemB, posA, boxA);
}

void SortGame::Move(Item_SortGame_Text* chip, qiv::Vec3 to, qiv::GameObject* box) {
    qiv::WeakRef<Item_SortGame_Text> ref(chip);
    qiv::WeakRef<qiv::GameObject> boxRef(box);
    // The chip joins its new box only on landing. Its curId already names that row, so IsHome in
    // the callback tells whether it has come home. If the box is gone, the chip stays under the
    // screen until ReadyInUI.
    qiv::DoMove(chip->gameObject(), to, kMoveTime).OnComplete([ref, boxRef] {
        Item_SortGame_Text* c = ref.get();
        if (!c) return;
        if (qiv::GameObject* home = boxRef.get()) c->gameObject()->SetParent(home, true);
        // A chip that came home stays untappable: a tap before its mark could send it away again.
        if (!c->IsHome()) c->SetRaycastTarget(true);
    });
}

void SortGame::GameComplete() {
    // The same name as in StartLevel, so the level's start and its win are reported alike.
    WordGameRun::Win(miniGameTemplateScript.get(), Model::Sort, "wordSort");
}
