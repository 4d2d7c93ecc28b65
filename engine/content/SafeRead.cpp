/*
 * Reads a whole file under a size limit, measures how deeply JSON text is nested, and words the
 * JSON library's exceptions for people. Reading checks the size twice, once from the file's status
 * and again as bytes arrive. The nesting check is a flat scan that needs no recursion, so its own
 * stack use doesn't grow with the text. Messages pass through ValidUtf8 on their way out, since
 * paths and quoted content may hold arbitrary bytes.
 */
#include "engine/content/SafeRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/content/Utf8.h"

namespace engine {

namespace {

// Returns false in every case so that a bool function can report and leave in one statement. A
// null error pointer means the caller doesn't want the text.
bool Fail(std::string* error, std::string message) {
    if (error) *error = ValidUtf8(message);
    return false;
}

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string* error) {
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        Fail(error, "cannot open " + path + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    // Asks the open descriptor, not the path, so the answer is about the very file that will be
    // read. Zeroed beforehand, which gives the message below a defined mode to test when fstat
    // fails.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, path + (S_ISDIR(st.st_mode) ? " is a folder, not a file" : " is not a regular file"));
        return std::nullopt;
    }
    // Refused before the buffer is allocated, so a huge file costs no memory.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        Fail(error, path + " is too large (" + std::to_string(st.st_size) + " bytes, at most " +
                        std::to_string(maxBytes) + ")");
        return std::nullopt;
    }
    // Read straight into the text; the byte past the size lets the first read meet the end.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        // The buffer is full only if the file outgrew its reported size. A 10-byte file starts
        // with 11 bytes and would go to 4096. The cap of maxBytes + 1 leaves room for one byte too
        // many, which the check below needs to notice the excess.
        if (used == text.size()) text.resize(std::min(std::max<std::size_t>(text.size() * 2, 4096), maxBytes + 1));
        ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            const int err = errno;
            ::close(fd);
            Fail(error, "cannot read " + path + ": " + ErrnoText(err));
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        // The file may grow while it is read.
        if (used > maxBytes) {
            ::close(fd);
            Fail(error, path + " is too large (more than " + std::to_string(maxBytes) + " bytes)");
            return std::nullopt;
        }
    }
    ::close(fd);
    // Cuts off the spare byte and any part of the buffer that was never filled.
    text.resize(used);
    return text;
}

// Counts open brackets outside strings, without checking that kinds match. With maxDepth 2, "[[["
// fails at byte 2, counted from zero.
bool CheckJsonNesting(std::string_view text, int maxDepth, std::string* error) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return Fail(error, "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                                       std::to_string(i) + ")");
        } else if (c == ']' || c == '}') {
            // Unbalanced closers are the parser's to report.
            if (depth > 0) --depth;
        }
    }
    return true;
}

std::string DescribeJsonFailure(std::string_view text, const nlohmann::json::exception& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 3: ..." reads better
    // without the bracketed prefix.
    if (auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
        // The parser counts bytes from 1, so one is taken off, and the result is held within the
        // text because an unexpected end may point past it. The text must be the same one that was
        // parsed.
        const std::size_t at = std::min<std::size_t>(parse->byte > 0 ? parse->byte - 1 : 0, text.size());
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        const std::size_t lineStart = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
        const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        // The parser's own text after its position says what was expected.
        const auto colon = what.find(": ");
        const std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        return ValidUtf8("malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                         ": " + ShortenUtf8(detail, 200));
    }
    if (dynamic_cast<const nlohmann::json::out_of_range*>(&e)) return ValidUtf8("a number is out of range: " + what);
    return ValidUtf8("not usable JSON: " + what);
}

}  // namespace engine
