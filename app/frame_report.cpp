/*
 * Streams frame timings to a CSV file and closes it with statistics over the whole run. The
 * constructor writes the header and installs a sink that passes each sample to row(), which both
 * writes it and keeps it in memory. finish() removes the sink, computes the summary from the kept
 * samples and closes the file. The first error is remembered, and it stops further rows and the
 * summary.
 */
#include "app/frame_report.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tw::app {

FrameReport::FrameReport(FrameTimings& timings, const std::filesystem::path& file) : timings_(timings), file_(file) {
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    error_ = "cannot write frame report '" + file.string() + "': " + std::strerror(errno);
    return;
  }
  samples_.reserve(36000);  // ten minutes at 60 frames a second before the vector grows
  std::fputs("frame", out_);
  for (std::size_t s = 0; s < kFrameStageCount; ++s)
    std::fprintf(out_, ",%s_ms", frameStageName(static_cast<FrameStage>(s)).data());
  std::fputs(",busy_ms\n", out_);
  // The sink captures this object, so it must be removed before the object goes away; finish()
  // does that, and the destructor calls it.
  timings_.setSink([this](const FrameSample& s) { row(s); });
}

FrameReport::~FrameReport() { finish(); }

void FrameReport::finish() {
  // Covers a file that never opened and a second call, such as the destructor's after an explicit
  // finish().
  if (!out_) return;
  timings_.setSink({});
  if (error_.empty()) {
    std::fputs("\n", out_);
    std::fputs(summaryTable(std::move(samples_)).c_str(), out_);
    if (std::fflush(out_) != 0) writeFailed("its summary");
  }
  // A close failure is reported only if nothing failed earlier, so the first cause is kept.
  if (std::fclose(out_) != 0 && error_.empty()) error_ = "frame report '" + file_.string() + "' could not be closed: " + std::strerror(errno);
  out_ = nullptr;
}

void FrameReport::writeFailed(const std::string& where) {
  error_ = "frame report '" + file_.string() + "' could not be written at " + where + ": " + std::strerror(errno);
}

void FrameReport::row(const FrameSample& s) {
  if (!error_.empty()) return;  // the rest would be missing rows with no word
  samples_.push_back(s);
  std::fprintf(out_, "%llu", static_cast<unsigned long long>(s.frame));
  for (float ms : s.ms) std::fprintf(out_, ",%.3f", static_cast<double>(ms));
  std::fprintf(out_, ",%.3f\n", static_cast<double>(s.busyMs()));
  // Flushing each row hands it to the system before the next frame; ferror also catches a failure
  // in the writes before the flush.
  if (std::fflush(out_) != 0 || std::ferror(out_)) writeFailed("frame " + std::to_string(s.frame));
}

std::string summaryTable(std::vector<FrameSample> samples) {
  const std::size_t n = samples.size();
  // One buffer serves every line; each use refills all n values before taking percentiles.
  std::vector<float> values(n);
  auto line = [&](const char* name, auto value) {
    double sum = 0;
    float max = 0;
    for (std::size_t i = 0; i < n; ++i) {
      values[i] = value(samples[i]);
      sum += values[i];
      max = std::max(max, values[i]);
    }
    // A run without frames gives a mean of 0 instead of dividing by zero.
    const double mean = n ? sum / static_cast<double>(n) : 0.0;
    const float p50 = percentile(values.data(), n, 50), p99 = percentile(values.data(), n, 99);
    char buf[160];
    std::snprintf(buf, sizeof buf, "summary,%s,%.3f,%.3f,%.3f,%.3f\n", name, static_cast<double>(p50),
                  static_cast<double>(p99), mean, static_cast<double>(max));
    return std::string(buf);
  };
  std::string out = "summary,stage,p50_ms,p99_ms,mean_ms,max_ms\n";
  for (std::size_t s = 0; s < kFrameStageCount; ++s)
    out += line(frameStageName(static_cast<FrameStage>(s)).data(), [s](const FrameSample& f) { return f.ms[s]; });
  out += line("busy", [](const FrameSample& f) { return f.busyMs(); });
  // Frames a second the work alone would allow (the cap's wait left out): the median, and the
  // 1% low from the 99th-percentile frame.
  for (std::size_t i = 0; i < n; ++i) values[i] = samples[i].busyMs();
  const float p50 = percentile(values.data(), n, 50), p99 = percentile(values.data(), n, 99);
  char fps[96];
  // A median busy time of 10 ms prints as 100.0 frames a second.
  std::snprintf(fps, sizeof fps, "summary,fps_p50,%.1f\nsummary,fps_1pct_low,%.1f\n",
                p50 > 0 ? 1000.0 / static_cast<double>(p50) : 0.0, p99 > 0 ? 1000.0 / static_cast<double>(p99) : 0.0);
  out += fps;
  char buf[64];
  std::snprintf(buf, sizeof buf, "summary,frames,%zu\n", n);
  return out + buf;
}

}  // namespace tw::app
