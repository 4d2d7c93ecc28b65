/*
 * Turns a JSON value into a flat run of bytes and back. Put walks the value depth first, writing a
 * tag byte and then the payload; the members of a container follow its count directly, with no end
 * marker. Reader makes the same walk over the bytes with one moving pointer, so both sides must
 * agree on tags, widths and order. Trouble in reading is reported by returning false, which passes
 * straight up to DecodeCompactJson, where a half-filled value is dropped.
 */
#include "engine/content/CompactJson.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The numeric values are part of the stored form: Put writes them and Reader::Value switches on
// them. Inserting or reordering names would make kept files read as other kinds, unless kMagic in
// ContentCache.cpp changes with them.
enum Tag : unsigned char { kNull, kFalse, kTrue, kInteger, kUnsigned, kFloat, kString, kArray, kObject };

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02, and 0 to 127 take a single byte.
void PutCount(std::string& out, std::uint64_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<char>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<char>(n));
}

// Copies the value in the machine's own byte order and width; Reader::Raw must be asked for the
// same type to get it back.
template <class T>
void PutRaw(std::string& out, T v) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    out.append(bytes, sizeof(T));
}

void PutString(std::string& out, const std::string& s) {
    PutCount(out, s.size());
    out.append(s);
}

void Put(std::string& out, const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: out.push_back(kNull); break;
        case Json::value_t::boolean: out.push_back(v.get<bool>() ? kTrue : kFalse); break;
        case Json::value_t::number_integer:
            out.push_back(kInteger);
            PutRaw(out, v.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            out.push_back(kUnsigned);
            PutRaw(out, v.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            out.push_back(kFloat);
            PutRaw(out, v.get<double>());
            break;
        case Json::value_t::string:
            out.push_back(kString);
            PutString(out, v.get_ref<const std::string&>());
            break;
        case Json::value_t::array:
            out.push_back(kArray);
            PutCount(out, v.size());
            for (const auto& item : v) Put(out, item);
            break;
        case Json::value_t::object:
            out.push_back(kObject);
            PutCount(out, v.size());
            for (const auto& [key, item] : v.get_ref<const Json::object_t&>()) {
                PutString(out, key);
                Put(out, item);
            }
            break;
        // Content text has no binary values nor discarded ones; they are written as null.
        default: out.push_back(kNull); break;
    }
}

class Reader {
public:
    Reader(std::string_view bytes, int maxDepth) : p_(bytes.data()), end_(bytes.data() + bytes.size()), maxDepth_(maxDepth) {}

    // Bytes left over after the outermost value count as damage, just as missing ones do.
    bool Document(Json& out) { return Value(out, 0) && p_ == end_; }

private:
    // Undoes PutCount. The shifts run from 0 to 63, so at most ten bytes are taken; a tenth that
    // still announces another ends the loop and fails.
    bool Count(std::uint64_t& n) {
        n = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ == end_) return false;
            const auto byte = static_cast<unsigned char>(*p_++);
            n |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (byte < 0x80) return true;
        }
        return false;
    }

    // A count of things each at least one byte long cannot pass the bytes left.
    bool CountWithin(std::uint64_t& n) { return Count(n) && n <= static_cast<std::uint64_t>(end_ - p_); }

    // A payload can start at any offset, so it is copied out rather than read through a cast
    // pointer, which would need alignment.
    template <class T>
    bool Raw(T& v) {
        if (static_cast<std::size_t>(end_ - p_) < sizeof(T)) return false;
        std::memcpy(&v, p_, sizeof(T));
        p_ += sizeof(T);
        return true;
    }

    // Made at its length in one step; assigning into an empty string costs twice as much.
    bool String(std::optional<std::string>& out) {
        std::uint64_t n = 0;
        if (!CountWithin(n)) return false;
        out.emplace(p_, static_cast<std::size_t>(n));
        p_ += n;
        return true;
    }

    // depth is the number of containers around this value. With maxDepth_ at 1, [1] is read but
    // [[1]] fails at the inner array, since 1 + 1 > 1. The same limit bounds the recursion on
    // damaged bytes.
    bool Value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (static_cast<unsigned char>(*p_++)) {
            case kNull: out = nullptr; return true;
            case kFalse: out = false; return true;
            case kTrue: out = true; return true;
            case kInteger: {
                std::int64_t v = 0;
                if (!Raw(v)) return false;
                out = v;
                return true;
            }
            case kUnsigned: {
                std::uint64_t v = 0;
                if (!Raw(v)) return false;
                out = v;
                return true;
            }
            case kFloat: {
                double v = 0;
                if (!Raw(v)) return false;
                out = v;
                return true;
            }
            case kString: {
                std::optional<std::string> text;
                if (!String(text)) return false;
                out = std::move(*text);
                return true;
            }
            case kArray: {
                std::uint64_t n = 0;
                if (depth + 1 > maxDepth_ || !CountWithin(n)) return false;
                out = Json(Json::value_t::array);
                auto& array = out.get_ref<Json::array_t&>();
                // Makes n nulls that are then filled in place. CountWithin has already held n to
                // the bytes left, so a damaged count cannot ask for a huge array.
                array.resize(static_cast<std::size_t>(n));
                for (auto& item : array)
                    if (!Value(item, depth + 1)) return false;
                return true;
            }
            case kObject: {
                std::uint64_t n = 0;
                if (depth + 1 > maxDepth_ || !CountWithin(n)) return false;
                out = Json(Json::value_t::object);
                auto& object = out.get_ref<Json::object_t&>();
                // Reserved whole, so the member being read stays where it is.
                object.reserve(static_cast<std::size_t>(n));
                for (std::uint64_t i = 0; i < n; ++i) {
                    std::optional<std::string> key;
                    if (!String(key)) return false;
                    // Appended straight to the underlying vector: the ordered map's own insertion
                    // would first compare the key with those already there, for each member.
                    object.emplace_back(std::move(*key), Json());
                    if (!Value(object.back().second, depth + 1)) return false;
                }
                return true;
            }
            default: return false;
        }
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
};

}  // namespace

std::string EncodeCompactJson(const Json& value) {
    std::string out;
    Put(out, value);
    return out;
}

std::optional<Json> DecodeCompactJson(std::string_view bytes, int maxDepth) {
    Json out;
    if (!Reader(bytes, maxDepth).Document(out)) return std::nullopt;
    return out;
}

}  // namespace engine
