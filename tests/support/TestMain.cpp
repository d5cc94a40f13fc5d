#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {
// Every test starts on a fresh engine: empty scene, clock at zero.
class FreshEngine : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { qiv::Engine::Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { qiv::Engine::Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
    return RUN_ALL_TESTS();
}
