/*
 * Builds the quoted form of a text in one pass from left to right. QuotedText deals with ASCII
 * itself and gives a byte of 0x80 or more to Utf8Length, whose answer decides whether a sequence
 * is copied whole or written by AppendHex. Each step consumes at least one byte, so malformed
 * input cannot stall the loop.
 */
#include "services/quoted_text.h"

namespace services {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when the
// bytes there are none (a stray continuation byte, an overlong or cut
// sequence, a surrogate, beyond U+10FFFF).
std::size_t Utf8Length(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // 0x80-0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong ones, so none
  // of them may lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // Must come before the loop, which reads up to `length` bytes from `at`.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Rejects overlong forms: E0 80 80 decodes to 0, below the 0x800 a three-byte sequence must
  // reach.
  const char32_t lowest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string QuotedText(std::string_view text, char quote, std::size_t shown) {
  std::string out(1, quote);
  std::size_t characters = 0, at = 0;
  while (at < text.size() && characters < shown) {
    const auto c = static_cast<unsigned char>(text[at]);
    ++characters;
    if (c < 0x80) {
      ++at;
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else if (c < 0x20 || c == 0x7F) {
        AppendHex(out, c);
      } else if (c == '\\' || c == static_cast<unsigned char>(quote)) {
        out += '\\';
        out += static_cast<char>(c);
      } else {
        out += static_cast<char>(c);
      }
      continue;
    }
    char32_t code = 0;
    const std::size_t length = Utf8Length(text, at, code);
    if (length == 0) {
      // Only one byte is consumed, so decoding resumes right after it: a stray FF does not swallow
      // a valid sequence that follows.
      AppendHex(out, c);
      ++at;
    } else if (code <= 0x9F) {
      // A C1 control: some terminals act on it as on an escape sequence.
      for (std::size_t i = 0; i < length; ++i) AppendHex(out, static_cast<unsigned char>(text[at + i]));
      at += length;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  // Bytes are left over only when `shown` ran out first.
  if (at < text.size()) out += "...";
  out += quote;
  return out;
}

}  // namespace services
