/*
 * Spells a message file's name from its number and extension: 7 and ".IDX" give "SFMSG07.IDX", 12
 * gives "SFMSG12.IDX".
 */
#include "board/message_base.h"

namespace zembra::board {

std::string number_text(int number) {
  const std::string digits = std::to_string(number);
  return digits.size() == 1 ? "0" + digits : digits;
}

std::string message_file_name(int number, std::string_view extension) {
  return "SFMSG" + number_text(number) + std::string(extension);
}

}  // namespace zembra::board
