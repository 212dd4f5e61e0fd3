#pragma once
// "{0}"-style formatting that never throws: a placeholder that is malformed
// or names a missing argument stays in the text as written; "{{" and "}}"
// are literal braces.

#include <string>
#include <vector>

std::string FormatText(const std::string& format, const std::vector<std::string>& args);
