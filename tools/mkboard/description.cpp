/*
 * Turns the text of a board description into a BoardSpec in one pass over its lines. Blank lines
 * and comments are skipped, header lines set board-wide values, and any other line is cut at its
 * bars into one conference, added in the order of the text. A bad number or option throws
 * std::invalid_argument naming the line, so the caller gets a whole spec or none.
 */
#include "mkboard/description.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace zembra::mkboard {
namespace {

// The carriage return counts as a blank, so text with Windows line ends parses alike.
std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// A field is trimmed, unless it is quoted: "  Keeps its blanks ".
std::string field_value(std::string_view raw) {
  std::string text = trim(raw);
  // The size check keeps a lone quote from serving as both the opening and the closing one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The loop runs one step past the end to add the last part. Empty parts are kept: "a||b" gives
  // three, and empty text gives one, so fields[0] below always exists.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

BoardSpec parse_description(std::string_view text) {
  BoardSpec spec;
  int line_number = 0;
  for (const std::string& raw : split(text, '\n')) {
    ++line_number;
    const std::string line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    if (line == "circuitnet off") {
      spec.circuitnet = false;
      continue;
    }
    if (line.rfind("entries ", 0) == 0) {
      try {
        // stoi throws for text without a number and for one too large for an int; both end in the
        // message below.
        spec.circuitnet_entries = std::stoi(line.substr(8));
      } catch (const std::exception&) {
        throw std::invalid_argument("line " + std::to_string(line_number) +
                                    ": entries needs a number");
      }
      continue;
    }
    const std::vector<std::string> fields = split(raw, '|');
    ConferenceSpec c;
    c.description = field_value(fields[0]);
    // A field that is absent leaves the default of ConferenceSpec; one that is present but blank
    // sets an empty string.
    if (fields.size() > 1) c.sf_net_id = field_value(fields[1]);
    if (fields.size() > 2) c.circuitnet_id = field_value(fields[2]);
    for (std::size_t i = 3; i < fields.size(); ++i) {
      const std::string option = trim(fields[i]);
      if (option == "nohst") {
        c.has_hst = false;
      } else if (option == "nofiles") {
        c.has_message_files = false;
      } else {
        throw std::invalid_argument("line " + std::to_string(line_number) + ": unknown option \"" +
                                    option + "\"");
      }
    }
    spec.conferences.push_back(std::move(c));
  }
  return spec;
}

}  // namespace zembra::mkboard
