/*
 * Writes a logged change as one line of text and reads such a line back, giving nullopt when a
 * part of it does not parse. A line runs: date and time, #id, the change in words, an optional
 * token, then the backup. change_text() and effect_text() write the words that parse_change() and
 * parse_effect() read, so the two sides must change together. An undo carries the effect it had
 * after its own head. log_lines() cuts a whole log into lines that parse_log_line() can take one
 * at a time.
 */
#include "board/change_log.h"

#include <charconv>

namespace zembra::board {
namespace {

constexpr std::string_view kBackupMark = "; backup ";
constexpr std::string_view kTokenMark = "; token ";

// The views point into `text`, and parse_log_line() counts on that to find where the change
// starts. Runs of blanks give no empty words.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) found.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return found;
}

template <class T>
bool parse_number(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses zero, negative numbers, trailing text and values too large for T: a conference of
  // 40000 does not fit its 16 bits.
  return error == std::errc() && end == text.data() + text.size() && value > 0;
}

std::string moves_text(const std::vector<Move>& moves) {
  std::string text;
  for (const Move& m : moves) text += " " + std::to_string(m.from) + "->" + std::to_string(m.to);
  return text;
}

std::string effect_text(const Effect& effect) {
  switch (effect.kind) {
    case Effect::Kind::kSwap:
      return "swap " + std::to_string(effect.swap.x) + " " + std::to_string(effect.swap.y);
    case Effect::Kind::kMoves:
      return "move" + moves_text(effect.moves);
    case Effect::Kind::kWrite:
      return "restore " + std::to_string(effect.conference);
    case Effect::Kind::kDelete:
      return "delete " + std::to_string(effect.conference) + moves_text(effect.moves);
    case Effect::Kind::kInsert:
      return "insert " + std::to_string(effect.conference) + " #" +
             std::to_string(effect.folder_change) + moves_text(effect.moves);
  }
  return {};
}

std::string change_text(const Change& change) {
  const std::string stopped = change.stopped ? " stopped" : "";
  switch (change.kind) {
    case ChangeKind::kSwap:
      return effect_text(change.effect);
    case ChangeKind::kSave:
      // The effect of a save is kWrite, which effect_text() would write as "restore"; that word is
      // left for the effect of an undo.
      return "save " + std::to_string(change.effect.conference);
    case ChangeKind::kSort:
      return "sort" + stopped + moves_text(change.effect.moves);
    case ChangeKind::kMove:
    case ChangeKind::kDelete:
      return effect_text(change.effect);
    case ChangeKind::kUndo:
      return "undo #" + std::to_string(change.undoes) + stopped + ": " + effect_text(change.effect);
  }
  return {};
}

bool parse_move_list(const std::vector<std::string_view>& w, std::size_t from, Effect& effect) {
  for (std::size_t i = from; i < w.size(); ++i) {
    const std::size_t arrow = w[i].find("->");
    Move m;
    if (arrow == std::string_view::npos || !parse_number(w[i].substr(0, arrow), m.from) ||
        !parse_number(w[i].substr(arrow + 2), m.to)) {
      return false;
    }
    effect.moves.push_back(m);
  }
  return true;
}

bool parse_moves(const std::vector<std::string_view>& w, std::size_t from, Effect& effect) {
  effect.kind = Effect::Kind::kMoves;
  // A delete's moves would fail this test: taking off 5 gives 6->5 and 7->6, where 5 is filled but
  // nothing leaves it. That is why parse_shift() has a test of its own.
  return parse_move_list(w, from, effect) && is_permutation(effect.moves);
}

// The moves of a delete of N (N+1->N, N+2->N+1, ...) or of the insert that
// puts it back (N->N+1, N+1->N+2, ...), in that order and nothing else.
bool is_shift(const Effect& effect, int by) {
  // For a delete of 5 the first move must be 6->5, for an insert at 5 it must be 5->6. An empty
  // list passes: the conference was, or becomes, the last one.
  int expected = effect.conference + (by < 0 ? 1 : 0);
  for (const Move& m : effect.moves) {
    if (m.from != expected || m.to != m.from + by) return false;
    ++expected;
  }
  return true;
}

// "delete N moves..." or "insert N #C moves...", from word `from` on.
bool parse_shift(const std::vector<std::string_view>& w, std::size_t from, Effect& effect) {
  const bool insert = w[from] == "insert";
  effect.kind = insert ? Effect::Kind::kInsert : Effect::Kind::kDelete;
  std::size_t at = from + 1;
  if (at >= w.size() || !parse_number(w[at++], effect.conference)) return false;
  if (insert && (at >= w.size() || !w[at].starts_with('#') ||
                 !parse_number(w[at++].substr(1), effect.folder_change))) {
    return false;
  }
  return parse_move_list(w, at, effect) && is_shift(effect, insert ? 1 : -1);
}

// "swap X Y", "move A->B ..." or "restore N", from word `from` on.
bool parse_effect(const std::vector<std::string_view>& w, std::size_t from, Effect& effect) {
  // An undo line may end right after its head: "undo #4 stopped:" has three words, and its effect
  // would be word 3.
  if (from >= w.size()) return false;
  if (w[from] == "swap") {
    effect.kind = Effect::Kind::kSwap;
    return w.size() == from + 3 && parse_number(w[from + 1], effect.swap.x) &&
           parse_number(w[from + 2], effect.swap.y) && effect.swap.x != effect.swap.y;
  }
  if (w[from] == "move") return parse_moves(w, from + 1, effect);
  if (w[from] == "delete" || w[from] == "insert") return parse_shift(w, from, effect);
  if (w[from] == "restore") {
    effect.kind = Effect::Kind::kWrite;
    return w.size() == from + 2 && parse_number(w[from + 1], effect.conference);
  }
  return false;
}

bool parse_change(std::string_view text, Change& change) {
  const std::vector<std::string_view> w = words(text);
  if (w.empty()) return false;
  if (w[0] == "swap") {
    change.kind = ChangeKind::kSwap;
    return parse_effect(w, 0, change.effect);
  }
  if (w[0] == "move") {
    change.kind = ChangeKind::kMove;
    return parse_moves(w, 1, change.effect);
  }
  if (w[0] == "delete") {
    change.kind = ChangeKind::kDelete;
    return parse_shift(w, 0, change.effect);
  }
  if (w[0] == "save") {
    change.kind = ChangeKind::kSave;
    change.effect.kind = Effect::Kind::kWrite;
    return w.size() == 2 && parse_number(w[1], change.effect.conference);
  }
  if (w[0] == "sort") {
    change.kind = ChangeKind::kSort;
    // "sort stopped 1->2 2->1" has its moves from word 2 on, "sort 1->2 2->1" from word 1.
    change.stopped = w.size() > 1 && w[1] == "stopped";
    return parse_moves(w, change.stopped ? 2 : 1, change.effect);
  }
  if (w[0] != "undo" || w.size() < 3 || !w[1].starts_with('#')) return false;
  change.kind = ChangeKind::kUndo;
  std::string_view id = w[1].substr(1);
  std::size_t effect_at = 2;
  // "undo #4: swap 3 5" carries the colon on the number, and its effect starts at word 2; "undo #4
  // stopped: swap 3 5" carries it on "stopped:", and its effect starts at word 3.
  if (id.ends_with(':')) {
    id.remove_suffix(1);
  } else if (w[2] == "stopped:") {
    change.stopped = true;
    effect_at = 3;
  } else {
    return false;
  }
  return parse_number(id, change.undoes) && parse_effect(w, effect_at, change.effect);
}

}  // namespace

std::string format_log_line(const LogEntry& entry) {
  // An entry without a token gets no token mark, since parse_log_line() refuses a mark with
  // nothing after it.
  const std::string token = entry.token.empty() ? "" : std::string(kTokenMark) + entry.token;
  return entry.time + " #" + std::to_string(entry.id) + " " + change_text(entry.change) + token +
         std::string(kBackupMark) + entry.backup;
}

std::optional<LogEntry> parse_log_line(std::string_view line) {
  // Date, time, "#id", the change, then the backup.
  const std::size_t backup_mark = line.find(kBackupMark);
  if (backup_mark == std::string_view::npos) return std::nullopt;
  // The search ends at the backup mark, so the same text inside the backup's path is not taken for
  // a token. With no token this is npos, the largest value, and min() below falls on the backup
  // mark.
  const std::size_t token_mark = line.substr(0, backup_mark).find(kTokenMark);
  const std::size_t mark = std::min(token_mark, backup_mark);
  const std::vector<std::string_view> head = words(line.substr(0, mark));
  if (head.size() < 4 || !head[2].starts_with('#')) {
    return std::nullopt;
  }
  LogEntry entry;
  if (!parse_number(head[2].substr(1), entry.id)) return std::nullopt;
  entry.time = std::string(head[0]) + " " + std::string(head[1]);
  // head[3] is a view into `line`, so the difference of the pointers is the offset of the change's
  // first word.
  const std::size_t start = static_cast<std::size_t>(head[3].data() - line.data());
  if (!parse_change(line.substr(start, mark - start), entry.change)) return std::nullopt;
  if (token_mark != std::string_view::npos) {
    const std::size_t token_at = token_mark + kTokenMark.size();
    entry.token = std::string(line.substr(token_at, backup_mark - token_at));
    if (entry.token.empty() || entry.token.find(' ') != std::string::npos) return std::nullopt;
  }
  // The backup is the rest of the line, so its path may hold blanks.
  entry.backup = std::string(line.substr(backup_mark + kBackupMark.size()));
  return entry;
}

std::vector<std::string> log_lines(std::string_view log) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < log.size()) {
    std::size_t end = log.find('\n', at);
    // A last line without a newline still counts; the step to end + 1 then passes the size and
    // ends the loop.
    if (end == std::string_view::npos) end = log.size();
    std::string_view line = log.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    at = end + 1;
  }
  return lines;
}

}  // namespace zembra::board
