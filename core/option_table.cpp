// A command line's table: the option's name from its usage.
#include "core/option_table.h"

std::string OptionName(const UsageRow& usage) {
    const std::string name = usage.name;
    return name.substr(0, name.find(' '));
}
