// JsonString: quotes and escapes one string for a JSON report.
#include "replay/json_text.h"

#include <cstdio>

// Whether the bytes from `p` start one whole UTF-8 character of `n` bytes (2 to 4).
static int Utf8Length(const unsigned char* p, size_t left) {
    const unsigned c = p[0];
    const int n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (n == 0 || static_cast<size_t>(n) > left) return 0;
    for (int i = 1; i < n; i++)
        if ((p[i] & 0xC0) != 0x80) return 0;
    return n;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char c = p[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            i++;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            i++;
        } else if (const int n = c >= 0x80 ? Utf8Length(p + i, size - i) : 0) {
            out.append(text, i, n);
            i += n;
        } else { // a control character or a stray byte: its value as a code point
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
            i++;
        }
    }
    return out + "\"";
}
