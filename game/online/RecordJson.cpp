// The record writer over nlohmann's insertion-ordered JSON.
#include "game/online/RecordJson.h"

#include <nlohmann/json.hpp>

// Gathers named values in a JSON object and dumps it as text. A name written twice keeps its first
// place and takes the later value.
struct RecordJson::Object {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

RecordJson::RecordJson() : object_(std::make_unique<Object>()) {}
// Defined here because unique_ptr can delete Object only where the type is complete.
RecordJson::~RecordJson() = default;

void RecordJson::operator()(const char* name, int value) { object_->json[name] = value; }
void RecordJson::operator()(const char* name, std::int64_t value) { object_->json[name] = value; }
void RecordJson::operator()(const char* name, bool value) { object_->json[name] = value; }
void RecordJson::operator()(const char* name, float value) { object_->json[name] = value; }
void RecordJson::operator()(const char* name, const std::string& value) {
    object_->json[name] = value;
}

std::string RecordJson::Text() const {
    // The -1 keeps the text on one line, and false leaves characters such as "中国" unescaped.
    // Without `replace`, dump would throw on invalid UTF-8.
    return object_->json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
