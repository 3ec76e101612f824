#pragma once
// Text files: lines end at CR, a LF right after it is dropped, a lone LF stays
// in the line, NUL bytes are dropped, byte 26 ends the file, a last line
// without CR is read normally.
#include <string>
#include <string_view>
#include <vector>

namespace zembra::host {

class TextLineReader {
 public:
  explicit TextLineReader(std::string bytes);
  bool at_end() const;
  // Nothing left is "Input past end of file".
  std::string read_line();

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

// Reads the whole file for TextLineReader; a missing file is "File not
// found". The file may stand where others write: it is opened without
// blocking and through a link only by the rule of safe_open.h, and what is
// no plain file, or holds more than `most_bytes`, is refused unread.
std::string read_small_file(std::string_view dos_path, std::size_t most_bytes);

// Writes the lines, each followed by CR LF, into a temporary file beside the
// target, syncs it and renames it over the target, so the old file survives
// any failure before the rename. The rename is the commit point: should the
// directory sync after it fail, the new file stays and the error is raised.
// Errors are raised as run-time errors.
void write_text_file_whole(std::string_view dos_path, const std::vector<std::string>& lines);

}  // namespace zembra::host
