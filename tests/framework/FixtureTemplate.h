#pragma once
// A fixture template under tests/fixtures/templates, loaded under its own path next to the real assets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/template/TemplateCache.h"

inline qiv::GameObject* InstantiateFixture(const std::string& path, qiv::GameObject* parent) {
    std::ifstream in(std::string(QIV_FIXTURES) + "/templates/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    qiv::LogCapture log;
    auto& cache = qiv::TemplateCache::Get();
    if (!cache.IsLoaded(path)) cache.LoadFromText(path, text.str());
    qiv::GameObject* g = cache.Instantiate(path, parent);
    for (auto& [level, line] : log.lines()) EXPECT_NE(level, qiv::LogLevel::Error) << line;
    return g;
}
