/*
 * Repairs malformed UTF-8 and cuts text to a byte limit. The repair walks front to back, asking
 * SequenceLength whether to copy a sequence or replace one byte. The cut looks at continuation
 * bytes alone, so it relies on well-formed text: repair first, which can also lengthen the text.
 */
#include "engine/content/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at text[i], or 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;   // no overlong forms
        if (b0 == 0xED) hi = 0x9F;   // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Has to precede the reads below; a sequence cut off by the end of the text counts as
    // malformed.
    if (i + n > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

bool IsContinuation(char c) {
    return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        if (n == 0) {
            out += kReplacement;
            // Stepping one byte keeps a good character after a broken sequence: E2 82 41 becomes
            // two replacements, then A.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string ShortenUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    constexpr std::string_view kMark = "...";
    if (maxBytes < kMark.size()) return std::string(kMark.substr(0, maxBytes));
    // Four 2-byte characters with maxBytes 6: keep starts at 3, inside the second character, and
    // backs up to 2, giving 5 bytes.
    std::size_t keep = maxBytes - kMark.size();
    while (keep > 0 && IsContinuation(text[keep])) --keep;
    return std::string(text.substr(0, keep)) + std::string(kMark);
}

}  // namespace engine
