// A JSON string literal, quoted and escaped, for the one-object reports football-sim
// prints (a recording's info, a match's figures). Any byte passes: control characters
// and bytes that are not UTF-8 come out as \u00XX escapes, so the text is always JSON.
#pragma once
#include <string>

std::string JsonString(const std::string& text);
