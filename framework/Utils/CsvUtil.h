// CSV reader for the sheet exports: header names pick record fields (ignoring case and spaces),
// "#" columns are comments, quoted values keep their commas.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane {

class CsvUtil {
public:
    // One data line: the value of every named column the line reaches, in column order.
    using Row = std::vector<std::pair<std::string, std::string>>;

    // The values of one line, as the sheet exports write them: an empty value before a comma,
    // the inner text of a quoted value (doubled quotes stay doubled), or a bare run up to the
    // next comma. A trailing comma adds no value.
    static std::vector<std::string> SplitLine(std::string_view line);
    // Lines split at \n, \r\n or \r, a leading byte-order mark dropped.
    static std::vector<std::string> SplitLines(std::string_view text);
    // Column names by position, white space removed; empty for "#" comment columns.
    static std::vector<std::string> ReadHeader(std::string_view line);
    // Every line after the header as a Row; when strict, a line shorter than the named columns
    // logs a warning.
    static std::vector<Row> ReadRows(std::string_view text, bool strict);

    // Conversions with the invariant rules: point as decimal separator, booleans true/false in
    // any case, white space around a value ignored. False (value untouched) when it does not
    // read; an empty value reads as nothing and leaves the field as it was.
    static bool Convert(std::string_view text, std::string& out);
    static bool Convert(std::string_view text, int& out);
    static bool Convert(std::string_view text, float& out);
    static bool Convert(std::string_view text, bool& out);

    static std::string Lower(std::string_view text);
    // The whole file; nullopt with a logged error when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

// The columns a record type can be read from: field names and where they go.
template <class T>
class CsvFields {
public:
    template <class M>
    CsvFields& Add(std::string_view name, M T::*field) {
        fields_.push_back({CsvUtil::Lower(name), [field](T& record, std::string_view value) {
                               return CsvUtil::Convert(value, record.*field);
                           }});
        return *this;
    }

    // Sets the field named column (any case) from value; false when none is named so or the
    // value does not read.
    bool Set(T& record, std::string_view column, std::string_view value) const {
        const std::string key = CsvUtil::Lower(column);
        for (const Field& f : fields_) {
            if (f.name == key) return f.set(record, value);
        }
        return false;
    }

private:
    struct Field {
        std::string name;
        std::function<bool(T&, std::string_view)> set;
    };
    std::vector<Field> fields_;
};

// Records from CSV text: one per line that sets at least one field, in line order.
template <class T>
std::vector<T> LoadObjectsFromText(std::string_view text, const CsvFields<T>& fields, bool strict) {
    std::vector<T> records;
    for (const CsvUtil::Row& row : CsvUtil::ReadRows(text, strict)) {
        T record{};
        bool any = false;
        for (const auto& [column, value] : row) {
            any = fields.Set(record, column, value) || any;
        }
        if (any) records.push_back(std::move(record));
    }
    return records;
}

// Records from a CSV file; none (with a logged error) when the file cannot be read.
template <class T>
std::vector<T> LoadObjects(const std::filesystem::path& file, const CsvFields<T>& fields,
                           bool strict) {
    const std::optional<std::string> text = CsvUtil::ReadFile(file);
    if (!text) return {};
    return LoadObjectsFromText(*text, fields, strict);
}

}  // namespace Corvane
