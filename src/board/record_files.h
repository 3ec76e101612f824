#pragma once
// The conference file and the CircuitNet table: a record file of one kind of
// record each, read and written whole.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "host/record_file.h"

namespace zembra::board {

inline constexpr std::string_view kConferenceFileName = "SFMCONF.DAT";
inline constexpr std::string_view kCircuitNetFileName = "CNCONFS.CFG";

template <class Record>
class RecordsOf {
 public:
  // The file is the directory text followed at once by the file name.
  RecordsOf(std::string_view dir, std::string_view name, host::Intent intent)
      : file_(std::string(dir) + std::string(name), Record::kSize, intent) {}
  long count() const { return file_.record_count(); }
  Record read(long n) const {  // zeros past the end
    Record record;
    file_.read_into(n, record.bytes);
    return record;
  }
  // Records first, first + 1, ... as many as out holds, in one read.
  void read_run(long first, std::span<Record> out) const {
    static_assert(sizeof(Record) == Record::kSize, "records lie side by side");
    file_.read_run(first,
                   {reinterpret_cast<std::uint8_t*>(out.data()), out.size() * Record::kSize});
  }
  void write(long n, const Record& record) { file_.write(n, record.bytes); }
  host::RecordFile& file() { return file_; }
  const host::RecordFile& file() const { return file_; }

 private:
  host::RecordFile file_;
};

class ConferenceFile : public RecordsOf<ConferenceRecord> {
 public:
  explicit ConferenceFile(std::string_view spitfire_dir,
                          host::Intent intent = host::Intent::kChange)
      : RecordsOf(spitfire_dir, kConferenceFileName, intent) {}
};

class CircuitNetTable : public RecordsOf<CircuitNetEntry> {
 public:
  explicit CircuitNetTable(std::string_view circuitnet_dir,
                           host::Intent intent = host::Intent::kChange)
      : RecordsOf(circuitnet_dir, kCircuitNetFileName, intent) {}
};

}  // namespace zembra::board
