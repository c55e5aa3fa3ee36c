// RecordJson: the JSON writer of the backend records. A record lists its public fields in
// declared order through a Fields(writer) member; the writer turns them into one compact
// JSON object keyed by field name, in that order (nlohmann's ordered_json, kept out of
// this header): integers as numbers, booleans as true or false, texts as strings.
//   struct TovanUse { std::string id, gameName;
//       template <class W> void Fields(W& w) const { w("id", id); w("gameName", gameName); } };
//   RecordJson::ToJson(use)  ->  {"id":"...","gameName":"..."}
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class RecordJson {
  public:
    RecordJson();
    ~RecordJson();

    void operator()(const char* name, int value);
    void operator()(const char* name, std::int64_t value);
    void operator()(const char* name, bool value);
    void operator()(const char* name, float value);
    void operator()(const char* name, const std::string& value);

    // The object so far; text that is not valid UTF-8 is written with replacement characters.
    std::string Text() const;

    template <class Record>
    static std::string ToJson(const Record& record) {
        RecordJson writer;
        record.Fields(writer);
        return writer.Text();
    }

  private:
    struct Object;
    std::unique_ptr<Object> object_;
};
