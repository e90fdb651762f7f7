/*
 * Keeps one table per culture and answers key lookups from the current one, then English, then the
 * key itself. loadTables or setTable fills the tables, changeLanguage switches between them and
 * calls the listeners, and warned_ remembers which gaps were logged. Switching does not require a
 * table: a known culture without one simply falls through to English.
 */
#include "kits/localization/localization.h"


#include "runtime/core/log.h"

namespace tw::loc {

Localization::Localization(Log& log) : log_(log) {}

LoadReport Localization::loadTables(const std::filesystem::path& langDir) {
  LoadReport report;
  for (std::string_view culture : kCultures) {
    const auto file = langDir / (std::string(culture) + ".json");
    TableLoad load = loadLanguageTable(file);
    if (!load.ok()) {
      report.problems.push_back(load.failure().message());
      // On a reload, a culture whose file now fails loses its earlier table too, so its texts come
      // from English rather than from outdated entries.
      if (auto stale = tables_.find(culture); stale != tables_.end()) tables_.erase(stale);
      continue;
    }
    for (auto& problem : load->problems) report.problems.push_back(std::move(problem));
    tables_.insert_or_assign(std::string(culture), std::move(load->table));
  }
  for (const auto& problem : report.problems) log_.warning("localization: " + problem);
  return report;
}

bool Localization::setTable(std::string_view culture, LanguageTable table) {
  if (!isKnownCulture(culture)) {
    log_.warning("localization: table for unknown culture \"" + std::string(culture) + "\" refused");
    return false;
  }
  tables_.insert_or_assign(std::string(culture), std::move(table));
  return true;
}

const LanguageTable* Localization::table(std::string_view culture) const {
  auto it = tables_.find(culture);
  return it == tables_.end() ? nullptr : &it->second;
}

bool Localization::changeLanguage(std::string_view culture) {
  if (!isKnownCulture(culture)) {
    warnOnce(std::string(culture) + "\n",
             "localization: unknown culture \"" + std::string(culture) + "\"; language stays " +
                 current_);
    return false;
  }
  if (culture == current_) return true;
  // Set before any listener runs, so a listener that calls text() already gets the new language.
  current_ = culture;

  // Walk a snapshot of the ids: a listener may remove itself or others, or add new ones, which
  // would invalidate an iterator over the live map. Removed ones are skipped; added ones wait
  // for the next change.
  std::vector<ListenerId> ids;
  ids.reserve(listeners_.size());
  for (const auto& [id, entry] : listeners_) ids.push_back(id);
  // Listeners receive a view of this copy, which stays valid even if one of them changes the
  // language again and reassigns current_.
  const std::string now = current_;
  for (ListenerId id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    Listener call = it->second.listener;  // a copy survives the listener removing itself
    call(now);
  }
  return true;
}

std::string Localization::text(std::string_view key) {
  if (const LanguageTable* own = table(current_)) {
    if (auto it = own->find(key); it != own->end()) return it->second;
  }
  if (current_ != kFallbackCulture) {
    if (const LanguageTable* english = table(kFallbackCulture)) {
      if (auto it = english->find(key); it != english->end()) {
        warnOnce(current_ + "\n" + std::string(key),
                 "localization: key \"" + std::string(key) + "\" missing in " + current_ +
                     "; showing English");
        return it->second;
      }
    }
  }
  // Uses the same form of key as the English fallback, such as "ja\nplay" for key "play" in "ja",
  // so a gap is logged once whichever way it was filled.
  warnOnce(current_ + "\n" + std::string(key),
           "localization: key \"" + std::string(key) + "\" missing in " + current_ +
               (current_ == kFallbackCulture ? "" : " and English") + "; showing the key");
  return std::string(key);
}

Localization::ListenerId Localization::addLanguageListener(Listener listener,
                                                           const Component* owner) {
  // Ids only count up, so a removed id is not handed out again, and the ordered map calls
  // listeners in the order they were added.
  const ListenerId id = nextListener_++;
  listeners_.emplace(id, Entry{std::move(listener), owner});
  return id;
}

void Localization::removeLanguageListener(ListenerId id) { listeners_.erase(id); }

void Localization::onComponentRemoved(World&, Component& component) {
  // An entry without an owner holds null and never matches here; it stays until
  // removeLanguageListener is called.
  std::erase_if(listeners_, [&](const auto& item) { return item.second.owner == &component; });
}

TextsByCulture Localization::textsByCulture() const {
  TextsByCulture out;
  for (const auto& [culture, entries] : tables_) {
    auto& texts = out[culture];
    texts.reserve(entries.size());
    for (const auto& [key, text] : entries) texts.push_back(text);
  }
  return out;
}

void Localization::warnOnce(std::string key, const std::string& line) {
  // insert reports true only for a key not yet in the set, so a repeat logs nothing.
  if (warned_.insert(std::move(key)).second) log_.warning(line);
}

}  // namespace tw::loc
