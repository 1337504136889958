#include "engine/io/Preferences.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Keeps a file we could not read out of the way of the next write, without replacing an
// earlier one: prefs.json.unreadable, then prefs.json.unreadable.2, ...
void MoveAside(const fs::path& file) {
    std::error_code error;
    fs::path target = file.string() + ".unreadable";
    for (int n = 2; fs::exists(target, error) && n < 1000; ++n)
        target = file.string() + ".unreadable." + std::to_string(n);
    fs::rename(file, target, error);
    if (error)
        log::Error("preferences: %s is unreadable and could not be moved aside: %s", file.c_str(),
                   error.message().c_str());
    else
        log::Warn("preferences: %s was unreadable; kept as %s, starting empty", file.c_str(),
                  target.c_str());
}

// The shortest decimal form of the float, so 0.1f is written as 0.1 and reads back exactly.
double AsWrittenDouble(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    // Widening 0.1f directly would give 0.10000000149011612, and that is what the file would show.
    return std::strtod(text, nullptr);
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file)
    : file_(std::move(file)), values_(std::make_unique<json>(json::object())) {
    files::RemoveLeftoverTemporaries(file_);
    files::RemoveLeftoverTemporaries(previousFile());
    std::error_code error;
    if (!fs::exists(file_, error) || ReadFrom(file_)) return;
    MoveAside(file_);
    if (fs::exists(previousFile(), error) && ReadFrom(previousFile())) {
        log::Warn("preferences: restored from %s", previousFile().c_str());
        dirty_ = true;
    }
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::ReadFrom(const fs::path& file) {
    std::optional<std::string> text = files::ReadText(file);
    if (!text) return false;
    json parsed = ParseJson(*text);
    if (!parsed.is_object()) return false;
    *values_ = std::move(parsed);
    return true;
}

// The file about to be replaced was written whole (or read whole): it becomes the
// previous version by a second name, which needs no room for its data on a full disk.
void PreferenceStore::KeepPrevious() const {
    // Named as a write's temporary file is, so a kill here leaves nothing the next start
    // does not clear.
    const fs::path link =
        previousFile().parent_path() / ("." + previousFile().filename().string() + ".tmp.link");
    std::error_code error;
    fs::remove(link, error);
    fs::create_hard_link(file_, link, error);
    if (!error) fs::rename(link, previousFile(), error);
    // A rename onto another name of the same file does nothing: the previous version is
    // this file already (the last write failed), and the second name goes.
    fs::remove(link, error);
}

namespace {
template <typename T>
bool Store(json& values, std::string_view key, T value) {
    auto it = values.find(key);
    json fresh(value);
    // The types are compared as well because nlohmann finds 1 equal to 1.0. Without that, SetFloat
    // of 1 over a stored integer 1 would change nothing, and GetFloat would go on returning its
    // fallback.
    if (it != values.end() && *it == fresh && it->type() == fresh.type()) return false;
    values[std::string(key)] = std::move(fresh);
    return true;
}
}  // namespace

void PreferenceStore::SetInt(std::string_view key, int value) {
    dirty_ |= Store(*values_, key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    dirty_ |= Store(*values_, key, AsWrittenDouble(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (value.size() > kMostStringBytes) {
        log::Error("preferences: %zu bytes for \"%.*s\" refused", value.size(),
                   static_cast<int>(std::min<std::size_t>(key.size(), 64)), key.data());
        return;
    }
    dirty_ |= Store(*values_, key, std::string(value));
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_->find(key);
    return it == values_->end() ? fallback : JsonInt(*it).value_or(fallback);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_->find(key);
    return it != values_->end() && it->is_number_float() ? static_cast<float>(it->get<double>())
                                                         : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_->find(key);
    return it != values_->end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

std::optional<json> PreferenceStore::GetValue(std::string_view key) const {
    auto it = values_->find(key);
    if (it == values_->end()) return std::nullopt;
    return *it;
}

std::optional<json> PreferenceStore::GetPreviousValue(std::string_view key) const {
    const std::optional<std::string> text = files::ReadText(previousFile());
    if (!text) return std::nullopt;
    const json previous = ParseJson(*text);
    if (!previous.is_object()) return std::nullopt;
    auto it = previous.find(key);
    if (it == previous.end()) return std::nullopt;
    return *it;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_->contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_->find(key);
    if (it == values_->end()) return;
    values_->erase(it);
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    if (!dirty_) return true;
    // Strings that are not valid UTF-8 are written with replacement characters rather than
    // failing the whole write.
    const std::string text =
        values_->dump(2, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace) + "\n";
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    std::error_code missing;
    if (!error && fs::is_regular_file(file_, missing)) KeepPrevious();
    if (error || !files::WriteAtomically(file_, text)) {
        retry_.Failed(now_);
        return false;
    }
    retry_.Succeeded();
    dirty_ = false;
    return true;
}

bool PreferenceStore::FlushWhenDue(double now) {
    now_ = now;
    if (!dirty_) return true;
    return retry_.Due(now) && Flush();
}

// --- the engine's store ------------------------------------------------------------------

namespace {
PreferenceStore* g_store = nullptr;

PreferenceStore& Current() {
    assert(g_store && "no engine is running");
    return *g_store;
}
}  // namespace

void Preferences::SetStore(PreferenceStore* store) {
    g_store = store;
}

void Preferences::SetInt(std::string_view key, int value) {
    Current().SetInt(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
int Preferences::GetInt(std::string_view key, int fallback) {
    return Current().GetInt(key, fallback);
}
float Preferences::GetFloat(std::string_view key, float fallback) {
    return Current().GetFloat(key, fallback);
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Current().GetString(key, fallback);
}
std::optional<nlohmann::json> Preferences::GetValue(std::string_view key) {
    return Current().GetValue(key);
}
std::optional<nlohmann::json> Preferences::GetPreviousValue(std::string_view key) {
    return Current().GetPreviousValue(key);
}
bool Preferences::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void Preferences::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
bool Preferences::Flush() {
    return Current().Flush();
}
bool Preferences::SavesFailing() {
    return Current().failing();
}

}  // namespace engine
