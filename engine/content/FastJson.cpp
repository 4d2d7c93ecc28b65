/*
 * Parses JSON text in one forward pass by recursive descent, giving either a complete value or
 * nullopt. Value looks at the next byte and hands over to the reader for that kind, and objects
 * and arrays call back into Value for their contents. All readers share one cursor and two stacks
 * of unfinished members and items. A false from a reader goes straight up through every caller to
 * Document without rewinding the cursor or unwinding the stacks, so a reader that has failed can't
 * be used again.
 */
#include "engine/content/FastJson.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Bytes that stand for themselves inside a string: printable ASCII but the quote and backslash.
constexpr std::array<bool, 256> kPlainAscii = [] {
    // The braces set every entry to false, and the loop covers 0x20 to 0x7F only. Control
    // characters and bytes from 0x80 up therefore stay false and reach the slower checks in
    // String.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

// Serves one text: the cursor only moves forward and nothing resets it. It borrows the text, which
// must outlive the reader, while the strings in the result are copies.
class FastReader {
public:
    FastReader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    // A value must fill the whole text apart from surrounding whitespace: "1 2" reads the 1, then
    // fails because the cursor is not at the end.
    std::optional<Json> Document() {
        Json root;
        if (!Value(root, 0)) return std::nullopt;
        SkipSpace();
        if (p_ != end_) return std::nullopt;
        return root;
    }

private:
    // Content files are indented with spaces, more than half their bytes: a run of them is
    // passed eight at a time. The scan keeps its place in a local until it is done.
    void SkipSpace() {
        constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
        const char* p = p_;
        while (p != end_) {
            const char c = *p;
            if (c == ' ') {
                ++p;
                // The length test comes before the copy, so no byte past the end is read, and
                // memcpy allows p to be unaligned. In a run of 12 spaces, one is passed above,
                // eight here in one step and three singly below.
                std::uint64_t eight = 0;
                while (end_ - p >= 8 && (std::memcpy(&eight, p, 8), eight == kEightSpaces)) p += 8;
                while (p != end_ && *p == ' ') ++p;
            } else if (c == '\n' || c == '\r' || c == '\t') {
                ++p;
            } else {
                break;
            }
        }
        p_ = p;
    }

    // depth counts the containers around this value. With maxDepth 1, "[1]" passes, but in "[[1]]"
    // the inner array arrives with depth 2 and is refused, which also bounds the recursion.
    bool Value(Json& out, int depth) {
        SkipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return Word("true", out, true);
            case 'f': return Word("false", out, false);
            case 'n': return Word("null", out, nullptr);
            default: return Number(out);
        }
    }

    template <class V>
    bool Word(std::string_view word, Json& out, V value) {
        // The length is compared first because the text need not end in a null. Extra letters, as
        // in "truex", are left for the caller, which finds neither a separator nor the end.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        out = value;
        return true;
    }

    // What follows an object's member or an array's item: a comma and another, or the close.
    enum class After { More, Closed, Bad };
    // A trailing comma is not caught here: it yields More, and the caller then fails on the
    // closing bracket, where it needs a quote or a value.
    After AfterElement(char close) {
        SkipSpace();
        if (p_ == end_) return After::Bad;
        if (*p_ == ',') {
            ++p_;
            return After::More;
        }
        if (*p_ != close) return After::Bad;
        ++p_;
        return After::Closed;
    }

    // Members gather on a shared stack so each object is allocated once at its final size.
    bool Object(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        // Entries below base belong to enclosing objects still being read. In {"a":1,"b":{"c":2}}
        // the inner object starts at base 2, above "a" and the half-filled "b", and shrinks the
        // stack back to 2 when done.
        const std::size_t base = members_.size();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                SkipSpace();
                if (p_ == end_ || *p_ != '"') return false;
                members_.emplace_back();
                if (!String(members_.back().first)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                // members_ may grow while the value is read, so the value lands in a local first.
                Json value;
                if (!Value(value, depth)) return false;
                // Nested objects have removed their own entries by now, so the last entry is again
                // the one whose name was read above.
                members_.back().second = std::move(value);
                const After after = AfterElement('}');
                if (after == After::Bad) return false;
                if (after == After::Closed) break;
            }
        }
        out = Json(Json::value_t::object);
        auto& object = out.get_ref<Json::object_t&>();
        object.reserve(members_.size() - base);
        for (std::size_t i = base; i < members_.size(); ++i) {
            // The general parser keeps the first position and the last value of a repeated key.
            for (const auto& existing : object)
                if (existing.first == members_[i].first) return false;
            object.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        }
        members_.resize(base);
        return true;
    }

    bool Array(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        // Works as in Object, except that an item is pushed only once complete. For [1,[2,3],4]
        // the inner array has base 1, moves out 2 and 3, and is then pushed itself at index 1.
        const std::size_t base = items_.size();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                Json value;
                if (!Value(value, depth)) return false;
                items_.push_back(std::move(value));
                const After after = AfterElement(']');
                if (after == After::Bad) return false;
                if (after == After::Closed) break;
            }
        }
        out = Json(Json::value_t::array);
        auto& array = out.get_ref<Json::array_t&>();
        array.reserve(items_.size() - base);
        for (std::size_t i = base; i < items_.size(); ++i) array.push_back(std::move(items_[i]));
        items_.resize(base);
        return true;
    }

    // Plain text, simple escapes and well-formed UTF-8; "\u" escapes go to the general parser.
    bool String(std::string& out) {
        ++p_;
        // run marks the first byte not yet copied to out. Text is appended in whole stretches, at
        // an escape or the closing quote, so multi-byte characters are checked in place and copied
        // with their stretch.
        const char* run = p_;
        while (p_ != end_) {
            if (kPlainAscii[static_cast<unsigned char>(*p_)]) {
                const char* p = p_ + 1;
                while (p != end_ && kPlainAscii[static_cast<unsigned char>(*p)]) ++p;
                p_ = p;
                continue;
            }
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, p_);
                if (++p_ == end_) return false;
                switch (*p_) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    default: return false;
                }
                run = ++p_;
                continue;
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            if (!Utf8Sequence()) return false;
        }
        return false;
    }

    // One multi-byte character, by the ranges of well-formed UTF-8 (no overlongs, no surrogates).
    bool Utf8Sequence() {
        const auto lead = static_cast<unsigned char>(*p_);
        int more = 0;
        // These bounds narrow only the second byte, then widen again in the loop. ED A0 80 would
        // be a surrogate and fails because A0 is above 9F; E0 9F 80 would be overlong and fails
        // because 9F is below A0.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        ++p_;
        for (int i = 0; i < more; ++i, ++p_) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c < low || c > high) return false;
            low = 0x80;
            high = 0xBF;
        }
        return true;
    }

    // JSON's number grammar; integers that fit stay integers (unsigned unless negative), as the
    // general parser keeps them.
    bool Number(Json& out) {
        const char* start = p_;
        bool negative = false;
        if (*p_ == '-') {
            negative = true;
            ++p_;
        }
        if (p_ == end_) return false;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        } else {
            return false;
        }
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (!Digits()) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits()) return false;
        }
        if (integral) {
            if (negative) {
                std::int64_t v = 0;
                auto [end, ec] = std::from_chars(start, p_, v);
                if (ec == std::errc() && end == p_) {
                    out = v;
                    return true;
                }
            } else {
                // The unsigned type keeps values up to 18446744073709551615 exact; one more fails
                // the conversion and falls through to the double below.
                std::uint64_t v = 0;
                auto [end, ec] = std::from_chars(start, p_, v);
                if (ec == std::errc() && end == p_) {
                    out = v;
                    return true;
                }
            }
        }
        // Integers too large become doubles, as in the general parser; overflow and underflow
        // are left to it.
        double d = 0;
        auto [end, ec] = std::from_chars(start, p_, d);
        // For 1e400 the conversion reports out of range, so the whole text is given up.
        if (ec != std::errc() || end != p_) return false;
        out = d;
        return true;
    }

    // At least one digit is required, which refuses "1." and "1e+".
    bool Digits() {
        const char* first = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return p_ != first;
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
    // Shared by all nesting levels; each level may touch only the entries from its own base up.
    std::vector<std::pair<std::string, Json>> members_;
    std::vector<Json> items_;
};

}  // namespace

std::optional<Json> TryParseJsonFast(std::string_view text, int maxDepth) {
    // A new reader for each call means entries left on the stacks by a failure are discarded with
    // it.
    return FastReader(text, maxDepth).Document();
}

}  // namespace engine
