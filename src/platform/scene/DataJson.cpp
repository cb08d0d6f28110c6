#include "platform/scene/DataJson.h"

#include <algorithm>
#include <vector>

#include "platform/core/Json.h"

namespace platform {
namespace {

// Backs off to the start of a UTF-8 sequence so a cut never splits one.
size_t utf8Cut(std::string_view s, size_t at) {
    while (at > 0 && at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    return at;
}

// Builds the document with the library's own builder, and keeps the place
// being read (keys, indexes, the "name" and "type" seen so far) so a fault
// can say where it is in scene terms.
class TrackingReader {
public:
    explicit TrackingReader(Json& out) : dom_(out, false) {}

    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return value() && dom_.number_float(v, s); }
    bool string(Json::string_t& v) {
        if (!stack_.empty() && !stack_.back().isArray) {
            Frame& f = stack_.back();
            if (f.key == "name") f.name = clipText(v, 60);
            else if (f.key == "type") f.type = clipText(v, 60);
        }
        return value() && dom_.string(v);
    }
    bool binary(Json::binary_t& v) { return value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool key(Json::string_t& k) {
        stack_.back().key = clipText(k, 60);
        return dom_.key(k);
    }
    bool end_object() { stack_.pop_back(); return dom_.end_object(); }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_array() { stack_.pop_back(); return dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        // The library gives the place after the token; the line names its start.
        position_ = position >= token.size() ? position - token.size() : 0;
        if (ex.id == 406) message_ = "number too large for a double: " + clipText(token, 40);
        else message_ = "malformed JSON: " + clipText(ex.what(), 300);
        place_ = where(true);
        return false;
    }

    bool failed() const { return !message_.empty(); }
    std::string describe(std::string_view text) const {
        size_t line = 1, column = 1;
        const size_t end = std::min(position_, text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') { ++line; column = 1; }
            else ++column;
        }
        std::string s = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
        if (!place_.empty()) s += place_ + ": ";
        return s + message_;
    }

private:
    struct Frame {
        bool isArray = false;
        size_t index = 0;      // arrays: the element being read
        std::string key;       // objects: the key being read
        std::string name, type;
    };

    bool open(bool isArray) {
        if (!value()) return false;
        if (stack_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
            message_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            place_ = where(false);
            return false;
        }
        stack_.push_back({isArray, 0, {}, {}, {}});
        return true;
    }
    // Counts an element of the enclosing array (done before the element is read).
    bool value() {
        if (!stack_.empty() && stack_.back().isArray) ++stack_.back().index;
        return true;
    }

    // "/Level1/Pump: RefHolder.target[2]" or, outside scene objects,
    // "scenes[3].file". A value the reader failed on was not counted yet
    // (`faultyValue`); an array or object it was opening was.
    std::string where(bool faultyValue) const {
        std::string objectPath, component, field;
        for (size_t i = 0; i < stack_.size(); ++i) {
            const Frame& f = stack_[i];
            if (f.isArray) {
                const bool innermost = i + 1 == stack_.size();
                const size_t index = faultyValue && innermost ? f.index : (f.index ? f.index - 1 : 0);
                if (!field.empty()) field += "[" + std::to_string(index) + "]";
                continue;
            }
            // An object is a scene object when it is the value of "object" or
            // an element of "objects", "children" or "templates".
            const std::string* holder = nullptr;
            if (i >= 2 && stack_[i - 1].isArray && !stack_[i - 2].isArray) holder = &stack_[i - 2].key;
            else if (i >= 1 && !stack_[i - 1].isArray) holder = &stack_[i - 1].key;
            const bool sceneObject = holder && (*holder == "objects" || *holder == "children" ||
                                                *holder == "templates" || *holder == "object");
            const bool componentEntry = holder && *holder == "components" && i >= 1 && stack_[i - 1].isArray;
            if (sceneObject) {
                objectPath += "/" + (f.name.empty() ? std::string("?") : f.name);
                component.clear();
                field = f.key;
            } else if (componentEntry) {
                component = f.type.empty() ? std::string("?") : f.type;
                field = f.key;
            } else if (i == 0) {
                field = f.key;
            } else {
                if (!f.key.empty()) field += (field.empty() ? "" : ".") + f.key;
            }
        }
        std::string s = objectPath;
        if (!component.empty()) s += (s.empty() ? "" : ": ") + component + (field.empty() ? "" : "." + field);
        else if (!field.empty()) s += (s.empty() ? "" : ": ") + field;
        return s;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Frame> stack_;
    size_t position_ = 0;
    std::string message_, place_;
};

}  // namespace

bool parseDataJson(std::string_view text, Json& out, std::string& error) {
    Json doc;
    TrackingReader reader(doc);
    const bool ok = Json::sax_parse(text, &reader, Json::input_format_t::json, true, true);
    if (!ok || reader.failed()) {
        error = reader.failed() ? reader.describe(text) : "malformed JSON";
        return false;
    }
    out = std::move(doc);
    return true;
}

std::string clipText(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::string s(text.substr(0, utf8Cut(text, limit)));
    return s + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string clipLine(std::string_view line, size_t limit) {
    if (line.size() <= limit) return std::string(line);
    const size_t head = utf8Cut(line, limit * 2 / 3);
    const size_t tailStart = utf8Cut(line, line.size() - limit / 3);
    return std::string(line.substr(0, head)) + " ... [" + std::to_string(tailStart - head) + " bytes cut] ... " +
           std::string(line.substr(tailStart));
}

}  // namespace platform
