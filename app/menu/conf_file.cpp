// A "name = value" file of the player's changed whole, only when what is written will be
// read back as it was meant.
#include "app/menu/conf_file.h"

#include "app/menu/atomic_file.h"
#include "core/small_file.h"

namespace {

// The message of `errors` on a line of one of the values' names, "" when none is.
std::string OnTheirLines(const std::string& text, const std::string& path, const std::vector<ConfValue>& values,
                         const std::vector<std::string>& errors) {
    for (const ConfValue& v : values) {
        const int line = ConfLineOf(text, v.name);
        const std::string at = path + ":" + std::to_string(line) + ": ";
        for (const std::string& e : errors)
            if (line > 0 && e.compare(0, at.size(), at) == 0) return e;
    }
    return "";
}

} // namespace

bool ChangeConfFile(const std::string& path, size_t limit, const std::vector<ConfValue>& values,
                    const ConfTaken& taken, std::string& error) {
    const SmallFile file = ReadSmallFile(path, limit);
    if (file.problem != FileProblem::None && file.problem != FileProblem::Missing) {
        error = file.message; // unreadable or too long: its lines cannot be kept, so it is left alone
        return false;
    }
    const std::string text = UpdateConf(file.bytes, values);
    if (text.size() > limit) {
        error = Printable(path) + ": would be larger than " + std::to_string(limit) + " bytes, which is not read; left as it was";
        return false;
    }
    std::vector<std::string> errors;
    if (!taken(text, errors)) {
        const std::string why = OnTheirLines(text, path, values, errors);
        error = why.empty() ? Printable(path) + ": the change would not be read back; left as it was" : why;
        return false;
    }
    return WriteAtomically(path, text, error);
}
