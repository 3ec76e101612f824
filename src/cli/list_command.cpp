#include <nlohmann/json.hpp>

#include "board/list_line.h"
#include "board/message_base.h"
#include "board/name_index.h"
#include "board/rename_plan.h"
#include "cli/board_access.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "host/text.h"

namespace zembra::cli {
namespace {

nlohmann::ordered_json conference_json(const board::Board& board, const board::NameIndex& names,
                                       int n) {
  const auto number = static_cast<std::int16_t>(n);
  const board::ConferenceRecord record = board.record(number);
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (std::string_view extension : board::kExtensions) {
    if (names.file(board::message_file_name(n, extension)) != nullptr) {
      files.push_back(std::string(extension.substr(1)));
    }
  }
  return {
      {"number", n},
      {"description", host::cp437_to_utf8(record.description())},
      {"sf_net_id", host::cp437_to_utf8(record.sf_net_id())},
      {"circuitnet_id", board.circuitnet_in_use() ? nlohmann::ordered_json(host::cp437_to_utf8(
                                                        board.entry(number).circuitnet_id()))
                                                  : nlohmann::ordered_json(nullptr)},
      {"message_files", files},
  };
}

}  // namespace

int list_command(const Options& options, const Console& console) {
  std::optional<board::Board> board;
  open_for_inspection(board, board_paths(options, console));
  const int count = board->conference_count();
  if (options.json) {
    const board::NameIndex names(board->message_dir());
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (int n = 1; n <= count; ++n) all.push_back(conference_json(*board, names, n));
    // Outside a UTF-8 locale every character past ASCII is escaped.
    console.out << all.dump(2, ' ', !console.utf8) << '\n' << std::flush;
    return kDone;
  }
  for (int n = 1; n <= count; ++n) {
    const auto number = static_cast<std::int16_t>(n);
    const board::CircuitNetEntry entry = board->entry(number);
    const std::string line = board::build_list_line(n, board->record(number),
                                                    board->circuitnet_in_use() ? &entry : nullptr);
    console.out << console.shown(host::trim_trailing_blanks(line)) << '\n';
  }
  console.out.flush();
  return kDone;
}

}  // namespace zembra::cli
