#pragma once
// --frame-report FILE: every frame's stage times as a CSV row, and at the end of the run a
// summary of the whole run (p50, p99, mean and max per stage, frames per second from the busy
// time). Written as frames close, so a run that is killed still leaves its rows.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/frame_timings.h"

namespace tw::app {

class FrameReport {
 public:
  // Opens the file and hooks into the world's frame timings; error() tells why it failed.
  FrameReport(FrameTimings& timings, const std::filesystem::path& file);
  ~FrameReport();  // finishes, if finish() was not called
  FrameReport(const FrameReport&) = delete;
  FrameReport& operator=(const FrameReport&) = delete;
  // Why the report could not be opened or written (a full disk stops it at the frame it hit).
  const std::string& error() const { return error_; }
  // Writes the summary and closes the file; error() afterwards covers the whole report.
  void finish();

 private:
  void row(const FrameSample& s);
  void writeFailed(const std::string& where);

  FrameTimings& timings_;
  std::FILE* out_ = nullptr;
  std::vector<FrameSample> samples_;
  std::filesystem::path file_;
  std::string error_;
};

// The summary lines of a set of frames, as written at the end of a report.
std::string summaryTable(std::vector<FrameSample> samples);

}  // namespace tw::app
