// The saved-state store's memory side: typed reads and writes, change tracking, and handing
// each frame's changes to the backing file in one commit.
#include "platform/store/store.h"

#include "platform/data/utf8_text.h"
#include "platform/log/log.h"
#include "platform/store/store_file.h"

#include <algorithm>
#include <bit>
#include <system_error>

namespace kerbside {
namespace {

// Same type and same value; floats compare by their bits so that NaN equals itself and
// -0.0 differs from 0.0, matching what the file would hold.
bool sameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

const char* typeName(const StoreValue& v) {
    static const char* const names[] = {"an int", "a float", "a string", "bytes"};
    return names[v.index()];
}

} // namespace

// A key that holds another type reads as the default, as a missing key does; the first such
// read of a key says so once, since it usually means a stale or hand-edited save.
template <typename T> const T* Store::read(std::string_view key, const char* wanted) const {
    if (readWatcher) readWatcher(key);
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    if (wrongTypeReported_.insert(std::string(key)).second)
        logging::warning("saved key \"" + std::string(key) + "\" holds " + typeName(it->second) +
                         ", read as " + wanted + ": using the default");
    return nullptr;
}

Store::Store() = default;

Store::~Store() {
    if (!file_) return;
    commitFrame();
    if (pendingClear_ || !pending_.empty())
        logging::error("save file \"" + file_->path().string() + "\": " +
                       std::to_string(pending_.size()) + " changed keys could not be saved");
}

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, std::string* error,
                                   std::chrono::milliseconds busyWait) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        if (error)
            *error = "cannot create the save folder \"" + file.parent_path().string() +
                     "\": " + ec.message();
        return nullptr;
    }
    auto store = std::make_unique<Store>();
    store->file_ = StoreFile::open(file, busyWait, store->values_, error);
    if (!store->file_) return nullptr;
    return store;
}

const std::filesystem::path& Store::setAsideFile() const {
    static const std::filesystem::path none;
    return file_ ? file_->setAside() : none;
}

const std::filesystem::path& Store::filePath() const {
    static const std::filesystem::path none;
    return file_ ? file_->path() : none;
}

std::int32_t Store::getInt(std::string_view key, std::int32_t fallback) const {
    const auto* v = read<std::int32_t>(key, "an int");
    return v ? *v : fallback;
}

float Store::getFloat(std::string_view key, float fallback) const {
    const auto* v = read<float>(key, "a float");
    return v ? *v : fallback;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
    const auto* v = read<std::string>(key, "a string");
    return v ? *v : std::string(fallback);
}

std::vector<std::uint8_t> Store::getBytes(std::string_view key) const {
    const auto* v = read<StoreBytes>(key, "bytes");
    return v ? v->data : std::vector<std::uint8_t>{};
}

bool Store::hasKey(std::string_view key) const {
    if (readWatcher) readWatcher(key);
    return values_.find(key) != values_.end();
}

void Store::setInt(std::string_view key, std::int32_t value) {
    write(key, value);
}
void Store::setFloat(std::string_view key, float value) {
    write(key, value);
}
void Store::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}
void Store::setBytes(std::string_view key, std::vector<std::uint8_t> value) {
    write(key, StoreBytes{std::move(value)});
}

bool Store::getBool(std::string_view key, bool fallback) const {
    return getInt(key, fallback ? 1 : 0) == 1;
}

void Store::setBool(std::string_view key, bool value) {
    setInt(key, value ? 1 : 0);
}

void Store::deleteAll() {
    // Development switches clear every frame; once memory and file are empty (or a clear is
    // already pending) that costs nothing.
    if (values_.empty() && (!file_ || pendingClear_ || !file_->mayHoldRows())) return;
    values_.clear();
    pending_.clear();
    if (file_) pendingClear_ = true;
}

void Store::commitFrame() {
    if (!file_ || (!pendingClear_ && pending_.empty())) return;
    std::sort(pending_.begin(), pending_.end());
    pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
    if (!file_->commit(pendingClear_, pending_)) {
        fault_ = file_->lastFault();
        faultText_ = file_->lastFailure();
        return;
    }
    pending_.clear();
    pendingClear_ = false;
    ++commits_;
    fault_ = SaveFault::None;
    faultText_.clear();
}

void Store::write(std::string_view key, StoreValue value) {
    // The file's key and text columns hold text: bytes that are not UTF-8 would come back
    // as something else, or break what reads them.
    const auto* text = std::get_if<std::string>(&value);
    if (!validUtf8(key) || (text && !validUtf8(*text))) {
        std::string shown = typedText(key);
        if (notTextReported_.insert(std::string(key)).second)
            logging::error("the save store refused to write key \"" + shown +
                           "\": " + (validUtf8(key) ? "its value is" : "the key is") +
                           " not valid UTF-8 text");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (sameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    if (file_) pending_.push_back(&*it);
}

} // namespace kerbside
