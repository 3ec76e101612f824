#include <nlohmann/json.hpp>

#include "board/list_line.h"
#include "board/message_base.h"
#include "board/rename_plan.h"
#include "cli/board_access.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "host/directory_index.h"
#include "host/text.h"

namespace zembra::cli {
namespace {

nlohmann::ordered_json conference_json(const board::Board& board, host::DirectoryIndex& names,
                                       int n, const board::ConferenceRecord& record,
                                       const board::CircuitNetEntry& entry) {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (std::string_view extension : board::kExtensions) {
    const std::optional<host::DirectoryIndex::EntryId> file =
        names.find(board::message_file_name(n, extension));
    if (file && names.is_file(*file)) files.push_back(std::string(extension.substr(1)));
  }
  return {
      {"number", n},
      {"description", host::cp437_to_utf8(record.description())},
      {"sf_net_id", host::cp437_to_utf8(record.sf_net_id())},
      {"circuitnet_id", board.circuitnet_in_use()
                            ? nlohmann::ordered_json(host::cp437_to_utf8(entry.circuitnet_id()))
                            : nlohmann::ordered_json(nullptr)},
      {"message_files", files},
  };
}

}  // namespace

int list_command(const Options& options, const Console& console) {
  std::optional<board::Board> board;
  open_for_inspection(board, board_paths(options, console));
  if (options.json) {
    host::DirectoryIndex names(board->message_dir());
    if (!names.listed()) names.raise_listing_error("list " + board->message_dir());
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    board->for_each_conference(
        [&](int n, const board::ConferenceRecord& record, const board::CircuitNetEntry& entry) {
          all.push_back(conference_json(*board, names, n, record, entry));
        });
    // Outside a UTF-8 locale every character past ASCII is escaped.
    console.out << all.dump(2, ' ', !console.utf8) << '\n' << std::flush;
    return kDone;
  }
  board->for_each_conference(
      [&](int n, const board::ConferenceRecord& record, const board::CircuitNetEntry& entry) {
        const std::string line =
            board::build_list_line(n, record, board->circuitnet_in_use() ? &entry : nullptr);
        console.out << console.shown(host::trim_trailing_blanks(line)) << '\n';
      });
  console.out.flush();
  return kDone;
}

}  // namespace zembra::cli
