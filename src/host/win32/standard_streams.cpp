#include <windows.h>

#include "host/standard_streams.h"

namespace zembra::host {

bool is_terminal(Stream stream) {
  const HANDLE handle =
      GetStdHandle(stream == Stream::kInput ? STD_INPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// A console shows UTF-8 only when its output code page is UTF-8's.
bool locale_is_utf8() {
  return GetConsoleOutputCP() == CP_UTF8;
}

}  // namespace zembra::host
