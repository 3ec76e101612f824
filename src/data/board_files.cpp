/*
 * Reads and writes whole fixed-size records of two board files by number. Both classes pass the
 * number on unchanged to their record file and move the raw bytes of a record, leaving the meaning
 * of the fields to the record types.
 */
#include "data/board_files.h"

#include <string>

namespace zembra::data {
namespace {

// A directory is a plain prefix: the name follows it at once.
std::string in_dir(std::string_view dir, std::string_view name) {
  // The caller supplies the closing separator: "C:\SF\" gives C:\SF\SFMCONF.DAT, but "C:\SF" would
  // give C:\SFSFMCONF.DAT.
  return std::string(dir) + std::string(name);
}

}  // namespace

ConferenceFile::ConferenceFile(std::string_view spitfire_dir)
    : file_(in_dir(spitfire_dir, kConferenceFileName), ConferenceRecord::kSize) {}

ConferenceRecord ConferenceFile::read(long n) const {
  ConferenceRecord record;
  file_.read_into(n, record.bytes);
  return record;
}

void ConferenceFile::write(long n, const ConferenceRecord& record) {
  file_.write(n, record.bytes);
}

CircuitNetTable::CircuitNetTable(std::string_view circuitnet_dir)
    : file_(in_dir(circuitnet_dir, kCircuitNetFileName), CircuitNetEntry::kSize) {}

CircuitNetEntry CircuitNetTable::read(long n) const {
  CircuitNetEntry entry;
  file_.read_into(n, entry.bytes);
  return entry;
}

void CircuitNetTable::write(long n, const CircuitNetEntry& entry) {
  file_.write(n, entry.bytes);
}

}  // namespace zembra::data
