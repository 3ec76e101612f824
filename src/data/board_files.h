#pragma once
// The conference file and the CircuitNet table on top of the record file.
#include <string_view>

#include "data/circuitnet_entry.h"
#include "data/conference_record.h"
#include "host/record_file.h"

namespace zembra::data {

inline constexpr std::string_view kConferenceFileName = "SFMCONF.DAT";
inline constexpr std::string_view kCircuitNetFileName = "CNCONFS.CFG";

class ConferenceFile {
 public:
  // The file is spitfire_dir followed at once by SFMCONF.DAT.
  explicit ConferenceFile(std::string_view spitfire_dir);
  long record_count() const { return file_.record_count(); }
  ConferenceRecord read(long n) const;  // zeros past the end
  void write(long n, const ConferenceRecord& record);
  host::RecordFile& file() { return file_; }

 private:
  host::RecordFile file_;
};

class CircuitNetTable {
 public:
  // The file is circuitnet_dir followed at once by CNCONFS.CFG.
  explicit CircuitNetTable(std::string_view circuitnet_dir);
  long entry_count() const { return file_.record_count(); }
  CircuitNetEntry read(long n) const;  // zeros past the end
  void write(long n, const CircuitNetEntry& entry);
  host::RecordFile& file() { return file_; }

 private:
  host::RecordFile file_;
};

}  // namespace zembra::data
