/*
 * Reads, replaces and deletes a small text file of three directory lines; only their order
 * (spitfire, message, circuitnet) tells them apart, so read_path_file and write_path_file must
 * list them alike.
 */
#include "board/path_file.h"

#include "host/dos_path.h"
#include "host/text_file.h"

namespace zembra::board {

bool path_file_present(std::string_view dos_path) {
  return host::file_exists(dos_path);
}

PathLines read_path_file(std::string_view dos_path) {
  host::TextLineReader reader(host::read_small_file(dos_path, kPathFileMostBytes));
  PathLines lines;
  lines.spitfire = reader.read_line();
  lines.message = reader.read_line();
  lines.circuitnet = reader.read_line();
  return lines;
}

void write_path_file(const PathLines& lines, std::string_view dos_path) {
  host::write_text_file_whole(dos_path, {lines.spitfire, lines.message, lines.circuitnet});
}

void delete_path_file(std::string_view dos_path) {
  // A path file that is already gone counts as deleted.
  if (path_file_present(dos_path)) host::delete_file(dos_path);
}

}  // namespace zembra::board
