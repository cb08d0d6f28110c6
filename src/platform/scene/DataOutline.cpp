/*
 * Skims a prefab's JSON text in one forward pass and records its object tree as a flat list, then
 * answers questions about that list. DataOutline::read runs a Skimmer, whose document, object and
 * component methods descend only into the keys they want and skip the rest, and afterwards fills
 * in default names and paths. Parents stand before their children in the list, and both the path
 * pass and find rely on that order. Checks registered by component type live in one process-wide
 * table, which check looks up for each component.
 */
#include "platform/scene/DataOutline.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Bounds the recursion from object through members and elements back to object, and so the stack
// it uses. The root counts as depth 1, so 64 levels are read and a 65th is refused. Skipped values
// need no such bound, because skip counts brackets instead of recursing.
constexpr int kMaxOutlineDepth = 64;

// Bytes a skip has to look at; everything else (digits, spaces, letters)
// is passed over in a tight loop.
struct SpecialBytes {
    bool is[256] = {};
    constexpr SpecialBytes() {
        for (unsigned char c : {'"', '{', '}', '[', ']', '/'}) is[c] = true;
    }
};
constexpr SpecialBytes kSpecial;

// A cursor over the text: p_ only moves forward between begin_ and e_. It keeps pointers into the
// text and a reference to the outline, so both must outlive it. Each method that reads a value
// leaves p_ just past that value.
class Skimmer {
public:
    Skimmer(std::string_view text, DataOutline& out) : begin_(text.data()), p_(text.data()), e_(text.data() + text.size()), out_(out) {}

    bool run(std::string& error) {
        bool ok = document();
        if (!ok) error = error_.empty() ? "cannot be read" : error_;
        return ok;
    }

private:
    // Keeps only the first fault, since callers up the chain return false without replacing it.
    // The byte offset is where the cursor stood at that moment. Returning false lets a caller
    // write "return fail(...)".
    bool fail(const std::string& what) {
        if (error_.empty()) error_ = what + " (at byte " + std::to_string(p_ - begin_) + ")";
        return false;
    }

    // Loops because spaces and comments can follow each other in any order. A comment that is
    // never closed takes the cursor to the end, so the next step meets the end of the text instead
    // of reading the comment as data.
    void space() {
        for (;;) {
            while (p_ < e_ && static_cast<unsigned char>(*p_) <= ' ') ++p_;
            if (e_ - p_ >= 2 && p_[0] == '/' && p_[1] == '/') {
                const void* nl = std::memchr(p_, '\n', size_t(e_ - p_));
                p_ = nl ? static_cast<const char*>(nl) + 1 : e_;
                continue;
            }
            if (e_ - p_ >= 2 && p_[0] == '/' && p_[1] == '*') {
                const char* end = nullptr;
                for (const char* q = p_ + 2; q + 1 < e_; ++q) {
                    if (q[0] == '*' && q[1] == '/') { end = q + 2; break; }
                }
                p_ = end ? end : e_;
                continue;
            }
            return;
        }
    }

    // Skips spaces and comments first, even when the answer is false, but does not consume the
    // character itself; the caller steps over it.
    bool at(char c) {
        space();
        return p_ < e_ && *p_ == c;
    }

    // At a '"': past the string; its text into `out` when given.
    bool string(std::string* out) {
        // s stays at the first character of the string, so the backslash count below cannot run
        // back past the opening quote.
        const char* s = ++p_;
        for (;;) {
            const void* found = std::memchr(p_, '"', size_t(e_ - p_));
            if (!found) return fail("a string is not closed");
            const char* q = static_cast<const char*>(found);
            // A quote closes the string only after an even number of backslashes. In a\"b there is
            // one, so the quote is part of the text and the search goes on; in a\\" there are two,
            // an escaped backslash, and the quote closes.
            size_t backslashes = 0;
            while (q - backslashes > s && q[-1 - std::ptrdiff_t(backslashes)] == '\\') ++backslashes;
            p_ = q + 1;
            if (backslashes % 2 == 0) {
                if (out) unescape(std::string_view(s, size_t(q - s)), *out);
                return true;
            }
        }
    }

    // Turns the raw characters between the quotes into text. A lone backslash at the very end is
    // copied as it is.
    static void unescape(std::string_view raw, std::string& out) {
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\' || i + 1 >= raw.size()) { out += raw[i]; continue; }
            const char c = raw[++i];
            switch (c) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u':
                    // Names and tags are plain text; anything else is kept as written.
                    if (i + 4 < raw.size() && raw.substr(i + 1, 2) == "00") {
                        out += char(std::strtol(std::string(raw.substr(i + 1, 4)).c_str(), nullptr, 16));
                        i += 4;
                    } else {
                        out += "\\u";
                    }
                    break;
                default: out += c;  // \" \\ \/
            }
        }
    }

    // A number, true, false or null: its text.
    std::string_view scalar() {
        const char* s = p_;
        while (p_ < e_ && !std::strchr(",:]} \t\r\n/", *p_)) ++p_;
        return std::string_view(s, size_t(p_ - s));
    }

    // Past any value; containers by counting brackets (their contents unread).
    bool skip() {
        space();
        if (p_ >= e_) return fail("a value is missing");
        if (*p_ == '"') return string(nullptr);
        if (*p_ != '{' && *p_ != '[') {
            if (scalar().empty()) return fail("unexpected character");
            return true;
        }
        // The first byte is known to be an opening bracket, so depth is 1 before any closing one
        // is met. Both bracket kinds share the counter; which kind closes which is not compared.
        int depth = 0;
        while (p_ < e_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (!kSpecial.is[c]) { ++p_; continue; }
            switch (c) {
                case '"':
                    // Strings must be passed as a whole, or a bracket inside one, as in "a]b",
                    // would be counted.
                    if (!string(nullptr)) return false;
                    break;
                case '{':
                case '[':
                    ++depth;
                    ++p_;
                    break;
                case '}':
                case ']':
                    ++p_;
                    if (--depth == 0) return true;
                    break;
                default:  // '/': a comment, or a stray slash
                    // Comments are passed as a whole for the same reason: brackets or quotes
                    // inside them must not count.
                    if (e_ - p_ >= 2 && (p_[1] == '/' || p_[1] == '*')) space();
                    else ++p_;
            }
        }
        return fail("a list or object is not closed");
    }

    // Calls fn(key) for every member of the object at the cursor; fn reads
    // (or skips) the value.
    template <class F>
    bool members(F&& fn) {
        // fn is called with the cursor on the first byte of the value, spaces already skipped, and
        // must leave it just past the value. The text may have ended there, so fn has to test p_
        // against e_ before reading. A comma before the closing brace is a fault, because a key
        // must follow it.
        if (!at('{')) return fail("expected an object");
        ++p_;
        if (at('}')) { ++p_; return true; }
        for (;;) {
            if (!at('"')) return fail("expected a key");
            std::string key;
            if (!string(&key)) return false;
            if (!at(':')) return fail("expected ':'");
            ++p_;
            space();
            if (!fn(key)) return false;
            if (at(',')) { ++p_; continue; }
            if (at('}')) { ++p_; return true; }
            return fail("expected ',' or '}'");
        }
    }

    template <class F>
    bool elements(F&& fn) {
        // Works like members, without keys. After a comma fn runs again, so a trailing comma
        // reaches it with the cursor on ']', which skip reports as an unexpected character.
        if (!at('[')) return fail("expected a list");
        ++p_;
        if (at(']')) { ++p_; return true; }
        for (;;) {
            space();
            if (!fn()) return false;
            if (at(',')) { ++p_; continue; }
            if (at(']')) { ++p_; return true; }
            return fail("expected ',' or ']'");
        }
    }

    bool textInto(std::string& out) {
        // A value that is no string, such as null, is passed over and leaves out as it was.
        if (p_ < e_ && *p_ == '"') return string(&out);
        return skip();
    }

    // Looks for "object" among the top-level keys and skips the others. The root gets parent -1.
    // Text after the closing brace is not looked at.
    bool document() {
        bool found = false;
        bool ok = members([&](const std::string& key) {
            if (key != "object") return skip();
            found = true;
            return object(-1, 1);
        });
        if (ok && !found) return fail("the file holds no \"object\"");
        return ok;
    }

    bool object(int parent, int depth) {
        if (depth > kMaxOutlineDepth) return fail("objects nested too deep");
        if (!at('{')) return skip();
        // The object is added before its members are read, which puts it ahead of its children.
        // Its index is kept because the list grows while they are read.
        const int self = int(out_.objects.size());
        out_.objects.emplace_back();
        out_.objects[size_t(self)].parent = parent;
        return members([&](const std::string& key) {
            // Looked up again for each key: reading "children" adds to the vector and may move its
            // elements, so a reference held across keys could dangle.
            DataOutline::Object& o = out_.objects[size_t(self)];
            if (key == "name") return textInto(o.name);
            if (key == "tag") return textInto(o.tag);
            if (key == "prefab") return textInto(o.prefab);
            // A "components" or "children" value that is not a list falls through to skip and
            // counts as having none.
            if (key == "components" && p_ < e_ && *p_ == '[') return elements([&] { return component(self); });
            if (key == "children" && p_ < e_ && *p_ == '[') return elements([&] { return object(self, depth + 1); });
            return skip();
        });
    }

    bool component(int owner) {
        if (!at('{')) return skip();
        DataOutline::Component c;
        bool ok = members([&](const std::string& key) {
            // The type goes to its own member and does not appear among the fields. Of two equal
            // field names, the later plain value wins.
            if (key == "type") return textInto(c.type);
            if (p_ >= e_) return fail("a value is missing");
            if (*p_ == '"') {
                std::string s;
                if (!string(&s)) return false;
                c.fields[key] = s;
                return true;
            }
            // Nested values are passed over, so a check finds no entry for such a field.
            if (*p_ == '{' || *p_ == '[') return skip();
            const std::string_view v = scalar();
            if (v == "true" || v == "false") c.fields[key] = v == "true";
            else if (v == "null") c.fields[key] = nullptr;
            else {
                char* end = nullptr;
                const std::string text(v);
                const double d = std::strtod(text.c_str(), &end);
                // strtod must use up the whole text, so "12abc" is refused. The empty case needs
                // its own test, since there the end pointer equals the end of the text as well.
                if (v.empty() || end != text.c_str() + text.size()) return fail("unexpected value");
                c.fields[key] = d;
            }
            return true;
        });
        out_.objects[size_t(owner)].components.push_back(std::move(c));
        return ok;
    }

    const char* begin_;
    const char* p_;
    const char* e_;
    DataOutline& out_;
    std::string error_;
};

// A local static is built on first use, so checks can be registered from static initialisers in
// other source files whatever order those run in.
std::map<std::string, std::vector<DataOutline::Check>>& checks() {
    static std::map<std::string, std::vector<DataOutline::Check>> all;
    return all;
}

}  // namespace

// Earlier objects in out are dropped first. When the skim fails, out may hold the part read so
// far, so use it only after true.
bool DataOutline::read(std::string_view text, DataOutline& out, std::string& error) {
    out.objects.clear();
    Skimmer s(text, out);
    if (!s.run(error)) return false;
    for (size_t i = 0; i < out.objects.size(); ++i) {
        Object& o = out.objects[i];
        // Runs before the path is built, because the path uses the name. "Prefabs/Cars/Van" gives
        // "Van"; a prefab without a slash is used whole.
        if (o.name.empty() && !o.prefab.empty()) {
            // A prefab copy without a name takes the prefab's; its file's
            // last part is the name it is saved under.
            const size_t slash = o.prefab.rfind('/');
            o.name = slash == std::string::npos ? o.prefab : o.prefab.substr(slash + 1);
        }
        if (o.parent >= 0) {
            // The parent has a lower index, so its path is already final. The root's path is
            // empty, so its child A gets "A" and a child B of that gets "A/B".
            const std::string& up = out.objects[size_t(o.parent)].path;
            o.path = up.empty() ? o.name : up + "/" + o.name;
        }
    }
    return true;
}

// Walks one part at a time: from the root, "./A/B" ignores ".", moves to child A, then to its
// child B. ".." goes to the parent, and above the root that is -1, which ends the walk. An empty
// path returns from itself.
int DataOutline::find(int from, std::string_view relative) const {
    int at = from;
    while (!relative.empty() && at >= 0) {
        const size_t slash = relative.find('/');
        const std::string_view part = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") { at = objects[size_t(at)].parent; continue; }
        int next = -1;
        // Children come after their parent in the list, so the search can start behind it. Among
        // siblings of the same name the first wins.
        for (size_t i = size_t(at) + 1; i < objects.size(); ++i) {
            if (objects[i].parent == at && objects[i].name == part) { next = int(i); break; }
        }
        at = next;
    }
    return at;
}

// Follows parents upwards from the object itself, so an object is within itself.
bool DataOutline::isWithin(int object, int ancestor) const {
    for (int o = object; o >= 0; o = objects[size_t(o)].parent) {
        if (o == ancestor) return true;
    }
    return false;
}

// Several checks may share a type; they are kept and run in the order they were added. The
// constant true lets a static variable's initialiser make the call.
bool DataOutline::addCheck(const std::string& type, Check check) {
    checks()[type].push_back(std::move(check));
    return true;
}

void DataOutline::check(const std::function<void(int, const std::string&, const std::string&, const std::string&)>& fault) const {
    const auto& all = checks();
    for (size_t i = 0; i < objects.size(); ++i) {
        for (const Component& c : objects[i].components) {
            auto it = all.find(c.type);
            if (it == all.end()) continue;
            for (const Check& fn : it->second) {
                // Adds the object index and type to what the check reports. The callback refers to
                // this loop's variables, so a check must call it before returning and not keep it.
                fn(*this, int(i), c, [&](const std::string& field, const std::string& message) {
                    fault(int(i), c.type, field, message);
                });
            }
        }
    }
}

}  // namespace platform
