/*
 * Turns a board into a compact state, writes and reads that state as text, and lists what differs
 * between two states. Reading goes through the conferences once, digesting record and entry and
 * taking the file lengths from the directory index. The decoder accepts the layout the encoder
 * writes: a header, the CircuitNet line, the count, then one numbered line per conference. Digests
 * stand in for the bytes, so a comparison can tell that a record changed but not how.
 */
#include "board/board_state.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <span>

#include "board/message_base.h"
#include "board/message_files.h"
#include "host/text_file.h"

namespace zembra::board {
namespace {

constexpr std::string_view kHeader = "ZEMBRA STATE 1";

// FNV-1a: enough to tell one record's bytes from another's; nobody is
// trying to forge a match.
template <std::size_t N>
std::uint64_t digest(const std::array<std::uint8_t, N>& bytes) {
  // Bytes are mixed in order, and the product wraps modulo 2^64 as unsigned arithmetic does.
  // Another start value or multiplier would make states written earlier differ from an unchanged
  // board.
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001B3u;
  }
  return hash;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> found;
  std::size_t at = 0;
  while (at < line.size()) {
    // find() gives npos for the last word, which min() cuts to the end; repeated blanks give no
    // empty words. The views point into the text of `line`, which must outlive them.
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) found.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return found;
}

template <class T>
bool parse(std::string_view text, T& value, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text must be a number: "12x" stops short of the end and fails, as do an empty text
  // and a value too large for T.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

BoardState read_board_state(const Board& board) {
  host::DirectoryIndex names(board.message_dir());
  return read_board_state(board, names);
}

BoardState read_board_state(const Board& board, host::DirectoryIndex& names) {
  // Without a listing, files that exist could not be told from missing ones.
  if (!names.listed()) names.raise_listing_error("list " + board.message_dir());
  BoardState state;
  state.circuitnet = board.circuitnet_in_use();
  names.look_up_sizes();
  const std::vector<MessageFiles> all = find_message_files_of_all(names, board.conference_count());
  board.for_each_conference(
      [&](int n, const ConferenceRecord& record, const CircuitNetEntry& entry) {
        ConferenceState c;
        c.record = digest(record.bytes);
        c.entry = digest(entry.bytes);
        const MessageFiles& files = all[static_cast<std::size_t>(n - 1)];
        for (std::size_t e = 0; e < kExtensions.size(); ++e) {
          // A file whose size the index cannot give counts as missing, -1.
          c.files[e] = files[e] ? names.size(*files[e]).value_or(-1) : -1;
        }
        state.conferences.push_back(c);
      });
  return state;
}

std::string encode_board_state(const BoardState& state) {
  std::string text = std::string(kHeader) + "\r\n";
  text += std::string("circuitnet ") + (state.circuitnet ? "yes" : "no") + "\r\n";
  text += "conferences " + std::to_string(state.conferences.size()) + "\r\n";
  for (std::size_t i = 0; i < state.conferences.size(); ++i) {
    const ConferenceState& c = state.conferences[i];
    char digests[48];
    // Two blanks and 32 hex digits take 34 characters and the closing zero one more, within the
    // 48.
    std::snprintf(digests, sizeof digests, " %016" PRIx64 " %016" PRIx64, c.record, c.entry);
    text += std::to_string(i + 1) + digests;
    for (std::int64_t length : c.files) text += " " + std::to_string(length);
    text += "\r\n";
  }
  return text;
}

std::optional<BoardState> decode_board_state(std::string_view text) {
  host::TextLineReader reader{std::string(text)};
  const auto next = [&reader]() -> std::optional<std::string> {
    if (reader.at_end()) return std::nullopt;
    return reader.read_line();
  };
  BoardState state;
  const std::optional<std::string> header = next(), circuitnet = next(), count = next();
  if (!header || *header != kHeader || !circuitnet || !count) return std::nullopt;
  if (*circuitnet != "circuitnet yes" && *circuitnet != "circuitnet no") return std::nullopt;
  state.circuitnet = *circuitnet == "circuitnet yes";
  const std::vector<std::string_view> count_words = words(*count);
  std::size_t n = 0;
  if (count_words.size() != 2 || count_words[0] != "conferences" || !parse(count_words[1], n)) {
    return std::nullopt;
  }
  for (std::size_t i = 1; i <= n; ++i) {
    const std::optional<std::string> line = next();
    if (!line) return std::nullopt;
    const std::vector<std::string_view> w = words(*line);
    std::size_t number = 0;
    ConferenceState c;
    // Eight words: the number, two digests, five lengths. The number must match i, so a lost or
    // swapped line refuses the whole text.
    if (w.size() != 3 + c.files.size() || !parse(w[0], number) || number != i ||
        !parse(w[1], c.record, 16) || !parse(w[2], c.entry, 16)) {
      return std::nullopt;
    }
    for (std::size_t e = 0; e < c.files.size(); ++e) {
      if (!parse(w[3 + e], c.files[e])) return std::nullopt;
    }
    state.conferences.push_back(c);
  }
  return state;
}

std::vector<StateDifference> compare_states(const BoardState& then, const BoardState& now) {
  using Kind = StateDifference::Kind;
  std::vector<StateDifference> differences;
  if (then.conferences.size() != now.conferences.size()) {
    differences.push_back({Kind::kCount, 0, 0, static_cast<std::int64_t>(then.conferences.size()),
                           static_cast<std::int64_t>(now.conferences.size())});
  }
  if (then.circuitnet != now.circuitnet) {
    differences.push_back({Kind::kCircuitNet, 0, 0, then.circuitnet, now.circuitnet});
  }
  // With 10 conferences then and 12 now, 1 to 10 are compared and the other two show only as
  // kCount.
  const std::size_t common = std::min(then.conferences.size(), now.conferences.size());
  for (std::size_t i = 0; i < common; ++i) {
    const ConferenceState& a = then.conferences[i];
    const ConferenceState& b = now.conferences[i];
    const int n = static_cast<int>(i + 1);
    if (a.record != b.record) differences.push_back({Kind::kRecord, n, 0, 0, 0});
    // Entries read as zeros without CircuitNet, so turning it on or off would make them differ
    // wherever the table holds anything; the one kCircuitNet difference tells it instead.
    if (a.entry != b.entry && then.circuitnet == now.circuitnet) {
      differences.push_back({Kind::kEntry, n, 0, 0, 0});
    }
    for (std::size_t e = 0; e < a.files.size(); ++e) {
      if (a.files[e] != b.files[e]) {
        differences.push_back({Kind::kFile, n, e, a.files[e], b.files[e]});
      }
    }
  }
  return differences;
}

}  // namespace zembra::board
