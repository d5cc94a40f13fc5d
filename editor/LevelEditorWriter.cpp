/*
 * Turns the editor's current state into one comma-joined line and puts that line in place of the
 * level's file. SaveFile drives the sequence: it checks that saving is possible, finds the path,
 * copies the editor into a form, builds nine fields from it, writes them, and only then updates
 * the level record in memory. The record's old dictionary feeds the new one, so it has to be read
 * before it is overwritten. Separators nest: commas split fields, ampersands split dictionary
 * entries and steps, and bars split the parts inside them.
 */
#include "editor/LevelEditorWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Assets.h"

namespace {

// Appends to a field, with the separator between items.
void Append(std::string& field, std::string_view item, char separator) {
    // Items "a", "", "b" with '|' give "a||b": once the field has text, an empty item still keeps
    // its place.
    if (!field.empty()) field += separator;
    field += item;
}

bool InSet(const LevelEditor::HideWordSet& set, std::string_view word) {
    for (const auto& entry : set)
        if (entry.first == word) return true;
    return false;
}

}  // namespace

LevelEditorForm LevelEditorWriter::MakeForm(const LevelEditor& editor) {
    LevelEditorForm form;
    form.GameModel = editor.GameModelDropdown;
    form.TargetText = editor.TargetText;
    // Filled in either play model; BuildFields reads these targets only when GameModel is not 0.
    for (const Item_EmojiGetTarget& row : editor.GetTargetItems2)
        form.EmojiTargets.push_back(row.m_Input_TargetWords);
    form.CharPanText = editor.CharPanText;
    form.HideWordText = editor.HideWordText;
    form.PropToggles.assign(editor.PropToggleArr.begin(), editor.PropToggleArr.end());
    // The braces fill WordRow by position and every member is a string, so a swapped pair would
    // still compile and land in the wrong dictionary column.
    for (const WordItem& row : editor.WordItems)
        form.WordRows.push_back({row.wordTx, row.GetNearWordText(), row.GetReverseWordText(),
                                 row.GetUnisonWordText(), row.GetLoveWordText(), row.GetHintWordText(),
                                 row.GetNeedWordText()});
    form.HideWords = editor.hideWordDict;
    auto addStep = [&](const Item_GetTarget& row) {
        LevelEditorForm::StepRow step;
        step.words = row.m_Input_Words;
        step.props = row.m_Dropdown_Prop;
        step.inputs = row.m_InputField;
        form.Steps.push_back(std::move(step));
    };
    // Each model has its own step list, and only the current one is copied, so steps of the other
    // model do not reach the file.
    if (editor.IsEmojiModel())
        for (const auto& row : editor.GetTargetItems2) addStep(row);
    else
        for (const auto& row : editor.GetTargetItems1) addStep(row);
    form.Difficulty = editor.DifficultyToggle;
    form.ResIndex = editor.ResDropdown;
    return form;
}

std::vector<std::string> LevelEditorWriter::BuildFields(LevelEditorForm& form,
                                                        std::string_view recordWordInfo) {
    std::vector<std::string> fields(9);
    if (form.GameModel == 0) {
        fields[0] = form.TargetText;
    } else {
        for (const std::string& target : form.EmojiTargets) Append(fields[0], target, '|');
    }
    fields[1] = form.CharPanText;
    fields[2] = form.HideWordText;
    // Toggles on, off, on give "1|0|1"; position is the only link between a flag and its toggle.
    for (std::size_t i = 0; i < form.PropToggles.size(); ++i) {
        if (i) fields[3] += '|';
        fields[3] += form.PropToggles[i] ? '1' : '0';
    }

    std::string& dictionary = fields[4];
    for (const LevelEditorForm::WordRow& row : form.WordRows) {
        bool hidden = false;
        for (auto& entry : form.HideWords)
            if (entry.first == row.word) {
                hidden = true;
                // Marks the word as written so the loop after the rows does not add it again. In a
                // save the mark lands in the form's copy, not in the editor's own set.
                entry.second = true;
            }
        // A hidden row "cat" with near word "cot" and nothing else gives "1|cat|cot|||||"; empty
        // columns keep their bars so later ones stay in position.
        Append(dictionary,
               std::string(hidden ? "1" : "0") + "|" + row.word + "|" + row.near + "|" + row.reverse + "|" +
                   row.unison + "|" + row.love + "|" + row.hint + "|" + row.need,
               '&');
    }
    // Relies on the marks set above: what remains is hidden words without a row, which get an
    // entry with no links.
    for (const auto& [word, written] : form.HideWords)
        if (!written) Append(dictionary, "1|" + word + "|||||", '&');
    if (!recordWordInfo.empty()) {
        for (std::string_view entry : qiv::Split(recordWordInfo, '&')) {
            std::vector<std::string_view> parts = qiv::Split(entry, '|');
            // An entry with fewer than two parts has no word to match and is dropped; a word in
            // the hidden set was already written above.
            if (parts.size() < 2 || InSet(form.HideWords, parts[1])) continue;
            bool row = false;
            for (const auto& r : form.WordRows) row = row || r.word == parts[1];
            if (row) continue;
            std::string kept(entry);
            // Only the first character changes: "1|cat|cot" becomes "0|cat|cot", with its links
            // intact.
            if (parts[0] == "1") kept[0] = '0';  // no longer in the hidden-word set
            Append(dictionary, kept, '&');
        }
    }

    // Words "ab" with first prop 2 and input "x", the rest 0 and empty, give "ab|2*x|0*|0*|0*".
    // All four slots are written even when unused.
    for (const LevelEditorForm::StepRow& step : form.Steps) {
        std::string text = step.words;
        for (std::size_t i = 0; i < 4; ++i)
            text += "|" + std::to_string(step.props[i]) + "*" + step.inputs[i];
        Append(fields[5], text, '&');
    }
    fields[6] = std::to_string(form.Difficulty);
    fields[7] = std::to_string(form.ResIndex);
    fields[8] = std::to_string(form.GameModel);
    return fields;
}

std::string LevelEditorWriter::BuildLine(LevelEditorForm& form, std::string_view recordWordInfo) {
    std::vector<std::string> fields = BuildFields(form, recordWordInfo);
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += fields[i];
    }
    return line;
}

std::string LevelEditorWriter::FilePath(const LevelEditorConfig& config,
                                        const LevelEditor_LevelData& record) {
    const std::string relative = std::string(config.Folder()) + "/" + record.PathName;
    // The name is tested by itself because the joined path is never empty; callers must treat an
    // empty result as a refusal.
    if (record.PathName.empty() || !qiv::Assets::IsSafePath(relative)) return {};
    return qiv::Assets::Root() + "/" + relative + ".csv";
}

// The old file stays untouched until the final rename, so a failed write does not leave it half
// written. The reason goes to `error` when the caller gave one.
bool LevelEditorWriter::WriteFile(const std::string& path, std::string_view line, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return fail("cannot make the folder: " + ec.message());
    const std::string temporary = path + ".tmp";
    {
        // Binary mode keeps the bytes as built, and truncation clears a temporary file left by an
        // earlier run.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot open " + temporary);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        // Writes are buffered, so a full disk may only show here; the stream is tested after the
        // flush for that reason. Leaving this block closes the file before the rename.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, ec);
            return fail("cannot write " + temporary);
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        // A second error code keeps the rename's message in `ec` for the report below.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return fail("cannot replace " + path + ": " + ec.message());
    }
    return true;
}

bool LevelEditor::SaveFile() {
    // Set first so each early return reports a failure; cleared only once the file is written.
    saveFailed = true;
    if (IsReadOnly()) {
        saveStatus = "read-only after data errors; nothing saved";
        qiv::LogError("LevelEditor: " + saveStatus);
        return false;
    }
    LevelEditor_LevelData* record = GetLevelData();
    if (!record) {
        saveStatus = "no level selected; nothing saved";
        return false;
    }
    const std::string path = LevelEditorWriter::FilePath(levelEditorConfig, *record);
    qiv::LogInfo(path);
    if (path.empty()) {
        saveStatus = "\"" + record->PathName + "\" is no file name; nothing saved";
        qiv::LogError("LevelEditor: " + saveStatus);
        return false;
    }
    LevelEditorForm form = LevelEditorWriter::MakeForm(*this);
    // Built as separate fields rather than through BuildLine because several are copied into the
    // record below.
    std::vector<std::string> fields = LevelEditorWriter::BuildFields(form, record->WordInfo);
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
    std::string error;
    if (!LevelEditorWriter::WriteFile(path, line, &error)) {
        saveStatus = error;
        qiv::LogError("LevelEditor: " + error);
        return false;
    }
    saveFailed = false;
    saveStatus = path;
    // Reached only after a successful write, so a failed save leaves the record as it was. Word
    // takes the built field, which in the Emoji model is the joined targets; the new WordInfo is
    // what the next save carries entries over from.
    record->Word = fields[0];
    record->CharsPan = CharPanText;
    record->HideCondition = HideWordText;
    record->PropState = fields[3];
    record->WordInfo = fields[4];
    record->GetTarget = fields[5];
    record->ResIndex = ResDropdown;
    record->IsDifficultyLevel = DifficultyToggle;
    record->e_PlayModel = static_cast<LevelEditor_LevelData::E_PlayModel>(GameModelDropdown);
    record->hiddenWordCount = static_cast<int>(hideWordDict.size());
    // Runs last, when the record already holds the saved values.
    OnClickRestarLevel();
    return true;
}
