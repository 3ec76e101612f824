#include <algorithm>

#include <nlohmann/json.hpp>

#include "board/list_line.h"
#include "board/message_base.h"
#include "board/message_files.h"
#include "cli/board_access.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "host/directory_index.h"
#include "host/text.h"

namespace zembra::cli {
namespace {

// A CP437 text as the JSON library writes its UTF-8, quoted and escaped
// (every character past ASCII too, when `ascii`).
void append_string(std::string& text, std::string_view cp437, bool ascii) {
  // Most names are plain printable ASCII, which reads the same in both code
  // pages and which the library writes as it is.
  const bool plain = std::all_of(cp437.begin(), cp437.end(), [](char c) {
    return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\';
  });
  if (!plain) {
    text += nlohmann::json(host::cp437_to_utf8(cp437)).dump(-1, ' ', ascii);
    return;
  }
  text += '"';
  text += cp437;
  text += '"';
}

// One conference as an element of the array, laid out as the library lays
// out a document dumped with an indent of 2. A board of 32,767 conferences
// held as one document would cost more than everything else the listing
// does, so the text is made here.
void append_conference(std::string& text, const board::Board& board,
                       const board::MessageFiles& files, int n,
                       const board::ConferenceRecord& record, const board::CircuitNetEntry& entry,
                       bool ascii) {
  text += "  {\n    \"number\": ";
  text += std::to_string(n);
  text += ",\n    \"description\": ";
  append_string(text, record.description(), ascii);
  text += ",\n    \"sf_net_id\": ";
  append_string(text, record.sf_net_id(), ascii);
  text += ",\n    \"circuitnet_id\": ";
  if (board.circuitnet_in_use()) {
    append_string(text, entry.circuitnet_id(), ascii);
  } else {
    text += "null";
  }
  text += ",\n    \"message_files\": [";
  bool any = false;

  for (std::size_t e = 0; e < board::kExtensions.size(); ++e) {
    if (!files[e]) continue;
    text += any ? ",\n      \"" : "\n      \"";
    text += board::kExtensions[e].substr(1);
    text += '"';
    any = true;
  }
  text += any ? "\n    ]\n  }" : "]\n  }";
}

}  // namespace

int list_command(const Options& options, const Console& console) {
  std::optional<board::Board> board;
  open_for_inspection(board, board_paths(options, console));
  if (options.json) {
    host::DirectoryIndex names(board->message_dir());
    if (!names.listed()) names.raise_listing_error("list " + board->message_dir());
    // Outside a UTF-8 locale every character past ASCII is escaped.
    const std::vector<board::MessageFiles> files =
        board::find_message_files_of_all(names, board->conference_count());
    std::string text = "[";
    // About what a conference takes, so that the text is not copied as it
    // grows.
    constexpr std::size_t kBytesEach = 256;
    text.reserve(static_cast<std::size_t>(board->conference_count()) * kBytesEach);
    board->for_each_conference(
        [&](int n, const board::ConferenceRecord& record, const board::CircuitNetEntry& entry) {
          text += n == 1 ? "\n" : ",\n";
          append_conference(text, *board, files[static_cast<std::size_t>(n - 1)], n, record, entry,
                            !console.utf8);
        });
    text += text.size() > 1 ? "\n]" : "]";
    console.out << text << '\n' << std::flush;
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
