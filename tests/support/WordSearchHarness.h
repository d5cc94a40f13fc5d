#pragma once
// The Word Search screen from its shipped template on the start scene, with stand-ins for the screens it
// opens (or, asked for, the shipped level map and pause pop-up), a scripted host and a fixed random seed;
// drags are injected as pointer events at cell centres.
//
//   WordSearchHarness w;
//   w.Open(0);
//   w.DragAnswer(0);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_LocalData.h"
#include "minigames/wordsearch/WordSearch.h"
#include "sdk/QivInternalCode.h"
#include "support/MenuHarness.h"

namespace qiv::test {

class WordSearchHarness {
  public:
    using E_UIType = Qiv_UIHelper::E_UIType;
    using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
    using Gen = WordSearchLevelGeneration;

    explicit WordSearchHarness(std::uint32_t seed = 7, bool realMap = false) {
        h = std::make_unique<MenuHarness>(RuntimePlatform::Android);
        host = ScriptedHost::Install();
        Random::Seed(seed);
        Qiv_Component_UI* ui = h->Mount(E_UIType::WordSearch);
        screen = ui ? ui->gameObject()->GetComponent<WordSearch>() : nullptr;
        for (E_UIType t : {E_UIType::WordSearchDetails, E_UIType::Pause}) {
            if (realMap)
                h->Mount(t);
            else
                h->Stub(t);
        }
        for (E_UIType t : {E_UIType::BuyMoreHints, E_UIType::OpenChest}) h->Stub(t);
    }

    // Opens the level (0-based) from the level map (a stand-in) and lets the in-animation end.
    void Open(int level) {
        if (!h->Manager().IsSameUI(E_UIType::WordSearchDetails))
            h->Manager().OpenUI(E_UIType::WordSearchDetails, E_UIKinds::UI);
        h->Manager().OpenUI(E_UIType::WordSearch, E_UIKinds::UI, {level});
        h->Run(1.0f);
        h->TakeLog();
    }

    WordSearch_GameContent& Content() { return *screen->gameContent.get(); }
    WordSearch_LineManager& Lines() { return *screen->lineManager.get(); }
    InGallonsOrLitersBox& Box() { return *screen->inGallonsOrLitersBox.get(); }
    WordSearch_PuzzleWord* Cell(int column, int row) { return Content().GetPuzzleWord(column, row); }
    static Vec2 PointOf(const WordSearch_PuzzleWord* c) {
        Vec3 p = c->transform().position();
        return {p.x, p.y};
    }
    // A point in the grid view's local coordinates, as a screen point.
    Vec2 ScreenOf(Vec2 local) { return Content().transform().LocalToScreen(local); }

    // The screen cells of answer k, first letter first, from its solve record.
    std::vector<WordSearch_PuzzleWord*> AnswerCells(std::size_t k) {
        std::vector<WordSearch_PuzzleWord*> out;
        const std::string& word = screen->answers[k];
        for (const auto& loc : screen->wordStartIndexess) {
            if (loc.word != word) continue;
            for (std::size_t i = 0; i < word.size(); ++i) {
                Gen::WordPos p = Gen::calcOrientations(loc.orientation, loc.x, loc.y, static_cast<int>(i));
                out.push_back(Cell(p.y, p.x));  // the generator's row is the screen column
            }
        }
        return out;
    }

    void Press(Vec2 at) {
        Input::PointerDown(at);
        h->Frames(1);
    }
    void MoveTo(Vec2 at) {
        Input::PointerMove(at);
        h->Frames(1);
    }
    // Released, and the end cell's zoom settled.
    void Release(Vec2 at) {
        Input::PointerUp(at);
        h->Frames(1);
        h->Run(0.25f);
    }
    // Press on `from`, move in steps to `to`, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 6) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Release(to);
    }
    void DragCells(const WordSearch_PuzzleWord* from, const WordSearch_PuzzleWord* to) {
        Drag(PointOf(from), PointOf(to));
    }
    void DragAnswer(std::size_t k, bool backwards = false) {
        auto cells = AnswerCells(k);
        if (cells.empty()) return;
        if (backwards)
            DragCells(cells.back(), cells.front());
        else
            DragCells(cells.front(), cells.back());
    }

    std::vector<Json> Events(const std::string& id) {
        std::vector<Json> out;
        for (const std::string& t : host->TextsOf(QivInternalCode::GA_EVENT)) {
            Json j = Json::parse(t, nullptr, false);
            if (j.is_object() && j.value("event_id", "") == id) out.push_back(j);
        }
        return out;
    }

    std::unique_ptr<MenuHarness> h;
    std::shared_ptr<ScriptedHost> host;
    WordSearch* screen = nullptr;
};

}  // namespace qiv::test
