/*
 * Reads JSON text by recursive descent, with pos_ as the one cursor into json_. NextToken names
 * what comes next, ParseByToken picks the reader for it, and objects and arrays call back into
 * these for their contents. Unfinished entries and elements of all levels share the stacks
 * entries_ and values_, where each level owns what lies above its base. Note records a problem and
 * lets reading go on; Fail also moves the cursor to the end, so that every open level unwinds. An
 * object with a known "__type" is handed to its converter once it is complete.
 */
#include "framework/core/json/JSONParser.h"

#include <charconv>
#include <cstring>
#include <unordered_map>

#include <fmt/format.h>

#include "framework/core/json/Json.h"
#include "framework/core/json/JSONCustomConverter.h"

namespace Jotter {

namespace {

// 0: plain, 1: ASCII white space, 2: word break, 3: may start a multi-byte white space.
constexpr unsigned char kPlain = 0, kSpace = 1, kBreak = 2, kMaybeSpace = 3;

// Built at compile time and indexed by byte. Entries left at zero are kPlain.
struct CharTable {
    unsigned char c[256]{};
    constexpr CharTable() {
        for (unsigned ch : {9u, 10u, 11u, 12u, 13u, 32u}) c[ch] = kSpace;
        // The cast keeps a negative char from becoming a huge index.
        for (char ch : JSONParser::WORD_BREAK) c[static_cast<unsigned char>(ch)] = kBreak;
        // These bytes only may begin a white space character; WhiteSpaceLength looks at the bytes
        // after them to decide.
        c[0xC2] = kMaybeSpace;
        c[0xE1] = kMaybeSpace;
        c[0xE2] = kMaybeSpace;
        c[0xE3] = kMaybeSpace;
    }
};
constexpr CharTable kChars;

// Token of a character that starts one; NONE for white space and bare words.
struct TokenTable {
    JSONParser::TOKEN t[256]{};
    // Entries not set stay at zero, which NextToken takes as NONE. A '+' or '.' is not listed, so
    // a word starting with one is not read as a number value.
    constexpr TokenTable() {
        t[static_cast<unsigned char>('{')] = JSONParser::TOKEN::CURLY_OPEN;
        t[static_cast<unsigned char>('}')] = JSONParser::TOKEN::CURLY_CLOSE;
        t[static_cast<unsigned char>('[')] = JSONParser::TOKEN::SQUARED_OPEN;
        t[static_cast<unsigned char>(']')] = JSONParser::TOKEN::SQUARED_CLOSE;
        t[static_cast<unsigned char>(',')] = JSONParser::TOKEN::COMMA;
        t[static_cast<unsigned char>(':')] = JSONParser::TOKEN::COLON;
        t[static_cast<unsigned char>('"')] = JSONParser::TOKEN::STRING;
        t[static_cast<unsigned char>('-')] = JSONParser::TOKEN::NUMBER;
        for (char ch = '0'; ch <= '9'; ++ch) t[static_cast<unsigned char>(ch)] = JSONParser::TOKEN::NUMBER;
    }
};
constexpr TokenTable kTokens;

// Characters that end the plain run of a text.
struct TextTable {
    bool stop[256]{};
    // Control characters are no stops, so a raw line break inside a text is accepted and kept.
    constexpr TextTable() {
        stop[static_cast<unsigned char>('"')] = true;
        stop[static_cast<unsigned char>('\\')] = true;
    }
};
constexpr TextTable kText;

inline int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// For example 0x20AC becomes E2 82 AC. Surrogates are not checked here; AppendEscape has replaced
// or joined them before the call.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        char b[2] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        out.append(b, 2);
    } else if (code < 0x10000) {
        char b[3] = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
        out.append(b, 3);
    } else {
        char b[4] = {static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
        out.append(b, 4);
    }
}

// Only digits, signs, the point and exponent letters may form a number word; this keeps
// "-inf" and "-nan" out of the float parser.
bool IsNumberWord(std::string_view word) {
    if (word.empty()) return false;
    // Checks the characters, not their order: "1-2" passes and is refused later, because
    // from_chars stops before its end.
    for (char ch : word) {
        if (!((ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' || ch == 'E')) return false;
    }
    return true;
}

}  // namespace

// Returns the number of bytes of the white space character at `at`, or 0 when there is none. `at`
// must lie inside the text.
std::size_t JSONParser::WhiteSpaceLength(std::size_t at) const {
    const auto* p = reinterpret_cast<const unsigned char*>(json_.data());
    const std::size_t n = json_.size();
    const unsigned char kind = kChars.c[p[at]];
    if (kind == kSpace) return 1;
    if (kind != kMaybeSpace) return 0;
    const unsigned char b0 = p[at];
    if (b0 == 0xC2) {
        // U+0085 and U+00A0.
        if (at + 1 < n && (p[at + 1] == 0x85 || p[at + 1] == 0xA0)) return 2;
        return 0;
    }
    // The remaining candidates are three bytes long, so a shorter rest cannot be white space.
    if (at + 2 >= n) return 0;
    const unsigned char b1 = p[at + 1], b2 = p[at + 2];
    // U+1680; the next line tests for U+3000.
    if (b0 == 0xE1) return (b1 == 0x9A && b2 == 0x80) ? 3 : 0;
    if (b0 == 0xE3) return (b1 == 0x80 && b2 == 0x80) ? 3 : 0;
    // 0xE2: U+2000..U+200A, U+2028, U+2029, U+202F, U+205F
    if (b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return 3;
    if (b1 == 0x81 && b2 == 0x9F) return 3;
    return 0;
}

// `at` must be below the size. A lead byte that turns out to be no white space belongs to the
// word, so other characters with the same first byte do not split it.
bool JSONParser::IsWordEnd(std::size_t at) const {
    const unsigned char kind = kChars.c[static_cast<unsigned char>(json_[at])];
    if (kind == kSpace || kind == kBreak) return true;
    return kind == kMaybeSpace && WhiteSpaceLength(at) != 0;
}

// Skips white space and names the next token. NONE stands for the end of the input as well as for
// an unknown word, so callers treat both as a break in the structure.
JSONParser::TOKEN JSONParser::NextToken() {
    const std::size_t n = json_.size();
    while (pos_ < n) {
        const unsigned char kind = kChars.c[static_cast<unsigned char>(json_[pos_])];
        if (kind == kSpace) {
            ++pos_;
        } else if (kind == kMaybeSpace) {
            const std::size_t len = WhiteSpaceLength(pos_);
            // Starts an ordinary character, so it is left for ReadWord.
            if (len == 0) break;
            pos_ += len;
        } else {
            break;
        }
    }
    if (pos_ >= n) return TOKEN::NONE;
    const TOKEN token = kTokens.t[static_cast<unsigned char>(json_[pos_])];
    if (token != TOKEN::NONE) {
        // Closers and commas have no reader of their own, so they are consumed here. For openers,
        // quotes, colons and numbers pos_ stays on the character, because their readers start from
        // it.
        if (token == TOKEN::CURLY_CLOSE || token == TOKEN::SQUARED_CLOSE || token == TOKEN::COMMA) ++pos_;
        return token;
    }
    // The word is consumed whether or not it is known. The three literals must match exactly, in
    // lower case.
    const std::string_view word = ReadWord();
    if (word == "true") return TOKEN::TRUE;
    if (word == "false") return TOKEN::FALSE;
    if (word == "null") return TOKEN::NULL_;
    // ReadWord has moved pos_ past the word, so its length is taken off to get the start; the
    // quoted part is capped at 32 bytes.
    Note(fmt::format("unexpected word '{}' at offset {}", word.substr(0, 32), pos_ - word.size()));
    return TOKEN::NONE;
}

// The result is a view into json_, not a copy.
std::string_view JSONParser::ReadWord() {
    const std::size_t start = pos_;
    const std::size_t n = json_.size();
    while (pos_ < n && !IsWordEnd(pos_)) ++pos_;
    if (pos_ == start && pos_ < n) ++pos_;  // a lone stray character still moves the reading on
    return json_.substr(start, pos_ - start);
}

// Reads four hex digits at pos_. `code` is set and pos_ moved past them only on success; a bad
// digit ends the whole reading through Fail.
bool JSONParser::ReadHex4(unsigned& code) {
    if (json_.size() - pos_ < 4) {
        Fail("a \\u escape is cut short by the end of the text");
        return false;
    }
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const int h = HexValue(json_[pos_ + i]);
        if (h < 0) {
            Fail(fmt::format("a \\u escape at offset {} is not hexadecimal", pos_));
            return false;
        }
        value = value * 16 + static_cast<unsigned>(h);
    }
    pos_ += 4;
    code = value;
    return true;
}

void JSONParser::AppendEscape(std::string& out) {
    // pos_ is just past the backslash
    if (pos_ >= json_.size()) return;  // a backslash at the very end gives nothing
    const char ch = json_[pos_++];
    switch (ch) {
        case '"': out.push_back('"'); return;
        case '\\': out.push_back('\\'); return;
        case '/': out.push_back('/'); return;
        case 'b': out.push_back('\b'); return;
        case 'f': out.push_back('\f'); return;
        case 'n': out.push_back('\n'); return;
        case 'r': out.push_back('\r'); return;
        case 't': out.push_back('\t'); return;
        case 'u': break;
        default: return;  // an unknown escape drops both characters
    }
    unsigned code = 0;
    if (!ReadHex4(code)) return;
    if (code >= 0xD800 && code <= 0xDBFF) {
        // a high surrogate joins the low one of a following \u escape
        if (json_.size() - pos_ >= 6 && json_[pos_] == '\\' && json_[pos_ + 1] == 'u') {
            // Remembered because the second escape may be no low surrogate, and must then be read
            // again by itself.
            const std::size_t save = pos_;
            pos_ += 2;
            unsigned low = 0;
            if (!ReadHex4(low)) return;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                return;
            }
            pos_ = save;  // not a pair: the next escape stands alone
        }
        // A high surrogate without its partner has no UTF-8 form, so the replacement character
        // U+FFFD stands in; a lone low one gets the same below.
        AppendUtf8(out, 0xFFFD);
        return;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) code = 0xFFFD;
    AppendUtf8(out, code);
}

// Appends to `out` without clearing it, and expects pos_ on the opening quote. On return pos_ is
// past the closing quote, or at the end of the input if there is none.
void JSONParser::ReadString(std::string& out) {
    Consume();  // the opening quote
    const char* data = json_.data();
    const std::size_t n = json_.size();
    {
        // fast path: no escape before the closing quote
        std::size_t end = pos_;
        while (end < n && !kText.stop[static_cast<unsigned char>(data[end])]) ++end;
        // A backslash or the end of input leaves pos_ where it was, so the loop below starts the
        // text afresh.
        if (end < n && data[end] == '"') {
            out.append(data + pos_, end - pos_);
            pos_ = end + 1;
            return;
        }
    }
    // Each round copies a plain run in one piece, then handles the quote, backslash or end that
    // stopped it.
    for (;;) {
        std::size_t run = pos_;
        while (run < n && data[run] != '"' && data[run] != '\\') ++run;
        out.append(data + pos_, run - pos_);
        pos_ = run;
        if (pos_ >= n) {
            // What was read so far is kept as the text.
            Note("a text runs to the end of the input");
            return;
        }
        if (data[pos_] == '"') {
            ++pos_;
            return;
        }
        ++pos_;  // the backslash
        AppendEscape(out);
        if (failed_) return;
    }
}

// Gives the narrowest kind that fits: int, then 64-bit integer, then double for whole numbers;
// float, then double for those with a point or exponent. Two fast paths cover usual input;
// whatever they decline is read again from the start as a word.
JsonValue JSONParser::ReadNumber() {
    const std::size_t start = pos_;
    {
        // fast path: a plain integer of up to 18 digits
        const char* data = json_.data();
        const std::size_t n = json_.size();
        std::size_t p = pos_;
        const bool negative = data[p] == '-';
        if (negative) ++p;
        const std::size_t digitsStart = p;
        // Eighteen digits always fit a 64-bit integer, so the loop needs no overflow test.
        std::int64_t value = 0;
        while (p < n && p - digitsStart < 18 && static_cast<unsigned>(data[p] - '0') < 10) value = value * 10 + (data[p++] - '0');
        // A lone '-' has no digits and falls through. So does a run that hit the 18-digit limit
        // with text still following, since more digits may come.
        if (p > digitsStart && (p >= n || (p - digitsStart < 18 && IsWordEnd(p)))) {
            pos_ = p;
            if (negative) value = -value;
            // 2147483647 stays an int, while 2147483648 becomes a 64-bit value.
            if (value >= INT32_MIN && value <= INT32_MAX) return JsonValue(static_cast<int>(value));
            return JsonValue(value);
        }
        // fast path: a plain decimal or exponent form read straight as a float
        if (p < n && (data[p] == '.' || data[p] == 'e' || data[p] == 'E')) {
            std::size_t q = p;
            while (q < n && (static_cast<unsigned>(data[q] - '0') < 10 || data[q] == '.' || data[q] == 'e' || data[q] == 'E' ||
                             data[q] == '+' || data[q] == '-'))
                ++q;
            if (q >= n || IsWordEnd(q)) {
                float f = 0;
                auto r = std::from_chars(data + pos_, data + q, f);
                // The whole stretch must be used up: for "1.2.3" from_chars stops at the second
                // point, and the word path then reports it.
                if (r.ec == std::errc() && r.ptr == data + q) {
                    pos_ = q;
                    return JsonValue(f);
                }
            }
        }
    }
    // Moves pos_ past the word in any case, so a bad number is skipped and cannot be met again.
    const std::string_view word = ReadWord();
    const char* first = word.data();
    const char* last = first + word.size();
    bool isFloat = false;
    for (char ch : word) {
        if (ch == '.' || ch == 'e' || ch == 'E') {
            isFloat = true;
            break;
        }
    }
    if (IsNumberWord(word)) {
        if (isFloat) {
            float f = 0;
            auto r = std::from_chars(first, last, f);
            if (r.ec == std::errc() && r.ptr == last) return JsonValue(f);
            // A value outside float's range, such as 1e300, is tried again as a double instead of
            // being lost.
            if (r.ec == std::errc::result_out_of_range) {
                double d = 0;
                auto rd = std::from_chars(first, last, d);
                if (rd.ec == std::errc() && rd.ptr == last) return JsonValue(d);
            }
        } else {
            int i = 0;
            auto r = std::from_chars(first, last, i);
            if (r.ec == std::errc() && r.ptr == last) return JsonValue(i);
            // Each wider type is tried only on overflow: 12345678901234567890 fits neither int nor
            // 64 bits and ends as a double.
            if (r.ec == std::errc::result_out_of_range) {
                std::int64_t l = 0;
                auto rl = std::from_chars(first, last, l);
                if (rl.ec == std::errc() && rl.ptr == last) return JsonValue(l);
                double d = 0;
                auto rd = std::from_chars(first, last, d);
                if (rd.ec == std::errc() && rd.ptr == last) return JsonValue(d);
            }
        }
    }
    Note(fmt::format("'{}' at offset {} is not a number; read as 0", word.substr(0, 32), start));
    return JsonValue(0);
}

// Expects the token NextToken has just returned, with pos_ as it left it.
JsonValue JSONParser::ParseByToken(TOKEN token) {
    switch (token) {
        case TOKEN::CURLY_OPEN: return ParseObject();
        case TOKEN::SQUARED_OPEN: return ParseArray();
        case TOKEN::STRING: {
            // without escapes the text is taken straight from the input
            const char* data = json_.data();
            const std::size_t n = json_.size();
            std::size_t end = pos_ + 1;
            while (end < n && !kText.stop[static_cast<unsigned char>(data[end])]) ++end;
            if (end < n && data[end] == '"') {
                JsonValue v(std::string_view(data + pos_ + 1, end - pos_ - 1));
                pos_ = end + 1;
                return v;
            }
            // A shared buffer, cleared because ReadString appends; it is used only when the text
            // has an escape or no closing quote.
            scratch_.clear();
            ReadString(scratch_);
            return JsonValue(std::string_view(scratch_));
        }
        case TOKEN::NUMBER: return ReadNumber();
        case TOKEN::TRUE: return JsonValue(true);
        case TOKEN::FALSE: return JsonValue(false);
        case TOKEN::COLON:
            Note(fmt::format("unexpected ':' at offset {}", pos_));
            // NextToken does not consume a colon, so without this step ParseArray would meet the
            // same one forever on "[:]".
            Consume();
            return JsonValue();
        default: return JsonValue();
    }
}

// Counts one more open object or array and so bounds the recursion. On failure the count is
// already taken back, so Leave is called only after an Enter that returned true.
bool JSONParser::Enter() {
    if (++depth_ > MaxDepth) {
        --depth_;
        Fail(fmt::format("nesting deeper than {} levels", MaxDepth));
        return false;
    }
    return true;
}

JsonValue JSONParser::ParseObject() {
    Consume();  // '{'
    if (!Enter()) return JsonValue();
    // entries gather on a stack shared by all levels, then move once into an object of exact size
    const std::size_t base = entries_.size();
    // Spares untagged objects the lookup at the end.
    bool tagged = false;
    // Maps a key to its offset from base, not to an address, since entries_ may reallocate.
    std::unordered_map<std::string, std::size_t> index;  // for large objects only
    constexpr std::size_t kLinearLimit = 48;
    // Drops this level's entries and closes the level, so the enclosing one finds the stack as it
    // was. The whole object becomes null, not just the bad entry.
    auto fail = [&](std::string problem) {
        if (!failed_) Note(problem);
        entries_.resize(base);
        Leave();
        return JsonValue();
    };
    for (;;) {
        TOKEN token = NextToken();
        // Commas are merely skipped, so doubled, trailing or absent ones are accepted.
        if (token == TOKEN::COMMA) continue;
        if (token == TOKEN::CURLY_CLOSE) break;
        if (token == TOKEN::NONE) return fail("an object is cut short");
        std::string key;
        if (token == TOKEN::STRING) {
            ReadString(key);
        } else if (token == TOKEN::NUMBER) {
            // The key is the raw word, so 1 and 1.0 are different keys.
            key.assign(ReadWord());
        } else {
            return fail(fmt::format("an object key at offset {} is not a text", pos_));
        }
        if (NextToken() != TOKEN::COLON) return fail(fmt::format("a ':' is missing after the key '{}'", key.substr(0, 32)));
        Consume();
        // Must finish before the search for an equal key: a nested object pushes onto entries_ and
        // may move its storage, which would leave `existing` dangling.
        JsonValue value = ParseValue();
        if (key.size() == 6 && key == "__type") tagged = true;
        // a later equal key replaces an earlier one
        const std::size_t count = entries_.size() - base;
        // Small objects are searched one by one. The index is filled when the 48th entry is
        // stored, and later keys go through it.
        if (count < kLinearLimit) {
            JsonValue* existing = nullptr;
            for (std::size_t i = base; i < entries_.size(); ++i) {
                if (entries_[i].first == key) {
                    existing = &entries_[i].second;
                    break;
                }
            }
            if (existing != nullptr) {
                *existing = std::move(value);
            } else {
                entries_.emplace_back(std::move(key), std::move(value));
                if (count + 1 == kLinearLimit) {
                    for (std::size_t i = base; i < entries_.size(); ++i) index.emplace(entries_[i].first, i - base);
                }
            }
        } else {
            // `count` is the offset the new entry will get. If the key is known, emplace changes
            // nothing and `it` gives the old offset, so the value is replaced and the key keeps
            // its first place.
            auto [it, added] = index.emplace(key, count);
            if (added) {
                entries_.emplace_back(std::move(key), std::move(value));
            } else {
                entries_[base + it->second].second = std::move(value);
            }
        }
    }
    Leave();
    std::vector<JsonObject::Entry> own;
    own.reserve(entries_.size() - base);
    for (std::size_t i = base; i < entries_.size(); ++i) own.push_back(std::move(entries_[i]));
    // Removes the moved-out leftovers, so only the outer levels' entries remain.
    entries_.resize(base);
    JsonValue result{JsonObject(std::move(own))};
    if (tagged) {
        const JsonValue* tag = result.AsObject().Find("__type");
        if (tag != nullptr && tag->IsString()) {
            // A tag without a converter is no error; the object is returned as it is, tag
            // included.
            if (const JSONCustomConverter* converter = Json::FindConverter(tag->AsString())) {
                try {
                    std::string problem;
                    JsonValue rebuilt = JsonValue::FromCustom(converter->Rebuild(result, problem));
                    // A partial problem is only noted; the rebuilt value is still used.
                    if (!problem.empty()) Note(problem);
                    return rebuilt;
                } catch (const std::exception& e) {
                    // A converter's exception costs only this value, which becomes null; reading
                    // goes on after the object.
                    Note(fmt::format("a \"{}\" value cannot be rebuilt: {}", tag->AsString(), e.what()));
                    return JsonValue();
                }
            }
        }
    }
    return result;
}

// Uses values_ the way ParseObject uses entries_: nested arrays trim the stack to their own base
// before returning, so everything above `base` belongs to this array.
JsonValue JSONParser::ParseArray() {
    Consume();  // '['
    if (!Enter()) return JsonValue();
    const std::size_t base = values_.size();
    for (;;) {
        TOKEN token = NextToken();
        // "[1,,2]" therefore has two elements, not three.
        if (token == TOKEN::COMMA) continue;
        if (token == TOKEN::SQUARED_CLOSE) break;
        // The end of input, an unknown word or an earlier Fail all arrive here, and the elements
        // read so far are dropped.
        if (token == TOKEN::NONE) {
            if (!failed_) Note("an array is cut short");
            values_.resize(base);
            Leave();
            return JsonValue();
        }
        JsonValue element = ParseByToken(token);
        values_.push_back(std::move(element));
    }
    Leave();
    JsonArray array;
    // The count is known by now, so the array is allocated once.
    array.reserve(values_.size() - base);
    for (std::size_t i = base; i < values_.size(); ++i) array.push_back(std::move(values_[i]));
    values_.resize(base);
    return JsonValue(std::move(array));
}

// The first problem is kept, as later ones are often its consequences. Reading continues.
void JSONParser::Note(std::string_view problem) {
    if (error_.empty()) error_.assign(problem);
}

[[gnu::cold]] void JSONParser::NoteBadRecordKey(TOKEN token) {
    if (!failed_) Note(token == TOKEN::NONE ? "an object is cut short" : "a record key is not a quoted text");
}

[[gnu::cold]] void JSONParser::NoteMissingColon(std::string_view key) {
    Note(fmt::format("a ':' is missing after the key '{}'", key.substr(0, 32)));
}

// Replaces a problem that was only noted, but not one from an earlier Fail. With pos_ at the end
// NextToken gives NONE, which makes each open object and array return.
void JSONParser::Fail(std::string_view problem) {
    if (!failed_) error_.assign(problem);  // the problem that stopped the reading is the one to tell
    failed_ = true;
    pos_ = json_.size();
}

}  // namespace Jotter
