// Map file records: the JSON reader (keys to fields by name), cell-value decoding and layer
// look-up.
#include "game/Board/TileMap.h"

#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace Board {

namespace {

// Reads one field of a JSON object by its name. An absent key (or null) keeps the default; a
// value of the wrong type fails with the path in the reason.
class FieldReader {
public:
    // Keeps references to the object and the error text, so both must outlive the reader.
    FieldReader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // The error text doubles as the state: once it is filled, Find returns null and every later
    // read does nothing, so the first failure is the one reported.
    bool Ok() const { return error_.empty(); }

    // Goes through 64 bits so that a value such as 3000000000 is refused instead of being cut down
    // to fit an int. On failure the field keeps its value.
    void Int(const char* key, int& field) {
        std::int64_t wide = field;
        if (!Integer(key, wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            return;
        field = static_cast<int>(wide);
    }
    void Float(const char* key, float& field) {
        const json* v = Find(key);
        if (!v) return;
        // Whole numbers pass as well, so both 1 and 0.5 are accepted.
        if (!v->is_number()) return Fail(key, "a number");
        field = v->get<float>();
    }
    void Bool(const char* key, bool& field) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) return Fail(key, "true or false");
        field = v->get<bool>();
    }
    void String(const char* key, std::string& field) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) return Fail(key, "a text");
        field = v->get<std::string>();
    }
    void Int64Array(const char* key, std::vector<std::int64_t>& field) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Fail(key, "an array");
        // Cleared only after the type check: an absent key leaves the old content, while a present
        // array replaces it.
        field.clear();
        field.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!IsInteger(e, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max())) {
                // The index goes into the path, giving for example "layers[0].data[3]: expected a
                // 64-bit integer".
                return Fail(std::string(key) + "[" + std::to_string(i) + "]", "a 64-bit integer");
            }
            field.push_back(e.get<std::int64_t>());
        }
    }
    // An array of objects, each read by readOne(reader, record).
    template <class T, class F>
    void Objects(const char* key, std::vector<T>& field, F readOne) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Fail(key, "an array");
        field.clear();
        // The inner reader writes to the same error text, so a failure inside a record ends this
        // loop and the reads that follow it.
        for (size_t i = 0; i < v->size() && Ok(); ++i) {
            std::string where = Path(std::string(key) + "[" + std::to_string(i) + "]");
            if (!(*v)[i].is_object()) {
                error_ = where + ": expected an object";
                return;
            }
            T record;
            FieldReader inner((*v)[i], where, error_);
            readOne(inner, record);
            field.push_back(std::move(record));
        }
    }

private:
    // The pointer refers into the parsed object and is valid only as long as that object. Null
    // means absent, JSON null or an earlier failure, and callers treat all three as "leave the
    // field alone".
    const json* Find(const char* key) const {
        if (!Ok()) return nullptr;
        auto it = object_.find(key);
        if (it == object_.end() || it->is_null()) return nullptr;
        return &*it;
    }
    static bool IsInteger(const json& v, std::int64_t lo, std::int64_t hi) {
        // Unsigned values are compared as unsigned, since 18446744073709551615 would turn negative
        // as a signed number. The lower bound needs no test here because both callers pass a
        // negative one.
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
        // A number written with a fraction, such as 3.0, is stored as floating point and is
        // refused here.
        if (!v.is_number_integer()) return false;
        auto n = v.get<std::int64_t>();
        return n >= lo && n <= hi;
    }
    bool Integer(const char* key, std::int64_t& out, std::int64_t lo, std::int64_t hi) {
        const json* v = Find(key);
        if (!v) return false;
        if (!IsInteger(*v, lo, hi)) {
            // The wording fits the limits passed by Int, the one caller; another range would need
            // its own text.
            Fail(key, "a 32-bit integer");
            return false;
        }
        out = v->get<std::int64_t>();
        return true;
    }
    // Nested readers build on each other's path: "layers[2]" and "width" give "layers[2].width",
    // while the root has an empty path and adds no leading dot.
    std::string Path(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }
    void Fail(const std::string& key, const char* expected) {
        error_ = Path(key) + ": expected " + expected;
    }

    const json& object_;
    std::string path_;
    std::string& error_;
};

// Absent keys leave the defaults of Layer, so a layer without "visible" is read as not visible.
void ReadLayer(FieldReader& r, Layer& layer) {
    r.Int64Array("data", layer.data);
    r.Int("height", layer.height);
    r.Int("id", layer.id);
    r.String("name", layer.name);
    r.Float("opacity", layer.opacity);
    r.String("type", layer.type);
    r.Bool("visible", layer.visible);
    r.Int("width", layer.width);
    r.Int("x", layer.x);
    r.Int("y", layer.y);
}

void ReadTileset(FieldReader& r, Tileset& tileset) {
    r.Int("firstgid", tileset.firstgid);
    r.String("source", tileset.source);
}

// The map's sides within 1 … kMaxSide and every layer's data exactly one value per cell. The
// product is taken in 64 bits, so no side can overflow it.
bool CheckSize(const TileMap& map, std::string& error) {
    // Checked before the layers, so the cell count below is between 1 and 65536.
    if (map.width < 1 || map.height < 1 || map.width > TileMap::kMaxSide ||
        map.height > TileMap::kMaxSide) {
        error = "the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                "; width and height must be 1 to " + std::to_string(TileMap::kMaxSide);
        return false;
    }
    const std::int64_t cells = std::int64_t{map.width} * map.height;
    for (size_t i = 0; i < map.layers.size(); ++i) {
        const Layer& layer = map.layers[i];
        // A layer without data passes, so code that indexes a layer's data must first check that
        // it is not empty. The count is compared with the map's sides, not with the layer's own
        // width and height.
        if (layer.data.empty() || static_cast<std::int64_t>(layer.data.size()) == cells) continue;
        error = "layers[" + std::to_string(i) + "] (\"" + layer.name + "\") has " +
                std::to_string(layer.data.size()) + " cells; a " + std::to_string(map.width) +
                " x " + std::to_string(map.height) + " map needs " + std::to_string(cells);
        return false;
    }
    return true;
}

}  // namespace

// Works in three stages: parse the text, copy the fields through FieldReader, then check the
// sizes. Each stage that fails returns nullopt with its reason in error.
std::optional<TileMap> TileMap::Parse(const std::string& text, std::string& error) {
    // Needed before the reader is made: text left from an earlier call would count as a failure
    // and block every read.
    error.clear();
    // With exceptions off, malformed text yields a discarded value, which is tested next.
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the map is not a JSON object";
        return std::nullopt;
    }
    TileMap map;
    FieldReader r(root, "", error);
    r.Int("height", map.height);
    r.Objects("layers", map.layers, ReadLayer);
    r.Int("tileheight", map.tileheight);
    r.Objects("tilesets", map.tilesets, ReadTileset);
    r.Int("tilewidth", map.tilewidth);
    r.Int("width", map.width);
    // Comes before CheckSize, which would otherwise judge half-read fields and overwrite the real
    // reason.
    if (!r.Ok()) return std::nullopt;
    if (!CheckSize(map, error)) return std::nullopt;
    return map;
}

// Example: 2684354565 is 0xA0000005, which gives H and D set, V clear and code 5. The negative
// form of the same 32 bits, -1610612731, decodes alike, because the value is made unsigned before
// masking.
CellValue CellValue::Decode(std::int64_t raw) {
    auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(raw) & 0xFFFFFFFFu);
    CellValue v;
    v.H = (low & FLIPPED_HORIZONTALLY_FLAG) != 0;
    v.V = (low & FLIPPED_VERTICALLY_FLAG) != 0;
    v.D = (low & FLIPPED_DIAGONALLY_FLAG) != 0;
    // Clears the three flag bits and keeps the 29 bits below them.
    v.code = low & 0x1FFFFFFFu;
    return v;
}

// The pointer refers into layers, so it must not be kept after that vector changes or the map is
// gone.
const Layer* TileMap::FindLayer(const std::string& name) const {
    for (const Layer& layer : layers) {
        if (layer.name == name) return &layer;
    }
    return nullptr;
}

}  // namespace Board
