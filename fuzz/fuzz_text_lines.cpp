// Text lines over any bytes: the reader ends, gives no more lines than the
// bytes allow, never hands out a CR, NUL or end-of-file byte, and loses
// nothing before the end-of-file byte but the line ends and the NULs.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "host/error.h"
#include "host/text_file.h"

namespace {

using zembra::fuzz::check;

constexpr char kEndOfFile = 26;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  zembra::host::TextLineReader reader(bytes);

  // What a reader must give back, joined with CR: the bytes before the first
  // byte 26, without NULs, with each CR LF pair as one CR.
  std::string expected;
  bool after_cr = false;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != kEndOfFile; ++i) {
    if (bytes[i] == '\0') continue;
    if (bytes[i] == '\n' && after_cr) {
      after_cr = false;
      continue;
    }
    expected.push_back(bytes[i]);
    after_cr = bytes[i] == '\r';
  }

  std::string joined;
  std::size_t lines = 0;
  while (!reader.at_end()) {
    const std::string line = reader.read_line();
    ++lines;
    check(lines <= size + 1, "more lines than bytes");
    check(line.find_first_of(std::string_view("\r\0\x1a", 3)) == std::string::npos,
          "a line holds CR, NUL or byte 26");
    joined += line;
    joined += '\r';
  }
  // A last line ended by its CR leaves no empty line after it.
  if (!expected.empty() && expected.back() != '\r') expected.push_back('\r');
  check(joined == expected, "lines do not give back the text");

  try {
    reader.read_line();
    check(false, "a read after the end returned a line");
  } catch (const zembra::host::RuntimeError& e) {
    check(e.code() == zembra::host::Err::kInputPastEndOfFile, "the wrong error past the end");
  }
  return 0;
}
