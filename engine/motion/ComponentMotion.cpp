// The component's own timed work and tweens, declared with the component.
#include "engine/core/Component.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Tween.h"

namespace qiv {

// Goes in with this component as owner: the routine ends when the component is gone or its
// GameObject stops being active. The qiv:: prefix is needed because the member name hides the free
// function.
RoutineId Component::StartRoutine(Routine routine) {
    return qiv::StartRoutine(this, std::move(routine));
}
RoutineId Component::Delay(float seconds, std::function<void()> fn) {
    return qiv::Delay(this, seconds, std::move(fn));
}
// Calls the scheduler directly because the free Delay for a component passes false for realtime;
// this one counts unscaled time.
RoutineId Component::DelayRealtime(float seconds, std::function<void()> fn) {
    return Routines().Delay(gameObject(), seconds, std::move(fn), true, this);
}
RoutineId Component::WaitFrames(int frames, std::function<void()> fn) {
    return qiv::WaitFrames(this, frames, std::move(fn));
}
RoutineId Component::DelayUntil(std::function<bool()> condition, std::function<void()> fn) {
    return Routines().DelayUntil(gameObject(), std::move(condition), std::move(fn), this);
}
// Looks up the id alone, so it can stop a routine that some other component started.
void Component::StopRoutine(RoutineId id) {
    qiv::StopRoutine(id);
}
// Matches on the starting component, so routines that others started on the same GameObject go on.
void Component::StopAllRoutines() {
    qiv::StopAllRoutines(this);
}
Sequence Component::NewSequence() {
    return qiv::NewSequence(this);
}
Tween Component::Own(Tween tween) {
    tween.SetOwner(this);
    return tween;
}

// These overloads name another owner; without them the members above would hide the free functions
// from unqualified calls.
RoutineId Component::StartRoutine(GameObject* owner, Routine routine) {
    return qiv::StartRoutine(owner, std::move(routine));
}
RoutineId Component::StartRoutine(Component* owner, Routine routine) {
    return qiv::StartRoutine(owner, std::move(routine));
}
RoutineId Component::Delay(GameObject* owner, float seconds, std::function<void()> fn) {
    return qiv::Delay(owner, seconds, std::move(fn));
}
RoutineId Component::Delay(Component* owner, float seconds, std::function<void()> fn) {
    return qiv::Delay(owner, seconds, std::move(fn));
}
RoutineId Component::WaitFrames(GameObject* owner, int frames, std::function<void()> fn) {
    return qiv::WaitFrames(owner, frames, std::move(fn));
}
RoutineId Component::WaitFrames(Component* owner, int frames, std::function<void()> fn) {
    return qiv::WaitFrames(owner, frames, std::move(fn));
}
// Matches on the GameObject, whichever component started the work.
void Component::StopAllRoutines(GameObject* owner) {
    qiv::StopAllRoutines(owner);
}
void Component::StopAllRoutines(Component* owner) {
    qiv::StopAllRoutines(owner);
}
Sequence Component::NewSequence(Object* owner) {
    return qiv::NewSequence(owner);
}

}  // namespace qiv
