// The rows of a usage text, written out in two columns.
#include "core/usage_rows.h"

std::string UsageLine(const std::string& name, const std::string& words, size_t column) {
    std::string out = "  " + name;
    // With column 17, a 14-character name gets one blank; a 15-character one already fills 17 and
    // gets two, so its first line of words starts two columns right of the lines that follow.
    out += out.size() < column ? std::string(column - out.size(), ' ') : "  ";
    for (const char c : words) out += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
    return out + "\n";
}

std::string UsageText(const std::vector<UsageRow>& rows, size_t column) {
    std::string out;
    for (const UsageRow& row : rows)
        if (row.words) out += UsageLine(row.name, row.words, column);
    return out;
}
