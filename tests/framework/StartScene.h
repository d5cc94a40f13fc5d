#pragma once
// The packaged start scene for framework tests: loaded into the fresh engine, with no template error, and
// without its boot (the loading screen is put away before the first frame, as the boot leaves it).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateCache.h"

inline void LoadStartScene() {
    qiv::LogCapture log;
    auto roots = qiv::TemplateCache::Get().LoadScene("Scenes/Start");
    ASSERT_FALSE(roots.empty());
    for (auto& [level, line] : log.lines()) EXPECT_NE(level, qiv::LogLevel::Error) << line;
    qiv::GameObject* sign = qiv::Engine::Instance().Find("Canvas_Sign");
    ASSERT_NE(sign, nullptr);
    sign->SetActive(false);
}

// An active object at the scene root, for routines and bus handlers.
inline qiv::GameObject* MakeObject(const std::string& name, qiv::GameObject* parent = nullptr) {
    return qiv::GameObject::Create(name, parent);
}
