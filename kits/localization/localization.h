#pragma once
// The world's screen texts: the current language, chosen by culture code, and the text of a key
// in it. Screens read texts through this one instance and listen for a change of language.
//
// Lookup order for a key: the current language's table, then English, then the key itself, so a
// gap in a translation shows English and a gap everywhere shows the key. Each gap is logged once
// per language and key, which keeps a screen that refreshes every frame from flooding the log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kits/localization/cultures.h"
#include "kits/localization/language_table.h"
#include "runtime/core/world_system.h"

namespace tw {
class Log;
}

namespace tw::loc {

// Culture code -> every text of its table, in key order. The same shape as the font set's input,
// so the atlas holds exactly the glyphs the tables use.
using TextsByCulture = std::map<std::string, std::vector<std::string>>;

struct LoadReport {
  std::vector<std::string> problems;  // each names the file, and the key where there is one
  bool ok() const { return problems.empty(); }
};

class Localization : public WorldSystem {
 public:
  using Listener = std::function<void(std::string_view culture)>;
  using ListenerId = uint64_t;

  // Starts in English with no tables; loadTables or setTable fills it.
  explicit Localization(Log& log);
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Reads <langDir>/<culture>.json for every culture in kCultures. Every problem is also written
  // to the log as a warning. A culture whose file is unusable keeps no table and shows English.
  [[nodiscard]] LoadReport loadTables(const std::filesystem::path& langDir);
  // Replaces one culture's table (tests, tools). An unknown culture is refused and logged.
  bool setTable(std::string_view culture, LanguageTable table);
  const LanguageTable* table(std::string_view culture) const;

  // Switches to a culture in kCultures and tells the listeners if the language really changed.
  // An unknown code leaves everything as it was and is logged once per code. Returns whether the
  // code was known.
  bool changeLanguage(std::string_view culture);
  const std::string& language() const { return current_; }

  // The key's text in the current language, with the fallbacks described above.
  std::string text(std::string_view key);

  // Called after every change of language with the new culture. A listener that belongs to a
  // component is dropped when that component is removed, so a screen cannot be called after it
  // is gone. A listener may add or remove listeners while being called.
  ListenerId addLanguageListener(Listener listener, const Component* owner = nullptr);
  void removeLanguageListener(ListenerId id);
  size_t listenerCount() const { return listeners_.size(); }

  TextsByCulture textsByCulture() const;

  void onComponentRemoved(World&, Component& component) override;

 private:
  struct Entry {
    Listener listener;
    const Component* owner = nullptr;
  };

  void warnOnce(std::string key, const std::string& line);

  Log& log_;
  std::string current_{kFallbackCulture};
  std::map<std::string, LanguageTable, std::less<>> tables_;
  std::map<ListenerId, Entry> listeners_;
  ListenerId nextListener_ = 1;
  std::set<std::string, std::less<>> warned_;  // "culture\nkey" or "culture\n" for unknown codes
};

// The one Localization of a world: created on first call, filled from content/lang and
// registered both as the world's system and as its service; later calls return the same one.
Localization& installLocalization(World& world);

}  // namespace tw::loc
