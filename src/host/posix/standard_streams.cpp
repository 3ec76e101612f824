/*
 * Tells whether a standard stream is a terminal and whether the locale's text is UTF-8.
 */
#include "host/standard_streams.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

namespace zembra::host {

bool is_terminal(Stream stream) {
  switch (stream) {
    case Stream::kInput:
      return isatty(STDIN_FILENO) == 1;
    case Stream::kError:
      return isatty(STDERR_FILENO) == 1;
  }
  return false;
}

bool locale_is_utf8() {
  // Changes the process's character locale, which nl_langinfo then reads.
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace zembra::host
