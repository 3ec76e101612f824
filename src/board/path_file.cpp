#include "board/path_file.h"

#include "host/dos_path.h"
#include "host/text_file.h"

namespace zembra::board {

bool path_file_present() {
  return host::file_exists(kPathFileName);
}

PathLines read_path_file() {
  return read_path_file(kPathFileName);
}

PathLines read_path_file(std::string_view dos_path) {
  host::TextLineReader reader(host::read_file_bytes(dos_path));
  PathLines lines;
  lines.spitfire = reader.read_line();
  lines.message = reader.read_line();
  lines.circuitnet = reader.read_line();
  return lines;
}

void write_path_file(const PathLines& lines) {
  host::write_text_file_whole(kPathFileName, {lines.spitfire, lines.message, lines.circuitnet});
}

void delete_path_file() {
  if (path_file_present()) host::delete_file(kPathFileName);
}

}  // namespace zembra::board
