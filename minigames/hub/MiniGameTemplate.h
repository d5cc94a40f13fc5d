#pragma once
// The heads-up part the mini-game screens share: the run's hearts, the level label and the level-complete
// celebration (applause, title, fireworks, floor glow) that ends in the level-complete report and the run's
// progress raised by one.
//
//   miniGame->UpdateUI();                                    // hearts and "Level n"
//   miniGame->PlayHeartbrokeAn(RAMData::Get().MiniGameVitality);
//   miniGame->GameComplete([] { BackToHub(); });            // Trivia's timing and report
//   miniGame->GameComplete([] { BackToLadder(); }, {.firstWait = 1, .analyticsName = "collect",
//                                                   .liftBlock = false});
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class MiniGameTemplate : public qiv::Component {
    QIV_COMPONENT(MiniGameTemplate)

  public:
    static constexpr float kTitleTime = 1.55f;
    static constexpr float kAfterTitleTime = 1.0f;
    static constexpr float kWinMusicVolume = 0.3f;

    // How a game's win differs: the wait before the celebration, the "text_2" of the report, and whether the
    // input block ends with it (the word games leave it to the ladder's advance).
    struct WinOptions {
        float firstWait = 0.2f;
        std::string analyticsName = "triviaQuiz";
        bool liftBlock = true;
    };

    // Template values.
    std::vector<qiv::WeakRef<qiv::Animator>> heartbrokes;
    qiv::WeakRef<qiv::Text> levelCountTx;
    qiv::WeakRef<qiv::SkeletonAnimation> paiShouSkeGra;
    qiv::WeakRef<qiv::Animator> gameEndTitleAni;
    qiv::WeakRef<qiv::GameObject> yanHuaGObj;
    qiv::WeakRef<qiv::GameObject> diHuangGObj;

    void Awake() override;
    void OnDisable() override;
    void UpdateUI();
    void UpdateVitality();
    void PlayHeartbrokeAn(int index);
    void GameComplete(std::function<void()> func) { GameComplete(std::move(func), WinOptions{}); }
    void GameComplete(std::function<void()> func, WinOptions options);
    // While the celebration plays.
    bool IsCompleting() const { return completing_; }

    QIV_FIELDS(MiniGameTemplate, heartbrokes, levelCountTx, paiShouSkeGra, gameEndTitleAni, yanHuaGObj,
               diHuangGObj)

  private:
    void Celebrate();
    void Finish(const std::function<void()>& func, const WinOptions& options);
    // The celebration cut short by a hidden screen: decorations off, music and input back.
    void CancelCelebration();
    bool completing_ = false;
};
