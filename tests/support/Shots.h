/*
 * Gives a test a silent player to drive and saves its current picture as a PNG on request.
 */
#pragma once
// A headless player that writes named screenshots to build/screenshots/<folder>/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/sdl/Player.h"

namespace qiv::test {

struct Shots {
    sdl::Player player;
    std::filesystem::path dir;
    // Static, as the constructor calls it to build the first member.
    static sdl::PlayerOptions Options() {
        sdl::PlayerOptions o;
        o.headless = true;
        o.audio = false;
        return o;
    }
    explicit Shots(const std::string& folder)
        : player(Options()), dir(std::filesystem::path(QIV_BINARY_DIR) / "screenshots" / folder) {
        std::filesystem::create_directories(dir);
    }
    // A failed capture skips the write, but ASSERT_TRUE leaves only this method: the calling test
    // runs on.
    void Take(const std::string& name) {
        sdl::Pixels shot;
        ASSERT_TRUE(player.CaptureNow(shot));
        ASSERT_TRUE(player.WritePng(shot, (dir / (name + ".png")).string()));
    }
};

}  // namespace qiv::test
