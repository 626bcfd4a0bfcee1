/*
 * Turns records into JSON text by walking their layout() declarations. JsonWriter appends to a
 * caller's string and recurses by field type. Fixed texts go through jsonString, which shares its
 * escaping with jsonUtf8String through quoted(). documentToJson writes the document record and
 * then one object per channel, up to the clamped count.
 */
#include "document/json_dump.h"

#include <algorithm>
#include <cstdio>

#include "document/layout.h"

namespace tovel {

namespace {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out, int indent) : out_(out), indent_(indent) {}

    template <class T>
    void value(const T& v) {
        // uint8_t goes through int so it prints as a number rather than as a character.
        if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, uint8_t>) {
            out_ += std::to_string(static_cast<int>(v));
        } else if constexpr (FixedTextField<T>) {
            out_ += jsonString(std::string_view(v.bytes.data(), v.bytes.size()));
        } else if constexpr (ArrayField<T>) {
            out_ += '[';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out_ += ", ";
                value(v[i]);
            }
            out_ += ']';
        } else {
            // A record opens with its fields one level deeper, each on its own line, and closes at
            // the caller's level: at indent 1 the fields get four spaces and the closing brace
            // two.
            out_ += "{";
            bool first = true;
            ++indent_;
            auto visit = [&](std::size_t, const char* name, const auto& field) {
                out_ += first ? "\n" : ",\n";
                first = false;
                out_.append(static_cast<std::size_t>(indent_) * 2, ' ');
                out_ += '"';
                out_ += name;
                out_ += "\": ";
                value(field);
            };
            T::layout(v, visit);
            --indent_;
            out_ += '\n';
            out_.append(static_cast<std::size_t>(indent_) * 2, ' ');
            out_ += '}';
        }
    }

private:
    std::string& out_;
    int indent_;
};

}  // namespace

namespace {

// A JSON string literal; bytes from 0x80 on go out through wide.
template <class Wide>
std::string quoted(std::string_view text, Wide wide) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else if (c < 0x80) {
                    out += static_cast<char>(c);
                } else {
                    wide(out, c);
                }
        }
    }
    return out + "\"";
}

}  // namespace

std::string jsonString(std::string_view raw) {
    // One byte, one character: U+0080..U+00FF in UTF-8.
    return quoted(raw, [](std::string& out, unsigned char c) {
        // Two UTF-8 bytes: 0xE9 gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    });
}

std::string jsonUtf8String(std::string_view utf8) {
    // Bytes from 0x80 on pass through untouched, since they are already parts of UTF-8 sequences.
    return quoted(utf8, [](std::string& out, unsigned char c) { out += static_cast<char>(c); });
}

std::string hexBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 0x0F];
    }
    return out;
}

template <class T>
std::string recordToJson(const T& record) {
    std::string out;
    JsonWriter(out, 0).value(record);
    return out;
}

// These explicit instantiations give the header's template a definition for these two record
// types.
template std::string recordToJson<ChannelRecord>(const ChannelRecord&);
template std::string recordToJson<DocumentRecord>(const DocumentRecord&);

std::string documentToJson(const Document& doc) {
    std::string out = "{\n  \"document\": ";
    JsonWriter(out, 1).value(doc.record);
    out += ",\n  \"channels\": [";
    // The count read from the record is held to 0..kMaxChannels before slots are indexed; a count
    // of -3 writes an empty list.
    const int count = std::clamp<int>(doc.record.channelCount, 0, kMaxChannels);
    for (int i = 0; i < count; ++i) {
        out += i ? ",\n    " : "\n    ";
        JsonWriter(out, 2).value(doc.slots[i]);
    }
    // With no channels the list closes at once as [].
    out += count ? "\n  ]\n}\n" : "]\n}\n";
    return out;
}

}  // namespace tovel
