/*
 * Shows a count against a total, either at once or after a timed fill whose end goes through the
 * same setter, so both ways leave the same state.
 */
#include "meta/ProgressBox.h"

#include <string>

#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"

QIV_REGISTER_COMPONENT(ProgressBox)

namespace {

float Fraction(int progress, int totalProgress) {
    // A total of 0 gives an empty bar instead of a division by zero; 3 of 12 gives 0.25.
    return totalProgress != 0 ? static_cast<float>(progress) / static_cast<float>(totalProgress) : 0.0f;
}

}  // namespace

void ProgressBox::SetProgress(int progress, int totalProgress) {
    if (qiv::Image* img = progressImg.get()) img->SetFillAmount(Fraction(progress, totalProgress));
    if (qiv::Text* label = progressTxMP.get())
        label->SetText(std::to_string(progress) + "/" + std::to_string(totalProgress));
    if (qiv::SkeletonAnimation* ok = m_SkeletonGraphic_Ok.get())
        ok->gameObject()->SetActive(progress >= totalProgress);
}

void ProgressBox::ToProgress(int progress, int totalProgress, std::function<void()> func) {
    auto done = [this, progress, totalProgress, func = std::move(func)] {
        SetProgress(progress, totalProgress);
        if (progress >= totalProgress)
            if (qiv::SkeletonAnimation* ok = m_SkeletonGraphic_Ok.get()) {
                // Clearing the tracks first lets the clip start from its beginning.
                ok->ClearTracks();
                ok->SetAnimation(0, kOkAnimation, false);
            }
        if (func) func();
    };
    qiv::Image* img = progressImg.get();
    // Without a bar there is no fill to wait for, so the result and the callback come at once.
    if (!img) {
        done();
        return;
    }
    Own(qiv::DoFillAmount(img, Fraction(progress, totalProgress), kFillTime)).OnComplete(std::move(done));
}
