#include "cli/change_output.h"

#include <nlohmann/json.hpp>

#include "cli/exit_codes.h"

namespace zembra::cli {
namespace {

// Under --json the results' stream is standard error too.
Console texts_console(const Console& console, bool json) {
  return Console{
      json ? console.err : console.out, console.err,        console.utf8, console.input_is_terminal,
      console.error_is_terminal,        console.read_answer};
}

}  // namespace

ChangeOutput::ChangeOutput(const Console& console, bool json)
    : data_(console.out), texts_(texts_console(console, json)), json_(json) {}

void ChangeOutput::moved(const std::vector<board::Move>& moves) {
  print(moves, nullptr, 0);
}

void ChangeOutput::print(const std::vector<board::Move>& moves, const char* key,
                         std::int16_t conference) {
  if (!json_ || printed_) return;
  printed_ = true;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const board::Move& move : moves) list.push_back({{"from", move.from}, {"to", move.to}});
  nlohmann::ordered_json object{{"moved", list}};
  if (key) object[key] = nlohmann::ordered_json::array({conference});
  data_ << object.dump() << '\n' << std::flush;
}

void ChangeOutput::changed(const std::optional<board::Change>& change) {
  if (!change) return;
  const board::Effect& effect = change->effect;
  switch (effect.kind) {
    case board::Effect::Kind::kSwap:
      moved({{effect.swap.x, effect.swap.y}, {effect.swap.y, effect.swap.x}});
      return;
    case board::Effect::Kind::kMoves:
      moved(effect.moves);
      return;
    // The conference taken out, or put back by an undo, has a number on one
    // side only: it is named apart, so "moved" keeps one shape.
    case board::Effect::Kind::kDelete:
      print(effect.moves, "deleted", effect.conference);
      return;
    case board::Effect::Kind::kInsert:
      print(effect.moves, "restored", effect.conference);
      return;
    case board::Effect::Kind::kWrite:
      moved({});
      return;
  }
}

void ChangeOutput::finish(int exit_code) {
  if (exit_code != kUsage) moved({});
}

}  // namespace zembra::cli
