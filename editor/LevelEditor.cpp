/*
 * Loads the dictionaries and level records, holds the editable state of the selected level, and
 * derives the word rows and solution step rows from it. Start loads the dictionaries, then the
 * levels, then selects the first chapter; SelectLevel copies a record into the fields and rebuilds
 * both kinds of rows. Step previews read the word rows, so those are rebuilt first, both there and
 * in Update, which carries out the work that edits have flagged. Load problems are collected in
 * `errors` while loading goes on, and new levels or chapters are refused when IsReadOnly holds.
 * wordsVersion and stepsVersion are raised when rows are rebuilt.
 */
#include "editor/LevelEditor.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "framework/Qiv_Config.h"
#include "framework/Tool_Data.h"

namespace {

using Map = std::unordered_map<std::string, std::string>;

// An empty text gives an empty list and not a list with one empty word. UpdateWordsContent depends
// on this, as it tests these lists with empty() to decide whether a word gets a row.
std::vector<std::string> List(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    for (std::string_view item : qiv::Split(text, ",")) items.emplace_back(item);
    return items;
}

std::string Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// True for an empty text, and false for lower case, blanks and digits.
bool IsLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The cards whose effect is looked up in the word rows. Cards 4 to 7 work on single letters
// through the Qiv_Config tables, so switching them does not call for a new word list.
constexpr bool IsRelationCard(int index) {
    return index == 1 || index == 2 || index == 3 || index == 8 || index == 9 || index == 10 || index == 11 ||
           index == 12;
}

}  // namespace

LevelEditor::WordInfo::WordInfo(std::string_view synonymsStr, std::string_view antonymsStr,
                                std::string homonymStr, std::string_view loveStr, std::string_view hintStr,
                                std::string needStr)
    : Synonyms(List(synonymsStr)),
      Antonyms(List(antonymsStr)),
      Loves(List(loveStr)),
      Hints(List(hintStr)),
      Homonym(std::move(homonymStr)),
      Need(std::move(needStr)) {}

// ---- loading ----

void LevelEditor::AddError(std::string file, int line, std::string reason) {
    // A line of 0 means the problem concerns the file as a whole, and the line part is left out.
    // The log entry has to be made before the push below, which moves the strings away.
    qiv::LogError("LevelEditor: " + file + (line > 0 ? " line " + std::to_string(line) : std::string()) +
                  ": " + reason);
    errors.push_back({std::move(file), line, std::move(reason)});
}

std::string LevelEditor::ErrorReport() const {
    std::string text;
    for (const LoadError& e : errors)
        text += e.file + (e.line > 0 ? " line " + std::to_string(e.line) : std::string()) + ": " + e.reason +
                "\n";
    return text;
}

// Stops at the first bad word, so a line yields one error here however many of its words are
// wrong. Empty words pass. The callers drop the whole line when this returns false.
bool LevelEditor::CheckRelationWords(const std::string& file, int line,
                                     const std::vector<std::string>& words) {
    for (const std::string& word : words)
        if (!word.empty() && !IsLetters(word)) {
            AddError(file, line, "relation word \"" + word + "\" has a character outside A-Z");
            return false;
        }
    return true;
}

std::string LevelEditor::GetDicValue(const Map& dic, const std::string& key) {
    auto it = dic.find(key);
    return it == dic.end() ? std::string() : it->second;
}

void LevelEditor::LoadDictionaries(const Sources& sources) {
    // 1. The word list, every piece between CR LF pairs.
    Words.Words.clear();
    for (std::string_view line : qiv::Split(sources.WordsAsset, "\r\n")) Words.Words.emplace_back(line);

    // 3. to 6. The relation maps; only parts 0 and 1 of a line count.
    auto readMap = [&](const std::string& file, const std::string& text, auto store) {
        std::vector<std::string_view> lines = qiv::Split(text, "\r\n");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::string_view> parts = qiv::Split(lines[i], ",");
            // A line with too few parts is reported by its 1-based number and skipped, and reading
            // goes on, so one run gathers the errors of the whole file.
            if (parts.size() < 2) {
                AddError(file, static_cast<int>(i + 1), "fewer than two comma-separated parts");
                continue;
            }
            store(parts[0], parts[1], static_cast<int>(i + 1));
        }
    };
    Map homonyms, loves, hints, needs;
    readMap("HomonymDic", sources.HomonymDic, [&](std::string_view a, std::string_view b, int line) {
        // Stored in both directions: "SEA, SEE" makes SEA find SEE and SEE find SEA. Only the
        // second part is trimmed, so a blank in the first part fails the check. A later line with
        // the same word overwrites the earlier entry.
        std::string value = Trim(b);
        if (!CheckRelationWords("HomonymDic", line, {std::string(a), value})) return;
        homonyms[std::string(a)] = value;
        homonyms[value] = std::string(a);
    });
    // One direction only, and the value is not trimmed, so a blank around it is reported as a
    // character outside A-Z.
    readMap("LoveDic", sources.LoveDic, [&](std::string_view a, std::string_view b, int line) {
        if (CheckRelationWords("LoveDic", line, {std::string(b)})) loves[std::string(a)] = std::string(b);
    });
    // An empty first line means there are no hints, and the file is passed over without errors. In
    // the other maps an empty line is reported as having too few parts.
    if (!qiv::Split(sources.HintDic, "\r\n").front().empty()) {
        readMap("HintDic", sources.HintDic, [&](std::string_view a, std::string_view b, int line) {
            if (CheckRelationWords("HintDic", line, {std::string(b)})) hints[std::string(a)] = std::string(b);
        });
    }
    readMap("NeedDic", sources.NeedDic, [&](std::string_view a, std::string_view b, int line) {
        std::string value = Trim(b);
        if (!CheckRelationWords("NeedDic", line, {std::string(a), value})) return;
        needs[std::string(a)] = value;
        needs[value] = std::string(a);
    });

    // A word missing from a map gets an empty value there, which later reads as that relation
    // having nothing to offer.
    auto makeInfo = [&](const std::string& word, std::string_view synonyms, std::string_view antonyms) {
        return WordInfo(synonyms, antonyms, GetDicValue(homonyms, word), GetDicValue(loves, word),
                        GetDicValue(hints, word), GetDicValue(needs, word));
    };

    // 2. and 7. The word dictionary, split at LF alone: word,"synonyms","antonyms".
    std::vector<std::string_view> lines = qiv::Split(sources.WordDic, "\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Cutting at the quotes turns BIG,"LARGE,HUGE","SMALL" into BIG, then LARGE,HUGE then a
        // comma, then SMALL and the rest. Pieces 1 and 3 are the two lists; a CR at the end of the
        // line falls into the last piece and does no harm.
        std::vector<std::string_view> pieces = qiv::Split(lines[i], "\"");
        if (pieces.size() < 4) {
            AddError("WordDic", static_cast<int>(i + 1), "fewer than three double quotes");
            continue;
        }
        // The first piece still carries the comma before the quote, so the word is cut there.
        // Without a comma, find gives npos and the whole piece is the word.
        std::string word(pieces[0].substr(0, pieces[0].find(',')));
        WordInfo info = makeInfo(word, pieces[1], pieces[3]);
        if (!CheckRelationWords("WordDic", static_cast<int>(i + 1), info.Synonyms) ||
            !CheckRelationWords("WordDic", static_cast<int>(i + 1), info.Antonyms))
            continue;
        // When a word appears on several lines, the last valid one counts.
        WordInfoDict.insert_or_assign(word, std::move(info));
    }

    // 8. Every word that only the four maps name.
    for (const Map* map : {&homonyms, &loves, &hints, &needs})
        for (const auto& [word, value] : *map)
            if (!WordInfoDict.count(word)) WordInfoDict.emplace(word, makeInfo(word, "", ""));
}

// Works in three passes: parse each file into a record, sort the records, then hand them out to
// the chapter lists. A file that cannot be parsed is reported and left out, and the others still
// load. The name carries the position: "2-5-B" is chapter 2, level 5, with "B" as SubLuckyLetters.
void LevelEditor::LoadLevels(const std::vector<qiv::Assets::Entry>& files, std::string_view folder) {
    std::vector<LevelEditor_LevelData> records;
    for (const qiv::Assets::Entry& file : files) {
        const std::string where = std::string(folder) + "/" + file.name;
        std::vector<std::string_view> fields = qiv::Split(file.content, ",");
        std::vector<std::string_view> name = qiv::Split(file.name, "-");
        LevelEditor_LevelData record;
        auto chapter = Tool_Data::ParseInt(name[0]);
        auto level = name.size() >= 2 ? Tool_Data::ParseInt(name[1]) : std::nullopt;
        if (!chapter || !level) {
            AddError(where, 0, "the file name does not start with two integers joined by \"-\"");
            continue;
        }
        if (fields.size() < 5) {
            AddError(where, 1,
                     "the level has " + std::to_string(fields.size()) + " fields, at least 5 needed");
            continue;
        }
        record.ChapterIndex = *chapter;
        record.LevelIndex = *level;
        if (name.size() >= 3) record.SubLuckyLetters = std::string(name[2]);
        record.PathName = file.name;
        record.Word = std::string(fields[0]);
        record.CharsPan = std::string(fields[1]);
        record.HideCondition = std::string(fields[2]);
        record.PropState = std::string(fields[3]);
        record.WordInfo = std::string(fields[4]);
        if (fields.size() >= 6) record.GetTarget = std::string(fields[5]);
        bool ok = true;
        // Indexed by field number minus 6. The null slot stands for the play model, which is an
        // enum and cannot be written through an int pointer. Fields absent at the end of the line
        // keep the record's defaults.
        int* targets[] = {&record.IsDifficultyLevel, &record.ResIndex, nullptr};
        const char* names[] = {"difficulty", "map icon", "play model"};
        for (std::size_t f = 6; f < 9 && f < fields.size(); ++f) {
            auto value = Tool_Data::ParseInt(fields[f]);
            if (!value) {
                AddError(where, 1,
                         std::string("the ") + names[f - 6] + " \"" + std::string(fields[f]) +
                             "\" is not an integer");
                ok = false;
                break;
            }
            if (targets[f - 6])
                *targets[f - 6] = *value;
            else
                record.e_PlayModel = static_cast<LevelEditor_LevelData::E_PlayModel>(*value);
        }
        if (!ok) continue;
        // Entries are joined by "&" and their parts by "|"; a first part of "1" marks a hidden
        // word. "1|CAT|X|Y&0|DOG|X|Y" therefore counts 1.
        if (!record.WordInfo.empty())
            for (std::string_view entry : qiv::Split(record.WordInfo, "&"))
                if (qiv::Split(entry, "|").front() == "1") ++record.hiddenWordCount;
        records.push_back(std::move(record));
    }
    // The loop below opens chapters strictly in ascending order, so it needs sorted records.
    // Comparing numbers matters, as by text "10-1" would come before "2-1". Files with equal
    // numbers keep their folder order.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return std::pair(a.ChapterIndex, a.LevelIndex) < std::pair(b.ChapterIndex, b.LevelIndex);
    });
    for (LevelEditor_LevelData& record : records) {
        // A new list is opened only for the chapter right after the last one. With chapters 1, 2
        // and 4, the records of 4 find two lists, match neither 2 + 1 nor an existing list, and
        // are reported.
        if (record.ChapterIndex == static_cast<int>(LevelDataLists.size()) + 1) LevelDataLists.emplace_back();
        if (record.ChapterIndex < 1 || record.ChapterIndex > static_cast<int>(LevelDataLists.size())) {
            AddError(std::string(folder) + "/" + record.PathName, 0,
                     "chapter " + std::to_string(record.ChapterIndex) + " does not follow chapter " +
                         std::to_string(LevelDataLists.size()) + " (chapters run 1, 2, 3 ... without a gap)");
            continue;
        }
        LevelDataLists[static_cast<std::size_t>(record.ChapterIndex - 1)].push_back(std::move(record));
    }
}

bool LevelEditor::Start() {
    const std::string dir = kDictionaryFolder;
    Sources sources;
    std::pair<const char*, std::string*> assets[] = {
        {"Words", &sources.WordsAsset}, {"WordDic", &sources.WordDic}, {"HomonymDic", &sources.HomonymDic},
        {"LoveDic", &sources.LoveDic},  {"HintDic", &sources.HintDic}, {"NeedDic", &sources.NeedDic},
    };
    // A missing asset is recorded and its text stays empty, so the remaining files are still read
    // and their errors show up in the same run.
    for (auto& [name, text] : assets) {
        std::optional<std::string> loaded = qiv::Assets::LoadText(dir + "/" + name);
        if (!loaded)
            AddError(dir + "/" + name, 0, "missing text asset");
        else
            *text = std::move(*loaded);
    }
    LoadDictionaries(sources);
    const std::string folder(levelEditorConfig.Folder());
    LoadLevels(qiv::Assets::LoadFolder(folder), folder);
    // Has to come last: selecting a level builds its word rows from the word list and
    // WordInfoDict.
    if (!LevelDataLists.empty()) SelectChapter(0);
    return !IsReadOnly();
}

// ---- selection ----

LevelEditor_LevelData* LevelEditor::GetLevelData() {
    // Null when no chapter or level is selected, since both indexes may be -1 or out of range. The
    // pointer goes into the chapter's vector, so it must not be kept across the creation of a
    // level, which can move the records.
    if (m_ChapterIndex < 0 || m_ChapterIndex >= static_cast<int>(LevelDataLists.size())) return nullptr;
    auto& list = LevelDataLists[static_cast<std::size_t>(m_ChapterIndex)];
    if (m_Id < 0 || m_Id >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(m_Id)];
}

void LevelEditor::SelectChapter(int chapterIndex) {
    if (chapterIndex == m_ChapterIndex) return;
    if (chapterIndex < 0 || chapterIndex >= static_cast<int>(LevelDataLists.size())) return;
    m_ChapterIndex = chapterIndex;
    // Without this, SelectLevel(0) would return at once whenever level 0 of the former chapter was
    // selected, and the new chapter's level would not be loaded.
    m_Id = -1;
    if (!LevelDataLists[static_cast<std::size_t>(chapterIndex)].empty()) SelectLevel(0);
}

void LevelEditor::SelectLevel(int id) {
    if (id == m_Id) return;
    int previous = m_Id;
    // GetLevelData reads m_Id, so the new id is set first and put back if it has no record; a bad
    // id thus leaves the selection and the fields unchanged.
    m_Id = id;
    LevelEditor_LevelData* record = GetLevelData();
    if (!record) {
        m_Id = previous;
        return;
    }
    LevelText = std::to_string(record->LevelIndex);
    m_OldTargetWords = record->Word;
    CharPanText = record->CharsPan;
    HideWordText = record->HideCondition;
    DifficultyToggle = record->IsDifficultyLevel;
    ResDropdown = record->ResIndex;
    GameModelDropdown = static_cast<int>(record->e_PlayModel);
    // In the emoji model the target words live in the step rows, which InitGetTargetContent splits
    // from record->Word, so the single target text stays empty.
    TargetText = IsEmojiModel() ? std::string() : record->Word;

    // The old cards go off before the new ones go on. ToggleEndProp counts the cards that are on,
    // and leftovers from the former level could make it refuse a card of this one.
    for (int i = 0; i < static_cast<int>(PropToggleArr.size()); ++i) SetPropToggle(i, false);
    // The position of a flag is its card number, and a flag other than "0" switches the card on:
    // "0|0|1" turns on card 2. Cards beyond the last flag stay off.
    std::vector<std::string_view> flags = qiv::Split(record->PropState, "|");
    for (std::size_t i = 0; i < flags.size() && i < PropToggleArr.size(); ++i)
        if (flags[i] != "0") SetPropToggle(static_cast<int>(i), true);

    // The toggles above have asked for a rebuild, which is done right here; clearing the flag
    // keeps Update from doing it a second time. The word list needs the board and the toggles, and
    // LoadSteps needs both the word rows and the step rows, so the calls keep this order.
    isUpdateWordsContent = false;
    UpdateWordsContent();
    InitGetTargetContent();
    LoadSteps(*record);
}

void LevelEditor::OnClickRestarLevel() {
    // SelectLevel ignores the id that is already selected, so the selection is dropped first.
    // Reloading replaces the edited fields with the record's values.
    int id = m_Id;
    m_Id = -1;
    SelectLevel(id);
}

void LevelEditor::OnClick_DisruptionCharsPan() {
    // A uniform shuffle: sorting with a random comparison is no strict weak order.
    struct Source {
        using result_type = std::uint32_t;
        // std::shuffle scales its draws by min and max, so they have to match the range of the
        // numbers the call operator returns.
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return 0xffffffffu; }
        result_type operator()() { return qiv::Random::NextUInt(); }
    } source;
    std::shuffle(CharPanText.begin(), CharPanText.end(), source);
}

// Empties the editing fields and leaves the stored record alone. The target goes through its input
// handler so that the letter rows follow it, and the word list is rebuilt last because it depends
// on the board and the toggles.
void LevelEditor::ClearLevelData() {
    TargetWord_ChangeInputValue("");
    CharPanText.clear();
    HideWordText.clear();
    for (int i = 0; i < static_cast<int>(PropToggleArr.size()); ++i) SetPropToggle(i, false);
    UpdateWordsContent();
}

// Filters first, then cuts, so dropped characters do not use up the length: "ca7ts" with a limit
// of 3 gives "CAT". A limit of -1 means no limit.
std::string LevelEditor::ReplaceNoLetterWord(std::string_view str, int maxLenth, bool isHaveSpace) {
    std::string out;
    for (char c : str)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (isHaveSpace && c == ' ')) out += c;
    if (maxLenth != -1 && static_cast<int>(out.size()) > maxLenth)
        out.resize(static_cast<std::size_t>(maxLenth));
    return Upper(out);
}

// Brings the typed number into the range of the chapter: with 12 levels, "40" becomes "12", while
// "0", an empty text or one that is not a number becomes "1".
void LevelEditor::InputChangeLevelIndex() {
    if (LevelText.empty()) {
        LevelText = "1";
        return;
    }
    int count = 0;
    if (m_ChapterIndex >= 0 && m_ChapterIndex < static_cast<int>(LevelDataLists.size()))
        count = static_cast<int>(LevelDataLists[static_cast<std::size_t>(m_ChapterIndex)].size());
    auto value = Tool_Data::ParseInt(LevelText);
    if (!value || *value <= 0)
        LevelText = "1";
    else if (*value > count)
        LevelText = std::to_string(count);
}

// ---- new chapters and levels ----

LevelEditor_LevelData& LevelEditor::CreateNewLevel(std::vector<LevelEditor_LevelData>& levelDataList,
                                                   int chapterIndex, int levelId) {
    LevelEditor_LevelData record;
    record.ChapterIndex = chapterIndex + 1;
    record.LevelIndex = levelId;
    // These flags cover cards 0 to 7. Higher cards have none and so stay off when SelectLevel
    // reads the record.
    record.PropState = "0|0|0|0|0|0|0|0";
    // The same "chapter-level" form that LoadLevels parses, with both numbers counted from 1:
    // chapter index 2 and level 1 give "3-1".
    record.PathName = std::to_string(chapterIndex + 1) + "-" + std::to_string(levelId);
    levelDataList.push_back(std::move(record));
    return levelDataList.back();
}

bool LevelEditor::CreateNewLevel() {
    if (IsReadOnly()) {
        qiv::LogError("LevelEditor: read-only after data errors; no new level");
        return false;
    }
    if (m_ChapterIndex < 0 || m_ChapterIndex >= static_cast<int>(LevelDataLists.size())) return false;
    auto& list = LevelDataLists[static_cast<std::size_t>(m_ChapterIndex)];
    if (list.empty()) return false;
    // The number follows the last level of the chapter, which is why an empty chapter is refused
    // above. The new record is then selected by its position in the list, not by this number.
    CreateNewLevel(list, m_ChapterIndex, list.back().LevelIndex + 1);
    SelectLevel(static_cast<int>(list.size()) - 1);
    return SaveFile();
}

bool LevelEditor::CreateNewChapter() {
    if (IsReadOnly()) {
        qiv::LogError("LevelEditor: read-only after data errors; no new chapter");
        return false;
    }
    LevelDataLists.emplace_back();
    const int index = static_cast<int>(LevelDataLists.size()) - 1;
    // The first level is created before the chapter is selected, so SelectChapter finds a level to
    // load.
    CreateNewLevel(LevelDataLists.back(), index, 1);
    SelectChapter(index);
    return SaveFile();
}

// ---- card toggles ----

void LevelEditor::SetPropToggle(int index, bool isOn) {
    if (index < 0 || index >= static_cast<int>(PropToggleArr.size())) return;
    // An unchanged toggle ends here, so the rules and row handlers run on real changes alone.
    if (PropToggleArr[static_cast<std::size_t>(index)] == isOn) return;
    PropToggleArr[static_cast<std::size_t>(index)] = isOn;
    // The rules may switch the card straight off again. RunToggleHandler comes afterwards and
    // reads the stored state, so the rows get the final value and not the requested one.
    ToggleEndProp(index);
    RunToggleHandler(index);
}

void LevelEditor::ToggleEndProp(int index) {
    auto on = [&](int i) { return PropToggleArr[static_cast<std::size_t>(i)]; };
    // A rule's own switch-off runs the row handler; its rules would find nothing more to do.
    auto switchOff = [&](int i) {
        PropToggleArr[static_cast<std::size_t>(i)] = false;
        RunToggleHandler(i);
    };
    // Cards 1 and 10 share one field of a word row, and so do 2 and 11, so the two of a pair
    // cannot be on together. The card just switched on gives way and the earlier one stays.
    if ((index == 1 && on(10)) || (index == 10 && on(1)) || (index == 2 && on(11)) || (index == 11 && on(2)))
        switchOff(index);
    // At most four cards may be on: with 1, 3, 8 and 9 on, switching on 12 makes five, and 12 goes
    // off again. The set is then as it was before, so no rebuild is asked for.
    if (std::count(PropToggleArr.begin(), PropToggleArr.end(), true) > 4) {
        switchOff(index);
        return;
    }
    // The rebuild is left to Update, so several toggles before the next Update cost one rebuild.
    if (IsRelationCard(index)) isUpdateWordsContent = true;
}

// Changes the existing rows in place. The near and reverse fields take 0 for off, 1 for the plain
// card and 2 for card 10 or 11. A card without a field in the rows leaves at the first row.
void LevelEditor::RunToggleHandler(int index) {
    const bool isOn = PropToggleArr[static_cast<std::size_t>(index)];
    for (WordItem& row : WordItems) {
        switch (index) {
            case 1:
                row.SetNearWordState(isOn ? 1 : 0);
                break;
            case 10:
                row.SetNearWordState(isOn ? 2 : 0);
                break;
            case 2:
                row.SetReverseWordState(isOn ? 1 : 0);
                break;
            case 11:
                row.SetReverseWordState(isOn ? 2 : 0);
                break;
            case 3:
                row.SetUnisonWordState(isOn);
                break;
            case 8:
                row.SetLoveWordState(isOn);
                break;
            case 9:
                row.SetHintWordState(isOn);
                break;
            case 12:
                row.SetNeedWordState(isOn);
                break;
            default:
                return;
        }
    }
}

// The word list comes before the tips because the tips look words up in it. Each flag is cleared
// before its work, so a request raised during that work is kept for the next call.
void LevelEditor::Update() {
    if (isUpdateWordsContent) {
        isUpdateWordsContent = false;
        UpdateWordsContent();
    }
    if (m_IsChange) {
        m_IsChange = false;
        UpdateTipTexts();
    }
}

// ---- word list ----

bool LevelEditor::HiddenContains(const std::string& word) const {
    return std::any_of(hideWordDict.begin(), hideWordDict.end(),
                       [&](const auto& e) { return e.first == word; });
}

// Builds the rows anew from the board and the toggles. Choices made in the old rows go with them,
// and SetWordItemData puts back those stored in the level record. References into WordItems do not
// survive this call.
void LevelEditor::UpdateWordsContent() {
    ++wordsVersion;
    WordItems.clear();
    CreatedWordList = Words.ContainWords(CharPanText);

    hideWordDict.clear();
    const LevelEditor_LevelData* record = GetLevelData();
    if (record && !record->WordInfo.empty()) {
        for (std::string_view entry : qiv::Split(record->WordInfo, "&")) {
            std::vector<std::string_view> parts = qiv::Split(entry, "|");
            // A word marked hidden more than once is entered once, in the order of first
            // appearance.
            if (parts[0] == "1" && parts.size() >= 2 && !HiddenContains(std::string(parts[1])))
                hideWordDict.emplace_back(std::string(parts[1]), false);
        }
    }

    // Longest words first; words of equal length keep the order ContainWords gave them.
    std::stable_sort(CreatedWordList.begin(), CreatedWordList.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    auto on = [&](int i) { return PropToggleArr[static_cast<std::size_t>(i)]; };
    for (const std::string& created : CreatedWordList) {
        std::string word = Upper(created);
        auto it = WordInfoDict.find(word);
        if (it == WordInfoDict.end()) continue;
        const WordInfo& info = it->second;
        // A word gets a row when one of these active cards has something to offer for it. With
        // card 1 alone switched on, a word without synonyms is left out even if it has antonyms.
        const bool listed = ((on(1) || on(10)) && !info.Synonyms.empty()) ||
                            ((on(2) || on(11)) && !info.Antonyms.empty()) ||
                            (on(3) && !info.Homonym.empty()) || (on(8) && !info.Loves.empty()) ||
                            (on(9) && !info.Hints.empty());
        if (!listed) continue;
        WordItems.emplace_back();
        SetWordItemData(WordItems.back(), word);
    }
    UpdateWordCountContent();
}

void LevelEditor::SetWordItemData(WordItem& wordItem, const std::string& wordStr) {
    auto on = [&](int i) { return PropToggleArr[static_cast<std::size_t>(i)]; };
    wordItem.SetUnisonWordState(on(3));
    wordItem.SetLoveWordState(on(8));
    wordItem.SetHintWordState(on(9));
    wordItem.SetNeedWordState(on(12));
    auto it = WordInfoDict.find(wordStr);
    if (it != WordInfoDict.end()) {
        const WordInfo& info = it->second;
        wordItem.InitData(wordStr, info.Synonyms, info.Antonyms, info.Homonym, info.Loves, info.Hints,
                          info.Need);
    } else {
        wordItem.InitData(wordStr, {}, {}, "", {}, {}, "");
    }
    const LevelEditor_LevelData* record = GetLevelData();
    if (record && !record->WordInfo.empty()) {
        // An entry reads flag|word|near|reverse, so "0|BIG|LARGE|SMALL" selects LARGE and SMALL in
        // the row of BIG. The hidden flag plays no part here, shorter entries are passed over, and
        // the first match ends the search.
        for (std::string_view entry : qiv::Split(record->WordInfo, "&")) {
            std::vector<std::string_view> parts = qiv::Split(entry, "|");
            if (parts.size() < 4) continue;
            if (parts[1] == wordStr) {
                wordItem.SetNearWord(std::string(parts[2]));
                wordItem.SetReverseWord(std::string(parts[3]));
                break;
            }
        }
    }
    wordItem.SetNearWordState(on(10) ? 2 : on(1) ? 1 : 0);
    wordItem.SetReverseWordState(on(11) ? 2 : on(2) ? 1 : 0);
}

// Counts for each letter how many rows use it in their results, then lists the letters the board
// lacks. With row texts "HELLO" and "LOW" and the board "HEO", L counts 2 and W counts 1, and the
// missing letters are "LW", in alphabetical order.
void LevelEditor::UpdateWordCountContent() {
    WordCount count;
    for (const WordItem& row : WordItems) {
        std::string text = row.GetNearWordText() + row.GetReverseWordText() + row.GetUnisonWordText() +
                           row.GetLoveWordText() + row.GetHintWordText() + row.GetNeedWordText();
        // Starts fresh for each row, so a letter repeated within one row's texts counts once.
        std::array<bool, 26> seen{};
        for (char c : text)
            if (c >= 'A' && c <= 'Z' && !seen[static_cast<std::size_t>(c - 'A')]) {
                seen[static_cast<std::size_t>(c - 'A')] = true;
                ++count.counts[static_cast<std::size_t>(c - 'A')];
            }
    }
    for (std::size_t i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        if (count.counts[i] > 0 && CharPanText.find(letter) == std::string::npos) {
            count.labels[i] =
                std::string("<color=#ff0000>") + letter + "</color>-" + std::to_string(count.counts[i]);
            count.missing += letter;
        }
    }
    WordsInputField = count.missing;
    wordCount = std::move(count);
}

// ---- card-effect preview and step rows ----

const Qiv_Config* LevelEditor::Config() const {
    // A config set on this editor takes precedence over the shared instance. GetTargetLetter also
    // copes with a null result: its letter cards then find nothing to change.
    return config ? config : Qiv_Config::GetInstance();
}

// Returns the text after one card. A number outside 1 to 12 changes nothing. The letter cards
// return the text unchanged when no letter can be converted, and an empty text when one could be
// but findStr does not name it yet. The remaining cards swap the whole text for the choice made in
// its word row.
std::string LevelEditor::GetTargetLetter(int propType, std::string_view inputStr,
                                         std::string_view findStr) const {
    const std::string input(inputStr);
    if (propType < 1 || propType > 12) return input;
    const Qiv_Config* tables = Config();
    auto without = [&](std::size_t i) { return input.substr(0, i) + input.substr(i + 1); };
    switch (static_cast<E_PropType>(propType)) {
        case E_PropType::Mirror:
        case E_PropType::Rotate:
        case E_PropType::Separate: {
            // The first convertible letter equal to findStr[0] is taken out and its replacement
            // goes to the end. If the table turns B into D, "BAT" with "B" gives "ATD". When
            // findStr names a letter that cannot be converted, the loop runs out and the text
            // stays as it is.
            for (std::size_t i = 0; i < input.size(); ++i) {
                std::string to;
                if (tables) {
                    // Separating can yield several letters, so it returns a string; the other two
                    // tables give one letter, with 0 for none.
                    if (propType == 6)
                        to = tables->GetSeparateWords(input[i]);
                    else if (char c = propType == 4 ? tables->GetMirrorWord(input[i])
                                                    : tables->GetRotateWord(input[i]))
                        to = std::string(1, c);
                }
                if (to.empty()) continue;
                if (findStr.empty()) return {};
                if (input[i] == findStr[0]) return without(i) + to;
            }
            return input;
        }
        case E_PropType::Combine: {
            // Tries each pair of positions once, with i before j. The two letters in findStr may
            // be given in either order, and fewer than two give an empty text as soon as some pair
            // could be combined.
            for (std::size_t i = 0; i + 1 < input.size(); ++i)
                for (std::size_t j = i + 1; j < input.size(); ++j) {
                    char to = tables ? tables->GetCombineWord(input[i], input[j]) : 0;
                    if (!to) continue;
                    if (findStr.size() < 2) return {};
                    if ((input[i] == findStr[0] && input[j] == findStr[1]) ||
                        (input[i] == findStr[1] && input[j] == findStr[0])) {
                        std::string rest = input;
                        // The later position goes first, since erasing i would shift j. For "XAYB"
                        // with i = 1 and j = 3 this leaves "XAY", then "XY", and the combined
                        // letter is added at the end.
                        rest.erase(j, 1);
                        rest.erase(i, 1);
                        return rest + to;
                    }
                }
            return input;
        }
        default:
            break;
    }
    // The text must equal a row's word exactly. Without such a row the result is empty, so the
    // following steps start from nothing.
    for (const WordItem& row : WordItems) {
        if (row.wordTx != input) continue;
        switch (propType) {
            case 1:
            case 10:
                return row.GetNearWordText();
            case 2:
            case 11:
                return row.GetReverseWordText();
            case 3:
                return row.GetUnisonWordText();
            case 8:
                return row.GetLoveWordText();
            case 9:
                return row.GetHintWordText();
            case 12:
                return row.GetNeedWordText();
            default:
                return {};
        }
    }
    return {};
}

// Clears both lists and fills the one for the current model: a record word "CAT|DOG" gives two
// emoji rows, while the target text "CAT" gives three letter rows. The rows keep a pointer to this
// editor, so it must stay at its address while they exist.
void LevelEditor::InitGetTargetContent() {
    ++stepsVersion;
    GetTargetItems1.clear();
    GetTargetItems2.clear();
    if (IsEmojiModel()) {
        const LevelEditor_LevelData* record = GetLevelData();
        if (!record) return;
        for (std::string_view part : qiv::Split(record->Word, "|")) {
            GetTargetItems2.emplace_back();
            GetTargetItems2.back().Init(std::string(part), this);
        }
        return;
    }
    for (char c : TargetText) {
        GetTargetItems1.emplace_back();
        GetTargetItems1.back().Init(std::string(1, c), this);
    }
}

// Reads one saved step: "4*B" is card 4 acting on B. A card number without "*" leaves the letters
// as they were, while empty data resets both. An unusable card number is logged and becomes 0, but
// its letters are still read.
void LevelEditor::ParseGetTragetInfo(int& dropdown, std::string& inputField, std::string_view data) {
    if (data.empty()) {
        dropdown = 0;
        inputField.clear();
        return;
    }
    std::vector<std::string_view> parts = qiv::Split(data, "*");
    auto card = Tool_Data::ParseInt(parts[0]);
    if (!card || *card < 0 || *card > 12) {
        qiv::LogError("LevelEditor: step card \"" + std::string(parts[0]) +
                      "\" is not a card 0-12; read as 0");
        dropdown = 0;
    } else {
        dropdown = *card;
    }
    if (parts.size() >= 2) inputField = std::string(parts[1]);
}

void LevelEditor::LoadSteps(const LevelEditor_LevelData& record) {
    if (!record.GetTarget || record.GetTarget->empty()) return;
    std::vector<std::string_view> rows = qiv::Split(*record.GetTarget, "&");
    const std::size_t count = IsEmojiModel() ? GetTargetItems2.size() : GetTargetItems1.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Entries beyond the existing rows are logged and dropped. Rows without an entry stay as
        // Init left them.
        if (i >= count) {
            qiv::LogError("LevelEditor: " + record.PathName + " step " + std::to_string(i + 1) + " \"" +
                          std::string(rows[i]) + "\" has no row; ignored");
            continue;
        }
        Item_GetTarget& row =
            IsEmojiModel() ? static_cast<Item_GetTarget&>(GetTargetItems2[i]) : GetTargetItems1[i];
        // In "BAT|4*B|1" the words are BAT, step A is card 4 on B and step B is card 1. Steps
        // missing at the end are passed on as empty data and so have no card.
        std::vector<std::string_view> parts = qiv::Split(rows[i], "|");
        row.m_Input_Words = std::string(parts[0]);
        for (std::size_t s = 0; s < 4; ++s)
            ParseGetTragetInfo(row.m_Dropdown_Prop[s], row.m_InputField[s],
                               s + 1 < parts.size() ? parts[s + 1] : std::string_view());
        row.UpdateTipText();
    }
}

void LevelEditor::UpdateTipTexts() {
    if (IsEmojiModel())
        for (auto& row : GetTargetItems2) row.UpdateTipText();
    else
        for (auto& row : GetTargetItems1) row.UpdateTipText();
}

void LevelEditor::TargetWord_ChangeInputValue(std::string_view text) {
    TargetText = ReplaceNoLetterWord(text, 10, false);
    if (TargetText == m_OldTargetWords) return;
    // Negative when the text has grown. A difference of one letter is handled as a single
    // insertion or removal, so the other rows keep their words and cards.
    const int d = static_cast<int>(m_OldTargetWords.size()) - static_cast<int>(TargetText.size());
    if (!IsEmojiModel() && (d == 1 || d == -1)) {
        auto& rows = GetTargetItems1;
        bool changed = false;
        for (std::size_t p = 0; p < rows.size(); ++p) {
            // Rows past the end of the new text have no letter to compare with; the step after the
            // loop deals with them.
            if (p >= TargetText.size()) continue;
            // The first mismatch marks the place of the edit. From "CAT" to "CART", row 2 holds T
            // where R is wanted, so an R row is inserted there and T matches again at 3. From
            // "CART" to "CAT", the R row is erased at the same place.
            if (!rows[p].m_Tx_Word.empty() && rows[p].m_Tx_Word[0] == TargetText[p]) continue;
            if (d < 0) {
                Item_GetTarget row;
                row.Init(std::string(1, TargetText[p]), this);
                rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(p), std::move(row));
            } else {
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(p));
            }
            changed = true;
        }
        // No mismatch means the edit was at the end: "CAT" to "CATS" adds a row for S, and the way
        // back removes the last row.
        if (!changed) {
            if (d < 0) {
                rows.emplace_back();
                rows.back().Init(std::string(1, TargetText.back()), this);
            } else if (!rows.empty()) {
                rows.pop_back();
            }
        }
        ++stepsVersion;
    } else if (!IsEmojiModel()) {
        // Other changes, including a replaced letter at equal length, rebuild the letter rows and
        // so lose their words and cards.
        InitGetTargetContent();
    }
    m_OldTargetWords = TargetText;
}

void LevelEditor::OnClick_AddEmojiTargetWords() {
    ++stepsVersion;
    GetTargetItems2.emplace_back();
    GetTargetItems2.back().Init("", this);
    // A new row has no words, cards or target, so its result equals its target and it starts
    // without the tint.
    GetTargetItems2.back().UpdateTipText();
}
