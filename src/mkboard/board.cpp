/*
 * Builds a complete message board on disk from a BoardSpec: conference records, optional
 * CircuitNet entries, message files and an optional path file. A conference's number is its index
 * in the spec plus one, and the records, entries and message file names all follow that order.
 * demo_board supplies a ready-made spec, and path_lines gives the directories as the path file
 * lists them.
 */
#include "mkboard/board.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "board/message_base.h"

namespace zembra::mkboard {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMessageExtensions[] = {"DAT", "PTR", "IDX", "LMR"};

// An existing file is replaced. The stream is closed before it is tested, because buffered bytes
// may reach the disk only then, and a failure at that point would otherwise go unnoticed.
void write_file(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// An empty subdir means the board directory itself; joining an empty path would only add a
// trailing separator.
fs::path in_subdir(const fs::path& dir, const std::string& subdir) {
  return subdir.empty() ? dir : dir / subdir;
}

// Conference n's record. The flags vary with n, and the bytes nobody
// interprets (2 and 54..109) hold a pattern of n, so a test can see them
// travel with their record.
board::ConferenceRecord make_record(const ConferenceSpec& c, int n) {
  board::ConferenceRecord r;
  r.set_security_level(c.security_level);
  r.set_description(c.description);
  // The flags follow different remainders, so neighbouring conferences differ: number 1 gets
  // message access, delete unreceived and mark as sent, while number 2 gets delete old thread and
  // net route.
  r.set_message_access(n % 2 == 1);
  r.set_public_only(n % 3 == 0);
  r.set_user_delete(true);
  r.set_delete_unreceived(n % 4 == 1);
  r.set_days_to_hold(c.days_to_hold);
  r.set_delete_old_thread(n % 5 == 2);
  r.set_max_lines(c.max_lines);
  r.set_read_only(n % 7 == 3);
  r.set_allow_net_route(n % 2 == 0);
  r.set_mark_as_sent(n % 3 == 1);
  r.set_sf_net_id(c.sf_net_id);
  // The high bit keeps this byte from being zero, and the low seven bits carry the number:
  // conference 1 gives 0x81. The pattern repeats after 128 conferences.
  r.bytes[2] = static_cast<std::uint8_t>(0x80 | (n & 0x7F));
  for (std::size_t k = 54; k < 110; ++k) {
    const auto value = static_cast<std::uint8_t>(n * 31 + k);
    // The sum is cut to eight bits and a zero becomes 0xFF, so none of these bytes looks unset.
    // Conference 1 has 31 + 54 = 85 at byte 54; conference 5 reaches 155 + 101 = 256 at byte 101,
    // which wraps to zero and is stored as 0xFF.
    r.bytes[k] = value == 0 ? 0xFF : value;
  }
  return r;
}

// Records are laid end to end with no separator, so a record's place in the file follows from its
// number alone.
template <typename Record>
void append_bytes(std::string& out, const Record& record) {
  out.append(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
}

ConferenceSpec demo_conference(std::string description, std::string sf, std::string cn) {
  ConferenceSpec c;
  c.description = std::move(description);
  c.sf_net_id = std::move(sf);
  c.circuitnet_id = std::move(cn);
  return c;
}

}  // namespace

// The text names the conference and the extension but not the number, so after a rename a file
// still shows which conference it came from.
std::string message_file_contents(const ConferenceSpec& conference, std::string_view extension) {
  return "conference " + conference.description + " " + conference.sf_net_id + " " +
         conference.circuitnet_id + " " + std::string(extension) + "\r\n";
}

// Directories that already exist are kept and the files written here are overwritten, but other
// files from an earlier board stay. A failed write throws and leaves what was written before it.
void write_board(const fs::path& dir, const BoardSpec& spec) {
  const fs::path spitfire = in_subdir(dir, spec.spitfire_subdir);
  const fs::path messages = in_subdir(dir, spec.message_subdir);
  fs::create_directories(spitfire);
  fs::create_directories(messages);

  std::string records;
  for (std::size_t i = 0; i < spec.conferences.size(); ++i) {
    append_bytes(records, make_record(spec.conferences[i], static_cast<int>(i + 1)));
  }
  write_file(spitfire / "SFMCONF.DAT", records);

  if (spec.circuitnet) {
    const fs::path circuitnet = in_subdir(dir, spec.circuitnet_subdir);
    fs::create_directories(circuitnet);
    // The spec may ask for a table shorter or longer than the conference list. A negative count
    // becomes 0 and gives an empty file; with no count there is one entry per conference.
    const std::size_t count = spec.circuitnet_entries
                                  ? static_cast<std::size_t>(std::max(0, *spec.circuitnet_entries))
                                  : spec.conferences.size();
    std::string entries;
    for (std::size_t i = 0; i < count; ++i) {
      board::CircuitNetEntry entry;
      // Entries past the last conference get an empty id instead of reading beyond the list.
      entry.set_circuitnet_id(i < spec.conferences.size() ? spec.conferences[i].circuitnet_id
                                                          : std::string());
      append_bytes(entries, entry);
    }
    write_file(circuitnet / "CNCONFS.CFG", entries);
  }

  for (std::size_t i = 0; i < spec.conferences.size(); ++i) {
    const ConferenceSpec& c = spec.conferences[i];
    // Such a conference still has its record and its number, so the numbers of later ones do not
    // shift.
    if (!c.has_message_files) continue;
    // The dot is passed as the ending, so the stem already carries it and only the bare extension
    // is added below.
    const std::string stem = board::message_file_name(static_cast<int>(i + 1), ".");
    for (std::string_view ext : kMessageExtensions) {
      write_file(messages / (stem + std::string(ext)), message_file_contents(c, ext));
    }
    if (c.has_hst) write_file(messages / (stem + "HST"), message_file_contents(c, "HST"));
  }

  if (spec.write_path_file) {
    std::string text;
    for (const std::string& line : path_lines(dir, spec)) text += line + "\r\n";
    write_file(dir / "ZCONFIG.CFG", text);
  }
}

BoardSpec demo_board() {
  BoardSpec spec;
  // The descriptions include awkward cases for sorting and display: a duplicate (numbers 4 and
  // 14), a leading blank, lower-case initials and control bytes. Number 16 has no CircuitNet id.
  spec.conferences = {
      demo_conference("Main Board", "SF-MAIN", "CN.MAIN"),
      demo_conference("Ham Radio Operators", "SF-HAM", "CN.HAMRADIO"),
      demo_conference("gardening in small spaces", "SF-GARDEN", "CN.GARDEN"),
      demo_conference("Trading Post", "SF-TRADE1", "CN.TRADE"),
      demo_conference("Astronomy Nights", "SF-ASTRO", "CN.ASTRO"),
      demo_conference(" Operator Notices", "SF-NOTICE", "CN.NOTICE"),
      demo_conference("Model Railroads", "SF-RAIL", "CN.RAILS"),
      demo_conference("Control \x01 Bytes \x07 Here \x1B[2J", "SF-ODD", "CN.ODD"),
      demo_conference("Fishing Tales", "SF-FISH", "CN.FISHING"),
      demo_conference("Used Cars For Sale", "SF-CARS", "CN.AUTOS"),
      demo_conference("Chess by Mail", "SF-CHESS", "CN.CHESS"),
      demo_conference("recipes and kitchen talk", "SF-COOK", "CN.COOKING"),
      demo_conference("Amateur Weather Watch", "SF-WX", "CN.WEATHER"),
      demo_conference("Trading Post", "SF-TRADE2", "CN.SWAPMEET"),
      demo_conference("Woodworking Shop", "SF-WOOD", "CN.WOODSHOP"),
      demo_conference("Local Events", "SF-EVENTS", ""),
      demo_conference("Pets and Their People", "SF-PETS", "CN.PETS"),
      demo_conference("Zoning Board Watch", "SF-ZONE", "CN.CIVIC"),
      demo_conference("Classic Films", "SF-FILMS", "CN.MOVIES"),
      demo_conference("Bicycle Touring", "SF-BIKE", "CN.CYCLING"),
      demo_conference("Genealogy Research", "SF-GENE", "CN.ROOTS"),
      demo_conference("Programming in Pascal", "SF-PASCAL", "CN.PASCAL"),
      demo_conference("Aquarium Keepers", "SF-FISHTANK", "CN.AQUARIUM"),
      demo_conference("Science Fiction Readers", "SF-SCIFI", "CN.SCIFI"),
      demo_conference("beekeeping", "SF-BEES", "CN.BEES"),
      demo_conference("Home Repair Help", "SF-REPAIR", "CN.FIXIT"),
      demo_conference("Vintage Computers", "SF-VINTAGE", "CN.OLDIRON"),
      demo_conference("Quilting Circle", "SF-QUILT", "CN.QUILTS"),
      demo_conference("Board Games", "SF-GAMES", "CN.BOARDGAME"),
      demo_conference("Photography", "SF-PHOTO", "CN.PHOTO"),
      demo_conference("Job Listings", "SF-JOBS", "CN.JOBS"),
      demo_conference("Hiking and Camping", "SF-HIKE", "CN.OUTDOORS"),
      demo_conference("Music Makers", "SF-MUSIC", "CN.MUSIC"),
      demo_conference("Investing Basics", "SF-MONEY", "CN.FINANCE"),
      demo_conference("Teen Lounge", "SF-TEENS", "CN.TEENS"),
      demo_conference("Kites and Gliders", "SF-KITES", "CN.KITES"),
      demo_conference("Electronics Bench", "SF-ELEC", "CN.ELECTRON"),
      demo_conference("Poetry Corner", "SF-POETRY", "CN.POETRY"),
      demo_conference("New Users Start Here", "SF-NEWBIE", "CN.NEWUSERS"),
      demo_conference("Xtra Files Requests", "SF-XFILES", "CN.FILEREQ"),
  };
  for (std::size_t i = 0; i < spec.conferences.size(); ++i) {
    ConferenceSpec& c = spec.conferences[i];
    // The index counts from 0, so conferences 5, 11, 17 and so on have no HST file.
    c.has_hst = i % 6 != 4;
    c.security_level = static_cast<std::int16_t>(10 + (i % 4) * 10);
    c.days_to_hold = static_cast<std::int16_t>(15 + (i % 5) * 15);
    // Every third conference, from the first, gets 99 lines; the others get 50 plus their index,
    // so conference 2 gets 51.
    c.max_lines = static_cast<std::int16_t>(i % 3 == 0 ? 99 : 50 + i);
  }
  return spec;
}

// Paths are made absolute and normalized, with forward slashes and one slash at the end. The order
// is fixed: conference file, messages, CircuitNet, with NONE in the last place when the board has
// no CircuitNet.
std::vector<std::string> path_lines(const fs::path& dir, const BoardSpec& spec) {
  const fs::path base = fs::absolute(dir);
  auto line = [&](const std::string& subdir) {
    std::string text = in_subdir(base, subdir).lexically_normal().generic_string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
  };
  return {line(spec.spitfire_subdir), line(spec.message_subdir),
          spec.circuitnet ? line(spec.circuitnet_subdir) : std::string("NONE")};
}

}  // namespace zembra::mkboard
