#pragma once
// The names of an enumeration as design data writes them; a field may hold
// the name or the number of a listed value. Light on purpose: enum headers
// include this, not the design-data reader.

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <typename E>
using EnumNames = std::vector<std::pair<std::string_view, E>>;

} // namespace engine
