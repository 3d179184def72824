// A server archive's URL as messages may show it: without its password. The password can sit in
// the URL twice over (`postgresql://user:secret@host/db`, `?password=secret`); both are cut, and
// every spelling of it found there (as written and percent-decoded) is kept aside so that a
// message from the server or the client library can be cleared of it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv::archive {

struct ShownUrl {
  std::string shown;                 // the URL without any password
  std::vector<std::string> secrets;  // the passwords it held, as written and decoded
};

// Reads the URL as libpq does: the user information ends at the first '@' or '/' after the
// scheme, the password after its first ':'; parameters follow the first '?', split at '&'.
ShownUrl WithoutPassword(std::string_view url);

// `text` with every non-empty secret replaced by "***".
std::string Scrubbed(std::string text, const std::vector<std::string>& secrets);

}  // namespace zv::archive
