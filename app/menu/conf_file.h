// The player's "name = value" files changed by the title menu (settings.conf, keys.conf):
// read within the limit their reader keeps to, changed line by line (core/conf_lines.h),
// checked as the reader will read them and written whole (atomic_file.h). Called by the
// menu's settings and its Keys screen.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/conf_lines.h"

// Whether the reader takes the new values from a file of this text; its messages, one
// "FILE:LINE: why" each, go to `errors`.
using ConfTaken = std::function<bool(const std::string& text, std::vector<std::string>& errors)>;

// The file at `path` with `values` set (UpdateConf), written whole. Nothing is written, and
// false comes back with the reason in `error`, when the file cannot be read or is no regular
// file, when the new text would hold more than `limit` bytes (the reader would refuse it
// all), when `taken` says the reader would not take the values (the reason its message on a
// line of theirs), or when the write fails. A missing file is made.
bool ChangeConfFile(const std::string& path, size_t limit, const std::vector<ConfValue>& values,
                    const ConfTaken& taken, std::string& error);
