// "name = value" files read and changed line by line, by the same rules both ways.
#include "core/conf_lines.h"

#include <cstring>
#include <map>

const char* const kConfNulLine = "holds a NUL byte; the line is skipped";

namespace {

const char* const kBlanks = " \t\r";

// A line as it stands in the text, and what the reader makes of it.
struct RawLine {
    size_t begin = 0, end = 0; // the line's bytes in the text, its '\n' left out
    size_t value_begin = 0;    // a Setting's value in the text, its blanks and comment left out
    size_t value_end = 0;
    bool read = false;         // neither blank nor a comment alone: `line` holds it
    ConfLine line;
};

// The part [b, e) of `text` without the blanks at either end.
void TrimSpan(const std::string& text, size_t& b, size_t& e) {
    while (b < e && std::char_traits<char>::find(kBlanks, 3, text[b])) b++;
    while (e > b && std::char_traits<char>::find(kBlanks, 3, text[e - 1])) e--;
}

// Where `c` first stands in [from, to) of `text`; `to` when it does not: a line's search
// never runs on through the rest of the file.
size_t FindIn(const std::string& text, char c, size_t from, size_t to) {
    const void* at = std::memchr(text.data() + from, c, to - from);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : to;
}

// Every line of `text`, the byte-order mark before the first left out of it.
std::vector<RawLine> RawLines(const std::string& text) {
    std::vector<RawLine> lines;
    std::map<std::string, int> first; // each name's first line
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; // some editors begin UTF-8 so
    for (int number = 1; at < text.size(); number++) {
        const size_t newline = text.find('\n', at);
        RawLine raw;
        raw.begin = at;
        raw.end = newline == std::string::npos ? text.size() : newline;
        at = raw.end + 1;
        ConfLine& l = raw.line;
        l.number = number;
        size_t b = raw.begin, e = FindIn(text, '#', raw.begin, raw.end);
        if (FindIn(text, '\0', raw.begin, raw.end) < raw.end) {
            l.kind = ConfLine::HoldsNul;
        } else {
            TrimSpan(text, b, e);
            if (b == e) {
                lines.push_back(raw);
                continue;
            }
            const size_t eq = FindIn(text, '=', b, e);
            if (eq == e) {
                l.kind = ConfLine::NoEquals;
            } else {
                size_t name_end = eq;
                TrimSpan(text, b, name_end);
                l.name = text.substr(b, name_end - b);
                raw.value_begin = eq + 1;
                raw.value_end = e;
                TrimSpan(text, raw.value_begin, raw.value_end);
                if (raw.value_begin == raw.value_end) raw.value_begin = raw.value_end = eq + 1;
                l.value = text.substr(raw.value_begin, raw.value_end - raw.value_begin);
                l.first = first.emplace(l.name, number).first->second;
            }
        }
        raw.read = true;
        lines.push_back(raw);
    }
    return lines;
}

} // namespace

std::vector<ConfLine> ReadConf(const std::string& text) {
    std::vector<ConfLine> out;
    for (const RawLine& raw : RawLines(text))
        if (raw.read) out.push_back(raw.line);
    return out;
}

int ConfLineOf(const std::string& text, const std::string& name) {
    for (const ConfLine& l : ReadConf(text))
        if (l.kind == ConfLine::Setting && l.name == name) return l.first;
    return 0;
}

std::string UpdateConf(const std::string& text, const std::vector<ConfValue>& values) {
    std::vector<bool> stood(values.size(), false);
    const std::vector<RawLine> lines = RawLines(text);
    std::string out = text.substr(0, lines.empty() ? text.size() : lines.front().begin); // the mark
    for (const RawLine& raw : lines) {
        const std::string newline = raw.end < text.size() ? "\n" : "";
        size_t i = 0;
        const ConfLine& l = raw.line;
        while (i < values.size() && !(raw.read && l.kind == ConfLine::Setting && values[i].name == l.name)) i++;
        if (i == values.size()) {
            out += text.substr(raw.begin, raw.end - raw.begin) + newline;
            continue;
        }
        stood[i] = true;
        if (values[i].remove) continue;
        if (l.first != l.number) { // a later line: the reader skips it, and so it stays
            out += text.substr(raw.begin, raw.end - raw.begin) + newline;
            continue;
        }
        const bool had_value = raw.value_end > raw.value_begin;
        out += text.substr(raw.begin, raw.value_begin - raw.begin) + (had_value ? "" : " ") + values[i].value +
               text.substr(raw.value_end, raw.end - raw.value_end) + newline;
    }
    for (size_t i = 0; i < values.size(); i++) {
        if (stood[i] || values[i].remove) continue;
        if (!out.empty() && out.back() != '\n') out += "\n";
        out += values[i].name + " = " + values[i].value + "\n";
    }
    return out;
}
