// "name = value" files changed line by line, keeping every line that is not changed.
// Called by the menu's settings and keys screens.
#include "app/menu/conf_lines.h"

#include <sstream>

std::string ConfName(const std::string& line) {
    const size_t b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos || line[b] == '#') return "";
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq < b) return "";
    // The search back starts just before the '=', so the blanks around the name are left out: in "
    // shoot = x" b is 2, eq is 8 and e is 6, and substr(2, 5) gives "shoot".
    const size_t e = line.find_last_not_of(" \t", eq == 0 ? 0 : eq - 1);
    return e == std::string::npos || e < b ? "" : line.substr(b, e - b + 1);
}

std::string UpdateConf(const std::string& text, const std::vector<ConfValue>& values) {
    std::vector<bool> written(values.size(), false);
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string name = ConfName(line);
        size_t i = 0;
        while (i < values.size() && (name.empty() || values[i].name != name)) i++;
        if (i == values.size()) {
            // getline took the newline off, so it is put back here; a last line that had none
            // gains one.
            out += line + "\n";
            continue;
        }
        // A name's second and later lines write nothing here, so a duplicate cannot contradict the
        // new value.
        if (!written[i] && !values[i].remove) out += name + " = " + values[i].value + "\n";
        written[i] = true;
    }
    for (size_t i = 0; i < values.size(); i++)
        if (!written[i] && !values[i].remove) out += values[i].name + " = " + values[i].value + "\n";
    return out;
}
