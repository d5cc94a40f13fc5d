/*
 * Turns the packaged level text into a list in memory and hands out levels by index. The first
 * request for the manager creates it and loads the asset; the text is cut into lines, each line is
 * checked and converted on its own, and the good ones are appended in order. A problem travels
 * back as a message string, empty on success, so one place logs it with its line number. Later
 * lookups only read the finished list.
 */
#include "minigames/wordsearch/WordSearchConfigManager.h"

#include <charconv>
#include <memory>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Assets.h"

namespace {

struct ManagerSlot : qiv::EngineSystem {
    std::unique_ptr<WordSearchConfigManager> instance;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A decimal int with an optional sign and blanks around it.
bool ParseInt(std::string_view text, int& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand. The
    // test for a minus behind it stops "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Reaching the end rules out trailing characters, as in "12x"; a number too large for int
    // fails through ec.
    return ec == std::errc() && ptr == end;
}

// What is wrong with one line, or empty when it reads as a level.
std::string ParseLine(std::string_view line, WordSearchConfigManager::LevelInfo& info) {
    if (line.empty()) return "empty line";
    std::vector<std::string_view> fields = qiv::Split(line, "/");
    if (fields.size() < 3) return "fewer than three \"/\" fields";
    std::vector<std::string_view> size = qiv::Split(fields[0], "*");
    if (size.size() < 2 || !ParseInt(size[0], info.w) || !ParseInt(size[1], info.h))
        return "size is not two integers W*H";
    info.titleStr = std::string(fields[1]);
    info.answers.clear();
    for (std::string_view answer : qiv::Split(fields[2], ",")) {
        if (answer.empty()) return "empty answer";
        // The generator writes one byte per grid cell, so a letter encoded in several bytes would
        // be spread over several cells.
        for (char c : answer)
            if (static_cast<unsigned char>(c) >= 0x80)
                return "answer \"" + std::string(answer) + "\" has a character outside ASCII";
        info.answers.emplace_back(answer);
    }
    return {};
}

}  // namespace

std::vector<std::string> WordSearchConfigManager::LevelInfo::GetAnswers() const {
    std::vector<std::string> distinct;
    // The views point into answers, which does not change during the loop. CAT, DOG, CAT gives
    // CAT, DOG.
    std::unordered_set<std::string_view> seen;
    for (const std::string& answer : answers)
        if (seen.insert(answer).second) distinct.push_back(answer);
    return distinct;
}

WordSearchConfigManager& WordSearchConfigManager::GetInstance() {
    auto& slot = qiv::Engine::Instance().System<ManagerSlot>();
    if (!slot.instance) {
        // The slot is filled before loading, so after a missing asset the empty manager stays and
        // later calls do not load again.
        slot.instance = std::make_unique<WordSearchConfigManager>();
        slot.instance->Load();
    }
    return *slot.instance;
}

void WordSearchConfigManager::Load() {
    std::optional<std::string> text = qiv::Assets::LoadText(kAssetPath);
    if (!text) {
        qiv::LogError(std::string("WordSearchConfigManager: missing text asset \"") + kAssetPath +
                      "\"; no Word Search levels");
        return;
    }
    levelInfos = Parse(*text, kAssetPath);
}

std::vector<WordSearchConfigManager::LevelInfo> WordSearchConfigManager::Parse(std::string_view text,
                                                                               std::string_view source) {
    std::vector<LevelInfo> levels;
    std::vector<std::string_view> lines = qiv::Split(text, "\r\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A fresh record for each line, because ParseLine may fill some fields before it finds a
        // problem.
        LevelInfo info;
        std::string problem = ParseLine(lines[i], info);
        if (!problem.empty()) {
            qiv::LogError(std::string(source) + " line " + std::to_string(i + 1) + " \"" +
                          std::string(lines[i]) + "\": " + problem + "; level left out");
            continue;
        }
        levels.push_back(std::move(info));
    }
    return levels;
}

WordSearchConfigManager::LevelInfo WordSearchConfigManager::GetLevelInfo(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= GetLevelCount()) {
        qiv::LogError("WordSearchConfigManager: no level at index " + std::to_string(levelIndex) + " of " +
                      std::to_string(GetLevelCount()));
        return {};
    }
    return levelInfos[static_cast<std::size_t>(levelIndex)];
}
