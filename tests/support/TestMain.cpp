#include <gtest/gtest.h>

#include "engine/platform/Assets.h"
#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/core/Random.h"

namespace {
// Every test starts on a fresh engine (empty scene, clock at zero), empty in-memory preferences, no host, the
// real device clock, platform Other, the default asset root and a fixed random seed.
void Fresh() {
    qiv::Engine::Reset();
    qiv::Host::Reset();
    qiv::Prefs::OpenInMemory();
    qiv::DeviceClock::Reset();
    qiv::Platform::Reset();
    qiv::Assets::Reset();
    qiv::Random::Seed(20240101);
}

class FreshEngine : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Fresh(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Fresh(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
    return RUN_ALL_TESTS();
}
