#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/json/JsonValue.h"

namespace Jotter {

// A single pass over JSON text. It reads tokens, texts, number words and whole untyped values;
// the typed reading in JsonTraits.h drives it token by token. Malformed input never throws:
// the first problem is kept in Error(), and a broken escape or too deep a nesting stops the
// reading (every later token is NONE).
class JSONParser {
public:
    enum class TOKEN {
        NONE = 0,
        CURLY_OPEN = 1,
        CURLY_CLOSE = 2,
        SQUARED_OPEN = 3,
        SQUARED_CLOSE = 4,
        COLON = 5,
        COMMA = 6,
        STRING = 7,
        NUMBER = 8,
        TRUE = 9,
        FALSE = 10,
        NULL_ = 11,  // NULL is taken by the C library
    };

    // Characters that end a bare word besides white space.
    static constexpr std::string_view WORD_BREAK = "{}[],:\"";
    // Deeper nesting is refused as malformed.
    static constexpr int MaxDepth = 512;

    explicit JSONParser(std::string_view json) : json_(json) {}
    JSONParser(const JSONParser&) = delete;
    JSONParser& operator=(const JSONParser&) = delete;

    // Skips white space and looks at the next character. Closing brackets and commas are
    // consumed; bare words (true, false, null, anything else as NONE) are consumed; opening
    // brackets, the colon, quotes and numbers stay for the step that reads them.
    TOKEN NextToken();
    // Steps over the current character (an opening bracket, the colon or a stray character).
    void Consume() {
        if (pos_ < json_.size()) ++pos_;
    }

    // Reads a text; the current character is taken as its opening quote. Escapes are decoded
    // into UTF-8. A text that runs to the end of the input is kept as read and noted.
    void ReadString(std::string& out);
    // The bare word at the current position, consumed.
    std::string_view ReadWord();

    // Untyped reading: objects as JsonObject (a "__type" tag of a registered converter gives the
    // converter's value), arrays as JsonArray, texts, numbers (see ReadNumber), booleans, null.
    JsonValue ParseValue() { return ParseByToken(NextToken()); }
    JsonValue ParseByToken(TOKEN token);
    JsonValue ParseObject();
    JsonValue ParseArray();
    // A number word: with ".", "e" or "E" a 32-bit float (a 64-bit one when out of float range),
    // else a 32-bit integer, widened to 64 bits and then to a double when it does not fit.
    // A word that is no number gives the integer 0 and is noted.
    JsonValue ReadNumber();

    // Nesting guard for the typed reader: false (and the reading stopped) beyond MaxDepth.
    bool Enter();
    void Leave() { --depth_; }

    // Records the first problem; reading goes on.
    void Note(std::string_view problem);
    // The problems of a record's key: a token that is no quoted text (NONE: the object is cut
    // short; nothing new once the reading stopped), and a key without its ':'.
    void NoteBadRecordKey(TOKEN token);
    void NoteMissingColon(std::string_view key);
    // Records the problem (in place of an earlier note) and stops the reading.
    void Fail(std::string_view problem);

    bool HasError() const { return !error_.empty(); }
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    std::size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ >= json_.size(); }

private:
    std::size_t WhiteSpaceLength(std::size_t at) const;
    bool IsWordEnd(std::size_t at) const;
    void AppendEscape(std::string& out);
    bool ReadHex4(unsigned& code);

    std::string_view json_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool failed_ = false;
    std::string error_;
    // Scratch shared by all nesting levels of one reading.
    std::vector<JsonValue> values_;
    std::vector<JsonObject::Entry> entries_;
    std::string scratch_;
};

}  // namespace Jotter
