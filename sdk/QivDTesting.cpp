/*
 * Decides which level set a player gets by comparing the current level with the start levels in a
 * table. getABTestLevel loads the table when it is still absent, then walks it in order: a
 * matching start level draws an assignment and stores it. At other levels the answer comes from
 * the stored assignment, checked against the table and turned into a position within the variant.
 * Without a table the answer is LOCAL and the stored assignment is left untouched.
 */
#include "sdk/QivDTesting.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/Assets.h"
#include "engine/core/Log.h"
#include "sdk/QivStorage.h"
#include "sdk/QivUtil.h"

namespace {

ABlevelObject Answer(std::string id, int index = 0) {
    ABlevelObject a;
    a.ID = std::move(id);
    a.INDEX = index;
    return a;
}

}  // namespace

QivDTesting& QivDTesting::Instance() {
    return qiv::Engine::Instance().System<QivDTesting>();
}

void QivDTesting::getLocalABLevel() {
    std::optional<std::string> text = qiv::Assets::LoadText(ASSET_PATH);
    if (!text) return;
    // Filled apart from abLevelConfigs, so a read that fails halfway cannot damage the table in
    // use.
    ABLevels table;
    if (!qiv::FromJsonText(*text, table, ASSET_PATH)) {
        qiv::LogWarning(std::string("QivDTesting: ") + ASSET_PATH +
                        " is not an A/B table; keeping the one loaded");
        return;
    }
    abLevelConfigs = std::move(table);
}

// "+12.9" gives 12 and "-0.5" gives 0, while "12a" and "1e3" give nothing because the whole text
// must be consumed.
std::optional<int> QivDTesting::StartLevel(const ABLevel& entry) {
    std::string_view s = QivUtil::Trim(entry.START);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // The finite check is needed because from_chars also reads "inf" and "nan" as numbers.
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    v = std::trunc(v);
    // Checked before the cast, since converting a double outside the range of int is undefined.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

int QivDTesting::Roll() {
    return m_Roll ? m_Roll() : QivUtil::Instance().GetRandomRange(1, 100);
}

ABlevelObject QivDTesting::getABTestLevel(int curLevel) {
    if (!abLevelConfigs) getLocalABLevel();
    if (!abLevelConfigs) return Answer(LOCAL);

    QivStorage& storage = QivStorage::Instance();
    for (const ABLevel& entry : abLevelConfigs->ABLevel) {
        std::optional<int> start = StartLevel(entry);
        if (!start) {
            qiv::LogWarning("QivDTesting: variant " + entry.ID + " has no start level (\"" + entry.START +
                            "\"); skipped");
            continue;
        }
        // The first entry with this start level decides; a later one with the same start is not
        // reached.
        if (*start != curLevel) continue;
        // With draws from 1 to 100, 51 and above pick the variant and 50 and below the local set.
        // Test forces the variant, though the draw is still made.
        ABlevelObject a = (Roll() > 50 || Test) ? Answer(entry.ID) : Answer(LOCAL);
        storage.SetString(USEDATE_ABLVID, a.ID);
        return a;
    }

    std::string stored = storage.GetString(USEDATE_ABLVID, "");
    if (stored.empty() || stored == LOCAL) return Answer(LOCAL);
    int index = getABLevelIndexByID(stored);
    // A stored variant that has left the table becomes UNDIFIND, and stays so until a start level
    // draws again or the assignment is reset.
    if (stored == UNDIFIND || index < 0) {
        storage.SetString(USEDATE_ABLVID, UNDIFIND);
        return Answer(UNDIFIND);
    }
    std::optional<int> start = StartLevel(abLevelConfigs->ABLevel[static_cast<std::size_t>(index)]);
    if (!start) return Answer(stored);
    // A variant starting at 20 gives index 3 at level 23 and -2 at level 18. The wider type keeps
    // the subtraction from overflowing; a result that does not fit an int becomes 0.
    long long index0 = static_cast<long long>(curLevel) - *start;
    if (index0 < std::numeric_limits<int>::min() || index0 > std::numeric_limits<int>::max()) index0 = 0;
    return Answer(stored, static_cast<int>(index0));
}

int QivDTesting::getABLevelIndexByID(const std::string& id) const {
    if (!abLevelConfigs) return -1;
    const auto& list = abLevelConfigs->ABLevel;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].ID == id) return static_cast<int>(i);
    }
    return -1;
}

ABlevelObject QivDTesting::resetABTestLevel() {
    QivStorage::Instance().SetString(USEDATE_ABLVID, LOCAL);
    return Answer(LOCAL);
}
