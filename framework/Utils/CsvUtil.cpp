// CSV reader for the sheet exports: line splitting, header, rows and value conversions.
#include "framework/Utils/CsvUtil.h"

#include "framework/GameData/FileUtilities.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Core/FloatChars.h"
#include "engine/Core/Log.h"

namespace Corvane {

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool IsSpace(char c) {
    // The cast is needed because isspace is undefined for negative values, which bytes above 127
    // can have where char is signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The result is a view into text, so it is valid only as long as the text behind it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

constexpr size_t kNone = std::string_view::npos;

// Where the quoted value opening at `open` closes, or kNone when it is not a quoted value. The
// inner text is one or more characters, a doubled quote counting as one; an unclosed value
// falls back to the last doubled quote as its closing quote, as a backtracking match would.
size_t QuotedValueEnd(std::string_view line, size_t open) {
    // Counts inner characters, a pair as one. In "a""b",c with open at 0, the pair at 2 is stepped
    // over and the lone quote at 5 closes the value, giving a""b.
    size_t items = 0;
    size_t lastPair = kNone;
    size_t lastPairItems = 0;
    for (size_t q = open + 1; q < line.size();) {
        if (line[q] != '"') {
            ++q;
            ++items;
        } else if (q + 1 < line.size() && line[q + 1] == '"') {
            lastPair = q;
            lastPairItems = items;
            q += 2;
            ++items;
        } else {
            // With nothing between the quotes this is not a quoted value, and SplitLine reads it
            // as a bare run.
            return items > 0 ? q : kNone;
        }
    }
    // The unclosed "ab""c falls back to the pair at 3: SplitLine takes ab, then resumes at the
    // second quote of the pair and reads "c as a bare run.
    return lastPair != kNone && lastPairItems > 0 ? lastPair : kNone;
}

}  // namespace

std::vector<std::string> CsvUtil::SplitLine(std::string_view line) {
    std::vector<std::string> values;
    size_t p = 0;
    // Takes one comma at most, so a second one is seen by the loop as an empty value: a,,b, gives
    // a, an empty value and b.
    const auto skipComma = [&] {
        if (p < line.size() && line[p] == ',') ++p;
    };
    while (p < line.size()) {
        const char c = line[p];
        if (c == ',' || IsLineBreak(c)) {
            values.emplace_back();
            ++p;
            continue;
        }
        if (c == '"') {
            // A quote that opens no quoted value falls through and stays in the bare text. The
            // bare run holds at least the character at p, so each turn of the loop moves forward.
            if (size_t close = QuotedValueEnd(line, p); close != kNone) {
                values.emplace_back(line.substr(p + 1, close - p - 1));
                p = close + 1;
                skipComma();
                continue;
            }
        }
        size_t end = p;
        while (end < line.size() && line[end] != ',' && !IsLineBreak(line[end]))
            ++end;
        values.emplace_back(line.substr(p, end - p));
        p = end;
        skipComma();
    }
    return values;
}

std::vector<std::string> CsvUtil::SplitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Quotes are not looked at here, so a quoted value has to stay on one line.
        if (!IsLineBreak(text[i])) continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the \n of a \r\n pair, which would otherwise add a blank line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text that ends in a line break adds no empty last line; blank lines in between are kept.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> CsvUtil::ReadHeader(std::string_view line) {
    std::vector<std::string> names;
    for (const std::string& value : SplitLine(line)) {
        std::string name;
        if (!Trim(value).starts_with('#')) {
            for (char c : value) {
                if (!IsSpace(c)) name += c;
            }
        }
        // Comment columns are pushed as empty names, because ReadRows matches names to values by
        // position. "Level Id" becomes LevelId; its case is left to CsvFields.
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<CsvUtil::Row> CsvUtil::ReadRows(std::string_view text, bool strict) {
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<Row> rows;
    if (lines.empty()) return rows;
    const std::vector<std::string> columns = ReadHeader(lines.front());
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> values = SplitLine(lines[i]);
        Row row;
        for (size_t c = 0; c < columns.size(); ++c) {
            // Tested before the length, so a line that lacks only trailing comment columns is not
            // reported as short.
            if (columns[c].empty()) continue;
            if (c >= values.size()) {
                if (strict) {
                    Engine::Log::Warning("CsvUtil: error parsing line '" + lines[i] +
                                         "': not enough fields");
                }
                break;
            }
            row.emplace_back(columns[c], values[c]);
        }
        // A blank line still gives an empty Row; LoadObjectsFromText drops it because it sets no
        // field.
        rows.push_back(std::move(row));
    }
    return rows;
}

bool CsvUtil::Convert(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}

namespace {

// Numbers through from_chars, which takes no leading '+': the invariant rules allow one.
template <class N>
bool ConvertNumber(std::string_view text, N& out, const char* kind) {
    std::string_view value = Trim(text);
    // A blank cell is not logged as an error; the false tells the caller that nothing was set.
    if (value.empty()) return false;
    std::string_view digits = value;
    // +5 becomes 5, while +- 5 without its space keeps the plus and so fails to parse, as does a
    // lone plus.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    N parsed{};
    const char* last = digits.data() + digits.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<N>) {
        read = Engine::FloatChars::Parse(digits.data(), last, parsed);
    } else {
        read = std::from_chars(digits.data(), last, parsed);
    }
    const auto [end, error] = read;
    // The whole value must be used up: as an int, 12abc and 3.5 stop early and are refused, and a
    // number too large for the type sets error. out is written only after this check.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        Engine::Log::Error("CsvUtil: '" + std::string(text) + "' is not " + kind);
        return false;
    }
    out = parsed;
    return true;
}

}  // namespace

bool CsvUtil::Convert(std::string_view text, int& out) {
    return ConvertNumber(text, out, "a whole number");
}

bool CsvUtil::Convert(std::string_view text, float& out) {
    return ConvertNumber(text, out, "a number");
}

bool CsvUtil::Convert(std::string_view text, bool& out) {
    const std::string value = Lower(Trim(text));
    if (value.empty()) return false;
    // Only these two words are accepted, so 1 or yes is logged and leaves out untouched.
    if (value == "true" || value == "false") {
        out = value == "true";
        return true;
    }
    Engine::Log::Error("CsvUtil: '" + std::string(text) + "' is not true or false");
    return false;
}

// CsvFields lowers both its field names and the column asked for with this, which is what makes
// the match ignore case.
std::string CsvUtil::Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<std::string> CsvUtil::ReadFile(const std::filesystem::path& file) {
    std::optional<std::string> text = Utils::FileUtilities::ReadText(file);
    if (!text) Engine::Log::Error("CsvUtil: cannot open " + file.string());
    return text;
}

}  // namespace Corvane
