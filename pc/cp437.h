// Code page 437: the PC's character set, byte by byte as UTF-8 glyphs.
// Pure tables, no I/O.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

/// The UTF-8 glyph of a code page 437 byte. Codes 0-31 and 127 are their
/// graphic forms (17 is "◄"); code 0 is a blank.
const char* Cp437Glyph(std::uint8_t code);
/// The Unicode code point of a code page 437 byte.
char32_t Cp437CodePoint(std::uint8_t code);
/// An ASCII stand-in for terminals without UTF-8 (frames become + - |,
/// shades #, arrows < >).
char Cp437Ascii(std::uint8_t code);
/// The code page 437 byte of a code point, or -1 when it has none.
int Cp437FromCodePoint(char32_t cp);
/// Code page 437 bytes of a UTF-8 text (lets sources write frames as
/// "╔══╗"); a character with no code becomes "?".
std::string Cp437FromUtf8(const std::string& utf8);
/// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace pc
