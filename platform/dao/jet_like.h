// Jet's LIKE: * any run of characters, ? one character, # one digit, [abc] / [a-z] one of
// a set, [!abc] one not in it, [*] a literal *. Letters compare without regard to ASCII
// case; characters are UTF-8 sequences.
#pragma once

#include <string_view>

namespace pxdao {

bool JetLikeMatch(std::string_view pattern, std::string_view text);

}  // namespace pxdao
